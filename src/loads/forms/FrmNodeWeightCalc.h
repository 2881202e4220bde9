#pragma once
// "節点重量算定": the load definitions whose loads make up the node weights
// are chosen in a list; the calculation gives every node its long-term and
// seismic weight and floor area and sums them per seismic group. Two buttons
// show the node table and the seismic-group table to check the results.
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/forms/Form.h"

namespace zelk::loads {

// Behind the dialog's two table buttons: shows the shared grid dialog with
// the table of a kind (3 the nodes with their weights, 101 the seismic
// groups); installed by the application, which opens only the kinds the
// table editor has. Nothing until then.
inline std::function<void(int32_t tableKind)> LoadTableShow;

class FrmNodeWeightCalc : public forms::Form {
 public:
  FrmNodeWeightCalc();

  forms::CommandButton Command7{*this, "Command7"};  // "震度グループデータ表示"
  forms::CommandButton Command5{*this, "Command5"};  // "節点重量表表示"
  forms::CommandButton Command4{*this, "Command4"};  // "節点重量計算＆震度ｸﾞﾙｰﾌﾟ重量集計"
  forms::CommandButton Command3{*this, "Command3"};  // "ｷｬﾝｾﾙ" / "終了"
  forms::Frame Frame1{*this, "Frame1"};
  forms::CommandButton Command2{*this, "Command2", &Frame1};  // "全解除"
  forms::CommandButton Command1{*this, "Command1", &Frame1};  // "全選択"
  forms::ListBox lstLoadCase{*this, "lstLoadCase", &Frame1};

  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void Command5_Click();
  void Command7_Click();

  // Item k - 1 chosen: load definition k takes part.
  std::vector<bool> Chosen() const;

 private:
  void Form_Load();
};

FrmNodeWeightCalc& frmNodeWeightCalc();

}  // namespace zelk::loads
