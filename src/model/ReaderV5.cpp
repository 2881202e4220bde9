#include "model/ReaderV5.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "model/CrossFieldRules.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NumberRule.h"
#include "model/NumberText.h"
#include "model/NodeTables.h"
#include "model/ReaderV75Rows.h"
#include "model/RecordFieldRead.h"
#include "model/RecordFields.h"
#include "model/SupportCounts.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

// A spring constant at or below this magnitude is taken as no spring.
constexpr double kSpringThreshold = 1e-9;

// An old number field kept as its text: empty or a number, under the rule of
// the current format's reader (a letter read as 0 would move a node or drop a
// spring without a word, and the converted file would not open again).
std::string NumberField(int n) { return FieldNumberTextRead(n); }

// A parameter computed from the old text `old`, written back into its
// 12-character text as the number it is: the plain number text (" 2.5",
// " .025", "1.234567E-05"; the writer trims it), or the nearest one the
// field holds. A number the field cannot hold stops the read at its line,
// never cut as text into another number ("1.234567E-0").
std::string NumberText(double value, std::string_view old) {
  constexpr int kWidth = 12;
  if (const std::optional<std::string> text = NumberTextWithin(value, kWidth))
    return vb::FixedWidth(vb::Len(*text) < kWidth && value >= 0 ? " " + *text : *text, kWidth);
  ReadRefuse(QuotedText(BlankTrimmed(old)) + "は単位を換算すると「" + vb::Trim(vb::Str(value)) + "」となり、" +
             std::to_string(kWidth) + "文字の欄に入りません。");
}
const std::string& One() {
  static const std::string one = vb::FixedWidth("1.0", 12);
  return one;
}

}  // namespace

bool PerCentimetreUnitSystem(int32_t unitSystem) {
  return unitSystem == 5 || unitSystem == 8 || unitSystem == 12;
}

bool OldMemberLoadConvert(MemberLoadRecord& row, int32_t unitSystem, MemberLoadRecord& second) {
  auto& p = row.MemberLoadPText;
  const bool perCm = PerCentimetreUnitSystem(unitSystem);
  const std::array<std::string, 7> old = p;
  bool split = false;
  switch (row.LoadType) {
    case 0:
    case 2: {
      const double v = FieldNumberTextValue(old[1]);
      row.UnitLoadValue = v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0);
      p[1] = NumberText(std::fabs(v) / (perCm ? 100.0 : 1.0), old[1]);
      break;
    }
    case 1:
    case 10:
      row.UnitLoadValue = 1.0;
      p[1] = old[1];
      p[2] = One();
      p[3] = old[2];
      p[4] = old[3];
      p[5] = One();
      p[6] = old[4];
      if (FieldNumberTextValue(old[5]) != 0) {
        split = true;
        second = MemberLoadRecord{};
        second.LoadDef = row.LoadDef;
        second.MemberNo = row.MemberNo;
        second.LengthBasis = row.LengthBasis;
        second.LoadType = row.LoadType;
        second.LoadDirection = row.LoadDirection;
        second.FactorText = row.FactorText;
        second.UnitLoadValue = 1.0;
        second.MemberLoadPText[1] = old[5];
        second.MemberLoadPText[2] = One();
        second.MemberLoadPText[3] = old[6];
      }
      break;
    case 3:
      row.UnitLoadValue = 1.0;
      if (perCm) {
        p[1] = NumberText(FieldNumberTextValue(old[1]) / 100.0, old[1]);
        p[2] = NumberText(FieldNumberTextValue(old[2]) / 100.0, old[2]);
      }
      break;
    case 4:
      FieldNumberTextNeed(old[1]);
      row.UnitLoadValue = vb::CDblText(old[1]);
      p[1] = Blank(12);
      p[2] = Blank(12);
      break;
    case 5:
    case 6:
    case 7:
    case 8:
      FieldNumberTextNeed(old[1]);
      row.UnitLoadValue = vb::CDblText(old[1]);
      p[1] = old[2];
      p[2] = Blank(12);
      break;
    case 11:
      row.UnitLoadValue = 1.0;
      p[2] = One();
      p[4] = old[2];
      p[5] = One();
      p[6] = old[4];
      break;
    case 12: row.UnitLoadValue = 1.0; break;
    default: break;  // 9, and types outside 0..12, stay as read
  }
  if (perCm && row.LoadType >= 4 && row.LoadType <= 8)
    row.UnitLoadValue = vb::Val(vb::CStr(row.UnitLoadValue / 10000.0));  // 15 significant digits
  return split;
}

