// Typing into the program's real text boxes: key events and an input-method
// commit go into rendered widgets of the initial-settings dialog, and the
// widget and its headless control must both hold exactly what was typed, with
// the caret where the user left it, also while code changes the form.
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/FrmStart.h"
#include "model/DataFilePath.h"
#include "model/ModelCapacity.h"
#include "model/DataFileWriter.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/TextUtil.h"
#include "platform/Files.h"
#include "qt/QtHost.h"
#include "qt/TextEditSync.h"
#include "qt_program_fixture.h"

namespace zelk::qt {
void PrintTo(const TextSelection& s, std::ostream* os) { *os << "{start " << s.start << ", length " << s.length << "}"; }
}  // namespace zelk::qt

namespace zelk {
namespace {

using model::ModelHeader;

// Plays keys into a widget: plain characters are typed; {Home}, {End},
// {Left}, {Right}, {BS}, {Del} are those keys; {IME:text} commits `text`
// from an input method, as a Japanese conversion does.
void Type(QWidget* w, const QString& keys) {
  for (int i = 0; i < keys.size();) {
    if (keys[i] != '{') {
      int next = keys.indexOf('{', i);
      if (next < 0) next = static_cast<int>(keys.size());
      QTest::keyClicks(w, keys.mid(i, next - i));
      i = next;
      continue;
    }
    const int close = keys.indexOf('}', i);
    const QString token = keys.mid(i + 1, close - i - 1);
    i = close + 1;
    if (token.startsWith("IME:")) {
      QInputMethodEvent preedit(token.mid(4), {});
      QCoreApplication::sendEvent(w, &preedit);
      QInputMethodEvent commit;
      commit.setCommitString(token.mid(4));
      QCoreApplication::sendEvent(w, &commit);
      continue;
    }
    static const std::pair<const char*, Qt::Key> named[] = {{"Home", Qt::Key_Home}, {"End", Qt::Key_End},
                                                            {"Left", Qt::Key_Left}, {"Right", Qt::Key_Right},
                                                            {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete}};
    bool found = false;
    for (auto& [name, key] : named)
      if (token == name) {
        QTest::keyClick(w, key);
        found = true;
      }
    if (!found) ADD_FAILURE() << "unknown key " << token.toStdString();
  }
}

std::string Utf8(const QString& s) { return s.toStdString(); }

class TextEntryTest : public testing::QtProgramTest {
 protected:
  // The dialog shown modeless and active, as the user sees it.
  app::FrmStart& ShowDialog() {
    app::FrmStart& d = app::frmStart();
    d.Show();
    QWidget* window = host_->WindowOf(d);
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, testing::kHangGuardMs));
    return d;
  }
  QLineEdit* Edit(const forms::Control& c) { return qobject_cast<QLineEdit*>(host_->WidgetOf(c)); }
  // The focus goes elsewhere and then into the box, as a click or Tab does.
  void FocusInto(app::FrmStart& d, forms::TextBox& box) {
    host_->WidgetOf(d.chkCMQ)->setFocus(Qt::TabFocusReason);
    Edit(box)->setFocus(Qt::TabFocusReason);
    QCoreApplication::processEvents();
  }

};

TEST_F(TextEntryTest, TypedKeysGiveExactlyTheTypedTextInWidgetAndControl) {
  struct Case {
    const char* what;
    forms::TextBox app::FrmStart::*box;
    std::string before;  // set by code before the box gets the focus
    QString keys;
    std::string after;
    int caret;
  };
  const std::string blanks31(31, ' ');
  const Case cases[] = {
      {"emptied title", &app::FrmStart::txtTitle, std::string(40, ' '), "ABC", "ABC", 3},
      {"iteration count over its selection", &app::FrmStart::txtTension, "5", "12", "12", 2},
      {"iteration count refuses a third character", &app::FrmStart::txtTension, "5", "123", "12", 2},
      {"SI factor over its selection", &app::FrmStart::txtSI, "9.80665", "9.8", "9.8", 3},
      {"title over its selection keeps the padding", &app::FrmStart::txtTitle, "Old title" + blanks31, "Modified",
       "Modified" + blanks31, 8},
      {"in the middle", &app::FrmStart::txtTitle, "ABCDEF", "{Home}{Right}{Right}{Right}xy", "ABCxyDEF", 5},
      {"backspace and delete", &app::FrmStart::txtTitle, "ABCDEF", "{End}{Left}{Left}{Left}{BS}{Del}", "ABEF", 2},
      {"input-method commit in the middle", &app::FrmStart::txtTitle, "ABEF", "{Home}{Right}{Right}{IME:構造}x",
       "AB構造xEF", 5},
      {"Japanese deleted again", &app::FrmStart::txtTitle, "", "{IME:構造}{BS}{IME:造}", "構造", 2},
  };
  app::FrmStart& d = ShowDialog();
  const std::string headerBefore = ModelHeader.SiFactorText;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    forms::TextBox& box = d.*c.box;
    box.SetText(c.before);
    FocusInto(d, box);
    QLineEdit* edit = Edit(box);
    ASSERT_NE(edit, nullptr);
    Type(edit, c.keys);
    EXPECT_EQ(box.Text(), c.after);
    EXPECT_EQ(Utf8(edit->text()), c.after);
    EXPECT_EQ(qt::SelectionOf(*edit), (qt::TextSelection{c.caret, 0}));
    EXPECT_EQ(box.SelStart(), c.caret);
    EXPECT_EQ(box.SelLength(), 0);
  }
  // Typing leaves the header alone: the dialog's OK (or the material
  // button's try) applies what was typed.
  EXPECT_EQ(ModelHeader.SiFactorText, headerBefore);
  d.Hide();
}

