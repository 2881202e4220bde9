#pragma once
// What member division and grid generation share: they create their nodes
// through NodeAddAt (edit/NodeAdd.h) and their frame members through the
// member dialog's add operation with entries they prepare, and check
// beforehand that everything they are about to add fits the tables and the
// number range.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/forms/Form.h"

namespace zelk::edit {

// The text of every text box and combo box of a form, put back when this
// goes out of scope: a bulk add leaves the dialog it drove as the user left it.
class DialogEntriesKept {
 public:
  explicit DialogEntriesKept(forms::Form& form);
  ~DialogEntriesKept();
  DialogEntriesKept(const DialogEntriesKept&) = delete;
  DialogEntriesKept& operator=(const DialogEntriesKept&) = delete;

 private:
  std::vector<std::pair<forms::Control*, std::string>> texts_;
};

// Whether `nodes` new nodes up to number `highestNode` and `members` new frame
// members up to number `highestMember` fit the tables and the number range;
// otherwise the first refusal's message is shown and false returned.
bool BulkAddFits(int64_t nodes, int64_t highestNode, int64_t members, int64_t highestMember);

}  // namespace zelk::edit
