/*
 * Lays out and serves the dialog for the storey conditions: one header line with the storey count,
 * two case rows and a centre-of-gravity code, then one line per floor level. Reading cuts each
 * fixed-column line into the entries and the grid; writing checks everything first and only then
 * joins the lines and replaces the file. The second half keeps case numbers right when rows of the
 * case table move, in the working copy, the open dialog and the named file. Both halves cut and
 * join the header by the same widths, so the field order count, X, Y, gravity must agree
 * throughout.
 */
#include "analysis/forms/FrmFjouken.h"

#include <cmath>
#include <vector>

#include "analysis/OptionConditions.h"
#include "engine/StoreyStiffness.h"
#include "model/CaseRowsMoved.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::analysis {

namespace {

// The one instance behind frmFjouken(). The case followers ask it IsLoaded first, so they touch
// the entries only while the dialog is loaded.
forms::FormSlot<FrmFjouken> slot;

// Column 0 carries no entry, so loops over cells run from 1 to 3 and file fields are found at c -
// 1.
constexpr int kColumns = 4;
// Levels 1 to 101 below the title row: 100 storeys and the roof.
constexpr int kRows = 102;
// Has to stay two below kRows: 100 storeys need 101 levels, plus the title row.
constexpr int kStoreyLimit = 100;

// Stays a double so that a huge count can be compared with the limit before any cast to int.
// Halves go to the even number: 2.5 gives 2, 3.5 gives 4.
double RoundedValue(const std::string& text) { return vb::RoundHalfEven(vb::Val(text)); }

}  // namespace

FrmFjouken& frmFjouken() { return slot(); }

FrmFjouken::FrmFjouken()
    : ConditionDialog("frmFjouken", "lblFinp",
                      Layout{"F用入力ﾃﾞｰﾀ：",
                             {&txtn, &txtX, &txtY, &txtG},
                             {"階数", "Ｘ方向解析ｹｰｽ番号", "Ｙ方向解析ｹｰｽ番号", "重心"},
                             {3, 2, 2, 3},
                             {"基準高さＺ", "重心位置Ｘ", "重心位置Ｙ"},
                             {1, 9, 9, 9},
                             kRows, "\\F75-03.mht"}) {
  SetCaption("剛性率・偏心率計算条件入力");
  HeaderEntriesLay(2100, 2280, 700);
  const char* notes[7] = {"階数：計算対象の階数",
                          "（地下、塔屋を除く）",
                          "重心：0=層せん断力の中心",
                          "1=直接入力",
                          "-n=解析ｹｰｽnの柱軸力の中心",
                          "基準高さ：床位置の解析時のＺ座標（１～階数+1まで入力）",
                          "重心位置Ｘ、Ｙ：直接入力の場合のみ１～階数まで入力"};
  for (int i = 0; i < 7; ++i) {
    forms::Label& label = Label2.Add(*this, "Label2", i);
    label.SetCaption(notes[i]);
    label.Move(120, 1620 + 255.0f * static_cast<float>(i), 6600, 255);
  }
  const std::string unit = vb::Trim(model::UnitLabelsRecord.UnitCoordinate);
  const float h = LetterHeight();
  const float natural =
      GridLay({"", "基準高さＺ(" + unit + ")", "Ｘ(" + unit + ")", "Ｙ(" + unit + ")"}, {1.5f, 17.5f, 17.5f, 17.5f}, kRows,
              1.0f, false);
  // The seven notes end at 1620 + 7 * 255 = 3405. The grid starts at 3905, which leaves room for
  // its caption at 3575.
  const float gridTop = 1620 + 255.0f * 7 + 500;
  const float gridWidth = natural + 240;
  const float gridHeight = 17 * 1.5f * h;
  msgTable.Move(120, gridTop, gridWidth, gridHeight);
  lblFinp.Move(120, gridTop - 330, gridWidth, 255);
  const float buttonTop = gridTop + gridHeight + 60;
  // Both buttons are set from the grid's right edge: 2460 is two widths of 1200 and a gap of 60.
  cmdCansel.Move(120 + gridWidth - 1200, buttonTop, 1200, 400);
  cmdOK.Move(120 + gridWidth - 2460, buttonTop, 1200, 400);
  // Levels are fixed rows of the building: no added rows, no catalogue.
  cmdAddLine.SetVisible(false);
  cmdDB.SetCaption("DB参照");
  cmdDB.SetVisible(false);
  cmdDB.SetEnabled(false);
  SetClientSize(gridWidth + 440, buttonTop + 400 + 300);
  txtEdit.SetText("");
  mnuEditItem[forms::GridCut].SetEnabled(true);
  mnuEditItem[forms::GridCopy].SetEnabled(true);
  mnuEditItem[forms::GridPaste].SetEnabled(true);
}

const std::string& FrmFjouken::NamedFile() const { return FDataFilePath; }

std::string FrmFjouken::WorkingCopy() const { return ConditionWorkingCopy(FWorkingCopyName); }

void FrmFjouken::ModifiedSet() {
  OptionFModifiedSet();
}

