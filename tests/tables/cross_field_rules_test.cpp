// Rules across fields: a value whose sign or range depends on another field
// of its row (a support value on its direction's code), on the other
// dimensions of its shape (a wall no thicker than half the box), or on the
// model (a load's position on its member's length). One table holds a case
// of every such rule, at and past its limit, and walks it through every way
// the value comes in: the readers of formats 7.50, 7.00 and 5.00, the data
// table, the dialogs, and the analysis of a model that holds it by any way.
// A support value and a section's dimensions are taken or refused alike by
// all, naming the row and the field; a load or a stress point off its member
// is refused by the analysis naming the row and the field, while the reader
// keeps it and the table and the load editor ask before storing it (a node
// may yet move). At the limit the analysis takes the limit itself: the solid
// section, the load at the end.
#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "edit/FrmMemberInf.h"
#include "edit/FrmMemberPropertyCopy.h"
#include "edit/FrmNodeInf.h"
#include "edit/FrmNodeMove.h"
#include "edit/FrmNodePropertyCopy.h"
#include "edit/FrmSupCon.h"
#include "engine/AnalysisModel.h"
#include "loads/MemberLoadExchange.h"
#include "loads/forms/FrmMemberLoad1S.h"
#include "model/DataFilePath.h"
#include "model/DataFileWriter.h"
#include "model/ElementTables.h"
#include "model/InputFileRead.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ListAccess.h"
#include "model/ModelLookups.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "support/TestFolder.h"
#include "tables/DataTableFixture.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"
#include "view/interact/WindowSelect.h"

