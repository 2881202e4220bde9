// What a pick hands back, as the dialog that takes it shows it. The view
// hands an answer through the typed calls each dialog installs, never by the
// names of its controls; the inventory of answers:
//   node dialog        the node picked                  -> its node number
//   frame member       the member picked                -> its number
//                      the two ends of a new member     -> ends I and J
//                      the member added                 -> the next number
//   truss              likewise; once added, the next number and no ends
//   wall               the wall picked, its four corners, the next number
//   floor load         the floor load picked, its three or four corners
//                      (the fourth blank for three), the next number
// An answer the dialog does not take goes nowhere.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "loads/floor/forms/FrmPlaneLoadInf.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "view/interact/PickDialogs.h"

namespace zelk::view {
namespace {

using Texts = std::vector<std::string>;

// The entries of each dialog an answer may show, in the order listed.
std::vector<forms::TextBox*> Entries(PickAnswerTo dialog) {
  switch (dialog) {
    case PickAnswerTo::NodeInfo: return {&edit::frmNodeInf().txtNodeNo};
    case PickAnswerTo::MemberInfo: {
      edit::FrmMemberInf& f = edit::frmMemberInf();
      return {&f.txtMemberNo, &f.txtmj, &f.txtmk};
    }
    case PickAnswerTo::TrussInfo: {
      edit::FrmTRUSSInf& f = edit::frmTRUSSInf();
      return {&f.txtMemberNo, &f.txtmj, &f.txtmk};
    }
    case PickAnswerTo::WallInfo: {
      edit::FrmWallElementInf& f = edit::frmWallElementInf();
      return {&f.txtmNo, &f.txtNo[1], &f.txtNo[2], &f.txtNo[3], &f.txtNo[4]};
    }
    case PickAnswerTo::FloorLoadInfo: {
      loads::FrmPlaneLoadInf& f = loads::frmPlaneLoadInf();
      return {&f.txtNo, &f.txtN1, &f.txtN2, &f.txtN3, &f.txtN4};
    }
  }
  return {};
}

TEST(PickAnswers, EachDialogShowsEachAnswerItTakesInItsOwnEntries) {
  testsupport::EditModelStart(1);
  using To = PickAnswerTo;
  struct Case {
    const char* what;
    To dialog;
    std::function<void()> answer;
    Texts shown;  // "-": left as it was
  } cases[] = {
      {"node picked", To::NodeInfo, [] { PickedAnswer(To::NodeInfo, 7); }, {"7"}},
      {"member picked", To::MemberInfo, [] { PickedAnswer(To::MemberInfo, 9); }, {"9", "-", "-"}},
      {"member ends", To::MemberInfo, [] { PickedNodesAnswer(To::MemberInfo, {3, 12}); }, {"-", "3", "12"}},
      {"member added", To::MemberInfo, [] { AddedAnswer(To::MemberInfo, 41); }, {"41", "-", "-"}},
      {"truss picked", To::TrussInfo, [] { PickedAnswer(To::TrussInfo, 51); }, {"51", "-", "-"}},
      {"truss ends", To::TrussInfo, [] { PickedNodesAnswer(To::TrussInfo, {1, 6}); }, {"-", "1", "6"}},
      {"truss added: no ends for the next", To::TrussInfo, [] { AddedAnswer(To::TrussInfo, 52); }, {"52", "0", "0"}},
      {"wall picked", To::WallInfo, [] { PickedAnswer(To::WallInfo, 71); }, {"71", "-", "-", "-", "-"}},
      {"wall corners", To::WallInfo, [] { PickedNodesAnswer(To::WallInfo, {3, 4, 8, 7}); },
       {"-", "3", "4", "8", "7"}},
      {"wall added", To::WallInfo, [] { AddedAnswer(To::WallInfo, 72); }, {"72", "-", "-", "-", "-"}},
      {"floor load picked", To::FloorLoadInfo, [] { PickedAnswer(To::FloorLoadInfo, 5); }, {"5", "-", "-", "-", "-"}},
      {"floor load on four corners", To::FloorLoadInfo, [] { PickedNodesAnswer(To::FloorLoadInfo, {5, 6, 8, 7}); },
       {"-", "5", "6", "8", "7"}},
      {"floor load on three corners", To::FloorLoadInfo, [] { PickedNodesAnswer(To::FloorLoadInfo, {5, 6, 8}); },
       {"-", "5", "6", "8", ""}},
      {"floor load added", To::FloorLoadInfo, [] { AddedAnswer(To::FloorLoadInfo, 4); }, {"4", "-", "-", "-", "-"}},
      {"the node dialog takes no nodes", To::NodeInfo, [] { PickedNodesAnswer(To::NodeInfo, {1, 2}); }, {"-"}},
      {"nor a next number", To::NodeInfo, [] { AddedAnswer(To::NodeInfo, 3); }, {"-"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::vector<forms::TextBox*> boxes = Entries(c.dialog);
    ASSERT_EQ(boxes.size(), c.shown.size());
    for (forms::TextBox* box : boxes) box->SetText("-");
    c.answer();
    Texts shown;
    for (forms::TextBox* box : boxes) shown.push_back(box->Text());
    EXPECT_EQ(shown, c.shown);
  }
  forms::DiscardAllForms();
}

TEST(PickAnswers, AnUnloadedDialogIsMadeAfreshToTakeItsAnswer) {
  testsupport::EditModelStart(1);
  edit::frmNodeInf().txtNodeNo.SetText("-");
  forms::DiscardAllForms();
  PickedAnswer(PickAnswerTo::NodeInfo, 4);
  EXPECT_EQ(edit::frmNodeInf().txtNodeNo.Text(), "4");
  forms::DiscardAllForms();
}

}  // namespace
}  // namespace zelk::view
