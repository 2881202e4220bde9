/*
 * Takes a display range as typed numbers and has the view redrawn to it. mnuZoomDirectItem_Click
 * prepares one of two modal dialogs, which loads its boxes from ZoomRange or SlabRange when
 * activated and writes them back on OK. The result comes back through OperationCancelled, and only
 * a 0 lets the menu set the range mode and redraw. Node numbers are checked before anything is
 * stored, while coordinates are taken as Val reads them.
 */
#include "view/forms/RangeDialogs.h"

#include <array>
#include <cmath>
#include <string>

#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

forms::FormSlot<FrmRange12> range12Slot;
forms::FormSlot<FrmRangeXYZ> rangeXyzSlot;

constexpr const char* NodeNotWholeMessage = "節点番号は整数で入力して下さい。";
constexpr const char* NodeMissingMessage = "存在しない節点が指定されています。";

// A node box's whole number, or false when the narrowed, trimmed text is not
// one (an empty box included).
bool WholeNumberRead(const std::string& text, int64_t& n) {
  const std::string t = vb::Trim(vb::Narrow(text));
  // Skips one leading sign. For "-12" the digits start at 1 and n becomes -12, which NodeNamed
  // then refuses; a lone "+" has no digits and fails on the next line.
  std::size_t at = t.empty() || (t[0] != '+' && t[0] != '-') ? 0 : 1;
  // At most nine digits, so the value stays within 999999999 and the later cast to int32_t cannot
  // overflow.
  if (at >= t.size() || t.size() - at > 9) return false;
  for (std::size_t k = at; k < t.size(); ++k)
    if (t[k] < '0' || t[k] > '9') return false;
  n = std::stoll(t);
  return true;
}

// 0 stands for the origin corner; any other number must name a node.
bool NodeNamed(int64_t n) {
  if (n == 0) return true;
  // The bounds are tested before the number is used as an index into NodeIndexByNumber, where a 0
  // entry means that no node has it.
  if (n < 1 || n > model::MaxUserNumber) return false;
  return model::NodeIndexByNumber[static_cast<std::size_t>(n)] != 0;
}

// Full-width digits are narrowed first, so "１２" reads as 12. There is no check: an empty box or
// text without a number gives 0.
double Number(const forms::TextBox& box) { return vb::Val(vb::Narrow(box.Text())); }

}  // namespace

FrmRange12& frmRange12() { return range12Slot(); }
FrmRangeXYZ& frmRangeXYZ() { return rangeXyzSlot(); }

