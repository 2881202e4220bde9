#include "model/ModelHooks.h"

namespace zelk::model {

namespace {

// Without the application the model's reports go to a plain headless form.
class StandInBoard : public forms::Form {
 public:
  StandInBoard() : Form("frmBoard") {}
};
forms::FormSlot<StandInBoard> standInBoard;

}  // namespace

forms::Form& TextBoard() { return ModelHooks.TextBoard ? ModelHooks.TextBoard() : standInBoard(); }

}  // namespace zelk::model
