// Renumbering with deletions pending: the deletions run first through the
// edit layer, and the derived rows of the deleted members are not reported.
#include <gtest/gtest.h>

#include <algorithm>

#include "model/MemberRenumber.h"
#include "model/ModelLists.h"
#include "support/EditModel.h"
#include "support/ModelInvariants.h"
#include "support/ReaderModel.h"
#include "support/ScriptedHooks.h"

namespace zelk::model::reader_test {
namespace {

// The derived stress-point rows a save leaves behind still name members that
// were deleted since; they are rebuilt at the next save, so the renumbering
// must not report them as references to missing members.
TEST(RenumberMissing, DerivedStressPointsOfDeletedMembersAreNotReported) {
  testing::ScriptedHooks hooks;
  testsupport::EditModelStart(1);
  for (int n = 1; n <= 3; ++n) testsupport::NodeAdd(n, n, 0, 0);
  testsupport::MemberAdd(101, 1, 2);
  testsupport::MemberAdd(102, 2, 3);
  StressPoint2Table[1].MemberNo = 101;
  StressPoint2Table[2].MemberNo = 102;
  ModelHeader.StressPoint2Count = 2;
  testsupport::SetList(PendingElementDeletions, {1});

  MemberRenumber();

  const auto& shown = hooks.ShownForms();
  EXPECT_EQ(std::count(shown.begin(), shown.end(), "frmBoard"), 0);
  EXPECT_EQ(ModelHeader.FrameMemberCount, 1);
  EXPECT_EQ(StressPoint2Table[2].MemberNo, 1);  // the surviving member's row follows it
  EXPECT_TRUE(testsupport::ModelInvariantsHold());
}

}  // namespace
}  // namespace zelk::model::reader_test
