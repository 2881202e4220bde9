// The member attribute copy "部材属性複写" runs two ways: through its dialog
// as the user runs it (the menu, the pick, the reference box typed, the
// boxes ticked, the option frames clicked, "複写＆終了"), and alone with the
// request the dialog reads at the moment the button is pressed. Both store
// the same model (the data file's bytes, the stress point counts) and say
// the same, but for what the dialog itself says before it hands over. The
// dialog's result is checked against an oracle of its own: a target's
// copied attributes are the reference's (its axes, where the reference
// refers to a node or a point, give the target the reference's local axes,
// as a parallel member moved), every other attribute and every member not
// a target stay as they were.
//
// Inventory.
// What is copied, each box alone, all fifteen and none: the section symbol;
// the six end conditions; the rigid zone; the axis method and its three
// texts; the two drawing sizes; the distributed springs; the stress points;
// the fixed-end terms; the member loads.
// The reference, each attribute in every kind of value: blank (no section,
// codes 0, no zone, method 0 and blank texts, no rows of any table); typed
// (a section, pins and a spring type among the end codes, a zone, an angle
// padded, drawing sizes, one row of each table); signed and several rows (a
// signed zone and angle, a signed drawing size, two spring rows, two stress
// point rows, fixed-end terms in both definitions under a signed member
// number, member loads in definition 2 only); the axis by a node (padded, a
// node that stands off the member; a number no node has; full-width, which
// is no number), by a point (one off every target's line; a blank point,
// which lies on the reference's line) and by a vector.
// Load definitions: the current only and every one; member loads
// overwritten and added.
// Targets, picked in one go: a member parallel to the reference above it, a
// member on its line carrying a pinned end, a spring, two stress point rows,
// fixed-end terms and member loads of both definitions, a member at right
// angles (asked about when the axis cannot be carried; answered はい and
// いいえ), a member whose number is not its row, a truss, the reference again
// and a member picked twice.
// The reference box: as the pick filled it; padded; full-width; another
// member typed (itself a target then, left alone); a truss shown as such;
// a number no member has; signed; a number with text after it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "app/EditMenu.h"
#include "edit/FrmMemberPropertyCopy.h"
#include "edit/MemberPropertyCopy.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/LocalAxes.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/EditWalk.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;
using Texts = std::vector<std::string>;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// ---------------------------------------------------------------- the model

// Nodes 1 (0,0,0), 2 (6,0,0), 3 (12,0,0), 4 (0,0,3), 5 (6,0,3), 6 (0,6,0),
// 7 (6,6,0), 9 (3,-4,1). Sections G1 (stiff) and B2. Members: 11 (the
// reference) 1→2; 12 4→5, above it; 13 2→3, on its line; 14 1→6, at right
// angles; 40 6→7 (row 5). Truss 2 from 1 to 5. Two load definitions, the
// first current.
void WalkModel() {
  forms::DiscardAllForms();
  EditModelStart(2);
  NodeAdd(1, 0, 0, 0);
  NodeAdd(2, 6, 0, 0);
  NodeAdd(3, 12, 0, 0);
  NodeAdd(4, 0, 0, 3);
  NodeAdd(5, 6, 0, 3);
  NodeAdd(6, 0, 6, 0);
  NodeAdd(7, 6, 6, 0);
  NodeAdd(9, 3, -4, 1);
  const int32_t g1 = SectionAdd("G1", 2);
  model::SectionTable[At(g1)].SectionAuxValue = {0, 1, 1, 1, 1};
  const int32_t b2 = SectionAdd("B2", 2);
  model::SectionTable[At(b2)].SectionAuxValue = {0, 2, 2, 2, 2};
  MemberAdd(11, 1, 2, g1);
  MemberAdd(12, 4, 5, g1);
  MemberAdd(13, 2, 3, g1);
  MemberAdd(14, 1, 6, g1);
  MemberAdd(40, 6, 7, g1);
  TrussAdd(2, 1, 5, g1);
  for (const int32_t number : {12, 13, 14, 40}) {
    model::FrameMemberRecord& m = model::FrameMemberTable[At(model::MemberIndexByNumber[At(number)])];
    m.DrawIText = vb::FixedWidth(std::to_string(number * 10), 12);
    m.AxisP1Text = vb::FixedWidth("15", 12);
    m.DesignSymbol[1] = "D" + std::to_string(number);
    m.FaceLength[1] = "0.2";
  }
  // Member 13 carries something of everything.
  model::FrameMemberRecord& m13 = model::FrameMemberTable[3];
  m13.EndCode = {0, 0, 0, 0, 1, 1, 1};
  m13.RigidZoneNo = 2;
  model::DistributedSpringTable[At(SpringAdd(13))].KxText = vb::FixedWidth("130", 12);
  for (const char* p : {"1", "2.5"}) {
    model::StressPointRecord& row = model::StressPointTable[At(StressPointAdd(13))];
    row.PointMethod = 1;
    row.PointText[1] = vb::FixedWidth(p, 10);
    model::StressPointTotalAdd(row, false);
  }
  model::CmqLoadTable[At(CmqLoadAdd(1, 13))].CmqValueText[1] = vb::FixedWidth("13", 12);
  model::CmqLoadTable[At(CmqLoadAdd(2, 13))].CmqValueText[1] = vb::FixedWidth("23", 12);
  model::MemberLoadTable[At(MemberLoadAdd(1, 13))].FactorText = vb::FixedWidth("m13a", 12);
  model::MemberLoadTable[At(MemberLoadAdd(2, 13))].FactorText = vb::FixedWidth("m13b", 12);
  model::MemberLoadTable[At(MemberLoadAdd(1, 40))].FactorText = vb::FixedWidth("m40", 12);
}

