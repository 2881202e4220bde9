// Every value of the design data comes in by one of these ways: typed into
// its -M dialog (and kept by its buttons or by a choice in the section
// dialog's direct list), typed or pasted into the design-section table, or
// read from the data file; and whatever the program holds is checked once
// more before a design run. Each way takes what the others take and refuses
// what they refuse, so a file the program saved always opens again and no
// value the design run would turn into a pass (a negative bar count, a
// strength beyond any number, a case number rounded to another case) gets in
// or reaches the run.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "analysis/ResultTables.h"
#include "design/DesignDataNumbers.h"
#include "design/forms/FrmSDControlM.h"
#include "design/forms/FrmSDMaterialM.h"
#include "design/forms/FrmSDSectionDataM.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/DesignTables.h"
#include "model/DesignBlankRules.h"
#include "model/DesignSectionFields.h"
#include "model/DesignValueRules.h"
#include "model/RecordFields.h"
#include "model/InputFileRead.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "support/FullWidthText.h"
#include "support/ModelInvariants.h"
#include "support/TestFolder.h"
#include "tables/DataTableFixture.h"
#include "view/interact/PickDialogs.h"

namespace zelk::tables {
namespace {

using testsupport::FullWidth;

using namespace design;

// What a value may hold.
enum class Kind {
  Count,     // a whole number, 0 or more
  Case,      // a case number 0..150
  LongCase,  // the long-term case, 1..150
  Size,      // a number, 0 or more
  Strength,  // a number above 0
  Fc,        // a concrete strength, 0 to 60 (0 or nothing: the materials' own)
  Signed,    // any number (a width whose sign names the outline, an eccentricity)
  Code,      // a whole number of a short list of codes
  SignedCode,  // the same, the code's sign part of it (a steel shape)
};

bool Whole(Kind k) {
  return k == Kind::Count || k == Kind::Case || k == Kind::LongCase || k == Kind::Code || k == Kind::SignedCode;
}

struct Value {
  const char* form;  // the dialog and its entry ("" none: a list or a check box)
  const char* box;
  int column;  // the design-section table's column (0 none)
  Kind kind;
  // Puts `text` into the value's field of the data the program holds (a
  // whole-number field takes its value).
  std::function<void(const std::string&)> put;
  // The field as the program holds it, written as text.
  std::function<std::string()> held;
  const char* good = "12";  // one the value takes
  bool wholeField = false;  // held as a whole number, not as its text
};

// The field is found afresh at each use: a new model makes its tables anew.
using TextField = std::function<std::string&()>;
using WholeField = std::function<int32_t&()>;
std::function<void(const std::string&)> PutText(TextField field) {
  return [field](const std::string& t) { field() = t; };
}
std::function<void(const std::string&)> PutWhole(WholeField field) {
  return [field](const std::string& t) { field() = t.empty() ? 0 : std::stoi(t); };
}
std::function<std::string()> HeldText(TextField field) {
  return [field] { return field(); };
}
std::function<std::string()> HeldWhole(WholeField field) {
  return [field] { return std::to_string(field()); };
}

class DesignValueRulesTest : public DataTableTest {
 protected:
  void SetUp() override {
    DataTableTest::SetUp();
    programFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    platform::WriteFileAtomic(folder_.File("zelkwin.ini"), "[Data File]\r\n3DDataFileName=\r\n");
    kept_ = model::ModelHooks.DesignDataChanged;
    model::ModelHooks.DesignDataChanged = [](bool) {};
  }
  void TearDown() override {
    model::ModelHooks.DesignDataChanged = kept_;
    platform::SetProgramFolder(programFolder_);
    model::DataFilePath.clear();
    DataTableTest::TearDown();
  }
  // A new model whose design data hold one SRC column section "C1" (every
  // entry of the section dialog open) and an open bracing spacing (given).
  static void Start() {
    testsupport::StartNewModel();
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    UserDesignSectionsClear();
    DesignControl.DesignSectionCount = 1;
    UserDesignSections[1].Symbol = "C1";
    UserDesignSections[1].MemberKind = KindSrcColumn;
    DesignControl.SteelBeamBracingKind = 3;
    DesignControl.SteelBeamBracingSpacing = "2000";
    analysis::OptionMModified = 0;
  }

  // A design condition another condition makes needed: where `needed` is
  // held, the dialog (showing it), the check before a run and a read file
  // each take `text` in the entry `box` (the condition's field `value`) as
  // `taken` says, or refuse it naming `name`.
  void ExpectNeededConditionTaken(const char* box, const std::function<void()>& needed,
                                  std::string DesignControlRecord::*value, const std::string& text, bool taken,
                                  const char* name) {
    const TextField field = [value]() -> std::string& { return DesignControl.*value; };
    const Value v{"frmSDControlM", box, 0, Kind::Size, PutText(field), HeldText(field)};
    std::string message;
    Start();
    needed();
    model::ModelHeader.AnalysisCaseCount = 150;
    bool dialogTook = false;
    hooks_.ExpectModalShow("frmSDControlM", [&](forms::Form& form) {
      auto* entry = dynamic_cast<forms::TextBox*>(form.FindControl(box));
      ASSERT_NE(entry, nullptr);
      const std::vector<std::string> shown = Shown([&] {
        entry->UserEdit(text);
        static_cast<design::FrmSDControlM&>(form).cmdOK_Click();
      });
      dialogTook = !form.Visible();
      message = shown.empty() ? "" : shown.front();
      if (form.Visible()) {
        form.Hide();
        forms::UnloadForm(form);
      }
    });
    view::PickDialogShowModal("frmSDControlM");
    hooks_.VerifyAllConsumed();
    EXPECT_EQ(dialogTook, taken) << message;
    if (!taken) {
      EXPECT_NE(message.find(name), std::string::npos) << message;
    }
    // Held by the program and checked before a run.
    Start();
    needed();
    DesignControl.*value = text;
    message = DesignDataNumbersRefusal();
    EXPECT_EQ(message.empty(), taken) << message;
    if (!taken) {
      EXPECT_EQ(message.rfind(std::string("算定条件の") + name, 0), 0u) << message;
    }
    // Read from a file.
    Start();
    needed();
    v.put("98765");
    EXPECT_EQ(ReadTakesInPlaceOf("98765", text, folder_.File("design.dat"), [] { Start(); }, message), taken)
        << message;
    if (!taken) {
      EXPECT_NE(message.find(name), std::string::npos) << message;
    }
  }

