#pragma once
// One component of the nodal load of the current load definition written
// into many nodes at once, run from a request: which component, the value as
// typed and the nodes. The batch dialog "節点荷重修正" reads its direction,
// its value box and the picked nodes into a request once
// (NodeLoadRequestRead in edit/FrmNodeLoadModify.h); a command or a test
// builds one and calls NodeLoadModify alone.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::edit {

// One batch's whole input.
struct NodeLoadRequest {
  int component = 0;          // 0..5: X, Y, Z, MX, MY, MZ
  std::string value;          // as typed: narrowed and cut to its field when stored
  std::vector<int32_t> nodes;  // node numbers; those of no node are passed over
};

// The request's component, as typed, into the current definition's load of
// every node of the request, whatever rows carried it (a row appended for a
// node without one); the other components stay. Nothing is done for no
// nodes (OperationCancelled 0). A comma in the value, a value that is no
// number, or no current load definition, is refused (message shown,
// OperationCancelled 1); otherwise OperationCancelled is 0.
void NodeLoadModify(const NodeLoadRequest& request);

}  // namespace zelk::edit
