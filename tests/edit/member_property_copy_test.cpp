// The member attribute copy: from the edit menu through the pick to the
// dialog, the member loads overwritten or added per load definition, the
// fixed-end loads, springs and stress points by member number, the pins and
// section rows found again, the refused reference and the remembered boxes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "app/EditMenu.h"
#include "edit/FrmMemberPropertyCopy.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::edit {
namespace {

using namespace zelk::testsupport;
using model::ModelHeader;

// Rows are int32_t and start at 1. This only changes the type for indexing and subtracts nothing,
// so row 1 is element 1 of a table.
std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

using Texts = std::vector<std::string>;

// Holds a small model with four frame members, a truss and a wall, plus named loads from which a
// copy can be traced. Member 11 is normally the reference and the other picked members are the
// targets. Tests drive the real path through the menu, the pick and the dialog, with the dialog's
// user played by a function.
class MemberPropertyCopyTest : public ::testing::Test {
 protected:
  // Some tests call this again inside a loop to get a fresh model for each case, so it has to
  // clear whatever the last case left: loaded forms, remembered boxes and the model itself.
  void SetUp() override {
    forms::DiscardAllForms();
    // The ticked boxes outlive the dialog, so without this reset one test's choices would appear
    // in the next.
    MemberCopyOptions = {};
    EditModelStart(2);
    for (int n = 1; n <= 5; ++n) NodeAdd(n, 4 * n, 0, 0);
    g1 = SectionAdd("G1", 2);
    // Gives G1 stiffness, so members with rigid end codes start without pins and a pin seen later
    // must have a cause in the test.
    model::SectionTable[At(g1)].SectionAuxValue = {0, 1, 1, 1, 1};
    ref = MemberAdd(11, 1, 2, g1);
    m12 = MemberAdd(12, 2, 3, g1);
    m13 = MemberAdd(13, 3, 4, g1);
    m40 = MemberAdd(40, 4, 5, g1);  // its number differs from its row
    t1 = TrussAdd(2, 1, 3, g1);
    w1 = WallAdd(1, {1, 2, 3, 4});
    // Loads, each named by its factor text.
    Load(1, 11, "a");
    // Member 12 has three loads in definition 1 against two of the reference, mixed with other
    // members' rows. That way a copy has to overwrite, remove and keep order all at once.
    Load(1, 12, "x");
    Load(1, -11, "b");  // the sign is kept when it is given away
    Load(1, 12, "y");
    Load(2, 12, "w");
    Load(1, 12, "z");
    Load(1, 13, "c");
    model::ModelExtentSet();
    ViewStart(&canvas);
    // Cleared last, so that a value above 0 afterwards comes from the copy and not from building
    // the model.
    model::ModelModified = 0;
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
    // The canvas is a member of this fixture and dies with it, so the global pointer must not go
    // on pointing to it.
    view::Canvas = nullptr;
    MemberCopyOptions = {};
  }
  static void Load(int32_t def, int32_t member, const std::string& name) {
    model::MemberLoadTable[At(MemberLoadAdd(def, member))].FactorText = vb::FixedWidth(name, 12);
  }
  // The edit menu item, the pick of `ids`, then `user` in the dialog.
  void Copy(std::vector<int32_t> ids, std::function<void(FrmMemberPropertyCopy&)> user) {
    // The click starts the range pick and records who asked for it. DecideMouseSelect later uses
    // that to open this dialog, which is why both values are checked before going on.
    app::mnuDataModifyItem_Click(11);
    EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange);
    EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::MemberPropertyCopy);
    // The order of the ids matters: the first one picked becomes the reference and the later ones
    // are targets.
    model::ListAssign(model::SelectedElementList, ids);
    // The modal dialog opens inside DecideMouseSelect, so the function that plays the user must be
    // queued before that call and has finished when it returns.
    hooks.ExpectModalShow("frmMemberPropertyCopy",
                          [user](forms::Form& f) { user(static_cast<FrmMemberPropertyCopy&>(f)); });
    view::DecideMouseSelect();
    EXPECT_TRUE(ModelInvariantsHold());
  }
  static void Only(FrmMemberPropertyCopy& f, std::initializer_list<forms::CheckBox*> boxes) {
    // Unticks the boxes first. They may still be ticked from an earlier copy and would then copy
    // more than the test means to.
    f.Command6.Click();
    for (forms::CheckBox* b : boxes) b->SetValue(1);
  }
  // The member loads of a definition in table order, as "number:name".
  static Texts Loads(int32_t def) {
    // Collects the rows in table order with their signed number, so the tests see position and
    // sign as well as content: the load "b" of member -11 reads "-11:b".
    Texts out;
    for (int32_t r = 1; r <= ModelHeader.MemberLoadTotal; ++r) {
      const model::MemberLoadRecord& l = model::MemberLoadTable[At(r)];
      if (l.LoadDef == def) out.push_back(std::to_string(l.MemberNo) + ":" + vb::Trim(l.FactorText));
    }
    return out;
  }
  model::FrameMemberRecord& Frame(int32_t row) { return model::FrameMemberTable[At(row)]; }

  draw::RecordingTarget canvas;
  testing::ScriptedHooks hooks;
  int32_t g1 = 0, ref = 0, m12 = 0, m13 = 0, m40 = 0, t1 = 0, w1 = 0;
};

