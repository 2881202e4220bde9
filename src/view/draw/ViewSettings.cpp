#include "view/draw/ViewSettings.h"

#include "diagrams/DiagramSettings.h"
#include "model/PrintSettings.h"
#include "platform/vb/Vb.h"

namespace zelk::view {

namespace {

const std::string Gothic = "ＭＳ ゴシック";
const std::string Mincho = "ＭＳ 明朝";
const std::array<const char*, 4> CategoryNames = {"水平", "鉛直", "斜め", "その他"};

void DiagramDefaults() {
  using namespace zelk::diagrams;
  auto& m = MomentDiagramSettings;
  m.MomentMyCategory1 = m.MomentMyCategory2 = m.MomentMyCategory3 = m.MomentMyCategory4 = 1;
  m.MomentMzCategory1 = m.MomentMzCategory2 = m.MomentMzCategory3 = m.MomentMzCategory4 = 0;
  m.MomentMyTruss = 0, m.MomentMzTruss = 0, m.MomentMyWall = 0, m.MomentMzWall = 1;
  m.MomentUnitLabel = BlankDiagramUnitLabel();
  m.MomentDiagramScale = 20.0;
  m.MomentValueOption = 0, m.MomentValueDirection = 1, m.MomentValueAtEnds = 1;
  m.MomentValueAtCentre = 0, m.MomentValueAtDivisions = 0, m.MomentValueAtDivisionMax = 0;
  m.MomentMarkStyle = 1, m.MomentIntegerDigits = 0, m.MomentFractionDigits = 2;

  auto& t = TorsionDiagramSettings;
  t.TorsionCategory1 = t.TorsionCategory2 = t.TorsionCategory3 = t.TorsionCategory4 = 1;
  t.TorsionTruss = 0, t.TorsionWall = 0;
  t.TorsionUnitLabel = BlankDiagramUnitLabel();
  t.TorsionValueDirection = 1, t.TorsionIntegerDigits = 0, t.TorsionFractionDigits = 2;

  auto& s = ShearDiagramSettings;
  s.ShearQyCategory1 = s.ShearQyCategory2 = s.ShearQyCategory3 = s.ShearQyCategory4 = 0;
  s.ShearQzCategory1 = s.ShearQzCategory2 = s.ShearQzCategory3 = s.ShearQzCategory4 = 1;
  s.ShearQyTruss = 0, s.ShearQzTruss = 0, s.ShearQyWall = 1, s.ShearQzWall = 0;
  s.ShearUnitLabel = BlankDiagramUnitLabel();
  s.ShearDiagramScale = 20.0;
  s.ShearValueOption = 0, s.ShearValueDirection = 1, s.ShearValuePosition = 0;
  s.ShearValueAtDivisions = 0, s.ShearMarkStyle = 1, s.ShearIntegerDigits = 0;
  s.ShearFractionDigits = 2;

  auto& a = AxialDiagramSettings;
  a.AxialCategory1 = a.AxialCategory2 = a.AxialCategory3 = a.AxialCategory4 = 1;
  a.AxialTruss = 1, a.AxialWall = 1;
  a.AxialUnitLabel = BlankDiagramUnitLabel();
  a.AxialDiagramScale = 20.0;
  a.AxialValueOption = 0, a.AxialValueDirection = 1, a.AxialValuePosition = 0;
  a.AxialValueAtDivisions = 0, a.AxialMarkStyle = 1, a.AxialIntegerDigits = 0;
  a.AxialFractionDigits = 2;

  auto& d = DisplacementDiagramSettings;
  d.DisplacementShowX = d.DisplacementShowY = d.DisplacementShowZ = 1;
  d.DisplacementShowRotX = d.DisplacementShowRotY = d.DisplacementShowRotZ = 0;
  d.DisplacementUnitLabel = BlankDiagramUnitLabel();
  d.DisplacementMagnification = 20.0;
  d.DisplacementValueOption = 0, d.DisplacementIntegerDigits = 3, d.DisplacementFractionDigits = 3;

  auto& r = ReactionDiagramSettings;
  r.ReactionShowX = r.ReactionShowY = r.ReactionShowZ = 1;
  r.ReactionShowMX = r.ReactionShowMY = r.ReactionShowMZ = 0;
  r.ReactionUnitLabel = BlankDiagramUnitLabel();
  r.ReactionValueOption = 0, r.ReactionMarkStyle = 0, r.ReactionMarkScale = 0.5;
  r.ReactionIntegerDigits = 4, r.ReactionFractionDigits = 2;
}

void PrintDefaults() {
  auto& p = output::PrintSettings;
  p.PrintEjectEachZone = 0;
  p.PrintCommentHidden = 0;
  p.PrintInColour = 0;
  p.PrintLineWidthModel = "自動";
  p.PrintLineWidthDiagram = "自動";
  p.PrintScaleValue = 0;
  p.PrintMaxScale = 0;
  p.PrintMarginLeft = 15;
  p.PrintMarginRight = 10;
  p.PrintMarginTop = 10;
  p.PrintMarginBottom = 0;
  p.PrintZoneX = 1;
  p.PrintZonesAcross = 1;
  p.PrintZoneY = 1;
  p.PrintZonesDown = 1;
  p.PrintZoneMarginLeft = 15;
  p.PrintZoneMarginBottom = 20;
  p.PrintConsiderMinimum = 0;
  p.PrintComment.clear();
}

}  // namespace

void DisplayDefaultsSet() {
  auto& c = DisplayConditions;
  c.DisplayProjection = 0;
  c.DisplayBackground = 0;
  c.MemberColourMode = 0;
  c.MemberLabelDirectionOption = 0;
  c.DisplayScaleMode = 0;
  c.DisplayRangeOption = 0;
  c.DisplayScaleValue = 100.0;
  c.DisplayFontName = "ＭＳゴシック";
  c.DisplayFontSize = 9;
  c.ValueIntegerDigits = 4;
  c.ValueFractionDigits = 2;
  c.BackupIntervalShown = 3;
  c.SupportMarkScale = 1;
  c.LoadMarkScale = 1;
  c.DistLoadMarkScale = 0.5f;

  auto& i = DisplayItems;
  i.ShowNodeNumbers = 0;
  i.ShowNodePositions = 1;
  i.ShowIsolatedNodes = 1;
  i.ShowMemberEndPins = 1;
  i.ShowSectionShapes = 0;
  i.ShowSupports = 1;
  i.ShowGlobalAxes = 1;
  i.ShowMemberAxes = 0;
  i.ShowMemberCategory1 = i.ShowMemberCategory2 = i.ShowMemberCategory3 = i.ShowMemberCategory4 = 1;
  i.ShowTrussMembers = 1;
  i.ShowWallElements = 1;
  i.ShowNoStiffnessMembers = 1;
  for (std::size_t k = 0; k < 4; ++k) i.MemberCategoryName[k] = CategoryNames[k];

  ViewAngleX = 35;
  ViewAngleY = 0;
  ViewAngleZ = -35;
  PerspectiveDepth = 100;
  PerspectiveShiftZ = 0;
  PerspectiveShiftX = 0;
  PerspectiveShiftY = 0;

  ZoomRange = ZoomRangeRecord{};
  SlabRange = SlabRangeRecord{};

  RenderMode = 0;
  RenderRedrawMode = 0;
  auto& r = RenderSettings;
  r.RenderFill = 0;
  r.RenderColour = 0xCFCFCF;
  r.RenderColourScheme = 3;
  r.RenderShading = 0;
  r.RenderUseDrawingSize = 0;
  r.RenderWallMode = 0;
  r.RenderMinStripeDiameter = 1000;

  auto& n = NodeLoadDisplay;
  n.NodeLoadDisplayPreset = 0;
  n.NodeLoadShowX = n.NodeLoadShowY = n.NodeLoadShowZ = 1;
  n.NodeLoadShowMX = n.NodeLoadShowMY = n.NodeLoadShowMZ = 0;
  n.NodeLoadMarkHidden = 0;

  auto& p = PlaneLoadDisplay;
  p.PlaneLoadDrawMode = 0;
  p.PlaneLoadShowNumbers = 0;
  p.PlaneLoadShowUnitLoad = 0;
  p.PlaneLoadShowBeamUnitLoad = 0;
  p.PlaneLoadColour = 0xAFAFAF;

  PrintDefaults();
  DiagramDefaults();
}

// ---- Settings-file keys --------------------------------------------------------

std::string DisplayFontNameRead(std::string_view text) {
  return vb::RoundHalfEven(vb::Val(text)) == 1 ? Mincho : Gothic;
}

std::string DisplayFontNameKey(std::string_view name) {
  return vb::Trim(name) == Mincho ? "1" : "0";
}

std::string MouseRotationFactorKey(float factor) { return vb::Trim(vb::Format(factor, "#.0")); }

std::string ItemKey(std::string_view prefix, int code) {
  return std::string(prefix) + std::to_string(code);
}

}  // namespace zelk::view