  // Typed into its dialog entry and stored: true when the dialog took it.
  // `held` sets what the program holds besides (the methods of Qd, say).
  bool DialogTakes(const Value& v, const std::string& text, std::string& message,
                   const std::function<void()>& held = {}) {
    Start();
    if (held) held();
    model::ModelHeader.AnalysisCaseCount = 150;  // every case number names a case
    bool taken = false;
    hooks_.ExpectModalShow(v.form, [&](forms::Form& form) {
      forms::Control* entry = form.FindControl(v.box);
      auto* box = dynamic_cast<forms::TextBox*>(entry);
      ASSERT_NE(box, nullptr);
      const std::vector<std::string> shown = Shown([&] {
        box->UserEdit(text);
        const std::string f = v.form;
        if (f == "frmSDControlM") static_cast<design::FrmSDControlM&>(form).cmdOK_Click();
        if (f == "frmSDMaterialM") static_cast<design::FrmSDMaterialM&>(form).Command1_Click();
        if (f == "frmSDSectionDataM") static_cast<design::FrmSDSectionDataM&>(form).Command5_Click();
      });
      taken = !form.Visible();
      message = shown.empty() ? "" : shown.front();
      if (form.Visible()) {
        form.Hide();
        forms::UnloadForm(form);
      }
    });
    view::PickDialogShowModal(v.form);
    hooks_.VerifyAllConsumed();
    return taken;
  }

  // Typed (or pasted from the clipboard) into its column of the
  // design-section table and stored.
  bool TableTakes(const Value& v, const std::string& text, std::string& message, bool pasted = false) {
    Start();
    bool taken = false;
    Play(201, [&](FrmDataTable& d) {
      clipboard_.text = text;
      taken = OkTakes(d, [&] {
        if (pasted) {
          d.msgTable.UserMoveTo(1, v.column);
          d.Editor.mnuEditItem_Click(forms::GridPaste);
        } else {
          d.msgTable.SetTextMatrix(1, v.column, text);
        }
      }, message);
    }, false);
    return taken;
  }

  // Typed into its entry of the section dialog, then another section chosen
  // in the direct list, which keeps what was typed first: true when the
  // dialog took it and shows the section chosen.
  bool DirectChoiceTakes(const Value& v, const std::string& text, std::string& message) {
    Start();
    DesignControl.DesignSectionCount = 2;
    UserDesignSections.at(2).Symbol = "C2";
    UserDesignSections.at(2).MemberKind = KindSrcColumn;
    bool taken = false;
    hooks_.ExpectModalShow("frmSDSectionDataM", [&](forms::Form& form) {
      auto& f = static_cast<design::FrmSDSectionDataM&>(form);
      auto* box = dynamic_cast<forms::TextBox*>(form.FindControl(v.box));
      ASSERT_NE(box, nullptr);
      const std::vector<std::string> shown = Shown([&] {
        box->UserEdit(text);
        f.cmbChoisestrTY.SetListIndex(1);
      });
      taken = f.cmbstrTY.Text() == "C2";
      message = shown.empty() ? "" : shown.front();
      form.Hide();
      forms::UnloadForm(form);
    });
    view::PickDialogShowModal("frmSDSectionDataM");
    hooks_.VerifyAllConsumed();
    return taken;
  }

  // The section dialog opened on the held sections: `ready` once it shows,
  // then `act` with the messages it shows collected and given back; closed.
  std::vector<std::string> SectionDialogShown(const std::function<void(design::FrmSDSectionDataM&)>& ready,
                                              const std::function<void(design::FrmSDSectionDataM&)>& act) {
    std::vector<std::string> shown;
    hooks_.ExpectModalShow("frmSDSectionDataM", [&](forms::Form& form) {
      auto& f = static_cast<design::FrmSDSectionDataM&>(form);
      ready(f);
      analysis::OptionMModified = 0;
      shown = Shown([&] { act(f); });
      if (f.IsLoaded() && f.Visible()) {
        f.Hide();
        forms::UnloadForm(f);
      }
    });
    view::PickDialogShowModal("frmSDSectionDataM");
    hooks_.VerifyAllConsumed();
    return shown;
  }

  // Held by the program however it got there (a file of an older program,
  // data set by a way that asked no rule) and checked before a design run:
  // true when the check lets the run go on. A whole-number field holds only
  // whole numbers.
  static bool Holdable(const Value& v, const std::string& text) {
    if (!v.wholeField) return true;
    return text.find_first_not_of("-0123456789") == std::string::npos && text != "-";
  }
  bool PreRunTakes(const Value& v, const std::string& text, std::string& message) {
    Start();
    v.put(text);
    message = DesignDataNumbersRefusal();
    return message.empty();
  }

  // The blank-rule row of the value's field (null when the table has none),
  // found by the field the value puts its text into.
  static const DesignBlankRow* BlankRowOf(const Value& v) {
    Start();
    static const std::string marker = "424242";
    v.put(marker);
    for (const auto& f : DesignControlFields)
      if ((f.Long && f.Long(DesignControl) == 424242) || (f.Text && f.Text(DesignControl) == marker))
        return DesignBlankRowOf(DesignInputOf::Control, f.Name);
    for (const auto& f : DesignMaterialFields)
      if ((f.Long && f.Long(DesignMaterial) == 424242) || (f.Text && f.Text(DesignMaterial) == marker))
        return DesignBlankRowOf(DesignInputOf::Material, f.Name);
    const DesignSectionRecord& r = UserDesignSections.at(1);
    for (int32_t c = 2; c <= DesignSectionFieldCount; ++c) {
      const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(c)];
      if ((f.Text && r.*f.Text == marker) || (f.Number && r.*f.Number == 424242)) return DesignSectionBlankRowOf(c);
    }
    return nullptr;
  }
  // Whether every way in refuses the value blank under the design data that
  // Start() holds: as the blank-rule table says.
  static bool BlankRefused(const Value& v) {
    const DesignBlankRow* row = BlankRowOf(v);
    Start();
    return row && BlankRefusedByEntries(*row, DesignControl);
  }