namespace zelk::tables {
namespace {

using namespace model;

std::size_t At(int k) { return static_cast<std::size_t>(k); }

// ---- The model every case starts from ----------------------------------------------
//
// A cantilever of 4 m along X (member 1, section S1, node 2 free), one member
// load and one stress-point row on it; a case puts its value into one of
// them. Units kN and m (unit system 2): section dimensions in m.

struct Deck {
  std::string nodes;                     // further NODE lines
  std::string support2;                  // BOUNDARY of node 2: six codes, six values ("" none)
  std::string section = "1,0.4,0.6,,";   // SECTION S1: shape, P1..P4
  std::string load = "0,1,3,1,,1,10,1,2,0,0,0";  // F-MEMBER: basis .. P6
  std::string points = "1,3,,,,,,,";             // STRESS-POINT: method, P1..P8
};

std::string Body75(const Deck& d) {
  std::string t = "NODE\n    1,0,0,0,,    0,0,0,,0,\n    2,4,0,0,,    0,0,0,,0,\n" + d.nodes;
  t += "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n";
  if (!d.support2.empty()) t += "    2," + d.support2 + "\n";
  t += "MATERIAL\n 1,20500000,7900000,1.2E-5,0.3,77,\"s\"\n";
  t += "SECTION\nS1, 1,1," + d.section + ",,,,,,,,,0,0,,,,,\"s\"\n";
  t += "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,\n";
  t += "STRESS-POINT\n    1," + d.points + "\n";
  t += "LOAD-DEFINITION\n 1,0,0,0,\"d\",0\n";
  t += "F-MEMBER\n    1," + d.load + ",,\n";
  t += "CALCULATION-CASE\n 1,\"C1\",0, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\n";
  return t;
}

std::string Lines(const std::string& body) {
  std::string t;
  std::size_t at = 0;
  while (at < body.size()) {
    const std::size_t nl = body.find('\n', at);
    t += body.substr(at, nl - at) + "\r\n";
    at = nl + 1;
  }
  return t;
}

std::string File75(const Deck& d) {
  return "START                               Revision 8.00           Windows 7.50\r\nTITLE\r\n\"t\"\r\nCONTROL\r\n"
         "0,0,0,2,9.80665,5\r\n" +
         Lines(Body75(d)) + "STOP\r\n";
}

// The same model in format 7.00: nodes of ten fields, sections with the old
// stiffness values (left empty: the dimensions are the section) and no
// drawing fields, load cases.
std::string File70(const Deck& d) {
  std::string t = "NODE\n    1,0,0,0,,    0,0.0,0.0,,0.0\n    2,4,0,0,,    0,0.0,0.0,,0.0\n";
  t += "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n";
  if (!d.support2.empty()) t += "    2," + d.support2 + "\n";
  t += "MATERIAL\n 1,20500000,7900000,1.2E-5,0.3,77,\"s\"\n";
  t += "SECTION\nS1, 1,1," + d.section + ",,,,,,,,,,,0,\"s\"\n";
  t += "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0\n";
  t += "LOAD-CASE\n 1,0,0,0,0,\"d\"\n";
  return "START                               Revision 8.00           Windows 7.00\r\nTITLE\r\n\"t\"\r\nCONTROL\r\n"
         "0,0,0,2,9.80665,5\r\n" +
         Lines(t) + "STOP\r\n";
}

// Format 5.00: springs in a SPRING section of their own (BOUNDARY's Z codes
// 2 and 3 are the uplift codes 3 and 4 of today).
std::string File50(const std::string& boundary2, const std::string& spring2, const std::string& section) {
  std::string t = "NODE\n    1,0,0,0,\n    2,4,0,0,\n";
  t += "BOUNDARY\n    1,1,1,1,1,1,1,,,,,,\n";
  if (!boundary2.empty()) t += "    2," + boundary2 + "\n";
  if (!spring2.empty()) t += "SPRING\n    2," + spring2 + "\n";
  t += "MATERIAL\n 1,20500000,7900000,1.2E-5,0.3,77,\"s\"\n";
  t += "SECTION\nS1, 1,1," + section + ",,,,,,,,,,0,\"s\"\n";
  t += "MEMBER\n    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,0,0,0,0\n";
  t += "LOAD-CASE\n 1,0,0,0,0,\"d\"\n";
  return "START                               Revision 8.00           Windows 5.00\r\nTITLE\r\n\"t\"\r\nCONTROL\r\n"
         "0,0,0,2,.,0\r\n" +
         Lines(t) + "STOP\r\n";
}

// ---- The cases ---------------------------------------------------------------------

enum class Rule { Support, Section, Load, StressPoint };

struct Case {
  std::string label;
  Rule rule;
  std::string value;  // the value under test, as typed
  bool taken;
  // Support: direction k (1..6) under `code`.
  int k = 0, code = 0;
  // Section: the shape and P1..P4; at the limit the solid (shape 1 or 2 and
  // its dimensions) the analysis must give exactly.
  int shape = 0;
  std::array<std::string, 4> dims;
  int solidShape = 0;
  std::array<std::string, 2> solid;
  // Load: basis and type, P1..P6; stress point: method and P1..P8.
  int basis = 0, type = 0;
  std::vector<std::string> p;
  // The field a refusal names (a section's or a position's P k) and the
  // words every refusal holds.
  int field = 0;
  std::string words;
};

// The directions as the refusals name them.
const char* DirectionName(int k) {
  static constexpr const char* names[] = {"X", "Y", "Z", "θX", "θY", "θZ"};
  return names[k - 1];
}

Case Base(std::string label, Rule rule, std::string value, bool taken) {
  Case c;
  c.label = std::move(label);
  c.rule = rule;
  c.value = std::move(value);
  c.taken = taken;
  return c;
}

std::string SpringWords(int k, const std::string& v, std::string direction = {}) {
  if (direction.empty()) direction = DirectionName(k);
  return direction + " のばね定数の「" + v + "」は範囲外です。" + direction + " のばね定数には０以上の数値を入力して下さい。";
}

Case Spring(int code, int k, const std::string& v, bool taken) {
  Case c = Base("code " + std::to_string(code) + " " + DirectionName(k) + " " + v, Rule::Support, v, taken);
  c.k = k;
  c.code = code;
  c.words = SpringWords(k, v);
  return c;
}

Case Dims(int shape, std::array<std::string, 4> dims, int field, const std::string& words, int solidShape = 0,
          std::array<std::string, 2> solid = {}) {
  Case c = Base("shape " + std::to_string(shape) + " " + dims[0] + "," + dims[1] + "," + dims[2] + "," + dims[3],
                Rule::Section, field > 0 ? dims[At(field - 1)] : "", field == 0);
  c.shape = shape;
  c.dims = std::move(dims);
  c.field = field;
  c.words = words;
  c.solidShape = solidShape;
  c.solid = std::move(solid);
  return c;
}

Case Load(int type, int basis, std::vector<std::string> p, int field, const std::string& words) {
  std::string label = "type " + std::to_string(type) + " basis " + std::to_string(basis);
  for (const std::string& v : p) label += " " + (v.empty() ? "-" : v);
  Case c = Base(label, Rule::Load, field > 0 ? p[At(field - 1)] : "", field == 0);
  c.type = type;
  c.basis = basis;
  c.p = std::move(p);
  c.field = field;
  c.words = words;
  return c;
}

Case Points(int method, std::vector<std::string> p, int field, const std::string& words) {
  std::string label = "stress points method " + std::to_string(method);
  for (const std::string& v : p) label += " " + (v.empty() ? "-" : v);
  Case c = Base(label, Rule::StressPoint, field > 0 ? p[At(field - 1)] : "", field == 0);
  c.type = method;
  c.p = std::move(p);
  c.field = field;
  c.words = words;
  return c;
}

const std::string kOnMember = "には０以上、部材の長さ 4.0 以下の数値を入力して下さい。";

std::vector<Case> EveryCrossFieldCase() {
  std::vector<Case> cases;
  // A spring constant (code 2 in every direction, code 4 in Z) is never
  // below 0; a forced displacement (code 1) keeps either sign.
  for (int k = 1; k <= 6; ++k) {
    cases.push_back(Spring(2, k, "-1000", false));
    cases.push_back(Spring(2, k, "1000", true));
    cases.push_back(Spring(2, k, "0", true));
    Case forced = Spring(1, k, "-0.01", true);
    forced.label = "code 1 " + std::string(DirectionName(k)) + " -0.01";
    cases.push_back(forced);
  }
  cases.push_back(Spring(4, 3, "-500", false));
  cases.push_back(Spring(4, 3, "500", true));
  // Each shape's walls up to closing the hole: at the limit the solid.
  const auto past = [](const char* shape, const char* name, const char* label, const char* v, const char* bound,
                       const char* boundLabel, bool half) {
    return std::string(shape) + "の" + name + "（" + label + "）の「" + v + "」は範囲外です。" + name + "には" + bound +
           "（" + boundLabel + "）" + (half ? "の半分" : "") + "以下の数値を入力して下さい。";
  };
  cases.push_back(Dims(3, {"0.3", "0.02", "", ""}, 0, ""));
  cases.push_back(Dims(3, {"0.3", "0.15", "", ""}, 0, "", 2, {"0.3", ""}));
  cases.push_back(Dims(3, {"0.3", "0.25", "", ""}, 2, past("鋼管", "Ｐ２", "板厚 t", "0.25", "Ｐ１", "外径 D", true)));
  cases.push_back(Dims(4, {"0.4", "0.6", "0.2", "0.05"}, 0, "", 1, {"0.4", "0.6"}));
  cases.push_back(Dims(4, {"0.4", "0.6", "0.02", "0.3"}, 0, "", 1, {"0.4", "0.6"}));
  cases.push_back(
      Dims(4, {"0.4", "0.4", "0.25", "0.02"}, 3, past("ＢＯＸ", "Ｐ３", "ウェブ厚 tw", "0.25", "Ｐ１", "幅 B", true)));
  cases.push_back(
      Dims(4, {"0.4", "0.4", "0.02", "0.21"}, 4, past("ＢＯＸ", "Ｐ４", "フランジ厚 tf", "0.21", "Ｐ２", "せい H", true)));
  for (const auto& [shape, name] : {std::pair{5, "Ｉ形鋼"}, std::pair{6, "Ｈ形鋼"}, std::pair{7, "溝形鋼"}}) {
    // H along z and B along y, but for the H section, whose web lies along y.
    const std::array<std::string, 2> solid = shape == 6 ? std::array<std::string, 2>{"0.4", "0.2"}
                                                        : std::array<std::string, 2>{"0.2", "0.4"};
    cases.push_back(Dims(shape, {"0.4", "0.2", "0.008", "0.013"}, 0, ""));
    cases.push_back(Dims(shape, {"0.4", "0.2", "0.2", "0.013"}, 0, "", 1, solid));
    cases.push_back(Dims(shape, {"0.4", "0.2", "0.008", "0.2"}, 0, "", 1, solid));
    cases.push_back(Dims(shape, {"0.4", "0.2", "0.25", "0.013"}, 3, past(name, "Ｐ３", "ウェブ厚 tw", "0.25", "Ｐ２", "幅 B", false)));
    cases.push_back(Dims(shape, {"0.4", "0.2", "0.008", "0.3"}, 4, past(name, "Ｐ４", "フランジ厚 tf", "0.3", "Ｐ１", "せい H", true)));
  }
  cases.push_back(Dims(8, {"0.1", "0.075", "0.075", "0.01"}, 0, "", 1, {"0.075", "0.1"}));
  cases.push_back(Dims(8, {"0.1", "0.075", "0.008", "0.1"}, 0, "", 1, {"0.075", "0.1"}));
  cases.push_back(Dims(8, {"0.1", "0.075", "0.08", "0.01"}, 3, past("Ｌ形鋼", "Ｐ３", "脚厚 t1", "0.08", "Ｐ２", "幅 B", false)));
  cases.push_back(Dims(8, {"0.1", "0.075", "0.008", "0.12"}, 4, past("Ｌ形鋼", "Ｐ４", "脚厚 t2", "0.12", "Ｐ１", "せい H", false)));
  // Loads on a member of 4 m: points, a peak, bands from both ends.
  const auto off = [](int k, const std::string& v, const std::string& range) {
    return "P" + std::to_string(k) + "の「" + v + "」は範囲外です。P" + std::to_string(k) + range;
  };
  for (const char* at : {"0", "4", "2"}) cases.push_back(Load(1, 0, {"10", "1", at, "0", "0", "0"}, 0, ""));
  cases.push_back(Load(1, 0, {"10", "1", "4.5", "0", "0", "0"}, 3, off(3, "4.5", kOnMember)));
  cases.push_back(Load(1, 0, {"10", "1", "-1", "0", "0", "0"}, 3, off(3, "-1", kOnMember)));
  cases.push_back(Load(1, 0, {"10", "1", "2", "5", "1", "6"}, 6, off(6, "6", kOnMember)));
  cases.push_back(Load(1, 1, {"10", "1", "1", "0", "0", "0"}, 0, ""));
  cases.push_back(
      Load(1, 1, {"10", "1", "1.5", "0", "0", "0"}, 3, off(3, "1.5", "には０～１の数値（部材の長さに対する比）を入力して下さい。")));
  cases.push_back(Load(2, 0, {"10", "4", "", "", "", ""}, 0, ""));
  cases.push_back(Load(2, 0, {"10", "5", "", "", "", ""}, 2, off(2, "5", kOnMember)));
  cases.push_back(Load(3, 0, {"10", "20", "0", "0", "", ""}, 0, ""));
  cases.push_back(Load(3, 0, {"10", "20", "1", "3", "", ""}, 0, ""));
  cases.push_back(Load(3, 0, {"10", "20", "-1", "0", "", ""}, 3, off(3, "-1", kOnMember)));
  cases.push_back(Load(3, 0, {"10", "20", "0", "5", "", ""}, 4, off(4, "5", kOnMember)));
  cases.push_back(Load(3, 0, {"10", "20", "3", "2", "", ""}, 4,
                       "P3の「3」とP4の「2」は範囲外です。P3とP4の和には部材の長さ 4.0 以下の数値を入力して下さい。"));
  cases.push_back(Load(9, 0, {"10", "20", "3", "2", "", ""}, 4,
                       "P3の「3」とP4の「2」は範囲外です。P3とP4の和には部材の長さ 4.0 以下の数値を入力して下さい。"));
  cases.push_back(Load(11, 0, {"1", "1", "1", "1", "1", "3"}, 0, ""));
  cases.push_back(Load(11, 0, {"1", "1", "1", "1", "1", "-0.5"}, 6, off(6, "-0.5", kOnMember)));
  cases.push_back(Load(10, 0, {"1", "1", "4", "1", "1", "7"}, 6, off(6, "7", kOnMember)));
  cases.push_back(Load(5, 0, {"2", "", "", "", "", ""}, 0, ""));
  cases.push_back(Load(5, 0, {"2.5", "", "", "", "", ""}, 1,
                       off(1, "2.5", "には０以上、部材の長さ 4.0 の半分以下の数値を入力して下さい。")));
  // Stress points by length and by ratio.
  cases.push_back(Points(1, {"4", "0", "2", "", "", "", "", ""}, 0, ""));
  cases.push_back(Points(1, {"1", "4.5", "", "", "", "", "", ""}, 2, off(2, "4.5", kOnMember)));
  cases.push_back(Points(1, {"-1", "", "", "", "", "", "", ""}, 1, off(1, "-1", kOnMember)));
  cases.push_back(Points(2, {"1", "0.5", "", "", "", "", "", ""}, 0, ""));
  cases.push_back(Points(2, {"1.2", "", "", "", "", "", "", ""}, 1,
                         off(1, "1.2", "には０～１の数値（部材の長さに対する比）を入力して下さい。")));
  return cases;
}

// The deck holding a case's value.
Deck DeckOf(const Case& c) {
  Deck d;
  std::string codes, values;
  switch (c.rule) {
    case Rule::Support:
      for (int k = 1; k <= 6; ++k) {
        codes += (k == c.k ? std::to_string(c.code) : "0") + ",";
        values += (k == c.k ? c.value : "") + (k < 6 ? "," : "");
      }
      d.support2 = codes + values;
      break;
    case Rule::Section:
      d.section = std::to_string(c.shape) + "," + c.dims[0] + "," + c.dims[1] + "," + c.dims[2] + "," + c.dims[3];
      break;
    case Rule::Load:
      d.load = std::to_string(c.basis) + "," + std::to_string(c.type) + ",3,1,,1";
      for (const std::string& v : c.p) d.load += "," + v;
      break;
    case Rule::StressPoint:
      d.points = std::to_string(c.type);
      for (const std::string& v : c.p) d.points += "," + v;
      break;
  }
  return d;
}

// ---- The walk ----------------------------------------------------------------------

class CrossFieldRulesTest : public DataTableTest {
 protected:
  void SetUp() override {
    DataTableTest::SetUp();
    loads::MemberLoadExchangeFilePath = folder_.File("ZELK3DIO.mld");
  }

