/*
 * Turns a truss's typed entries into a row of the truss table, either a new one or an existing
 * one. Both entry points run their checks first and write last, so a refusal leaves the table
 * unchanged. They share the check of the buckling factors and the writing of the texts, and report
 * through the return value, OperationCancelled and the optional refused entry.
 */
#include "edit/TrussEntries.h"

#include <iterator>

#include "edit/ElementEntries.h"
#include "model/DataFileWriter.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/MemberDesignTexts.h"
#include "model/MemberReindex.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/SectionLinks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

using model::ModelHeader;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Callers that do not need to know the entry pass null, so the pointer is tested here once for all
// of them.
void Refuse(TrussEntry* refused, TrussEntry which) {
  if (refused) *refused = which;
}

// The modify passes its own row as `except`, so that a truss does not clash with its own number;
// the add passes 0, which is no row, as rows count from 1.
bool TrussNumberUsed(int64_t m, int32_t except) {
  return ElementNumberUsed(model::TrussTable, ModelHeader.TrussCount, &model::TrussRecord::TrussNo, m, except);
}

// A buckling factor the design could not read as the number typed is
// refused with its message.
bool DesignEntriesRefused(const TrussEntries& e, TrussEntry* refused) {
  // texts, names and model::TrussDesignNumbers run in parallel: index k must mean the same factor
  // in all three. The assertion catches a differing count of texts, but not a differing order.
  const std::string* texts[] = {&e.bucklingX, &e.bucklingY};
  constexpr TrussEntry names[] = {TrussEntry::BucklingX, TrussEntry::BucklingY};
  static_assert(std::size(texts) == model::TrussDesignNumbers.size());
  for (std::size_t k = 0; k < std::size(texts); ++k) {
    const std::string refusal = model::DesignNumberRefusal(*texts[k], model::TrussDesignNumbers[k]);
    // An empty refusal means that the text is accepted. The first factor refused ends the loop, so
    // one message is shown at most.
    if (refusal.empty()) continue;
    platform::MsgBox(refusal, platform::vbOKOnly);
    Refuse(refused, names[k]);
    return true;
  }
  return false;
}

// Section, tension option, drawing and design texts of a truss row. An added
// truss keeps its drawing texts trimmed, a changed one as typed.
void TrussTextsWrite(model::TrussRecord& t, const TrussEntries& e, const std::string& symbol, bool trimmed) {
  t.SectionName = symbol;
  t.TensionOnly = e.tensionOnly ? 1 : 0;
  const auto drawing = [trimmed](const std::string& text) {
    return trimmed ? vb::Trim(NarrowField(text, 12)) : NarrowField(text, 12);
  };
  t.DrawIText = drawing(e.drawI);
  t.DrawJText = drawing(e.drawJ);
  t.TrussDesignSymbol = vb::Narrow(e.designSymbol);
  t.BucklingX() = vb::Narrow(e.bucklingX);
  t.BucklingY() = vb::Narrow(e.bucklingY);
  // Looks up the name stored above and may append a section row for it. This is why both callers
  // check the room for a section, and ask about a new symbol, before they get here.
  t.SectionRow = model::SectionRowFindOrAppend(t.SectionName);
}

}  // namespace

bool TrussEntriesAdd(const TrussEntries& e, TrussEntry* refused) {
  Refuse(refused, TrussEntry::None);
  // Starts as cancelled, so the returns below need not set it; only the end of the function clears
  // it.
  model::OperationCancelled = 1;
  const int64_t i = WholeNumber(e.nodeI);
  const int64_t j = WholeNumber(e.nodeJ);
  if (i == 0 || j == 0) return false;
  const int64_t n = WholeNumber(e.number);
  if (!NewElementNumberAccepted(n, e.number, [](int64_t m) { return TrussNumberUsed(m, 0); })) {
    Refuse(refused, TrussEntry::Number);
    return false;
  }
  if (NodeRowOf(i) == 0 || NodeRowOf(j) == 0) {
    platform::MsgBox(MissingNodeMessage);
    return false;
  }
  const std::string symbol = ElementSymbolOf(e.section, "9999");
  // A reserved symbol leaves `refused` at None, while a refused buckling factor names its entry.
  if (model::SectionSymbolReservedCheck(symbol) != 0 || DesignEntriesRefused(e, refused)) return false;
  // Widened to 64 bits before adding 1, so the sum cannot overflow the count's own type.
  if (model::CapacityCheck(model::CapacityKind::Truss, int64_t{ModelHeader.TrussCount} + 1) != model::CapacityOk)
    return false;
  // The question about a new symbol comes last, so the user is not asked about a truss that
  // another check would then turn down.
  if (model::SectionAppendRefused(symbol) || !NewSectionAgreed(symbol)) return false;

  const int32_t r = ElementRowAppend(ModelHeader.TrussCount, model::TrussTable, model::TrussIdBase,
                                     &model::TrussRecord::TrussNo, model::MaxTrussNumber, model::TrussIndexByNumber, n);
  // The row number comes from the append above, so the record can be reached only now.
  model::TrussRecord& t = model::TrussTable[At(r)];
  t.NodeI = static_cast<int32_t>(i);
  t.NodeJ = static_cast<int32_t>(j);
  TrussTextsWrite(t, e, symbol, true);
  model::OperationCancelled = 0;
  return true;
}

bool TrussEntriesModify(int32_t r, const TrussEntries& e, TrussEntry* refused) {
  Refuse(refused, TrussEntry::None);
  // Starts as not cancelled, the reverse of the add: here each refusal has to set 1 itself before
  // it returns.
  model::OperationCancelled = 0;
  if (r < 1 || r > ModelHeader.TrussCount) return true;
  model::TrussRecord& t = model::TrussTable[At(r)];
  const int32_t old = t.TrussNo;
  const int64_t n = WholeNumber(e.number);
  if (!ChangedElementNumberAccepted(n, old, [r](int64_t m) { return TrussNumberUsed(m, r); })) {
    Refuse(refused, TrussEntry::Number);
    model::OperationCancelled = 1;
    return false;
  }
  int64_t i = 0, j = 0;
  const std::string symbol = ElementSymbolOf(e.section, "9999");
  // The chain stops at the first refusal, so the later checks show no further message. It also
  // fills i and j, which the last condition needs: with an end of 0 the section is not stored, and
  // there is nothing to agree to.
  if (!WholeNumberFits(e.nodeI, 32, "Ｉ端節点", i) || !WholeNumberFits(e.nodeJ, 32, "Ｊ端節点", j) ||
      model::SectionSymbolReservedCheck(symbol) != 0 || DesignEntriesRefused(e, refused) ||
      model::SectionAppendRefused(symbol) || (i != 0 && j != 0 && !NewSectionAgreed(symbol))) {
    model::OperationCancelled = 1;
    return false;
  }
  const auto number = static_cast<int32_t>(n);
  // Done before the return for a missing end: changing truss 5 to 8 with nodeJ at 0 stores the 8
  // and leaves nodes, section and texts as they were.
  if (number != old) ElementRenumber(t, &model::TrussRecord::TrussNo, model::TrussIndexByNumber, r, old, n);
  if (i == 0 || j == 0) return true;
  t.NodeI = static_cast<int32_t>(i);
  t.NodeJ = static_cast<int32_t>(j);
  TrussTextsWrite(t, e, symbol, false);
  return true;
}

}  // namespace zelk::edit
