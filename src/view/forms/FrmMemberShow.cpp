/*
 * Runs the search for one member or node and clears up when the dialog closes. The number of the
 * selected option button and the text typed go to MemberShowByCondition, which does the search
 * itself. Both buttons first drop the element selection, so a new search does not add to the last
 * one's elements. The close button also drops the node selection, hides the form, refreshes the
 * work label and unloads.
 */
#include "view/forms/FrmMemberShow.h"

#include <array>

#include "model/ListAccess.h"
#include "model/ModelLists.h"
#include "model/TextUtil.h"
#include "view/draw/ModelDraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"

namespace zelk::view {

namespace {

forms::FormSlot<FrmMemberShow> slot;

// The position of a caption is the search kind handed on by Command1_Click, so the order matters:
// "節点番号" stands at 5 and searches with kind 5.
constexpr std::array<const char*, 6> OptionCaptions = {"骨組部材番号", "トラス部材番号", "壁ｴﾚﾒﾝﾄ部材番号",
                                                       "断面記号",     "剛域番号",       "節点番号"};

// The shown elements go back to their normal look and the selection empties.
void ElementSelectionDrop() {
  SelectionLabelDraw();
  SelectionClear();
}

}  // namespace

FrmMemberShow& frmMemberShow() { return slot(); }

FrmMemberShow::FrmMemberShow() : Form("frmMemberShow") {
  SetCaption("指定部材・節点表示");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4680, 4200);
  Frame1.SetCaption("指定内容");
  Frame1.Move(240, 120, 4200, 2640);
  for (int k = 0; k < 6; ++k) {
    forms::OptionButton& o = optMemberShow.Add(*this, "optMemberShow", k, &Frame1);
    o.SetCaption(OptionCaptions[static_cast<std::size_t>(k)]);
    o.Move(240, 300 + 380 * static_cast<float>(k), 3720, 330);
  }
  optMemberShow[0].SetValue(true);
  Label1.SetCaption("指定値");
  Label1.Move(240, 3000, 960, 255);
  txtMemberShow.Move(1320, 2940, 3120, 330);
  txtMemberShow.SetText("0");
  Command1.SetCaption("表示");
  Command1.Move(480, 3540, 1680, 450);
  Command3.SetCaption("ｷｬﾝｾﾙ");
  Command3.Move(2520, 3540, 1680, 450);
  CloseBoxButton = &Command3;

  Command1.Click = [this] { Command1_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  model::TextBoxSelectAllOnFocus(txtMemberShow);
}

void FrmMemberShow::Command1_Click() {
  ElementSelectionDrop();
  int32_t kind = 0;
  for (int k = 0; k < 6; ++k) {
    if (optMemberShow[k].Value()) {
      kind = k;
      break;
    }
  }
  MemberShowByCondition(kind, txtMemberShow.Text());
}

void FrmMemberShow::Command3_Click() {
  ElementSelectionDrop();
  // Entry 0 of the list is its count. The highlight call comes while the nodes are still listed;
  // zeroing the count then empties the list.
  if (model::ListCount(model::SelectedNodeList) > 0) {
    NodeSelectionHighlight();
    model::SelectedNodeList[0] = 0;
  }
  Hide();
  if (WorkLabelShowStatus) WorkLabelShowStatus();
  forms::UnloadForm(*this);
}

void MemberFindOpen() {
  if (WorkLabelSet) WorkLabelSet("指定部材");
  ViewItem = PreviousViewItem;
  frmMemberShow().Show(forms::vbModal);
}

}  // namespace zelk::view
