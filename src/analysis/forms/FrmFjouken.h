#pragma once
// "剛性率・偏心率計算条件入力": the number of storeys, the analysis cases of
// the X and Y directions, how the centre of gravity is found and, per floor
// level, the base height and a typed centre of gravity, kept in the
// condition file (daf) through the working copy daf.tmp.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "analysis/forms/ConditionDialog.h"

namespace zelk::analysis {

inline constexpr const char* StoreyLimitMessage = "階数は１００以下に設定してください";

class FrmFjouken : public ConditionDialog {
 public:
  FrmFjouken();

  forms::TextBox txtX{*this, "txtX"};
  forms::TextBox txtY{*this, "txtY"};
  forms::TextBox txtG{*this, "txtG"};
  forms::Label& lblFinp = lblInp;

  // Fills the dialog from a condition file; nothing changes when it cannot
  // be read.
  void FjoukenFileRead(const std::string& path);
  // Writes the dialog to a condition file: result 0 written, 2 refused with
  // a message and the file untouched (more than 100 storeys, a value too
  // long for its columns, fewer grid rows than levels, a failed write).
  void FjoukenFileWrite(const std::string& path, int32_t& result);
  void FjoukenGridInit() { EntriesClear(); }

 protected:
  const std::string& NamedFile() const override;
  std::string WorkingCopy() const override;
  void ModifiedSet() override;
  void Read(const std::string& path) override { FjoukenFileRead(path); }
  bool Write(const std::string& path) override {
    int32_t result = 0;
    FjoukenFileWrite(path, result);
    return result == 0;
  }
};

FrmFjouken& frmFjouken();

// The stiffness-ratio conditions name their X, Y and centre-of-gravity cases
// by row: after the case table's rows were deleted, inserted or moved (old
// row → new row, 0 gone) they follow their cases at once in the working
// copy and the open dialog; a case that is gone leaves its entry blank, to
// be given again (the program refuses a blank).
void StoreyConditionsCasesFollow(const std::vector<int32_t>& moved);
// The model was saved after its case rows moved: the named condition file
// follows the same way, and the user is told it was rewritten.
void StoreyConditionFileCasesSaved(const std::vector<int32_t>& moved);
// The same for one condition file: false when it cannot be read or written.
bool StoreyConditionFileCasesFollow(const std::string& path, const std::vector<int32_t>& moved);
// The cases the conditions name (the working copy's, else the named file's),
// each with what it is: for the case table's store to name those it loses.
std::vector<std::pair<std::string, int32_t>> StoreyConditionsCaseRows();

}  // namespace zelk::analysis
