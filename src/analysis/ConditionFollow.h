#pragma once
// The condition files of the eigenvalue (dae) and storey-stiffness (daf)
// modes follow the edits of the model they describe when it is saved: a
// renumbering renames the mass points' nodes; a deletion of a mass point's
// node writes its node 0 (the number may be given to another node); a move that turns the mass
// points turns their offsets, the angle of the vibration and the axes of
// their rotational masses; a move of the whole building moves its floor
// levels and typed centres of gravity, and a quarter turn about Z makes the
// X case the Y case. Each column goes as the model's table of motions says
// (model/FieldMotions.h). Where an edit gives no image the file can hold (a
// part of the mass points turned, a turn off the axes for the X and Y
// cases), the file cannot follow: its runs are refused until it is saved
// again.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/HeldEdits.h"

namespace zelk::analysis {

struct ConditionsFollowed {
  std::vector<std::string> lines;  // the file's lines after the edits
  std::string cannot;              // why the file cannot follow; empty when it does
  // The mass points (1 the first) whose node was deleted: their node is
  // written 0, which names no node, so that the run refuses them by name
  // until the user gives their node again (a node given the number later is
  // another node: the mass is not put on it).
  std::vector<int> unnamed;
};

// The lines of an eigenvalue condition file after `edits`.
ConditionsFollowed EigenConditionsFollow(const std::vector<std::string>& lines,
                                         const std::vector<model::HeldEdit>& edits);
// The lines of a storey-stiffness condition file after `edits`; `nodes` the
// model's node numbers now, by which the file follows each node's net motion.
ConditionsFollowed StoreyConditionsFollow(const std::vector<std::string>& lines,
                                          const std::vector<model::HeldEdit>& edits,
                                          const std::vector<int32_t>& nodes);

// A mass point's node field renumbered; as it was when it names no node
// that was renumbered.
std::string MassNodeRenumbered(const std::string& field, const std::unordered_map<int32_t, int32_t>& renumbered);

// The most precise plain text of at most `width` characters, when its
// value is `v` within `tolerance` (relative, or absolute below 1); empty
// when it is not.
std::string FittedNumberText(double v, int width, double tolerance);

}  // namespace zelk::analysis
