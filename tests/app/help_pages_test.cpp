// The help the program ships: every page the program can open (each Help
// menu item, F1 in each dialog and table) is there, its links lead to files
// and anchors that exist, and the page of a dialog or table names every
// caption, code and column the dialog shows, in every unit system.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "analysis/forms/FrmEjouken.h"
#include "analysis/forms/FrmFjouken.h"
#include "app/FrmStart.h"
#include "app/HelpMenu.h"
#include "app/HelpPages.h"
#include "app/ShellState.h"
#include "design/forms/FrmSDControlM.h"
#include "design/forms/FrmSDMaterialM.h"
#include "design/forms/FrmSDSectionDataM.h"
#include "edit/FrmMemberInf.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmNodeLoadModify.h"
#include "edit/FrmSupCon.h"
#include "edit/FrmTRUSSInf.h"
#include "edit/FrmWallElementInf.h"
#include "HelpPageText.h"
#include "loads/floor/forms/FrmPlaneLoadInf.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/forms/FormHelp.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/ScriptedShellOpen.h"
#include "tables/FrmDataTable.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;

const char* const kFolder = "/opt/zelk/Help";

// "\Z75-05-02.mht" -> "Z75-05-02".
std::string Base(std::string name) {
  if (!name.empty() && (name.front() == '\\' || name.front() == '/')) name.erase(0, 1);
  if (name.size() > 4 && (name.ends_with(".mht") || name.ends_with(".htm"))) name.resize(name.size() - 4);
  if (name.size() > 5 && name.ends_with(".html")) name.resize(name.size() - 5);
  return name;
}

// The page the scripted viewer was asked to show, as its base name.
std::string OpenedBase(const ScriptedShellOpen& shell) {
  if (shell.opened.size() != 1) return shell.opened.empty() ? "" : "<" + std::to_string(shell.opened.size()) + " pages>";
  const std::string& path = shell.opened.front();
  EXPECT_EQ(path.rfind(std::string(kFolder) + "/", 0), 0u) << path;
  EXPECT_TRUE(path.ends_with(".html")) << path;
  return Base(path.substr(path.rfind('/') + 1));
}

// F1 as the user presses it: in the form's grid (where a table dialog takes
// its keys), else in its first entry box, else on the form itself.
void PressF1(forms::Form& form) {
  int f1 = 112;
  for (forms::Control* c : form.Controls())
    if (c->Kind() == forms::ControlKind::FlexGrid) {
      c->RaiseKeyDown(f1, 0);
      return;
    }
  for (forms::Control* c : form.Controls())
    if (c->Kind() == forms::ControlKind::TextBox && c->CanFocus()) {
      c->RaiseKeyDown(f1, 0);
      return;
    }
  forms::FormKeyDown(form, f1, 0);
}

class HelpPagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    forms::Screen().SetSize(1600 * 15, 1000 * 15);
    testsupport::EditModelStart();
    savedFolder_ = app::HelpFolder;
    app::HelpFolder = kFolder;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    app::HelpFolder = savedFolder_;
    model::ModelHeader.UnitSystem = 1;
    model::UnitSystemSet();
  }
  std::string savedFolder_;
  ScriptedHooks hooks_;
};

// ------------------------------------------------------------ dialogs

struct DialogPage {
  const char* dialog;
  forms::Form& (*form)();
  const char* page;  // the page F1 opens; "" when the dialog has no F1
};

// The dialogs a new user meets, with their own page.
const DialogPage kDialogs[] = {
    {"initial settings", []() -> forms::Form& { return app::frmStart(); }, "Z75-05-01"},
    {"node", []() -> forms::Form& { return edit::frmNodeInf(); }, "Z75-05-02"},
    {"support", []() -> forms::Form& { return edit::frmSupCon(); }, "Z75-05-04"},
    {"frame member", []() -> forms::Form& { return edit::frmMemberInf(); }, "Z75-05-10"},
    {"truss", []() -> forms::Form& { return edit::frmTRUSSInf(); }, "Z80-1-05-11"},
    {"wall", []() -> forms::Form& { return edit::frmWallElementInf(); }, "Z75-05-12"},
    {"nodal load", []() -> forms::Form& { return edit::frmNodeLoadModify(); }, "Z75-05-17"},
    {"member load", []() -> forms::Form& { return loads::frmMemberLoad1S(); }, "Z7-05-19"},
    {"floor load", []() -> forms::Form& { return loads::frmPlaneLoadInf(); }, "L75-03"},
    {"eigenvalue conditions", []() -> forms::Form& { return analysis::frmEjouken(); }, "E75-03"},
    {"stiffness-ratio conditions", []() -> forms::Form& { return analysis::frmFjouken(); }, "F75-03"},
};

