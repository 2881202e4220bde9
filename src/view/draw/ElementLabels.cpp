#include "view/draw/ElementLabels.h"

#include <algorithm>
#include <optional>
#include <unordered_set>

#include "model/LoadDefinitionState.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "platform/vb/Vb.h"
#include "view/draw/ViewState.h"

namespace zelk::view {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

void LabelSet(int32_t id, ElementLabelValue value) {
  if (id < 0 || At(id) >= ElementLabel.size()) return;
  ElementLabel[At(id)] = std::move(value);
}

std::string SectionComment(int32_t sectionRow) {
  if (sectionRow < 0 || At(sectionRow) >= model::SectionTable.size()) return std::string();
  return model::SectionTable[At(sectionRow)].Comment;
}

// Member numbers that have a row of the current load definition in a load table.
template <typename Table>
std::unordered_set<int32_t> LoadedMembers(const Table& table, int32_t total) {
  std::unordered_set<int32_t> members;
  const int32_t def = loads::CurrentLoadDefinition;
  const int32_t n = std::min<int32_t>(total, static_cast<int32_t>(table.size()) - 1);
  for (int32_t r = 1; r <= n; ++r)
    if (table[At(r)].LoadDef == def) members.insert(table[At(r)].MemberNo);
  return members;
}

}  // namespace

void MemberLabelTextSet(int32_t item) {
  if (item == 7) return;
  const auto& h = model::ModelHeader;
  std::unordered_set<int32_t> loaded;
  if (item == 4) loaded = LoadedMembers(model::CmqLoadTable, h.CmqLoadTotal);
  if (item == 10) loaded = LoadedMembers(model::MemberLoadTable, h.MemberLoadTotal);

  const int32_t frames = std::min<int32_t>(h.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1);
  for (int32_t r = 1; r <= frames; ++r) {
    const auto& m = model::FrameMemberTable[At(r)];
    ElementLabelValue v = int32_t{0};
    switch (item) {
      case 2: v = m.MemberNo; break;
      case 3: v = m.SectionName; break;
      case 4: if (loaded.count(m.MemberNo)) v = std::string("CMQ"); break;
      case 5: v = m.RigidZoneNo; break;
      case 6: v = SectionComment(m.SectionRow); break;
      case 10: if (loaded.count(m.MemberNo)) v = m.MemberNo; break;
      default: break;
    }
    LabelSet(model::FrameMemberId(r), std::move(v));
  }
  const int32_t trusses = std::min<int32_t>(h.TrussCount, static_cast<int32_t>(model::TrussTable.size()) - 1);
  for (int32_t r = 1; r <= trusses; ++r) {
    const auto& t = model::TrussTable[At(r)];
    ElementLabelValue v = int32_t{0};
    switch (item) {
      case 2: v = t.TrussNo; break;
      case 3: v = t.SectionName; break;
      case 6: v = SectionComment(t.SectionRow); break;
      case 4: case 5: case 8: case 10: break;
      default: v = t.TrussNo; break;
    }
    LabelSet(model::TrussId(r), std::move(v));
  }
  const int32_t walls = std::min<int32_t>(h.WallCount, static_cast<int32_t>(model::WallTable.size()) - 1);
  // The comments of the walls' sections are found through one index.
  std::optional<model::SectionLookup> sections;
  if (item == 6 && walls > 0) sections.emplace();
  for (int32_t r = 1; r <= walls; ++r) {
    const auto& w = model::WallTable[At(r)];
    ElementLabelValue v = int32_t{0};
    switch (item) {
      case 2: v = w.WallNo; break;
      case 3: if (w.WallMethod == 1) v = w.WallPText[1]; break;
      case 6: if (w.WallMethod == 1) v = SectionComment(sections->Find(w.WallPText[1])); break;
      case 4: case 5: case 8: case 10: break;
      default: v = w.WallNo; break;
    }
    LabelSet(model::WallId(r), std::move(v));
  }
}

void ViewItemTitlesSet(std::array<std::string, 12>& titles) {
  static const char* const text[] = {"節点番号", "部材番号", "断面性能タイプ番号", "ＣＭＱ番号",
                                     "剛域タイプ番号", "断面コメント", "節点温度", "節点荷重",
                                     "モデル図", "部材荷重", "モデル"};
  for (int k = 1; k <= 11; ++k) titles[At(k)] = text[k - 1];
}

std::string ElementLabelText(int32_t elementId) {
  if (elementId < 0 || At(elementId) >= ElementLabel.size()) return std::string();
  const auto& v = ElementLabel[At(elementId)];
  if (const auto* i = std::get_if<int32_t>(&v)) return *i == 0 ? std::string() : std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d == 0 ? std::string() : vb::CStr(*d);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return std::string();
}

}  // namespace zelk::view