  // The messages shown while `act` runs, a question answered Yes, any
  // other message OK.
  static std::vector<std::string> ShownAgreeing(const std::function<void()>& act) {
    std::vector<std::string> shown;
    const auto kept = platform::SetMsgBoxHook([&](const std::string& prompt, int style, const std::string&) {
      shown.push_back(prompt);
      const int buttons = style & 7;
      return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? platform::vbYes : platform::vbOK;
    });
    act();
    platform::SetMsgBoxHook(kept);
    return shown;
  }

  // Reads `bytes` (UTF-8) as File→Open does, OK to every question: true
  // when the read took the file; `message` is the last message shown.
  bool ReaderTakes(const std::string& bytes, std::string& message) {
    const std::string path = folder_.File("cross.dat");
    std::filesystem::remove(path);
    EXPECT_TRUE(platform::WriteFileAtomic(path, text::Utf8ToCp932(bytes)));
    testsupport::StartNewModel();
    const std::vector<std::string> shown = Shown([&] {
      DataFilePath = path;
      InputFileRead();
    });
    message = shown.empty() ? "" : shown.back();
    return !DataFilePath.empty();
  }
  // The case's model, every value taken, read from its 7.50 file.
  void Start(const Deck& d = {}) {
    std::string message;
    ASSERT_TRUE(ReaderTakes(File75(d), message)) << message;
    loads::CurrentLoadDefinition = 1;
    ModelModified = 0;
  }

