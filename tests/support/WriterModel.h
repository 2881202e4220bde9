/*
 * Puts rows into the process-wide model tables and handles the files and message boxes around
 * them. A test calls FreshModel first, then the Add helpers, which raise the matching count, fill
 * the new row and, for nodes, members and trusses, enter its number in the lookup map. SetBoundary
 * instead fills a row the caller names, and NodeLoad and MemberLoad return a record that the
 * caller stores and counts itself. Rows, directions and value slots start at 1. The tables are
 * shared state, so a model lasts until the next reset.
 */
#pragma once
// Model set-up shared by the writer tests: a new model, helpers that store rows
// as the editing code does (fixed-width texts, parsed coordinates, number
// maps), the full model whose file is tests/fixtures/writer/full_model.dat, a
// capturing message-box hook and a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <unistd.h>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelNew.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::model::writer_test {

using namespace zelk::design;

// The width belongs to the field, and a text that refers to another table must be given the same
// width on both sides: a section's Symbol and a member's SectionName both take 7, unit-load
// symbols take 6.
inline std::string Fixed(std::string_view text, int width) { return vb::FixedWidth(text, width); }

// Binary mode keeps line ends and encoded text byte for byte. A file that cannot be opened yields
// an empty string, not an error.
inline std::string ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Replaces any existing content. The stream is closed on return, so the file can be read back at
// once; the folder must already exist.
inline void WriteBytes(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << bytes;
}

// Reads through ReadBytes, so a misspelt name comes back as an empty string.
inline std::string Fixture(const std::string& name) {
  return ReadBytes(std::string(ZELK_FIXTURES_DIR) + "/writer/" + name);
}

// The model right after File→New: first tiers, ModelNew, design defaults.
inline void FreshModel() {
  // The order matters: the tables are emptied first, and the design defaults and the clearing of
  // the user sections come after the design section table has been grown again.
  ModelEmpty();
  // Zeroed so that growing starts from nothing and not from the capacity an earlier test in the
  // same process left behind.
  DesignSectionCapacity = 0;
  DesignSectionTableGrow();
  DesignControlDefaultsSet();
  DesignMaterialDefaultsSet();
  UserDesignSectionsClear();
}

// Every message box shown while it lives, answered OK.
class CapturedBoxes {
 public:
  // The hook captures this object, which is why copying is deleted. The third argument of the hook
  // is ignored.
  CapturedBoxes() {
    old_ = platform::SetMsgBoxHook([this](const std::string& prompt, int style, const std::string&) {
      prompts.push_back(prompt);
      styles.push_back(style);
      return static_cast<int>(platform::vbOK);
    });
  }
  // Puts back the hook found at construction. Nested captures must therefore end in reverse order,
  // or a hook pointing to a dead object would be reinstated.
  ~CapturedBoxes() { platform::SetMsgBoxHook(old_); }
  CapturedBoxes(const CapturedBoxes&) = delete;
  CapturedBoxes& operator=(const CapturedBoxes&) = delete;

  // Filled in step: prompts[i] and styles[i] belong to the same box.
  std::vector<std::string> prompts;
  std::vector<int> styles;

 private:
  platform::MsgBoxHook old_;
};

