// The title bar's close box of every dialog a pick or a mode hands to, and of
// the text board: closing by it ends the dialog exactly as the dialog's own
// ending button does (cancel, end, or the board's OK), so no pick, mode or
// work label is left half done.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/Form1.h"
#include "app/FrmBoard.h"
#include "app/ShellState.h"
#include "ShellFixture.h"
#include "model/ElementId.h"
#include "model/ModelLists.h"
#include "model/ModelHeader.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/forms/Controls.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogNames.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::app {
namespace {

using namespace zelk::testsupport;

// What a dialog's ending leaves behind: the main window's labels, the pick's
// lists, mode and requesters, the cancel flag, the board's content, whether
// the dialog is still up, and every box or dialog it raised.
struct Outcome {
  std::string workLabel, resultButton;
  std::vector<int32_t> nodes, elements;
  int32_t cancelled = 0, mouseMode = 0, nodeRange = 0, memberRange = 0, nodePick = 0, pointPick = 0,
          elementDialog = 0, boardKind = 0;
  bool shown = false;
  std::vector<std::string> raised;
  bool operator==(const Outcome&) const = default;
};

void PrintTo(const Outcome& o, std::ostream* os) {
  *os << "label=" << o.workLabel << " button=" << o.resultButton << " nodes=" << o.nodes.size()
      << " elements=" << o.elements.size() << " cancelled=" << o.cancelled << " mouse=" << o.mouseMode
      << " ranges=" << o.nodeRange << "/" << o.memberRange << " picks=" << o.nodePick << "/" << o.pointPick
      << " elementDialog=" << o.elementDialog << " board=" << o.boardKind << " shown=" << o.shown << " raised:";
  for (const auto& r : o.raised) *os << " [" << r << "]";
}

// Answers every box and dialog the same way and notes it, so both endings of
// a dialog meet the same answers.
class QuietHost : public forms::FormHost {
 public:
  QuietHost() {
    oldBox_ = platform::SetMsgBoxHook([this](const std::string& prompt, int, const std::string&) {
      raised.push_back("box " + prompt);
      return static_cast<int>(platform::vbNo);
    });
    oldInput_ = platform::SetInputBoxHook([this](const std::string& prompt, const std::string&, const std::string&) {
      raised.push_back("input " + prompt);
      return std::string();
    });
    oldFile_ = platform::SetFileDialogHook([this](const platform::FileDialogRequest& r) {
      raised.push_back("file " + r.filter);
      return std::optional<std::string>();
    });
    oldEvents_ = platform::SetDoEventsHook([] {});
    oldHost_ = forms::SetFormHost(this);
  }
  ~QuietHost() override {
    forms::SetFormHost(oldHost_);
    platform::SetMsgBoxHook(oldBox_);
    platform::SetInputBoxHook(oldInput_);
    platform::SetFileDialogHook(oldFile_);
    platform::SetDoEventsHook(oldEvents_);
  }
  void FormShown(forms::Form&) override {}
  void RunModal(forms::Form& form) override {
    raised.push_back("modal " + form.Name());
    form.Hide();
  }
  void FormHidden(forms::Form&) override {}
  void FormUnloaded(forms::Form&) override {}
  void PopupMenu(forms::Form&, forms::Menu&) override {}
  void FocusMoved(forms::Form&, forms::Control*) override {}

  std::vector<std::string> raised;

