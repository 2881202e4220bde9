// The condition files beside the data file follow what the model's edits do
// to what they name, on every path by which an edited model reaches its
// data file, or their runs are refused, saying why.
//
// The inventory of the paths × the files:
//   paths: 上書き保存; the save asked for by the next open, New or the end
//          (the same save); 名前を付けて保存 (another data file); the timed
//          backup, and the backup an end from outside writes, offered at the
//          next start and saved from there; a model let go without saving.
//   files: the eigenvalue conditions (dae: mass points by node number,
//          offsets and the vibration angle in plan, rotational masses about
//          the global axes); the storey-stiffness conditions (daf: floor
//          levels, typed centres of gravity, the X and Y cases); each named
//          in the session or not (an older file beside the data file).
//   edits: 節点並べ替え and a node renumbered in its dialog (node numbers);
//          節点移動 of the whole building by a translation and by a quarter
//          turn about Z, and of a part (places and directions).
// A named file is rewritten to follow at the save (beside the new data file
// for 名前を付けて保存, the old one left to the old data file); a file that
// is not named, or cannot follow, is refused by its run.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "analysis/OptionConditions.h"
#include "app/AnalysisMenu.h"
#include "app/Backup.h"
#include "app/EditMenu.h"
#include "app/FileMenu.h"
#include "app/Shutdown.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmNodeDel.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmNodeMove.h"
#include "engine/AnalysisModel.h"
#include "engine/EigenAnalysis.h"
#include "engine/SolveRun.h"
#include "engine/StoreyStiffness.h"
#include "filemenu_session.h"
#include "model/DataFilePath.h"
#include "model/DesignCasesFollow.h"
#include "model/DesignTables.h"
#include "model/HeldEdits.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeRenumber.h"
#include "model/NodeTables.h"
#include "model/PendingDelete.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;

std::string Field(const std::string& t, std::size_t w) { return t + std::string(w > t.size() ? w - t.size() : 0, ' '); }

// Model 0 (δx, δy, θz of each mass point) with the masses off their nodes
// and a rotational mass about X on the upper floor; the masses of the lower
// floor much heavier.
std::string EigenText(int32_t upper, int32_t lower) {
  std::string t = Field("2", 5) + Field("0", 5) + Field("0", 5) + "3\r\n";
  t += Field(std::to_string(upper), 5) + "110101" + Field("20", 10) + Field("30", 12) + Field("0.8", 10) + "0.3\r\n";
  t += Field(std::to_string(lower), 5) + "110001" + Field("100", 10) + Field("90", 12) + Field("-0.5", 10) + "1.2\r\n";
  return t;
}
// Two storeys, the X case 1 and the Y case 2, the centres typed.
std::string StoreyText() {
  return Field("2", 6) + Field("1", 8) + Field("2", 8) + "1\r\n" + Field("0", 9) + Field("3.2", 9) + "1.5\r\n" +
         Field("3.5", 9) + Field("3.1", 9) + "2.2\r\n" + Field("7", 9) + Field("", 9) + "\r\n";
}

std::vector<double> Periods(const std::string& conditions) {
  engine::EigenConditions c;
  std::string error;
  EXPECT_TRUE(engine::EigenConditionsRead(conditions, c, error)) << error;
  engine::AnalysisModel m;
  std::vector<std::string> errors;
  EXPECT_TRUE(engine::AnalysisModelBuild(m, errors)) << (errors.empty() ? "" : errors.front());
  engine::EigenResults r;
  EXPECT_TRUE(engine::EigenAnalysisRun(m, c, r, errors)) << (errors.empty() ? "" : errors.front());
  std::vector<double> periods;
  for (const auto& mode : r.modes) periods.push_back(mode.period);
  return periods;
}
void SamePeriods(const std::vector<double>& got, const std::vector<double>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t k = 0; k < got.size(); ++k) EXPECT_NEAR(got[k], want[k], 1e-9 * want[k]) << "mode " << k + 1;
}

bool Mentions(const std::string& s, const std::string& t) { return s.find(t) != std::string::npos; }

class ConditionFilesTest : public ShellSession {
 protected:
  void SetUp() override {
    Start();
    kept_ = platform::SetMsgBoxHook([this](const std::string& prompt, int style, const std::string&) {
      shown_.push_back(prompt);
      const int buttons = style & 7;
      return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? answer_ : platform::vbOK;
    });
  }
  void TearDown() override {
    analysis::EDataFilePath.clear();
    analysis::FDataFilePath.clear();
    platform::SetMsgBoxHook(kept_);
  }

