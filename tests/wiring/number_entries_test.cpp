// Every dialog box and grid cell that takes a number outside the data tables
// asks the rule of the data-file field the number ends up in, as the reader
// does: a letter or a number past the range of a Double is refused naming
// the box or cell in the reader's words, and nothing is kept; full-width
// digits are the digits they show and are kept in half width; a whole-number
// field reads 2.6 as the reader reads it. Before, these entries asked only
// whether the text looked like a number, so 1e999 was kept and the next
// open refused the file (or the value was cut to another number).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/FrmStart.h"
#include "catalog/CatalogTables.h"
#include "catalog/forms/CatalogForms.h"
#include "catalog/forms/FrmZlkMaterial.h"
#include "design/forms/FrmMOutClipping.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmWallElementInf.h"
#include "loads/MemberLoadExchange.h"
#include "loads/forms/FrmEQForceS.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "loads/seismic/SeismicForce.h"
#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/NodeTables.h"
#include "model/NumberRule.h"
#include "model/PropertyTables.h"
#include "model/ReadStop.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk {
namespace {

std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

// What one entry did: the messages shown, and what the model keeps of the
// value afterwards (nullopt where the value is kept nowhere, as a weight the
// seismic run only computes with).
struct Entered {
  std::vector<std::string> shown;
  std::optional<std::string> kept;
};

// One entry path: where the text is typed and how it is confirmed.
struct Path {
  std::string name;
  // The words a refusal puts before the rule's words (the box or the cell).
  std::string prefix;
  // A whole-number field: 2.6 is read as 3, as the reader reads it.
  bool whole;
  // What an empty entry keeps ("" for a text kept as typed, "0" for a value).
  std::string emptyKept;
  // The refusals the path has of its own for a text (a sign or a range the
  // field fixes); an empty answer leaves the text to the rule.
  std::function<std::string(const std::string&)> ownRefusal;
  std::function<Entered(const std::string&)> enter;
};

std::string Number(double v) {
  if (v == std::floor(v) && std::fabs(v) < 1e15) return std::to_string(static_cast<long long>(v));
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

class NumberEntriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    testsupport::EditModelStart(1);
    loads::CurrentLoadDefinition = 1;
    for (int n = 1; n <= 4; ++n) testsupport::NodeAdd(n, 6.0 * ((n - 1) % 2), 0, 3.5 * ((n - 1) / 2));
    testsupport::MemberAdd(11, 1, 2);
    // Member 11 carries one load: a concentrated load of 5 at 3.
    const int32_t row = testsupport::MemberLoadAdd(1, 11);
    auto& load = model::MemberLoadTable[At(row)];
    load.LoadType = 2;
    load.LoadDirection = 3;
    load.FactorText = vb::FixedWidth("1.0", 12);
    load.MemberLoadPText[1] = vb::FixedWidth("5", 12);
    load.MemberLoadPText[2] = vb::FixedWidth("3", 12);
    model::ModelExtentSet();
    testsupport::ViewStart(nullptr);
    // The material catalogue in the test's folder, one material in it.
    oldProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    catalog::DatabaseMode = 0;
    catalog::MaterialDatabaseComplete = true;
    catalog::MaterialDatabase.assign(catalog::DatabaseRowLimit + 1, catalog::MaterialDbRecord{});
    auto& m = catalog::MaterialDatabase[1];
    m.MaterialName = "M1";
    m.YoungModulus = 1000;
    m.ShearModulus = 400;
    m.PoissonRatio = 0.3;
    m.SpecificWeight = 1;
    catalog::MaterialDatabaseCount = 1;
    ASSERT_TRUE(catalog::MaterialDbWrite());
    model::ModelHeader.MaterialCount = 1;
    model::DataFilePath = folder_.File("model.dat");
    loads::MemberLoadExchangeFilePath = folder_.File("ZELK3DIO.mld");
    // One seismic group and the general data the coefficient run needs.
    model::ModelHeader.SeismicGroupCount = 1;
    model::SeismicGroupTable[1].GroupNo = 1;
    model::SeismicGroupTable[1].GroupSeismicWeight = 100;
    model::SeismicGroupTable[1].StoreyHeightText = vb::FixedWidth("4.0", 6);
    auto& b = model::SeismicBasicData;
    b.BuildingHeightText = vb::FixedWidth("4", 12);
    b.ZoneFactorText = vb::FixedWidth("1.0", 6);
    b.SoilType = 2;
    b.BaseShearText = vb::FixedWidth("0.2", 6);
    b.PeriodAlphaText = vb::FixedWidth("0", 6);
  }
  void TearDown() override {
    forms::DiscardAllForms();
    model::DataFilePath.clear();
    platform::ProgramFolder = oldProgramFolder_;
  }