// The reference's attributes in one kind of value each.
struct ReferenceKind {
  const char* name;
  std::function<void(model::FrameMemberRecord&)> put;
  // Whether a node or a point of its axis stands where the targets' axes
  // can be found from (method 1 to 4 resolved).
  bool axisRefers = false;
};

void Axis(model::FrameMemberRecord& m, int16_t method, const char* p1, const char* p2 = "", const char* p3 = "") {
  m.AxisMethod = method;
  m.AxisP1Text = vb::FixedWidth(p1, 12);
  m.AxisP2Text = vb::FixedWidth(p2, 12);
  m.AxisP3Text = vb::FixedWidth(p3, 12);
}

std::vector<ReferenceKind> ReferenceKinds() {
  const auto typed = [](model::FrameMemberRecord& m) {
    m.SectionName = "B2";
    m.SectionRow = 2;
    m.EndCode = {0, 1, 0, 1, 0, 3, 1};
    m.RigidZoneNo = 7;
    Axis(m, 0, " 30");
    m.DrawIText = vb::FixedWidth("300", 12);
    m.DrawJText = vb::FixedWidth("400", 12);
    model::DistributedSpringTable[At(SpringAdd(11))].KzText2 = vb::FixedWidth("1000", 12);
    model::StressPointRecord& p = model::StressPointTable[At(StressPointAdd(11))];
    p.PointText[1] = vb::FixedWidth("3", 10);
    model::StressPointTotalAdd(p, false);
    model::CmqLoadTable[At(CmqLoadAdd(1, 11))].CmqValueText[1] = vb::FixedWidth("9", 12);
    model::MemberLoadTable[At(MemberLoadAdd(1, 11))].FactorText = vb::FixedWidth("r1", 12);
    model::MemberLoadTable[At(MemberLoadAdd(1, 11))].FactorText = vb::FixedWidth("r2", 12);
  };
  return {
      {"blank", [](model::FrameMemberRecord& m) { m.SectionName = ""; m.SectionRow = 0; }},
      {"typed", typed},
      {"signed, several rows",
       [](model::FrameMemberRecord& m) {
         m.EndCode = {0, 0, 1, 0, 1, 0, 0};
         m.RigidZoneNo = -3;
         Axis(m, 0, "-45");
         m.DrawIText = vb::FixedWidth("-50", 12);
         for (const char* k : {"10", "20"}) model::DistributedSpringTable[At(SpringAdd(11))].KxText = vb::FixedWidth(k, 12);
         for (const char* p : {"1.5", "4"}) {
           model::StressPointRecord& row = model::StressPointTable[At(StressPointAdd(11))];
           row.PointMethod = 1;
           row.PointText[1] = vb::FixedWidth(p, 10);
           model::StressPointTotalAdd(row, false);
         }
         model::CmqLoadTable[At(CmqLoadAdd(1, -11))].CmqValueText[1] = vb::FixedWidth("-1", 12);
         model::CmqLoadTable[At(CmqLoadAdd(1, 11))].CmqValueText[2] = vb::FixedWidth("2", 12);
         model::CmqLoadTable[At(CmqLoadAdd(2, -11))].CmqValueText[3] = vb::FixedWidth("3", 12);
         model::MemberLoadTable[At(MemberLoadAdd(2, -11))].FactorText = vb::FixedWidth("s2", 12);
       }},
      {"axis by a node, padded", [](model::FrameMemberRecord& m) { Axis(m, 1, " 9 "); }, true},
      {"axis by a node no node has", [](model::FrameMemberRecord& m) { Axis(m, 2, "99"); }},
      {"axis by a node typed full-width", [](model::FrameMemberRecord& m) { Axis(m, 1, "９"); }},
      {"axis by a point off every target's line", [](model::FrameMemberRecord& m) { Axis(m, 3, "0", "-4", "1"); },
       true},
      {"axis by a blank point, on the reference's line", [](model::FrameMemberRecord& m) { Axis(m, 4, "", "", ""); }},
      {"axis by a vector", [](model::FrameMemberRecord& m) { Axis(m, 5, "0", "1", "1"); }},
  };
}

