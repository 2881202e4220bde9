/*
 * Makes nodal loads from the nodes' seismic weights and their groups' coefficients, replacing the
 * nodal loads of the chosen load definitions. SeismicDefinitionProposed offers a definition,
 * SeismicLoadRefusal checks the entries and the model data, and SeismicLoadQuestion words the
 * confirmation; these only read the model. SeismicNodeLoadMake repeats the refusal check and then
 * changes the tables, one direction at a time. The nodal load table is shared by all definitions,
 * its rows counted from 1, and ModelHeader.NodeLoadTotal and each definition's NodeLoadCount have
 * to change together with it.
 */
#include "loads/seismic/SeismicNodeLoad.h"

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

#include "model/DerivedValues.h"
#include "model/FixedText.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::loads {

namespace {

using model::ModelHeader;
using std::size_t;

// A negative number would turn into a huge index, so values read from the model, such as a group
// number, are range-checked before they come here.
size_t At(int32_t i) { return static_cast<size_t>(i); }

// The leading number of a text to the nearest whole number; anything outside
// the definitions' range maps to 0, which is refused.
int32_t DefinitionNumber(const std::string& text) {
  // Halves go to the even number: "2.5" gives 2, "3.5" gives 4, and "0.5" gives 0 and is refused.
  // The range is tested on the double, before the cast, because casting a value too large for
  // int32_t is undefined.
  const double v = vb::RoundHalfEven(vb::Val(text));
  return v >= 1 && v <= ModelHeader.LoadDefinitionCount ? static_cast<int32_t>(v) : 0;
}

void Refuse(const std::string& message) { platform::MsgBox(message, platform::vbOKOnly + platform::vbExclamation); }

// Component is the index into the load's value texts, 1 for X and 2 for Y. The old loads are
// removed first, so the new rows go behind the remaining ones and the definition's count starts
// from 0.
void LoadsMake(int32_t d, int component) {
  if (LoadDefinitionMenuChoose) LoadDefinitionMenuChoose(810 + d);
  CurrentLoadDefinition = d;
  DefinitionNodeLoadsRemove(d);
  for (int32_t i = 1; i <= ModelHeader.NodeCount; ++i) {
    const auto& a = model::NodeAttributeTable[At(i)];
    const double v = vb::Val(a.SeismicAddWeightText) + a.SeismicWeight;
    const int32_t g = a.SeismicGroup;
    // A group number outside the table counts as having no coefficient, so its node gets no load.
    const double k = g >= 0 && g <= model::SeismicGroupBound ? model::SeismicGroupTable[At(g)].SeismicCoefficient : 0.0;
    if (v == 0 || k == 0) continue;
    // Room is made before the total is raised, and the row reference is taken only afterwards,
    // since growing a table can move its rows.
    if (ModelHeader.NodeLoadTotal + 1 > model::NodeLoadCapacity) model::NodeLoadTableGrow();
    const int32_t row = ++ModelHeader.NodeLoadTotal;
    ++model::LoadDefinitionTable[At(d)].NodeLoadCount;
    auto& r = model::NodeLoadTable[At(row)];
    // Starts from a fresh record, so nothing a former load left in the row survives in the other
    // components.
    r = model::NodeLoadRecord{};
    r.LoadDef = d;
    r.LoadNode = model::NodeNumber[At(i)];
    // A computed weight of 12.5 with 2.5 added by hand and a coefficient of 0.2 gives a load of 3.
    // The text is fitted to a 12-character field.
    r.LoadValueText[At(component)] = model::AsciiField(model::SignificantFormat(v * k), 12);
  }
  // What the loads were made from: the analysis checks them against it.
  model::SeismicLoadsMade(d, component);
}

}  // namespace

// Moves each kept row down over the gaps. With rows of definitions 1, 2, 1, 3, 2 and d = 1, rows
// 2, 4 and 5 become rows 1 to 3, rows 4 and 5 are cleared and the total drops by 2.
void DefinitionNodeLoadsRemove(int32_t d) {
  auto& t = model::NodeLoadTable;
  const int32_t total = std::min<int32_t>(ModelHeader.NodeLoadTotal, static_cast<int32_t>(t.size()) - 1);
  int32_t kept = 0;
  for (int32_t i = 1; i <= total; ++i) {
    if (t[At(i)].LoadDef == d) continue;
    ++kept;
    // A row already in its place is skipped, which avoids moving a record onto itself.
    if (kept != i) t[At(kept)] = std::move(t[At(i)]);
  }
  for (int32_t i = kept + 1; i <= total; ++i) t[At(i)] = model::NodeLoadRecord{};
  ModelHeader.NodeLoadTotal -= total - kept;
  model::LoadDefinitionTable[At(d)].NodeLoadCount = 0;
}