TEST_F(TextEntryTest, CodeChangesWhileTheUserTypesLeaveTheCaretWhereItIs) {
  app::FrmStart& d = ShowDialog();
  d.txtTitle.SetText("ABCDEF");
  FocusInto(d, d.txtTitle);
  QLineEdit* edit = Edit(d.txtTitle);
  Type(edit, "{Home}{Right}{Right}x");
  ASSERT_EQ(qt::SelectionOf(*edit), (qt::TextSelection{3, 0}));
  struct Change {
    const char* what;
    std::function<void()> run;
  };
  const Change changes[] = {
      {"colour of the box", [&] { d.txtTitle.SetForeColor(0x0000FF); }},
      {"tip of the box", [&] { d.txtTitle.SetToolTipText("表題"); }},
      {"another box's text", [&] { d.txtSI.SetText("1.5"); }},
      {"the same text again", [&] { d.txtTitle.SetText(d.txtTitle.Text()); }},
      {"text added at the end", [&] { d.txtTitle.SetText(d.txtTitle.Text() + "Z"); }},
  };
  for (const Change& c : changes) {
    SCOPED_TRACE(c.what);
    c.run();
    EXPECT_EQ(qt::SelectionOf(*edit), (qt::TextSelection{3, 0}));
    EXPECT_EQ(d.txtTitle.SelStart(), 3);
  }
  Type(edit, "y");
  EXPECT_EQ(d.txtTitle.Text(), "ABxyCDEFZ");
  EXPECT_EQ(Utf8(edit->text()), "ABxyCDEFZ");
  // A selection made with the keys stays through a code change, and typing
  // replaces exactly it.
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  QTest::keyClick(edit, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(d.txtTitle.SelText(), "CD");
  d.txtSI.SetText("2.5");
  Type(edit, "{IME:構造}");
  EXPECT_EQ(d.txtTitle.Text(), "ABxy構造EFZ");
  EXPECT_EQ(Utf8(edit->text()), "ABxy構造EFZ");
  d.Hide();
}

// A form with an editable combo box, as the dialogs that offer a list of
// typical values have.
struct ComboForm : forms::Form {
  ComboForm() : Form("frmCombo") {
    SetClientSize(4800, 1200);
    cmb.Move(120, 120, 3000, 330);
    for (const char* item : {"SS400", "SN490B"}) cmb.AddItem(item);
  }
  forms::ComboBox cmb{*this, "cmb"};
};

TEST_F(TextEntryTest, EditableComboBoxesTakeTypedTextWithoutMovingTheCaret) {
  ComboForm f;
  f.Show();
  auto* combo = qobject_cast<QComboBox*>(host_->WidgetOf(f.cmb));
  ASSERT_NE(combo, nullptr);
  QLineEdit* edit = combo->lineEdit();
  ASSERT_NE(edit, nullptr);
  combo->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(combo->window(), testing::kHangGuardMs));
  edit->setFocus();
  Type(edit, "SS4");
  EXPECT_EQ(f.cmb.Text(), "SS4");
  EXPECT_EQ(f.cmb.ListIndex(), -1);
  Type(edit, "00");  // now the text of the first item: it becomes selected
  EXPECT_EQ(f.cmb.Text(), "SS400");
  EXPECT_EQ(f.cmb.ListIndex(), 0);
  EXPECT_EQ(Utf8(edit->text()), "SS400");
  Type(edit, "{Home}{Right}{Right}{BS}N{IME:構}");
  EXPECT_EQ(f.cmb.Text(), "SN構400");
  EXPECT_EQ(Utf8(edit->text()), "SN構400");
  EXPECT_EQ(f.cmb.ListIndex(), -1);
  f.cmb.AddItem("SM490A");  // code changes the list while the user types
  Type(edit, "x");
  EXPECT_EQ(f.cmb.Text(), "SN構x400");
  EXPECT_EQ(Utf8(edit->text()), "SN構x400");
  f.Hide();
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

TEST_F(TextEntryTest, TitleTypedInTheInitialSettingsIsSavedByteExact) {
  model::ModelArrayRedim(0);
  model::ModelNew();
  ModelHeader.ModelTitle = "Old title" + std::string(31, ' ');
  ModelHeader.MaterialCount = 1;
  app::FrmStart& d = app::frmStart();
  testing::WhenReady([&] { return QApplication::activeModalWidget() != nullptr; }, [&] {
    QWidget* window = host_->WindowOf(d);
    window->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(window, testing::kHangGuardMs));
    FocusInto(d, d.txtTitle);
    // Over the selected title, then a Japanese word from the input method.
    Type(Edit(d.txtTitle), "Frame A-{IME:構造}{BS}{IME:造}");
    QTest::mouseClick(qobject_cast<QPushButton*>(host_->WidgetOf(d.Command1)), Qt::LeftButton);
  });
  d.Show(forms::vbModal);
  EXPECT_FALSE(d.Visible());
  EXPECT_EQ(ModelHeader.ModelTitle, "Frame A-構造" + std::string(30, ' '));

  model::DataFilePath = folder_ + "/typed.dat";
  int32_t result = -1;
  model::DataFileSave(result);
  EXPECT_EQ(result, 0);
  const std::string bytes = ReadBytes(model::DataFilePath);
  const std::string title = "TITLE\r\n\"Frame A-\x8D\x5C\x91\xA2\"\r\n";
  EXPECT_NE(bytes.find(title), std::string::npos) << bytes.substr(0, 200);
  model::DataFilePath.clear();
}

}  // namespace
}  // namespace zelk