// The reference has loads a and b in definition 1 and none in definition 2. Overwriting turns 12's
// x and y into a and b and removes z; adding keeps all three and appends a and b. Member 40 has no
// loads, so it gets both at the end either way.
TEST_F(MemberPropertyCopyTest, MemberLoadsAreOverwrittenOrAddedPerLoadDefinition) {
  const struct {
    const char* name;
    int range;   // 0 the current definition, 1 all
    int method;  // 0 overwrite, 1 add
    Texts def1, def2;
  } cases[] = {
      {"current, overwrite: the third row goes, later rows move up, a target without loads gets both at the end",
       0, 0,
       {"11:a", "12:a", "-11:b", "-12:b", "13:c", "40:a", "-40:b"},
       {"12:w"}},
      {"current, add", 0, 1,
       {"11:a", "12:x", "-11:b", "12:y", "12:z", "13:c", "12:a", "-12:b", "40:a", "-40:b"},
       {"12:w"}},
      {"all, overwrite: no reference loads in 2 empties the target's", 1, 0,
       {"11:a", "12:a", "-11:b", "-12:b", "13:c", "40:a", "-40:b"},
       {}},
      {"all, add keeps the target's loads", 1, 1,
       {"11:a", "12:x", "-11:b", "12:y", "12:z", "13:c", "12:a", "-12:b", "40:a", "-40:b"},
       {"12:w"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // A case changes the load table, so each one starts from the same seven loads.
    SetUp();
    // The truss is picked along with the members, but the target list leaves it out. Frame members
    // are picked by row, so row 4 appears in the list under its number 40.
    Copy({ref, m12, model::TrussId(t1), m40}, [&](FrmMemberPropertyCopy& f) {
      EXPECT_EQ(f.txtMemberNo.Text(), "11");
      ASSERT_EQ(f.lstMemberNo.ListCount(), 2) << "only frame members are targets";
      EXPECT_EQ(f.lstMemberNo.List(1), "40");
      EXPECT_TRUE(f.optLoadCase[0].Value());
      EXPECT_TRUE(f.optMLDCopy[0].Value());
      Only(f, {&f.chkMLD});
      f.optLoadCase[c.range].SetValue(true);
      f.optMLDCopy[c.method].SetValue(true);
      f.Command4.Click();
    });
    EXPECT_FALSE(frmMemberPropertyCopyLoaded());
    EXPECT_EQ(Loads(1), c.def1);
    EXPECT_EQ(Loads(2), c.def2);
    // Each definition keeps its own count of member loads beside the table, and a copy that adds
    // or removes rows has to keep it in step: 7 after overwriting definition 1, 10 after adding to
    // it.
    EXPECT_EQ(model::LoadDefinitionTable[1].MemberLoadCount, static_cast<int32_t>(c.def1.size()));
    EXPECT_EQ(model::LoadDefinitionTable[2].MemberLoadCount, static_cast<int32_t>(c.def2.size()));
    EXPECT_GT(model::ModelModified, 0);
  }
}

// Even with nothing ticked, a copy looks up each target's section by name again and works out its
// pins. Loads and other fields stay as they are, but the model still counts as modified.
TEST_F(MemberPropertyCopyTest, WithNoBoxOnlyThePinsAndSectionRowsAreWorkedOutAgain) {
  Frame(m12).SectionName = "ZZZ";  // names no section; its stale row stays g1
  Frame(m13).EndCode[4] = model::EndCodePin;
  // Gives the reference a value that differs from the targets, so that the 0 expected for member
  // 13 proves this field wasn't copied.
  Frame(ref).RigidZoneNo = 3;
  Copy({ref, m12, m13}, [](FrmMemberPropertyCopy& f) {
    Only(f, {});
    f.Command4.Click();
  });
  EXPECT_EQ(Frame(m12).SectionRow, 0);
  EXPECT_EQ(model::MemberPinI[At(m12)], 1) << "row 0 has no stiffness: both ends pinned";
  EXPECT_EQ(model::MemberPinJ[At(m12)], 1);
  EXPECT_EQ(Frame(m13).SectionRow, g1);
  EXPECT_EQ(model::MemberPinI[At(m13)], 0);
  EXPECT_EQ(model::MemberPinJ[At(m13)], 1) << "from its own end code";
  EXPECT_EQ(Frame(m13).RigidZoneNo, 0);
  // The six loads of definition 1 are untouched: two of the reference, three of member 12 and one
  // of member 13.
  EXPECT_EQ(Loads(1).size(), 6u);
  EXPECT_GT(model::ModelModified, 0);
}

// Sets many fields on the reference, ticks only some of the boxes and checks that exactly the
// matching fields arrive on member 12. The wall picked as well is no target.
TEST_F(MemberPropertyCopyTest, MemberFieldsAreCopiedBoxByBox) {
  const int32_t g2 = SectionAdd("B2", 2);
  Frame(ref).SectionName = "B2";
  Frame(ref).SectionRow = g2;  // no stiffness: the targets are pinned
  // Two of the end code boxes are ticked, for elements 2 and 6. The reference also has 1 in
  // elements 1 and 5, which must not arrive, so the target ends with {0, 0, 1, 0, 0, 0, 1}.
  Frame(ref).EndCode = {0, 1, 1, 0, 0, 1, 1};
  Frame(ref).RigidZoneNo = 7;
  Frame(ref).AxisMethod = 2;
  Frame(ref).AxisP1Text = vb::FixedWidth("30", 12);
  Frame(ref).AxisP3Text = vb::FixedWidth("5", 12);
  Frame(ref).DrawIText = vb::FixedWidth("300", 12);
  Frame(ref).DrawJText = vb::FixedWidth("400", 12);
  // Kept from before the copy, because the reference's "300" must not replace it while "400" at
  // the other end is copied.
  const std::string drawI = Frame(m12).DrawIText;
  Copy({ref, m12, w1}, [](FrmMemberPropertyCopy& f) {
    Only(f, {&f.chkSectType, &f.chkJy, &f.chkKz, &f.chkRigidType, &f.chkRot, &f.chkKDraw});
    f.Command4.Click();
  });
  const model::FrameMemberRecord& m = Frame(m12);
  EXPECT_EQ(vb::Trim(m.SectionName), "B2");
  EXPECT_EQ(m.SectionRow, g2);
  EXPECT_EQ(m.EndCode, (std::array<int16_t, 7>{0, 0, 1, 0, 0, 0, 1}));
  // Both ends are pinned because the copied section B2 has no stiffness, so the pins have to be
  // worked out after the section row has been set.
  EXPECT_EQ(model::MemberPinI[At(m12)], 1);
  EXPECT_EQ(model::MemberPinJ[At(m12)], 1);
  EXPECT_EQ(m.RigidZoneNo, 7);
  EXPECT_EQ(m.AxisMethod, 2);
  EXPECT_EQ(vb::Trim(m.AxisP1Text), "30");
  EXPECT_EQ(vb::Trim(m.AxisP3Text), "5");
  EXPECT_EQ(m.DrawIText, drawI) << "an unticked box copies nothing";
  EXPECT_EQ(vb::Trim(m.DrawJText), "400");
  EXPECT_EQ(Frame(m13).SectionRow, g1) << "not picked";
}

TEST_F(MemberPropertyCopyTest, SpringsStressPointsAndFixedEndLoadsAreFoundByMemberNumber) {
  // The rows are added so that a member's spring, stress point or fixed-end row doesn't match its
  // row in the member table. Member 12's spring is row 1 and the reference's is row 2, so a copy
  // that went by member row would hit the wrong one.
  model::DistributedSpringTable[At(SpringAdd(12))].KxText = vb::FixedWidth("1", 12);
  model::DistributedSpringTable[At(SpringAdd(11))].KxText = vb::FixedWidth("55", 12);
  model::StressPointTable[At(StressPointAdd(11))].PointText[1] = vb::FixedWidth("4", 10);
  CmqLoadAdd(1, 12);
  model::CmqLoadTable[At(CmqLoadAdd(1, -11))].CmqValueText[1] = vb::FixedWidth("9", 12);
  model::CmqLoadTable[At(CmqLoadAdd(2, 12))].CmqValueText[1] = vb::FixedWidth("8", 12);
  Copy({ref, m12, m40}, [](FrmMemberPropertyCopy& f) {
    Only(f, {&f.chkMEM2Spring, &f.chkStressPoint, &f.chkCMQ});
    f.optLoadCase[1].SetValue(true);
    f.Command4.Click();
  });
  ASSERT_EQ(ModelHeader.DistributedSpringCount, 3);
  EXPECT_EQ(model::DistributedSpringTable[1].MemberNo, 12);
  EXPECT_EQ(vb::Trim(model::DistributedSpringTable[1].KxText), "55") << "overwritten";
  EXPECT_EQ(model::DistributedSpringTable[3].MemberNo, 40) << "appended for the member at row 4";
  EXPECT_EQ(vb::Trim(model::DistributedSpringTable[3].KxText), "55");
  ASSERT_EQ(ModelHeader.StressPointCount, 3);
  EXPECT_EQ(model::StressPointTable[2].MemberNo, 12);
  EXPECT_EQ(model::StressPointTable[3].MemberNo, 40);
  // The copied text "4" asks for four equal parts, which have three points between the ends. The
  // total is kept per member row, here row 4, and must be updated when stress point rows are
  // copied.
  EXPECT_EQ(model::MemberGeometryTable[At(m40)].StressPointTotal, 3) << "4 divisions, 3 inner points";

  ASSERT_EQ(ModelHeader.CmqLoadTotal, 4);
  EXPECT_EQ(model::CmqLoadTable[1].MemberNo, -12) << "the target's row of 1 takes the reference's, with its sign";
  EXPECT_EQ(vb::Trim(model::CmqLoadTable[1].CmqValueText[1]), "9");
  // Definition 2 is included in the range, but the reference has no fixed-end row there, so the
  // target keeps its own. Overwriting member loads behaves differently and empties the target in
  // such a definition.
  EXPECT_EQ(vb::Trim(model::CmqLoadTable[3].CmqValueText[1]), "8") << "no reference row in 2: kept";
  EXPECT_EQ(model::CmqLoadTable[4].MemberNo, -40);
  // Definition 1 now has rows 1, 2 and 4, for members 12, 11 and 40.
  EXPECT_EQ(model::LoadDefinitionTable[1].CmqLoadCount, 3);

  // A reference without a spring leaves the targets' springs alone.
  Copy({m13, m12}, [](FrmMemberPropertyCopy& f) { f.Command4.Click(); });
  // The second copy ticks no box itself; the spring box is still on from the first one. Member 13
  // has no spring, so there is nothing to put in place of the target's.
  EXPECT_EQ(ModelHeader.DistributedSpringCount, 3);
  EXPECT_EQ(vb::Trim(model::DistributedSpringTable[1].KxText), "55");
}

// Springs, stress points and fixed-end terms may take several rows on one
// member, which add: a copy makes the target's rows the reference's, all of
// them and none of its own, whichever side has more.
TEST_F(MemberPropertyCopyTest, EveryRowOfTheReferenceReplacesEveryRowOfTheTarget) {
  struct Case {
    const char* name;
    std::function<void()> put;  // rows on members 11 (the reference) and 12
    std::function<void(FrmMemberPropertyCopy&)> boxes;
    std::function<Texts(int32_t)> rows;  // the rows of a member, as texts
    Texts target;                        // member 12's afterwards
  };
  const auto spring = [](int32_t member, const char* kx, const char* ky, const char* kz) {
    auto& row = model::DistributedSpringTable[At(SpringAdd(member))];
    row.KxText = vb::FixedWidth(kx, 12);
    row.KyText2 = vb::FixedWidth(ky, 12);
    row.KzText2 = vb::FixedWidth(kz, 12);
  };
  // Joins the three texts with slashes, so that an empty one still holds its place: "//1000" is a
  // spring with only the third value.
  const auto springs = [](int32_t member) {
    Texts out;
    for (int32_t r = 1; r <= ModelHeader.DistributedSpringCount; ++r) {
      const auto& row = model::DistributedSpringTable[At(r)];
      if (row.MemberNo == member)
        out.push_back(vb::Trim(row.KxText) + "/" + vb::Trim(row.KyText2) + "/" + vb::Trim(row.KzText2));
    }
    return out;
  };
  const auto points = [](int32_t member, std::vector<const char*> texts) {
    auto& row = model::StressPointTable[At(StressPointAdd(member))];
    row.PointMethod = 1;
    for (std::size_t k = 0; k < texts.size(); ++k) row.PointText[k + 1] = vb::FixedWidth(texts[k], 10);
    // Runs last, when the row has its method and texts. With method 1 each filled text is one
    // point, so "1.5", "2" and "3" in two rows make the total 3 that the case expects.
    model::StressPointTotalAdd(row, false);
  };
  const auto pointRows = [](int32_t member) {
    Texts out;
    for (int32_t r = 1; r <= ModelHeader.StressPointCount; ++r) {
      const auto& row = model::StressPointTable[At(r)];
      if (row.MemberNo == member) out.push_back(vb::Trim(row.PointText[1]) + "/" + vb::Trim(row.PointText[2]));
    }
    // The total is added as one more text, so comparing the lists also catches a copy that moves
    // the rows but leaves the member's total behind.
    out.push_back("total " +
                  std::to_string(model::MemberGeometryTable[At(model::MemberIndexByNumber[At(member)])].StressPointTotal));
    return out;
  };
  const auto cmq = [](int32_t def, int32_t member, const char* value) {
    model::CmqLoadTable[At(CmqLoadAdd(def, member))].CmqValueText[1] = vb::FixedWidth(value, 12);
  };
  const auto cmqRows = [](int32_t member) {
    Texts out;
    for (int32_t r = 1; r <= ModelHeader.CmqLoadTotal; ++r) {
      const auto& row = model::CmqLoadTable[At(r)];
      // The sign is dropped because a fixed-end row may name its member with a minus.
      if (std::abs(row.MemberNo) == member)
        out.push_back(std::to_string(row.LoadDef) + ":" + vb::Trim(row.CmqValueText[1]));
    }
    return out;
  };
  // The target's existing rows are overwritten first, a surplus is removed, and further reference
  // rows go to the end of the table. In the fixed-end case, row 2 takes the 9, the row of
  // definition 2 stays as row 4, and the 7 is appended after it. This explains the order "1:9",
  // "2:8", "1:7".
  const std::vector<Case> cases = {
      {"two springs onto one",
       [spring] { spring(11, "", "", "1000"), spring(11, "500", "", ""), spring(12, "", "300", ""); },
       [](FrmMemberPropertyCopy& f) { Only(f, {&f.chkMEM2Spring}); }, springs, {"//1000", "500//"}},
      {"one spring onto two",
       [spring] { spring(11, "", "300", ""), spring(12, "", "", "1000"), spring(12, "500", "", ""); },
       [](FrmMemberPropertyCopy& f) { Only(f, {&f.chkMEM2Spring}); }, springs, {"/300/"}},
      {"two stress-point rows onto one",
       [points] { points(12, {"1"}), points(11, {"1.5", "2"}), points(11, {"3", ""}); },
       [](FrmMemberPropertyCopy& f) { Only(f, {&f.chkStressPoint}); }, pointRows, {"1.5/2", "3/", "total 3"}},
      {"one stress-point row onto two",
       [points] { points(11, {"2", ""}), points(12, {"1", "3"}), points(12, {"2.5", ""}); },
       [](FrmMemberPropertyCopy& f) { Only(f, {&f.chkStressPoint}); }, pointRows, {"2/", "total 1"}},
      // Definition 2, where the reference has none, keeps the target's.
      {"two fixed-end rows onto one",
       [cmq] { cmq(1, 11, "9"), cmq(1, 12, "1"), cmq(1, 11, "7"), cmq(2, 12, "8"); },
       [](FrmMemberPropertyCopy& f) {
         // Ticks only the fixed-end loads and then chooses every definition, so definition 2 is
         // really visited and its row is kept by rule, not by being out of range.
         Only(f, {&f.chkCMQ});
         f.optLoadCase[1].SetValue(true);
       },
       cmqRows, {"1:9", "2:8", "1:7"}},
      {"one fixed-end row onto two",
       [cmq] { cmq(1, 12, "1"), cmq(1, 11, "9"), cmq(1, 12, "2"); },
       [](FrmMemberPropertyCopy& f) {
         Only(f, {&f.chkCMQ});
         f.optLoadCase[1].SetValue(true);
       },
       cmqRows, {"1:9"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    c.put();
    // Read before the copy, so that the rows of the reference and of member 13, which isn't
    // picked, can be compared with themselves afterwards.
    const Texts reference = c.rows(11), other = c.rows(13);
    Copy({ref, m12}, [&c](FrmMemberPropertyCopy& f) {
      c.boxes(f);
      f.Command4.Click();
    });
    EXPECT_EQ(c.rows(12), c.target);
    EXPECT_EQ(c.rows(11), reference) << "the reference keeps its rows";
    EXPECT_EQ(c.rows(13), other) << "a member not picked keeps its rows";
    EXPECT_TRUE(ModelInvariantsHold());
    // Ends the case fully before the next set-up, so an unused expectation is reported under its
    // own case. The test framework calls it once more after the last case, so it has to bear
    // running twice.
    TearDown();
  }
}

// The reference is checked when the copy is asked for, not when the dialog opens. A truss or wall
// picked first is therefore shown as "T 2" or "W 1" and refused only at the click. The cases can
// share one model because none of them changes it.
TEST_F(MemberPropertyCopyTest, AReferenceThatIsNoFrameMemberIsRefusedAndNothingIsCopied) {
  const struct {
    const char* name;
    // Selects what is picked first: 0 the truss, 1 the wall, 2 the valid member 11, whose number
    // is then typed over.
    int32_t first;
    const char* typed;  // nullptr: as the pick filled it
    const char* shown;
  } cases[] = {
      {"a truss picked first", 0, nullptr, "T 2"},
      {"a wall picked first", 1, nullptr, "W 1"},
      {"a number without a member", 2, "99", ""},
      {"a number beyond the range", 2, "100001", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const int32_t first = c.first == 0 ? model::TrussId(t1) : c.first == 1 ? model::WallId(w1) : ref;
    Copy({first, m12}, [&](FrmMemberPropertyCopy& f) {
      if (c.typed)
        f.txtMemberNo.SetText(c.typed);
      else
        EXPECT_EQ(f.txtMemberNo.Text(), c.shown);
      f.Command5.Click();
      // Queued just before the click that shows it. The box is answered while the dialog is still
      // open, and the copy then stops without closing the dialog.
      hooks.ExpectMsgBox(MemberCopyReferenceMissingMessage, platform::vbOK);
      f.Command4.Click();
      EXPECT_TRUE(f.Visible()) << "the dialog stays for another number";
      f.Command1.Click();
    });
    EXPECT_EQ(Loads(1).size(), 6u);
    EXPECT_EQ(Frame(m12).SectionRow, g1);
    // Neither the refusal nor the cancel that follows may mark the model as modified.
    EXPECT_EQ(model::ModelModified, 0);
  }
}

// Command2 copies, hides the dialog without unloading it and starts the next pick. Command4 copies
// and unloads it. The option groups last only as long as the loaded dialog, while the ticked boxes
// are saved in MemberCopyOptions and return in a new one.
TEST_F(MemberPropertyCopyTest, CopyAndPickAgainTakesTheNextReferenceAndTheBoxesOutliveTheDialog) {
  Frame(ref).RigidZoneNo = 5;
  Frame(m13).RigidZoneNo = 6;
  Copy({ref, m12}, [](FrmMemberPropertyCopy& f) {
    Only(f, {&f.chkRigidType, &f.chkCMQ});
    f.optMLDCopy[1].SetValue(true);
    f.Command2.Click();
    EXPECT_FALSE(f.Visible());
  });
  // The range pick is running again without a click on the menu, with the same requester, so the
  // next decision leads back to this dialog.
  EXPECT_EQ(view::MouseMode, view::Mouse::ElementRange);
  EXPECT_EQ(view::MemberRangeRequester, view::MemberRangeBy::MemberPropertyCopy);
  EXPECT_EQ(Frame(m12).RigidZoneNo, 5);

  // Written out instead of using Copy, which would click the menu item again and hide whether
  // Command2 had started the pick itself. Member 13 comes first and so becomes the new reference.
  model::ListAssign(model::SelectedElementList, {m13, m12});
  hooks.ExpectModalShow("frmMemberPropertyCopy", [](forms::Form& form) {
    auto& f = static_cast<FrmMemberPropertyCopy&>(form);
    EXPECT_EQ(f.txtMemberNo.Text(), "13");
    EXPECT_TRUE(f.optMLDCopy[1].Value()) << "kept while the dialog stays loaded";
    f.Command4.Click();
  });
  view::DecideMouseSelect();
  EXPECT_EQ(Frame(m12).RigidZoneNo, 6);
  EXPECT_FALSE(frmMemberPropertyCopyLoaded());
  // The boxes were ticked before the first copy and are still on after the second, which ticked
  // none, so they carried over while the dialog was hidden.
  EXPECT_EQ(MemberCopyOptions.CopyRigidZoneType, 1);
  EXPECT_EQ(MemberCopyOptions.CopyCmqType, 1);
  EXPECT_EQ(MemberCopyOptions.CopySectionType, 0);

  Copy({ref, m12}, [](FrmMemberPropertyCopy& f) {
    EXPECT_EQ(f.chkRigidType.Value(), 1) << "the boxes are remembered for the run";
    EXPECT_EQ(f.chkSectType.Value(), 0);
    EXPECT_TRUE(f.optMLDCopy[0].Value()) << "the option groups are not";
    f.Command1.Click();  // cancel: nothing copied
  });
  // The reference has 5 and the rigid zone box is ticked, so a copy would have brought 5 back. The
  // 6 from the second copy shows that the cancel stored nothing.
  EXPECT_EQ(Frame(m12).RigidZoneNo, 6);
}

}  // namespace
}  // namespace zelk::edit