  // Runs `act` with every message box recorded and answered OK.
  static std::vector<std::string> Showing(const std::function<void()>& act) {
    std::vector<std::string> shown;
    const auto old = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return static_cast<int>(platform::vbOK);
    });
    act();
    platform::SetMsgBoxHook(old);
    return shown;
  }

  // The member-load editor on member 11 and its one load, `col` typed.
  Path MemberLoadCell(int col, bool whole, std::string emptyKept,
                      std::function<std::string(const model::MemberLoadRecord&)> keptOf,
                      std::function<std::string(const std::string&)> own = {}) {
    return {"member-load editor column " + std::to_string(col + 1),
            "表の 1 行目 " + std::to_string(col + 1) + " 列目の",
            whole,
            std::move(emptyKept),
            std::move(own),
            [this, col, keptOf](const std::string& text) {
              const auto& r = model::MemberLoadTable[At(model::ModelHeader.MemberLoadTotal)];
              const model::MemberLoadRecord before = r;
              Entered e;
              hooks_.ExpectModalShow("frmMemberLoad1S", [&](forms::Form& form) {
                auto& f = static_cast<loads::FrmMemberLoad1S&>(form);
                f.msgTable.SetTextMatrix(1, col, text);
                e.shown = Showing([&] { f.Command1_Click(); });
                if (f.Visible()) f.Command2_Click();
              });
              testsupport::SetList(model::SelectedElementList, {1});
              loads::MemberLoadEdit(0);
              const auto& after = model::MemberLoadTable[At(model::ModelHeader.MemberLoadTotal)];
              if (!e.shown.empty()) {
                // Refused: the load is as it was.
                EXPECT_EQ(after.LoadType, before.LoadType);
                EXPECT_EQ(after.MemberLoadPText, before.MemberLoadPText);
                EXPECT_EQ(after.FactorText, before.FactorText);
              }
              e.kept = keptOf(after);
              return e;
            }};
  }

  // The seismic coefficient dialog: a box, or a cell of the only group's row.
  Path SeismicBox(const std::string& name, forms::TextBox loads::FrmEQForceS::*box,
                  std::function<std::string()> keptOf, std::function<std::string(const std::string&)> own = {}) {
    return {"seismic box " + name, name + "の", false, "", std::move(own), [this, box, keptOf](const std::string& text) {
              loads::FrmEQForceS& f = loads::frmEQForceS();
              (f.*box).SetText(text);
              Entered e{Showing([&] { f.Command1_Click(); }), keptOf()};
              forms::DiscardAllForms();
              return e;
            }};
  }
  Path SeismicCell(int col, std::optional<std::function<std::string()>> keptOf,
                   std::function<std::string(const std::string&)> own = {}) {
    return {"seismic grid column " + std::to_string(col + 1),
            "表の 1 行目 " + std::to_string(col + 1) + " 列目の",
            false,
            "",
            std::move(own),
            [this, col, keptOf](const std::string& text) {
              loads::FrmEQForceS& f = loads::frmEQForceS();
              f.msgTableEQ.SetTextMatrix(1, col, text);
              Entered e{Showing([&] { f.Command1_Click(); }), std::nullopt};
              if (keptOf) e.kept = (*keptOf)();
              forms::DiscardAllForms();
              return e;
            }};
  }

  std::vector<Path> Paths() {
    using model::MemberLoadRecord;
    const auto trimmed = [](const std::string& s) { return vb::Trim(s); };
    // The editor's rows of a type outside 0..15 or a direction outside 1..9.
    const std::string rowRefused = std::string("1") + loads::MemberLoadRowRefusedMessage;
    std::vector<Path> paths = {
        MemberLoadCell(0, true, "0", [](const MemberLoadRecord& r) { return Number(r.LengthBasis); }),
        MemberLoadCell(1, true, "0", [](const MemberLoadRecord& r) { return Number(r.LoadType); },
                       [=](const std::string& t) { return t == "-4" ? rowRefused : ""; }),
        MemberLoadCell(2, true, "", [](const MemberLoadRecord& r) { return Number(r.LoadDirection); },
                       [=](const std::string& t) { return t == "-4" || t == "１２" || t.empty() ? rowRefused : ""; }),
        MemberLoadCell(3, false, "", [=](const MemberLoadRecord& r) { return trimmed(r.FactorText); }),
        MemberLoadCell(5, false, "0", [](const MemberLoadRecord& r) { return Number(r.UnitLoadValue); })};
    for (int k = 1; k <= 6; ++k)
      paths.push_back(MemberLoadCell(5 + k, false, "", [=](const MemberLoadRecord& r) {
        return trimmed(r.MemberLoadPText[At(k)]);
      }));

    const auto& b = model::SeismicBasicData;
    const auto& group = model::SeismicGroupTable[1];
    const std::string soil = "地盤種別には1から4の数を入力して下さい。";
    paths.push_back(SeismicBox(
        "建物高さ", &loads::FrmEQForceS::txtH, [&] { return trimmed(b.BuildingHeightText); },
        [](const std::string& t) { return t == "-4" ? "固有周期が負になります。建物高さを確認して下さい。" : ""; }));
    paths.push_back(SeismicBox("地域係数", &loads::FrmEQForceS::txtZ, [&] { return trimmed(b.ZoneFactorText); }));
    paths.push_back(
        SeismicBox("標準剪断力係数", &loads::FrmEQForceS::txtC0, [&] { return trimmed(b.BaseShearText); }));
    paths.push_back(SeismicBox("α値", &loads::FrmEQForceS::txtTC0, [&] { return trimmed(b.PeriodAlphaText); }));
    // The soil type names one of four kinds: every text of the walk is refused.
    paths.push_back(SeismicBox("地盤種別", &loads::FrmEQForceS::txtkTc, [&] { return Number(b.SoilType); },
                               [=](const std::string&) { return soil; }));
    paths.push_back(SeismicCell(1, std::nullopt, [](const std::string& t) {
      // The only group left without weight leaves nothing to distribute.
      if (t == std::string_view("")) return "震度グループの重量がすべて 0 です。節点重量算定を先に行って下さい。";
      return t == "-4" ? "重量が負の震度グループがあります。" : "";
    }));
    paths.push_back(SeismicCell(11, [&] { return trimmed(group.StoreyHeightText); }));

    // The material catalogue: a shear modulus.
    // The catalogue's fixed left column numbers its rows and is not counted.
    paths.push_back({"material catalogue column 4", "表の 1 行目 3 列目の", false, "0", {},
                     [this](const std::string& text) {
                       Entered e;
                       hooks_.ExpectModalShow("frmZLK_MATERIAL", [&](forms::Form& form) {
                         auto& d = static_cast<catalog::FrmZlkMaterial&>(form);
                         d.msgTable.SetTextMatrix(1, 3, text);
                         e.shown = Showing([&] { d.cmdOK.UserClick(); });
                         if (d.Visible()) d.cmdCansel.UserClick();
                       });
                       catalog::MaterialCatalogueOpen(0);
                       catalog::MaterialDbRead();
                       e.kept = Number(catalog::MaterialDatabase[1].ShearModulus);
                       return e;
                     }});

    // The plot's member lists.
    paths.push_back({"output clipping cell", "Ｑの検定値を表示する部材：表の 1 行目 1 列目の", true, "", {},
                     [](const std::string& text) {
                       design::FrmMOutClipping& f = design::frmMOutClipping();
                       f.msgTable[1].SetTextMatrix(0, 0, text);
                       Entered e{Showing([&] { f.cmdOK_Click(); }), std::nullopt};
                       // A refusal keeps the dialog open on the cell: there
                       // is nothing kept to compare.
                       if (e.shown.empty()) {
                         e.kept = "";
                         for (int32_t n : f.Designated(1)) e.kept = *e.kept + Number(n);
                       }
                       f.msgTable[1].SetTextMatrix(0, 0, "");
                       return e;
                     }});

    // The node dialog, adding node 20: its X, temperature and Z load.
    const auto nodeBox = [this](const std::string& name, forms::TextBox edit::FrmNodeInf::*box,
                                std::function<std::string(int32_t)> keptOf) {
      // A text that is no number keeps the dialog's own message.
      const auto own = [](const std::string& t) { return t == "abc" ? std::string(edit::NotNumberMessage) : ""; };
      return Path{"node dialog " + name, "", false, "", own, [this, box, keptOf](const std::string& text) {
                    edit::FrmNodeInf& f = edit::frmNodeInf();
                    f.AddModeSet();
                    f.Show(forms::vbModeless);
                    const int32_t number = nextNode_++;
                    f.txtNodeNo.SetText(std::to_string(number));
                    f.txtX.SetText("1");
                    // A place of its own: nodes at one place are asked about.
                    f.txtY.SetText(std::to_string(1000 + number));
                    (f.*box).SetText(text);
                    Entered e{Showing([&] { f.Command1.UserClick(); }), std::nullopt};
                    if (model::NodeIndexByNumber[At(number)] > 0) e.kept = keptOf(number);
                    forms::DiscardAllForms();
                    return e;
                  }};
    };
    paths.push_back(nodeBox("X", &edit::FrmNodeInf::txtX,
                            [=](int32_t n) { return trimmed(model::NodeXText[At(model::NodeIndexByNumber[At(n)])]); }));
    paths.push_back(nodeBox("temperature", &edit::FrmNodeInf::txtTmpNd, [=](int32_t n) {
      return trimmed(model::NodeTemperatureText[At(model::NodeIndexByNumber[At(n)])]);
    }));

    // The initial settings: the gravity.
    paths.push_back({"initial settings gravity", "ＳＩ単位換算係数の", false, "",
                     [](const std::string& t) {
                       return t == "abc" ? "ＳＩ単位換算係数は半角の数値で入力してください" : "";
                     },
                     [this](const std::string& text) {
                       Entered e;
                       hooks_.ExpectModalShow("frmStart", [&](forms::Form& form) {
                         auto& f = static_cast<app::FrmStart&>(form);
                         f.txtSI.UserEdit(text);
                         e.shown = Showing([&] { f.Command1.UserClick(); });
                         // A refusal leaves the dialog open: its cancel puts
                         // back what the model held.
                         if (f.Visible()) f.Command2.UserClick();
                       });
                       app::frmStart().Show(forms::vbModal);
                       e.kept = vb::Trim(model::ModelHeader.SiFactorText);
                       return e;
                     }});
    return paths;
  }

  int32_t nextNode_ = 20;
  std::string oldProgramFolder_;
  testsupport::TestFolder folder_{"number_entries"};
  testing::ScriptedHooks hooks_;
};

