#pragma once
// Adding and changing one wall element without its dialog: the wall dialog
// reads its boxes once into WallEntries and hands them to WallEntriesAdd
// (its add, and the add of a wall picked by its four corners) or
// WallEntriesModify (its modify of the selected wall); a test or a command
// can call them with entries of its own. The add checks, in order: all four
// corners given (a corner of 0 adds nothing, without a message), the number
// (0, range, in use), that every corner node exists, that the material
// number fits its field, each parameter its method makes a number (the
// reader's rule, in the field's twelve characters), a section symbol that is
// reserved, and room in the wall table. The modify checks the number (a
// refusal puts the old number back in the box), that each corner number
// fits its field (the refusal names the corner), the material, the
// parameters and the symbol; a changed number is stored even when a corner
// is 0, the rest only when all four are given. Nothing is written before the
// last check; a refusal shows its message and leaves OperationCancelled 1.
#include <array>
#include <cstdint>
#include <string>

namespace zelk::edit {

// The corners in the order of the dialog's boxes: lower left, lower right,
// upper left, upper right.
inline constexpr std::array<const char*, 4> WallCornerNames{"左下節点", "右下節点", "左上節点", "右上節点"};

// How a wall's stiffness is given: 壁厚 (a thickness and three reduction
// factors), 断面記号 (a section symbol and three factors), 直接入力 (the
// shear and axial areas and the second moment).
enum class WallMethod { Thickness = 0, Section = 1, Direct = 2 };

// A wall's entries as the wall dialog holds them, texts as typed; the
// defaults are the dialog's after "壁ｴﾚﾒﾝﾄ追加" but the material, which the
// dialog proposes (WallMaterialProposed).
struct WallEntries {
  std::string number = "0";  // as typed: the refusal of a number in use quotes it
  std::array<std::string, 4> corners{"0", "0", "0", "0"};
  std::string material = "0";
  WallMethod method = WallMethod::Thickness;
  std::array<std::string, 4> parameters{};  // P1..P4 as the method names them
};

// Which entry a refusal names, so that the dialog can put the focus on it.
enum class WallEntry { None, Number, Corner, Material, P1, P2, P3, P4, Symbol };

// The material a new wall is offered: the last wall's while a material of
// that number exists, else the first material; 0 only when the model has
// none (a wall of material 0 would be refused by the analysis alone).
int32_t WallMaterialProposed();

// Adds the wall of `e` as the last row of the wall table. True when added
// (OperationCancelled 0); false otherwise, with OperationCancelled 1 (after
// the refusal's message, or at once when a corner is 0).
bool WallEntriesAdd(const WallEntries& e, WallEntry* refused = nullptr);

// Stores `e` into wall row r (a row outside the table changes nothing and
// refuses nothing). False after a refusal (OperationCancelled 1), true
// otherwise (OperationCancelled 0).
bool WallEntriesModify(int32_t r, const WallEntries& e, WallEntry* refused = nullptr);

}  // namespace zelk::edit
