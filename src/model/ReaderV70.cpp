#include "model/ReaderV70.h"

#include <array>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "model/DataFilePath.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/NumberRule.h"
#include "model/NumberText.h"
#include "model/PropertyTables.h"
#include "model/ReadStop.h"
#include "model/ReaderV5.h"
#include "model/RecordFieldRead.h"
#include "model/RecordFields.h"
#include "model/SectionLinks.h"
#include "model/ReaderV75.h"
#include "model/ReaderV75Rows.h"
#include "platform/MsgBox.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

constexpr int kChannel = ReaderChannel;
constexpr int32_t kStopCode = 22;
constexpr int32_t kSpringCode = 6;
// The width of a section's drawing dimensions (DrawP1Text..DrawP4Text).
constexpr int kDrawDimensionWidth = 7;

struct KeywordCode {
  std::string_view keyword;
  int32_t code;
};

// Keywords of formats 5.00 and 6.00; format 7.00 has them but "SPRING", and
// five more.
constexpr std::array<KeywordCode, 22> kOldKeywords{{
    {"TITLE", 1},        {"CONTROL", 2},      {"NODE", 3},           {"IREG-NODE", 4},
    {"BOUNDARY", 5},     {"SPRING", 6},       {"SAME-MOVE", 7},      {"MATERIAL", 8},
    {"SECTION", 9},      {"RIGID-ZONE", 10},  {"MEM1-SPRING", 11},   {"MEMBER", 12},
    {"TRUSS", 13},       {"WALL", 14},        {"MEM2-SPRING", 15},   {"STRESS-POINT", 16},
    {"LOAD-CASE", 17},   {"F-NODE", 18},      {"F-CMQ", 19},         {"F-MEMBER", 20},
    {"COMBI-LOAD", 21},  {"STOP", 22},
}};
constexpr std::array<KeywordCode, 5> kV70Keywords{{
    {"DESIGN-LOAD", 23}, {"AI-LOAD", 24}, {"PLANE-LOAD", 25}, {"F-NODE2", 26}, {"F-MEMBER2", 27},
}};

int32_t OldSectionCode(std::string_view field, OldFormat format) {
  for (const KeywordCode& k : kOldKeywords)
    if (k.keyword == field) return format == OldFormat::V70 && k.code == kSpringCode ? -1 : k.code;
  if (format == OldFormat::V70)
    for (const KeywordCode& k : kV70Keywords)
      if (k.keyword == field) return k.code;
  return -1;
}

std::string Text() { return FieldTextRead(); }

// The analysis-case table must hold one case per load definition and every
// combination after the upgrade.
void CaseRoomCheck(const ReaderState& s) {
  if (s.loadDefinition + s.cases > AnalysisCaseBound)
    ReadRefuse(OverBoundNote("荷重ケースと組合せの数", AnalysisCaseBound));
}

// "LOAD-CASE": the definition's number and row, then the previous
// definition's per-definition counts closed as at "LOAD-DEFINITION".
void LoadCaseRead(ReaderState& s) {
  const int32_t n = LoadDefinitionNumberRead(s);
  RecordFieldsRead<OldLoadCaseFields>(LoadDefinitionTable[static_cast<std::size_t>(n)]);
  LoadDefinitionBegin(s, n);
  CaseRoomCheck(s);
}

