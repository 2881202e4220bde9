/*
 * Gives every frame member, truss and wall the value to be written beside it for one view item,
 * and later turns that value into text. The two steps meet in the shared ElementLabel table,
 * indexed by element id: MemberLabelTextSet fills it and ElementLabelText reads it. The fill must
 * therefore run for an item before its labels are drawn, and the values stay until the next fill.
 * The number 0 stands for "no label" throughout.
 */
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

// An id outside the table is dropped, since the table is not grown here; it must already have its
// full size when the labels are set.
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
  // A set, so a member with several load rows in the definition is held once.
  std::unordered_set<int32_t> members;
  const int32_t def = loads::CurrentLoadDefinition;
  // Rows count from 1, so the last usable row is the size less one; an empty table gives -1 and
  // the loop does not run.
  const int32_t n = std::min<int32_t>(total, static_cast<int32_t>(table.size()) - 1);
  for (int32_t r = 1; r <= n; ++r)
    if (table[At(r)].LoadDef == def) members.insert(table[At(r)].MemberNo);
  return members;
}

}  // namespace

void MemberLabelTextSet(ViewItemCode item) {
  // Node temperatures leave the table as it is, so the labels of the item set before remain.
  if (item == ItemNodeTemperatures) return;
  const auto& h = model::ModelHeader;
  // Gathered once before the member loop, so each member costs one lookup instead of a scan of the
  // load table.
  std::unordered_set<int32_t> loaded;
  if (item == ItemCmqTypes) loaded = LoadedMembers(model::CmqLoadTable, h.CmqLoadTotal);
  if (item == ItemMemberLoads) loaded = LoadedMembers(model::MemberLoadTable, h.MemberLoadTotal);

  const int32_t frames = std::min<int32_t>(h.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1);
  for (int32_t r = 1; r <= frames; ++r) {
    const auto& m = model::FrameMemberTable[At(r)];
    // Starting from 0 makes a member that no case labels overwrite its old label with none.
    ElementLabelValue v = int32_t{0};
    switch (item) {
      case ItemMemberNumbers: v = m.MemberNo; break;
      case ItemSectionSymbols: v = m.SectionName; break;
      case ItemCmqTypes: if (loaded.count(m.MemberNo)) v = std::string("CMQ"); break;
      case ItemRigidZones: v = m.RigidZoneNo; break;
      case ItemMaterials: v = SectionComment(m.SectionRow); break;
      case ItemMemberLoads: if (loaded.count(m.MemberNo)) v = m.MemberNo; break;
      default: break;
    }
    LabelSet(model::FrameMemberId(r), std::move(v));
  }
  const int32_t trusses = std::min<int32_t>(h.TrussCount, static_cast<int32_t>(model::TrussTable.size()) - 1);
  for (int32_t r = 1; r <= trusses; ++r) {
    const auto& t = model::TrussTable[At(r)];
    ElementLabelValue v = int32_t{0};
    switch (item) {
      case ItemMemberNumbers: v = t.TrussNo; break;
      case ItemSectionSymbols: v = t.SectionName; break;
      case ItemMaterials: v = SectionComment(t.SectionRow); break;
      case ItemCmqTypes: case ItemRigidZones: case ItemNodeLoads: case ItemMemberLoads: break;
      // An item not listed here labels the truss with its own number, whereas a frame member gets
      // no label in that case.
      default: v = t.TrussNo; break;
    }
    LabelSet(model::TrussId(r), std::move(v));
  }
  const int32_t walls = std::min<int32_t>(h.WallCount, static_cast<int32_t>(model::WallTable.size()) - 1);
  // The comments of the walls' sections are found through one index.
  std::optional<model::SectionLookup> sections;
  // Built only for section comments. The loop below dereferences it only under the same item and
  // with at least one wall, so it holds a value there.
  if (item == ItemMaterials && walls > 0) sections.emplace();
  for (int32_t r = 1; r <= walls; ++r) {
    const auto& w = model::WallTable[At(r)];
    ElementLabelValue v = int32_t{0};
    switch (item) {
      case ItemMemberNumbers: v = w.WallNo; break;
      // Only a wall of method 1 is labelled by the section symbol in its first text; with another
      // method it keeps 0.
      case ItemSectionSymbols: if (w.WallMethod == 1) v = w.WallPText[1]; break;
      case ItemMaterials: if (w.WallMethod == 1) v = SectionComment(sections->Find(w.WallPText[1])); break;
      case ItemCmqTypes: case ItemRigidZones: case ItemNodeLoads: case ItemMemberLoads: break;
      default: v = w.WallNo; break;
    }
    LabelSet(model::WallId(r), std::move(v));
  }
}

std::string ViewItemTitle(ViewItemCode item) {
  switch (item) {
    case ItemNodeNumbers: return "節点番号";
    case ItemMemberNumbers: return "部材番号";
    case ItemSectionSymbols: return "断面性能タイプ番号";
    case ItemCmqTypes: return "ＣＭＱ番号";
    case ItemRigidZones: return "剛域タイプ番号";
    case ItemMaterials: return "断面コメント";
    case ItemNodeTemperatures: return "節点温度";
    case ItemNodeLoads: return "節点荷重";
    case ItemModel: return "モデル図";
    case ItemMemberLoads: return "部材荷重";
    case ItemExpandedNodeLoads: return "モデル";
    default: return std::string();
  }
}

std::string ElementLabelText(int32_t elementId) {
  if (elementId < 0 || At(elementId) >= ElementLabel.size()) return std::string();
  const auto& v = ElementLabel[At(elementId)];
  // Only a numeric zero means no label: a section symbol stored as the text "0" is still written.
  if (const auto* i = std::get_if<int32_t>(&v)) return *i == 0 ? std::string() : std::to_string(*i);
  if (const auto* d = std::get_if<double>(&v)) return *d == 0 ? std::string() : vb::CStr(*d);
  if (const auto* s = std::get_if<std::string>(&v)) return *s;
  return std::string();
}

}  // namespace zelk::view
