#pragma once
// The program's busy state. While it opens, saves, analyses, expands loads or
// designs, the model lies between two states: a command, a key, a mouse
// gesture on the canvas or a timer of the program run then would work on (or
// save) half a model. Every such operation holds a BusyScope for its whole
// length, and so does every pump of pending events (DoEvents, the wait for
// another program): the windows still paint, but the user's input to them and
// their timers are dropped, as by a disabled window.
//
// A window shown modally inside an operation (its own question, a list it
// shows) still takes input: it is part of that operation.
#include <functional>

namespace zelk::platform {

class BusyScope {
 public:
  // What the operation does to the model while it stands. Most operations
  // change it (an open empties and fills it, a save prepares it, an expansion
  // rewrites loads): meanwhile it lies between two states. Some only hold the
  // user's input back while the model stays whole: a pump of pending events,
  // the wait for another program, a run whose steps that change the model
  // hold scopes of their own (the analysis: its questions, its save, its
  // wait), or a step that changes nothing a saved file holds (the design).
  enum class Model { Changes, Whole };
  explicit BusyScope(Model model = Model::Changes);
  ~BusyScope();
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  Model model_;
};

// How many scopes stand (0: idle).
int BusyDepth();
inline bool Busy() { return BusyDepth() > 0; }

// Whether a scope that changes the model stands now: the model may lie
// between two states (half read, half saved, half expanded), and what it
// holds is never written as the backup. A question asked by a run before it
// changes anything, or by a step that only holds input back, leaves the
// model whole.
bool ModelBetweenStates();

// Runs `step` now when idle, else as soon as the last scope ends (steps run in
// the order they were asked for). For what may not cut into an operation,
// such as the program's end asked from outside.
void WhenIdle(std::function<void()> step);

// Called as the last scope ends, while the program still counts as busy: the
// host delivers the input that reached it during the operation and is not
// delivered yet (an operation that pumps no events leaves all of it waiting),
// so that it is dropped as all other input while busy is, instead of running
// its command on what the operation left (a click on 上書き保存 made during
// an open, saving the model just read). Returns the previous hook.
using BusyEndHook = std::function<void()>;
BusyEndHook SetBusyEndHook(BusyEndHook hook);

}  // namespace zelk::platform