void FrmFjouken::FjoukenFileRead(const std::string& path) {
  std::vector<std::string> lines;
  if (!FileLines(path, lines) || lines.empty()) return;
  const std::vector<std::string> head = FixedColumnsCut(lines[0], FHeaderWidths);
  const double storeys = RoundedValue(head[0]);
  // A blank stays blank, to be given before the file is written again.
  const auto shown = [&](std::size_t i, double value) { return vb::Trim(head[i]).empty() ? std::string() : vb::CStr(value); };
  txtn.SetText(shown(0, storeys));
  txtX.SetText(shown(1, vb::Val(head[1])));
  txtY.SetText(shown(2, vb::Val(head[2])));
  txtG.SetText(shown(3, vb::Val(head[3])));
  // Never more levels than the grid holds; a larger count stays in txtn and
  // is refused on the next update.
  const int n = storeys < 0 ? -1 : storeys > kStoreyLimit ? kStoreyLimit : static_cast<int>(storeys);
  // n storeys have n + 1 levels, and the title row makes n + 2: 3 storeys need 5 rows. A negative
  // count gives n = -1, so no level is read.
  RowsAtLeast(n + 2);
  // Stops at the shorter of the count and the file; grid rows past the end of a short file are not
  // touched here.
  for (int r = 1; r <= n + 1 && static_cast<std::size_t>(r) < lines.size(); ++r) {
    const std::vector<std::string> cells = FixedColumnsCut(lines[static_cast<std::size_t>(r)], FLevelWidths);
    for (int c = 1; c < kColumns; ++c) msgTable.SetTextMatrix(r, c, cells[static_cast<std::size_t>(c - 1)]);
  }
}

// Result is set to refused at the start, so every early return reports a refusal without setting
// it again. All checks come before the single write at the end, which keeps a refused file as it
// was.
void FrmFjouken::FjoukenFileWrite(const std::string& path, int32_t& result) {
  result = 2;
  // The header is checked alone first, because the number of levels to check is taken from it.
  if (!NumbersValid(0)) return;
  std::vector<std::string> lines(1);
  std::vector<std::string> head;
  for (int i = 0; i < 4; ++i) head.push_back(HeaderText(i));
  const double storeys = RoundedValue(HeaderText(0));
  // Must come before the cast to int below, which is undefined for a value too large for the type.
  if (storeys > kStoreyLimit) {
    platform::MsgBox(StoreyLimitMessage, platform::vbOKOnly);
    return;
  }
  // The join gives the index of the field that does not fit, or a negative number when all fit.
  // That index picks both the name in the message and the entry to return to.
  if (const int bad = FixedColumnsJoin(head, FHeaderWidths, lines[0]); bad >= 0) {
    Refuse(std::string(layout_.headerNames[static_cast<std::size_t>(bad)]) + ConditionTooLongMessage, 0, 0,
           layout_.headers[static_cast<std::size_t>(bad)]);
    return;
  }
  // Checked before it becomes an integer: a negative count writes no level.
  const int n = storeys < 0 ? -1 : static_cast<int>(storeys);
  // Rows() counts the title row too, so 3 storeys pass only with at least 5 rows.
  if (n + 1 > msgTable.Rows() - 1) {
    Refuse(ConditionRowsShortMessage, 0, 0, &txtn);
    return;
  }
  if (!NumbersValid(n + 1)) return;
  for (int r = 1; r <= n + 1; ++r) {
    std::vector<std::string> cells;
    for (int c = 1; c < kColumns; ++c) cells.push_back(Cell(r, c));
    std::string line;
    if (const int bad = FixedColumnsJoin(cells, FLevelWidths, line); bad >= 0) {
      // bad counts from 0 among the fields, while the grid's entries start at column 1, hence bad
      // + 1.
      Refuse(std::string(layout_.columnNames[static_cast<std::size_t>(bad)]) + ConditionTooLongMessage, r, bad + 1,
             nullptr);
      return;
    }
    lines.push_back(line);
  }
  // Every level's height, and each storey's centre when it is typed, as
  // the stiffness-ratio program reads them.
  const int32_t gravity = static_cast<int32_t>(RoundedValue(HeaderText(3)));
  // The row n + 1 is the top level and no storey, which r <= n tells the engine: with 3 storeys,
  // rows 1 to 3 are storeys and row 4 is not.
  if (!BlanksRefused(n + 1, [&](int r, int c) { return engine::StoreyLevelFieldNeeded(gravity, r <= n, c - 1); }))
    return;
  if (FileLinesWrite(path, lines)) result = 0;
}

