#pragma once
// One clearing routine per table, each clearing rows 0..n (cut to the
// table's bound, so no call writes past a table). Cleared numbers are 0, fixed-width texts blanks of full width,
// variable-length texts empty, unless a routine says otherwise.
#include <cstdint>

namespace zelk::model {

// CaseNo, CaseName, UpliftOption and the ten load-definition/factor pairs.
void CaseTableClear(int32_t n);
// MemberNo, DistSpringMethod and the four spring texts.
void Mem2SpringClear(int32_t n);
// Every field of the frame-member rows but IntermediatePointCount (SectionName
// seven blanks; the axis and drawing texts "0"), the geometry rows, and for
// numbers and rows 0..n the member number map, the element depth key, the end
// nodes, the element label (0) and the pin flags.
void MemberTableClear(int32_t n);
// All 1009 elements of each group.
void SameMoveClear(int32_t n);
void MaterialClear(int32_t n);
// TypeNo, SpringMethod, KthetaText.
void Mem1SpringClear(int32_t n);
// NodeNo and the six axis texts.
void IregNodeClear(int32_t n);
// TypeNo and the four factor texts.
void RigidZoneClear(int32_t n);
// Every field of the section rows (Symbol seven blanks, the eight Singles 0).
void SectionClear(int32_t n);
// The two member slots of every section 1..SectionCount whose Shape is 91.
void Kind91MemberSlotsReset();
// MemberNo, PointMethod and the nine point texts, in both stress-point tables.
void StressPointClear(int32_t n);
// Every field of the truss rows (SectionName seven blanks) and their label counters.
void TrussClear(int32_t n);
// Every field of the wall rows and their label counters.
void WallClear(int32_t n);
// Every field of the unit-load rows.
void DesignLoadClear(int32_t n);
// Every field of the seismic-group rows.
void AiLoadClear(int32_t n);

}  // namespace zelk::model