  // The refusals of the analysis of the model in memory.
  static std::vector<std::string> AnalysisErrors(engine::AnalysisModel& m) {
    std::vector<std::string> errors;
    engine::AnalysisModelBuild(m, errors);
    return errors;
  }

  // The value put into the model in memory, by no entry path at all.
  static void Hold(const Case& c) {
    switch (c.rule) {
      case Rule::Support: {
        const int32_t r = NodeIndexByNumber[2];
        NodeBoundaryTable[At(r)].BoundaryCode(c.k) = static_cast<int16_t>(c.code);
        NodeSupportValueTable[At(r)].SupportValueText[At(c.k)] = vb::FixedWidth(c.value, 12);
        break;
      }
      case Rule::Section: {
        SectionRecord& s = SectionTable[1];
        s.Shape = static_cast<int16_t>(c.shape);
        s.P1Text = vb::FixedWidth(c.dims[0], 12);
        s.P2Text = vb::FixedWidth(c.dims[1], 12);
        s.P3Text = vb::FixedWidth(c.dims[2], 12);
        s.P4Text = vb::FixedWidth(c.dims[3], 12);
        break;
      }
      case Rule::Load: {
        MemberLoadRecord& l = MemberLoadTable[1];
        l.LengthBasis = static_cast<int16_t>(c.basis);
        l.LoadType = static_cast<int16_t>(c.type);
        for (int k = 1; k <= 6; ++k) l.MemberLoadPText[At(k)] = vb::FixedWidth(c.p[At(k - 1)], 12);
        break;
      }
      case Rule::StressPoint: {
        StressPointRecord& s = StressPointTable[1];
        s.PointMethod = static_cast<int16_t>(c.type);
        for (int k = 1; k <= 8; ++k) s.PointText[At(k)] = vb::FixedWidth(c.p[At(k - 1)], 10);
        break;
      }
    }
  }

  // The grid cell that holds the case's value in its data table, and the
  // cells set to put the case there.
  struct TableEntry {
    int32_t kind, row, col;
    std::vector<std::pair<int32_t, std::string>> cells;  // column, text
  };
  static std::vector<TableEntry> TableEntries(const Case& c) {
    switch (c.rule) {
      case Rule::Support: {
        // The boundary table lists node 1, then node 2 in a row of its own.
        TableEntry boundary{5, 2, 6 + c.k, {{0, "2"}}};
        for (int k = 1; k <= 6; ++k) boundary.cells.push_back({k, k == c.k ? std::to_string(c.code) : "0"});
        boundary.cells.push_back({6 + c.k, c.value});
        std::vector<TableEntry> entries{boundary};
        // Every value of the elastic-support table is a spring of code 2.
        if (c.code == 2) entries.push_back({6, 1, c.k, {{0, "2"}, {c.k, c.value}}});
        return entries;
      }
      case Rule::Section: {
        TableEntry e{9, 1, 4 + c.field, {{4, std::to_string(c.shape)}}};
        for (int k = 1; k <= 4; ++k) e.cells.push_back({4 + k, c.dims[At(k - 1)]});
        return {e};
      }
      case Rule::Load: {
        TableEntry e{22, 1, 6 + c.field, {{1, std::to_string(c.basis)}, {2, std::to_string(c.type)}}};
        for (int k = 1; k <= 6; ++k) e.cells.push_back({6 + k, c.p[At(k - 1)]});
        return {e};
      }
      case Rule::StressPoint: {
        TableEntry e{16, 1, 1 + c.field, {{1, std::to_string(c.type)}}};
        for (int k = 1; k <= 8; ++k) e.cells.push_back({1 + k, c.p[At(k - 1)]});
        return {e};
      }
    }
    return {};
  }

  // The messages shown while `act` runs, each answered with `answer`.
  static std::vector<std::string> Answered(int answer, const std::function<void()>& act) {
    std::vector<std::string> shown;
    const auto kept = platform::SetMsgBoxHook([&](const std::string& prompt, int, const std::string&) {
      shown.push_back(prompt);
      return answer;
    });
    act();
    platform::SetMsgBoxHook(kept);
    return shown;
  }

  // The node dialog on node 2 with the case's code and value: true when it
  // stored them; `message` the first message shown.
  bool NodeDialogTakes(const Case& c, std::string& message) {
    ListAssign(SelectedNodeList, {2});
    view::PickBegin(view::NodePickBy::NodeInfo);
    view::PickedAnswer(view::PickAnswerTo::NodeInfo, 2);
    std::vector<std::string> shown;
    hooks_.ExpectModalShow("frmNodeInf", [&](forms::Form& form) {
      auto& f = static_cast<edit::FrmNodeInf&>(form);
      // The coordinates as the dialog shows node 2 (left at 0 they would
      // move it onto node 1).
      const auto row = At(NodeIndexByNumber[2]);
      f.txtX.SetText(vb::Trim(NodeXText[row]));
      f.txtY.SetText(vb::Trim(NodeYText[row]));
      f.txtZ.SetText(vb::Trim(NodeZText[row]));
      f.cmbKyokai[c.k - 1].SetText(SupportCodeText(c.code));
      f.txtUX[c.k - 1].SetText(c.value);
      shown = Shown([&] { f.Command4.UserClick(); });
      if (f.Visible()) f.Command2.UserClick();
    });
    view::PickDialogShowModal(view::PickHandOffForm());
    message = shown.empty() ? "" : shown.front();
    return SupportHeld(c);
  }

