#include "loads/forms/FrmEQForceS.h"

#include <algorithm>
#include <array>

#include "loads/seismic/SeismicListing.h"
#include "model/DerivedValues.h"
#include "model/FixedText.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelHeader.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

forms::FormSlot<FrmEQForceS> slot;

std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

// Column widths in widths of "W": each holds its heading and its numbers in
// full ("#0.000" needs 6, "#####0.0" 8, "######0.0" 9, "########0.000" 13),
// so no leading digit is cut off the values shown.
constexpr std::array<float, SeismicGridColumns> kColumnWidths = {11, 14, 14, 7, 7, 7, 9, 9, 9, 10, 10, 8};

// The grid's rows beyond the heading: one per group; rows the user adds are
// neither computed nor stored, so a generous bound serves.
constexpr int32_t kGridRowLimit = model::SeismicGroupBound + 2;

forms::TableGridEditorOptions EditorOptions() {
  forms::TableGridEditorOptions o;
  o.GridKeys = false;
  o.KeyMoves = false;
  o.CommitOnScroll = false;
  o.TrimEdits = false;
  o.ColumnLimits = false;
  o.BandTop = 0;
  o.BandHeight = 1;
  o.RowLimit = kGridRowLimit;
  return o;
}

}  // namespace

FrmEQForceS& frmEQForceS() { return slot(); }