 private:
  platform::MsgBoxHook oldBox_;
  platform::InputBoxHook oldInput_;
  platform::FileDialogHook oldFile_;
  platform::DoEventsHook oldEvents_;
  forms::FormHost* oldHost_ = nullptr;
};

// The captions of the buttons that end a dialog, in the order they are
// looked for: the same-move editor ends by "編集終了" (its "ｷｬﾝｾﾙ" only stops
// the pick of one group), the others by cancelling or by their end button.
const char* const kEndingCaptions[] = {"編集終了", "ｷｬﾝｾﾙ", "キャンセル", "終了", "閉じる"};

forms::CommandButton* EndingButton(forms::Form& form) {
  for (const char* caption : kEndingCaptions)
    for (forms::Control* c : form.Controls())
      if (auto* b = dynamic_cast<forms::CommandButton*>(c); b && b->Caption() == caption) return b;
  return nullptr;
}

class CloseBoxTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    EditModelStart();
    NodeAdd(1, 0, 0, 0);
    NodeAdd(2, 6, 0, 0);
    NodeAdd(3, 0, 0, 4);
    MemberAdd(1, 1, 2, SectionAdd("G1", 1));
    Form1();
  }
  void TearDown() override {
    Reset(0);
    ShellTest::TearDown();
  }
  // The same starting point for both endings: a pick under way over node 1
  // and member 1, a work label of the step, nothing cancelled.
  static void Reset(int32_t boardKind) {
    Form1().lblwork.SetCaption("作業中");
    Form1().Command11.SetCaption("応力表示へ");
    StatusText = "モデル";
    SetList(model::SelectedNodeList, {1});
    SetList(model::SelectedElementList, {model::FrameMemberId(1)});
    model::OperationCancelled = 0;
    view::MouseModesReset();
    view::PickRequestsDrop();
    view::ElementDialogMode = view::ElementStep::None;
    BoardContentKind = boardKind;
  }
  static Outcome Read(forms::Form& form, const QuietHost& host) {
    Outcome o;
    o.workLabel = Form1().lblwork.Caption();
    o.resultButton = Form1().Command11.Caption();
    o.nodes = Entries(model::SelectedNodeList);
    o.elements = Entries(model::SelectedElementList);
    o.cancelled = model::OperationCancelled;
    o.mouseMode = static_cast<int32_t>(view::MouseMode);
    o.nodeRange = static_cast<int32_t>(view::NodeRangeRequester);
    o.memberRange = static_cast<int32_t>(view::MemberRangeRequester);
    o.nodePick = static_cast<int32_t>(view::NodePickRequester);
    o.pointPick = static_cast<int32_t>(view::PointPickRequester);
    o.elementDialog = static_cast<int32_t>(view::ElementDialogMode);
    o.boardKind = BoardContentKind;
    o.shown = form.IsLoaded() && form.Visible();
    o.raised = host.raised;
    return o;
  }
};

TEST_F(CloseBoxTest, EveryPickDialogAndTheBoardEndByTheirCloseBoxAsByTheirOwnEndingButton) {
  struct Case {
    std::string name;
    int32_t boardKind;
    std::function<forms::Form&()> open;
    std::function<forms::CommandButton*(forms::Form&)> ending;
  };
  std::vector<Case> cases;
  // The board ends by OK, whatever it shows: a node's results (1), a
  // member's (2), or a check (0) that puts the work label back.
  for (int32_t kind : {0, 1, 2})
    cases.push_back({"frmBoard", kind, []() -> forms::Form& { return frmBoard(); },
                     [](forms::Form& f) { return &static_cast<FrmBoard&>(f).cmdOK; }});
  const std::vector<std::string> names = view::PickDialogNames();
  ASSERT_FALSE(names.empty());
  for (const std::string& name : names) {
    // Its records are stored as they are typed and its only ending button
    // stores: the close box keeps what was stored and adds nothing.
    if (name == "frmSDSectionDataM") continue;
    cases.push_back({name, 0, [name]() -> forms::Form& { return *view::PickDialog(name); }, EndingButton});
  }

  for (const Case& c : cases) {
    SCOPED_TRACE(c.name + " content " + std::to_string(c.boardKind));
    Outcome byButton, byBox;
    {
      Reset(c.boardKind);
      QuietHost host;
      forms::Form& form = c.open();
      form.Show();
      forms::CommandButton* ending = c.ending(form);
      ASSERT_NE(ending, nullptr) << "no ending button";
      ending->UserClick();
      byButton = Read(form, host);
      if (form.IsLoaded()) forms::UnloadForm(form);
    }
    {
      Reset(c.boardKind);
      QuietHost host;
      forms::Form& form = c.open();
      form.Show();
      form.UserClose();
      byBox = Read(form, host);
      if (form.IsLoaded()) forms::UnloadForm(form);
    }
    EXPECT_EQ(byBox, byButton);
    EXPECT_FALSE(byBox.shown);
  }
}

}  // namespace
}  // namespace zelk::app
