#include "analysis/forms/FrmEjouken.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <functional>
#include <vector>

#include "analysis/ConditionFollow.h"
#include "analysis/ExternalComponents.h"
#include "analysis/OptionConditions.h"
#include "analysis/forms/FrmFjouken.h"
#include "engine/EigenAnalysis.h"
#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/interact/PickDialogs.h"

namespace zelk::analysis {

namespace {

forms::FormSlot<FrmEjouken> slot;

constexpr int kColumns = 12;
constexpr int kStartRows = 22;
constexpr int kRowLimit = 5001;

int RoundedCount(const std::string& text) {
  const double v = vb::RoundHalfEven(vb::Val(text));
  return v < 0 ? 0 : v > 32767 ? 32768 : static_cast<int>(v);
}

}  // namespace

FrmEjouken& frmEjouken() { return slot(); }

FrmEjouken::FrmEjouken()
    : ConditionDialog("frmEjouken", "lblEinp",
                      Layout{"E用入力ﾃﾞｰﾀ：",
                             {&txtn, &txtType, &txtDeg, &txtMD},
                             {"質点数", "振動ﾓﾃﾞﾙ", "角度(度)", "計算次数"},
                             {4, 1, 5, 5},
                             {"節点番号", "δx", "δy", "δz", "θx", "θy", "θz", "重量", "重量慣性ﾓｰﾒﾝﾄ", "Ｘ", "Ｙ"},
                             {0, 5, 1, 1, 1, 1, 1, 1, 10, 12, 10, 10},
                             kRowLimit, "\\E75-03.mht"}) {
  SetCaption("固有値解析条件入力");
  const float w = LetterWidth(), h = LetterHeight();
  // Header entries, with the codes explained beside them.
  HeaderEntriesLay(1200, 1380, 900);
  const char* notes[7] = {"振動ﾓﾃﾞﾙ：0=１層３自由度(δx,δy,θz)",
                          "1=１層１自由度（任意方向）",
                          "2=任意ﾓﾃﾞﾙ(質点ごとに振動成分指定)",
                          "角度：振動ﾓﾃﾞﾙ0,2の場合＝指定した角度だけ回転したﾓﾃﾞﾙで計算",
                          "振動ﾓﾃﾞﾙ1の場合＝計算方向をＸ軸に対する角度で指定(0=Ｘ, 90=Ｙ)",
                          "自由度",
                          "質点位置（節点からの距離）"};
  for (int i = 0; i < 7; ++i) {
    forms::Label& label = Label2.Add(*this, "Label2", i);
    label.SetCaption(notes[i]);
    label.Move(2520, 120 + 270.0f * static_cast<float>(i), 7200, 255);
  }
  // The grid: two-line titles in the model's units.
  const std::string force = vb::Trim(model::UnitLabelsRecord.UnitForce);
  const std::string length = vb::Trim(model::UnitLabelsRecord.UnitCoordinate);
  const std::vector<float> widths = {1.5f, 6, 3, 3, 3, 3, 3, 3, 15, 15, 15, 15};
  const float natural = GridLay({"", "節点\r番号", "δ\rx", "\ry", "\rz", "θ\rx", "\ry", "\rz", "重量\r(" + force + ")",
                                 "重量慣性ﾓｰﾒﾝﾄ\r(" + force + "・" + length + "2)", "Ｘ\r(" + length + ")",
                                 "Ｙ\r(" + length + ")"},
                                widths, kStartRows, 1.6f, true);
  // Laid out as wide as the grid with room for its scroll bar.
  const float gridTop = 120 + 360.0f * 4 + 700;
  const float gridWidth = natural + 240;
  const float gridHeight = 1.6f * 1.5f * h + 16 * 1.5f * h;
  msgTable.Move(120, gridTop, gridWidth, gridHeight);
  lblEinp.Move(120, gridTop - 560, gridWidth, 255);
  // The group captions stand over their columns.
  const float directionsLeft = 120 + (widths[0] + widths[1]) * w;
  Label2[5].Move(directionsLeft, gridTop - 270, 18 * w, 255);
  Label2[5].SetAlignment(2);
  Label2[6].Move(directionsLeft + 18 * w + 30 * w, gridTop - 270, 30 * w, 255);
  Label2[6].SetAlignment(2);
  const float buttonTop = gridTop + gridHeight + 60;
  float right = 120 + gridWidth - 30;
  for (forms::CommandButton* b : {&cmdCansel, &cmdOK, &cmdAddLine, &cmdDB}) {
    const float bw = b == &cmdDB ? 2200.0f : 1200.0f;
    b->Move(right - bw, buttonTop, bw, 400);
    right -= bw + 60;
  }
  cmdDB.SetCaption("同一変位ﾃﾞｰﾀ反映");
  cmdDB.Click = [this] { cmdDB_Click(); };
  SetClientSize(gridWidth + 440, buttonTop + 400 + 300);
  txtEdit.SetText("");
  mnuEditItem[forms::GridCut].SetEnabled(true);
  mnuEditItem[forms::GridCopy].SetEnabled(true);
  mnuEditItem[forms::GridPaste].SetEnabled(true);
}

const std::string& FrmEjouken::NamedFile() const { return EDataFilePath; }

std::string FrmEjouken::WorkingCopy() const { return ConditionWorkingCopy(EWorkingCopyName); }

void FrmEjouken::ModifiedSet() {
  OptionEModifiedSet();
}

void FrmEjouken::EjoukenFileRead(const std::string& path) {
  std::vector<std::string> lines;
  if (!FileLines(path, lines) || lines.empty()) return;
  const std::vector<std::string> head = FixedColumnsCut(lines[0], EHeaderWidths);
  const int n = RoundedCount(head[0]);
  const double modes = vb::RoundHalfEven(vb::Val(head[3]));
  // A count a 16-bit field cannot hold gives no modes rather than an overflow.
  EigenModeCount = modes >= 1 && modes <= 32767 ? static_cast<int>(modes) : 0;
  for (int i = 0; i < 4; ++i) layout_.headers[static_cast<std::size_t>(i)]->SetText(head[static_cast<std::size_t>(i)]);
  // The grid holds at most its row limit; a larger count stays in txtn and is
  // refused on the next update.
  const int rows = n < kRowLimit ? n : kRowLimit - 1;
  RowsAtLeast(rows + 1);
  for (int r = 1; r <= rows && static_cast<std::size_t>(r) < lines.size(); ++r) {
    const std::vector<std::string> cells = FixedColumnsCut(lines[static_cast<std::size_t>(r)], EMassPointWidths);
    for (int c = 1; c < kColumns; ++c) msgTable.SetTextMatrix(r, c, cells[static_cast<std::size_t>(c - 1)]);
  }
}

bool FrmEjouken::EjoukenFileWrite(const std::string& path) {
  if (!NumbersValid(0)) return false;
  std::vector<std::string> lines(1);
  std::vector<std::string> head;
  for (int i = 0; i < 4; ++i) head.push_back(HeaderText(i));
  if (const int bad = FixedColumnsJoin(head, EHeaderWidths, lines[0]); bad >= 0) {
    Refuse(std::string(layout_.headerNames[static_cast<std::size_t>(bad)]) + ConditionTooLongMessage, 0, 0,
           layout_.headers[static_cast<std::size_t>(bad)]);
    return false;
  }
  const int n = RoundedCount(HeaderText(0));
  if (n > msgTable.Rows() - 1) {
    Refuse(ConditionRowsShortMessage, 0, 0, &txtn);
    return false;
  }
  if (!NumbersValid(n)) return false;
  for (int r = 1; r <= n; ++r) {
    std::vector<std::string> cells;
    for (int c = 1; c < kColumns; ++c) cells.push_back(Cell(r, c));
    std::string line;
    if (const int bad = FixedColumnsJoin(cells, EMassPointWidths, line); bad >= 0) {
      Refuse(std::string(layout_.columnNames[static_cast<std::size_t>(bad)]) + ConditionTooLongMessage, r, bad + 1,
             nullptr);
      return false;
    }
    lines.push_back(line);
  }
  // The node and weight (and the inertia where the model turns the mass) of
  // every mass point, as the analysis reads them.
  const int model = static_cast<int>(vb::RoundHalfEven(vb::Val(HeaderText(1))));
  const auto needed = [&](int r, int c) {
    std::array<bool, 6> flags{};
    for (int f = 0; f < 6; ++f) flags[static_cast<std::size_t>(f)] = Cell(r, 2 + f) == "1";
    return engine::MassPointFieldNeeded(model, flags, c - 1);
  };
  if (!BlanksRefused(n, needed)) return false;
  return FileLinesWrite(path, lines);
}

void FrmEjouken::cmdDB_Click() {
  const int32_t groups = model::ModelHeader.SameMoveGroupCount;
  if (groups <= 0) {
    platform::MsgBox(NoEqualDisplacementMessage, platform::vbOKOnly);
    return;
  }
  if (platform::MsgBox(EqualDisplacementTakeQuestion, platform::vbOKCancel) == platform::vbCancel) return;
  for (int r = 1; r < msgTable.Rows(); ++r)
    for (int c = 1; c < kColumns; ++c) msgTable.SetTextMatrix(r, c, "");
  RowsAtLeast(groups + 1);
  for (int32_t g = 1; g <= groups; ++g) {
    const model::SameMoveGroupRecord& rec = model::SameMoveTable[static_cast<std::size_t>(g)];
    // A rigid floor's representative is stored negative; the mass point is its node.
    msgTable.SetTextMatrix(g, 1, vb::Format(std::abs(rec.RepresentativeNode()), "###0"));
    for (int k = 1; k <= 6; ++k) msgTable.SetTextMatrix(g, 1 + k, vb::Format(rec.DirectionFlag(k), "#0"));
  }
}

namespace {

// The working copy of the conditions follows a renumbering or a deletion at
// once, as the dialog's table does.
void WorkingCopyFollow(const model::HeldEdit& edit) {
  const std::string working = ConditionWorkingCopy(EWorkingCopyName);
  std::vector<std::string> lines;
  if (platform::FileExists(working) && ConditionDialog::FileLines(working, lines)) {
    const ConditionsFollowed followed = EigenConditionsFollow(lines, {edit});
    if (followed.cannot.empty()) ConditionDialog::FileLinesWrite(working, followed.lines);
  }
}

}  // namespace

void EigenConditionsRenumber(const std::unordered_map<int32_t, int32_t>& renumbered) {
  model::HeldEdit edit;
  edit.renumbered = renumbered;
  WorkingCopyFollow(edit);
  if (slot.IsLoaded()) {
    FrmEjouken& f = frmEjouken();
    for (int r = 1; r < f.msgTable.Rows(); ++r)
      f.msgTable.SetTextMatrix(r, 1, MassNodeRenumbered(f.msgTable.TextMatrix(r, 1), renumbered));
  }
}

void EigenConditionsNodesDeleted(const std::vector<int32_t>& deleted) {
  model::HeldEdit edit;
  edit.deleted = deleted;
  WorkingCopyFollow(edit);
  if (!slot.IsLoaded()) return;
  FrmEjouken& f = frmEjouken();
  for (int r = 1; r < f.msgTable.Rows(); ++r) {
    const std::string t = vb::Trim(f.msgTable.TextMatrix(r, 1));
    const double v = vb::Val(t);
    if (!t.empty() && v == std::floor(v) && v >= 1 && v <= 2147483647.0 &&
        std::binary_search(deleted.begin(), deleted.end(), static_cast<int32_t>(v)))
      f.msgTable.SetTextMatrix(r, 1, "0");
  }
}

namespace {

// One named condition file following the edits: `name` the file's kind as
// the messages name it, `run` the run its refusal stops, `followed` the
// edits it follows as the notice names them (only those that were made).
void ConditionFileFollow(std::string& path, const char* name, const char* run, const std::string& followedEdits,
                         const std::function<ConditionsFollowed(const std::vector<std::string>&,
                                                                const std::vector<model::HeldEdit>&)>& follow,
                         const std::vector<model::HeldEdit>& edits, bool anotherFile) {
  if (path.empty() || !platform::FileExists(path)) return;
  std::vector<std::string> lines;
  if (!ConditionDialog::FileLines(path, lines)) return;
  const ConditionsFollowed followed = follow(lines, edits);
  if (!followed.cannot.empty()) {
    platform::MsgBox(std::string(name) + " " + path + " は、" + followed.cannot +
                         "、モデルの編集に合わせられません。そのままにしました。\r条件を確かめて保存し直すまで、" + std::string(run) +
                         "は実行できません。",
                     platform::vbExclamation);
    return;
  }
  // Mass points whose node was deleted name no node now: the user gives
  // them again (the run refuses them by name until then).
  std::string unnamed;
  for (const int p : followed.unnamed) unnamed += (unnamed.empty() ? "" : ", ") + std::to_string(p);
  if (!unnamed.empty())
    unnamed = "\r質点 " + unnamed + " の節点は削除されたため、節点番号を 0 にしました。質点の節点を指定し直すまで、" +
              std::string(run) + "は実行できません。";
  std::string target = path;
  if (anotherFile) {
    const int dot = vb::InStrRev(path, ".");
    const std::string ext = dot > 0 ? vb::Mid(path, dot + 1) : std::string(name == std::string("固有値解析条件ファイル") ? "dae" : "daf");
    target = platform::PathUpToLastDot(model::DataFilePath) + ext;
    if (platform::ResolvePath(target) != platform::ResolvePath(path) && platform::FileExists(target) &&
        platform::MsgBox(std::string(name) + " " + target + " は既にあります。新しいデータファイルに合わせた条件で上書きしますか？",
                         platform::vbYesNo + platform::vbQuestion) != platform::vbYes)
      return;
  }
  if (platform::ResolvePath(target) == platform::ResolvePath(path) && followed.lines == lines) {
    // The edits changed nothing the file says: it is written again as it
    // stands, so that it counts as written after them, and nothing is
    // announced.
    const auto bytes = text::ReadFileBytes(platform::ResolvePath(path));
    if (bytes) platform::WriteFileAtomic(path, *bytes);
    return;
  }
  if (!ConditionDialog::FileLinesWrite(target, followed.lines)) return;
  if (platform::ResolvePath(target) == platform::ResolvePath(path)) {
    platform::MsgBox(std::string(name) + " " + path + " を、" + followedEdits + "に合わせて書き換えました。" + unnamed,
                     platform::vbInformation);
    return;
  }
  platform::MsgBox(std::string(name) + " " + target +
                       " に、" + followedEdits + "に合わせた条件を書きました。これからはこのファイルを使います。\r元の " +
                       path + " は元のデータファイルのまま残してあります。" + unnamed,
                   platform::vbInformation);
  path = target;
}

}  // namespace

void ConditionFilesFollowSaved(const std::vector<model::HeldEdit>& edits, bool anotherFile) {
  const std::vector<int32_t> nodes = model::ModelNodeNumbers();
  const model::HeldKinds kinds = model::HeldEditKinds(edits, nodes);
  // Each file follows only what it relies on: the eigenvalue conditions
  // name nodes and directions, the storey conditions places, directions and cases.
  // The eigenvalue conditions follow the numbers and the turns; the storey
  // conditions the places, turns and translations alike.
  if (kinds.renumbered || kinds.turned || kinds.deleted) {
    std::string followed = kinds.renumbered ? "節点番号の並べ替え" : "";
    if (kinds.deleted) followed += std::string(followed.empty() ? "" : "と") + "節点の削除";
    if (kinds.turned) followed += std::string(followed.empty() ? "" : "と") + "節点の回転移動";
    ConditionFileFollow(EDataFilePath, "固有値解析条件ファイル", "固有値解析", followed, &EigenConditionsFollow, edits,
                        anotherFile);
  }
  if (kinds.turned || kinds.moved)
    ConditionFileFollow(FDataFilePath, "剛性率・偏心率計算条件ファイル", "剛性率・偏心率計算", "節点の移動",
                        [&nodes](const std::vector<std::string>& lines, const std::vector<model::HeldEdit>& held) {
                          return StoreyConditionsFollow(lines, held, nodes);
                        },
                        edits, anotherFile);
}

void ConditionDialogsRegister() {
  view::PickDialogRegister("frmEjouken", [] () -> forms::Form& { return frmEjouken(); });
  view::PickDialogRegister("frmFjouken", [] () -> forms::Form& { return frmFjouken(); });
}

}  // namespace zelk::analysis