bool DefinitionCarriesOtherLoads(int32_t d, int component) {
  if (d < 1 || d > ModelHeader.LoadDefinitionCount || At(d) >= model::LoadDefinitionTable.size()) return false;
  const auto& def = model::LoadDefinitionTable[At(d)];
  if (def.SelfWeight != 0 || def.ForcedDisplacement != 0 || def.TemperatureLoad != 0) return true;
  // Works for each table whose rows have a LoadDef. The count is limited to the rows the table
  // really has, row 0 being unused.
  const auto holds = [d](const auto& table, int32_t total) {
    const int32_t n = std::min<int32_t>(total, static_cast<int32_t>(table.size()) - 1);
    for (int32_t i = 1; i <= n; ++i)
      if (table[At(i)].LoadDef == d) return true;
    return false;
  };
  if (holds(model::CmqLoadTable, ModelHeader.CmqLoadTotal) || holds(model::MemberLoadTable, ModelHeader.MemberLoadTotal) ||
      holds(model::PlaneLoadTable, ModelHeader.PlaneLoadCount))
    return true;
  const auto& loads = model::NodeLoadTable;
  const int32_t n = std::min<int32_t>(ModelHeader.NodeLoadTotal, static_cast<int32_t>(loads.size()) - 1);
  // Nodal forces in the asked direction do not count, even ones typed by hand; a blank value text
  // reads as 0.
  for (int32_t i = 1; i <= n; ++i) {
    const auto& r = loads[At(i)];
    if (r.LoadDef != d) continue;
    for (int c = 1; c <= 6; ++c)
      if (c != component && vb::Val(r.LoadValueText[At(c)]) != 0) return true;
  }
  return false;
}

// If definition 1 carries self weight and 2 and 3 are empty, X is offered 2, and Y, asked with
// taken = 2, is offered 3. A taken of 0 excludes nothing, as definitions start at 1.
int32_t SeismicDefinitionProposed(int component, int32_t taken) {
  for (int32_t d = 1; d <= ModelHeader.LoadDefinitionCount; ++d)
    if (d != taken && !DefinitionCarriesOtherLoads(d, component)) return d;
  return 0;
}

std::string SeismicLoadRefusal(const SeismicLoadEntries& entries) {
  if (!entries.X && !entries.Y) return "地震荷重を作成する方向（Ｘ方向、Ｙ方向）を選んで下さい。";
  // The text of an unchecked direction is not read. The later comparison uses the rounded numbers,
  // so "1" and "1.2" count as the same definition.
  const int32_t dx = entries.X ? DefinitionNumber(entries.NoXText) : 0;
  const int32_t dy = entries.Y ? DefinitionNumber(entries.NoYText) : 0;
  if ((entries.X && dx == 0) || (entries.Y && dy == 0))
    return "荷重定義番号は1から" + std::to_string(ModelHeader.LoadDefinitionCount) + "の範囲で指定して下さい。";
  if (entries.X && entries.Y && dx == dy) return "Ｘ方向とＹ方向には別の荷重定義を指定して下さい。";
  return SeismicLoadDataRefusal();
}

