/*
 * Moves the loads of one member between the model's tables and a text file. Writing builds the
 * whole list of lines first and sends it through one routine; reading fills locals and hands them
 * over only after the last row has been parsed. Rows read from the file carry no member or
 * definition number, so the replacing step stamps both before storing them. Table rows are
 * 1-based, and the totals in the model header bound the rows in use.
 */
#include "loads/MemberLoadExchange.h"

#include <exception>

#include "model/FixedText.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/TextUtil.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// The count is kept apart from the vector, so the scan also ends at the vector's end. The rows
// come out ascending, which MemberLoadRowsReplace needs when it removes from the back.
std::vector<int32_t> RowsOf(const std::vector<model::MemberLoadRecord>& table, int32_t count, int32_t memberNo,
                            int32_t def) {
  std::vector<int32_t> rows;
  for (int32_t r = 1; r <= count && At(r) < table.size(); ++r)
    if (table[At(r)].LoadDef == def && table[At(r)].MemberNo == memberNo) rows.push_back(r);
  return rows;
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

// A line of the core's form.
std::string CoreRow(const model::MemberLoadRecord& r, bool browse) {
  // The fourteen fields must keep the order in which MemberLoadExchangeRead takes them: three
  // whole numbers, two texts, the value, six parameters, two extra texts.
  std::string line = model::FormatRight(static_cast<int>(r.LengthBasis), "#0") + ", " +
                     model::FormatRight(static_cast<int>(r.LoadType), "#0") + ", " +
                     model::FormatRight(static_cast<int>(r.LoadDirection), "#0") + ", " +
                     Quoted(vb::FixedWidth(r.FactorText, 12)) + ", " +
                     Quoted(vb::FixedWidth(r.UnitLoadSymbol, 6)) + ", " +
                     (browse ? model::FormatRight(r.UnitLoadValue, "#####0.00000")
                             : model::SignificantFormat(r.UnitLoadValue));
  for (int k = 1; k <= 6; ++k) line += ", " + Quoted(vb::FixedWidth(r.MemberLoadPText[At(k)], 12));
  line += ", " + Quoted(vb::FixedWidth(r.MemberLoadExtraText[1], 12));
  line += ", " + Quoted(vb::FixedWidth(r.MemberLoadExtraText[2], 12));
  return line;
}

}  // namespace