  void Open(const std::string& path) {
    model::ModelModified = 0;
    view::MouseModesReset();
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::DataFilePath, path);
  }
  // The two-storey frame opened, its named and an older condition file of
  // each mode beside it, all written well before the edits.
  void Prepare() {
    fs::copy_file(std::string(ZELK_FIXTURES_DIR) + "/edit/two_storey.dat", Data("frame.dat"),
                  fs::copy_options::overwrite_existing);
    for (const char* f : {"frame.NRN", "new.dat", "new.dae", "new.daf", "new.NRN"}) fs::remove(Data(f));
    Open(Data("frame.dat"));
    eigen_ = EigenText(5, 9);
    WriteBytes(Data("frame.dae"), eigen_);
    WriteBytes(Data("other.dae"), eigen_);
    WriteBytes(Data("frame.daf"), StoreyText());
    WriteBytes(Data("other.daf"), StoreyText());
    for (const char* f : {"frame.dae", "other.dae", "frame.daf", "other.daf", "frame.dat"})
      fs::last_write_time(Data(f), fs::file_time_type::clock::now() - std::chrono::seconds(60));
    analysis::EDataFilePath = Data("frame.dae");
    analysis::FDataFilePath = Data("frame.daf");
    periods_ = Periods(Data("frame.dae"));
    ASSERT_EQ(periods_.size(), 3u);
    shown_.clear();
    answer_ = platform::vbYes;
  }
  // 節点移動 of every node by the move dialog's rule.
  void MoveAll(const std::function<void(edit::FrmNodeMoveGroup&)>& rule) { Move({}, rule); }
  // 節点移動 of `nodes` (every node when empty) by the move dialog's rule.
  void Move(std::vector<int32_t> nodes, const std::function<void(edit::FrmNodeMoveGroup&)>& rule) {
    if (nodes.empty())
      for (int32_t r = 1; r <= model::ModelHeader.NodeCount; ++r)
        nodes.push_back(model::NodeNumber[static_cast<std::size_t>(r)]);
    app::mnuDataModifyNodeItem_Click(0);
    model::ListAssign(model::SelectedNodeList, nodes);
    Hooks().ExpectModalShow("frmNodeMoveGroup", [rule](forms::Form& f) {
      rule(static_cast<edit::FrmNodeMoveGroup&>(f));
      static_cast<edit::FrmNodeMoveGroup&>(f).Command1.UserClick();
    });
    view::DecideMouseSelect();
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
  }
  static void QuarterTurn(edit::FrmNodeMoveGroup& f) {
    f.SSTab1.SetTab(2);
    f.txtCenterX.SetText("3");
    f.txtCenterY.SetText("2");
    f.txtCenterZ.SetText("0");
    f.txtRotationZ.SetText("90");
  }
  // A turn about X, then Y, then Z (degrees) about a centre, as typed.
  static std::function<void(edit::FrmNodeMoveGroup&)> Turn(std::array<double, 3> centre, std::array<double, 3> degrees) {
    return [centre, degrees](edit::FrmNodeMoveGroup& f) {
      const auto text = [](double v) {
        char buf[40];
        std::snprintf(buf, sizeof buf, "%.17g", v);
        return std::string(buf);
      };
      f.SSTab1.SetTab(2);
      f.txtCenterX.SetText(text(centre[0]));
      f.txtCenterY.SetText(text(centre[1]));
      f.txtCenterZ.SetText(text(centre[2]));
      f.txtRotationX.SetText(text(degrees[0]));
      f.txtRotationY.SetText(text(degrees[1]));
      f.txtRotationZ.SetText(text(degrees[2]));
    };
  }
  static std::function<void(edit::FrmNodeMoveGroup&)> Shift(double dx, double dy, double dz) {
    return [dx, dy, dz](edit::FrmNodeMoveGroup& f) {
      f.SSTab1.SetTab(0);
      f.txtNodeXMove.SetText(vb::CStr(dx));
      f.txtNodeYMove.SetText(vb::CStr(dy));
      f.txtNodeZMove.SetText(vb::CStr(dz));
    };
  }
  static void AlongX(edit::FrmNodeMoveGroup& f) {
    f.SSTab1.SetTab(0);
    f.txtNodeXMove.SetText("10");
  }
  void Save() {
    FileItem(14);
    Hooks().VerifyAllConsumed();
  }
  // 節点追加 of one node, its number typed.
  void Add(int32_t number, std::array<double, 3> at) {
    Hooks().ExpectModalShow("frmNodeInf", [number, at](forms::Form& form) {
      auto& f = static_cast<edit::FrmNodeInf&>(form);
      f.txtNodeNo.SetText(std::to_string(number));
      f.txtX.SetText(vb::CStr(at[0]));
      f.txtY.SetText(vb::CStr(at[1]));
      f.txtZ.SetText(vb::CStr(at[2]));
      f.Command1.UserClick();
      f.Command2.UserClick();
    });
    app::mnuDataModifyItem_Click(0);  // 節点追加
    Hooks().VerifyAllConsumed();
    ASSERT_GT(model::NodeIndexByNumber[static_cast<std::size_t>(number)], 0);
  }
  // 節点削除 of one node, run as the next command runs it.
  void Delete(int32_t number) {
    app::mnuDataModifyItem_Click(2);  // 節点削除
    model::ListAssign(model::SelectedNodeList, {number});
    Hooks().ExpectModalShow("frmNodeDel", [](forms::Form& f) { static_cast<edit::FrmNodeDel&>(f).Command1.UserClick(); });
    view::DecideMouseSelect();
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
    model::PendingDeleteRun();
    ASSERT_EQ(model::NodeIndexByNumber[static_cast<std::size_t>(number)], 0);
  }
  // 節点複写 of one node by a translation (複写＆終了).
  void Copy(int32_t number, double dx, double dy) {
    const int32_t before = model::ModelHeader.NodeCount;
    app::mnuDataModifyItem_Click(1);
    model::ListAssign(model::SelectedNodeList, {number});
    Hooks().ExpectModalShow("frmMemberCopy", [dx, dy](forms::Form& form) {
      auto& f = static_cast<edit::FrmMemberCopy&>(form);
      f.txtXMove.SetText(vb::CStr(dx));
      f.txtYMove.SetText(vb::CStr(dy));
      f.Command4.UserClick();
    });
    view::DecideMouseSelect();
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
    ASSERT_EQ(model::ModelHeader.NodeCount, before + 1);
  }
  // The run of an option mode on the data file and a condition file, as the
  // option programs start it; the first message.
  std::string EigenRun(const std::string& data, const std::string& conditions, int& status) {
    std::vector<std::string> messages;
    status = engine::EigenRunFiles(data, conditions, platform::PathUpToLastDot(data) + "STF", messages);
    return messages.empty() ? std::string() : messages.front();
  }
  std::string StoreyRun(const std::string& data, const std::string& conditions, int& status) {
    std::vector<std::string> messages;
    status = engine::StoreyRunFiles(data, conditions, platform::PathUpToLastDot(data) + "PLT", messages);
    return messages.empty() ? std::string() : messages.front();
  }
  bool Told(const std::string& path) const {
    return std::any_of(shown_.begin(), shown_.end(), [&](const std::string& m) { return Mentions(m, path); });
  }

  std::string eigen_;
  std::vector<double> periods_;
  std::vector<std::string> shown_;
  int answer_ = platform::vbYes;
  platform::MsgBoxHook kept_;
};