  // Written into a data file in the value's field and opened.
  bool ReaderTakes(const Value& v, const std::string& text, std::string& message) {
    Start();
    static const std::string marker = "98765";
    v.put(marker);
    return ReadTakesInPlaceOf(marker, text, folder_.File("design.dat"), [this] { Start(); }, message);
  }

  testsupport::TestFolder folder_{"design-value-rules"};
  std::string programFolder_;
  std::function<void(bool)> kept_;
};

std::vector<Value> EveryDesignValue() {
  const auto control = [](const char* box, Kind kind, int32_t DesignControlRecord::*whole,
                          std::string DesignControlRecord::*text, const char* good = "12") {
    if (whole) {
      const WholeField f = [whole]() -> int32_t& { return DesignControl.*whole; };
      return Value{"frmSDControlM", box, 0, kind, PutWhole(f), HeldWhole(f), good, true};
    }
    const TextField f = [text]() -> std::string& { return DesignControl.*text; };
    return Value{"frmSDControlM", box, 0, kind, PutText(f), HeldText(f), good};
  };
  const auto material = [](const char* box, Kind kind, std::string DesignMaterialRecord::*text, const char* good) {
    const TextField f = [text]() -> std::string& { return DesignMaterial.*text; };
    return Value{"frmSDMaterialM", box, 0, kind, PutText(f), HeldText(f), good};
  };
  const auto section = [](const char* box, int column, Kind kind, int32_t DesignSectionRecord::*whole,
                          std::string DesignSectionRecord::*text, const char* good = "12") {
    if (whole) {
      const WholeField f = [whole]() -> int32_t& { return UserDesignSections.at(1).*whole; };
      return Value{"frmSDSectionDataM", box, column, kind, PutWhole(f), HeldWhole(f), good, true};
    }
    const TextField f = [text]() -> std::string& { return UserDesignSections.at(1).*text; };
    return Value{"frmSDSectionDataM", box, column, kind, PutText(f), HeldText(f), good};
  };
  using C = DesignControlRecord;
  using S = DesignSectionRecord;
  using M = DesignMaterialRecord;
  return {
      control("txtOTL", Kind::LongCase, &C::LongTermCase, nullptr),
      control("txtOTXP", Kind::Case, &C::CaseXPlus, nullptr),
      control("txtOTXM", Kind::Case, &C::CaseXMinus, nullptr),
      control("txtOTYP", Kind::Case, &C::CaseYPlus, nullptr),
      control("txtOTYM", Kind::Case, &C::CaseYMinus, nullptr),
      control("txtOutMems", Kind::Count, &C::MembersPerSymbol, nullptr),
      control("txtiOut", Kind::Count, &C::ListingLinesPerPage, nullptr),
      control("txtrGQE", Kind::Size, nullptr, &C::RcBeamQeFactor, "1.5"),
      control("txtrGMy", Kind::Size, nullptr, &C::RcBeamMyFactor, "1.2"),
      control("txtrGdt", Kind::Size, nullptr, &C::RcBeamDt),
      control("txtrGRHLimit", Kind::Size, nullptr, &C::RcBeamAngleLimit),
      control("txtrCQE", Kind::Size, nullptr, &C::RcColumnQeFactor, "1.5"),
      control("txtrCMy", Kind::Size, nullptr, &C::RcColumnMyFactor, "1.2"),
      control("txtrCNE", Kind::Size, nullptr, &C::RcColumnNeFactor, "1.5"),
      control("txtrCPw", Kind::Size, nullptr, &C::RcColumnPwMin, "0.3"),
      control("txtrCdt", Kind::Size, nullptr, &C::RcColumnDt),
      control("txtnGBolt", Kind::Size, nullptr, &C::SteelBeamBoltDiameter),
      control("txtsGWebRR", Kind::Size, nullptr, &C::SteelBeamWebReduction),
      control("txtsGRHLimit", Kind::Size, nullptr, &C::SteelBeamAngleLimit),
      control("txtBK2G", Kind::Size, nullptr, &C::SteelBeamBracingSpacing),
      control("txtnCBolt", Kind::Size, nullptr, &C::SteelColumnBoltDiameter),
      control("txtsCWebRR", Kind::Size, nullptr, &C::SteelColumnWebReduction),
      control("txtBK1C", Kind::Size, nullptr, &C::SteelColumnBucklingX, "1.5"),
      control("txtBK2C", Kind::Size, nullptr, &C::SteelColumnBucklingY, "1.5"),
      material("txtrConFc", Kind::Strength, &M::ConcreteFc, "24"),
      material("txte", Kind::Size, &M::YoungRatioText, "12"),
      // The kind goes in and out as the number the file and the table carry.
      Value{"frmSDSectionDataM", "", 2, Kind::Code,
            [](const std::string& t) { UserDesignSections.at(1).MemberKind = DesignKindOf(t.empty() ? 0 : std::stoi(t)); },
            [] { return std::to_string(DesignKindNumber(UserDesignSections.at(1).MemberKind)); }, "6", true},
      section("txtrConFc", 4, Kind::Fc, nullptr, &S::ConcreteFc, "24"),
      section("txtrB", 5, Kind::Signed, nullptr, &S::RcWidth),
      section("txtrD", 6, Kind::Signed, nullptr, &S::RcDepth),
      section("txtrdt", 7, Kind::Size, nullptr, &S::RcDt),
      section("", 9, Kind::Count, &S::MainBarDiameter, nullptr),
      section("txtrMBarN1", 10, Kind::Count, &S::MainBarCount1, nullptr),
      section("txtrMBarN2", 11, Kind::Count, &S::MainBarCount2, nullptr),
      section("", 13, Kind::Count, &S::ShearBarDiameter, nullptr),
      section("txtrQBarP", 14, Kind::Size, nullptr, &S::ShearBarPitch),
      section("txtrQBarN1", 15, Kind::Count, &S::ShearBarCountX, nullptr),
      section("txtrQBarN2", 16, Kind::Count, &S::ShearBarCountY, nullptr),
      section("txtrSlabBarAU", 18, Kind::Size, nullptr, &S::SlabBarAreaTop),
      section("txtrSlabBarAB", 19, Kind::Size, nullptr, &S::SlabBarAreaBottom),
      section("", 22, Kind::SignedCode, &S::ShapeX, nullptr, "5"),
      section("txtsH1", 23, Kind::Size, nullptr, &S::ShapeXH),
      section("txtsB1", 24, Kind::Size, nullptr, &S::ShapeXB),
      section("txtstw1", 25, Kind::Size, nullptr, &S::ShapeXT1),
      section("txtstf1", 26, Kind::Size, nullptr, &S::ShapeXT2),
      section("txtsr1", 27, Kind::Size, nullptr, &S::ShapeXR),
      section("txtsE1x", 28, Kind::Signed, nullptr, &S::ShapeXEx),
      section("txtsE1y", 29, Kind::Signed, nullptr, &S::ShapeXEy),
      section("", 30, Kind::SignedCode, &S::ShapeY, nullptr, "12"),
      section("txtsH2", 31, Kind::Size, nullptr, &S::ShapeYH),
      section("txtsB2", 32, Kind::Size, nullptr, &S::ShapeYB),
      section("txtstw2", 33, Kind::Size, nullptr, &S::ShapeYT1),
      section("txtstf2", 34, Kind::Size, nullptr, &S::ShapeYT2),
      section("txtsr2", 35, Kind::Size, nullptr, &S::ShapeYR),
      section("txtsE2x", 36, Kind::Signed, nullptr, &S::ShapeYEx),
      section("txtsE2y", 37, Kind::Signed, nullptr, &S::ShapeYEy),
      section("txtsA0", 38, Kind::Size, nullptr, &S::DirectA),
      section("txtsZ1", 39, Kind::Size, nullptr, &S::DirectZX),
      section("txtsZ2", 40, Kind::Size, nullptr, &S::DirectZY),
      section("txtsAW1", 41, Kind::Size, nullptr, &S::DirectAWX),
      section("txtsAW2", 42, Kind::Size, nullptr, &S::DirectAWY),
      section("txtsSMI1", 43, Kind::Size, nullptr, &S::DirectIX),
      section("txtsSMI2", 44, Kind::Size, nullptr, &S::DirectIY),
      section("", 45, Kind::Code, &S::TensionMember, nullptr, "1"),
      section("", 46, Kind::Code, &S::ConcreteFilling, nullptr, "2"),
      section("txtsAc1", 47, Kind::Size, nullptr, &S::SrcFlangeAreaX),
      section("txtsAc2", 48, Kind::Size, nullptr, &S::SrcFlangeAreaY),
      section("txtbdush1", 49, Kind::Size, nullptr, &S::BPrimeX),
      section("txtbdush2", 50, Kind::Size, nullptr, &S::BPrimeY),
  };
}

// Each design value × what a user mistypes × each way in: 1e999 and letters
// are refused everywhere; -4 wherever the value has no sign; 2.6 wherever a
// whole number goes (never rounded to another case or count); full-width
// digits are the number they show; nothing is refused where the value must
// be given. What one way takes is what the program then holds.
TEST_F(DesignValueRulesTest, EveryDesignValueIsTakenOrRefusedAlikeByTheDialogTheTableAndTheReader) {
  for (const Value& v : EveryDesignValue()) {
    struct Typed {
      std::string text;
      bool taken;
      std::string held;  // what the program then holds
    };
    const std::string good = v.good;
    std::vector<Typed> typed = {
        {"1e999", false, ""},
        {"abc", false, ""},
        {"-4", v.kind == Kind::Signed || v.kind == Kind::SignedCode, "-4"},
        {"2.6", !Whole(v.kind), "2.6"},
        {FullWidth(good), true, good},
        // A blank as the blank-rule table takes it.
        {"", !BlankRefused(v), Whole(v.kind) ? "0" : ""},
    };
    // A concrete strength, the materials' or a section's own, is one
    // quantity with one bound: the allowable stresses stop at 60.
    if (v.kind == Kind::Strength || v.kind == Kind::Fc) {
      typed.push_back({"60", true, "60"});
      typed.push_back({"61", false, ""});
    }
    for (const Typed& t : typed) {
      SCOPED_TRACE(std::string(v.box) + " column " + std::to_string(v.column) + " 「" + t.text + "」");
      std::string message;
      // The materials dialog answers a strength above 60 as it is typed: the
      // box is set back to 60.
      const bool clamped = std::string(v.form) == "frmSDMaterialM" && std::string(v.box) == "txtrConFc" &&
                           (t.text == "1e999" || t.text == "61");
      if (clamped) {
        EXPECT_TRUE(DialogTakes(v, t.text, message));
        EXPECT_EQ(message, "適用範囲外です。Ｆｃは６０以下にして下さい。");
        EXPECT_EQ(v.held(), "60");
      } else if (*v.box) {
        SCOPED_TRACE("dialog");
        EXPECT_EQ(DialogTakes(v, t.text, message), t.taken) << message;
        if (t.taken) {
          EXPECT_EQ(v.held(), t.held);
        } else {
          EXPECT_NE(message, "");
        }
      }
      // Nothing pasted is no entry.
      for (const bool pasted : {false, true}) {
        if (v.column == 0 || (pasted && t.text.empty())) continue;
        SCOPED_TRACE(pasted ? "paste" : "table");
        EXPECT_EQ(TableTakes(v, t.text, message, pasted), t.taken) << message;
        if (t.taken) {
          EXPECT_EQ(v.held(), t.held);
        } else {
          EXPECT_NE(message.find("表の 1 行目 " + std::to_string(v.column + 1) + " 列目"), std::string::npos)
              << message;
        }
      }
      if (std::string(v.form) == "frmSDSectionDataM" && *v.box) {
        SCOPED_TRACE("direct choice");
        EXPECT_EQ(DirectChoiceTakes(v, t.text, message), t.taken) << message;
        if (t.taken) {
          EXPECT_EQ(v.held(), t.held);
        } else {
          EXPECT_NE(message, "");
          EXPECT_EQ(v.held(), v.wholeField ? "0" : "");
        }
      }
      {
        SCOPED_TRACE("reader");
        EXPECT_EQ(ReaderTakes(v, t.text, message), t.taken) << message;
        if (t.taken) {
          EXPECT_EQ(v.held(), t.held);
        }
      }
      // A QE factor that holds no number is named by the run itself, for the
      // kinds that need one.
      const bool qeLeftToTheRun =
          t.text == "abc" && (std::string(v.box) == "txtrGQE" || std::string(v.box) == "txtrCQE");
      if (Holdable(v, t.text) && !qeLeftToTheRun) {
        SCOPED_TRACE("before the run");
        EXPECT_EQ(PreRunTakes(v, t.text, message), t.taken) << message;
        const std::string where = std::string(v.form) == "frmSDControlM"    ? "算定条件の"
                                  : std::string(v.form) == "frmSDMaterialM" ? "材料定義の"
                                                                            : "断面 C1 の";
        if (!t.taken) {
          EXPECT_EQ(message.rfind(where, 0), 0u) << message;
        }
      }
    }
  }
}

// A yield-moment factor is used by the methods of Qd 「比較」 and 「Myから算定」:
// there nothing or 0 would make the design shear the long-term shear alone
// (or none), so the dialog, the file and the check before a run each refuse
// it, naming the entry; 「QEを割増し」 does not use it and takes either.
TEST_F(DesignValueRulesTest, AYieldMomentFactorTheMethodUsesIsAboveZero) {
  using C = DesignControlRecord;
  const struct {
    const char* box;
    int32_t C::*method;
    std::string C::*factor;
    const char* name;
  } members[] = {{"txtrGMy", &C::RcBeamShearMethod, &C::RcBeamMyFactor, "ＲＣ梁 Ｍｙの割増率"},
                 {"txtrCMy", &C::RcColumnShearMethod, &C::RcColumnMyFactor, "ＲＣ柱 Ｍｙの割増率"}};
  for (const auto& m : members)
    for (int32_t method : {0, 1, 2})
      for (const std::string text : {"", "0", "1.1"}) {
        SCOPED_TRACE(std::string(m.box) + " method " + std::to_string(method) + " 「" + text + "」");
        ExpectNeededConditionTaken(
            m.box, [&] { DesignControl.*m.method = method; }, m.factor, text, method == 1 || text == "1.1",
            m.name);
      }
}

// The holes a steel member's conditions deduct are of its bolt, and its web
// loss of its rate: where the deduction is chosen (0 「控除する」) a blank
// (or a bolt of 0) would deduct nothing, so the dialog, the file and the
// check before a run each refuse it, naming the entry; not deducted, either
// is taken.
TEST_F(DesignValueRulesTest, TheBoltAndWebRateADeductionUsesAreGiven) {
  using C = DesignControlRecord;
  const struct {
    const char* box;
    int32_t C::*deducted;
    std::string C::*value;
    const char* name;
    bool zeroRefused;
  } members[] = {{"txtnGBolt", &C::SteelBeamFlangeHoles, &C::SteelBeamBoltDiameter, "鉄骨梁 ボルト径(mm)", true},
                 {"txtnCBolt", &C::SteelColumnFlangeHoles, &C::SteelColumnBoltDiameter, "鉄骨柱 ボルト径(mm)", true},
                 {"txtsGWebRR", &C::SteelBeamWebHoles, &C::SteelBeamWebReduction, "鉄骨梁 ウェブ低減率(%)", false},
                 {"txtsCWebRR", &C::SteelColumnWebHoles, &C::SteelColumnWebReduction, "鉄骨柱 ウェブ低減率(%)", false}};
  for (const auto& m : members)
    for (int32_t deducted : {0, 1})
      for (const std::string text : {"", "0", "20"}) {
        SCOPED_TRACE(std::string(m.box) + " deducted " + std::to_string(deducted) + " 「" + text + "」");
        const bool taken = deducted == 1 || text == "20" || (text == "0" && !m.zeroRefused);
        ExpectNeededConditionTaken(
            m.box, [&] { DesignControl.*m.deducted = deducted; }, m.value, text, taken, m.name);
      }
}

// The steel beams' common bracing, intermediate (3), braces them at its
// spacing: blank or 0 it would brace them nowhere or everywhere, so the
// dialog, the file and the check before a run each refuse it, naming the
// entry; under the other kinds it is not used and either is taken.
TEST_F(DesignValueRulesTest, TheSpacingOfAnIntermediateBracingIsGiven) {
  for (int32_t kind : {1, 2, 3})
    for (const std::string text : {"", "0", "3000"}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + " 「" + text + "」");
      ExpectNeededConditionTaken(
          "txtBK2G", [&] { DesignControl.SteelBeamBracingKind = kind; }, &DesignControlRecord::SteelBeamBracingSpacing,
          text, kind != 3 || text == "3000", "梁横補剛 間隔の最大値(mm)");
    }
}