void OldNodeRowRead(ReaderState& s, const std::string& first, bool withAttributes) {
  const int32_t row = ReaderNextNodeRow(s.nodes);
  const int32_t number = ReaderUserNumber(first, false);
  const std::string x = NumberField(NodeCoordinateWidth);
  const std::string y = NumberField(NodeCoordinateWidth);
  const std::string z = NumberField(NodeCoordinateWidth);
  const std::string temperature = NumberField(NodeTemperatureWidth);
  NodeAttributeRecord a;
  // Formats 6.00 and 7.00 carry the attributes up to the area; no panel symbol.
  if (withAttributes) RecordFieldsRead<NodeAttributeFields, 0, NodeAttributeFields.size() - 1>(a);

  const auto r = static_cast<std::size_t>(NodeRowTake(s, row, number));
  NodeXText[r] = x;
  NodeYText[r] = y;
  NodeZText[r] = z;
  NodeTemperatureText[r] = temperature;
  NodeX[r] = vb::FieldVal(x);
  NodeY[r] = vb::FieldVal(y);
  NodeZ[r] = vb::FieldVal(z);
  if (withAttributes) {
    // The panel symbol is not in the row: it keeps what the row held.
    NodeAttributeRecord& held = NodeAttributeTable[r];
    a.LongTermAddWeightText = held.LongTermAddWeightText;
    a.PanelSymbol = held.PanelSymbol;
    held = a;
  }
}

void OldBoundaryRowRead(ReaderState& s, const std::string& first) { BoundaryRowRead(s, first, true); }

void SpringRowRead(int32_t& springs, const std::string& first) {
  ReaderNextRow(springs, CapacityLimit(CapacityKind::Node), "SPRINGの行数");
  const int32_t number = ReaderUserNumber(first, false);
  std::array<std::string, 7> values;
  for (std::size_t k = 1; k <= 6; ++k) values[k] = NumberField(12);
  const int32_t row = NodeIndexByNumber[static_cast<std::size_t>(number)];
  if (row < 1 || row > NodeCapacity) ReadRefuse(NodeMissingNote(number));
  NodeBoundaryRecord& b = NodeBoundaryTable[static_cast<std::size_t>(row)];
  NodeSupportValueRecord& v = NodeSupportValueTable[static_cast<std::size_t>(row)];
  for (int k = 1; k <= 6; ++k) {
    if (std::fabs(vb::FieldVal(values[static_cast<std::size_t>(k)])) <= kSpringThreshold) continue;
    const int16_t code = k == DofZ && b.BoundaryCode(DofZ) == 4 ? 4 : 2;
    // Every value of the section is a spring constant, never below 0.
    if (const std::string refused = SupportValueRefusal(code, k, values[static_cast<std::size_t>(k)]); !refused.empty())
      ReadRefuse(SupportRefusalOfNode(number, refused));
    b.BoundaryCode(k) = code;
    SupportFlagSet(b);
    v.SupportValueText[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k)];
  }
}

void OldMemberLoadRowRead(ReaderState& s, const std::string& first) {
  const int32_t row = ReaderNextLoadRow(s, LoadMembers, MemberLoadCapacity, MemberLoadTableGrow);
  MemberLoadRecord l;
  l.LoadDef = s.loadDefinition;
  l.MemberNo = ReaderUserNumber(first, true);
  // No unit-load symbol and value, no extra texts.
  RecordFieldsRead<MemberLoadFields, 1, MemberLoadPTextField - 2>(l);
  RecordFieldsRead<MemberLoadFields, MemberLoadPTextField, MemberLoadPTextField + 6>(l);
  MemberLoadRecord second;
  const bool split = OldMemberLoadConvert(l, ModelHeader.UnitSystem, second);
  MemberLoadTable[static_cast<std::size_t>(row)] = l;
  if (!split) return;
  const int32_t next = ReaderNextLoadRow(s, LoadMembers, MemberLoadCapacity, MemberLoadTableGrow);
  MemberLoadTable[static_cast<std::size_t>(next)] = second;
}

}  // namespace zelk::model
