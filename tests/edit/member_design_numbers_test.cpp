// The texts of a frame member's and a truss's line that the section design
// reads as numbers (face lengths, joint positions, buckling factors) meet one
// rule on every way in: the member and truss dialogs, the member and truss
// tables and the reader. A letter or a number past the range of a Double is
// refused, and so is a negative buckling factor (none is meaningful, and the
// design would silently take the common one); a negative face length stands
// for the end of the rigid zone and is kept. Full-width digits are the digits
// they show and are kept in half width, as the design reads them. Before,
// the dialogs and the reader kept any text, which the design read as 0.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "edit/FrmMemberInf.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/MemberDialogFixture.h"
#include "model/ElementId.h"
#include "model/MemberDesignTexts.h"
#include "model/NumberRule.h"
#include "support/ReaderModel.h"
#include "tables/DataTableState.h"
#include "tables/FrmDataTable.h"

namespace zelk::edit::test {
namespace {

using model::DesignNumberField;
using model::DesignNumberKind;

// One design text of a member or a truss.
struct Target {
  bool truss;
  std::size_t k;  // in FrameMemberDesignNumbers or TrussDesignNumbers
  const DesignNumberField& field() const {
    return truss ? model::TrussDesignNumbers[k] : model::FrameMemberDesignNumbers[k];
  }
};

// What an entry did: the messages shown and the text the model then holds.
struct Outcome {
  std::vector<std::string> shown;
  std::string kept;
};

class MemberDesignNumbersTest : public ElementDialogFixture {
 protected:
  void SetUp() override {
    ElementDialogFixture::SetUp();
    testsupport::MemberAdd(3, 1, 2, g1);
    testsupport::TrussAdd(30, 5, 6, g1);
    model::MaxMemberNoSet();
    // Every text at a value its rule takes, so a refusal keeps it.
    for (const DesignNumberField& f : model::FrameMemberDesignNumbers)
      model::DesignNumberText(model::FrameMemberTable[1], f) = "0.5";
    for (const DesignNumberField& f : model::TrussDesignNumbers) model::DesignNumberText(model::TrussTable[1], f) = "0.5";
    model::ModelModified = 0;
  }

  static std::string& Held(const Target& t) {
    if (t.truss) {
      const auto row = static_cast<std::size_t>(model::TrussIndexByNumber[30]);
      return model::DesignNumberText(model::TrussTable.at(row), t.field());
    }
    return model::DesignNumberText(Member(3), t.field());
  }

  // Runs `act` with every message box recorded and answered OK.
  static Outcome Entering(const Target& t, const std::function<void()>& act) {
    Outcome o;
    const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
      o.shown.push_back(prompt);
      return static_cast<int>(platform::vbOK);
    });
    act();
    platform::SetMsgBoxHook(old);
    o.kept = Held(t);
    return o;
  }

  Outcome ByDialog(const Target& t, const std::string& text) {
    return Entering(t, [&] {
      if (t.truss) {
        FrmTRUSSInf& f = frmTRUSSInf();
        model::ListAssign(model::SelectedElementList, {model::TrussId(1)});
        f.txtMemberNo.SetText("30");
        f.Show(forms::vbModeless);
        (t.k == 0 ? f.txtBK1 : f.txtBK2).SetText(text);
        f.Command1.UserClick();
      } else {
        FrmMemberInf& f = frmMemberInf();
        model::ListAssign(model::SelectedElementList, {static_cast<int32_t>(Row(3))});
        f.txtMemberNo.SetText("3");
        view::ElementDialogMode = view::ElementStep::None;
        f.Show(forms::vbModeless);
        forms::TextBox* boxes[] = {&f.txtFL1J, &f.txtFL2J, &f.txtFL1K, &f.txtFL2K,
                                   &f.txtJDJ,  &f.txtJDK,  &f.txtBK1,  &f.txtBK2};
        boxes[t.k]->SetText(text);
        f.Command1.UserClick();
      }
    });
  }