// ------------------------------------------------------------- what is held

std::string Joined(const std::vector<std::string>& texts) {
  std::string out;
  for (const std::string& t : texts) out += "[" + t + "]";
  return out;
}

std::string RowText(const model::DistributedSpringRecord& r) {
  return std::to_string(r.DistSpringMethod) + Joined({r.KxText, r.KyText2, r.KzText2, r.KthetaText2});
}
std::string RowText(const model::StressPointRecord& r) {
  return std::to_string(r.PointMethod) + Joined({r.PointText.begin(), r.PointText.end()});
}
std::string RowText(const model::CmqLoadRecord& r) {
  return (r.MemberNo < 0 ? "-" : "+") + Joined({r.CmqValueText.begin(), r.CmqValueText.end()});
}
std::string RowText(const model::MemberLoadRecord& r) {
  return (r.MemberNo < 0 ? "-" : "+") + std::to_string(r.LengthBasis) + "," + std::to_string(r.LoadType) + "," +
         std::to_string(r.LoadDirection) + Joined({r.FactorText, r.UnitLoadSymbol}) +
         Joined({r.MemberLoadPText.begin(), r.MemberLoadPText.end()});
}

template <class Record>
Texts RowsOf(const std::vector<Record>& table, int32_t count, int32_t number, int32_t def = 0) {
  Texts out;
  for (int32_t r = 1; r <= count && At(r) < table.size(); ++r) {
    const Record& row = table[At(r)];
    if (std::abs(row.MemberNo) != number) continue;
    if constexpr (requires { row.LoadDef; }) {
      if (row.LoadDef != def) continue;
    }
    out.push_back(RowText(row));
  }
  return out;
}

// One member's attributes as the copy may touch them, and those it must not.
struct Held {
  std::string section;
  std::array<int16_t, 7> ends{};
  int32_t rigid = 0;
  std::string axis;  // method and texts as stored
  std::string drawI, drawJ;
  Texts springs, points;
  int32_t pointTotal = 0;
  std::array<Texts, 3> cmq, loads;  // by definition 1, 2
  std::string untouched;  // nodes and design texts
  bool operator==(const Held&) const = default;
};