TEST_F(HelpPagesTest, F1InEachDialogOpensItsPageOnce) {
  for (const DialogPage& d : kDialogs) {
    SCOPED_TRACE(d.dialog);
    ScriptedShellOpen shell;
    PressF1(d.form());
    EXPECT_EQ(OpenedBase(shell), d.page);
  }
}

// Every form with a help page: F1 in it opens that page once, the page is
// shipped, and it names the dialog by the caption the dialog shows.
TEST_F(HelpPagesTest, F1InEveryFormWithAPageOpensThePageThatNamesIt) {
  const auto& forms = app::FormHelpPages();
  ASSERT_FALSE(forms.empty());
  for (const app::FormHelp& f : forms) {
    SCOPED_TRACE(f.form);
    forms::DiscardAllForms();
    forms::Form& form = f.open();
    EXPECT_EQ(form.Name(), f.form);
    ScriptedShellOpen shell;
    PressF1(form);
    const std::string page = Base(f.page);
    EXPECT_EQ(OpenedBase(shell), page);
    const fs::path file = HelpSourceFolder() / (page + ".html");
    ASSERT_TRUE(fs::is_regular_file(file));
    const std::string caption = WithoutBlanks(form.Caption());
    if (!caption.empty()) {
      EXPECT_NE(WithoutBlanks(HelpVisibleText(HelpFileBytes(file))).find(caption), std::string::npos)
          << page << " does not name the dialog " << caption;
    }
  }
  // A dialog the program opens under a second caption: its page names that
  // one too, so F1 there explains what the window is doing.
  struct Recaptioned {
    const char* form;
    const char* caption;
  };
  for (const Recaptioned& r : {Recaptioned{"frmMemberFile", "部材ファイル読み込み"}}) {
    SCOPED_TRACE(r.caption);
    const std::string page = Base(app::FormHelpPageOf(r.form));
    const fs::path file = HelpSourceFolder() / (page + ".html");
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_NE(WithoutBlanks(HelpVisibleText(HelpFileBytes(file))).find(WithoutBlanks(r.caption)), std::string::npos)
        << page << " does not name " << r.caption;
  }
  // Each table window, whose page follows the table it shows.
  for (int32_t kind = 0; kind < 300; ++kind) {
    const std::string page = tables::FrmDataTable::HelpPageOfKind(kind);
    if (page.empty()) continue;
    SCOPED_TRACE("table kind " + std::to_string(kind));
    forms::DiscardAllForms();
    ScriptedShellOpen shell;
    std::string caption;
    hooks_.ExpectModalShow("frmDataTable", [&caption](forms::Form& form) {
      auto& d = static_cast<tables::FrmDataTable&>(form);
      caption = WithoutBlanks(d.Caption());
      PressF1(d);
      d.cmdCansel.UserClick();
    });
    tables::DataTableOpen(kind, false);
    hooks_.VerifyAllConsumed();
    EXPECT_EQ(OpenedBase(shell), Base(page));
    const fs::path file = HelpSourceFolder() / (Base(page) + ".html");
    ASSERT_TRUE(fs::is_regular_file(file));
    EXPECT_NE(WithoutBlanks(HelpVisibleText(HelpFileBytes(file))).find(caption), std::string::npos)
        << page << " does not name the table " << caption;
  }
}

// ------------------------------------------------------------ walking the pages

// Every page the program opens: the Help menu's items, F1 of each dialog
// above and of each table kind.
std::set<std::string> PagesTheProgramOpens() {
  std::set<std::string> pages;
  ScriptedShellOpen shell;
  using Handler = void (*)(int);
  for (Handler h : {app::mnuHelpItem3D_Click, app::mnuHelpItem3DL_Click, app::mnuHelpItem3DF_Click,
                    app::mnuHelpItem3DE_Click, app::mnuHelpItemM_Click, app::mnuHelpItemInputData_Click,
                    app::mnuHelpItemGamen_Click, app::mnuHelpItemInputDataM_Click})
    for (int i = 0; i < 30; ++i) h(i);
  for (const DialogPage& d : kDialogs) PressF1(d.form());
  for (const app::FormHelp& f : app::FormHelpPages()) PressF1(f.open());
  for (const std::string& path : shell.opened) pages.insert(Base(path.substr(path.rfind('/') + 1)));
  for (int32_t kind = 0; kind < 300; ++kind)
    if (const std::string page = tables::FrmDataTable::HelpPageOfKind(kind); !page.empty()) pages.insert(Base(page));
  return pages;
}