// The blank-rule table, row by row: every way in (the dialog, the
// design-section table, the reader, the check before a run) refuses a blank
// exactly where the row does, naming the input as the row names it, under
// every Qd method of the beams and the columns; a blank that is taken is held
// blank (or 0), and the rows that refuse a blank only where a run needs it
// leave it to the run. The fields with no row are taken blank everywhere.
TEST_F(DesignValueRulesTest, EveryBlankRuleHoldsAlikeOnEveryWayIn) {
  std::vector<const DesignBlankRow*> walked;
  for (const Value& v : EveryDesignValue()) {
    const DesignBlankRow* row = BlankRowOf(v);
    if (row) walked.push_back(row);
    const std::string name = row ? DesignBlankInputName(*row) : "";
    const bool byMethod = row && (row->where == BlankWhere::BeamMyUsed || row->where == BlankWhere::ColumnMyUsed);
    for (int32_t method : byMethod ? std::vector<int32_t>{0, 1, 2} : std::vector<int32_t>{1}) {
      SCOPED_TRACE(std::string(v.box) + " column " + std::to_string(v.column) + " method " + std::to_string(method));
      const auto conditions = [&] {
        Start();
        DesignControl.RcBeamShearMethod = DesignControl.RcColumnShearMethod = method;
        model::ModelHeader.AnalysisCaseCount = 150;
      };
      conditions();
      const bool refused = row && BlankRefusedByEntries(*row, DesignControl);
      std::string message;
      if (*v.box) {
        EXPECT_EQ(DialogTakes(v, "", message, conditions), !refused) << message;
        if (refused) {
          EXPECT_NE(message.find(name), std::string::npos) << message;
        }
      }
      conditions();
      v.put("");
      message = DesignDataNumbersRefusal();
      EXPECT_EQ(message.empty(), !refused) << message;
      if (refused) {
        EXPECT_NE(message.find(name), std::string::npos) << message;
      }
      // The file holds the cases the fixture has (a count the case table
      // does not hold would write rows without numbers).
      const auto methods = [&] {
        Start();
        DesignControl.RcBeamShearMethod = DesignControl.RcColumnShearMethod = method;
      };
      methods();
      v.put("98765");
      EXPECT_EQ(ReadTakesInPlaceOf("98765", "", folder_.File("design.dat"), methods, message), !refused) << message;
      if (refused) {
        EXPECT_NE(message.find(name), std::string::npos) << message;
      }
    }
  }
  // Every row of the table with an entry of its own was walked; the others
  // (grades chosen from lists, the run's defaults) are the run's.
  for (const DesignBlankRow& row : DesignBlankRules()) {
    if (std::find(walked.begin(), walked.end(), &row) != walked.end()) continue;
    SCOPED_TRACE(DesignBlankInputName(row));
    EXPECT_FALSE(BlankRefusedByEntries(row, DesignControl) && row.input == DesignInputOf::Section);
  }
}