Held HeldOf(int32_t number) {
  const int32_t row = model::MemberIndexByNumber[At(number)];
  const model::FrameMemberRecord& m = model::FrameMemberTable[At(row)];
  const auto& h = ModelHeader;
  Held held;
  held.section = vb::Trim(m.SectionName);
  held.ends = m.EndCode;
  held.rigid = m.RigidZoneNo;
  held.axis = std::to_string(m.AxisMethod) + Joined({m.AxisP1Text, m.AxisP2Text, m.AxisP3Text});
  held.drawI = m.DrawIText;
  held.drawJ = m.DrawJText;
  held.springs = RowsOf(model::DistributedSpringTable, h.DistributedSpringCount, number);
  held.points = RowsOf(model::StressPointTable, h.StressPointCount, number);
  held.pointTotal = model::MemberGeometryTable[At(row)].StressPointTotal;
  for (int32_t d = 1; d <= 2; ++d) {
    held.cmq[At(d)] = RowsOf(model::CmqLoadTable, h.CmqLoadTotal, number, d);
    held.loads[At(d)] = RowsOf(model::MemberLoadTable, h.MemberLoadTotal, number, d);
  }
  held.untouched = std::to_string(model::MemberNodeI[At(row)]) + "-" + std::to_string(model::MemberNodeJ[At(row)]) +
                   Joined({m.DesignSymbol.begin(), m.DesignSymbol.end()}) +
                   Joined({m.FaceLength.begin(), m.FaceLength.end()}) +
                   Joined({m.BucklingFactor.begin(), m.BucklingFactor.end()}) + std::to_string(m.MemberNo);
  return held;
}

// The local axes of a member as the analysis takes them.
model::AxisMatrix AxesOf(int32_t number) {
  const int32_t row = model::MemberIndexByNumber[At(number)];
  model::AxisMatrix m{};
  double length = 0;
  model::MemberLocalAxis(m, row, model::NodeIndexByNumber[At(model::MemberNodeI[At(row)])],
                         model::NodeIndexByNumber[At(model::MemberNodeJ[At(row)])], length);
  return m;
}

bool SameAxes(const model::AxisMatrix& a, const model::AxisMatrix& b) {
  for (std::size_t i = 1; i <= 3; ++i)
    for (std::size_t j = 1; j <= 3; ++j)
      if (std::abs(a[i][j] - b[i][j]) > 1e-9) return false;
  return true;
}

// What the copy leaves that the user can save.
struct Stored {
  std::string file;
  std::string fault;
  std::vector<int32_t> pointTotals;
  bool operator==(const Stored&) const = default;
};

Stored StoredNow() {
  Stored s;
  model::DataFileFieldFault fault;
  if (!model::DataFileTextBuild(0, 0, s.file, &fault)) s.fault = fault.keyword + " " + fault.text;
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r)
    s.pointTotals.push_back(model::MemberGeometryTable[At(r)].StressPointTotal);
  return s;
}

::testing::AssertionResult SameStored(const Stored& a, const Stored& b) {
  if (a == b) return ::testing::AssertionSuccess();
  auto out = ::testing::AssertionFailure();
  out << "faults [" << a.fault << "] / [" << b.fault << "]"
      << (a.pointTotals == b.pointTotals ? "" : ", stress point counts differ") << "\n";
  return out << LinesThatDiffer(a.file, b.file);
}

// ---------------------------------------------------------------- the cases

// The boxes in the dialog's order, with what each copies.
enum Item {
  kSection, kEndIx, kEndIy, kEndIz, kEndJx, kEndJy, kEndJz, kRigid, kAxis, kDrawI, kDrawJ, kSprings, kPoints, kCmq,
  kLoads, kItems
};
using Ticks = std::array<bool, kItems>;

struct CopyCase {
  std::string name;
  std::function<void(model::FrameMemberRecord&)> reference;
  bool axisRefers = false;
  Ticks ticks{};
  bool everyDefinition = false;
  bool add = false;  // member loads added rather than overwritten
  int answer = platform::vbYes;
};