// SECTION of the old formats: the old stiffness values in OldValueText; 7.00
// carries the weight adjustment as field 10, 5.00 and 6.00 do not.
void OldSectionRowRead(ReaderState& s, const std::string& first, bool weightAdjust) {
  const int32_t row = ReaderNextRow(s.sections, SectionBound, "SECTIONの行数");
  const auto r = static_cast<std::size_t>(row);
  // Fields the old row lacks keep what the row held.
  SectionRecord c = SectionTable[r];
  c.Symbol = vb::FixedWidth(vb::Trim(first), 7);
  constexpr std::size_t adjust = OldSectionWeightAdjustField;
  RecordFieldsRead<OldSectionFields, 1, adjust>(c);
  if (weightAdjust) {
    RecordFieldsRead<OldSectionFields, adjust, adjust + 1>(c);
  } else {
    c.WeightAdjustText = Blank(12);
  }
  RecordFieldsRead<OldSectionFields, adjust + 1>(c);
  // A row with an old area keeps its dimensions for drawing only (the
  // upgrade makes it a section of given properties); without one its
  // dimensions are the section.
  if (!(vb::Val(c.OldValueText[1]) > 1e-20)) {
    SectionShapeNeed(c);
  } else {
    // The drawing fields are 7 characters: each dimension goes there as the
    // number it is ("2.50E+01" as "25"), never cut into another one ("2.50E+0"
    // would make a wall of this section 2.5 thick), and one they cannot
    // hold stops the read here, naming its line.
    const std::array<const std::string*, 4> dims{&c.P1Text, &c.P2Text, &c.P3Text, &c.P4Text};
    const std::array<std::string*, 4> drawn{&c.DrawP1Text, &c.DrawP2Text, &c.DrawP3Text, &c.DrawP4Text};
    for (std::size_t k = 0; k < dims.size(); ++k) {
      const std::string_view t = BlankTrimmed(*dims[k]);
      if (t.empty()) {
        *drawn[k] = Blank(kDrawDimensionWidth);
        continue;
      }
      const std::optional<std::string> text = NumberTextWithin(vb::Val(t), kDrawDimensionWidth);
      if (!text)
        ReadRefuse(QuotedText(t) + "は作画用の寸法（" + std::to_string(kDrawDimensionWidth) +
                   "文字の欄）に入りません。");
      *drawn[k] = vb::FixedWidth(*text, kDrawDimensionWidth);
    }
  }

  if (ShapeOf(c.Shape) != SectionShape::Direct) {
    const std::array<double, 5> p = SectionDimensionsOf(c);
    for (std::size_t k = 1; k <= 4; ++k) c.DrawDim[k] = static_cast<float>(p[k]);
    for (std::size_t k = 1; k <= 4; ++k) c.SectionAuxValue[k] = 1.0f;
  } else {
    for (std::size_t k = 1; k <= 4; ++k) c.DrawDim[k] = 0.0f;
    // Old order A, Ix, Iy, Iz; the auxiliary values hold A, Iy, Iz, Ix.
    c.SectionAuxValue[1] = static_cast<float>(vb::Val(c.OldValueText[1]));
    c.SectionAuxValue[4] = static_cast<float>(vb::Val(c.OldValueText[2]));
    c.SectionAuxValue[2] = static_cast<float>(vb::Val(c.OldValueText[3]));
    c.SectionAuxValue[3] = static_cast<float>(vb::Val(c.OldValueText[4]));
  }
  SectionStore(row, c);
}

// MEMBER: the first 17 fields of the current row; no section-design texts.
void OldMemberRowRead(ReaderState& s, const std::string& first) {
  const int32_t row =
      ReaderNextMemberRow(s.members, ModelHeader.FrameMemberCount, CapacityKind::FrameMember);
  const int32_t number = ReaderUserNumber(first, false);
  const auto r = static_cast<std::size_t>(row);
  FrameMemberRecord m;
  m.MemberNo = number;
  const int32_t nodeI = FieldKey32Read();
  const int32_t nodeJ = FieldKey32Read();
  RecordFieldsRead<FrameMemberFields, FrameMemberEndNodesAfter, FrameMemberOldFieldCount>(m);
  m.IntermediatePointCount = FrameMemberTable[r].IntermediatePointCount;
  FrameMemberTable[r] = m;
  MemberNodeI[r] = nodeI;
  MemberNodeJ[r] = nodeJ;
  MaxMemberNumber = std::max(MaxMemberNumber, number);
  MemberIndexByNumber[static_cast<std::size_t>(number)] = row;
  MemberPinFlagsSet(row);
}