  // The support dialog on node 2 with the case's code and value.
  bool SupportDialogTakes(const Case& c, std::string& message) {
    ListAssign(SelectedNodeList, {2});
    view::PickBegin(view::NodeRangeBy::SupportConditions);
    std::vector<std::string> shown;
    hooks_.ExpectModalShow("frmSupCon", [&](forms::Form& form) {
      auto& f = static_cast<edit::FrmSupCon&>(form);
      f.cmbKyokai[c.k - 1].SetText(SupportCodeText(c.code));
      f.txtPP[c.k - 1].SetText(c.value);
      shown = Shown([&] { f.Command6.UserClick(); });
      f.Command7.UserClick();
    });
    view::DecideMouseSelect();
    message = shown.empty() ? "" : shown.front();
    return SupportHeld(c);
  }

  static bool SupportHeld(const Case& c) {
    const int32_t r = NodeIndexByNumber[2];
    return NodeBoundaryTable[At(r)].BoundaryCode(c.k) == c.code &&
           vb::Trim(NodeSupportValueTable[At(r)].SupportValueText[At(c.k)]) == c.value;
  }

  // The member-load editor on member 1 with the case's load typed over its
  // one row, saved; the question answered `answer`. The messages shown.
  std::vector<std::string> LoadEditorSaves(const Case& c, int answer) {
    std::vector<std::string> shown;
    hooks_.ExpectModalShow("frmMemberLoad1S", [&](forms::Form& form) {
      auto& f = static_cast<loads::FrmMemberLoad1S&>(form);
      f.msgTable.SetTextMatrix(1, 0, std::to_string(c.basis));
      f.msgTable.SetTextMatrix(1, 1, std::to_string(c.type));
      for (int k = 1; k <= 6; ++k) f.msgTable.SetTextMatrix(1, 5 + k, c.p[At(k - 1)]);
      shown = Answered(answer, [&] { f.Command1_Click(); });
      if (f.Visible()) {
        EXPECT_EQ(f.msgTable.Row(), 1);
        EXPECT_EQ(f.msgTable.Col(), 5 + c.field);
        f.Command2_Click();
      }
    });
    ListAssign(SelectedElementList, {1});
    loads::MemberLoadEdit(0);
    return shown;
  }

  static std::string LoadP(int k) { return vb::Trim(MemberLoadTable[1].MemberLoadPText[At(k)]); }

  // The node or member attribute copy from the first of `picked` to the
  // others, shown as the pick shows it; `user` plays the dialog.
  template <class Dialog>
  void AttributeCopy(std::vector<int32_t> picked, std::function<void(Dialog&)> user) {
    constexpr bool nodes = std::is_same_v<Dialog, edit::FrmNodePropertyCopy>;
    ListAssign(nodes ? SelectedNodeList : SelectedElementList, picked);
    if constexpr (nodes)
      view::PickBegin(view::NodeRangeBy::NodePropertyCopy);
    else
      view::PickBegin(view::MemberRangeBy::MemberPropertyCopy);
    hooks_.ExpectModalShow(nodes ? "frmNodePropertyCopy" : "frmMemberPropertyCopy",
                           [user](forms::Form& f) { user(static_cast<Dialog&>(f)); });
    view::DecideMouseSelect();
  }

  // Member 2 from node 1 to node 3, as the member table adds it.
  void AddMember2() {
    Play(12, [](FrmDataTable& t) {
      t.msgTable.SetRows(t.msgTable.Rows() + 1);
      const int32_t r = t.msgTable.Rows() - 1;
      for (const auto& [col, text] : {std::pair{1, "2"}, {2, "1"}, {3, "3"}, {10, "S1"}}) t.msgTable.SetTextMatrix(r, col, text);
    });
    ModelModified = 0;
  }