// A fresh folder under the test output folder, removed at the end.
class TempFolder {
 public:
  // Two folders with the same name in one process share a path, and creating the second empties
  // the first.
  explicit TempFolder(const std::string& name) {
    // The process id keeps tests that ctest runs side by side out of each other's folders.
    path_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/writer_" + name + "_" + std::to_string(::getpid());
    // Clears what a crashed run with the same process id may have left. Without an error code
    // argument, a failure here throws and stops the test.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // The error code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  // Only joins the path; nothing is created.
  std::string File(const std::string& name) const { return path_ + "/" + name; }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// ---- Row helpers ---------------------------------------------------------------------

struct NodeRow {
  int32_t number;
  std::string x, y, z, temperature;
  int32_t group;
  double longTermWeight, seismicWeight;
  std::string seismicAdd;
  double area;
  std::string panel;
};

// Appends a node, with the same row index used in all the parallel arrays and the attribute table.
inline void AddNode(const NodeRow& n) {
  const int32_t i = ++ModelHeader.NodeCount;
  NodeNumber[i] = n.number;
  NodeXText[i] = Fixed(n.x, 16);
  NodeYText[i] = Fixed(n.y, 16);
  NodeZText[i] = Fixed(n.z, 16);
  NodeTemperatureText[i] = Fixed(n.temperature, 12);
  // Coordinates are held twice: the padded text above keeps the spelling, and Val supplies the
  // number, so "-3.5E3" also becomes -3500. Both must come from the same input.
  NodeX[i] = vb::Val(n.x);
  NodeY[i] = vb::Val(n.y);
  NodeZ[i] = vb::Val(n.z);
  NodeAttributeRecord& a = NodeAttributeTable[i];
  a.SeismicGroup = n.group;
  a.LongTermWeight = n.longTermWeight;
  a.SeismicWeight = n.seismicWeight;
  a.SeismicAddWeightText = Fixed(n.seismicAdd, 12);
  a.Area = n.area;
  a.PanelSymbol = Fixed(n.panel, 7);
  // Maps the number to its row, for example 100000 to 4 when it is added fourth. Adding a number
  // twice would leave the map at the later row.
  NodeIndexByNumber[n.number] = i;
}

// Takes a node row, not a node number, and changes no count. Both lists run over directions 1 to
// 6; a shorter list leaves the remaining directions as they were.
inline void SetBoundary(int32_t row, std::initializer_list<int> codes,
                        std::initializer_list<const char*> values) {
  int d = 1;
  for (int c : codes) NodeBoundaryTable[row].BoundaryCode(d++) = static_cast<int16_t>(c);
  // Set whatever the codes are, so even a row of zeros is marked as a support.
  NodeBoundaryTable[row].SupportFlag() = 1;
  d = 1;
  for (const char* v : values) NodeSupportValueTable[row].SupportValueText[d++] = Fixed(v, 12);
}

// Flags and dependents are stored from index 1. An empty list gives a count of 0 and writes no
// dependents; the sign of rep is kept.
inline void AddSameMove(int32_t rep, std::initializer_list<int> flags, const std::vector<int32_t>& deps) {
  SameMoveGroupRecord& g = SameMoveTable[++ModelHeader.SameMoveGroupCount];
  g.RepresentativeNode() = rep;
  int d = 1;
  for (int f : flags) g.DirectionFlag(d++) = f;
  g.DependentCount() = static_cast<int32_t>(deps.size());
  for (std::size_t k = 0; k < deps.size(); ++k) g.DependentNode(static_cast<int>(k) + 1) = deps[k];
}

struct SectionRow {
  std::string symbol;
  int16_t material, kind, shape;
  std::vector<std::string> p;  // P1-P4, r, weight, Ky, Kz, phiY, phiZ, Zy, Zz (12)
  int16_t axialIgnore, drawShape;
  std::vector<std::string> draw;  // 4
  std::string comment;
};

// Missing entries of p and draw are stored as blank fixed-width texts, so a caller may stop early:
// with one entry, "10", only P1 has content.
inline void AddSection(const SectionRow& s) {
  SectionRecord& r = SectionTable[++ModelHeader.SectionCount];
  r.Symbol = Fixed(s.symbol, 7);
  r.MaterialNo = s.material;
  r.Kind = s.kind;
  r.Shape = s.shape;
  std::string* texts[] = {&r.P1Text, &r.P2Text, &r.P3Text, &r.P4Text, &r.RText, &r.WeightAdjustText,
                          &r.KyText, &r.KzText, &r.PhiYText, &r.PhiZText, &r.ZyText, &r.ZzText};
  // Runs parallel to the pointers above; Ky and Kz, at positions 6 and 7, are narrower than the
  // rest.
  const int widths[] = {12, 12, 12, 12, 12, 12, 7, 7, 12, 12, 12, 12};
  for (int k = 0; k < 12; ++k) {
    *texts[k] = Fixed(k < static_cast<int>(s.p.size()) ? s.p[static_cast<std::size_t>(k)] : "", widths[k]);
  }
  r.AxialIgnore = s.axialIgnore;
  r.DrawShape = s.drawShape;
  std::string* draw[] = {&r.DrawP1Text, &r.DrawP2Text, &r.DrawP3Text, &r.DrawP4Text};
  for (int k = 0; k < 4; ++k) {
    *draw[k] = Fixed(k < static_cast<int>(s.draw.size()) ? s.draw[static_cast<std::size_t>(k)] : "", 7);
  }
  r.Comment = Fixed(s.comment, 30);
  // The kind is also kept in a separate array by section row, and the two copies must agree.
  SectionKind[static_cast<std::size_t>(ModelHeader.SectionCount)] = s.kind;
}

struct MemberRow {
  int32_t number, nodeI, nodeJ;
  std::vector<int16_t> endCodes;  // 6
  std::string section;
  int32_t rigidZone;
  int16_t axisMethod;
  std::vector<std::string> axisDraw;  // axis P1-P3, draw I, draw J (5)
  std::vector<std::string> design;    // memory order: I end, I joint, middle, J joint, J end
  std::vector<std::string> face;      // 4
  std::string jointI, jointJ, bucklingX, bucklingY;
};

// Unlike AddSection, this indexes its lists without checking their size: endCodes needs 6 entries,
// axisDraw and design 5 each, and face 4.
inline void AddMember(const MemberRow& m) {
  const int32_t i = ++ModelHeader.FrameMemberCount;
  FrameMemberRecord& r = FrameMemberTable[i];
  r.MemberNo = m.number;
  // The end nodes live in arrays beside the record, under the same row.
  MemberNodeI[i] = m.nodeI;
  MemberNodeJ[i] = m.nodeJ;
  for (int k = 1; k <= 6; ++k) r.EndCode[k] = m.endCodes[static_cast<std::size_t>(k - 1)];
  r.SectionName = Fixed(m.section, 7);
  r.RigidZoneNo = m.rigidZone;
  r.AxisMethod = m.axisMethod;
  r.AxisP1Text = Fixed(m.axisDraw[0], 12);
  r.AxisP2Text = Fixed(m.axisDraw[1], 12);
  r.AxisP3Text = Fixed(m.axisDraw[2], 12);
  r.DrawIText = Fixed(m.axisDraw[3], 12);
  r.DrawJText = Fixed(m.axisDraw[4], 12);
  // Design symbols, face lengths, joint positions and buckling factors are stored unpadded, while
  // the section name and the axis and draw texts are fixed width.
  for (int k = 1; k <= 5; ++k) r.DesignSymbol[k] = m.design[static_cast<std::size_t>(k - 1)];
  for (int k = 1; k <= 4; ++k) r.FaceLength[k] = m.face[static_cast<std::size_t>(k - 1)];
  r.JointPosition[1] = m.jointI;
  r.JointPosition[2] = m.jointJ;
  r.BucklingFactor[1] = m.bucklingX;
  r.BucklingFactor[2] = m.bucklingY;
  MemberIndexByNumber[m.number] = i;
}

// Here the end nodes are part of the record itself, unlike those of a frame member. The design
// symbol and buckling factors stay unpadded.
inline void AddTruss(int32_t number, int32_t nodeI, int32_t nodeJ, const std::string& section,
                     int32_t tension, const std::string& drawI, const std::string& drawJ,
                     const std::string& design, const std::string& bx, const std::string& by) {
  const int32_t i = ++ModelHeader.TrussCount;
  TrussRecord& r = TrussTable[i];
  r.TrussNo = number;
  r.NodeI = nodeI;
  r.NodeJ = nodeJ;
  r.SectionName = Fixed(section, 7);
  r.TensionOnly = tension;
  r.DrawIText = Fixed(drawI, 12);
  r.DrawJText = Fixed(drawJ, 12);
  r.TrussDesignSymbol = design;
  r.BucklingFactor[1] = bx;
  r.BucklingFactor[2] = by;
  TrussIndexByNumber[number] = i;
}

// Slot 0 is left alone and values go into slots 1 to 6, so at most six may be passed. Slots beyond
// a shorter list keep their former content.
inline void SetValues(std::array<std::string, 7>& texts, std::initializer_list<const char*> values) {
  int k = 1;
  for (const char* v : values) texts[static_cast<std::size_t>(k++)] = Fixed(v, 12);
}

// Builds a record without touching any table, so it serves both the plain and the expanded load
// table; the caller picks the row and sets the count.
inline NodeLoadRecord NodeLoad(int32_t def, int32_t node, std::initializer_list<const char*> values) {
  NodeLoadRecord r;
  r.LoadDef = def;
  r.LoadNode = node;
  SetValues(r.LoadValueText, values);
  return r;
}

// Works like NodeLoad. The unit load's value is taken from the caller and not looked up by its
// symbol.
inline MemberLoadRecord MemberLoad(int32_t def, int32_t member, int16_t basis, int16_t type,
                                   int16_t direction, const char* factor, const char* unit,
                                   double unitValue, std::initializer_list<const char*> p) {
  MemberLoadRecord r;
  r.LoadDef = def;
  r.MemberNo = member;
  r.LengthBasis = basis;
  r.LoadType = type;
  r.LoadDirection = direction;
  r.FactorText = Fixed(factor, 12);
  r.UnitLoadSymbol = Fixed(unit, 6);
  r.UnitLoadValue = unitValue;
  SetValues(r.MemberLoadPText, p);
  return r;
}

// Element 0 of CommentSections is the number of comments, so rows start at 1, and the code and
// text of a comment share a row. The text is not padded.
inline void AddComment(int16_t code, const std::string& text) {
  const int16_t k = ++CommentSections[0];
  CommentSections[static_cast<std::size_t>(k)] = code;
  CommentLines[static_cast<std::size_t>(k)] = text;
}

// The new row is also the definition's number, which loads and cases refer to, so call order
// matters.
inline void AddLoadDefinition(int16_t forced, int16_t temperature, int16_t self, const std::string& name,
                              int16_t last) {
  LoadDefinitionRecord& d = LoadDefinitionTable[++ModelHeader.LoadDefinitionCount];
  d.ForcedDisplacement = forced;
  d.TemperatureLoad = temperature;
  d.SelfWeight = self;
  d.LoadDefinitionName = Fixed(name, 36);
  d.LoadDefinitionLastField = last;
}

// Definition and factor of a pair share a slot, counted from 1. No number of pairs is stored;
// slots after the last pair keep what the table already held.
inline void AddCase(int32_t no, const std::string& name, int16_t uplift,
                    std::initializer_list<std::pair<int32_t, const char*>> pairs) {
  AnalysisCaseRecord& c = AnalysisCaseTable[++ModelHeader.AnalysisCaseCount];
  c.CaseNo = no;
  c.CaseName = Fixed(name, 36);
  c.UpliftOption = uplift;
  int k = 1;
  for (const auto& [def, factor] : pairs) {
    c.CaseLoadDef[static_cast<std::size_t>(k)] = def;
    c.CaseFactorText[static_cast<std::size_t>(k)] = Fixed(factor, 12);
    ++k;
  }
}

// The model of tests/fixtures/writer/full_model.dat (see make_golden.py there).
void BuildFullModel();

}  // namespace zelk::model::writer_test
