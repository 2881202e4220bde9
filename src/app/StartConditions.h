#pragma once
// The model's start conditions as the initial-settings dialog "初期設定"
// holds them, and their one application to the model header. The dialog
// reads its controls once on ＯＫ; nothing of the header changes while the
// user types, so a Cancel has nothing to take back but what the material
// button tried out (the unit system and the SI factor, for the material
// table it opens).
#include <array>
#include <cstdint>
#include <string>

namespace zelk::app {

// The unit-system list, in code order (code = position + 1), blanks significant.
inline constexpr std::array<const char*, 12> UnitSystemEntries = {
    " 1:ＺＥＬＫ系",
    " 2:ｔ・ｍ系",
    " 3:ｋｇ・ｃｍ系",
    " 4:無単位系",
    " 5:ｔ・ｃｍ系",
    " 6:ｋＮ・ｍ系",
    " 7:Ｎ・ｃｍ系",
    " 8:ｋＮ・ｃｍ系",
    " 9:Ｎ・ｍｍ系",
    "10:入力ｔ・ｍ系     --> 出力ｋＮ・ｍ系",
    "11:入力ｋｇ・ｃｍ系 --> 出力Ｎ・ｃｍ系",
    "12:入力ｔ・ｃｍ系   --> 出力ｋＮ・ｃｍ系",
};

// The unit system of a list text (1 when no entry matches exactly).
int16_t UnitSystemOfEntry(const std::string& text);

// The entries as typed and chosen.
struct StartConditions {
  std::string title;
  std::string unit = UnitSystemEntries[0];  // the list's text
  bool cmqRigidZone = false;                // ＣＭＱを剛域端で
  bool torsionIgnored = false;
  bool shapeFactorAuto = false;
  std::string tensionIterations = "5";
  std::string siFactor = "9.80665";
};

// Which entry a refusal names, so that the dialog can put the focus on it.
enum class StartEntry { None, Material, SiFactor, Title };

// Stores `c` into the model header, in this order of refusals: no material
// yet, an SI factor that is not a number the gravity field takes, a title
// holding a double quote (each with its message; false, nothing stored).
// Then the title (40 characters; also the print comment while that is
// empty), the unit system, the three flags, the iteration count rounded
// (halves to even), the SI factor in its narrowed form; the unit factors
// follow and the model counts as changed.
bool StartConditionsApply(const StartConditions& c, StartEntry* refused = nullptr);

// The unit system and SI factor typed, put in the header for the material
// table opened before ＯＫ (the dialog's Cancel puts the saved ones back).
void StartUnitsTry(const std::string& unit, const std::string& siFactor);

}  // namespace zelk::app