// One pass over the nodes gathers what the refusals need. They are then tried from the most basic
// on: weights or coefficients missing altogether, values out of date, weighed nodes left
// uncovered, and no node having both.
std::string SeismicLoadDataRefusal() {
  bool weighed = false, coefficient = false, both = false;
  // Nodes weighed in a group (other than 0, which holds nodes out of every
  // group) that has no coefficient: their seismic load would be left out.
  std::vector<int32_t> uncovered;
  std::set<int32_t> groups;
  for (int32_t i = 1; i <= ModelHeader.NodeCount && At(i) < model::NodeAttributeTable.size(); ++i) {
    const auto& a = model::NodeAttributeTable[At(i)];
    const double v = vb::Val(a.SeismicAddWeightText) + a.SeismicWeight;
    const int32_t g = a.SeismicGroup;
    // Has to follow the same rule as LoadsMake, or this check would accept nodes that the creation
    // then skips.
    const double k = g >= 0 && g <= model::SeismicGroupBound ? model::SeismicGroupTable[At(g)].SeismicCoefficient : 0.0;
    weighed = weighed || v != 0;
    coefficient = coefficient || k != 0;
    both = both || (v != 0 && k != 0);
    if (v != 0 && k == 0 && g != 0) {
      // A node is recorded by its number, its group in a set, so the message names each group once
      // and in ascending order.
      uncovered.push_back(At(i) < model::NodeNumber.size() ? model::NodeNumber[At(i)] : 0);
      groups.insert(g);
    }
  }
  std::string missing, steps;
  if (!weighed) {
    missing = "節点の地震用重量";
    steps = "節点重量算定";
  }
  if (!coefficient) {
    missing += (missing.empty() ? "" : "と") + std::string("震度グループの震度");
    steps += (steps.empty() ? "" : "と") + std::string("震度算定");
  }
  if (!missing.empty()) return "地震荷重を作成できません。" + missing + "がありません。" + steps + "を先に行って下さい。";
  // Weights and coefficients made from a model that has changed since.
  if (std::string stale = model::DerivedValuesRefusal(model::DerivedConsumer::SeismicLoads); !stale.empty())
    return stale;
  // Past this test, a weighed node without a coefficient can only be in group 0, which is the case
  // the last refusal catches.
  if (!uncovered.empty()) {
    std::string groupList, nodeList;
    for (const int32_t g : groups) groupList += (groupList.empty() ? "" : ", ") + std::to_string(g);
    // Thirteen nodes show as ten numbers followed by a remainder of 3.
    const std::size_t shown = std::min<std::size_t>(uncovered.size(), 10);
    for (std::size_t k = 0; k < shown; ++k) nodeList += (k == 0 ? "" : ", ") + std::to_string(uncovered[k]);
    if (uncovered.size() > shown) nodeList += " ほか " + std::to_string(uncovered.size() - shown) + " 個";
    return "地震荷重を作成できません。震度のない震度グループ " + groupList + " に地震用重量のある節点があります（節点 " +
           nodeList + "）。節点の震度グループ番号を確かめ、震度算定をやり直して下さい。";
  }
  // Both there, but never on one node: the weighed nodes lie in groups
  // without a coefficient.
  if (!both)
    return "地震荷重を作成できません。節点の地震用重量と震度グループの震度を併せ持つ節点がありません。"
           "節点の震度グループ番号を確かめ、節点重量算定と震度算定をやり直して下さい。";
  return "";
}

std::string SeismicLoadQuestion(const SeismicLoadEntries& entries) {
  struct Part {
    int32_t d;
    int component;
  };
  std::vector<Part> parts;
  if (entries.X) parts.push_back({DefinitionNumber(entries.NoXText), 1});
  if (entries.Y) parts.push_back({DefinitionNumber(entries.NoYText), 2});
  // Adds the definition's own name when it has one, so the user sees more than a number.
  const auto named = [](int32_t d) {
    std::string name = "荷重定義 " + std::to_string(d);
    if (d >= 1 && At(d) < model::LoadDefinitionTable.size()) {
      const std::string own = vb::Trim(model::LoadDefinitionTable[At(d)].LoadDefinitionName);
      if (!own.empty()) name += " " + own;
    }
    return name;
  };
  std::string emptied, carrying;
  for (const Part& p : parts) {
    emptied += (emptied.empty() ? "" : "と") + named(p.d);
    if (DefinitionCarriesOtherLoads(p.d, p.component)) carrying += (carrying.empty() ? "" : "と") + named(p.d);
  }
  std::string question = emptied + " の節点荷重をゼロクリアしてから、新規データを作成します。";
  if (!carrying.empty())
    question += "\r" + carrying + " には地震荷重のほかの荷重があります。その節点荷重も消え、ほかの荷重は地震荷重と同じ荷重定義に残ります。";
  // A group weight typed in its table is what its coefficient was computed
  // for, but the loads take the nodes' weights: the storey's loads then do
  // not add up to its shear. Said before anything is made.
  for (const model::GroupWeightTyped& g : model::GroupWeightsTypedApart()) {
    const auto amount = [](double v) { return vb::Trim(model::FormatRight(v, "###########0.000")); };
    // With 100 typed in the table, 90 on the nodes and a coefficient of 0.2, the storey force is
    // 20 but the loads made add up to 18.
    question += "\r震度グループ " + std::to_string(g.group) + " の地震用重量は表に入力された " + amount(g.table) +
                " ですが、その節点の地震用重量と付加重量の合計は " + amount(g.nodes) +
                " です。地震荷重は節点の重量に震度を掛けて作成するため、この震度グループの荷重の合計は震度算定の Pi と合いません。";
  }
  return question;
}

bool SeismicNodeLoadMake(const SeismicLoadEntries& entries) {
  // Checked again here, whatever the dialog did before, because from LoadsMake on the old loads
  // are gone.
  if (const std::string refusal = SeismicLoadRefusal(entries); !refusal.empty()) {
    Refuse(refusal);
    return false;
  }
  const int32_t dx = entries.X ? DefinitionNumber(entries.NoXText) : 0;
  const int32_t dy = entries.Y ? DefinitionNumber(entries.NoYText) : 0;
  // When both directions are made, the Y definition is the current one afterwards.
  if (entries.X) LoadsMake(dx, 1);
  if (entries.Y) LoadsMake(dy, 2);
  return true;
}

}  // namespace zelk::loads
