#pragma once
#include <cstdint>
#include <unordered_map>
#include <vector>
// "固有値解析条件入力": the mass points of the eigenvalue analysis (node,
// vibrating directions, weight, rotational inertia, offset from the node),
// the vibration model, the angle and the number of modes, kept in the
// condition file (dae) through the working copy dae.tmp.
#include <string>

#include "model/HeldEdits.h"
#include "analysis/forms/ConditionDialog.h"

namespace zelk::analysis {

inline constexpr const char* NoEqualDisplacementMessage = "同一変位データは指定されていません";
inline constexpr const char* EqualDisplacementTakeQuestion = "データ反映します";

class FrmEjouken : public ConditionDialog {
 public:
  FrmEjouken();

  forms::TextBox txtType{*this, "txtType"};
  forms::TextBox txtDeg{*this, "txtDeg"};
  forms::TextBox txtMD{*this, "txtMD"};
  forms::Label& lblEinp = lblInp;

  // Fills the dialog from a condition file; nothing changes when it cannot
  // be read, and a file that ends early leaves what was filled.
  void EjoukenFileRead(const std::string& path);
  // Writes the dialog to a condition file; false (refused with a message,
  // the file untouched) when a value does not fit its columns or the grid
  // has fewer rows than mass points, or when the file cannot be written.
  bool EjoukenFileWrite(const std::string& path);
  void EjoukenGridInit() { EntriesClear(); }
  // Takes the equal-displacement and rigid-floor groups as mass points.
  void cmdDB_Click();

 protected:
  const std::string& NamedFile() const override;
  std::string WorkingCopy() const override;
  void ModifiedSet() override;
  void Read(const std::string& path) override { EjoukenFileRead(path); }
  bool Write(const std::string& path) override { return EjoukenFileWrite(path); }
};

FrmEjouken& frmEjouken();

// The eigenvalue conditions in memory follow a renumbering of the nodes at
// once: the mass points' node numbers become the new numbers (a number no
// node carried stays) in the working copy and the open dialog.
void EigenConditionsRenumber(const std::unordered_map<int32_t, int32_t>& renumbered);
// Nodes were deleted (sorted numbers): the mass points on them, in the
// dialog's table and the working copy, name node 0 (no node).
void EigenConditionsNodesDeleted(const std::vector<int32_t>& deleted);
// The model was saved with edits held since its last read or save
// (model/HeldEdits.h): the condition files the session names follow them
// (ConditionFollow.h) and the user is told each was rewritten, or that it
// could not follow and why. Saved under another name (`anotherFile`), what
// follows goes beside the new data file under its name (asked first when
// a file stands there) and becomes the named file, the old one staying with
// the old data file.
void ConditionFilesFollowSaved(const std::vector<model::HeldEdit>& edits, bool anotherFile);

// "剛性率・偏心率計算条件入力" lives in FrmFjouken.h; both join the pick
// registry by form name here.
void ConditionDialogsRegister();

}  // namespace zelk::analysis