TEST_F(HelpPagesTest, EveryPageTheProgramOpensIsListedAndShipped) {
  const std::set<std::string> opened = PagesTheProgramOpens();
  std::set<std::string> listed;
  for (const std::string& name : app::HelpPageNames()) listed.insert(Base(name));
  EXPECT_EQ(opened, listed) << "HelpPageNames() and what the program opens differ";
  EXPECT_TRUE(opened.contains("Z80-1-05-11"));
  EXPECT_TRUE(opened.contains("Z7-05-19"));
  for (const std::string& page : opened) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(fs::is_regular_file(HelpSourceFolder() / (page + ".html")));
  }
}

// Each link of each shipped page leads to a shipped file, and an anchor to an
// id on the page it names; no page links outside the help folder.
TEST(HelpPageLinks, EveryLinkResolves) {
  std::map<std::string, std::string> pages;
  for (const fs::directory_entry& e : fs::recursive_directory_iterator(HelpSourceFolder()))
    if (e.path().extension() == ".html") pages[fs::relative(e.path(), HelpSourceFolder()).generic_string()] =
        HelpFileBytes(e.path());
  ASSERT_FALSE(pages.empty());
  for (const auto& [name, html] : pages) {
    SCOPED_TRACE(name);
    EXPECT_NE(html.find("<meta charset=\"utf-8\">"), std::string::npos);
    for (const HelpLink& link : HelpLinks(html)) {
      SCOPED_TRACE(link.target);
      ASSERT_FALSE(link.target.empty());
      EXPECT_EQ(link.target.find("://"), std::string::npos) << "the help links only its own files";
      EXPECT_EQ(link.target.find(".."), std::string::npos);
      const std::size_t hash = link.target.find('#');
      const std::string file = hash == std::string::npos ? link.target : link.target.substr(0, hash);
      const fs::path dir = fs::path(name).parent_path();
      const std::string target = file.empty() ? name : (dir / file).lexically_normal().generic_string();
      EXPECT_TRUE(fs::is_regular_file(HelpSourceFolder() / target)) << "missing file " << target;
      if (hash != std::string::npos && pages.contains(target)) {
        const std::string id = link.target.substr(hash + 1);
        EXPECT_NE(pages[target].find("id=\"" + id + "\""), std::string::npos) << "no anchor " << id << " in " << target;
      }
    }
  }
}

// ------------------------------------------------------------ coverage

// Whether a caption says something a page must explain: plain numbers,
// signs and one-letter ASCII words say nothing by themselves.
bool Meaningful(const std::string& caption) {
  int letters = 0;
  for (unsigned char c : caption) {
    if (c >= 0x80) return true;
    if (std::isalpha(c)) ++letters;
  }
  return letters >= 2;
}

void Add(std::set<std::string>& out, std::string caption) {
  // "&" marks the access key ("&&" is a plain "&").
  std::string plain;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size() && caption[i + 1] != '&') continue;
    if (caption[i] == '&') ++i;
    plain.push_back(caption[i]);
  }
  // A grid title is written on lines; each line is said on the page.
  std::size_t start = 0;
  for (std::size_t at = 0; at <= plain.size(); ++at) {
    if (at < plain.size() && plain[at] != '\r' && plain[at] != '\n') continue;
    // The unit in brackets is checked without them.
    const std::string line = WithoutBrackets(WithoutBlanks(plain.substr(start, at - start)));
    if (Meaningful(line)) out.insert(line);
    start = at + 1;
  }
}

// The captions, list entries and grid titles the form shows as it is made
// (before it is shown: what an activation fills in is data, not captions).
void FormCaptions(const forms::Form& form, std::set<std::string>& out) {
  Add(out, form.Caption());
  for (const forms::Control* c : form.Controls()) {
    // A control the dialog never shows needs no word on the page.
    if (!c->Visible()) continue;
    switch (c->Kind()) {
      case forms::ControlKind::Label: Add(out, static_cast<const forms::Label*>(c)->Caption()); break;
      case forms::ControlKind::CommandButton: Add(out, static_cast<const forms::CommandButton*>(c)->Caption()); break;
      case forms::ControlKind::CheckBox: Add(out, static_cast<const forms::CheckBox*>(c)->Caption()); break;
      case forms::ControlKind::OptionButton: Add(out, static_cast<const forms::OptionButton*>(c)->Caption()); break;
      case forms::ControlKind::Frame: Add(out, static_cast<const forms::Frame*>(c)->Caption()); break;
      case forms::ControlKind::ComboBox:
      case forms::ControlKind::ListBox: {
        const auto* list = static_cast<const forms::ListControl*>(c);
        for (int i = 0; i < list->ListCount(); ++i) Add(out, list->List(i));
        break;
      }
      case forms::ControlKind::SSTab: {
        const auto* tab = static_cast<const forms::SSTab*>(c);
        for (int i = 0; i < tab->Tabs(); ++i) Add(out, tab->TabCaption(i));
        break;
      }
      case forms::ControlKind::TabStrip: {
        const auto* tab = static_cast<const forms::TabStrip*>(c);
        for (int i = 1; i <= tab->TabCount(); ++i) Add(out, tab->TabCaption(i));
        break;
      }
      case forms::ControlKind::FlexGrid: {
        const auto* grid = static_cast<const forms::FlexGrid*>(c);
        for (int r = 0; r < grid->FixedRows(); ++r)
          for (int col = 0; col < grid->Cols(); ++col) Add(out, grid->TextMatrix(r, col));
        break;
      }
      default: break;
    }
  }
}