// A refusal names the entry, the text and the range the value may take: the
// long-term case never offers the 0 it refuses.
TEST_F(DesignValueRulesTest, ARefusalStatesTheRangeTheValueTakes) {
  const struct {
    Value value;
    const char* typed;
    const char* message;
  } cases[] = {
      {{"frmSDControlM", "txtOTL", 0, Kind::LongCase, nullptr, nullptr}, "1e999",
       "長期荷重用解析ケース番号の「1e999」は扱える数値の範囲を超えています。長期荷重用解析ケース番号には１～１５０の整数を"
       "入力して下さい。"},
      {{"frmSDControlM", "txtOTL", 0, Kind::LongCase, nullptr, nullptr}, "0",
       "長期荷重用解析ケース番号の「0」は範囲外です。長期荷重用解析ケース番号には１～１５０の整数を入力して下さい。"},
      {{"frmSDControlM", "txtOTXP", 0, Kind::Case, nullptr, nullptr}, "2.6",
       "水平または短期荷重Ｘ方向正載荷解析ケース番号の「2.6」は整数ではありません。水平または短期荷重Ｘ方向正載荷解析ケース番号には"
       "０～１５０の整数を入力して下さい。"},
      {{"frmSDControlM", "txtrGMy", 0, Kind::Size, nullptr, nullptr}, "1e999",
       "ＲＣ梁 Ｍｙの割増率の「1e999」は扱える数値の範囲を超えています。ＲＣ梁 Ｍｙの割増率には０以上の数値を入力して下さい。"},
      {{"frmSDMaterialM", "txte", 0, Kind::Size, nullptr, nullptr}, "1e999",
       "ヤング係数比の「1e999」は扱える数値の範囲を超えています。ヤング係数比には０以上の数値を入力して下さい。"},
      {{"frmSDMaterialM", "txtrConFc", 0, Kind::Strength, nullptr, nullptr}, "0",
       "設計基準強度 (N/mm2)の「0」は範囲外です。設計基準強度 (N/mm2)には０より大きい６０以下の数値を入力して下さい。"},
      {{"frmSDSectionDataM", "txtrMBarN1", 0, Kind::Count, nullptr, nullptr}, "-4",
       "主筋 本数(上/Ｘ)の「-4」は範囲外です。主筋 本数(上/Ｘ)には０以上の整数を入力して下さい。"},
      {{"frmSDSectionDataM", "txtrB", 0, Kind::Signed, nullptr, nullptr}, "1e999",
       "ＲＣ Ｂ (mm)の「1e999」は扱える数値の範囲を超えています。ＲＣ Ｂ (mm)には数値を入力して下さい。"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.value.box) + " " + c.typed);
    std::string message;
    EXPECT_FALSE(DialogTakes(c.value, c.typed, message));
    EXPECT_EQ(message, c.message);
  }
  // The table names the cell and its column's title.
  std::string message;
  const Value pitch{"", "", 14, Kind::Size, nullptr, nullptr};
  EXPECT_FALSE(TableTakes(pitch, "1e999", message));
  EXPECT_EQ(message,
            "表の 1 行目 15 列目の剪断 ﾋﾟｯﾁの「1e999」は扱える数値の範囲を超えています。剪断 ﾋﾟｯﾁには０以上の数値を入力して"
            "下さい。");
}

