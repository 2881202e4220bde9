// List and combo boxes as the Qt host shows them: the widget follows every
// change the code makes to the items, and a list filled one item at a time
// (a delete list of thousands of members) builds each widget item once.
#include <QAbstractItemModel>
#include <QComboBox>
#include <QListWidget>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "qt_program_fixture.h"

namespace zelk {
namespace {

// Fills list and combo boxes on a form that is already shown, then reads the Qt widgets back and
// compares their items with what the calls should leave. ShowForm puts the form on screen and
// keeps its two widgets in list_ and combo_, which belong to the form shown last, so it has to run
// before either is read. No test runs the event loop between a change and its check, so a change
// must reach the widget within the call that makes it.
class ListWidgetsTest : public testing::QtProgramTest {
 protected:
  // The form shown, with the widgets of its single-choice list and its combo.
  void ShowForm(forms::Form& f, forms::ListBox& l, forms::ComboBox& c) {
    f.Show(forms::vbModeless);
    list_ = qobject_cast<QListWidget*>(host_->WidgetOf(l));
    combo_ = qobject_cast<QComboBox*>(host_->WidgetOf(c));
    // A failed ASSERT returns from this helper only, so callers wrap it in ASSERT_NO_FATAL_FAILURE
    // to stop before using a null widget.
    ASSERT_NE(list_, nullptr);
    ASSERT_NE(combo_, nullptr);
  }
  QListWidget* list_ = nullptr;
  QComboBox* combo_ = nullptr;
};

struct ListForm : forms::Form {
  ListForm() : Form("frmLists") {
    SetClientSize(4000, 3000);
    list.Move(120, 120, 1500, 2400);
    multi.Move(1700, 120, 1000, 2400);
    multi.SetMultiSelect(2);
    combo.Move(2800, 120, 1100, 330);
  }
  // The controls are built after the Form base and before the constructor body, so they can take
  // *this and are ready for the Move calls.
  forms::ListBox list{*this, "list"};
  forms::ListBox multi{*this, "multi"};
  forms::ComboBox combo{*this, "combo"};
};

std::vector<std::string> Texts(const QListWidget& w) {
  std::vector<std::string> out;
  for (int i = 0; i < w.count(); ++i) out.push_back(w.item(i)->text().toStdString());
  return out;
}

std::vector<std::string> Texts(const QComboBox& w) {
  std::vector<std::string> out;
  for (int i = 0; i < w.count(); ++i) out.push_back(w.itemText(i).toStdString());
  return out;
}

// Rows the widget's model was given, counted over its life.
int* CountInsertedRows(QAbstractItemModel* model) {
  // The count lives on the heap because the slot outlives this call; it is freed with the model,
  // so read it only while the widget exists.
  auto* rows = new int(0);
  // Both ends are inclusive: one item appended at row 5 gives first = last = 5 and adds 1.
  QObject::connect(model, &QAbstractItemModel::rowsInserted, model,
                   [rows](const QModelIndex&, int first, int last) { *rows += last - first + 1; });
  QObject::connect(model, &QObject::destroyed, [rows] { delete rows; });
  return rows;
}

TEST_F(ListWidgetsTest, EveryChangeOfTheItemsReachesTheWidget) {
  using Step = std::function<void(forms::ListControl&)>;
  // The text is captured by value, since the step runs long after this call has returned.
  const auto add = [](std::string s) { return Step([s](forms::ListControl& l) { l.AddItem(s); }); };
  const auto remove = [](int i) { return Step([i](forms::ListControl& l) { l.RemoveItem(i); }); };
  const Step clear = [](forms::ListControl& l) { l.Clear(); };
  struct Case {
    const char* name;
    std::vector<Step> steps;
    std::vector<std::string> shown;
  };
  // Indexes count from 0 at the time of the step: removing 1 from 1, 2, 3 leaves 1, 3, and adding
  // 4 then gives 1, 3, 4.
  const std::vector<Case> cases = {
      {"appended", {add("1"), add("2"), add("3")}, {"1", "2", "3"}},
      {"last removed", {add("1"), add("2"), add("3"), remove(2)}, {"1", "2"}},
      {"first removed", {add("1"), add("2"), add("3"), remove(0)}, {"2", "3"}},
      {"middle removed then added", {add("1"), add("2"), add("3"), remove(1), add("4")}, {"1", "3", "4"}},
      {"cleared", {add("1"), add("2"), clear}, {}},
      {"cleared and refilled", {add("1"), add("2"), clear, add("2"), add("1")}, {"2", "1"}},
      {"same text twice", {add("x"), add("x"), remove(0), add("x")}, {"x", "x"}},
      {"Japanese texts", {add("部材"), add("節点"), remove(0), add("荷重")}, {"節点", "荷重"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ListForm f;
    ASSERT_NO_FATAL_FAILURE(ShowForm(f, f.list, f.combo));
    for (const Step& step : c.steps) {
      step(f.list);
      step(f.combo);
    }
    EXPECT_EQ(Texts(*list_), c.shown);
    EXPECT_EQ(Texts(*combo_), c.shown);
    f.Hide();
  }
}

TEST_F(ListWidgetsTest, AListFilledOneItemAtATimeBuildsEachWidgetItemOnce) {
  ListForm f;
  ASSERT_NO_FATAL_FAILURE(ShowForm(f, f.list, f.combo));
  // Connected before the first AddItem, so the counts cover the whole fill. Rebuilding the list at
  // each add would insert 1 + 2 + ... + 3000 = 4,501,500 rows instead of 3000.
  int* listRows = CountInsertedRows(list_->model());
  int* comboRows = CountInsertedRows(combo_->model());
  constexpr int kItems = 3000;
  std::vector<std::string> expected;
  for (int i = 1; i <= kItems; ++i) {
    expected.push_back(std::to_string(i));
    f.list.AddItem(expected.back());
    f.combo.AddItem(expected.back());
  }
  EXPECT_EQ(Texts(*list_), expected);
  EXPECT_EQ(Texts(*combo_), expected);
  EXPECT_EQ(*listRows, kItems);
  EXPECT_EQ(*comboRows, kItems);
  f.Hide();
}

TEST_F(ListWidgetsTest, AMultipleChoiceListShowsTheChoiceOfEveryItem) {
  ListForm f;
  f.Show(forms::vbModeless);
  auto* multi = qobject_cast<QListWidget*>(host_->WidgetOf(f.multi));
  ASSERT_NE(multi, nullptr);
  for (const char* s : {"1", "2", "3", "4"}) f.multi.AddItem(s);
  // Items 1 and 3 are chosen together, then 1 is dropped, which must leave 3 chosen.
  f.multi.SetSelected(1, true);
  f.multi.SetSelected(3, true);
  f.multi.SetSelected(1, false);
  std::vector<bool> shown;
  for (int i = 0; i < multi->count(); ++i) shown.push_back(multi->item(i)->isSelected());
  EXPECT_EQ(shown, (std::vector<bool>{false, false, false, true}));
  f.Hide();
}

}  // namespace
}  // namespace zelk