FrmEQForceS::FrmEQForceS()
    : GridDialogForm("frmEQForceS", {"ファイル", {"終了"}, false}),
      Editor(*this, msgTableEQ, txtEdit, EditorMenus(nullptr),
             EditorOptions()) {
  SetCaption("震度算定");
  SetFont("ＭＳ ゴシック", 9);

  Frame1.SetCaption("基本データ");
  Frame1.Move(120, 120, 5520, 2160);
  static constexpr std::array<const char*, 5> labels = {"建物高さ　ｈ（ｍ）", "地域係数　Ｚ",
                                                        "地盤種別　1,2,3　(4:Rt=1)", "標準剪断力係数　Ｃ0",
                                                        "T=h(0.02+0.01α）のα値"};
  forms::TextBox* boxes[] = {&txtH, &txtZ, &txtkTc, &txtC0, &txtTC0};
  for (int i = 0; i < 5; ++i) {
    const float top = 300.0f + 360.0f * static_cast<float>(i);
    forms::Label& l = lblBasic.Add(*this, "lblBasic", i, &Frame1);
    l.SetCaption(labels[At(i)]);
    l.Move(120, top + 45, 3240, 255);
    boxes[i]->Move(3480, top, 1920, 300);
  }
  txtZ.SetText("1.0");
  txtkTc.SetText("2");
  txtC0.SetText("0.2");
  txtTC0.SetText("0.0");
  lblAlphaNote.SetCaption(
      "柱および梁の大部分が木造または鉄骨造である階の（地階を除く）の高さの合計のｈに対する比率、　　 "
      "固有周期直接入力は負値");
  lblAlphaNote.Move(5880, 240, 3480, 1020);
  static constexpr std::array<const char*, 3> results = {"固有周期　Ｔ", "振動特性係数　Ｒｔ",
                                                         "地盤卓越周期（秒）　Ｔｃ"};
  forms::Label* values[] = {&lblT, &lblRt, &lblTc};
  for (int i = 0; i < 3; ++i) {
    const float top = 1380.0f + 300.0f * static_cast<float>(i);
    forms::Label& l = lblResult.Add(*this, "lblResult", i);
    l.SetCaption(results[At(i)]);
    l.Move(5880, top, 2640, 255);
    values[i]->Move(8520, top, 840, 255);
    values[i]->SetAlignment(1);
  }
  Command1.SetCaption("計算実行");
  Command2.SetCaption("ｷｬﾝｾﾙ");
  CloseBoxButton = &Command2;

  Load = [this] { Form_Load(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  forms::OnClick(mnuFileItem, [this](int) { Command2_Click(); });
}

int32_t FrmEQForceS::GroupCount() const {
  if (resummed_) return resummed_->largest;
  return std::max<int32_t>(model::ModelHeader.SeismicGroupCount, 0);
}

double FrmEQForceS::GroupWeight(int32_t group) const {
  if (resummed_) return resummed_->sum[At(group)][1];
  return model::SeismicGroupTable[At(group)].GroupSeismicWeight;
}

void FrmEQForceS::Form_Load() {
  // The group weights the program summed follow the nodes as they are now
  // (an added weight changed, a node copied or deleted since): the run takes
  // them summed again. Weights typed into the group table stand.
  resummed_.reset();
  if (model::GroupWeightsFollowNodes()) resummed_ = model::SeismicGroupSumsOfNodes();
  SeismicForceUnitSet();
  GridSetUp();
  Layout();
  txtEdit.SetText("");
  MassDataInport();
}

void FrmEQForceS::GridSetUp() {
  const std::string& u = SeismicForceUnit;
  const std::array<std::string, SeismicGridColumns> headings = {
      "震度ｸﾞﾙｰﾌﾟ", "  Wi(" + u + ")", " ΣWi(" + u + ")", "  αi ",    "   Ai ",   "   Ci ",
      "  Qi(" + u + ")", "  Pi(" + u + ")", "   ki ",     "    ZWAi", "0.75ZWAi", "  Hi(m) "};
  auto& g = msgTableEQ;
  g.SetRows(std::max(GroupCount() + 1, 2));
  g.SetCols(SeismicGridColumns);
  g.SetFixedRows(1);
  g.SetFixedCols(SeismicGridColumns - 1);
  const float w = TextWidth("W");
  const float rowHeight = 1.5f * TextHeight("W");
  float width = 0;
  for (int c = 0; c < SeismicGridColumns; ++c) {
    g.SetTextMatrix(0, c, headings[At(c)]);
    g.SetColWidth(c, kColumnWidths[At(c)] * w);
    // Numbers stand to the right, the group numbers and heights too.
    g.SetColAlignment(c, 8);
    width += kColumnWidths[At(c)] * w;
  }
  for (int r = 0; r < g.Rows(); ++r) g.SetRowHeight(r, rowHeight);
  width += (0.05f * SeismicGridColumns + 0.8f) * w + 200;
  // Up to fifteen groups at a time; more scroll.
  const int shown = std::min(g.Rows(), 16);
  g.Move(120, 2520, width, rowHeight * static_cast<float>(shown) + 360);
  g.SetScrollBars(3);
}

void FrmEQForceS::Layout() {
  const auto& g = msgTableEQ;
  const float gridRight = g.Left() + g.Width();
  const float buttonTop = g.Top() + g.Height() + 120;
  Command2.Move(gridRight - 1560 - 30, buttonTop, 1560, 420);
  Command1.Move(Command2.Left() - 60 - 1560, buttonTop, 1560, 420);
  const float width = g.Width() + 240;
  SetClientSize(width, Command1.Top() + Command1.Height() + 120);
  Line1.Ends(0, 2400, width, 2400);
  // The note on α and the results use the room right of the general data.
  const float right = width - 120;
  lblAlphaNote.SetWidth(right - lblAlphaNote.Left());
  for (forms::Label* value : {&lblT, &lblRt, &lblTc}) value->SetLeft(right - value->Width());
}

void FrmEQForceS::MassDataInport() {
  const auto& b = model::SeismicBasicData;
  txtH.SetText(vb::Trim(b.BuildingHeightText));
  txtZ.SetText(vb::Trim(b.ZoneFactorText));
  txtkTc.SetText(vb::Format(b.SoilType, "0"));
  txtC0.SetText(vb::Trim(b.BaseShearText));
  txtTC0.SetText(vb::Trim(b.PeriodAlphaText));
  const int32_t N = GroupCount();
  for (int32_t r = 1; r <= N && r < msgTableEQ.Rows(); ++r) {
    const auto& group = model::SeismicGroupTable[At(N - r + 1)];
    msgTableEQ.SetTextMatrix(r, 0, vb::Str(static_cast<long>(N - r + 1)));
    msgTableEQ.SetTextMatrix(r, 1, vb::Format(GroupWeight(N - r + 1), "########0.000"));
    msgTableEQ.SetTextMatrix(r, 11, vb::Trim(group.StoreyHeightText));
  }
}

SeismicEntries FrmEQForceS::Entries() const {
  SeismicEntries e;
  e.HeightText = txtH.Text();
  e.ZoneText = txtZ.Text();
  e.SoilText = txtkTc.Text();
  e.BaseShearText = txtC0.Text();
  e.AlphaText = txtTC0.Text();
  e.Groups = GroupCount();
  e.Grid.resize(At(msgTableEQ.Rows()));
  for (int r = 0; r < msgTableEQ.Rows(); ++r)
    for (int c = 0; c < SeismicGridColumns; ++c) e.Grid[At(r)][At(c)] = msgTableEQ.TextMatrix(r, c);
  return e;
}

void FrmEQForceS::Command1_Click() {
  // An edit still open in the height column counts.
  Editor.GridFocus();
  SeismicEntries e = Entries();
  const SeismicRunResult result = SeismicForceRun(e);
  if (result == SeismicRunResult::Refused) return;
  const int rows = std::min<int>(msgTableEQ.Rows(), static_cast<int>(e.Grid.size()));
  for (int r = 1; r < rows; ++r)
    for (int c = 1; c <= 10; ++c) msgTableEQ.SetTextMatrix(r, c, e.Grid[At(r)][At(c)]);
  if (!e.LabelT.empty()) {
    lblT.SetCaption(e.LabelT);
    lblRt.SetCaption(e.LabelRt);
    lblTc.SetCaption(e.LabelTc);
  }
  // The group weights the run distributed are stored with its results.
  if (result == SeismicRunResult::Done && resummed_) model::GroupWeightsSum();
  // Stored from the entries the run took, never read from the boxes again.
  SeismicEntriesStore(e);
  // The coefficients stored are those of the run: what takes them finds them
  // again from the stored weights, heights and general data.
  if (result == SeismicRunResult::Done) model::SeismicCoefficientsMade();
  // The stored data and coefficients are a change of the model: leaving the
  // program asks to save them.
  model::ModelChanged();
  // Without a group nothing was computed (the run said so): only the general
  // data were kept, and the dialog does not end as if it had run.
  if (result == SeismicRunResult::Done) Command2.SetCaption("終了");
}

void FrmEQForceS::Command2_Click() {
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::loads
