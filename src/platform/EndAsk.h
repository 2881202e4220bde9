#pragma once
// The end asked from outside while an operation is under way (a signal
// during an open, a save, a run or a question it asks).
#include "platform/Hooks.h"

namespace zelk::platform {

// The end has been asked from outside (a signal) while an operation is under
// way, and follows once it is over: from now on nothing waits for a person.
// The hook (the Qt host's) lets go of every question, window and dialog still
// open, each with the answer that stops (Cancel, else No), and the host asks
// nothing more; the operation then ends its own way. The default only counts.
void EndAsk();
EndHook SetEndAskHook(EndHook hook);
int EndAsks();

}  // namespace zelk::platform
