#include "model/DesignTables.h"

#include <algorithm>

#include "model/DesignOutputRecord.h"
#include "model/HeldData.h"
#include "model/ModelHooks.h"
#include "platform/vb/Vb.h"

namespace zelk::design {
namespace {

// Texts empty and numbers 0, keeping the fields the preparation recomputes and
// those the design never uses.
void DesignSectionClear(DesignSectionRecord& r) {
  DesignSectionRecord cleared;
  cleared.RcShape = r.RcShape;
  cleared.SecondMomentX = std::move(r.SecondMomentX);
  cleared.SecondMomentY = std::move(r.SecondMomentY);
  cleared.UnusedText1 = std::move(r.UnusedText1);
  cleared.UnusedText2 = std::move(r.UnusedText2);
  cleared.UnusedText3 = std::move(r.UnusedText3);
  cleared.UnusedText4 = std::move(r.UnusedText4);
  cleared.UnusedLong = r.UnusedLong;
  r = std::move(cleared);
}

void TableClear(std::vector<DesignSectionRecord>& table) {
  // The working table is sized by the preparation; rows it does not have yet
  // are not there to clear.
  const auto last = std::min<std::size_t>(static_cast<std::size_t>(std::max(DesignSectionCapacity, 0)),
                                          table.empty() ? 0 : table.size() - 1);
  for (std::size_t i = 1; i <= last; ++i) DesignSectionClear(table[i]);
}

// The mark every store of the user's makes first.
void DesignDataChanged() {
  const bool first = model::OptionMModified == 0;
  model::OptionMModified = 1;
  // A design run of the data before this change no longer describes them.
  model::DesignRunOfMemoryForget();
  if (model::ModelHooks.DesignDataChanged) model::ModelHooks.DesignDataChanged(first);
}

}  // namespace

void DesignControlStore(const DesignControlRecord& control) {
  DesignDataChanged();
  const int32_t sections = DesignControl.DesignSectionCount;
  DesignControl = control;
  DesignControl.DesignSectionCount = sections;
}

void DesignMaterialStore(const DesignMaterialRecord& material) {
  DesignDataChanged();
  DesignMaterial = material;
}

void DesignSectionsStore(const std::vector<DesignSectionRecord>& sections) {
  DesignDataChanged();
  const auto count = static_cast<int32_t>(sections.size());
  while (DesignSectionCapacity < count || static_cast<int32_t>(UserDesignSections.size()) <= count)
    DesignSectionTableGrow();
  for (int32_t i = 1; i <= count; ++i) UserDesignSections[static_cast<std::size_t>(i)] = sections[static_cast<std::size_t>(i - 1)];
  for (std::size_t i = static_cast<std::size_t>(count) + 1; i < UserDesignSections.size(); ++i)
    DesignSectionClear(UserDesignSections[i]);
  DesignControl.DesignSectionCount = count;
}

void DesignControlDefaultsSet() { DesignControl = DesignControlRecord{}; }

void DesignMaterialDefaultsSet() {
  ConcreteKindNames = {"", "普通", "軽１", "軽２", "軽３"};
  BarGradeNames = {"", "SR235", "SR295", "SDR235", "SD295", "SD345", "SD390"};
  DesignMaterial = DesignMaterialRecord{};
}

void DesignSectionTableGrow() {
  DesignSectionCapacity += DesignSectionGrowStep;
  UserDesignSections.resize(static_cast<std::size_t>(DesignSectionCapacity) + 1);
}

void UserDesignSectionsClear() { TableClear(UserDesignSections); }
void WorkDesignSectionsClear() { TableClear(WorkDesignSections); }

}  // namespace zelk::design