  testsupport::TestFolder folder_{"cross-field-rules"};
  ProgramFolderInTest programFolder_{folder_};
};

TEST_F(CrossFieldRulesTest, EveryWayInTakesOrRefusesAlikeNamingTheRowAndTheField) {
  for (const Case& c : EveryCrossFieldCase()) {
    SCOPED_TRACE(c.label);
    const bool position = c.rule == Rule::Load || c.rule == Rule::StressPoint;
    std::string message;
    {
      SCOPED_TRACE("reader 7.50");
      // Positions are the reader's to keep: the member's length may change.
      EXPECT_EQ(ReaderTakes(File75(DeckOf(c)), message), c.taken || position) << message;
      if (!c.taken && !position) {
        const std::string owner = c.rule == Rule::Support ? "節点 2 の " : "断面 S1 の";
        EXPECT_NE(message.find(c.rule == Rule::Support ? "BOUNDARYの" : "SECTIONの"), std::string::npos) << message;
        EXPECT_NE(message.find(owner + c.words), std::string::npos) << message;
        EXPECT_EQ(ModelHeader.NodeCount, 0) << "a refused read leaves an empty model";
      }
    }
    if (!position) {
      SCOPED_TRACE("reader 7.00");
      Deck d = DeckOf(c);
      EXPECT_EQ(ReaderTakes(File70(d), message), c.taken) << message;
      if (!c.taken) {
        EXPECT_NE(message.find(c.words), std::string::npos) << message;
      }
    }
    if (!position) {
      SCOPED_TRACE("reader 5.00");
      std::string boundary, spring, section = "1,0.4,0.6,,";
      if (c.rule == Rule::Support) {
        // Springs stand in SPRING; a compression spring keeps its old Z code 3.
        std::string codes, values;
        for (int k = 1; k <= 6; ++k) {
          const int old = k != c.k ? 0 : c.code == 1 ? 1 : c.code == 4 ? 3 : 0;
          codes += std::to_string(old) + ",";
          values += (k == c.k && c.code == 1 ? c.value : "") + (k < 6 ? "," : "");
          spring += (k == c.k && c.code != 1 ? c.value : "0") + (k < 6 ? "," : "");
        }
        boundary = codes + values;
      } else {
        section = DeckOf(c).section;
      }
      EXPECT_EQ(ReaderTakes(File50(boundary, spring, section), message), c.taken) << message;
      if (!c.taken) {
        EXPECT_NE(message.find(c.words), std::string::npos) << message;
      }
      // A spring of 0 is none: the section leaves the direction free.
      if (c.taken && c.rule == Rule::Support && c.value != "0") {
        EXPECT_TRUE(SupportHeld(c));
      }
    }
    for (const TableEntry& e : TableEntries(c)) {
      SCOPED_TRACE("table " + std::to_string(e.kind));
      Start();
      const auto put = [&](FrmDataTable& d) {
        for (const auto& [col, text] : e.cells) d.msgTable.SetTextMatrix(e.row, col, text);
      };
      // The user counts the columns from 1, leaving out the section table's
      // fixed column of symbols that labels its rows.
      const int32_t shown = e.kind == 9 ? e.col : e.col + 1;
      const std::string cell = "表の " + std::to_string(e.row) + " 行目 " + std::to_string(shown) + " 列目の";
      if (!position) {
        bool taken = false;
        Play(e.kind, [&](FrmDataTable& d) { taken = OkTakes(d, [&] { put(d); }, message); }, false);
        EXPECT_EQ(taken, c.taken) << message;
        if (!c.taken) {
          EXPECT_EQ(message.find(cell + c.words), 0u) << message;
        }
        continue;
      }
      // Off its member: asked, naming the cell; Cancel keeps the grid on it,
      // OK stores the row as typed.
      for (const int answer : {platform::vbCancel, platform::vbOK}) {
        std::vector<std::string> asked;
        bool open = false;
        Play(e.kind, [&](FrmDataTable& d) {
          put(d);
          asked = Answered(answer, [&] { d.cmdOK.UserClick(); });
          open = d.Visible();
          if (open) {
            EXPECT_EQ(d.msgTable.Row(), e.row);
            EXPECT_EQ(d.msgTable.Col(), e.col);
            d.cmdCansel.UserClick();
          }
        }, false);
        if (c.taken) {
          EXPECT_EQ(asked, std::vector<std::string>{});
          EXPECT_FALSE(open);
          break;
        }
        EXPECT_EQ(asked, std::vector<std::string>{cell + "部材 1（長さ 4.0）の" + c.words +
                                                  "\nこのままでは解析で拒否されます。このまま書き込みますか？"});
        EXPECT_EQ(open, answer == platform::vbCancel);
      }
      if (c.rule == Rule::Load) {
        EXPECT_EQ(LoadP(c.field > 0 ? c.field : 3), c.p[At(c.field > 0 ? c.field - 1 : 2)]);
      }
    }
    using Dialog = std::function<bool(const Case&, std::string&)>;
    const std::pair<const char*, Dialog> dialogs[] = {
        {"node dialog", [this](const Case& k, std::string& m) { return NodeDialogTakes(k, m); }},
        {"support dialog", [this](const Case& k, std::string& m) { return SupportDialogTakes(k, m); }}};
    for (const auto& [name, takes] : dialogs) {
      if (c.rule != Rule::Support) break;
      SCOPED_TRACE(name);
      Start();
      EXPECT_EQ(takes(c, message), c.taken) << message;
      if (!c.taken) {
        // The dialogs label the rotations MX, MY, MZ.
        EXPECT_EQ(message, SpringWords(c.k, c.value, edit::DirectionNames[At(c.k - 1)]));
      }
    }
    if (c.rule == Rule::Load) {
      SCOPED_TRACE("member-load editor");
      for (const int answer : {platform::vbCancel, platform::vbOK}) {
        Start();
        const std::vector<std::string> asked = LoadEditorSaves(c, answer);
        if (c.taken) {
          EXPECT_EQ(asked, std::vector<std::string>{});
          EXPECT_EQ(LoadP(3), c.p[2]);
          break;
        }
        EXPECT_EQ(asked, std::vector<std::string>{"表の 1 行目 " + std::to_string(6 + c.field) + " 列目の部材 1（長さ 4.0）の" +
                                                  c.words + "\nこのままでは解析で拒否されます。このまま書き込みますか？"});
        EXPECT_EQ(LoadP(c.field) == c.p[At(c.field - 1)], answer == platform::vbOK);
      }
    }
    {
      SCOPED_TRACE("analysis");
      Start();
      Hold(c);
      engine::AnalysisModel m;
      const std::vector<std::string> errors = AnalysisErrors(m);
      if (!c.taken) {
        const std::string owner = c.rule == Rule::Support   ? "節点 2 の "
                                  : c.rule == Rule::Section ? "断面 S1 の"
                                  : c.rule == Rule::Load    ? "荷重定義 1 の部材荷重 1 行目（部材 1、長さ 4.0）の"
                                                            : "応力計算点 1 行目（部材 1、長さ 4.0）の";
        EXPECT_EQ(errors.empty() ? std::string() : errors.front(), owner + c.words);
        continue;
      }
      EXPECT_EQ(errors, std::vector<std::string>{});
      if (c.solidShape != 0) {
        // The section at its limit is its solid, every quantity to the bit.
        SectionRecord solid = SectionTable[1];
        solid.Symbol = vb::FixedWidth("SOLID", 7);
        solid.Shape = static_cast<int16_t>(c.solidShape);
        solid.P1Text = vb::FixedWidth(c.solid[0], 12);
        solid.P2Text = vb::FixedWidth(c.solid[1], 12);
        solid.P3Text = solid.P4Text = vb::FixedWidth("", 12);
        SectionTable[At(++ModelHeader.SectionCount)] = solid;
        engine::SectionQuantities atLimit, ofSolid;
        ASSERT_TRUE(engine::SectionQuantitiesOf(1, true, atLimit));
        ASSERT_TRUE(engine::SectionQuantitiesOf(ModelHeader.SectionCount, true, ofSolid));
        EXPECT_EQ(atLimit.A, ofSolid.A);
        EXPECT_EQ(atLimit.J, ofSolid.J);
        EXPECT_EQ(atLimit.Iy, ofSolid.Iy);
        EXPECT_EQ(atLimit.Iz, ofSolid.Iz);
        EXPECT_EQ(atLimit.Asy, ofSolid.Asy);
        EXPECT_EQ(atLimit.Asz, ofSolid.Asz);
        EXPECT_EQ(atLimit.Zy, ofSolid.Zy);
        EXPECT_EQ(atLimit.Zz, ofSolid.Zz);
      }
      if (c.rule == Rule::Load && c.type == 1 && c.basis == 0) {
        // A point at an end is placed at that end exactly.
        ASSERT_EQ(m.definitions.size(), 1u);
        ASSERT_FALSE(m.definitions[0].member.empty());
        const auto& pieces = m.definitions[0].member[0].pieces;
        ASSERT_FALSE(pieces.empty());
        EXPECT_EQ(pieces[0].x1, vb::Val(c.p[2]));
      }
      if (c.rule == Rule::StressPoint && c.type == 1) {
        EXPECT_EQ(m.members.at(0).stressPoints.back(), 4.0) << "a point at the J end stands at its length";
      }
    }
  }
}

// A move that shortens a member under its loads and stress points says which
// now lie off it, in every way a node moves, and leaves the model as the
// move made it: the rows stay as typed (a further move may mend them).
TEST_F(CrossFieldRulesTest, AMoveThatShortensAMemberWarnsOfWhatItLeavesOffTheMember) {
  Deck d;
  // Lines 1 (3,-1)-(3,1) and 2 (0,0)-(5,0) of the move to an intersection.
  d.nodes = "    3,3,-1,0,,    0,0,0,,0,\n    4,3,1,0,,    0,0,0,,0,\n    5,5,0,0,,    0,0,0,,0,\n";
  // A point at the J end, a band reaching 0.5 from it, a load clear of it.
  d.load = "0,1,3,1,,1,10,1,4,0,0,0,,\n    1,0,3,3,1,,1,10,20,1,2.5,,,,\n    1,0,1,3,1,,1,10,1,1,0,0,0";
  d.points = "1,3.5,1,,,,,,";
  const std::string warning =
      "節点の移動で部材の長さが変わり、次の荷重または応力計算点が部材の外になりました。このままでは解析で拒否されます。\n"
      "荷重定義 1 の部材荷重 1 行目（部材 1、長さ 3.0）のP3の「4」は範囲外です。P3には０以上、部材の長さ 3.0 以下の数値を入力して下さい。\n"
      "荷重定義 1 の部材荷重 2 行目（部材 1、長さ 3.0）のP3の「1」とP4の「2.5」は範囲外です。P3とP4の和には部材の長さ 3.0 以下の数値を入力して下さい。\n"
      "応力計算点 1 行目（部材 1、長さ 3.0）のP1の「3.5」は範囲外です。P1には０以上、部材の長さ 3.0 以下の数値を入力して下さい。";
  const struct Way {
    const char* name;
    std::function<void()> move;  // node 2 from X 4 to X 3
  } ways[] = {
      {"group move",
       [&] {
         ListAssign(SelectedNodeList, {2});
         view::PickBegin(view::NodeRangeBy::NodeMove);
         hooks_.ExpectModalShow("frmNodeMoveGroup", [](forms::Form& g) {
           auto& f = static_cast<edit::FrmNodeMoveGroup&>(g);
           f.txtNodeXMove.SetText("-1");
           f.Command1.UserClick();
         });
         view::DecideMouseSelect();
       }},
      {"move to an intersection",
       [&] {
         edit::FrmNodeMovePoint& f = edit::frmNodeMovePoint();
         for (const auto& [i, n] : {std::pair{0, "2"}, {1, "3"}, {2, "4"}, {3, "1"}, {4, "5"}}) f.txtNode[i].SetText(n);
         f.Command4.UserClick();
       }},
      {"node dialog",
       [&] {
         ListAssign(SelectedNodeList, {2});
         view::PickBegin(view::NodePickBy::NodeInfo);
         view::PickedAnswer(view::PickAnswerTo::NodeInfo, 2);
         hooks_.ExpectModalShow("frmNodeInf", [](forms::Form& form) {
           auto& f = static_cast<edit::FrmNodeInf&>(form);
           f.txtX.SetText("3");
           f.Command4.UserClick();
         });
         view::PickDialogShowModal(view::PickHandOffForm());
       }},
      {"node table", [&] { Play(3, [](FrmDataTable& t) { t.msgTable.SetTextMatrix(2, 1, "3"); }); }},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    forms::DiscardAllForms();
    Start(d);
    std::string before;
    ASSERT_TRUE(DataFileTextBuild(0, 0, before));
    const std::vector<std::string> shown = Shown(w.move);
    EXPECT_EQ(NodeX[At(NodeIndexByNumber[2])], 3.0);
    EXPECT_EQ(shown, std::vector<std::string>{warning});
    // Only node 2's place changed.
    std::string after;
    ASSERT_TRUE(DataFileTextBuild(0, 0, after));
    const std::size_t at = before.find("\r\n    2,4,");
    ASSERT_NE(at, std::string::npos);
    const std::size_t end = before.find("\r\n", at + 2);
    const std::size_t atAfter = after.find("\r\n    2,3");
    ASSERT_NE(atAfter, std::string::npos);
    EXPECT_EQ(after.substr(0, atAfter), before.substr(0, at));
    EXPECT_EQ(after.substr(after.find("\r\n", atAfter + 2)), before.substr(end));
  }
  // A move that leaves every load on its member says nothing (X 4.5: X 5
  // is node 5's place, which the move would ask about).
  Start(d);
  ListAssign(SelectedNodeList, {2});
  view::PickBegin(view::NodeRangeBy::NodeMove);
  hooks_.ExpectModalShow("frmNodeMoveGroup", [](forms::Form& g) {
    auto& f = static_cast<edit::FrmNodeMoveGroup&>(g);
    f.txtNodeXMove.SetText("0.5");
    f.Command1.UserClick();
  });
  EXPECT_EQ(Shown([] { view::DecideMouseSelect(); }), std::vector<std::string>{});
}

// Every other edit that changes a loaded member's length, or puts a member's
// loads and stress points on another member, says which now lie off it and
// keeps what it did: the member's ends changed in its dialog or its table,
// the member attributes copied onto a shorter member, a coordinate copied
// from another node.
TEST_F(CrossFieldRulesTest, EveryEditThatLeavesARowOffItsMemberSaysWhich) {
  Deck d;
  // Node 3 at X 3; member 2 from node 1 to node 3, 3 m long, unloaded.
  d.nodes = "    3,3,0,0,,    0,0,0,,0,\n";
  d.load = "0,1,3,1,,1,10,1,4,0,0,0";  // a point at member 1's J end
  d.points = "1,3.5,,,,,,,";
  const std::string off = "、次の荷重または応力計算点が部材の外になりました。このままでは解析で拒否されます。\n";
  const auto rows = [](int member, int loadRow, int pointRow) {
    const std::string m = "（部材 " + std::to_string(member) + "、長さ 3.0）の";
    return "荷重定義 1 の部材荷重 " + std::to_string(loadRow) + " 行目" + m +
           "P3の「4」は範囲外です。P3には０以上、部材の長さ 3.0 以下の数値を入力して下さい。\n応力計算点 " +
           std::to_string(pointRow) + " 行目" + m + "P1の「3.5」は範囲外です。P1には０以上、部材の長さ 3.0 以下の数値を入力して下さい。";
  };
  const std::string ends = "部材の端の節点が変わって部材の長さが変わり" + off + rows(1, 1, 1);
  const std::string coincide = "節点 2 と節点 3\nが同じ位置になります。同じ位置の節点はつながりません。移動しますか？";
  const struct Way {
    const char* name;
    std::function<void()> edit;
    std::string warning;
    std::function<bool()> done;  // what the edit did, kept
    std::string asked = {};      // the question the user agreed to first, if any
  } ways[] = {
      {"member dialog",
       [&] {
         edit::FrmMemberInf& f = edit::frmMemberInf();
         ListAssign(SelectedElementList, {1});
         f.txtMemberNo.SetText("1");
         view::ElementDialogMode = view::ElementStep::None;
         f.Show(forms::vbModeless);
         // The boxes as the dialog shows member 1, with the J end typed over.
         f.txtmj.SetText("1");
         f.txtmty.SetText("S1");
         f.txtmk.SetText("3");
         f.Command1.UserClick();
       },
       ends, [] { return MemberNodeJ[1] == 3; }},
      {"member table", [&] { Play(12, [](FrmDataTable& t) { t.msgTable.SetTextMatrix(1, 3, "3"); }); }, ends,
       [] { return MemberNodeJ[1] == 3; }},
      {"member attribute copy",
       [&] {
         AttributeCopy<edit::FrmMemberPropertyCopy>({1, 2}, [](auto& f) {
           f.Command6.Click();
           f.chkMLD.SetValue(1);
           f.chkStressPoint.SetValue(1);
           f.Command4.Click();
         });
       },
       "部材属性の複写で" + off + rows(2, 2, 2),
       [] { return ModelHeader.MemberLoadTotal == 2 && ModelHeader.StressPointCount == 2; }},
      {"node attribute copy",
       [&] {
         AttributeCopy<edit::FrmNodePropertyCopy>({3, 2}, [](auto& f) {
           f.Command6.Click();
           f.chkXC.SetValue(1);
           f.Command4.Click();
         });
       },
       "節点の移動で部材の長さが変わり" + off + rows(1, 1, 1), [] { return NodeX[At(NodeIndexByNumber[2])] == 3.0; },
       // Node 2 comes to node 3's place.
       coincide},
  };
  for (const Way& w : ways) {
    SCOPED_TRACE(w.name);
    forms::DiscardAllForms();
    Start(d);
    AddMember2();
    std::vector<std::string> expected{w.warning};
    if (!w.asked.empty()) expected.insert(expected.begin(), w.asked);
    EXPECT_EQ(ShownAgreeing(w.edit), expected);
    EXPECT_TRUE(w.done());
    // The rows stay as typed.
    EXPECT_EQ(LoadP(3), "4");
    EXPECT_EQ(vb::Trim(StressPointTable[1].PointText[1]), "3.5");
  }
}

// The node attribute copy ticks codes and values apart: a spring code copied
// onto a forced displacement of -0.01 would make a spring pulling its node
// along, and is refused naming the node, with nothing copied; copying the
// value with the code is taken.
TEST_F(CrossFieldRulesTest, ANodeAttributeCopyThatWouldMakeANegativeSpringIsRefused) {
  Deck d;
  d.nodes = "    3,3,0,0,,    0,0,0,,0,\n";
  d.support2 = "0,0,1,0,0,0,,,-0.01,,,";
  Start(d);
  const int32_t r3 = NodeIndexByNumber[3], r2 = NodeIndexByNumber[2];
  NodeBoundaryTable[At(r3)].BoundaryCode(3) = 2;
  NodeSupportValueTable[At(r3)].SupportValueText[3] = vb::FixedWidth("1000", 12);
  const auto copy = [&](bool value) {
    std::vector<std::string> shown;
    AttributeCopy<edit::FrmNodePropertyCopy>({3, 2}, [&](auto& f) {
      f.Command6.Click();
      f.chkZB.SetValue(1);
      f.chkXC.SetValue(1);
      if (value) f.chkZS.SetValue(1);
      shown = ShownAgreeing([&] { f.Command4.Click(); });
      if (edit::frmNodePropertyCopyLoaded() && f.Visible()) f.Command1.Click();
    });
    return shown;
  };
  EXPECT_EQ(copy(false), std::vector<std::string>{"節点 2 の Z のばね定数の「-0.01」は範囲外です。Z のばね定数には０以上の数値を入力して下さい。"});
  EXPECT_EQ(NodeBoundaryTable[At(r2)].BoundaryCode(3), 1);
  EXPECT_EQ(NodeX[At(r2)], 4.0) << "nothing is copied";
  EXPECT_EQ(ModelModified, 0);
  // The X copied brings node 2 onto node 3's place, which the user agrees to.
  EXPECT_EQ(copy(true),
            std::vector<std::string>{"節点 2 と節点 3\nが同じ位置になります。同じ位置の節点はつながりません。移動しますか？"});
  EXPECT_EQ(NodeBoundaryTable[At(r2)].BoundaryCode(3), 2);
  EXPECT_EQ(vb::Trim(NodeSupportValueTable[At(r2)].SupportValueText[3]), "1000");
}

// A forced displacement keeps its sign: the analysis holds the node at it.
TEST_F(CrossFieldRulesTest, AForcedDisplacementUnderCodeOneKeepsItsSign) {
  Deck d;
  d.support2 = "0,0,1,0,0,0,,,-0.01,,,";
  Start(d);
  engine::AnalysisModel m;
  EXPECT_EQ(AnalysisErrors(m), std::vector<std::string>{});
  ASSERT_EQ(m.nodes.size(), 2u);
  EXPECT_EQ(m.nodes[1].support[2], engine::SupportKind::Fixed);
  EXPECT_EQ(m.nodes[1].value[2], -0.01);
}

}  // namespace
}  // namespace zelk::tables
