#pragma once
// The field lists of the records the input data file carries, each in the
// order of its line in the file (field 1 first). The reader takes a line's
// fields and the writer puts them from these lists (RecordField.h); a data
// table can show the same columns.
//
// Where a line holds a value that lives outside the record (the end nodes of
// a member, the number of a load definition, the count of seismic groups),
// the list says where it stands and the reader and writer put it there.
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/RecordField.h"

namespace zelk::model {

// ---- Model header ---------------------------------------------------------------

// TITLE: the model's title, quoted.
inline constexpr auto TitleFields = FieldList(
    Field<&ModelHeaderRecord::ModelTitle>("ModelTitle", form::PaddedQuoted(40)));

// CONTROL. A unit system of 0 reads as 1 and an iteration count of 0 as 5.
// The gravity (ControlGravityField) is a number kept as typed.
inline constexpr std::size_t ControlGravityField = 4;
inline constexpr auto ControlFields = FieldList(
    Field<&ModelHeaderRecord::CmqRigidZoneFlag>("CmqRigidZoneFlag", form::Whole(1)),
    Field<&ModelHeaderRecord::TorsionIgnoreFlag>("TorsionIgnoreFlag", form::Whole(1)),
    Field<&ModelHeaderRecord::ShapeFactorAutoFlag>("ShapeFactorAutoFlag", form::Whole(1)),
    Field<&ModelHeaderRecord::UnitSystem>("UnitSystem", form::Whole(2)),
    Field<&ModelHeaderRecord::SiFactorText>("SiFactorText", form::NumberText(12)),
    Field<&ModelHeaderRecord::TensionIterationCount>("TensionIterationCount", form::Whole(2)));

// ---- Nodes ----------------------------------------------------------------------

// NODE fields 6-11 (fields 1-5, the number, coordinates and temperature,
// stand in the per-node arrays). Files of format 6.00 and 7.00 carry the
// first five of them.
inline constexpr auto NodeAttributeFields = FieldList(
    Field<&NodeAttributeRecord::SeismicGroup>("SeismicGroup", form::WholeKey(5)),
    Field<&NodeAttributeRecord::LongTermWeight>("LongTermWeight", form::Real()),
    Field<&NodeAttributeRecord::SeismicWeight>("SeismicWeight", form::Real()),
    Field<&NodeAttributeRecord::SeismicAddWeightText>("SeismicAddWeightText", form::NumberText(12)),
    Field<&NodeAttributeRecord::Area>("Area", form::Real()),
    Field<&NodeAttributeRecord::PanelSymbol>("PanelSymbol", form::Text(7)));

// BOUNDARY after the node number: the six codes (X, Y, Z, θX, θY, θZ),
// then the six values. The writer puts a value only where its code takes one
// (1 or 2, or 4 in Z) and leaves the others empty.
inline constexpr auto BoundaryCodeFields = FieldList(
    FieldRun<&NodeBoundaryRecord::Element, 1, 6>("BoundaryCode", form::Whole(1)));
inline constexpr auto SupportValueFields = FieldList(
    FieldRun<&NodeSupportValueRecord::SupportValueText, 1, 6>("SupportValueText", form::NumberText(12)));

// IREG-NODE.
inline constexpr auto InclinedNodeFields = FieldList(
    Field<&InclinedNodeRecord::NodeNo>("NodeNo", form::WholeKey(5)),
    Field<&InclinedNodeRecord::Eta1X>("Eta1X", form::NumberText(12)),
    Field<&InclinedNodeRecord::Eta1Y>("Eta1Y", form::NumberText(12)),
    Field<&InclinedNodeRecord::Eta1Z>("Eta1Z", form::NumberText(12)),
    Field<&InclinedNodeRecord::Eta2X>("Eta2X", form::NumberText(12)),
    Field<&InclinedNodeRecord::Eta2Y>("Eta2Y", form::NumberText(12)),
    Field<&InclinedNodeRecord::Eta2Z>("Eta2Z", form::NumberText(12)));

// ---- Properties -----------------------------------------------------------------

// What the analysis data's numbers may hold. The analysis multiplies its
// stiffness by a modulus, a section property, a stiffness factor or a spring
// constant, so none of them is below 0 (0 is meaningful: a material whose G
// follows from E and ν, a section without bending stiffness, a spring left
// out); a negative one would soften the frame without a word. Thermal
// expansion, the weight adjustment, coordinates and forced displacements
// keep either sign.
namespace value_rule {
// 0 or more, refused under `name`.
constexpr NumberRule NotNegative(const char* name) { return RealNumber.WithRange(0, RealNumber.high).Named(name); }
// Poisson's ratio gives G = E / (2 (1 + ν)) where G is left 0: -1 would
// divide by 0 and anything below it make G negative; above 0.5 no isotropic
// material lies.
inline constexpr NumberRule Poisson = RealNumber.WithRange(-1, 0.5).AboveLow().Named("ポアソン比");
}  // namespace value_rule

// MATERIAL.
inline constexpr auto MaterialFields = FieldList(
    Field<&MaterialRecord::MaterialNo>("MaterialNo", form::WholeKey(2)),
    Field<&MaterialRecord::YoungText>("YoungText", form::NumberText(12, value_rule::NotNegative("ヤング係数"))),
    Field<&MaterialRecord::ShearModulusText>("ShearModulusText",
                                             form::NumberText(12, value_rule::NotNegative("せん断弾性係数"))),
    Field<&MaterialRecord::ExpansionText>("ExpansionText", form::NumberText(12)),
    Field<&MaterialRecord::PoissonText>("PoissonText", form::NumberText(12, value_rule::Poisson)),
    Field<&MaterialRecord::UnitWeightText>("UnitWeightText", form::NumberText(12, value_rule::NotNegative("単位重量"))),
    Field<&MaterialRecord::MaterialName>("MaterialName", form::Quoted(20)));

// SECTION.
inline constexpr auto SectionFields = FieldList(
    Field<&SectionRecord::Symbol>("Symbol", form::Key(7)),
    Field<&SectionRecord::MaterialNo>("MaterialNo", form::WholeKey(2)),
    Field<&SectionRecord::Kind>("Kind", form::Whole(1)),
    Field<&SectionRecord::Shape>("Shape", form::Whole(1)),
    Field<&SectionRecord::P1Text>("P1Text", form::NumberText(12, value_rule::NotNegative("Ｐ１"))),
    Field<&SectionRecord::P2Text>("P2Text", form::NumberText(12, value_rule::NotNegative("Ｐ２"))),
    Field<&SectionRecord::P3Text>("P3Text", form::NumberText(12, value_rule::NotNegative("Ｐ３"))),
    Field<&SectionRecord::P4Text>("P4Text", form::NumberText(12, value_rule::NotNegative("Ｐ４"))),
    Field<&SectionRecord::RText>("RText", form::NumberText(12)),
    Field<&SectionRecord::WeightAdjustText>("WeightAdjustText", form::NumberText(12)),
    Field<&SectionRecord::KyText>("KyText", form::NumberText(7, value_rule::NotNegative("Ｋｙ"))),
    Field<&SectionRecord::KzText>("KzText", form::NumberText(7, value_rule::NotNegative("Ｋｚ"))),
    Field<&SectionRecord::PhiYText>("PhiYText", form::NumberText(12, value_rule::NotNegative("Φy"))),
    Field<&SectionRecord::PhiZText>("PhiZText", form::NumberText(12, value_rule::NotNegative("Φz"))),
    Field<&SectionRecord::ZyText>("ZyText", form::NumberText(12, value_rule::NotNegative("Ｚy"))),
    Field<&SectionRecord::ZzText>("ZzText", form::NumberText(12, value_rule::NotNegative("Ｚz"))),
    Field<&SectionRecord::AxialIgnore>("AxialIgnore", form::WholeOfText(1)),
    Field<&SectionRecord::DrawShape>("DrawShape", form::Whole(1)),
    Field<&SectionRecord::DrawP1Text>("DrawP1Text", form::NumberText(7, value_rule::NotNegative("作画用Ｐ１"))),
    Field<&SectionRecord::DrawP2Text>("DrawP2Text", form::NumberText(7, value_rule::NotNegative("作画用Ｐ２"))),
    Field<&SectionRecord::DrawP3Text>("DrawP3Text", form::NumberText(7, value_rule::NotNegative("作画用Ｐ３"))),
    Field<&SectionRecord::DrawP4Text>("DrawP4Text", form::NumberText(7, value_rule::NotNegative("作画用Ｐ４"))),
    Field<&SectionRecord::Comment>("Comment", form::Quoted(30)));

// SECTION of formats 5.00 to 7.00 (read only): the four old stiffness values
// in place of the angles and moduli, no drawing fields. Format 7.00 carries
// the weight adjustment (field 10), 5.00 and 6.00 do not.
inline constexpr std::size_t OldSectionWeightAdjustField = 9;
inline constexpr auto OldSectionFields = FieldList(
    FieldSlice<SectionFields, 0, 10>(),  // symbol to weight adjustment
    FieldRun<&SectionRecord::OldValueText, 1, 4>("OldValueText", form::NumberText(12, value_rule::NotNegative("断面性能"))),
    SectionFields[10], SectionFields[11],  // Ky, Kz
    SectionFields[14], SectionFields[15],  // Zy, Zz
    SectionFields[16], SectionFields[22]);  // axial deformation, comment

// RIGID-ZONE.
inline constexpr auto RigidZoneFields = FieldList(
    Field<&RigidZoneRecord::TypeNo>("TypeNo", form::WholeKey(6)),
    Field<&RigidZoneRecord::LambdaYiText>("LambdaYiText", form::NumberText(12, value_rule::NotNegative("λyi"))),
    Field<&RigidZoneRecord::LambdaYjText>("LambdaYjText", form::NumberText(12, value_rule::NotNegative("λyj"))),
    Field<&RigidZoneRecord::LambdaZiText>("LambdaZiText", form::NumberText(12, value_rule::NotNegative("λzi"))),
    Field<&RigidZoneRecord::LambdaZjText>("LambdaZjText", form::NumberText(12, value_rule::NotNegative("λzj"))));

// MEM1-SPRING.
inline constexpr auto EndSpringFields = FieldList(
    Field<&EndSpringRecord::TypeNo>("TypeNo", form::WholeKey(1)),
    Field<&EndSpringRecord::SpringMethod>("SpringMethod", form::Whole(1)),
    Field<&EndSpringRecord::KthetaText>("KthetaText", form::NumberText(12, value_rule::NotNegative("Ｋθ"))));

// ---- Elements -------------------------------------------------------------------

// MEMBER. The end nodes (file fields 2 and 3) stand in MemberNodeI and
// MemberNodeJ, between MemberNo and the end codes: FrameMemberEndNodesAfter
// fields of the list come before them. Files of formats 5.00 to 7.00 end the
// line after the drawing values (FrameMemberOldFieldCount fields).
inline constexpr std::size_t FrameMemberEndNodesAfter = 1;
inline constexpr std::size_t FrameMemberOldFieldCount = 15;
inline constexpr auto FrameMemberFields = FieldList(
    Field<&FrameMemberRecord::MemberNo>("MemberNo", form::WholeKey(5)),
    FieldRun<&FrameMemberRecord::EndCode, 1, 6>("EndCode", form::Whole(1)),
    Field<&FrameMemberRecord::SectionName>("SectionName", form::Text(7)),
    Field<&FrameMemberRecord::RigidZoneNo>("RigidZoneNo", form::WholeKey(5)),
    Field<&FrameMemberRecord::AxisMethod>("AxisMethod", form::Whole(1)),
    Field<&FrameMemberRecord::AxisP1Text>("AxisP1Text", form::NumberText(12)),
    Field<&FrameMemberRecord::AxisP2Text>("AxisP2Text", form::NumberText(12)),
    Field<&FrameMemberRecord::AxisP3Text>("AxisP3Text", form::NumberText(12)),
    Field<&FrameMemberRecord::DrawIText>("DrawIText", form::NumberText(12)),
    Field<&FrameMemberRecord::DrawJText>("DrawJText", form::NumberText(12)),
    // Memory holds I end, I joint, middle, J joint, J end; the file I end,
    // J end, middle, I joint, J joint.
    Field<&FrameMemberRecord::DesignSymbol, 1>("DesignSymbol", form::Free()),
    Field<&FrameMemberRecord::DesignSymbol, 5>("DesignSymbol", form::Free()),
    Field<&FrameMemberRecord::DesignSymbol, 3>("DesignSymbol", form::Free()),
    Field<&FrameMemberRecord::DesignSymbol, 2>("DesignSymbol", form::Free()),
    Field<&FrameMemberRecord::DesignSymbol, 4>("DesignSymbol", form::Free()),
    FieldRun<&FrameMemberRecord::FaceLength, 1, 4>("FaceLength", form::Free()),
    FieldRun<&FrameMemberRecord::JointPosition, 1, 2>("JointPosition", form::Free()),
    FieldRun<&FrameMemberRecord::BucklingFactor, 1, 2>("BucklingFactor", form::Free()));

// TRUSS. Files of formats 5.00 to 7.00 end the line after the drawing values.
inline constexpr std::size_t TrussOldFieldCount = 7;
inline constexpr auto TrussFields = FieldList(
    Field<&TrussRecord::TrussNo>("TrussNo", form::WholeKey(5)),
    Field<&TrussRecord::NodeI>("NodeI", form::WholeKeyOfText(5)),
    Field<&TrussRecord::NodeJ>("NodeJ", form::WholeKeyOfText(5)),
    Field<&TrussRecord::SectionName>("SectionName", form::Text(7)),
    Field<&TrussRecord::TensionOnly>("TensionOnly", form::WholeOfText(1)),
    Field<&TrussRecord::DrawIText>("DrawIText", form::NumberText(12)),
    Field<&TrussRecord::DrawJText>("DrawJText", form::NumberText(12)),
    Field<&TrussRecord::TrussDesignSymbol>("TrussDesignSymbol", form::Free()),
    FieldRun<&TrussRecord::BucklingFactor, 1, 2>("BucklingFactor", form::Free()));

// WALL. The parameters (from WallPTextField) are numbers, but for the
// section symbol that the first is under method 1 (WallParameterRule).
inline constexpr std::size_t WallPTextField = 7;
inline constexpr auto WallFields = FieldList(
    Field<&WallRecord::WallNo>("WallNo", form::WholeKey(5)),
    FieldRun<&WallRecord::WallNode, 1, 4>("WallNode", form::WholeKey(5)),
    Field<&WallRecord::MaterialNo>("MaterialNo", form::WholeKey(2)),
    Field<&WallRecord::WallMethod>("WallMethod", form::Whole(1)),
    FieldRun<&WallRecord::WallPText, 1, 4>("WallPText", form::Text(12)));

// MEM2-SPRING.
inline constexpr auto DistributedSpringFields = FieldList(
    Field<&DistributedSpringRecord::MemberNo>("MemberNo", form::WholeKey(5)),
    Field<&DistributedSpringRecord::DistSpringMethod>("DistSpringMethod", form::Whole(1)),
    Field<&DistributedSpringRecord::KxText>("KxText", form::NumberText(12, value_rule::NotNegative("ｋｘ"))),
    Field<&DistributedSpringRecord::KyText2>("KyText2", form::NumberText(12, value_rule::NotNegative("ｋｙ"))),
    Field<&DistributedSpringRecord::KzText2>("KzText2", form::NumberText(12, value_rule::NotNegative("ｋｚ"))),
    Field<&DistributedSpringRecord::KthetaText2>("KthetaText2", form::NumberText(12, value_rule::NotNegative("ｋθ"))));

// STRESS-POINT and STRESS-POINT2.
inline constexpr auto StressPointFields = FieldList(
    Field<&StressPointRecord::MemberNo>("MemberNo", form::WholeKey(5)),
    Field<&StressPointRecord::PointMethod>("PointMethod", form::Whole(1)),
    FieldRun<&StressPointRecord::PointText, 1, 8>("PointText", form::NumberText(10)));

// ---- Loads ----------------------------------------------------------------------

// DESIGN-LOAD.
inline constexpr auto UnitLoadFields = FieldList(
    Field<&UnitLoadRecord::Symbol>("Symbol", form::Key(6)),
    Field<&UnitLoadRecord::LongTermText>("LongTermText", form::NumberText(12)),
    Field<&UnitLoadRecord::SeismicText>("SeismicText", form::NumberText(12)),
    Field<&UnitLoadRecord::UnitLoadComment>("UnitLoadComment", form::Quoted(20)));

// First line of AI-LOAD; the count of seismic groups follows as field 7
// (SeismicGroupCountWidth columns).
inline constexpr int SeismicGroupCountWidth = 3;
inline constexpr auto SeismicBasicDataFields = FieldList(
    Field<&SeismicBasicDataRecord::SeismicFlag>("SeismicFlag", form::Whole(1)),
    Field<&SeismicBasicDataRecord::BuildingHeightText>("BuildingHeightText", form::NumberText(12)),
    Field<&SeismicBasicDataRecord::ZoneFactorText>("ZoneFactorText", form::NumberText(6)),
    Field<&SeismicBasicDataRecord::SoilType>("SoilType", form::Whole(1)),
    Field<&SeismicBasicDataRecord::BaseShearText>("BaseShearText", form::NumberText(6)),
    Field<&SeismicBasicDataRecord::PeriodAlphaText>("PeriodAlphaText", form::NumberText(6)));

// Further AI-LOAD lines, one per seismic group.
inline constexpr auto SeismicGroupFields = FieldList(
    Field<&SeismicGroupRecord::GroupNo>("GroupNo", form::WholeKey(3)),
    Field<&SeismicGroupRecord::StoreyHeightText>("StoreyHeightText", form::NumberText(6)),
    Field<&SeismicGroupRecord::GroupLongTermWeight>("GroupLongTermWeight", form::Real()),
    Field<&SeismicGroupRecord::GroupSeismicWeight>("GroupSeismicWeight", form::Real()),
    Field<&SeismicGroupRecord::FloorArea>("FloorArea", form::Real()),
    Field<&SeismicGroupRecord::SeismicCoefficient>("SeismicCoefficient", form::Decimal("#0.00000")));

// LOAD-DEFINITION. The definition's number (its row, LoadDefinitionNumberWidth
// columns) stands before these fields.
inline constexpr int LoadDefinitionNumberWidth = 2;
inline constexpr auto LoadDefinitionFields = FieldList(
    Field<&LoadDefinitionRecord::ForcedDisplacement>("ForcedDisplacement", form::Whole(1)),
    Field<&LoadDefinitionRecord::TemperatureLoad>("TemperatureLoad", form::Whole(1)),
    Field<&LoadDefinitionRecord::SelfWeight>("SelfWeight", form::Whole(1)),
    Field<&LoadDefinitionRecord::LoadDefinitionName>("LoadDefinitionName", form::PaddedQuoted(36)),
    Field<&LoadDefinitionRecord::LoadDefinitionLastField>("LoadDefinitionLastField", form::Whole(1)));

// LOAD-CASE of formats 5.00 to 7.00 (read only): the uplift code before the name.
inline constexpr auto OldLoadCaseFields = FieldList(
    FieldSlice<LoadDefinitionFields, 0, 3>(),
    Field<&LoadDefinitionRecord::DefinitionUplift>("DefinitionUplift", form::Whole(1)),
    LoadDefinitionFields[3]);

// F-NODE and F-NODE2.
inline constexpr auto NodeLoadFields = FieldList(
    Field<&NodeLoadRecord::LoadNode>("LoadNode", form::WholeKey(5)),
    FieldRun<&NodeLoadRecord::LoadValueText, 1, 6>("LoadValueText", form::NumberText(12)));

// F-CMQ.
inline constexpr auto CmqLoadFields = FieldList(
    Field<&CmqLoadRecord::MemberNo>("MemberNo", form::WholeKey(5)),
    FieldRun<&CmqLoadRecord::CmqValueText, 1, 12>("CmqValueText", form::NumberText(12)));

// F-MEMBER and F-MEMBER2. Files of format 5.00 have neither the unit-load
// symbol and value (the two fields before MemberLoadPTextField) nor the two
// extra texts.
inline constexpr std::size_t MemberLoadPTextField = 7;
inline constexpr auto MemberLoadFields = FieldList(
    Field<&MemberLoadRecord::MemberNo>("MemberNo", form::WholeKey(5)),
    Field<&MemberLoadRecord::LengthBasis>("LengthBasis", form::Whole(1)),
    Field<&MemberLoadRecord::LoadType>("LoadType", form::Whole(2)),
    Field<&MemberLoadRecord::LoadDirection>("LoadDirection", form::Whole(1)),
    Field<&MemberLoadRecord::FactorText>("FactorText", form::NumberText(12)),
    Field<&MemberLoadRecord::UnitLoadSymbol>("UnitLoadSymbol", form::Text(6)),
    Field<&MemberLoadRecord::UnitLoadValue>("UnitLoadValue", form::Real()),
    FieldRun<&MemberLoadRecord::MemberLoadPText, 1, 6>("MemberLoadPText", form::NumberText(12)),
    FieldRun<&MemberLoadRecord::MemberLoadExtraText, 1, 2>("MemberLoadExtraText", form::Text(12)));

// PLANE-LOAD.
inline constexpr auto PlaneLoadFields = FieldList(
    Field<&PlaneLoadRecord::PlaneLoadNo>("PlaneLoadNo", form::WholeKey(5)),
    Field<&PlaneLoadRecord::Transfer>("Transfer", form::Whole(1)),
    Field<&PlaneLoadRecord::DivisionDirection>("DivisionDirection", form::Whole(1)),
    Field<&PlaneLoadRecord::DivisionCount>("DivisionCount", form::Whole(1)),
    Field<&PlaneLoadRecord::AreaUnitLoad>("AreaUnitLoad", form::Text(6)),
    Field<&PlaneLoadRecord::BeamUnitLoad>("BeamUnitLoad", form::Text(6)),
    FieldRun<&PlaneLoadRecord::PanelNode, 1, 4>("PanelNode", form::WholeKey(5)));

// CALCULATION-CASE: number, name, uplift option and ten pairs of load
// definition and factor.
inline constexpr auto AnalysisCaseFields = FieldList(
    Field<&AnalysisCaseRecord::CaseNo>("CaseNo", form::WholeKey(2)),
    Field<&AnalysisCaseRecord::CaseName>("CaseName", form::Quoted(36)),
    Field<&AnalysisCaseRecord::UpliftOption>("UpliftOption", form::Whole(1)),
    FieldPairRun<&AnalysisCaseRecord::CaseLoadDef, &AnalysisCaseRecord::CaseFactorText, 1, 10>(
        "CaseLoadDef", form::WholeKeyOfText(2), "CaseFactorText", form::NumberText(12)));

// COMBI-LOAD of formats 5.00 to 7.00 (read only): no uplift option.
inline constexpr auto OldCombinationFields = FieldList(
    FieldSlice<AnalysisCaseFields, 0, 2>(), FieldSlice<AnalysisCaseFields, 3, AnalysisCaseFields.size()>());

}  // namespace zelk::model