std::vector<CopyCase> CopyCases() {
  std::vector<CopyCase> cases;
  for (const ReferenceKind& kind : ReferenceKinds()) {
    const auto push = [&](const std::string& what, const Ticks& ticks, bool every, bool add, int answer) {
      cases.push_back({std::string(kind.name) + " / " + what, kind.put, kind.axisRefers, ticks, every, add, answer});
    };
    Ticks all;
    all.fill(true);
    for (const bool every : {false, true})
      for (const bool add : {false, true}) {
        const std::string options = std::string(every ? "every definition" : "the current definition") +
                                    (add ? ", added" : ", overwritten");
        push("everything, " + options, all, every, add, platform::vbYes);
        for (const Item item : {kCmq, kLoads}) {
          Ticks one{};
          one[item] = true;
          push("box " + std::to_string(item) + " alone, " + options, one, every, add, platform::vbYes);
        }
      }
    push("everything, the right-angle member left alone", all, false, false, platform::vbNo);
    for (int item = 0; item < kCmq; ++item) {
      Ticks one{};
      one[At(item)] = true;
      push("box " + std::to_string(item) + " alone", one, false, false, platform::vbYes);
    }
    push("nothing", Ticks{}, false, false, platform::vbYes);
  }
  return cases;
}

// The pick: the reference, then every kind of target.
std::vector<int32_t> Picks() {
  return {1, 2, 3, model::TrussId(1), 4, 5, 2, 1};
}
const std::vector<int32_t> kTargets = {12, 13, 14, 40};

class MemberPropertyRequestWalk : public ::testing::Test {
 protected:
  void SetUp() override { MemberCopyOptions = {}; }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    MemberCopyOptions = {};
  }

  // The model with the reference of `c`, shown and nothing picked.
  void Build(const std::function<void(model::FrameMemberRecord&)>& reference) {
    WalkModel();
    reference(model::FrameMemberTable[1]);
    model::MaxMemberNoSet();
    model::ModelExtentSet();
    ViewStart(nullptr);
    model::ListClear(model::SelectedElementList);
    model::ListClear(model::SelectedNodeList);
    model::ModelModified = 0;
  }

  // The user: the menu item, the pick, then `user` in the dialog, the
  // request read as the finishing button is pressed.
  std::optional<MemberPropertyCopyRequest> ByDialog(const std::vector<int32_t>& picks,
                                                    const std::function<void(FrmMemberPropertyCopy&)>& user) {
    std::optional<MemberPropertyCopyRequest> read;
    app::mnuDataModifyItem_Click(11);
    model::ListAssign(model::SelectedElementList, picks);
    hooks.ExpectModalShow("frmMemberPropertyCopy", [&](forms::Form& form) {
      auto& f = static_cast<FrmMemberPropertyCopy&>(form);
      user(f);
      read = MemberPropertyCopyRequestRead();
      f.Command4.UserClick();
      if (f.Visible()) f.Command1.UserClick();
    });
    view::DecideMouseSelect();
    hooks.VerifyAllConsumed();
    return read;
  }

  testing::ScriptedHooks hooks;
};

void Tick(FrmMemberPropertyCopy& f, const CopyCase& c) {
  f.Command6.UserClick();  // "全て解除"
  const std::array<forms::CheckBox*, 15> boxes = f.Boxes();
  for (std::size_t k = 0; k < boxes.size(); ++k)
    if (c.ticks[k]) boxes[k]->UserClick();
  f.optLoadCase[c.everyDefinition ? 1 : 0].UserClick();
  f.optMLDCopy[c.add ? 1 : 0].UserClick();
}