// A steel grade typed as a number is a code of the list or a design strength
// F the design is written for (215 to 440): 1e999 (which left the steel
// beams' shear ratio at 0.00), 1e300 (every column's ratio 0.00 to 0.06) or
// 2350 typed for 235 (a tenth of every ratio) is refused by the dialog, the
// table typed and pasted, the reader and the check before the run alike,
// each naming the flange or the web it was given for.
TEST_F(DesignValueRulesTest, ASteelGradeOutsideTheDesignsStrengthsIsRefusedEverywhereNamingItsPlate) {
  struct Grade {
    Value value;
    const char* name;  // as every refusal names it
  };
  const auto grade = [](const char* form, const char* box, int column, TextField f, const char* name) {
    return Grade{Value{form, box, column, Kind::Size, PutText(f), HeldText(f)}, name};
  };
  const Grade grades[] = {
      grade("frmSDSectionDataM", "cmbsFK", 20, []() -> std::string& { return UserDesignSections.at(1).FlangeSteelGrade; },
            "フランジ鋼材種別"),
      grade("frmSDSectionDataM", "cmbsWK", 21, []() -> std::string& { return UserDesignSections.at(1).WebSteelGrade; },
            "ウェブ鋼材種別"),
      grade("frmSDMaterialM", "cmbsGFK", 0, []() -> std::string& { return DesignMaterial.BeamFlangeSteelGrade; },
            "梁フランジ鋼材種別"),
      grade("frmSDMaterialM", "cmbsGWK", 0, []() -> std::string& { return DesignMaterial.BeamWebSteelGrade; },
            "梁ウェブ鋼材種別"),
      grade("frmSDMaterialM", "cmbsCFK", 0, []() -> std::string& { return DesignMaterial.ColumnFlangeSteelGrade; },
            "柱フランジ鋼材種別"),
      grade("frmSDMaterialM", "cmbsCWK", 0, []() -> std::string& { return DesignMaterial.ColumnWebSteelGrade; },
            "柱ウェブ鋼材種別"),
  };
  struct Typed {
    const char* text;
    bool taken;
    const char* held;
  };
  const Typed typed[] = {
      {"1e999", false, ""}, {"-1e309", false, ""}, {"-325", false, ""}, {"1e300", false, ""},
      {"2350", false, ""},  {"441", false, ""},    {"214", false, ""},  {"8", false, ""},
      {"1.5", false, ""},   {"325", true, "325"},  {"215", true, "215"}, {"440", true, "440"},
      {"3", true, "3"},     {"４４０", true, "440"},
  };
  for (const Grade& g : grades) {
    const Value& v = g.value;
    for (const Typed& t : typed) {
      SCOPED_TRACE(std::string(v.box) + " 「" + t.text + "」");
      std::string message;
      const auto named = [&] { EXPECT_NE(message.find(g.name), std::string::npos) << message; };
      // Taken, and then held as the grade it names; or refused naming its plate.
      const auto judged = [&](bool taken) {
        EXPECT_EQ(taken, t.taken) << message;
        if (t.taken) {
          EXPECT_EQ(v.held(), t.held);
        } else {
          named();
        }
      };
      {
        SCOPED_TRACE("dialog");
        bool taken = false;
        // A combo box entry: typed as into a text box.
        hooks_.ExpectModalShow(v.form, [&](forms::Form& form) {
          auto* box = dynamic_cast<forms::ComboBox*>(form.FindControl(v.box));
          ASSERT_NE(box, nullptr);
          const std::vector<std::string> shown = Shown([&] {
            box->UserEdit(t.text);
            if (std::string(v.form) == "frmSDMaterialM") static_cast<design::FrmSDMaterialM&>(form).Command1_Click();
            else static_cast<design::FrmSDSectionDataM&>(form).Command5_Click();
          });
          taken = !form.Visible();
          message = shown.empty() ? "" : shown.front();
          if (form.Visible()) {
            form.Hide();
            forms::UnloadForm(form);
          }
        });
        Start();
        view::PickDialogShowModal(v.form);
        hooks_.VerifyAllConsumed();
        judged(taken);
      }
      for (const bool pasted : {false, true}) {
        if (v.column == 0) continue;
        SCOPED_TRACE(pasted ? "paste" : "table");
        judged(TableTakes(v, t.text, message, pasted));
      }
      {
        SCOPED_TRACE("reader");
        judged(ReaderTakes(v, t.text, message));
      }
      {
        SCOPED_TRACE("before the run");
        EXPECT_EQ(PreRunTakes(v, t.text, message), t.taken) << message;
        if (!t.taken) named();
      }
    }
  }
}

