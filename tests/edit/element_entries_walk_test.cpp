// Trusses and walls stored the same whether their dialog adds or changes
// them as the user does or the add and modify run alone on the entries.
//
// Inventory. A truss's entries: the number (typed, blank, zero, in use,
// signed, beyond the maps), the I and J nodes (plain, padded, full-width,
// zero, signed, a node that does not exist, too long for the field), the
// section symbol (a section's, blank and "0" for the default 9999, full-width,
// a symbol no section has: asked, agreed or cancelled; a reserved one), 通常材
// or 引張材, the two drawing texts (blank, zero, signed, padded, full-width,
// longer than the field), the design symbol (blank, full-width) and the two
// buckling factors (blank, zero, signed, padded, full-width, letters, past
// the range). A wall's entries: the number (as the truss's), the four corners
// (plain, padded, full-width, zero, a node that does not exist, too long),
// the material (plain, blank, zero, signed, too long), the method (壁厚,
// 断面記号, 直接入力) and the four parameters (blank, zero, signed, padded,
// full-width, letters, longer than their twelve characters, a section's
// symbol, a reserved one). A number too long for its field, or not whole,
// the dialog refuses itself before it reads its entries (its own number
// check); the modify alone refuses it as too large (TheRefusedEntryIsNamed).
// Each path: the dialog opened for an add, the
// entries typed, "部材追加"; the dialog on a selected element, the entries
// typed, "修正＆終了"; and the add or the modify alone with the entries. The
// oracle: the data file the model writes, the highest numbers and every
// message said, equal between the dialog and the operation alone.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <sstream>

#include "edit/ElementEntries.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "edit/MemberDialogFixture.h"
#include "edit/TrussEntries.h"
#include "edit/WallEntries.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ListAccess.h"
#include "model/ModelCapacity.h"
#include "model/ModelChanged.h"
#include "platform/MsgBox.h"

