#pragma once
// The model as the analysis reads it, told without the numbers that name its
// nodes, members and groups: the analysis model the engine builds from the
// tables as they stand (engine::AnalysisModelBuild), each fact one line that
// names nodes by their positions and members by their ends' positions. An
// edit that should not change the structure (renumbering, reordering, an
// unedited OK, an undo, a save and an open) leaves these lines as they were;
// an edit that changes it changes exactly the lines of what it names.
//
// The lines, sorted (P a position "(x,y,z)", M a member's ends "P~P"):
//   error <the analysis's refusal>
//   control ...                           unit system, gravity, options
//   node P <support of each direction> value=<values> temp=<t>
//   axes P e=<the node's inclined axes>
//   group P|P|... ties <dofs> [rigid]     the nodes ties join, the directions
//                                         their dependants follow; rigid when a
//                                         rotation enters (a rigid floor)
//   coincident P|P                        two nodes at one place
//   member M axes=<local axes>
//   member M section <stiffnesses, areas, moduli, weight, axial only>
//   member M ends <end conditions at I and J>
//   member M rigid <rigid zones>
//   member M points <stress points>       when it has any
//   truss M <EA, expansion, weight, tension only>
//   wall P|P|P|P <sizes, stiffnesses, weight, axes>
//   spring M <per-length springs, summed over the member's rows>
//   def d <forced displacement, temperature, self weight>
//   load d P <six components, summed over the node's rows>
//   mload d M <kind x1 x2 v1 v2>          one line for each piece
//   mtemp d M <temperature>
//   cmq d M <end terms, summed over the member's rows>
//   tstrain d M <free strain, summed>
//   case n "<name>" uplift <terms>
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace zelk::testsupport {

struct ModelStructure {
  std::vector<std::string> lines;  // sorted
  bool operator==(const ModelStructure&) const = default;
};

ModelStructure StructureOf();

// Equal structures; otherwise the lines each one has that the other lacks.
::testing::AssertionResult SameStructure(const ModelStructure& expected, const ModelStructure& actual);

// The text naming a position in the lines.
std::string PositionText(double x, double y, double z);

// The structure with the lines `drop` keeps out and `add` put in (sorted).
ModelStructure StructureChanged(const ModelStructure& s, const std::function<bool(const std::string&)>& drop,
                                const std::vector<std::string>& add = {});

// The lines that mention `text`.
std::vector<std::string> LinesWith(const ModelStructure& s, const std::string& text);

// `line` with every position in it moved by (dx, dy, dz).
std::string LineMoved(const std::string& line, double dx, double dy, double dz);

}  // namespace zelk::testsupport