// One symbol, one design section: a member finds its section by its symbol,
// and of two sections bearing it the design used the first and never the
// other. The section dialog refuses a symbol another section bears (typed
// over a section's, or kept by the later of two that a file held), naming
// the section that bears it; the table refuses the later row, typed or
// pasted, naming the earlier; a file holding both opens (to be mended in
// the table) and the check before the run names both.
TEST_F(DesignValueRulesTest, ASymbolOfTwoSectionsIsRefusedAtInputAndBeforeTheRun) {
  const auto two = [](const char* first, const char* second) {
    Start();
    DesignControl.DesignSectionCount = 2;
    UserDesignSections.at(1).Symbol = first;
    UserDesignSections.at(2).Symbol = second;
    UserDesignSections.at(2).MemberKind = KindRcColumn;
  };
  const std::string repeatC2 = "断面記号「C2」は通し番号 2 の断面にもあります。同じ記号の断面は最初の一つしか使われないため、別の記号にして下さい。";
  const std::string repeatC1 = "断面記号「C1」は通し番号 1 の断面にもあります。同じ記号の断面は最初の一つしか使われないため、別の記号にして下さい。";
  const struct {
    const char* name;
    const char* first;  // the held symbols
    const char* second;
    int record;         // the record shown when the symbol is typed
    const char* typed;
    std::function<void(design::FrmSDSectionDataM&)> store;
    std::string refusal;  // "" taken
  } cases[] = {
      {"次 with the other's symbol typed", "C1", "C2", 1, "C2", [](auto& f) { f.Command2.UserClick(); }, repeatC2},
      {"前 with the other's symbol typed", "C1", "C2", 1, "C2", [](auto& f) { f.Command1.UserClick(); }, repeatC2},
      {"新規断面作成 with the other's symbol typed", "C1", "C2", 1, "C2", [](auto& f) { f.Command3.UserClick(); },
       repeatC2},
      {"保存・終了 with the other's symbol typed", "C1", "C2", 1, "C2", [](auto& f) { f.Command5.UserClick(); }, repeatC2},
      {"断面直接選択 with the other's symbol typed", "C1", "C2", 1, "C2", [](auto& f) { f.cmbChoisestrTY.SetListIndex(1); },
       repeatC2},
      {"the second of a file's two kept", "C1", "C1", 2, "C1", [](auto& f) { f.Command5.UserClick(); }, repeatC1},
      // The first of two is the one the design uses: it moves on.
      {"the first of a file's two kept", "C1", "C1", 1, "C1", [](auto& f) { f.Command2.UserClick(); }, ""},
      {"a symbol of its own", "C1", "C2", 1, "C3", [](auto& f) { f.Command5.UserClick(); }, ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    two(c.first, c.second);
    const std::vector<std::string> shown = SectionDialogShown(
        [&](design::FrmSDSectionDataM& f) {
          if (c.record == 2) f.Command2.UserClick();
          ASSERT_EQ(f.Current(), c.record);
        },
        [&](design::FrmSDSectionDataM& f) {
          f.cmbstrTY.UserEdit(c.typed);
          c.store(f);
        });
    if (c.refusal.empty()) {
      EXPECT_TRUE(shown.empty()) << shown.front();
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], c.refusal);
      EXPECT_EQ(analysis::OptionMModified, 0);  // nothing stored
      EXPECT_EQ(UserDesignSections.at(1).Symbol, c.first);
      EXPECT_EQ(UserDesignSections.at(2).Symbol, c.second);
    }
  }
  // The table: the later row refused, typed or pasted, naming the earlier.
  for (const bool pasted : {false, true}) {
    SCOPED_TRACE(pasted ? "pasted" : "typed");
    const Value symbol{"", "", 1, Kind::Signed, nullptr, nullptr};
    std::string message;
    Start();
    DesignControl.DesignSectionCount = 2;
    UserDesignSections.at(2).Symbol = "C2";
    bool taken = false;
    Play(201, [&](FrmDataTable& d) {
      clipboard_.text = "C2";
      taken = OkTakes(d, [&] {
        if (pasted) {
          d.msgTable.UserMoveTo(1, 1);
          d.Editor.mnuEditItem_Click(forms::GridPaste);
        } else {
          d.msgTable.SetTextMatrix(1, 1, "C2");
        }
      }, message);
    }, false);
    EXPECT_FALSE(taken);
    EXPECT_EQ(message, "表の 2 行目 2 列目の断面記号「C2」は 1 行目にもあります。同じ記号の断面は最初の一つしか使われないため、別の記号にして下さい。");
    EXPECT_EQ(UserDesignSections.at(1).Symbol, "C1");
  }
  // A file holding both opens; the run is refused naming both.
  two("C1", "C2");
  std::string message;
  EXPECT_TRUE(ReadTakesInPlaceOf("C2", "C1", folder_.File("repeat.dat"), [] { Start(); }, message)) << message;
  ASSERT_EQ(DesignControl.DesignSectionCount, 2);
  EXPECT_EQ(UserDesignSections.at(2).Symbol, "C1");
  EXPECT_EQ(DesignDataNumbersRefusal(),
            "断面定義の 2 番目の断面記号「C1」は 1 番目の断面にもあります。同じ記号の断面は最初の一つしか使われないため、別の記号にして下さい。");
}

