#pragma once
// What a blank design input stands for, one row per input: refused naming
// the input, a stated default that the run takes (and names in its window
// where the check then rests on a value the user did not give), or not used.
// The dialogs of the design conditions and materials, the design-section
// dialog and table, the data file's reader and the run all take their
// verdict on a blank from these rows (through the rules of
// DesignValueRules.h and the preparation of a run), so no path takes a blank
// another refuses, and no blank is read as a 0 the user never meant.
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/DesignTables.h"

namespace zelk::design {

enum class DesignInputOf : uint8_t { Control, Material, Section };

enum class BlankMeaning : uint8_t {
  // It must be given where the row holds: every entry refuses it blank,
  // naming it (the run, where it holds for a section, names the section).
  Refused,
  // A stated value takes its place; the run takes it, and the listing's
  // section table echoes it.
  Default,
  // Nothing is formed from it: blank, it changes no result.
  NotUsed,
};

// Where a row holds; elsewhere the blank is not used.
enum class BlankWhere : uint8_t {
  Always,
  // The RC beams' (columns') Qd method forms the yield moments: 比較 or
  // Myから算定.
  BeamMyUsed,
  ColumnMyUsed,
  // A check (検定): the reinforcement given is what is checked.
  CheckMode,
  // A steel member's flange holes (web loss) are deducted: 控除する.
  BeamHolesDeducted,
  ColumnHolesDeducted,
  BeamWebDeducted,
  ColumnWebDeducted,
  // The steel beams' common bracing is intermediate (3): its spacing is the
  // braced length.
  BracingIntermediate,
  // A design section that takes it (by its kind or shape): the run names
  // the section.
  SectionNeeds,
};

struct DesignBlankRow {
  DesignInputOf input;
  // The design conditions' or materials' field by its name in its field
  // list (DesignControlFields, DesignMaterialFields); null for a section's.
  const char* field;
  // A design section's field: its text or its whole number.
  std::string DesignSectionRecord::*sectionText;
  int32_t DesignSectionRecord::*sectionNumber;
  BlankMeaning meaning;
  BlankWhere where;
  // What takes its place, in the words the run window uses ("100"); for a
  // row refused or not used, why.
  const char* standsFor;
  // A default the run window names for each section it is taken for: the
  // check then rests on reinforcement the user did not give.
  bool runNote;
  // The default of a design section's blank field put in its place in the
  // working row (with the design materials and conditions, the section's
  // kind and outline, the method); false where it leaves the field, as
  // where the row does not hold. Null for the rows the preparation takes
  // by its own steps (an outline from the model section, a steel shape's
  // values), and for the rows that are no default.
  bool (*take)(DesignSectionRecord& section);
};

// The face a rectangular column's main bars of a direction lie along (mm):
// those of bending about X (N1) across the width, those about Y (N2) across
// the depth. Their placement, the least count designed and the count a
// blank stands for all take it.
double ColumnBarFace(const DesignSectionRecord& row, int32_t direction);
// The least main bars or legs across a face: two from 180 mm, one below.
int32_t LeastBarsAcross(double face);

// Every row, in the order a run takes the defaults of a section.
std::span<const DesignBlankRow> DesignBlankRules();

// The row of a design condition or material by its field name; null when
// the table has none. (A design section's by its column:
// DesignSectionBlankRowOf, DesignValueRules.h.)
const DesignBlankRow* DesignBlankRowOf(DesignInputOf input, std::string_view field);

// Whether a row refuses a blank under the design conditions `conditions`
// as the entries can tell it (always, or by a Qd method); a row that holds
// only for a check or for the sections that take it is the run's to refuse.
bool BlankRefusedByEntries(const DesignBlankRow& row, const DesignControlRecord& conditions);

// Takes the default of every blank field of working row `section` that a
// row gives one for, in the table's order; gives the rows taken.
std::vector<const DesignBlankRow*> SectionBlankDefaultsTake(DesignSectionRecord& section);

}  // namespace zelk::design