namespace zelk::edit::test {
namespace {

using model::ModelHeader;

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// What an add or a modify leaves that the user can save or see said.
struct Outcome {
  std::string file;
  int32_t maxTruss = 0, maxWall = 0, trusses = 0, walls = 0, sections = 0;
  std::vector<std::string> said;
  bool operator==(const Outcome&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Outcome& o) {
  out << "trusses " << o.trusses << " (max " << o.maxTruss << "), walls " << o.walls << " (max " << o.maxWall
      << "), sections " << o.sections << "\nsaid:";
  for (const std::string& s : o.said) out << " [" << s << "]";
  std::istringstream in(o.file);
  out << "\n";
  for (std::string line; std::getline(in, line);)
    if (line.rfind("TRUSS", 0) == 0 || line.rfind("WALL", 0) == 0 || line.rfind("SECT", 0) == 0) out << line << "\n";
  return out;
}

// Runs `run`, answering every message `answer` when it asks yes-or-no or
// OK-or-cancel, OK otherwise; what the model then holds and what was said.
Outcome Ran(int answer, const std::function<void()>& run) {
  Outcome o;
  const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int style, const std::string&) {
    o.said.push_back(prompt);
    const int buttons = style & 0xF;
    if (buttons == platform::vbYesNo || buttons == platform::vbOKCancel) return answer;
    return static_cast<int>(platform::vbOK);
  });
  run();
  platform::SetMsgBoxHook(old);
  model::DataFileFieldFault fault;
  EXPECT_TRUE(model::DataFileTextBuild(0, 0, o.file, &fault)) << fault.keyword << " " << fault.text;
  o.maxTruss = model::MaxTrussNumber;
  o.maxWall = model::MaxWallNumber;
  o.trusses = ModelHeader.TrussCount;
  o.walls = ModelHeader.WallCount;
  o.sections = ModelHeader.SectionCount;
  return o;
}

struct TrussCase {
  const char* what;
  TrussEntries e;
  int answer = platform::vbOK;
};

TrussEntries Truss(std::string number, std::string i, std::string j, std::string section = "G1") {
  TrussEntries e;
  e.number = std::move(number);
  e.nodeI = std::move(i);
  e.nodeJ = std::move(j);
  e.section = std::move(section);
  return e;
}

std::vector<TrussCase> TrussCases() {
  std::vector<TrussCase> cases;
  const auto add = [&](const char* what, TrussEntries e, int answer = platform::vbOK) {
    cases.push_back({what, std::move(e), answer});
  };
  add("plain, a section's symbol", Truss("7", "1", "6"));
  add("blank symbol: the default", Truss("7", "1", "6", ""));
  add("symbol 0: the default", Truss("7", "1", "6", "0"));
  add("full-width symbol and nodes", Truss("８", "６", "７", "Ｇ１"));
  add("padded nodes and number", Truss(" 9 ", " 2", "5 "));
  add("a new symbol agreed", Truss("7", "1", "6", "N7"));
  add("a new symbol cancelled", Truss("7", "1", "6", "N7"), platform::vbCancel);
  add("a reserved symbol", Truss("7", "1", "6", "truss"));
  add("number 0", Truss("0", "1", "6"));
  add("number blank", Truss("", "1", "6"));
  add("number in use", Truss("5", "1", "6"));
  add("number in use, signed", Truss("-5", "1", "6"));
  add("number beyond the maps", Truss("100001", "1", "6"));
  add("a node that does not exist", Truss("7", "1", "99"));
  add("a signed node", Truss("7", "-1", "6"));
  add("an end node 0", Truss("7", "0", "6"));
  TrussEntries e = Truss("7", "1", "6");
  e.tensionOnly = true;
  e.drawI = "-0.25";
  e.drawJ = "0";
  e.designSymbol = "ＴＳ１";
  e.bucklingX = "0";
  e.bucklingY = "-1.5";
  add("tension, signed and zero texts", e);
  e = Truss("7", "1", "6");
  e.drawI = " 250 ";
  e.drawJ = "１２３４５６７８９０１２３";
  e.bucklingX = " 0.7";
  e.bucklingY = "１．２";
  add("padded, full-width, too-long texts", e);
  e = Truss("7", "1", "6");
  e.bucklingX = "K1";
  add("a buckling factor in letters", e);
  e = Truss("7", "1", "6");
  e.bucklingY = "1e999";
  add("a buckling factor past the range", e);
  return cases;
}

class ElementEntriesWalk : public ElementDialogFixture {
 protected:
  // The model each path starts from: truss 5 (1-2, G1), wall 40 (1 2 5 6).
  void Start() {
    forms::DiscardAllForms();
    ElementDialogFixture::SetUp();
    testsupport::TrussAdd(5, 1, 2, g1);
    testsupport::WallAdd(40, {1, 2, 5, 6});
    model::WallTable[1].MaterialNo = 1;
    model::MaxMemberNoSet();  // as a model read from its file
  }
  static void Type(FrmTRUSSInf& f, const TrussEntries& e) {
    f.txtMemberNo.SetText(e.number);
    f.txtmj.SetText(e.nodeI);
    f.txtmk.SetText(e.nodeJ);
    f.txtmty.SetText(e.section);
    f.optnT[e.tensionOnly ? 1 : 0].SetValue(true);
    f.txtDIL.SetText(e.drawI);
    f.txtDJL.SetText(e.drawJ);
    f.txtSDTY.SetText(e.designSymbol);
    f.txtBK1.SetText(e.bucklingX);
    f.txtBK2.SetText(e.bucklingY);
  }
  static void Type(FrmWallElementInf& f, const WallEntries& e) {
    f.txtmNo.SetText(e.number);
    for (int c = 1; c <= 4; ++c) f.txtNo[c].SetText(e.corners[At(c - 1)]);
    f.txtMAT.SetText(e.material);
    f.optk[static_cast<int>(e.method)].SetValue(true);
    f.txtP1.SetText(e.parameters[0]);
    f.txtP2.SetText(e.parameters[1]);
    f.txtP3.SetText(e.parameters[2]);
    f.txtP4.SetText(e.parameters[3]);
  }
};

TEST_F(ElementEntriesWalk, ATrussAddedByItsDialogIsTheTrussItsEntriesAdd) {
  for (const TrussCase& c : TrussCases()) {
    SCOPED_TRACE(c.what);
    Start();
    const Outcome byDialog = Ran(c.answer, [&] {
      FrmTRUSSInf& f = frmTRUSSInf();
      f.AddModeSet();
      f.Show(forms::vbModeless);
      Type(f, c.e);
      f.Command6.UserClick();
    });
    Start();
    const Outcome alone = Ran(c.answer, [&] {
      if (TrussEntriesAdd(c.e)) model::ModelChanged();
    });
    EXPECT_EQ(alone, byDialog);
  }
}

TEST_F(ElementEntriesWalk, ATrussChangedByItsDialogIsTheTrussItsEntriesChange) {
  for (TrussCase c : TrussCases()) {
    SCOPED_TRACE(c.what);
    if (c.e.number == "7" || c.e.number == "８" || c.e.number == " 9 ") c.e.number = "5";  // the truss's own
    Start();
    const Outcome byDialog = Ran(c.answer, [&] {
      FrmTRUSSInf& f = frmTRUSSInf();
      model::ListAssign(model::SelectedElementList, {model::TrussId(1)});
      f.txtMemberNo.SetText("5");
      f.Show(forms::vbModeless);
      Type(f, c.e);
      f.Command1.UserClick();
    });
    Start();
    // The dialog's end takes the highest numbers from the model afterwards.
    const Outcome alone = Ran(c.answer, [&] {
      TrussEntriesModify(1, c.e);
      model::MaxMemberNoSet();
    });
    EXPECT_EQ(alone, byDialog);
  }
}

struct WallCase {
  const char* what;
  WallEntries e;
};

WallEntries Wall(std::string number, std::array<std::string, 4> corners, WallMethod method = WallMethod::Thickness,
                 std::array<std::string, 4> parameters = {"0.2", "", "", ""}) {
  WallEntries e;
  e.number = std::move(number);
  e.corners = std::move(corners);
  e.material = "1";
  e.method = method;
  e.parameters = std::move(parameters);
  return e;
}

std::vector<WallCase> WallCases() {
  using enum WallMethod;
  std::vector<WallCase> cases = {
      {"plain thickness", Wall("41", {"2", "3", "6", "7"})},
      {"padded and full-width corners", Wall("４２", {" 2", "３", "6 ", "７"})},
      {"factors blank, zero, signed, padded", Wall("41", {"2", "3", "6", "7"}, Thickness, {"0.15", "0", "-0.5", " 1 "})},
      {"full-width factor", Wall("41", {"2", "3", "6", "7"}, Thickness, {"０．２", "", "", ""})},
      {"a thickness in letters", Wall("41", {"2", "3", "6", "7"}, Thickness, {"W1", "", "", ""})},
      {"a factor past the range", Wall("41", {"2", "3", "6", "7"}, Thickness, {"0.2", "", "1e999", ""})},
      {"a thickness longer than its field",
       Wall("41", {"2", "3", "6", "7"}, Thickness, {"0.123456789012345", "", "", ""})},
      {"a section's symbol", Wall("41", {"2", "3", "6", "7"}, Section, {"G1", "0.5", "", ""})},
      {"a full-width section symbol", Wall("41", {"2", "3", "6", "7"}, Section, {"Ｇ１", "", "", ""})},
      {"a symbol no section has", Wall("41", {"2", "3", "6", "7"}, Section, {"W9", "", "", ""})},
      {"a reserved symbol", Wall("41", {"2", "3", "6", "7"}, Section, {"WALL", "", "", ""})},
      {"direct areas and moment", Wall("41", {"2", "3", "6", "7"}, Direct, {"0.3", "0.4", "-0.001", "ignored"})},
      {"direct, an area in letters", Wall("41", {"2", "3", "6", "7"}, Direct, {"A", "0.4", "0.1", ""})},
      {"number 0", Wall("0", {"2", "3", "6", "7"})},
      {"number blank", Wall("", {"2", "3", "6", "7"})},
      {"number in use", Wall("40", {"2", "3", "6", "7"})},
      {"number in use, signed", Wall("-40", {"2", "3", "6", "7"})},
      {"number beyond the maps", Wall("100001", {"2", "3", "6", "7"})},
      {"a corner that does not exist", Wall("41", {"2", "3", "6", "99"})},
      {"a signed corner", Wall("41", {"-2", "3", "6", "7"})},
      {"a corner 0", Wall("41", {"2", "0", "6", "7"})},
  };
  WallEntries e = Wall("41", {"2", "3", "6", "7"});
  for (const char* material : {"", "0", "-3"}) {
    e.material = material;
    cases.push_back({"material blank, zero, signed, too long", e});
  }
  return cases;
}

TEST_F(ElementEntriesWalk, AWallAddedByItsDialogIsTheWallItsEntriesAdd) {
  for (const WallCase& c : WallCases()) {
    SCOPED_TRACE(c.what + std::string(" / material [") + c.e.material + "]");
    Start();
    const Outcome byDialog = Ran(platform::vbOK, [&] {
      FrmWallElementInf& f = frmWallElementInf();
      f.AddModeSet();
      f.Show(forms::vbModeless);
      Type(f, c.e);
      f.Command3.UserClick();
    });
    Start();
    const Outcome alone = Ran(platform::vbOK, [&] {
      if (WallEntriesAdd(c.e)) model::ModelChanged();
    });
    EXPECT_EQ(alone, byDialog);
  }
}

TEST_F(ElementEntriesWalk, AWallChangedByItsDialogIsTheWallItsEntriesChange) {
  for (WallCase c : WallCases()) {
    SCOPED_TRACE(c.what + std::string(" / material [") + c.e.material + "]");
    if (c.e.number == "41" || c.e.number == "４２") c.e.number = "40";  // the wall's own
    Start();
    const Outcome byDialog = Ran(platform::vbOK, [&] {
      FrmWallElementInf& f = frmWallElementInf();
      model::ListAssign(model::SelectedElementList, {model::WallId(1)});
      f.txtmNo.SetText("40");
      f.Show(forms::vbModeless);
      Type(f, c.e);
      f.Command1.UserClick();
    });
    Start();
    const Outcome alone = Ran(platform::vbOK, [&] {
      WallEntriesModify(1, c.e);
      model::MaxMemberNoSet();
    });
    EXPECT_EQ(alone, byDialog);
  }
}

// The entries a refusal names take the focus in the dialog, as before: a
// buckling factor, a wall parameter; a number in use puts the old one back.
TEST_F(ElementEntriesWalk, TheRefusedEntryIsNamed) {
  Start();
  TrussEntries t = Truss("7", "1", "6");
  t.bucklingY = "K";
  TrussEntry refused = TrussEntry::None;
  Ran(platform::vbOK, [&] { EXPECT_FALSE(TrussEntriesAdd(t, &refused)); });
  EXPECT_EQ(refused, TrussEntry::BucklingY);
  Ran(platform::vbOK, [&] { EXPECT_FALSE(TrussEntriesModify(1, Truss("0", "1", "2"), &refused)); });
  EXPECT_EQ(refused, TrussEntry::Number);
  WallEntry wallRefused = WallEntry::None;
  Ran(platform::vbOK, [&] {
    EXPECT_FALSE(WallEntriesAdd(Wall("41", {"2", "3", "6", "7"}, WallMethod::Direct, {"0.3", "x", "", ""}), &wallRefused));
  });
  EXPECT_EQ(wallRefused, WallEntry::P2);
  Ran(platform::vbOK, [&] { EXPECT_FALSE(WallEntriesModify(1, Wall("40", {"1", "2", "99999999999", "6"}), &wallRefused)); });
  EXPECT_EQ(wallRefused, WallEntry::Corner);
}

}  // namespace
}  // namespace zelk::edit::test
