#include "loads/seismic/SeismicNodeLoad.h"

#include <utility>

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

size_t At(int32_t i) { return static_cast<size_t>(i); }

// The leading number of a text to the nearest whole number; anything outside
// the definitions' range maps to 0, which is refused.
int32_t DefinitionNumber(const std::string& text) {
  const double v = vb::RoundHalfEven(vb::Val(text));
  return v >= 1 && v <= ModelHeader.LoadDefinitionCount ? static_cast<int32_t>(v) : 0;
}

void Refuse(const std::string& message) { platform::MsgBox(message, platform::vbOKOnly + platform::vbExclamation); }

void LoadsMake(int32_t d, int component) {
  if (LoadDefinitionMenuChoose) LoadDefinitionMenuChoose(810 + d);
  CurrentLoadDefinition = d;
  DefinitionNodeLoadsRemove(d);
  for (int32_t i = 1; i <= ModelHeader.NodeCount; ++i) {
    const auto& a = model::NodeAttributeTable[At(i)];
    const double v = vb::Val(a.SeismicAddWeightText) + a.SeismicWeight;
    const int32_t g = a.SeismicGroup;
    const double k = g >= 0 && g <= model::SeismicGroupBound ? model::SeismicGroupTable[At(g)].SeismicCoefficient : 0.0;
    if (v == 0 || k == 0) continue;
    if (ModelHeader.NodeLoadTotal + 1 > model::NodeLoadCapacity) model::NodeLoadTableGrow();
    const int32_t row = ++ModelHeader.NodeLoadTotal;
    ++model::LoadDefinitionTable[At(d)].NodeLoadCount;
    auto& r = model::NodeLoadTable[At(row)];
    r = model::NodeLoadRecord{};
    r.LoadDef = d;
    r.LoadNode = model::NodeNumber[At(i)];
    r.LoadValueText[At(component)] = model::AsciiField(model::SignificantFormat(v * k), 12);
  }
}

}  // namespace

void DefinitionNodeLoadsRemove(int32_t d) {
  auto& t = model::NodeLoadTable;
  const int32_t total = std::min<int32_t>(ModelHeader.NodeLoadTotal, static_cast<int32_t>(t.size()) - 1);
  int32_t kept = 0;
  for (int32_t i = 1; i <= total; ++i) {
    if (t[At(i)].LoadDef == d) continue;
    ++kept;
    if (kept != i) t[At(kept)] = std::move(t[At(i)]);
  }
  for (int32_t i = kept + 1; i <= total; ++i) t[At(i)] = model::NodeLoadRecord{};
  ModelHeader.NodeLoadTotal -= total - kept;
  model::LoadDefinitionTable[At(d)].NodeLoadCount = 0;
}

bool SeismicNodeLoadMake(const SeismicLoadEntries& entries) {
  const int32_t dx = entries.X ? DefinitionNumber(entries.NoXText) : 0;
  const int32_t dy = entries.Y ? DefinitionNumber(entries.NoYText) : 0;
  if ((entries.X && dx == 0) || (entries.Y && dy == 0)) {
    Refuse("荷重定義番号は1から" + std::to_string(ModelHeader.LoadDefinitionCount) + "の範囲で指定して下さい。");
    return false;
  }
  if (entries.X && entries.Y && dx == dy) {
    Refuse("Ｘ方向とＹ方向には別の荷重定義を指定して下さい。");
    return false;
  }
  if (entries.X) LoadsMake(dx, 1);
  if (entries.Y) LoadsMake(dy, 2);
  return true;
}

}  // namespace zelk::loads