TEST_F(NumberEntriesTest, EveryBoxAndCellAsksTheRuleOfItsFileFieldAndKeepsNothingItRefuses) {
  struct Typed {
    const char* text;
    std::string words;  // the rule's words; empty: the rule takes the text
    std::string kept;   // what is kept when taken (a whole field may differ)
  };
  const Typed typed[] = {
      {"1e999", "「1e999」" + std::string(model::NumberOutOfRangeTail), ""},
      {"abc", "「abc」は数値ではありません。", ""},
      {"2.6", "", "2.6"},
      {"-4", "", "-4"},
      {"１２", "", "12"},
      {"", "", ""},
  };
  for (const Path& path : Paths()) {
    for (const Typed& t : typed) {
      SCOPED_TRACE(path.name + " typed \"" + t.text + "\"");
      // A path keeps what was there before when it refuses: that is what
      // a refusal leaves.
      const Entered before = path.enter("3");
      ASSERT_EQ(before.shown, std::vector<std::string>{});
      const std::string own = path.ownRefusal ? path.ownRefusal(t.text) : "";
      std::string refusal = own;
      if (refusal.empty() && !t.words.empty()) refusal = path.prefix + t.words;
      const Entered e = path.enter(t.text);
      if (!refusal.empty()) {
        EXPECT_EQ(e.shown, std::vector<std::string>{refusal});
        if (e.kept) {
          EXPECT_EQ(e.kept, before.kept);
        }
        continue;
      }
      EXPECT_EQ(e.shown, std::vector<std::string>{});
      if (!e.kept) continue;
      std::string kept = *t.text == '\0' ? path.emptyKept : t.kept;
      if (path.whole && kept == "2.6") kept = "3";
      EXPECT_EQ(*e.kept, kept);
    }
  }
}

}  // namespace
}  // namespace zelk