FrmRange12::FrmRange12() : Form("frmRange12") {
  SetCaption("直接入力範囲指定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6240, 4440);
  Frame1.SetCaption("２つの節点番号入力");
  Frame1.Move(240, 120, 5760, 1140);
  Label1.SetCaption("最小節点番号");
  Label1.Move(240, 360, 1440, 255);
  txtminnode.Move(1800, 300, 1200, 330);
  Label2.SetCaption("最大節点番号");
  Label2.Move(240, 720, 1440, 255);
  txtmaxnode.Move(1800, 660, 1200, 330);
  Frame2.SetCaption("２組のＸ、Ｙ、Ｚ座標入力");
  Frame2.Move(240, 1380, 5760, 2160);
  Label3.SetCaption("最小節点座標");
  Label3.Move(1080, 300, 1920, 255);
  Label4.SetCaption("最大節点座標");
  Label4.Move(3360, 300, 1920, 255);
  const std::array<forms::Label*, 3> rows{&Label5, &Label6, &Label7};
  const std::array<const char*, 3> rowCaptions{"X = ", "Y = ", "Z = "};
  const std::array<forms::TextBox*, 3> mins{&txtdxmin, &txtdymin, &txtdzmin};
  const std::array<forms::TextBox*, 3> maxs{&txtdxmax, &txtdymax, &txtdzmax};
  for (std::size_t k = 0; k < 3; ++k) {
    // The rows lie 420 apart, with tops at 660, 1080 and 1500; the labels sit 60 lower to line up
    // with the text in the boxes.
    const float top = 660.0f + 420.0f * static_cast<float>(k);
    rows[k]->SetCaption(rowCaptions[k]);
    rows[k]->Move(240, top + 60, 720, 255);
    mins[k]->Move(1080, top, 1920, 330);
    maxs[k]->Move(3360, top, 1920, 330);
  }
  Command1.SetCaption("Ｏ Ｋ");
  Command1.Move(960, 3780, 1800, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(3480, 3780, 1800, 450);
  CloseBoxButton = &Command2;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  for (forms::TextBox* box :
       {&txtminnode, &txtmaxnode, &txtdxmin, &txtdymin, &txtdzmin, &txtdxmax, &txtdymax, &txtdzmax})
    model::TextBoxSelectAllOnFocus(*box);
}

void FrmRange12::Form_Activate() {
  txtminnode.SetText(vb::CStr(static_cast<long>(ZoomRange.RangeNode1)));
  txtmaxnode.SetText(vb::CStr(static_cast<long>(ZoomRange.RangeNode2)));
  txtdxmin.SetText(vb::CStr(ZoomRange.RangeMinX));
  txtdymin.SetText(vb::CStr(ZoomRange.RangeMinY));
  txtdzmin.SetText(vb::CStr(ZoomRange.RangeMinZ));
  txtdxmax.SetText(vb::CStr(ZoomRange.RangeMaxX));
  txtdymax.SetText(vb::CStr(ZoomRange.RangeMaxY));
  txtdzmax.SetText(vb::CStr(ZoomRange.RangeMaxZ));
}

void FrmRange12::Command1_Click() {
  // The node boxes are checked only when they can be typed in: a range by two
  // points keeps the stored node numbers as they are.
  int64_t n1 = ZoomRange.RangeNode1, n2 = ZoomRange.RangeNode2;
  if (Frame1.Enabled()) {
    // The minimum box is tested first. The first bad one gets the focus and the dialog stays open
    // with nothing stored, since the numbers are held in n1 and n2 until both have passed.
    for (auto [box, n] : {std::pair{&txtminnode, &n1}, std::pair{&txtmaxnode, &n2}}) {
      if (!WholeNumberRead(box->Text(), *n)) {
        platform::MsgBox(NodeNotWholeMessage, platform::vbOKOnly + platform::vbExclamation);
        box->SetFocus();
        return;
      }
      if (!NodeNamed(*n)) {
        platform::MsgBox(NodeMissingMessage, platform::vbOKOnly + platform::vbExclamation);
        box->SetFocus();
        return;
      }
    }
  }
  ZoomRange.RangeNode1 = static_cast<int32_t>(n1);
  ZoomRange.RangeNode2 = static_cast<int32_t>(n2);
  // Stored in both modes. When Frame2 is disabled, its boxes still hold what Form_Activate loaded,
  // so the corner points are written back from that text.
  ZoomRange.RangeMinX = Number(txtdxmin);
  ZoomRange.RangeMinY = Number(txtdymin);
  ZoomRange.RangeMinZ = Number(txtdzmin);
  ZoomRange.RangeMaxX = Number(txtdxmax);
  ZoomRange.RangeMaxY = Number(txtdymax);
  ZoomRange.RangeMaxZ = Number(txtdzmax);
  model::OperationCancelled = 0;
  myEndRoutine();
}

void FrmRange12::Command2_Click() {
  model::OperationCancelled = 1;
  myEndRoutine();
}

// Shared by OK and Cancel. The menu disables one frame before each showing, so both are enabled
// again here; otherwise a form used again could open with neither frame open to typing.
void FrmRange12::myEndRoutine() {
  Frame1.SetEnabled(true);
  Frame2.SetEnabled(true);
  forms::UnloadForm(*this);
}

FrmRangeXYZ::FrmRangeXYZ() : Form("frmRangeXYZ") {
  SetCaption("範囲表示直接入力");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4800, 2400);
  Label1.SetCaption("最小Ｘ座標");
  Label1.Move(240, 300, 1440, 255);
  txtdxyzmin.Move(1800, 240, 2160, 330);
  Label2.SetCaption("最大Ｘ座標");
  Label2.Move(240, 780, 1440, 255);
  txtdxyzmax.Move(1800, 720, 2160, 330);
  Command1.SetCaption("ＯＫ");
  Command1.Move(240, 1500, 1320, 450);
  Command2.SetCaption("ｷｬﾝｾﾙ");
  Command2.Move(1740, 1500, 1320, 450);
  Command3.SetCaption("数値クリア");
  Command3.Move(3240, 1500, 1320, 450);
  CloseBoxButton = &Command2;

  Activate = [this] { Form_Activate(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  model::TextBoxSelectAllOnFocus(txtdxyzmin);
  model::TextBoxSelectAllOnFocus(txtdxyzmax);
}

void FrmRangeXYZ::Form_Activate() {
  txtdxyzmin.SetText(vb::CStr(SlabRange.RangeSlabMin));
  txtdxyzmax.SetText(vb::CStr(SlabRange.RangeSlabMax));
}

void FrmRangeXYZ::Command1_Click() {
  SlabRange.RangeSlabMin = Number(txtdxyzmin);
  SlabRange.RangeSlabMax = Number(txtdxyzmax);
  model::OperationCancelled = 0;
  forms::UnloadForm(*this);
}

void FrmRangeXYZ::Command2_Click() {
  model::OperationCancelled = 1;
  forms::UnloadForm(*this);
}

// Empties the boxes only; SlabRange changes on OK, and boxes left empty are then stored as 0.
void FrmRangeXYZ::Command3_Click() {
  txtdxyzmin.SetText("");
  txtdxyzmax.SetText("");
}

void mnuZoomDirectItem_Click(int index) {
  if (index < 0 || index > 4) return;
  model::OperationCancelled = 0;
  if (index <= 1) {
    FrmRange12& f = frmRange12();
    (index == 0 ? f.Frame2 : f.Frame1).SetEnabled(false);
    f.Show(forms::vbModal);
  } else {
    static constexpr std::array<const char*, 3> axes{"Ｘ", "Ｙ", "Ｚ"};
    FrmRangeXYZ& f = frmRangeXYZ();
    // Items 2, 3 and 4 map to entries 0, 1 and 2, so item 3 labels the boxes "最小Ｙ座標" and "最大Ｙ座標".
    const std::string axis = axes[static_cast<std::size_t>(index - 2)];
    f.Label1.SetCaption("最小" + axis + "座標");
    f.Label2.SetCaption("最大" + axis + "座標");
    f.Show(forms::vbModal);
  }
  if (model::OperationCancelled != 0) return;
  // The modes follow the menu order from RangeNodeNumbers upwards, so the items and the mode
  // constants must keep the same order.
  DisplayRangeMode = RangeNodeNumbers + index;
  platform::DoEvents();
  // Set before ViewRedraw so that this redraw is the one that refits the projection to the new
  // range.
  ProjectionRefit = -1;
  ViewRedraw();
}

}  // namespace zelk::view
