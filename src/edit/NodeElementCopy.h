#pragma once
// The copy of nodes and of elements, run from a request: the rule that
// places each copy, how many copies, what is copied and the tolerance within
// which a copied node takes the node standing there. The copy dialog reads
// its boxes into a request once (CopyRequestRead in edit/FrmMemberCopy.h);
// a command or a test that knows its rule builds one and calls these alone.
// Copied nodes that land on an existing node are merged with it, copied
// elements that coincide with an existing one are skipped, and everything
// one copy creates is recorded for the undo, which also takes back a copy
// that runs into a limit.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "edit/CopyPlacement.h"

namespace zelk::edit {

// Bounds of the number of copies.
inline constexpr int CopyCountMin = 1;
inline constexpr int CopyCountMax = 100;

// One copy command's whole input.
struct CopyRequest {
  CopyPlacement rule;
  // False when the rule's nodes are missing or coincide, or a mirror's three
  // nodes lie on one line: the first copy is refused and taken back.
  bool ruleHeld = true;
  int32_t copies = 1;  // 0 to CopyCountMax
  // Node numbers for NodesCopy; element identifiers for ElementsCopy.
  std::vector<int32_t> selection;
  double tolerance = 0.005;
  // The numbers as the user typed them (the tolerance, the shifts, the
  // angle): the first copy refuses one that is no number, as the dialog
  // does. A request made in code has none.
  std::vector<std::string> typed;
};

// The nodes of request.selection copied request.copies times.
void NodesCopy(const CopyRequest& request);
// The elements (frame members, trusses, walls) of request.selection copied
// with their end nodes, distributed springs, fixed-end loads, member loads
// and stress points; floor loads are not copied.
void ElementsCopy(const CopyRequest& request);

// One copy k (1 for the first) of the nodes copyNodeList[1..count] (sorted
// ascending in place) by the request's rule: copyNodeMap[s] receives the node
// now standing at the copied place of s, an existing node within the
// tolerance or a new node (numbered from MaxNodeNumber + 1 in ascending order
// of the source numbers, carrying its source's support data with its inclined
// axes turned as the copy turns, and every nodal load row; recorded in
// NodeUndoList).
// Returns the number of nodes created, which the caller adds to NodeCount
// and MaxNodeNumber; -1 when the copy must be abandoned (a typed number that
// is no number, a rule not held, the node limit or the number range; the
// reason shown, and the nodes already written counted into the model so
// that the rollback finds them).
int32_t NodesCopyStep(const CopyRequest& request, int32_t k, int32_t count, std::vector<int32_t>& copyNodeList,
                      std::vector<int32_t>& copyNodeMap);

// Said when a copy made nothing: every copied place held its node already,
// or every copied element its element.
inline constexpr const char* NoNodeCopiedMessage = "複写先には既に節点があるため、節点は複写されませんでした。";
inline constexpr const char* NothingCopiedMessage = "複写先には既に同じ部材があるため、部材は複写されませんでした。";
// Why a copy was taken back.
inline constexpr const char* CopyRuleNodesMessage =
    "複写の基準となる節点が正しく指定されていないため、複写を取り消しました。";
// The copied members whose axis reference node has no node at its copied
// place: their axes name that place as a point.
std::string CopiedAxisPointsNote(const std::vector<int32_t>& members);

}  // namespace zelk::edit