// 節点移動 turns the whole building a quarter about Z: at the save the named
// eigenvalue conditions turn with it (the periods of the turned model are
// the periods it had), the named storey conditions make the X case the Y
// case and turn the centres; the older files are refused, naming the move.
TEST_F(ConditionFilesTest, AQuarterTurnOfTheBuildingTurnsTheNamedConditionsAndRefusesTheOthers) {
  Prepare();
  MoveAll(&ConditionFilesTest::QuarterTurn);
  // Nothing beside the data file changes before the save.
  EXPECT_EQ(ReadBytes(Data("frame.dae")), eigen_);
  Save();
  EXPECT_TRUE(Told(Data("frame.dae")));
  EXPECT_TRUE(Told(Data("frame.daf")));
  SamePeriods(Periods(Data("frame.dae")), periods_);
  // The unturned conditions give other periods: the turn mattered.
  const std::vector<double> unturned = Periods(Data("other.dae"));
  EXPECT_GT(std::abs(unturned.front() - periods_.front()), 1e-3 * periods_.front());
  const std::vector<std::string> storey = analysis::FixedColumnsCut(
      text::SplitLines(ReadBytes(Data("frame.daf"))).front(), analysis::FHeaderWidths);
  EXPECT_EQ(storey[1], "2") << "the X case is the old Y case";
  EXPECT_EQ(storey[2], "1");
  int status = 0;
  EXPECT_TRUE(Mentions(EigenRun(Data("frame.dat"), Data("other.dae"), status), "回転移動より前に保存"));
  EXPECT_EQ(status, engine::SolveRefused);
  EXPECT_TRUE(Mentions(StoreyRun(Data("frame.dat"), Data("other.daf"), status), "回転移動"));
  EXPECT_EQ(status, engine::SolveRefused);
  // The named files pass that test (and stop for want of the analysis's files).
  EigenRun(Data("frame.dat"), Data("frame.dae"), status);
  EXPECT_EQ(status, engine::SolveFileError);
  StoreyRun(Data("frame.dat"), Data("frame.daf"), status);
  EXPECT_EQ(status, engine::SolveFileError);
}

// A translation of the whole building moves the typed centres of gravity
// with it; the eigenvalue conditions, whose offsets are the masses' from
// their nodes, need nothing and are not refused.
TEST_F(ConditionFilesTest, ATranslationOfTheBuildingMovesTheTypedCentres) {
  Prepare();
  MoveAll(&ConditionFilesTest::AlongX);
  Save();
  const std::vector<std::string> lines = text::SplitLines(ReadBytes(Data("frame.daf")));
  ASSERT_GE(lines.size(), 3u);
  EXPECT_EQ(analysis::FixedColumnsCut(lines[1], analysis::FLevelWidths)[1], "13.2");
  EXPECT_EQ(analysis::FixedColumnsCut(lines[2], analysis::FLevelWidths)[1], "13.1");
  EXPECT_EQ(ReadBytes(Data("frame.dae")), eigen_);
  int status = 0;
  StoreyRun(Data("frame.dat"), Data("other.daf"), status);
  EXPECT_EQ(status, engine::SolveRefused);
  EigenRun(Data("frame.dat"), Data("other.dae"), status);
  EXPECT_EQ(status, engine::SolveFileError) << "only the stiffness file is missing";
}