bool MemberLoadExchangeLinesWrite(const std::string& path, const std::vector<std::string>& lines) {
  try {
    const int ch = vb::FreeFile();
    vb::Open(path, vb::OpenMode::OutputAtomic, ch);
    vb::ChannelGuard guard(ch);
    for (const std::string& line : lines) vb::PrintLine(ch, line);
    // Up to here the guard answers for the channel if a line fails; the explicit Close stays
    // inside the try so that its failure also returns false.
    guard.Release();
    vb::Close(ch);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}


std::vector<int32_t> MemberLoadRowsOf(int32_t memberNo, int32_t def) {
  return RowsOf(model::MemberLoadTable, model::ModelHeader.MemberLoadTotal, memberNo, def);
}

std::vector<int32_t> ExpandedMemberLoadRowsOf(int32_t memberNo, int32_t def) {
  return RowsOf(model::ExpandedMemberLoadTable, model::ModelHeader.ExpandedMemberLoadCount, memberNo, def);
}

bool MemberLoadExchangeWrite(const std::string& path, int32_t memberNo, double length,
                             const std::vector<model::MemberLoadRecord>& rows, bool browse) {
  std::vector<std::string> lines{vb::PrintItem(0), vb::PrintItem(static_cast<long>(memberNo)), vb::PrintItem(length),
                                 vb::PrintItem(0.0), vb::PrintItem(static_cast<long>(rows.size()))};
  for (const model::MemberLoadRecord& r : rows) lines.push_back(CoreRow(r, browse));
  return MemberLoadExchangeLinesWrite(path, lines);
}

// The row count of 0 lets MemberLoadExchangeRead accept this file and return no rows.
bool MemberLoadExchangeReset(const std::string& path) { return MemberLoadExchangeLinesWrite(path, {"0 ", "-1 ", "-1 ", "0 ", " 0"}); }

bool MemberLoadExchangeRead(const std::string& path, MemberLoadExchangeHeader& header,
                            std::vector<model::MemberLoadRecord>& rows) {
  MemberLoadExchangeHeader h;
  std::vector<model::MemberLoadRecord> read;
  try {
    const int ch = vb::FreeFile();
    vb::Open(path, vb::OpenMode::Input, ch);
    vb::ChannelGuard guard(ch);
    h.State = vb::InputInt32(ch);
    h.MemberNo = vb::InputInt32(ch);
    h.MemberLength = vb::InputNumber(ch);
    h.ReservedLength = vb::InputNumber(ch);
    h.RowCount = vb::InputInt32(ch);
    // Only rows of a saved file are ever applied; a state-0 file's rows are
    // read too, for the editor that shows them.
    if (h.RowCount < 0) return false;
    // The count alone ends the loop: lines beyond it are ignored, and a file that ends sooner
    // fails as a whole.
    for (int32_t i = 0; i < h.RowCount; ++i) {
      model::MemberLoadRecord r;
      r.LengthBasis = vb::InputInt16(ch);
      r.LoadType = vb::InputInt16(ch);
      r.LoadDirection = vb::InputInt16(ch);
      // MemberLoadSaveLines writes its texts trimmed, so they are brought back to the record's
      // widths here.
      r.FactorText = vb::FixedWidth(vb::InputText(ch), 12);
      r.UnitLoadSymbol = vb::FixedWidth(vb::InputText(ch), 6);
      r.UnitLoadValue = vb::InputNumber(ch);
      for (int k = 1; k <= 6; ++k) r.MemberLoadPText[At(k)] = vb::FixedWidth(vb::InputText(ch), 12);
      // A line from MemberLoadSaveLines ends in two commas after the sixth parameter, which leaves
      // both extra texts empty.
      r.MemberLoadExtraText[1] = vb::FixedWidth(vb::InputText(ch), 12);
      r.MemberLoadExtraText[2] = vb::FixedWidth(vb::InputText(ch), 12);
      read.push_back(r);
    }
  } catch (const std::exception&) {
    return false;
  }
  header = h;
  rows = std::move(read);
  return true;
}

void MemberLoadRowsReplace(int32_t memberNo, int32_t def, const std::vector<model::MemberLoadRecord>& rows) {
  auto& table = model::MemberLoadTable;
  auto& total = model::ModelHeader.MemberLoadTotal;
  const std::vector<int32_t> old = MemberLoadRowsOf(memberNo, def);
  const auto placed = [&](model::MemberLoadRecord r) {
    r.MemberNo = memberNo;
    r.LoadDef = def;
    return r;
  };
  // With old rows 3, 7, 9 and one new load, row 3 is overwritten and 9, then 7, are removed; with
  // four new loads all three are overwritten and the fourth is appended.
  const std::size_t kept = std::min(old.size(), rows.size());
  for (std::size_t i = 0; i < kept; ++i) table[At(old[i])] = placed(rows[i]);
  // Surplus rows go from the last one back, each closing its gap.
  for (std::size_t i = old.size(); i > kept; --i) {
    // Only rows above the removed one shift, so the smaller row numbers still waiting in old stay
    // valid.
    const int32_t gone = old[i - 1];
    for (int32_t r = gone; r < total; ++r) table[At(r)] = table[At(r + 1)];
    table[At(total)] = model::MemberLoadRecord{};
    --total;
  }
  for (std::size_t i = kept; i < rows.size(); ++i) {
    // The reference is to the vector itself, not to its elements, so it still holds after the
    // table has grown.
    if (total + 1 > model::MemberLoadCapacity || At(total + 1) >= table.size()) model::MemberLoadTableGrow();
    table[At(total + 1)] = placed(rows[i]);
    ++total;
  }
  // The difference is taken in signed numbers because it can be negative: 3 old rows and 1 new
  // give -2. LoadDefDelete sums these counts into the totals, so they must match the rows stored.
  if (def >= 1 && At(def) < model::LoadDefinitionTable.size())
    model::LoadDefinitionTable[At(def)].MemberLoadCount +=
        static_cast<int32_t>(rows.size()) - static_cast<int32_t>(old.size());
}

}  // namespace zelk::loads