// A cover of half the section or more puts the bars on or beyond its
// centre: the dialog and the table refuse it naming the field, and a file
// holding one opens but its run is refused. A column is measured by its
// smaller side, a circle (no depth) by its diameter, a beam by its depth.
TEST_F(DesignValueRulesTest, ACoverOfHalfTheSectionIsRefusedAtInputAndBeforeTheRun) {
  const struct {
    const char* name;
    int kind;
    const char* B;
    const char* D;
    const char* dt;
    std::string words;  // after the field's name and value; "" taken
  } cases[] = {
      {"column under half", 2, "600", "600", "299", ""},
      {"column at half", 2, "600", "600", "300",
       "は断面の丈の半分 300 以上です。主筋が断面の中心を越えてしまうため、それより小さい値にして下さい。"},
      {"column, half the narrower width", 6, "400", "800", "200",
       "は断面の幅の半分 200 以上です。主筋が断面の中心を越えてしまうため、それより小さい値にして下さい。"},
      {"circle", 2, "500", "", "260",
       "は断面の直径の半分 250 以上です。主筋が断面の中心を越えてしまうため、それより小さい値にして下さい。"},
      {"beam by its depth", 1, "300", "700", "299", ""},
      {"beam beyond half", 1, "300", "600", "310",
       "は断面の丈の半分 300 以上です。主筋が断面の中心を越えてしまうため、それより小さい値にして下さい。"},
      {"steel beam has no cover", 3, "300", "600", "310", ""},
  };
  const auto held = [](const auto& c) {
    Start();
    DesignSectionRecord& r = UserDesignSections.at(1);
    r.MemberKind = DesignKindOf(c.kind);
    r.RcWidth = c.B;
    r.RcDepth = c.D;
    r.RcDt = "60";
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each way names dt as it calls it: the dialog by its label, the table
    // and the run by the column's name.
    const std::string tail = std::string(" ") + c.dt + " " + c.words;
    const int column = design::DesignSectionFieldOf(UserDesignSections.at(1), &UserDesignSections.at(1).RcDt);
    const std::string entry = design::DesignSectionEntryName(column);
    // The dialog: typed and stored with 保存・終了.
    held(c);
    const std::vector<std::string> shown = SectionDialogShown([](design::FrmSDSectionDataM&) {},
                                                             [&](design::FrmSDSectionDataM& f) {
                                                               f.txtrdt.UserEdit(c.dt);
                                                               f.Command5.UserClick();
                                                             });
    if (c.words.empty()) {
      EXPECT_TRUE(shown.empty()) << shown.front();
      EXPECT_EQ(UserDesignSections.at(1).RcDt, c.dt);
    } else {
      ASSERT_EQ(shown.size(), 1u);
      EXPECT_EQ(shown[0], "ＲＣ dt (mm)" + tail);
      EXPECT_EQ(UserDesignSections.at(1).RcDt, "60");  // nothing stored
    }
    // The table: the cell refused, the table as it was.
    held(c);
    std::string message;
    bool taken = false;
    Play(201, [&](FrmDataTable& d) {
      taken = OkTakes(d, [&] { d.msgTable.SetTextMatrix(1, column, c.dt); }, message);
    }, false);
    EXPECT_EQ(taken, c.words.empty()) << message;
    if (!c.words.empty()) {
      EXPECT_EQ(message, "表の 1 行目 " + std::to_string(column + 1) + " 列目の" + entry + tail);
      EXPECT_EQ(UserDesignSections.at(1).RcDt, "60");
    }
    // Held from a file: the run is refused naming the section.
    held(c);
    UserDesignSections.at(1).RcDt = c.dt;
    EXPECT_EQ(DesignDataNumbersRefusal(), c.words.empty() ? "" : "断面 C1 の" + entry + tail);
  }
}

}  // namespace
}  // namespace zelk::tables