namespace zelk::design {

using model::Field;
using model::FieldList;
namespace form = model::form;

// M-CONTROL: six lines; line k holds fields DesignControlLineEnds[k - 1] up
// to DesignControlLineEnds[k] (not included).
inline constexpr std::array<std::size_t, 7> DesignControlLineEnds = {0, 6, 11, 16, 22, 31, 39};
inline constexpr auto DesignControlFields = FieldList(
    Field<&DesignControlRecord::DesignCaseLayout>("DesignCaseLayout", form::Plain()),
    Field<&DesignControlRecord::LongTermCase>("LongTermCase", form::Plain()),
    Field<&DesignControlRecord::CaseXPlus>("CaseXPlus", form::Plain()),
    Field<&DesignControlRecord::CaseXMinus>("CaseXMinus", form::Plain()),
    Field<&DesignControlRecord::CaseYPlus>("CaseYPlus", form::Plain()),
    Field<&DesignControlRecord::CaseYMinus>("CaseYMinus", form::Plain()),
    Field<&DesignControlRecord::DesignMethod>("DesignMethod", form::Plain()),
    Field<&DesignControlRecord::LongTermEndPosition>("LongTermEndPosition", form::Plain()),
    Field<&DesignControlRecord::HorizontalEndPosition>("HorizontalEndPosition", form::Plain()),
    Field<&DesignControlRecord::MembersPerSymbol>("MembersPerSymbol", form::Plain()),
    Field<&DesignControlRecord::ListingLinesPerPage>("ListingLinesPerPage", form::Plain()),
    Field<&DesignControlRecord::RcBeamShearMethod>("RcBeamShearMethod", form::Plain()),
    Field<&DesignControlRecord::RcBeamQeFactor>("RcBeamQeFactor", form::StoredNumber()),
    Field<&DesignControlRecord::RcBeamMyFactor>("RcBeamMyFactor", form::StoredNumber()),
    Field<&DesignControlRecord::RcBeamDt>("RcBeamDt", form::StoredNumber()),
    Field<&DesignControlRecord::RcBeamAngleLimit>("RcBeamAngleLimit", form::StoredNumber()),
    Field<&DesignControlRecord::RcColumnShearMethod>("RcColumnShearMethod", form::Plain()),
    Field<&DesignControlRecord::RcColumnQeFactor>("RcColumnQeFactor", form::StoredNumber()),
    Field<&DesignControlRecord::RcColumnMyFactor>("RcColumnMyFactor", form::StoredNumber()),
    Field<&DesignControlRecord::RcColumnNeFactor>("RcColumnNeFactor", form::StoredNumber()),
    Field<&DesignControlRecord::RcColumnPwMin>("RcColumnPwMin", form::StoredNumber()),
    Field<&DesignControlRecord::RcColumnDt>("RcColumnDt", form::StoredNumber()),
    Field<&DesignControlRecord::SteelBeamWebBending>("SteelBeamWebBending", form::Plain()),
    Field<&DesignControlRecord::SteelBeamFlag2>("SteelBeamFlag2", form::Plain()),
    Field<&DesignControlRecord::SteelBeamFlangeHoles>("SteelBeamFlangeHoles", form::Plain()),
    Field<&DesignControlRecord::SteelBeamWebHoles>("SteelBeamWebHoles", form::Plain()),
    Field<&DesignControlRecord::SteelBeamBoltDiameter>("SteelBeamBoltDiameter", form::StoredNumber()),
    Field<&DesignControlRecord::SteelBeamWebReduction>("SteelBeamWebReduction", form::StoredNumber()),
    Field<&DesignControlRecord::SteelBeamBracingKind>("SteelBeamBracingKind", form::Plain()),
    Field<&DesignControlRecord::SteelBeamBracingSpacing>("SteelBeamBracingSpacing", form::StoredNumber()),
    Field<&DesignControlRecord::SteelBeamAngleLimit>("SteelBeamAngleLimit", form::StoredNumber()),
    Field<&DesignControlRecord::SteelColumnWebBending>("SteelColumnWebBending", form::Plain()),
    Field<&DesignControlRecord::SteelColumnFlag2>("SteelColumnFlag2", form::Plain()),
    Field<&DesignControlRecord::SteelColumnFlangeHoles>("SteelColumnFlangeHoles", form::Plain()),
    Field<&DesignControlRecord::SteelColumnWebHoles>("SteelColumnWebHoles", form::Plain()),
    Field<&DesignControlRecord::SteelColumnBoltDiameter>("SteelColumnBoltDiameter", form::StoredNumber()),
    Field<&DesignControlRecord::SteelColumnWebReduction>("SteelColumnWebReduction", form::StoredNumber()),
    Field<&DesignControlRecord::SteelColumnBucklingX>("SteelColumnBucklingX", form::StoredNumber()),
    Field<&DesignControlRecord::SteelColumnBucklingY>("SteelColumnBucklingY", form::StoredNumber()));
static_assert(DesignControlLineEnds.back() == DesignControlFields.size());

// M-MATERIAL: one line.
inline constexpr auto DesignMaterialFields = FieldList(
    Field<&DesignMaterialRecord::ConcreteKind>("ConcreteKind", form::Plain()),
    Field<&DesignMaterialRecord::ConcreteFc>("ConcreteFc", form::StoredNumber()),
    Field<&DesignMaterialRecord::BeamMainBarGrade>("BeamMainBarGrade", form::Plain()),
    Field<&DesignMaterialRecord::BeamMainBarDiameter>("BeamMainBarDiameter", form::Plain()),
    Field<&DesignMaterialRecord::BeamShearBarGrade>("BeamShearBarGrade", form::Plain()),
    Field<&DesignMaterialRecord::BeamShearBarDiameter>("BeamShearBarDiameter", form::Plain()),
    Field<&DesignMaterialRecord::ColumnMainBarGrade>("ColumnMainBarGrade", form::Plain()),
    Field<&DesignMaterialRecord::ColumnMainBarDiameter>("ColumnMainBarDiameter", form::Plain()),
    Field<&DesignMaterialRecord::ColumnShearBarGrade>("ColumnShearBarGrade", form::Plain()),
    Field<&DesignMaterialRecord::ColumnShearBarDiameter>("ColumnShearBarDiameter", form::Plain()),
    Field<&DesignMaterialRecord::SlabBarGrade>("SlabBarGrade", form::Plain()),
    Field<&DesignMaterialRecord::BeamFlangeSteelGrade>("BeamFlangeSteelGrade", form::Stored()),
    Field<&DesignMaterialRecord::BeamWebSteelGrade>("BeamWebSteelGrade", form::Stored()),
    Field<&DesignMaterialRecord::ColumnFlangeSteelGrade>("ColumnFlangeSteelGrade", form::Stored()),
    Field<&DesignMaterialRecord::ColumnWebSteelGrade>("ColumnWebSteelGrade", form::Stored()),
    Field<&DesignMaterialRecord::YoungRatioText>("YoungRatioText", form::StoredNumber()));

}  // namespace zelk::design
