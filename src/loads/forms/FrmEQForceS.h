#pragma once
// "震度算定": the building's general seismic data and each seismic group's
// storey height, the Ai-distribution run, and its results per group. The
// model's groups stand in the grid with the highest group at the top; only
// the height column takes input. A run reads the boxes and the grid once
// (Entries) and stores what it read and computed (SeismicEntriesStore), so
// the stored ki are exactly the ones on screen.
#include <optional>

#include "loads/seismic/SeismicForce.h"
#include "model/DerivedValues.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/GridDialogForm.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::loads {

class FrmEQForceS : public forms::GridDialogForm {
 public:
  FrmEQForceS();

  forms::Frame Frame1{*this, "Frame1"};
  forms::ControlArray<forms::Label> lblBasic;  // the five boxes' labels
  forms::TextBox txtH{*this, "txtH", &Frame1};
  forms::TextBox txtZ{*this, "txtZ", &Frame1};
  forms::TextBox txtkTc{*this, "txtkTc", &Frame1};
  forms::TextBox txtC0{*this, "txtC0", &Frame1};
  forms::TextBox txtTC0{*this, "txtTC0", &Frame1};
  forms::Label lblAlphaNote{*this, "lblAlphaNote"};
  forms::ControlArray<forms::Label> lblResult;  // "固有周期　Ｔ" and the others
  forms::Label lblT{*this, "lblT"};
  forms::Label lblRt{*this, "lblRt"};
  forms::Label lblTc{*this, "lblTc"};
  forms::Line Line1{*this, "Line1"};
  forms::FlexGrid msgTableEQ{*this, "msgTableEQ"};
  forms::TextBox txtEdit{*this, "txtEdit"};
  forms::CommandButton Command1{*this, "Command1"};  // "計算実行"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ" / "終了"

  forms::TableGridEditor Editor;

  // The model into the five boxes and grid columns 0, 1 and 11.
  void MassDataInport();
  // "計算実行": the run on the boxes and the grid; unless it refused the
  // entries, the results are stored, the model counts as changed and
  // Command2 reads "終了".
  void Command1_Click();
  void Command2_Click();

  // What the run reads: the five boxes and the grid.
  SeismicEntries Entries() const;

 private:
  // The groups the grid shows and the seismic weight of each: the group
  // table's, or the sums of the nodes when the group weights follow them.
  int32_t GroupCount() const;
  double GroupWeight(int32_t group) const;
  std::optional<model::SeismicGroupSums> resummed_;

  void Form_Load();
  void GridSetUp();
  void Layout();
};

FrmEQForceS& frmEQForceS();

}  // namespace zelk::loads