namespace {

// A header field naming a case by row (X, Y) or, negated, the case of the
// centre of gravity (G = -n): the row it names after the move; blank when its
// case is gone; as it was when it names no case row.
std::string CaseFieldFollowed(const std::string& field, const std::vector<int32_t>& moved, bool negated) {
  const std::string t = vb::Trim(field);
  if (t.empty()) return field;
  const double v = vb::Val(t);
  // Turns the gravity code into a row: -3 becomes 3, while the codes 0 and 1 become 0 and -1 and
  // fall below the first row, so they come back unchanged.
  const double row = negated ? -v : v;
  // The row indexes moved, so it must be whole and below its size; entry 0 stands for no row.
  if (row != std::floor(row) || row < 1 || row >= static_cast<double>(moved.size())) return field;
  const int32_t now = model::CaseRowFollowed(moved, static_cast<int32_t>(row));
  if (now <= 0) return "";
  // Puts the sign back: a gravity code of -3 whose case moved to row 5 becomes -5.
  return std::to_string(negated ? -now : now);
}

// In the order of header fields 1 to 3, read as i - 1.
const char* const kCaseFieldNames[3] = {"剛性率・偏心率計算条件のＸ方向解析ケース番号",
                                        "剛性率・偏心率計算条件のＹ方向解析ケース番号",
                                        "剛性率・偏心率計算条件の重心（柱軸力の解析ケース）"};

}  // namespace

bool StoreyConditionFileCasesFollow(const std::string& path, const std::vector<int32_t>& moved) {
  std::vector<std::string> lines;
  if (!platform::FileExists(path)) return false;
  const auto bytes = text::ReadFileBytes(platform::ResolvePath(path));
  if (!bytes) return false;
  lines = text::SplitLines(text::Cp932ToUtf8(*bytes));
  if (lines.empty()) return false;
  std::vector<std::string> head = FixedColumnsCut(lines[0], FHeaderWidths);
  // Field 0 is the storey count and names no case; only field 3 holds its case negated.
  for (int i = 1; i <= 3; ++i)
    head[static_cast<std::size_t>(i)] = CaseFieldFollowed(head[static_cast<std::size_t>(i)], moved, i == 3);
  // A new row number too wide for its columns ends here, before anything is written.
  if (FixedColumnsJoin(head, FHeaderWidths, lines[0]) >= 0) return false;
  std::string out;
  // Level lines go back with the text they were read with; only the header line is rebuilt.
  for (const std::string& l : lines) out += l + "\r\n";
  return platform::WriteFileAtomic(path, text::Utf8ToCp932(out));
}

// Call once per change of the case table: a second call with the same map would move the numbers
// again. The dialog's entries are followed from their own text, not read back from the working
// copy, so what the user has typed is kept.
void StoreyConditionsCasesFollow(const std::vector<int32_t>& moved) {
  const std::string working = ConditionWorkingCopy(FWorkingCopyName);
  if (platform::FileExists(working)) StoreyConditionFileCasesFollow(working, moved);
  if (slot.IsLoaded()) {
    FrmFjouken& f = frmFjouken();
    f.txtX.SetText(CaseFieldFollowed(f.txtX.Text(), moved, false));
    f.txtY.SetText(CaseFieldFollowed(f.txtY.Text(), moved, false));
    f.txtG.SetText(CaseFieldFollowed(f.txtG.Text(), moved, true));
  }
}

void StoreyConditionFileCasesSaved(const std::vector<int32_t>& moved) {
  // The tests run in this order so that the notice appears only after the file has really been
  // rewritten.
  if (FDataFilePath.empty() || !platform::FileExists(FDataFilePath) ||
      !StoreyConditionFileCasesFollow(FDataFilePath, moved))
    return;
  platform::MsgBox("剛性率・偏心率計算条件ファイル " + FDataFilePath +
                       " の解析ケース番号を、解析ケースの行の変更に合わせて書き換えました。",
                   platform::vbInformation);
}

std::vector<std::pair<std::string, int32_t>> StoreyConditionsCaseRows() {
  const std::string working = ConditionWorkingCopy(FWorkingCopyName);
  // The working copy comes first because it holds the conditions as last edited, which the named
  // file may not have yet.
  const std::string path = platform::FileExists(working) ? working : FDataFilePath;
  std::vector<std::pair<std::string, int32_t>> rows;
  if (path.empty() || !platform::FileExists(path)) return rows;
  const auto bytes = text::ReadFileBytes(platform::ResolvePath(path));
  if (!bytes) return rows;
  const std::vector<std::string> lines = text::SplitLines(text::Cp932ToUtf8(*bytes));
  if (lines.empty()) return rows;
  const std::vector<std::string> head = FixedColumnsCut(lines[0], FHeaderWidths);
  for (int i = 1; i <= 3; ++i) {
    const std::string t = vb::Trim(head[static_cast<std::size_t>(i)]);
    if (t.empty()) continue;
    // The sign change makes a gravity code of -4 count as case 4, while 0 and 1 become 0 and -1
    // and are dropped by the test for v >= 1.
    const double v = vb::Val(t) * (i == 3 ? -1 : 1);
    // The upper bound keeps the cast within 32 bits; fractions are left out since they name no
    // row.
    if (v >= 1 && v == std::floor(v) && v < 1e6) rows.emplace_back(kCaseFieldNames[i - 1], static_cast<int32_t>(v));
  }
  return rows;
}

}  // namespace zelk::analysis