// TRUSS: the first 7 fields of the current row.
void OldTrussRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = ReaderNextMemberRow(s.trusses, ModelHeader.TrussCount, CapacityKind::Truss);
  const int32_t number = ReaderUserNumber(first, false);
  TrussRecord t;
  t.TrussNo = number;
  RecordFieldsRead<TrussFields, 1, TrussOldFieldCount>(t);
  TrussTable[static_cast<std::size_t>(row)] = t;
  MaxTrussNumber = std::max(MaxTrussNumber, number);
  TrussIndexByNumber[static_cast<std::size_t>(number)] = row;
}

// COMBI-LOAD: number, name and ten pairs; no uplift code (the upgrade gives 0).
void CombinationRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = ReaderNextRow(s.cases, AnalysisCaseBound, "COMBI-LOADの行数");
  CaseRoomCheck(s);
  AnalysisCaseRecord c;
  c.CaseNo = RowNumber(first);
  if (c.CaseNo == 0) ReadRefuse(std::string(ZeroNumberNote));
  RecordFieldsRead<OldCombinationFields, 1>(c);
  AnalysisCaseTable[static_cast<std::size_t>(row)] = c;
}

void KeywordAction(ReaderState& s, int32_t code, OldFormat format, int32_t& springs) {
  switch (code) {
    case 1: RecordFieldsRead<TitleFields>(ModelHeader); break;
    case 2:
      ControlRead(format == OldFormat::V5);
      break;
    case kSpringCode: springs = 0; break;
    case 17: LoadCaseRead(s); break;
    default: SectionStart(s, code); break;
  }
}

void RowDispatch(ReaderState& s, const std::string& first, OldFormat format, int32_t& springs) {
  const bool v5 = format == OldFormat::V5;
  switch (s.code) {
    case 0: case 1: case 2: case 17: case 22: return;  // no rows: the field is skipped
    case 3: OldNodeRowRead(s, first, !v5); return;
    case 5:
      if (v5) OldBoundaryRowRead(s, first);
      else BoundaryRowRead(s, first);
      return;
    case kSpringCode: SpringRowRead(springs, first); return;
    case 9: OldSectionRowRead(s, first, !v5); return;
    case 12: OldMemberRowRead(s, first); return;
    case 13: OldTrussRowRead(s, first); return;
    case 20:
      if (v5) OldMemberLoadRowRead(s, first);
      else MemberLoadRowRead(s, first, false);
      return;
    case 21: CombinationRowRead(s, first); return;
    default: RowRead(s, first); return;
  }
}

}  // namespace

void OldFormatFileRead(OldFormat format) {
  ReaderState s;
  int32_t springs = 0;
  std::string message;
  try {
    for (;;) {
      // A file without "STOP" was cut short: what was read is not the model.
      if (vb::Eof(kChannel)) throw ReadStopAtLine(vb::LastFieldLine(kChannel), std::string(MissingStopNote));
      const std::string field = vb::Trim(Text());
      const int32_t code = OldSectionCode(field, format);
      if (code == kStopCode) {
        ReaderFinish(s);
        return;
      }
      if (code >= 0) {
        s.code = code;
        s.keyword = field;
        KeywordAction(s, code, format, springs);
        continue;
      }
      if (!field.empty() && field[0] == '<') {
        ReaderCommentKeep(s, Text(), s.code);
        continue;
      }
      RowDispatch(s, field, format, springs);
    }
  } catch (const std::exception& stop) {
    // Bad data, a field past the end, a number too large, a P1 that is no
    // number, no "STOP": the read stops where it is.
    message = ReadStopMessage(s.keyword, s.keyword, stop);
  }
  vb::Discard(kChannel);
  ReaderNumberMapsTrim();
  platform::MsgBox(message, platform::vbOKOnly);
  DataFilePath.clear();
}

void InputFileReadV70() { OldFormatFileRead(OldFormat::V70); }

void InputFileReadV5() { OldFormatFileRead(OldFormat::V5); }

}  // namespace zelk::model