// A renumbering kept in the backup, by the timed backup before the program
// was killed or by the backup an end from outside writes: the model restored
// at the next start and saved is saved as the ordinary save saves it: the
// record is written and the condition file written before it is refused.
TEST_F(ConditionFilesTest, ARenumberingRestoredFromTheBackupAndSavedStillRefusesTheOldConditions) {
  struct Case {
    const char* name;
    std::function<void()> end;
  };
  const std::vector<Case> cases = {
      {"the end from outside", [] { app::EndRequestedFromOutside(); }},
      {"the timed backup, then killed", [] { EXPECT_EQ(app::BackupWrite(), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    fs::remove(Prog("ZELK3D-dat.bak"));
    fs::remove(Prog("ZELK3D-dat.bak.txt"));
    Prepare();
    app::mnuCheckItem_Click(0);  // 節点並べ替え
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::NodeZ[static_cast<std::size_t>(model::NodeIndexByNumber[5])], 3.5) << "the lower floor is 5-8 now";
    c.end();
    Hooks().VerifyAllConsumed();
    // The next start: the session names no condition file yet.
    Restart();
    analysis::EDataFilePath.clear();
    analysis::FDataFilePath.clear();
    const std::optional<app::BackupOffer> offer = app::BackupUnanswered();
    ASSERT_TRUE(offer.has_value());
    shown_.clear();
    app::BackupOfferAtStart();  // answered Yes
    ASSERT_FALSE(shown_.empty());
    EXPECT_EQ(shown_.front(), app::BackupOfferQuestion(*offer));
    ASSERT_EQ(model::DataFilePath, Data("frame.dat"));
    Save();
    int status = 0;
    EXPECT_TRUE(Mentions(EigenRun(Data("frame.dat"), Data("frame.dae"), status), "並べ替え"));
    EXPECT_EQ(status, engine::SolveRefused);
    forms::DiscardAllForms();
  }
}

// 名前を付けて保存 after a renumbering leaves the named condition file to the
// data file it belongs to: the renumbered conditions go beside the new data
// file and become the named file, and the original data file's run reads
// the masses where they were.
TEST_F(ConditionFilesTest, SaveAsAfterARenumberingWritesTheConditionsBesideTheNewDataFile) {
  Prepare();
  app::mnuCheckItem_Click(0);
  Hooks().VerifyAllConsumed();
  Hooks().ExpectFileDialog(Data("new.dat"));
  FileItem(15);
  Hooks().VerifyAllConsumed();
  ASSERT_EQ(model::DataFilePath, Data("new.dat"));
  EXPECT_EQ(ReadBytes(Data("frame.dae")), eigen_) << "the original's conditions untouched";
  ASSERT_TRUE(fs::exists(Data("new.dae")));
  EXPECT_EQ(analysis::EDataFilePath, Data("new.dae"));
  EXPECT_TRUE(Told(Data("new.dae")));
  SamePeriods(Periods(Data("new.dae")), periods_);
  int status = 0;
  EigenRun(Data("new.dat"), Data("new.dae"), status);
  EXPECT_EQ(status, engine::SolveFileError);
  EXPECT_TRUE(Mentions(EigenRun(Data("new.dat"), Data("frame.dae"), status), "並べ替え"));
  EXPECT_EQ(status, engine::SolveRefused);
  // The original data file with its own conditions gives the periods it gave.
  EigenRun(Data("frame.dat"), Data("frame.dae"), status);
  EXPECT_EQ(status, engine::SolveFileError);
  answer_ = platform::vbNo;
  Open(Data("frame.dat"));
  SamePeriods(Periods(Data("frame.dae")), periods_);
}

// The notice of a file rewritten at the save names the edits it followed,
// those that were made and no other.
TEST_F(ConditionFilesTest, TheNoticeOfARewrittenFileNamesTheEditsMade) {
  const std::string eigen = "固有値解析条件ファイル ", storey = "剛性率・偏心率計算条件ファイル ";
  const auto renumber = [] {
    app::mnuCheckItem_Click(0);  // 節点並べ替え
  };
  struct Case {
    const char* name;
    std::vector<std::function<void()>> edits;
    std::vector<std::string> notices;  // after the file's path
  };
  const std::vector<Case> cases = {
      {"節点並べ替え alone", {renumber},
       {eigen + "@dae を、節点番号の並べ替えに合わせて書き換えました。"}},
      {"a translation alone", {[this] { MoveAll(&ConditionFilesTest::AlongX); }},
       {storey + "@daf を、節点の移動に合わせて書き換えました。"}},
      {"a quarter turn alone", {[this] { MoveAll(&ConditionFilesTest::QuarterTurn); }},
       {eigen + "@dae を、節点の回転移動に合わせて書き換えました。", storey + "@daf を、節点の移動に合わせて書き換えました。"}},
      {"節点並べ替え, then a quarter turn",
       {renumber, [this] { MoveAll(&ConditionFilesTest::QuarterTurn); }},
       {eigen + "@dae を、節点番号の並べ替えと節点の回転移動に合わせて書き換えました。",
        storey + "@daf を、節点の移動に合わせて書き換えました。"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Prepare();
    for (const auto& edit : c.edits) edit();
    Hooks().VerifyAllConsumed();
    shown_.clear();
    Save();
    std::vector<std::string> notices;
    for (const std::string& m : shown_)
      if (Mentions(m, "書き換えました")) notices.push_back(m);
    std::vector<std::string> expected;
    for (std::string n : c.notices) {
      const std::size_t at = n.find("@");
      const std::string ext = n.substr(at + 1, 3);
      expected.push_back(n.replace(at, 4, Data("frame." + ext)));
    }
    EXPECT_EQ(notices, expected);
    forms::DiscardAllForms();
  }
}

// Motions in a row, as a user makes them one after another before a save:
// each file follows the net motion, as it follows that motion made at once.
//
// The inventory: motions of the move dialog (a translation, a turn about a
// centre by X, Y and Z angles; a half turn about a horizontal axis is the
// mirror a move can make) × what they move (the whole building; a part with
// the mass point on node 5 and not the one on 9; a part with no mass point)
// × sequences: a full turn; a turn and its inverse; two eighths; a twelfth
// and a sixth; a turn then a translation; turns about different centres; a
// part turned then the whole; a part turned and back; two quarter turns
// about X; a part turned or moved, then the rest alike; the whole moved,
// then a part back. The oracle: the eigenvalue and storey files, the notices and
// whether each run is refused after the sequence equal those after the one
// net motion (none where it is no motion at all).
TEST_F(ConditionFilesTest, MotionsInARowAreFollowedAsTheirNetMotion) {
  using Rule = std::function<void(edit::FrmNodeMoveGroup&)>;
  struct Step {
    std::vector<int32_t> nodes;  // every node when empty
    Rule rule;
  };
  struct Case {
    const char* name;
    std::vector<Step> sequence;
    std::vector<Step> net;
  };
  const std::vector<int32_t> upper = {5, 6, 7, 8};
  const std::vector<int32_t> rest = {1, 2, 3, 4, 9, 10, 11, 12};
  const std::array<double, 3> c{3, 2, 0};
  const std::vector<Case> cases = {
      {"a full turn", {{{}, Turn(c, {0, 0, 360})}}, {}},
      {"a turn and its inverse", {{{}, Turn(c, {0, 0, 30})}, {{}, Turn(c, {0, 0, -30})}}, {}},
      {"two eighths", {{{}, Turn(c, {0, 0, 45})}, {{}, Turn(c, {0, 0, 45})}}, {{{}, Turn(c, {0, 0, 90})}}},
      {"a twelfth and a sixth", {{{}, Turn(c, {0, 0, 30})}, {{}, Turn(c, {0, 0, 60})}}, {{{}, Turn(c, {0, 0, 90})}}},
      // About (3, 2) then 10 along X is a quarter turn about (8, 7).
      {"a turn then a translation", {{{}, Turn(c, {0, 0, 90})}, {{}, Shift(10, 0, 0)}},
       {{{}, Turn({8, 7, 0}, {0, 0, 90})}}},
      // A quarter turn about (3, 2) and back about the origin moves by (-1, -5).
      {"turns about different centres", {{{}, Turn(c, {0, 0, 90})}, {{}, Turn({0, 0, 0}, {0, 0, -90})}},
       {{{}, Shift(-1, -5, 0)}}},
      {"a part turned, then the whole", {{upper, Turn(c, {0, 0, 90})}, {{}, Turn(c, {0, 0, -90})}},
       {{rest, Turn(c, {0, 0, -90})}}},
      {"a part turned and back", {{upper, Turn(c, {0, 0, 30})}, {upper, Turn(c, {0, 0, -30})}}, {}},
      {"two quarter turns about X", {{{}, Turn(c, {90, 0, 0})}, {{}, Turn(c, {90, 0, 0})}},
       {{{}, Turn(c, {180, 0, 0})}}},
      // Parts moved one after the other alike are the building moved.
      {"a part turned, then the rest alike", {{upper, Turn(c, {0, 0, 90})}, {rest, Turn(c, {0, 0, 90})}},
       {{{}, Turn(c, {0, 0, 90})}}},
      {"a part turned in two steps, then the rest at once",
       {{upper, Turn(c, {0, 0, 45})}, {upper, Turn(c, {0, 0, 45})}, {rest, Turn(c, {0, 0, 90})}},
       {{{}, Turn(c, {0, 0, 90})}}},
      {"a part moved, then the rest alike", {{rest, Shift(10, 0, 0)}, {upper, Shift(10, 0, 0)}},
       {{{}, Shift(10, 0, 0)}}},
      {"the whole moved, then a part back", {{{}, Shift(10, 0, 0)}, {upper, Shift(-10, 0, 0)}},
       {{rest, Shift(10, 0, 0)}}},
  };
  struct Outcome {
    std::string eigen, storey;
    std::vector<std::string> notices;
    int eigenStatus = 0, storeyStatus = 0;
  };
  const auto run = [this](const std::vector<Step>& steps) {
    Prepare();
    for (const Step& step : steps) Move(step.nodes, step.rule);
    Hooks().VerifyAllConsumed();
    shown_.clear();
    Save();
    Outcome o;
    o.eigen = ReadBytes(Data("frame.dae"));
    o.storey = ReadBytes(Data("frame.daf"));
    for (const std::string& m : shown_)
      if (Mentions(m, Data("frame.dae")) || Mentions(m, Data("frame.daf"))) o.notices.push_back(m);
    EigenRun(Data("frame.dat"), Data("frame.dae"), o.eigenStatus);
    StoreyRun(Data("frame.dat"), Data("frame.daf"), o.storeyStatus);
    forms::DiscardAllForms();
    return o;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Outcome once = run(k.net);
    const Outcome inRow = run(k.sequence);
    EXPECT_EQ(inRow.eigen, once.eigen);
    EXPECT_EQ(inRow.storey, once.storey);
    EXPECT_EQ(inRow.notices, once.notices);
    EXPECT_EQ(inRow.eigenStatus, once.eigenStatus);
    EXPECT_EQ(inRow.storeyStatus, once.storeyStatus);
    // A file that follows is not refused by its run.
    if (inRow.notices.empty()) {
      EXPECT_EQ(inRow.eigenStatus, engine::SolveFileError);
      EXPECT_EQ(inRow.storeyStatus, engine::SolveFileError);
    }
  }
}

// Edits between motions, as a user makes them before a save: what follows
// the building's motion (the storey file, the design conditions' cases, the
// record beside the data file) follows the net edit, as after that edit
// made at once, or both say why not.
//
// The inventory:
//   held edits: 節点移動 (a translation; turns of 90°, 180° and 45° about Z)
//     of the whole building or of a part; 節点追加 (a node made, at its final
//     place or moved with the rest later); 節点削除 (a node of the building
//     gone; its number given again to a new node); 節点並べ替え. Copies,
//     divisions, grids and table rows make nodes as 節点追加 does: the
//     building is the nodes it had at its first held motion, whatever made
//     a later one.
//   followers: the storey file's centres, levels and X/Y cases; the eigen
//     file's mass points and directions; the design conditions' X±/Y± cases
//     (turned when the motion is held, not at the save); the record beside
//     the data file (renumbered / turned / moved); the notices of each.
//   sequences: part then rest; part, a node added, rest; part, a node
//     added, rest with it; part, a node deleted, rest; part, a node deleted
//     and its number given again, rest with it; part, renumbering, rest;
//     each against the net edit made at once (the node added or deleted
//     after it, where it stands at the end).
// The oracle: the files, the design cases, the record's kinds, the notices
// and the runs' refusals after the sequence equal those after the net edit.
TEST_F(ConditionFilesTest, EditsBetweenMotionsAreFollowedAsTheNetEdit) {
  using Rule = std::function<void(edit::FrmNodeMoveGroup&)>;
  using Step = std::function<void()>;
  const auto move = [this](std::vector<int32_t> nodes, Rule rule) -> Step {
    return [this, nodes, rule] { Move(nodes, rule); };
  };
  const auto all = [this](Rule rule) -> Step { return [this, rule] { MoveAll(rule); }; };
  // The nodes below a level, by their numbers at that point.
  const auto below = [this](double z, Rule rule) -> Step {
    return [this, z, rule] {
      std::vector<int32_t> nodes;
      for (int32_t r = 1; r <= model::ModelHeader.NodeCount; ++r)
        if (model::NodeZ[static_cast<std::size_t>(r)] < z) nodes.push_back(model::NodeNumber[static_cast<std::size_t>(r)]);
      Move(nodes, rule);
    };
  };
  const auto add = [this](int32_t number, std::array<double, 3> at) -> Step {
    return [this, number, at] { Add(number, at); };
  };
  const auto remove = [this](int32_t number) -> Step { return [this, number] { Delete(number); }; };
  const Step renumber = [] { app::mnuCheckItem_Click(0); };  // 節点並べ替え
  // 節点複写 of one node by a translation.
  const auto copy = [this](int32_t number, double dx, double dy) -> Step {
    return [this, number, dx, dy] { Copy(number, dx, dy); };
  };

  const std::array<double, 3> c{3, 2, 0};
  const Rule along = Shift(10, 0, 0), quarter = Turn(c, {0, 0, 90}), half = Turn(c, {0, 0, 180}),
             eighth = Turn(c, {0, 0, 45});
  const std::vector<int32_t> column = {1, 5, 9};  // the column line at (0, 0)
  const std::vector<int32_t> others = {2, 3, 4, 6, 7, 8, 10, 11, 12};
  const std::vector<int32_t> upper = {5, 6, 7, 8};
  const std::vector<int32_t> lower = {1, 2, 3, 4, 9, 10, 11, 12};
  const auto with = [](std::vector<int32_t> v, int32_t n) {
    v.push_back(n);
    return v;
  };
  // The design cases X+, X-, Y+, Y- typed 2, 3, 4, 5: after a quarter turn
  // the case that loaded along X loads along Y.
  const std::array<int32_t, 4> kept{2, 3, 4, 5}, quarterCases{5, 4, 2, 3}, halfCases{3, 2, 5, 4};
  struct Case {
    const char* name;
    std::vector<Step> sequence, net;
    std::array<int32_t, 4> designCases;
  };
  const std::vector<Case> cases = {
      {"a part moved, then the rest", {move(column, along), move(others, along)}, {all(along)}, kept},
      {"a part turned a quarter, then the rest", {move(upper, quarter), move(lower, quarter)}, {all(quarter)}, quarterCases},
      {"a part turned a half, then the rest", {move(upper, half), move(lower, half)}, {all(half)}, halfCases},
      {"a part turned an eighth, then the rest", {move(upper, eighth), move(lower, eighth)}, {all(eighth)}, kept},
      {"a part moved, a node added where it stays, the rest",
       {move(column, along), add(13, {10, 2, 7}), move(others, along)},
       {all(along), add(13, {10, 2, 7})}, kept},
      {"a part turned, a node added where it stays, the rest",
       {move(column, quarter), add(13, {-1, 2, 7}), move(others, quarter)},
       {all(quarter), add(13, {-1, 2, 7})}, quarterCases},
      // (3, 6) turned a quarter about (3, 2) is (-1, 2).
      {"a part turned, a node added, the rest with it",
       {move(column, quarter), add(13, {3, 6, 7}), move(with(others, 13), quarter)},
       {all(quarter), add(13, {-1, 2, 7})}, quarterCases},
      {"a part moved, a node copied where it stays, the rest",
       {move(column, along), copy(2, 10, 1), move(others, along)},
       {all(along), copy(2, 0, 1)}, kept},
      {"a part turned, a node deleted, the rest",
       {move(upper, quarter), remove(12), move({1, 2, 3, 4, 9, 10, 11}, quarter)},
       {all(quarter), remove(12)}, quarterCases},
      {"a part moved, a node deleted and its number given again, the rest with it",
       {move(upper, along), remove(8), add(8, {16, 4, 7}), move(with(lower, 8), along)},
       {all(along), remove(8), add(8, {26, 4, 7})}, kept},
      {"a part turned, a node deleted and its number given again, the rest with it",
       {move(upper, quarter), remove(8), add(8, {3, 2, 7}), move(with(lower, 8), quarter)},
       {all(quarter), remove(8), add(8, {3, 2, 7})}, quarterCases},
      {"a part moved, 節点並べ替え, the rest", {move(upper, along), renumber, below(6, along)},
       {all(along), renumber}, kept},
  };
  struct Outcome {
    std::string eigen, storey;
    std::vector<std::string> notices;
    int eigenStatus = 0, storeyStatus = 0;
    std::array<int32_t, 4> designCases{};
    std::array<bool, 3> record{};  // renumbered, turned, moved
  };
  const auto run = [this](const std::vector<Step>& steps) {
    Prepare();
    design::DesignControlRecord d = design::DesignControl;
    d.DesignCaseLayout = 3;
    d.CaseXPlus = 2;
    d.CaseXMinus = 3;
    d.CaseYPlus = 4;
    d.CaseYMinus = 5;
    design::DesignControlStore(d);
    for (const Step& step : steps) step();
    Hooks().VerifyAllConsumed();
    Save();
    Outcome o;
    o.eigen = ReadBytes(Data("frame.dae"));
    o.storey = ReadBytes(Data("frame.daf"));
    for (const std::string& m : shown_)
      if (Mentions(m, Data("frame.dae")) || Mentions(m, Data("frame.daf")) || m == model::DesignCasesNotTurnedNote)
        o.notices.push_back(m);
    const design::DesignControlRecord& now = design::DesignControl;
    o.designCases = {now.CaseXPlus, now.CaseXMinus, now.CaseYPlus, now.CaseYMinus};
    const model::ConditionRecord record = model::ConditionRecordRead(Data("frame.dat"));
    o.record = {record.renumbered.has_value(), record.turned.has_value(), record.moved.has_value()};
    EigenRun(Data("frame.dat"), Data("frame.dae"), o.eigenStatus);
    StoreyRun(Data("frame.dat"), Data("frame.daf"), o.storeyStatus);
    forms::DiscardAllForms();
    return o;
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const Outcome once = run(k.net);
    EXPECT_EQ(once.designCases, k.designCases);
    const Outcome inRow = run(k.sequence);
    EXPECT_EQ(inRow.eigen, once.eigen);
    EXPECT_EQ(inRow.storey, once.storey);
    EXPECT_EQ(inRow.notices, once.notices);
    EXPECT_EQ(inRow.eigenStatus, once.eigenStatus);
    EXPECT_EQ(inRow.storeyStatus, once.storeyStatus);
    EXPECT_EQ(inRow.designCases, once.designCases);
    EXPECT_EQ(inRow.record, once.record);
  }
}

// The design cases that could not follow a turn are said to stay once: a
// later edit that turns the building no further (a shift of it all, a part
// moved) says nothing more; a further turn they can follow turns them.
TEST_F(ConditionFilesTest, TheDesignCasesLeftByATurnAreSaidToStayOnce) {
  const auto notes = [this] {
    return std::count(shown_.begin(), shown_.end(), std::string(model::DesignCasesNotTurnedNote));
  };
  const auto cases = [] {
    const design::DesignControlRecord& d = design::DesignControl;
    return std::array<int32_t, 4>{d.CaseXPlus, d.CaseXMinus, d.CaseYPlus, d.CaseYMinus};
  };
  Prepare();
  design::DesignControlRecord d = design::DesignControl;
  d.DesignCaseLayout = 3;
  d.CaseXPlus = 2;
  d.CaseXMinus = 3;
  d.CaseYPlus = 4;
  d.CaseYMinus = 5;
  design::DesignControlStore(d);
  const std::array<double, 3> c{3, 2, 0};
  MoveAll(Turn(c, {0, 0, 45}));
  EXPECT_EQ(notes(), 1);
  MoveAll(Shift(1, 0, 0));
  MoveAll(Shift(0, 2, 0));
  Move({5, 6}, Shift(0, 0, 1));
  Move({5, 6}, Shift(0, 0, -1));
  EXPECT_EQ(notes(), 1);
  EXPECT_EQ(cases(), (std::array<int32_t, 4>{2, 3, 4, 5}));
  // Another eighth: the building stands a quarter turned from the cases.
  MoveAll(Turn(c, {0, 0, 45}));
  EXPECT_EQ(notes(), 1);
  EXPECT_EQ(cases(), (std::array<int32_t, 4>{5, 4, 2, 3}));
  forms::DiscardAllForms();
}

// A file that the edits leave as it was is not announced as rewritten, and
// its run still takes it: a full turn of the building, and a turn of nodes
// that carry no mass point.
TEST_F(ConditionFilesTest, AFileTheEditsLeaveIsNotAnnouncedAndStillRuns) {
  Prepare();
  MoveAll(Turn({3, 2, 0}, {0, 0, 360}));
  Save();
  EXPECT_FALSE(Told(Data("frame.dae")));
  EXPECT_FALSE(Told(Data("frame.daf")));
  EXPECT_EQ(ReadBytes(Data("frame.dae")), eigen_);
  EXPECT_EQ(ReadBytes(Data("frame.daf")), StoreyText());
  int status = 0;
  EigenRun(Data("frame.dat"), Data("frame.dae"), status);
  EXPECT_EQ(status, engine::SolveFileError);
  StoreyRun(Data("frame.dat"), Data("frame.daf"), status);
  EXPECT_EQ(status, engine::SolveFileError);
  forms::DiscardAllForms();

  Prepare();
  Move({2, 4, 6, 8, 10, 12}, Turn({6, 2, 0}, {0, 0, 90}));
  Save();
  EXPECT_FALSE(Told(Data("frame.dae")));
  EXPECT_EQ(ReadBytes(Data("frame.dae")), eigen_);
  EigenRun(Data("frame.dat"), Data("frame.dae"), status);
  EXPECT_EQ(status, engine::SolveFileError);
  // The storey file cannot follow a part turned, and says so.
  EXPECT_TRUE(Told(Data("frame.daf")));
  StoreyRun(Data("frame.dat"), Data("frame.daf"), status);
  EXPECT_EQ(status, engine::SolveRefused);
}

// A load turned by motions in a row is written as the net turn writes it:
// a component that is round-off of the turns (or of the texts the first
// turn wrote) is the clean 0, never '-0.000000003'.
TEST_F(ConditionFilesTest, ALoadTurnedInStepsIsWrittenAsTheNetTurnWritesIt) {
  const auto texts = [] {
    const model::NodeLoadRecord& l = model::NodeLoadTable[1];
    return std::vector<std::string>{vb::Trim(l.LoadValueText[1]), vb::Trim(l.LoadValueText[2]),
                                    vb::Trim(l.LoadValueText[3])};
  };
  const std::array<double, 3> c{3, 2, 0};
  struct Case {
    const char* name;
    std::vector<std::array<double, 3>> turns;  // degrees about X, Y, Z, one move each
  } cases[] = {
      {"a quarter turn at once", {{0, 0, 90}}},
      {"a twelfth and a sixth", {{0, 0, 30}, {0, 0, 60}}},
      {"two eighths", {{0, 0, 45}, {0, 0, 45}}},
      {"a third, a third and a third less a quarter", {{0, 0, 120}, {0, 0, 120}, {0, 0, -150}}},
  };
  std::vector<std::string> once;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Prepare();
    ASSERT_EQ(model::NodeLoadTable[1].LoadNode, 5);
    model::NodeLoadTable[1].LoadValueText[1] = vb::FixedWidth("1000", 12);
    model::NodeLoadTable[1].LoadValueText[2] = vb::FixedWidth("0", 12);
    for (const auto& degrees : k.turns) MoveAll(Turn(c, degrees));
    if (once.empty()) {
      once = texts();
      EXPECT_EQ(vb::Val(once[0]), 0);
      EXPECT_EQ(vb::Val(once[1]), 1000);
    }
    EXPECT_EQ(texts(), once);
    forms::DiscardAllForms();
  }
}

// A node deleted gives up its number: what names nodes by number must not
// pass to the node that takes the number next.
//
// The inventory of what names nodes × how a number changes hands:
//   named by number: the eigenvalue conditions' mass points (dae, named in
//          the session, and its working copy); a node list file (asks when
//          written before). The storey conditions (daf) name no node; the
//          equal-displacement and rigid-floor groups, the nodal and floor
//          loads, inclined nodes, members' reference nodes, seismic groups
//          and node weights are tables of the model that the deletion
//          itself edits (their rows go with the node or follow it).
//   a number given again: 節点追加 (it proposes the highest number + 1);
//          節点複写 (copies take the highest + 1); 節点並べ替え closing the
//          gap; with and without a motion held before; saved between the
//          deletion and the reuse or not.
// The oracle: after the edits and the save, a mass point names the node it
// named before (followed through renumberings and motions: it stands at
// that node's place), or, where that node was deleted, no node at all: its
// node field is 0 and the save says so, so the eigenvalue run refuses the
// mass point by name instead of putting its mass on another node.
TEST_F(ConditionFilesTest, AMassPointOfADeletedNodeNeverPassesToTheNodeTakingItsNumber) {
  using Step = std::function<void()>;
  // Mass points on node 12 (6, 4, 3.5: the highest number, the next one
  // proposed) and on node 5 (0, 0, 7).
  const std::string eigen = EigenText(12, 5);
  const std::array<double, 3> at12{6, 4, 3.5}, at5{0, 0, 7};
  const Step del12 = [this] { Delete(12); }, del5 = [this] { Delete(5); };
  const Step add12 = [this] { Add(12, {3, 2, 3.5}); };
  const Step copy11 = [this] { Copy(11, 0, 1); };  // the copy at (0, 5, 3.5) takes 12
  const Step renumber = [] { app::mnuCheckItem_Click(0); };  // 節点並べ替え
  const Step save = [this] { Save(); };
  const Step along = [this] { MoveAll(Shift(10, 0, 0)); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    bool gone12, gone5;
    double dx;  // the building's shift along X
  };
  const std::vector<Case> cases = {
      {"deleted", {del12}, true, false, 0},
      {"deleted, its number given again by 節点追加", {del12, add12}, true, false, 0},
      {"deleted, its number taken by a copy", {del12, copy11}, true, false, 0},
      {"deleted, saved, its number given again", {del12, save, add12}, true, false, 0},
      {"deleted, saved, its number taken by a copy", {del12, save, copy11}, true, false, 0},
      {"moved, deleted, its number given again", {along, del12, add12}, true, false, 10},
      {"deleted, its number given again, moved", {del12, add12, along}, true, false, 10},
      {"deleted, 節点並べ替え gives its number to the next", {del5, renumber}, false, true, 0},
      {"deleted, 節点並べ替え, the top number given again", {del5, renumber, add12}, false, true, 0},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    Prepare();
    WriteBytes(Data("frame.dae"), eigen);
    fs::last_write_time(Data("frame.dae"), fs::file_time_type::clock::now() - std::chrono::seconds(60));
    for (const Step& step : k.steps) step();
    Save();
    Hooks().VerifyAllConsumed();
    const std::vector<std::string> lines = text::SplitLines(ReadBytes(Data("frame.dae")));
    ASSERT_GE(lines.size(), 3u);
    const auto names = [&](std::size_t row, bool gone, std::array<double, 3> at) {
      SCOPED_TRACE("mass point " + std::to_string(row));
      const std::string field = vb::Trim(analysis::FixedColumnsCut(lines[row], analysis::EMassPointWidths)[0]);
      const int32_t n = static_cast<int32_t>(vb::Val(field));
      const int32_t r = n >= 1 && n < static_cast<int32_t>(model::NodeIndexByNumber.size())
                            ? model::NodeIndexByNumber[static_cast<std::size_t>(n)]
                            : 0;
      if (gone) {
        EXPECT_EQ(field, "0") << "names node " << n << " of the model";
        EXPECT_TRUE(std::any_of(shown_.begin(), shown_.end(), [](const std::string& m) {
          return Mentions(m, "固有値解析条件ファイル") && Mentions(m, "削除");
        }));
        return;
      }
      ASSERT_GT(r, 0) << "names node " << n << ", which the model does not have";
      EXPECT_EQ(model::NodeX[static_cast<std::size_t>(r)], at[0] + k.dx);
      EXPECT_EQ(model::NodeY[static_cast<std::size_t>(r)], at[1]);
      EXPECT_EQ(model::NodeZ[static_cast<std::size_t>(r)], at[2]);
    };
    names(1, k.gone12, at12);
    names(2, k.gone5, at5);
    forms::DiscardAllForms();
  }
}

}  // namespace
}  // namespace zelk::testing
