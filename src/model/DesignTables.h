#pragma once
// Section-design records that the model and its input data file carry: the
// design conditions (M-CONTROL), the design materials (M-MATERIAL) and the
// design sections (M-SECTION), with their defaults and table services. They
// live beside the model tables because a new model and the file reader reset
// them; the section design itself reads them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/DesignKind.h"
#include "model/SectionShape.h"

namespace zelk::design {

// The lateral bracing of a steel beam ("梁横補剛"), as the design conditions
// (SteelBeamBracingKind, 1..3) and a member's own first factor text (rounded;
// 0 "共通", the conditions') give it: full restraint (no lateral buckling),
// none (buckling over the member's length), or intermediate bracing at a
// spacing.
enum class LateralBracing : int32_t { Common = 0, Full = 1, None = 2, Intermediate = 3 };
constexpr LateralBracing BracingOf(int32_t code) { return static_cast<LateralBracing>(code); }
constexpr int32_t BracingCode(LateralBracing bracing) { return static_cast<int32_t>(bracing); }

// Design conditions. Texts hold numbers as typed (variable length).
struct DesignControlRecord {
  int32_t DesignCaseLayout = 1;       // 1 long-term only; 2 + horizontal X+, Y+; 3 + short-term X±, Y±
  int32_t LongTermCase = 1;           // analysis case of the long-term load
  int32_t CaseXPlus = 0;
  int32_t CaseXMinus = 0;
  int32_t CaseYPlus = 0;
  int32_t CaseYMinus = 0;
  int32_t ListingLinesPerPage = 80;   // 0 means 130
  int32_t DesignSectionCount = 0;     // rows of UserDesignSections in use (not in M-CONTROL)
  int32_t MembersPerSymbol = 5;
  int32_t DesignMethod = 0;           // 0 design ("選定"), 1 check ("検定")
  int32_t LongTermEndPosition = 0;    // 0 member end, 1 rigid-zone end
  int32_t HorizontalEndPosition = 0;  // 0 member end, 1 rigid-zone end, 2 column face
  int32_t RcBeamShearMethod = 1;      // 0 compare, 1 magnify QE, 2 from My
  std::string RcBeamQeFactor = "2.0";
  std::string RcBeamMyFactor = "1.1";
  std::string RcBeamDt = "60";
  std::string RcBeamDs;               // no dialog or file field sets it
  std::string RcBeamAngleLimit;
  int32_t RcColumnShearMethod = 1;
  std::string RcColumnQeFactor = "2.0";
  std::string RcColumnMyFactor = "1.1";
  std::string RcColumnNeFactor = "2.0";
  std::string RcColumnPwMin = "0.2";
  std::string RcColumnDt = "60";
  std::string RcColumnDs;
  int32_t SteelBeamWebBending = 0;    // 0 included, 1 ignored
  int32_t SteelBeamFlag2 = 1;         // carried through the file only
  int32_t SteelBeamFlangeHoles = 1;   // 0 deducted, 1 not deducted
  int32_t SteelBeamWebHoles = 1;
  std::string SteelBeamBoltDiameter = "20";
  std::string SteelBeamWebReduction = "15";
  std::string SteelBeamAngleLimit;
  int32_t SteelBeamBracingKind = BracingCode(LateralBracing::Full);  // LateralBracing, 1..3
  std::string SteelBeamBracingSpacing;
  int32_t SteelColumnWebBending = 0;
  int32_t SteelColumnFlag2 = 1;
  int32_t SteelColumnFlangeHoles = 1;
  int32_t SteelColumnWebHoles = 1;
  std::string SteelColumnBoltDiameter = "20";
  std::string SteelColumnWebReduction = "15";
  std::string SteelColumnBucklingX = "1.0";
  std::string SteelColumnBucklingY = "1.0";
};

// Default design materials; the single M-MATERIAL line in this order.
struct DesignMaterialRecord {
  int32_t ConcreteKind = 1;           // 1 normal, 2..4 lightweight types 1..3
  std::string ConcreteFc = "21";      // N/mm2
  int32_t BeamMainBarGrade = 4;       // bar grade codes 1 SR235 .. 6 SD390
  int32_t BeamMainBarDiameter = 13;
  int32_t BeamShearBarGrade = 4;
  int32_t BeamShearBarDiameter = 10;
  int32_t ColumnMainBarGrade = 4;
  int32_t ColumnMainBarDiameter = 13;
  int32_t ColumnShearBarGrade = 4;
  int32_t ColumnShearBarDiameter = 10;
  int32_t SlabBarGrade = 4;
  std::string BeamFlangeSteelGrade = "1";  // steel grade codes "1" SS400 .. "7" TMCP490
  std::string BeamWebSteelGrade = "1";
  std::string ColumnFlangeSteelGrade = "1";
  std::string ColumnWebSteelGrade = "1";
  std::string YoungRatioText = "15";
};

// One design section: for one symbol and member kind, the RC, steel and SRC
// data of the design. Empty texts and 0 codes mean "common" (taken from the
// design materials and conditions when the working copy is prepared). Work
// fields are meaningful in WorkDesignSections only; the Unused fields are never
// read by the section design.
struct DesignSectionRecord {
  std::string Symbol;
  DesignKindCode MemberKind = KindNone;
  int32_t ConcreteKind = 0;      // 0 common, 1..4
  std::string ConcreteFc;        // N/mm2
  std::string ReducedFc;         // work: reduced Fc of the encased tube kinds
  int32_t RcShape = 0;           // work: model::SectionShape: a rectangle, a circle, negative sides, ...
  std::string RcWidth;           // mm
  std::string RcDepth;
  std::string RcDt;
  std::string RcDs;              // cover; carried by no file line or grid column
  int32_t MainBarGrade = 0;      // 0 common, 1..6
  int32_t MainBarDiameter = 0;   // mm, 0 common
  int32_t MainBarCount1 = 0;     // beam top bars; column bars per side about X
  int32_t MainBarCount2 = 0;     // beam bottom bars; column bars per side about Y
  int32_t ShearBarGrade = 0;
  int32_t ShearBarDiameter = 0;
  std::string ShearBarPitch;     // mm
  int32_t ShearBarCountX = 0;    // legs in X
  int32_t ShearBarCountY = 0;    // legs in Y
  int32_t SlabBarGrade = 0;
  std::string UnusedText1;
  std::string UnusedText2;
  std::string SlabBarAreaTop;    // cm2
  std::string UnusedText3;
  std::string UnusedText4;
  std::string SlabBarAreaBottom; // cm2
  std::string FlangeSteelGrade;  // empty common, else a grade code or a strength
  std::string WebSteelGrade;
  int32_t ShapeX = 0;            // model::SectionShape: Direct common, 1..8 (beams; columns about X)
  std::string ShapeXH;           // mm
  std::string ShapeXB;
  std::string ShapeXT1;
  std::string ShapeXT2;
  std::string ShapeXR;
  std::string ShapeXEx;
  std::string ShapeXEy;
  int32_t WidthThicknessNG = 0;  // work: 1 when the section fails the width-thickness limits
  int32_t ShapeY = 0;            // model::SectionShape: a column's second shape about Y, 11..13; Direct none
  std::string ShapeYH;
  std::string ShapeYB;
  std::string ShapeYT1;
  std::string ShapeYT2;
  std::string ShapeYR;
  std::string ShapeYEx;
  std::string ShapeYEy;
  int32_t UnusedLong = 0;
  std::string DirectA;           // cm2 (user) / mm2 (work)
  std::string SecondMomentX;     // work: mm4
  std::string SecondMomentY;
  std::string DirectZX;          // cm3 / mm3
  std::string DirectZY;
  std::string DirectAWX;         // cm2 / mm2
  std::string DirectAWY;
  std::string DirectIX;          // cm / mm
  std::string DirectIY;
  std::string LateralRadiusX;    // work: mm
  std::string LateralRadiusY;
  double CriticalSlenderness = 0;  // work: Λ
  int32_t TensionMember = 0;     // 1 tension member ("引張材")
  int32_t ConcreteFilling = 0;   // 0 not given, 1 without, 2 with filling
  std::string SrcFlangeAreaX;    // cm2 / mm2
  std::string SrcFlangeAreaY;
  std::string BPrimeX;           // mm
  std::string BPrimeY;
  // work: a steel grade the steel part needs and that names no grade ("0",
  // empty, or a name the list lacks, as older files hold), named with where
  // it was given; empty when both grades are known.
  std::string SteelGradeMissing;
};

inline DesignControlRecord DesignControl;
inline DesignMaterialRecord DesignMaterial;
// Short names of the concrete kinds 1..4 and the bar grades 1..6.
inline std::array<std::string, 5> ConcreteKindNames;
inline std::array<std::string, 7> BarGradeNames;

// Upper row bound of both design-section tables; 0 before the first growth.
inline int32_t DesignSectionCapacity = 0;
// Rows 1..DesignSectionCount of DesignControl in use; row 0 is no section.
inline std::vector<DesignSectionRecord> UserDesignSections;
inline std::vector<DesignSectionRecord> WorkDesignSections;
inline constexpr int32_t DesignSectionGrowStep = 100;

// The user's edits change the design data only through these stores (the
// design dialogs' buttons, the design-section table's OK): each marks them
// changed before it stores, whether or not a value differs, as a dialog's
// OK always has. The mark (OptionMModified) makes the design listing, the
// check-ratio file and their run record another data's, forgets a run of
// data not yet saved, and tells the layers above
// (ModelHooks.DesignDataChanged), which take the listing and the plot off.
// A read or New replaces the data without a mark.
// DesignControlStore keeps the count of design sections, which is the
// sections' own; DesignSectionsStore makes `sections` rows 1..n in their
// order (n the count), growing the table to hold them and clearing the rows
// after them.
void DesignControlStore(const DesignControlRecord& control);
void DesignMaterialStore(const DesignMaterialRecord& material);
void DesignSectionsStore(const std::vector<DesignSectionRecord>& sections);

// Every field of DesignControl to its default.
void DesignControlDefaultsSet();
// Fills ConcreteKindNames and BarGradeNames, then every field of DesignMaterial
// to its default.
void DesignMaterialDefaultsSet();
// Adds 100 to DesignSectionCapacity and sizes UserDesignSections to rows
// 0..capacity, keeping every existing row.
void DesignSectionTableGrow();
// Rows 1..DesignSectionCapacity: texts empty, numbers 0, except RcShape,
// SecondMomentX, SecondMomentY and the unused fields, which keep their contents.
// Row 0 is left as it is.
void UserDesignSectionsClear();
void WorkDesignSectionsClear();

}  // namespace zelk::design