struct Coverage {
  const char* page;
  std::function<void(std::set<std::string>&)> collect;
};

void DialogCaptions(forms::Form& (*form)(), std::set<std::string>& out) {
  FormCaptions(form(), out);
}

// The captions of a data table of `kind` as its fill leaves them.
void TableCaptions(ScriptedHooks& hooks, int32_t kind, std::set<std::string>& out) {
  hooks.ExpectModalShow("frmDataTable", [&](forms::Form& form) {
    auto& d = static_cast<tables::FrmDataTable&>(form);
    FormCaptions(d, out);
    d.cmdCansel.UserClick();
  });
  tables::DataTableOpen(kind, false);
  hooks.VerifyAllConsumed();
}

TEST_F(HelpPagesTest, EachDialogAndTablePageNamesEveryCaptionInEveryUnitSystem) {
  ScriptedHooks& hooks = hooks_;
  auto table = [&hooks](int32_t kind) {
    return [&hooks, kind](std::set<std::string>& out) { TableCaptions(hooks, kind, out); };
  };
  auto dialog = [](forms::Form& (*form)()) {
    return [form](std::set<std::string>& out) { DialogCaptions(form, out); };
  };
  std::vector<Coverage> coverage;
  for (const DialogPage& d : kDialogs) coverage.push_back({d.page, dialog(d.form)});
  // Every table kind with a page (the kinds F1 opens a page for).
  const std::pair<int32_t, const char*> tables[] = {
      {3, "Z75-05-02"},  {4, "Z75-05-03"},  {5, "Z75-05-04"},  {7, "Z75-05-05"},  {8, "Z75-05-06"},
      {9, "Z75-05-07"},  {10, "Z75-05-08"}, {11, "Z75-05-09"}, {12, "Z75-05-10"}, {13, "Z75-05-11"},
      {14, "Z75-05-12"}, {15, "Z75-05-13"}, {16, "Z75-05-14"}, {17, "Z75-05-15"}, {18, "Z75-05-16"},
      {20, "Z75-05-17"}, {21, "Z75-05-18"}, {22, "Z75-05-19"}, {24, "Z75-05-20"},
  };
  for (const auto& [kind, page] : tables)
    EXPECT_EQ(tables::FrmDataTable::HelpPageOfKind(kind), "\\" + std::string(page) + ".mht");
  for (const auto& [kind, page] : tables) coverage.push_back({page, table(kind)});
  coverage.push_back({"M75-04-01", dialog([]() -> forms::Form& { return design::frmSDControlM(); })});
  coverage.push_back({"M75-04-02", dialog([]() -> forms::Form& { return design::frmSDMaterialM(); })});
  coverage.push_back({"M75-04-03", dialog([]() -> forms::Form& { return design::frmSDSectionDataM(); })});
  // The two design-section tables of the -M menu (the user's and the worked-out one).
  coverage.push_back({"M75-04-04", table(201)});
  coverage.push_back({"M75-04-05", table(202)});

  const char* only = std::getenv("ZELK_HELP_COVERAGE_ONLY");
  for (const Coverage& c : coverage) {
    if (only && std::string(only) != c.page) continue;
    SCOPED_TRACE(c.page);
    std::set<std::string> captions;
    for (int system = 1; system <= 12; ++system) {
      model::ModelHeader.UnitSystem = static_cast<int16_t>(system);
      model::UnitSystemSet();
      forms::DiscardAllForms();
      c.collect(captions);
    }
    const std::string text =
        WithoutBrackets(HelpVisibleText(HelpFileBytes(HelpSourceFolder() / (std::string(c.page) + ".html"))));
    std::vector<std::string> missing;
    for (const std::string& caption : captions)
      if (text.find(caption) == std::string::npos) missing.push_back(caption);
    std::string list;
    for (const std::string& m : missing) list += "\n  " + m;
    EXPECT_TRUE(missing.empty()) << c.page << " does not say:" << list;
  }
}

}  // namespace
}  // namespace zelk::testing