  Outcome ByTable(const Target& t, const std::string& text) {
    return Entering(t, [&] {
      hooks.ExpectModalShow("frmDataTable", [&](forms::Form& form) {
        auto& d = static_cast<tables::FrmDataTable&>(form);
        d.msgTable.SetTextMatrix(1, t.truss ? 8 + static_cast<int>(t.k) : 23 + static_cast<int>(t.k), text);
        d.cmdOK.UserClick();
        if (d.Visible()) d.cmdCansel.UserClick();
      });
      tables::DataTableOpen(t.truss ? 13 : 12, false);
    });
  }

  // The model written with the text in place and read again.
  Outcome ByReader(const Target& t, const std::string& text) {
    Held(t) = text;
    const std::string bytes = model::reader_test::WrittenBytes();
    model::reader_test::Folder folder("design_numbers");
    model::reader_test::WriteBytes(folder.File("model.dat"), model::DataFileEncode(bytes));
    model::reader_test::EmptyModel();
    Outcome o = Entering(t, [&] { model::reader_test::ReadV75(folder.File("model.dat")); });
    if (model::DataFilePath.empty()) o.kept = "(not read)";
    return o;
  }
};

TEST_F(MemberDesignNumbersTest, EveryWayInTakesWhatTheRuleTakesAndRefusesTheRestByName) {
  std::vector<Target> targets;
  for (std::size_t k = 0; k < model::FrameMemberDesignNumbers.size(); ++k) targets.push_back({false, k});
  for (std::size_t k = 0; k < model::TrussDesignNumbers.size(); ++k) targets.push_back({true, k});
  struct Path {
    const char* name;
    std::function<Outcome(const Target&, const std::string&)> enter;
  };
  const Path paths[] = {{"dialog", [this](const Target& t, const std::string& v) { return ByDialog(t, v); }},
                        {"table", [this](const Target& t, const std::string& v) { return ByTable(t, v); }},
                        {"reader", [this](const Target& t, const std::string& v) { return ByReader(t, v); }}};
  struct Value {
    std::string typed;
    // What is kept when taken; refused where the field's sign is fixed.
    std::string kept;
    bool refusedEverywhere;
    bool refusedWhereNotNegative;
  };
  const Value values[] = {
      {"abc", "", true, true},
      {"1e999", "", true, true},
      {"-4", "-4", false, true},
      {"", "", false, false},
      {"１.５", "1.5", false, false},
      {"2.25", "2.25", false, false},
  };
  for (const Target& t : targets)
    for (const Value& v : values)
      for (const Path& p : paths) {
        SCOPED_TRACE(std::string(t.field().name) + " / " + v.typed + " / " + p.name);
        TearDown();
        SetUp();
        const Outcome o = p.enter(t, v.typed);
        const bool refused =
            v.refusedEverywhere || (v.refusedWhereNotNegative && t.field().kind == DesignNumberKind::BucklingFactor);
        if (!refused) {
          EXPECT_TRUE(o.shown.empty()) << o.shown.front();
          EXPECT_EQ(vb::Trim(o.kept), v.kept);
          continue;
        }
        EXPECT_EQ(o.shown.size(), 1u);
        if (o.shown.empty()) continue;
        const std::string& m = o.shown.front();
        EXPECT_NE(m.find("「" + v.typed + "」"), std::string::npos) << m;
        // The dialog and the reader name the field, the table its cell.
        const std::string named = std::string(p.name) == "table"                              ? "列目"
                                  : t.field().kind == DesignNumberKind::JointPosition ? "面の位置"
                                                                                      : t.field().name;
        EXPECT_NE(m.find(named), std::string::npos) << m;
        if (std::string(p.name) == "reader") {
          EXPECT_EQ(o.kept, "(not read)");
          EXPECT_NE(m.find(t.truss ? "TRUSS" : "MEMBER"), std::string::npos) << m;
        } else {
          EXPECT_EQ(o.kept, "0.5");
          EXPECT_EQ(model::ModelModified, 0);
        }
      }
}

}  // namespace
}  // namespace zelk::edit::test