// The oracle: each target's attributes after the copy from those before it
// and the reference's, worked out here.
void ExpectCopied(const CopyCase& c, const Held& reference, const std::map<int32_t, Held>& before,
                  const std::map<int32_t, model::AxisMatrix>& axesBefore, const model::AxisMatrix& referenceAxes) {
  const Ticks& t = c.ticks;
  for (const int32_t number : kTargets) {
    SCOPED_TRACE("member " + std::to_string(number));
    const Held& was = before.at(number);
    const Held now = HeldOf(number);
    EXPECT_EQ(now.untouched, was.untouched);
    EXPECT_EQ(now.section, t[kSection] ? reference.section : was.section);
    for (int e = 1; e <= 6; ++e)
      EXPECT_EQ(now.ends[At(e)], t[At(kEndIx + e - 1)] ? reference.ends[At(e)] : was.ends[At(e)]) << "end code " << e;
    EXPECT_EQ(now.rigid, t[kRigid] ? reference.rigid : was.rigid);
    EXPECT_EQ(now.drawI, t[kDrawI] ? reference.drawI : was.drawI);
    EXPECT_EQ(now.drawJ, t[kDrawJ] ? reference.drawJ : was.drawJ);
    if (!t[kAxis]) {
      EXPECT_EQ(now.axis, was.axis);
    } else if (!c.axisRefers) {
      EXPECT_EQ(now.axis, reference.axis) << "copied as it stands";
    } else if (number == 14) {
      // At right angles no point gives the reference's axes: as the user answered.
      EXPECT_EQ(now.axis, c.answer == platform::vbYes ? reference.axis : was.axis);
    } else {
      EXPECT_TRUE(SameAxes(AxesOf(number), referenceAxes)) << "a parallel member takes the reference's axes";
    }
    if (!t[kAxis]) {
      EXPECT_TRUE(SameAxes(AxesOf(number), axesBefore.at(number)));
    }
    // Rows that add: the reference's in place of the target's, where it has any.
    EXPECT_EQ(now.springs, t[kSprings] && !reference.springs.empty() ? reference.springs : was.springs);
    const bool points = t[kPoints] && !reference.points.empty();
    EXPECT_EQ(now.points, points ? reference.points : was.points);
    EXPECT_EQ(now.pointTotal, points ? reference.pointTotal : was.pointTotal);
    for (int32_t d = 1; d <= 2; ++d) {
      SCOPED_TRACE("definition " + std::to_string(d));
      const bool inRange = c.everyDefinition || d == 1;
      const Texts& ref = reference.cmq[At(d)];
      EXPECT_EQ(now.cmq[At(d)], t[kCmq] && inRange && !ref.empty() ? ref : was.cmq[At(d)]);
      Texts loads = was.loads[At(d)];
      if (t[kLoads] && inRange) {
        if (!c.add) loads.clear();
        loads.insert(loads.end(), reference.loads[At(d)].begin(), reference.loads[At(d)].end());
      }
      EXPECT_EQ(now.loads[At(d)], loads);
    }
  }
}

TEST_F(MemberPropertyRequestWalk, TheCopyStoresTheSameFromItsDialogAndFromItsRequestAlone) {
  for (const CopyCase& c : CopyCases()) {
    SCOPED_TRACE(c.name);
    Build(c.reference);
    const Held reference = HeldOf(11);
    const model::AxisMatrix referenceAxes = AxesOf(11);
    std::map<int32_t, Held> before;
    std::map<int32_t, model::AxisMatrix> axesBefore;
    for (const int32_t number : kTargets) {
      before[number] = HeldOf(number);
      axesBefore[number] = AxesOf(number);
    }
    std::optional<MemberPropertyCopyRequest> read;
    const std::vector<std::string> dialogSaid =
        Said(c.answer, [&] { read = ByDialog(Picks(), [&](FrmMemberPropertyCopy& f) { Tick(f, c); }); });
    EXPECT_FALSE(frmMemberPropertyCopyLoaded());
    EXPECT_GT(model::ModelModified, 0);
    EXPECT_TRUE(ModelInvariantsHold());
    const Stored byDialog = StoredNow();
    EXPECT_TRUE(HeldOf(11) == reference) << "the reference stays as it was";
    // Only the member at right angles is asked about, and only when the
    // reference's axis refers to a node or a point.
    const bool asked = c.ticks[kAxis] && c.axisRefers;
    EXPECT_EQ(std::count_if(dialogSaid.begin(), dialogSaid.end(),
                            [](const std::string& s) { return s.rfind("部材 14 は複写元部材と平行でない", 0) == 0; }),
              asked ? 1 : 0);
    ExpectCopied(c, reference, before, axesBefore, referenceAxes);

    ASSERT_TRUE(read.has_value());
    Build(c.reference);
    const std::vector<std::string> aloneSaid = Said(c.answer, [&] { EXPECT_TRUE(MemberPropertyCopy(*read)); });
    EXPECT_TRUE(SameStored(StoredNow(), byDialog));
    EXPECT_EQ(dialogSaid, aloneSaid);
  }
}

