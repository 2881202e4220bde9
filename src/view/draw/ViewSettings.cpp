/*
 * Puts the shared settings records of the view back to their start values and converts a few
 * settings to and from settings-file text. DisplayDefaultsSet writes straight into the global
 * records, then resets the print settings and last calls the diagram hook if one is installed; it
 * starts no redraw itself. The conversions touch no record.
 */
#include "view/draw/ViewSettings.h"

#include "model/PrintSettings.h"
#include "platform/vb/Vb.h"

namespace zelk::view {

namespace {

const std::string Gothic = "ＭＳ ゴシック";
// DisplayFontNameKey compares the trimmed name with this exact text, so the full-width letters and
// the space are part of the match.
const std::string Mincho = "ＭＳ 明朝";
const std::array<const char*, 4> CategoryNames = {"水平", "鉛直", "斜め", "その他"};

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
  // PerspectiveFlag and the scroll bars do not change here; ViewProjectionApply brings them in
  // line with this value.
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
  // The longest name, "その他", takes 6 bytes in CP932, exactly the limit in MemberCategoryNameBytes.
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
  if (DiagramDefaultsSet) DiagramDefaultsSet();
}

// ---- Settings-file keys --------------------------------------------------------

std::string DisplayFontNameRead(std::string_view text) {
  // Val reads blank text as 0, and half-even rounding turns "1.4" into 1 (Mincho) but "1.5" into 2
  // (Gothic).
  return vb::RoundHalfEven(vb::Val(text)) == 1 ? Mincho : Gothic;
}

std::string DisplayFontNameKey(std::string_view name) {
  return vb::Trim(name) == Mincho ? "1" : "0";
}

// The # writes no leading zero: 0.5 becomes ".5" and 2 becomes "2.0".
std::string MouseRotationFactorKey(float factor) { return vb::Trim(vb::Format(factor, "#.0")); }

std::string ItemKey(std::string_view prefix, StyleItem item) {
  // The numbers of the enum are part of the file format: renumbering an item would cut it off from
  // keys already saved.
  return std::string(prefix) + std::to_string(static_cast<int32_t>(item));
}

}  // namespace zelk::view
