#pragma once
// Load definitions and their loads, unit loads, seismic data, analysis cases
// and the comment lines kept from the input data file.
//
// Every load row names its definition's row in LoadDef; each total of the model
// header equals the sum of the matching per-definition counts.
// Arrays of n items inside a record are indexed 1..n, element 0 unused.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "model/FixedText.h"
#include "model/ModelHeader.h"

namespace zelk::model {

// DESIGN-LOAD row.
struct UnitLoadRecord {
  std::string Symbol = Blank(6);            // 1 referred to by member and floor loads
  std::string LongTermText = Blank(12);     // 2
  std::string SeismicText = Blank(12);      // 3
  std::string UnitLoadComment = Blank(20);  // 4 (quoted in the file)
  double LongTermValue = 0;                 // parsed when the table is stored
  double SeismicValue = 0;
};

// LOAD-DEFINITION row; the row is the definition's number.
struct LoadDefinitionRecord {
  int16_t ForcedDisplacement = 0;              // 2
  int16_t TemperatureLoad = 0;                 // 3
  int16_t SelfWeight = 0;                      // 4 0 none, 1 -Z, 2 +X, 3 +Y
  int16_t DefinitionUplift = 0;                // carried over from older formats
  std::string LoadDefinitionName = Blank(36);  // 5 (quoted in the file)
  int16_t LoadDefinitionLastField = 0;         // 6 read and written unchanged
  int32_t NodeLoadCount = 0;                   // rows of NodeLoadTable of this definition
  int32_t CmqLoadCount = 0;
  int32_t MemberLoadCount = 0;
  int32_t PlaneLoadCountOfDef = 0;
  int32_t ExpandedNodeLoadCountOfDef = 0;
  int32_t ExpandedMemberLoadCountOfDef = 0;
};

// F-NODE and F-NODE2 row.
struct NodeLoadRecord {
  int32_t LoadDef = 0;   // row of the load definition
  int32_t LoadNode = 0;  // 1 node number
  // 2-7: P1, P2, P3, M1, M2, M3 (elements 1..6).
  std::array<std::string, 7> LoadValueText{Blank(12), Blank(12), Blank(12), Blank(12),
                                           Blank(12), Blank(12), Blank(12)};
  double LongTermValue = 0;  // kept with the row, not in the file
  double SeismicValue = 0;
};

// F-CMQ row: fixed-end terms given directly.
struct CmqLoadRecord {
  int32_t LoadDef = 0;
  int32_t MemberNo = 0;  // 1 the member is found by the absolute value
  // 2-13: Moy, Moz, iMy, iMz, iQx, iQy, iQz, jMy, jMz, jQx, jQy, jQz (1..12).
  std::array<std::string, 13> CmqValueText{Blank(12), Blank(12), Blank(12), Blank(12), Blank(12),
                                           Blank(12), Blank(12), Blank(12), Blank(12), Blank(12),
                                           Blank(12), Blank(12), Blank(12)};
};

// F-MEMBER and F-MEMBER2 row, and the member loads of the floor load being
// expanded (with the edge number in place of the member number).
struct MemberLoadRecord {
  int32_t LoadDef = 0;
  int32_t MemberNo = 0;                     // 1
  int16_t LengthBasis = 0;                  // 2
  int16_t LoadType = 0;                     // 3 ("タイプ")
  int16_t LoadDirection = 0;                // 4 ("方向")
  std::string FactorText = Blank(12);       // 5 ("倍率")
  std::string UnitLoadSymbol = Blank(6);    // 6
  double UnitLoadValue = 0;                 // 7
  std::array<std::string, 7> MemberLoadPText{Blank(12), Blank(12), Blank(12), Blank(12),
                                             Blank(12), Blank(12), Blank(12)};  // 8-13: P1..P6
  std::array<std::string, 3> MemberLoadExtraText{Blank(12), Blank(12), Blank(12)};  // 14-15
};

// PLANE-LOAD row; element identifier 54000 + row.
struct PlaneLoadRecord {
  int32_t LoadDef = 0;
  int32_t PlaneLoadNo = 0;                // 1
  int32_t Transfer = 0;                   // 2 load transfer form ("荷重伝達形式")
  int32_t DivisionDirection = 0;          // 3
  int32_t DivisionCount = 0;              // 4
  std::string AreaUnitLoad = Blank(6);    // 5 unit-load symbol of the floor
  std::string BeamUnitLoad = Blank(6);    // 6 unit-load symbol of the secondary beams
  std::array<int32_t, 5> PanelNode{};     // 7-10: corner nodes N1..N4
};

// First line of AI-LOAD; field 7 of the line is SeismicGroupCount.
struct SeismicBasicDataRecord {
  int32_t SeismicFlag = 0;                      // 1
  std::string BuildingHeightText = Blank(12);   // 2 building height h in m
  std::string ZoneFactorText = Blank(6);        // 3 seismic zone factor Z
  int32_t SoilType = 0;                         // 4 1, 2, 3 (4: Rt is 1)
  std::string PeriodAlphaText = Blank(6);       // 6 α of T = h(0.02 + 0.01α)
  std::string BaseShearText = Blank(6);         // 5 base shear coefficient C0
};

// Further AI-LOAD rows, one per seismic (mass) group.
struct SeismicGroupRecord {
  int32_t GroupNo = 0;                       // 1
  std::string StoreyHeightText = Blank(6);   // 2 storey height Hi in m
  double SeismicCoefficient = 0;             // 6 ki ("震度")
  double GroupLongTermWeight = 0;            // 3 WL
  double GroupSeismicWeight = 0;             // 4 WE
  double FloorArea = 0;                      // 5
  double GroupAi = 0;                        // results of the seismic calculation
  double GroupCi = 0;
  double GroupQi = 0;
  double GroupPi = 0;
};

// CALCULATION-CASE row.
struct AnalysisCaseRecord {
  int32_t CaseNo = 0;                  // 1 (the row)
  std::string CaseName = Blank(36);    // 2 (quoted in the file)
  int16_t UpliftOption = 0;            // 3
  std::array<int32_t, 11> CaseLoadDef{};  // 4, 6, ... 22: definitions combined (1..10)
  std::array<std::string, 11> CaseFactorText{Blank(12), Blank(12), Blank(12), Blank(12),
                                             Blank(12), Blank(12), Blank(12), Blank(12),
                                             Blank(12), Blank(12), Blank(12)};  // 5, 7, ... 23
};

// ---- Fixed tables -------------------------------------------------------------------
inline std::vector<UnitLoadRecord> UnitLoadTable = std::vector<UnitLoadRecord>(UnitLoadBound + 1);
inline std::vector<LoadDefinitionRecord> LoadDefinitionTable =
    std::vector<LoadDefinitionRecord>(LoadDefinitionBound + 1);
inline SeismicBasicDataRecord SeismicBasicData;
inline std::vector<SeismicGroupRecord> SeismicGroupTable =
    std::vector<SeismicGroupRecord>(SeismicGroupBound + 1);
inline std::vector<AnalysisCaseRecord> AnalysisCaseTable =
    std::vector<AnalysisCaseRecord>(AnalysisCaseBound + 1);
// The member loads of the one floor load being expanded, rows 0..50.
inline std::vector<MemberLoadRecord> PlaneLoadMemberLoads =
    std::vector<MemberLoadRecord>(PlaneLoadMemberLoadsBound + 1);

// ---- Growable load tables, rows 0..their capacity ---------------------------------
inline std::vector<NodeLoadRecord> NodeLoadTable;
inline std::vector<CmqLoadRecord> CmqLoadTable;
inline std::vector<MemberLoadRecord> MemberLoadTable;
inline std::vector<PlaneLoadRecord> PlaneLoadTable;
// Floor-load rows with the count in element 0 (box selection); as PlaneLoadTable.
inline std::vector<int32_t> PlaneLoadList;
inline std::vector<NodeLoadRecord> ExpandedNodeLoadTable;
inline std::vector<MemberLoadRecord> ExpandedMemberLoadTable;

// ---- Comment lines of the input data file ---------------------------------------------
// Element 0 of CommentSections is the number n of kept lines; for k = 1..n,
// CommentLines[k] is the text and CommentSections[k] the code of its section.
inline std::vector<std::string> CommentLines = std::vector<std::string>(CommentBound + 1);
inline std::vector<int16_t> CommentSections = std::vector<int16_t>(CommentBound + 1);

}  // namespace zelk::model
