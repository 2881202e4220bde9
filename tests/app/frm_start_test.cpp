// The initial-settings dialog, played through scripted modal shows.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "app/Form1.h"
#include "app/FrmStart.h"
#include "app/StartConditions.h"
#include "app/ShellPending.h"
#include "model/ModelChanged.h"
#include "model/UnitSystem.h"
#include "model/PrintSettings.h"
#include "model/PropertyTables.h"
#include "platform/vb/Vb.h"
#include "platform/MsgBox.h"
#include "tables/FrmDataTable.h"
#include "ShellFixture.h"

namespace zelk::app {
namespace {

using model::ModelHeader;

// Drives the start dialog as a user would and checks how values pass between its controls and the
// shared ModelHeader: what OK stores or refuses, what Cancel leaves or takes back, and what a
// material table opened in between changes. A test puts the header into a known state, hands Play
// a script that edits controls and closes the dialog, and reads the header again once Play
// returns. Expected message boxes and nested modal shows are registered before the click that
// raises them. The final test feeds the same inputs to StartConditionsApply and requires an
// identical result.
class FrmStartTest : public ShellTest {
 protected:
  // Shows the dialog modally and plays the user with `action`.
  template <class F>
  void Play(F action) {
    // The handler must be registered before Show, because the modal show is what runs it.
    // Capturing `action` by reference is enough here: Show returns only after the script has
    // played, while the parameter is still alive.
    hooks_->ExpectModalShow("frmStart", [&](forms::Form& f) { action(static_cast<FrmStart&>(f)); });
    frmStart().Show(forms::vbModal);
  }
  // The material table opened by "材料特性設定", played by `action`.
  template <class F>
  void ExpectMaterialTable(F action) {
    // `action` is captured by copy, unlike in Play: the table opens at a later click, after this
    // method has returned and its parameter is gone.
    hooks_->ExpectModalShow("frmDataTable", [action](forms::Form& f) { action(static_cast<tables::FrmDataTable&>(f)); });
  }
  void ExpectMaterialTableCancelled() {
    ExpectMaterialTable([](tables::FrmDataTable& t) { t.cmdCansel.UserClick(); });
  }
  // Repeats a string and not a char, since a full-width character takes several bytes in these
  // UTF-8 literals.
  std::string Repeat(const std::string& s, int n) {
    std::string out;
    for (int i = 0; i < n; ++i) out += s;
    return out;
  }
};

TEST_F(FrmStartTest, UnitListHoldsTheTwelveEntriesAndMapsTextToCode) {
  FrmStart& f = frmStart();
  ASSERT_EQ(f.cmbUnit.ListCount(), 12);
  EXPECT_EQ(f.cmbUnit.List(0), " 1:ＺＥＬＫ系");
  EXPECT_EQ(f.cmbUnit.List(8), " 9:Ｎ・ｍｍ系");
  EXPECT_EQ(f.cmbUnit.List(9), "10:入力ｔ・ｍ系     --> 出力ｋＮ・ｍ系");
  EXPECT_EQ(f.cmbUnit.List(10), "11:入力ｋｇ・ｃｍ系 --> 出力Ｎ・ｃｍ系");
  EXPECT_EQ(f.cmbUnit.List(11), "12:入力ｔ・ｃｍ系   --> 出力ｋＮ・ｃｍ系");
  EXPECT_EQ(f.cmbUnit.ListIndex(), 0);
  EXPECT_EQ(f.Caption(), "初期設定");

  // OK is refused while the material count is 0, so tests that need OK to succeed set it to 1
  // first.
  ModelHeader.MaterialCount = 1;
  Play([](FrmStart& d) {
    // List indexes start at 0 and unit codes at 1, so index 10 has to be stored as 11.
    d.cmbUnit.SetListIndex(10);
    // In these scripts Command1 is OK, Command2 is Cancel and Command3 opens the material table.
    d.Command1.UserClick();
  });
  EXPECT_EQ(ModelHeader.UnitSystem, 11);
  EXPECT_EQ(model::UnitSystemCaption.empty(), false);
  // Shown again: the stored code is selected; a code outside 1..12 leaves it.
  ModelHeader.UnitSystem = 0;
  // The 10 expected here is the selection left by the previous show; header code 0 matches no
  // entry and so must not move it.
  Play([](FrmStart& d) {
    EXPECT_EQ(d.cmbUnit.ListIndex(), 10);
    d.Command2.UserClick();
  });
}

TEST_F(FrmStartTest, OkIsRefusedWhileThereIsNoMaterial) {
  ModelHeader.MaterialCount = 0;
  Play([&](FrmStart& d) {
    d.txtTitle.SetText("新しい表題");
    hooks_->ExpectMsgBox("材料特性データを入力してください", platform::vbOK,
                         platform::vbOKOnly + platform::vbExclamation);
    d.Command1.UserClick();
    EXPECT_TRUE(d.Visible());
    // A refused OK stores nothing: the title typed above must not have reached the header, which
    // still holds its 40 blanks.
    EXPECT_EQ(ModelHeader.ModelTitle, model::Blank(40));
    // Stands in for entering a material while the dialog is still open, so the second OK succeeds
    // within the same show.
    ModelHeader.MaterialCount = 1;
    d.Command1.UserClick();
    EXPECT_FALSE(d.Visible());
  });
  // The title is padded by characters, not bytes: 5 full-width characters and 35 blanks make 40.
  EXPECT_EQ(ModelHeader.ModelTitle, "新しい表題" + model::Blank(35));
}

TEST_F(FrmStartTest, OkIsRefusedWhileTheSiFactorIsNotANumber) {
  ModelHeader.MaterialCount = 1;
  // "9.8x" begins with a valid number, so it shows that the whole text has to be numeric and not
  // just its start.
  for (const char* typed : {"abc", "9.8x"}) {
    SCOPED_TRACE(typed);
    Play([&](FrmStart& d) {
      d.txtSI.UserEdit(typed);
      hooks_->ExpectMsgBox("ＳＩ単位換算係数は半角の数値で入力してください", platform::vbOK,
                           platform::vbOKOnly + platform::vbExclamation);
      d.Command1.UserClick();
      EXPECT_TRUE(d.Visible());
      d.txtSI.UserEdit("9.8");
      d.Command1.UserClick();
      EXPECT_FALSE(d.Visible());
    });
    EXPECT_EQ(ModelHeader.SiFactorText, model::AsciiField("9.8", 12));
  }
  // Full-width digits are the digits they show, kept in half width as the
  // reader takes them.
  Play([&](FrmStart& d) {
    d.txtSI.UserEdit("９．８");
    d.Command1.UserClick();
    EXPECT_FALSE(d.Visible());
  });
  EXPECT_EQ(ModelHeader.SiFactorText, model::AsciiField("9.8", 12));
}

TEST_F(FrmStartTest, TitleIsCutTo40BytesOnFocusLossAnd40CharactersOnOk) {
  ModelHeader.MaterialCount = 1;
  Play([&](FrmStart& d) {
    // The title needs the focus before the edit; otherwise the move to txtTension would be no
    // focus loss and the byte limit would not be applied.
    d.txtTitle.SetFocus();
    d.txtTitle.UserEdit(Repeat("構", 21));  // 42 bytes
    d.txtTension.SetFocus();
    d.txtTension.UserEdit("123");
    EXPECT_EQ(d.txtTension.Text(), "12");  // at most two typed characters
    d.txtTitle.SetFocus();
    d.chkCMQ.SetFocus();
    EXPECT_EQ(d.txtTitle.Text(), Repeat("構", 20));
    d.Command1.UserClick();
  });
  // The two limits count differently. Leaving the box cuts 21 characters of 2 bytes (42) to 20 (40
  // bytes); OK then pads to 40 characters, so 20 blanks follow.
  EXPECT_EQ(ModelHeader.ModelTitle, Repeat("構", 20) + model::Blank(20));

  // Set by code without a focus change: OK fits it to 40 characters.
  Play([&](FrmStart& d) {
    EXPECT_EQ(d.txtTitle.Text(), ModelHeader.ModelTitle);  // stored with its trailing blanks
    // 23 pairs are 46 characters; OK keeps the first 40, which are 20 pairs.
    d.txtTitle.SetText(Repeat("ab", 23));
    d.Command1.UserClick();
  });
  EXPECT_EQ(ModelHeader.ModelTitle, Repeat("ab", 20));
}

// The two halves pin the rounding rule: 2.5 must give 2 and 3.5 must give 4, so rounding halves up
// fails the first and truncating fails the second. Text that is no number, such as "x", is stored
// as 0 without a message, unlike the SI factor, which blocks OK.
TEST_F(FrmStartTest, IterationCountIsReadAsANumberAndRoundedHalvesToEven) {
  ModelHeader.MaterialCount = 1;
  struct Case {
    const char* typed;
    const char* shown;
    int stored;
  };
  // The box takes two typed characters; longer texts come from code.
  for (Case c : {Case{"2.5", "2.5", 2}, Case{"3.5", "3.5", 4}, Case{"-1", "5", 5}, Case{"x", "x", 0},
                 Case{"12", "12", 12}, Case{"1e1", "1e1", 10}}) {
    Play([&](FrmStart& d) {
      d.txtTension.SetText(c.typed);
      // Checked before OK because the box itself replaces "-1" with "5" as soon as the text is
      // set; the other texts stay as given.
      EXPECT_EQ(d.txtTension.Text(), c.shown) << c.typed;
      d.Command1.UserClick();
    });
    EXPECT_EQ(ModelHeader.TensionIterationCount, c.stored) << c.typed;
  }
}

TEST_F(FrmStartTest, OkStoresTheFlagsAndFillsOnlyAnEmptyPrintComment) {
  ModelHeader.MaterialCount = 1;
  // Cleared so that the 1 expected after OK can come from this show alone.
  model::ModelModified = 0;
  const std::string savedComment = output::PrintSettings.PrintComment;
  // A comment of nothing but blanks counts as empty, so OK fills it with the title padded to 40
  // characters.
  output::PrintSettings.PrintComment = "   ";
  Play([&](FrmStart& d) {
    d.txtTitle.SetText("題");
    d.chkCMQ.SetValue(1);
    d.chkTorsion.SetValue(0);
    d.chkStif.SetValue(1);
    d.Command1.UserClick();
  });
  EXPECT_EQ(ModelHeader.CmqRigidZoneFlag, 1);
  EXPECT_EQ(ModelHeader.TorsionIgnoreFlag, 0);
  EXPECT_EQ(ModelHeader.ShapeFactorAutoFlag, 1);
  EXPECT_EQ(output::PrintSettings.PrintComment, "題" + model::Blank(39));
  EXPECT_EQ(model::ModelModified, 1);

  // Shown again: the boxes show the stored flags; a comment already set stays.
  output::PrintSettings.PrintComment = "前の注記";
  Play([&](FrmStart& d) {
    EXPECT_EQ(d.chkCMQ.Value(), 1);
    EXPECT_EQ(d.chkTorsion.Value(), 0);
    EXPECT_EQ(d.chkStif.Value(), 1);
    d.txtTitle.SetText("新しい題");
    d.Command1.UserClick();
  });
  EXPECT_EQ(output::PrintSettings.PrintComment, "前の注記");
  output::PrintSettings.PrintComment = savedComment;
}

TEST_F(FrmStartTest, CancelLeavesTitleFlagsAndCountAsTheyWere) {
  ModelHeader.MaterialCount = 1;
  ModelHeader.TensionIterationCount = 7;
  const std::string title = ModelHeader.ModelTitle;
  Play([&](FrmStart& d) {
    EXPECT_EQ(d.txtTension.Text(), "7");
    d.txtTitle.SetText("取り消す題");
    d.chkTorsion.SetValue(1);
    d.txtTension.SetText("3");
    d.Command2.UserClick();
  });
  EXPECT_EQ(ModelHeader.ModelTitle, title);
  EXPECT_EQ(ModelHeader.TorsionIgnoreFlag, 0);
  EXPECT_EQ(ModelHeader.TensionIterationCount, 7);
}

// Typing changes nothing of the header; the material button tries the typed
// unit system and factor out for its table, and Cancel takes them back.
TEST_F(FrmStartTest, SiFactorIsTriedOutByTheMaterialButtonAndCancelRestoresIt) {
  ModelHeader.UnitSystem = 6;
  Play([&](FrmStart& d) {
    EXPECT_EQ(d.txtSI.Text(), "9.80665");
    d.txtSI.UserEdit("9.8");
    d.cmbUnit.SetListIndex(2);
    EXPECT_EQ(ModelHeader.SiFactorText, model::AsciiField("9.80665", 12));
    EXPECT_EQ(ModelHeader.UnitSystem, 6);
    // Must come before the click below: that click opens the table modally and returns once the
    // script has closed it.
    ExpectMaterialTableCancelled();
    d.Command3.UserClick();  // the material button takes the chosen unit system
    // Cancelling the table does not undo the trial: the header still holds code 3 (index 2) and
    // factor 9.8 afterwards. It is the dialog's own Cancel that brings back 6 and 9.80665.
    EXPECT_EQ(ModelHeader.UnitSystem, 3);
    EXPECT_EQ(ModelHeader.SiFactorText, model::AsciiField("9.8", 12));
    d.Command2.UserClick();
  });
  EXPECT_EQ(ModelHeader.SiFactorText, model::AsciiField("9.80665", 12));
  EXPECT_EQ(ModelHeader.UnitSystem, 6);

  Play([&](FrmStart& d) {
    d.txtSI.UserEdit("1");
    d.Command4.UserClick();
    EXPECT_EQ(d.txtSI.Text(), "9.80665");
    d.Command2.UserClick();
  });
}

TEST_F(FrmStartTest, MainWindowUnitLabelFollowsTheSettledUnitSystem) {
  Form1Window& main = Form1();
  // Taken while the model still has unit system 1; the second show below compares the label with
  // it after choosing index 0.
  const std::string system1 = main.lblUnit.Caption();
  ModelHeader.MaterialCount = 1;
  Play([&](FrmStart& d) {
    d.cmbUnit.SetListIndex(5);
    d.Command1.UserClick();
  });
  EXPECT_EQ(ModelHeader.UnitSystem, 6);
  EXPECT_EQ(main.lblUnit.Caption(), model::UnitSystemCaption);
  // Guards against a label that was never refreshed and kept the first system's text.
  EXPECT_NE(main.lblUnit.Caption(), system1);

  // The material button shows the chosen system; Cancel brings the stored one back.
  const std::string system6 = main.lblUnit.Caption();
  Play([&](FrmStart& d) {
    d.cmbUnit.SetListIndex(0);
    ExpectMaterialTableCancelled();
    d.Command3.UserClick();
    EXPECT_EQ(main.lblUnit.Caption(), system1);
    d.Command2.UserClick();
  });
  EXPECT_EQ(ModelHeader.UnitSystem, 6);
  EXPECT_EQ(main.lblUnit.Caption(), system6);
}

TEST_F(FrmStartTest, ReturnFromTheMaterialTableKeepsTypedValues) {
  ModelHeader.MaterialCount = 1;
  Play([&](FrmStart& d) {
    d.txtTitle.SetText("途中の表題");
    d.chkStif.SetValue(1);
    ExpectMaterialTable([&d](tables::FrmDataTable& t) {
      // The flag is 1 while the table is open and 0 once it has closed. The return to the dialog
      // must not refill the controls, or the typed title and the tick would be lost.
      EXPECT_EQ(d.MaterialTableShown, 1);
      t.cmdCansel.UserClick();
    });
    d.Command3.UserClick();  // the table closed: the dialog is active again
    EXPECT_EQ(d.MaterialTableShown, 0);
    EXPECT_EQ(d.txtTitle.Text(), "途中の表題");
    EXPECT_EQ(d.chkStif.Value(), 1);
    d.RaiseActivate();  // any later activation refills from the header
    // The tick was never stored by an OK, so a refill from the header clears it.
    EXPECT_EQ(d.chkStif.Value(), 0);
    d.Command2.UserClick();
  });
}

TEST_F(FrmStartTest, ANewModelGetsItsMaterialThroughTheTableAndCompletes) {
  ModelHeader.MaterialCount = 0;
  Play([&](FrmStart& d) {
    d.cmbUnit.SetListIndex(8);  // N・mm
    ExpectMaterialTable([](tables::FrmDataTable& t) {
      EXPECT_EQ(t.Caption(), "材料特性データ");
      // The headers name the units of the system just chosen.
      EXPECT_EQ(t.msgTable.TextMatrix(0, 1), "ヤング係数\r" + vb::Trim(model::UnitLabelsRecord.UnitStress));
      // Enters one cell as a user does: move to it, press a blank key, put the text into the edit
      // box, then finish with Enter (key code 13).
      const auto type = [&t](int r, int c, const std::string& text) {
        t.msgTable.UserMoveTo(r, c);
        int first = ' ';
        t.msgTable.RaiseKeyPress(first);
        t.txtEdit.UserEdit(text);
        int enter = 13;
        t.txtEdit.RaiseKeyDown(enter, 0);
      };
      // Row 0 holds the headers, so row 1 is the first material; column 0 is its number and column
      // 1 its Young's modulus.
      type(1, 0, "1");
      type(1, 1, "2.05E5");
      t.cmdOK.UserClick();
    });
    d.Command3.UserClick();
    // The table's OK has raised the count from 0 to 1, which is what lets the dialog's OK pass
    // below.
    EXPECT_EQ(ModelHeader.MaterialCount, 1);
    EXPECT_EQ(d.cmbUnit.ListIndex(), 8);  // back from the table, the choices are kept
    d.Command1.UserClick();
    EXPECT_FALSE(d.Visible());
  });
  EXPECT_EQ(ModelHeader.UnitSystem, 9);
  EXPECT_EQ(model::MaterialTable[1].MaterialNo, 1);
}

TEST_F(FrmStartTest, FocusSelectsTheTextAndEmptiesBlanks) {
  Play([&](FrmStart& d) {
    d.txtTitle.SetFocus();
    EXPECT_EQ(d.txtTitle.Text(), "");  // the blank title of a new model
    d.txtSI.SetText("  9.8 ");
    d.txtSI.SetFocus();
    EXPECT_EQ(d.txtSI.SelStart(), 0);
    // The text set has 6 characters with its blanks; on focus the selection covers the 3 of "9.8".
    EXPECT_EQ(d.txtSI.SelLength(), 3);
    d.Command2.UserClick();
  });
}

TEST_F(FrmStartTest, CloseBoxCancelsAndKeepsTheDialogLoaded) {
  Play([&](FrmStart& d) {
    d.txtSI.UserEdit("1.5");
    d.UserClose();
  });
  // The close box hides the form without unloading it.
  EXPECT_TRUE(frmStartLoaded());
  EXPECT_EQ(ModelHeader.SiFactorText, model::AsciiField("9.80665", 12));
}

// The start conditions stored the same by the dialog's ＯＫ and by their
// application alone. Inventory: the title (blank, plain, padded, full-width,
// longer than 40 characters, a double quote), each unit entry, the three
// flags each way, the iteration count (blank, zero, a half, full-width; a
// negative count the box itself turns to 5), the SI factor (blank, zero, signed, padded,
// full-width, letters, past the range, longer than its twelve characters),
// and a model with no material yet. The oracle: the header's fields, the
// print comment, the changed mark and every message said.
TEST_F(FrmStartTest, TheDialogsOkStoresWhatTheConditionsAloneStore) {
  struct Case {
    const char* what;
    StartConditions c;
    int32_t materials = 1;
  };
  // Starts from the default conditions with a short title and applies one change, so a failing
  // case points at a single input.
  const auto with = [](auto change) {
    StartConditions c;
    c.title = "題";
    change(c);
    return c;
  };
  std::vector<Case> cases = {
      {"the defaults", with([](StartConditions&) {})},
      {"no material yet", with([](StartConditions&) {}), 0},
      {"a blank title", with([](StartConditions& c) { c.title = ""; })},
      {"a padded, full-width title", with([](StartConditions& c) { c.title = "  ＡＢＣ　題 "; })},
      {"a title of 41 characters", with([](StartConditions& c) { c.title = std::string(41, 'T'); })},
      {"a title with a quote", with([](StartConditions& c) { c.title = "a\"b"; })},
      {"flags all set", with([](StartConditions& c) {
         c.cmqRigidZone = c.torsionIgnored = c.shapeFactorAuto = true;
       })},
      {"count blank", with([](StartConditions& c) { c.tensionIterations = ""; })},
      {"count zero", with([](StartConditions& c) { c.tensionIterations = "0"; })},
      {"count a half", with([](StartConditions& c) { c.tensionIterations = "2.5"; })},
      {"count full-width", with([](StartConditions& c) { c.tensionIterations = "１２"; })},
      {"SI blank", with([](StartConditions& c) { c.siFactor = ""; })},
      {"SI zero", with([](StartConditions& c) { c.siFactor = "0"; })},
      {"SI signed", with([](StartConditions& c) { c.siFactor = "-9.8"; })},
      {"SI padded", with([](StartConditions& c) { c.siFactor = "  9.8 "; })},
      {"SI full-width", with([](StartConditions& c) { c.siFactor = "９．８"; })},
      {"SI letters", with([](StartConditions& c) { c.siFactor = "g"; })},
      {"SI past the range", with([](StartConditions& c) { c.siFactor = "1E400"; })},
      {"SI longer than its field", with([](StartConditions& c) { c.siFactor = "9.806650000001"; })},
  };
  for (const char* unit : UnitSystemEntries) cases.push_back({unit, with([unit](StartConditions& c) { c.unit = unit; })});
  struct Stored {
    std::string title, si, comment;
    int32_t unit = 0, cmq = 0, torsion = 0, stif = 0, count = 0, modified = 0;
    std::vector<std::string> said;
    bool operator==(const Stored&) const = default;
  };
  // Resets the fields compared below before calling `act`, so both routes start from the same
  // state. A further field stored by OK needs adding here and in Stored, or a difference in it
  // goes unnoticed.
  const auto run = [&](const Case& k, const std::function<void()>& act) {
    ModelHeader.MaterialCount = k.materials;
    ModelHeader.ModelTitle = model::Blank(40);
    ModelHeader.UnitSystem = 1;
    ModelHeader.CmqRigidZoneFlag = ModelHeader.TorsionIgnoreFlag = ModelHeader.ShapeFactorAutoFlag = 0;
    ModelHeader.TensionIterationCount = 5;
    ModelHeader.SiFactorText = model::AsciiField("9.80665", 12);
    output::PrintSettings.PrintComment = "";
    model::ModelModified = 0;
    Stored s;
    // Records the prompts and answers OK to them, so refusals become part of the result. The hook
    // refers to the local `s` and therefore has to be replaced before this lambda returns.
    const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
      s.said.push_back(prompt);
      return static_cast<int>(platform::vbOK);
    });
    act();
    platform::SetMsgBoxHook(old);
    s.title = ModelHeader.ModelTitle;
    s.si = ModelHeader.SiFactorText;
    s.comment = output::PrintSettings.PrintComment;
    s.unit = ModelHeader.UnitSystem;
    s.cmq = ModelHeader.CmqRigidZoneFlag;
    s.torsion = ModelHeader.TorsionIgnoreFlag;
    s.stif = ModelHeader.ShapeFactorAutoFlag;
    s.count = ModelHeader.TensionIterationCount;
    s.modified = model::ModelModified;
    return s;
  };
  // Saved once outside the loop, because `run` empties the comment on every pass.
  const std::string savedComment = output::PrintSettings.PrintComment;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.what);
    const Stored byDialog = run(k, [&] {
      Play([&](FrmStart& d) {
        d.txtTitle.SetText(k.c.title);
        for (std::size_t i = 0; i < UnitSystemEntries.size(); ++i)
          if (k.c.unit == UnitSystemEntries[i]) d.cmbUnit.SetListIndex(static_cast<int>(i));
        d.chkCMQ.SetValue(k.c.cmqRigidZone ? 1 : 0);
        d.chkTorsion.SetValue(k.c.torsionIgnored ? 1 : 0);
        d.chkStif.SetValue(k.c.shapeFactorAuto ? 1 : 0);
        d.txtTension.SetText(k.c.tensionIterations);
        d.txtSI.SetText(k.c.siFactor);
        d.Command1.UserClick();
        // A refused OK leaves the dialog open; Cancel then closes it and takes back any trial
        // values, so what remains can be compared with conditions that were refused.
        if (d.Visible()) d.Command2.UserClick();
      });
    });
    const Stored alone = run(k, [&] { StartConditionsApply(k.c); });
    EXPECT_TRUE(alone == byDialog) << byDialog.title << "|" << byDialog.si << "|" << byDialog.said.size() << " / "
                                   << alone.title << "|" << alone.si << "|" << alone.said.size();
  }
  output::PrintSettings.PrintComment = savedComment;
}

}  // namespace
}  // namespace zelk::app
