#include "loads/MemberLoadRows.h"

#include "loads/MemberLoadExchange.h"
#include "loads/UnitLoadValue.h"
#include "model/CrossFieldRules.h"
#include "model/LoadTables.h"
#include "model/MemberLoadTypes.h"
#include "model/NumberEntry.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

std::size_t At(int k) { return static_cast<std::size_t>(k); }

constexpr const char* Unused = UnusedParameterMark;

const std::string& Cell(const MemberLoadRowEntry& row, int c) { return row.Cells[At(c)]; }
double CellNumber(const MemberLoadRowEntry& row, int c) { return vb::Val(vb::Narrow(Cell(row, c))); }
std::string Trimmed(const MemberLoadRowEntry& row, int c) { return vb::Trim(Cell(row, c)); }
// A number kept as its text, in the half-width digits the reader takes.
std::string KeptNumber(const MemberLoadRowEntry& row, int c) { return vb::Trim(vb::Narrow(Cell(row, c))); }
int RoundedInt(double v) { return static_cast<int>(vb::RoundHalfEven(v)); }

// The rule of each column's file field and the characters the field keeps of
// its text (0: the value is kept): the length basis, type and direction are
// whole numbers, the factor and P1 to P6 numbers kept as typed, the unit-load
// value a number; the unit-load symbol is no number.
struct NumberCellRule {
  model::NumberRule rule;
  int width;
};
constexpr std::array<NumberCellRule, MemberLoadColumns> kNumberCells = {{{model::Whole16Number, 0},
                                                                         {model::Whole16Number, 0},
                                                                         {model::Whole16Number, 0},
                                                                         {model::RealNumber, 12},
                                                                         {{}, 0},
                                                                         {model::RealNumber, 0},
                                                                         {model::RealNumber, 12},
                                                                         {model::RealNumber, 12},
                                                                         {model::RealNumber, 12},
                                                                         {model::RealNumber, 12},
                                                                         {model::RealNumber, 12},
                                                                         {model::RealNumber, 12}}};

MemberLoadRowFault Refused(int32_t row, int col, std::string message) {
  return {MemberLoadRowFault::Kind::Refused, row, col, std::move(message)};
}

}  // namespace

MemberLoadRowFault MemberLoadRowFaultOf(const MemberLoadRequest& request, const MemberLoadRowEntry& row) {
  const int32_t r = row.Row;
  // Every number cell is taken by the rule of the file field it ends up
  // in, in the reader's words: a letter would make the load 0, or the
  // digits before it, and 1E400 a file the next open refuses.
  for (int c = 0; c < MemberLoadColumns; ++c) {
    const NumberCellRule& cell = kNumberCells[At(c)];
    if (!cell.rule.IsNumber()) continue;
    const std::string text = Trimmed(row, c);
    if (cell.width > 0 && text == Unused) continue;
    const model::NumberEntry e = model::NumberEntryJudge(text, cell.rule, cell.width);
    if (!e.Taken()) return Refused(r, c, model::CellRefusal(r, c, e.fault));
  }
  // Rows of the floor-share types are kept like the others, so that opening
  // and saving a member loses none of its loads.
  const int type = RoundedInt(CellNumber(row, 1));
  const int direction = RoundedInt(CellNumber(row, 2));
  if (!model::MemberLoadTypeAndDirectionKnown(type, direction))
    return Refused(r, model::MemberLoadTypeOf(type) != nullptr ? 2 : 1, std::to_string(r) + MemberLoadRowRefusedMessage);
  // A load placed off the member is refused by the analysis: said while the
  // row can be mended (loads for many members are checked on each once they
  // are applied).
  if (request.Batch()) return {};
  model::MemberLoadRecord placed;
  placed.LengthBasis = static_cast<int16_t>(RoundedInt(CellNumber(row, 0)));
  placed.LoadType = static_cast<int16_t>(type);
  for (int k = 1; k <= 6; ++k) {
    const std::string p = KeptNumber(row, 5 + k);
    placed.MemberLoadPText[At(k)] = p == Unused ? std::string() : p;
  }
  int field = 0;
  if (const std::string words = model::MemberLoadPositionRefusal(placed, request.MemberLength, field); !words.empty())
    return {MemberLoadRowFault::Kind::OffMember, r, 5 + field,
            model::OffMemberQuestion(r, 5 + field, request.MemberNo, request.MemberLength, words)};
  return {};
}

MemberLoadRowFault MemberLoadRowsCheck(const MemberLoadRequest& request,
                                       const std::function<bool(const MemberLoadRowFault&)>& keepOffMember) {
  for (const MemberLoadRowEntry& row : request.Rows) {
    const MemberLoadRowFault f = MemberLoadRowFaultOf(request, row);
    if (f.What == MemberLoadRowFault::Kind::Refused) return f;
    if (f.What == MemberLoadRowFault::Kind::OffMember && !(keepOffMember && keepOffMember(f))) return f;
  }
  return {};
}

std::vector<std::string> MemberLoadSaveLines(const MemberLoadRequest& request) {
  std::vector<std::string> lines{vb::PrintItem(1), vb::PrintItem(static_cast<long>(request.MemberNo)),
                                 vb::PrintItem(request.MemberLength), vb::PrintItem(request.ReservedLength),
                                 vb::PrintItem(static_cast<long>(request.Rows.size()))};
  for (const MemberLoadRowEntry& typed : request.Rows) {
    // A symbol of the unit-load table gives that unit load's long-term
    // value; any other symbol keeps the value typed.
    MemberLoadRowEntry row = typed;
    if (const model::UnitLoadRecord* u = UnitLoadOfSymbol(Trimmed(row, 4))) row.Cells[5] = vb::Trim(u->LongTermText);
    std::string line;
    for (int c = 0; c <= 2; ++c) line += vb::PrintItem(static_cast<long>(RoundedInt(CellNumber(row, c)))) + ", ";
    line += "\"" + KeptNumber(row, 3) + "\",\"" + Trimmed(row, 4) + "\",";
    line += model::SignificantFormat(CellNumber(row, 5)) + ",";
    for (int c = 6; c <= 11; ++c) {
      const std::string p = KeptNumber(row, c);
      line += "\"" + (p == Unused || p == "0.000" ? std::string() : p) + "\",";
    }
    line += ",";
    lines.push_back(line);
  }
  return lines;
}

MemberLoadRowFault MemberLoadsStore(int32_t definition, const MemberLoadRequest& request,
                                    const std::function<bool(const MemberLoadRowFault&)>& keepOffMember) {
  if (MemberLoadRowFault f = MemberLoadRowsCheck(request, keepOffMember); f.What != MemberLoadRowFault::Kind::None)
    return f;
  if (!MemberLoadExchangeLinesWrite(MemberLoadExchangeFilePath, MemberLoadSaveLines(request)))
    return Refused(0, 0, MemberLoadFileFailedMessage);
  if (request.Batch()) return {};
  MemberLoadExchangeHeader h;
  std::vector<model::MemberLoadRecord> rows;
  if (!MemberLoadExchangeRead(MemberLoadExchangeFilePath, h, rows)) return Refused(0, 0, MemberLoadFileFailedMessage);
  MemberLoadRowsReplace(request.MemberNo, definition, rows);
  return {};
}

}  // namespace zelk::loads