TEST_F(MemberPropertyRequestWalk, TheDialogReadsWhatTheUserTickedAndPicked) {
  Build(ReferenceKinds()[1].put);
  const std::optional<MemberPropertyCopyRequest> read = ByDialog(Picks(), [](FrmMemberPropertyCopy& f) {
    f.Command6.UserClick();
    for (forms::CheckBox* box : {&f.chkSectType, &f.chkJy, &f.chkKx, &f.chkRot, &f.chkKDraw, &f.chkCMQ})
      box->UserClick();
    f.optLoadCase[1].UserClick();
    f.optMLDCopy[1].UserClick();
  });
  ASSERT_TRUE(read.has_value());
  const MemberPropertyCopyRequest& q = *read;
  EXPECT_EQ(q.reference, 11);
  EXPECT_EQ(std::vector<bool>({q.section, q.endIx, q.endIy, q.endIz, q.endJx, q.endJy, q.endJz, q.rigidZone, q.axis,
                               q.drawI, q.drawJ, q.springs, q.stressPoints, q.cmq, q.memberLoads}),
            std::vector<bool>({true, false, true, false, true, false, false, false, true, false, true, false, false,
                               true, false}));
  EXPECT_TRUE(q.everyLoadDefinition);
  EXPECT_EQ(q.memberLoadsGiven, MemberLoadsGiven::Add);
  // The frame members after the first pick, the truss left out; the
  // operation passes over the reference and the repeat.
  EXPECT_EQ(q.targets, (std::vector<int32_t>{12, 13, 14, 40, 12, 11}));
}

TEST_F(MemberPropertyRequestWalk, TheReferenceBoxAsTypedGivesTheSameFromTheDialogAndTheRequest) {
  struct Case {
    const char* name;
    std::optional<std::string> typed;  // nothing: as the pick filled it
    std::vector<int32_t> picks;
    int64_t reference;  // as read
    bool copies;
  };
  const std::vector<Case> cases = {
      {"as the pick filled it", std::nullopt, Picks(), 11, true},
      {"padded", "  11 ", Picks(), 11, true},
      {"another member typed, itself a target", "13", Picks(), 13, true},
      {"a number with text after it", "11abc", Picks(), 11, true},
      {"full-width, read as the member dialog reads its number", "１１", Picks(), 11, true},
      {"blank", "", Picks(), 0, false},
      {"signed", "-11", Picks(), 0, false},
      {"a number no member has", "99", Picks(), 99, false},
      {"a truss shown as such", std::nullopt, {model::TrussId(1), 2, 3}, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Build(ReferenceKinds()[1].put);
    const Stored before = StoredNow();
    std::optional<MemberPropertyCopyRequest> read;
    const std::vector<std::string> dialogSaid = Said(platform::vbYes, [&] {
      read = ByDialog(c.picks, [&](FrmMemberPropertyCopy& f) {
        if (c.typed) f.txtMemberNo.UserEdit(*c.typed);
        f.Command5.UserClick();  // "全て選択"
      });
    });
    const Stored byDialog = StoredNow();
    EXPECT_EQ(byDialog == before, !c.copies);
    ASSERT_TRUE(read.has_value());
    EXPECT_EQ(read->reference, c.reference);

    Build(ReferenceKinds()[1].put);
    std::vector<std::string> aloneSaid;
    aloneSaid = Said(platform::vbYes, [&] { EXPECT_EQ(MemberPropertyCopy(*read), c.copies); });
    EXPECT_TRUE(SameStored(StoredNow(), byDialog));
    if (!c.copies) aloneSaid.insert(aloneSaid.begin(), MemberCopyReferenceMissingMessage);
    EXPECT_EQ(dialogSaid, aloneSaid);
  }
}

}  // namespace
}  // namespace zelk::edit
