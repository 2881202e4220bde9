#include "view/draw/ViewSettings.h"

#include "diagrams/DiagramSettings.h"
#include "output/PrintSettings.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"

namespace zelk::view {

namespace {

const std::string Gothic = "ＭＳ ゴシック";
const std::string Mincho = "ＭＳ 明朝";
const std::array<const char*, 4> CategoryNames = {"水平", "鉛直", "斜め", "その他"};
const std::array<const char*, 4> CategoryKeys = {"strSUIHEI", "strENCYOKU", "strNANAME", "strSONOTA"};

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

// Plain decimal text of a number ("10.5", "9", "-2").
std::string Plain(double v) { return vb::CStr(v); }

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

int16_t SettingsIntegerRead(std::string_view text) {
  const double v = vb::RoundHalfEven(vb::Val(text));
  if (v > 32767) return 32767;
  if (v < -32768) return -32768;
  return static_cast<int16_t>(v);
}

std::string DisplayFontNameRead(std::string_view text) {
  return SettingsIntegerRead(text) == 1 ? Mincho : Gothic;
}

std::string DisplayFontNameKey(std::string_view name) {
  return vb::Trim(name) == Mincho ? "1" : "0";
}

float DisplayFontSizeRead(std::string_view text) {
  const float v = static_cast<float>(vb::Val(text));
  return v == 0 ? 9.0f : v;
}

float MouseRotationFactorRead(std::string_view text) {
  const float v = static_cast<float>(vb::Val(text));
  return v <= 0 ? 1.0f : v;
}

std::string MouseRotationFactorKey(float factor) { return vb::Trim(vb::Format(factor, "#.0")); }

std::string ItemKey(std::string_view prefix, int code) {
  return std::string(prefix) + std::to_string(code);
}

void ViewSettingsRead(const SettingsGet& get) {
  auto status = [&](std::string_view key, std::string_view def) { return get("Status", key, def); };
  auto& c = DisplayConditions;
  c.DisplayProjection = SettingsIntegerRead(status("Display", "0"));
  c.DisplayBackground = SettingsIntegerRead(status("BackGround", "0"));
  c.MemberColourMode = SettingsIntegerRead(status("MemberColorSet", "0"));
  c.MemberLabelDirectionOption = SettingsIntegerRead(status("Rotation", "0"));
  const std::string fontKey = status("FontName", "0");
  c.DisplayFontName = DisplayFontNameRead(fontKey);
  const std::string sizeText = status("FontSize", "9");
  c.DisplayFontSize = DisplayFontSizeRead(sizeText);
  c.ValueIntegerDigits = SettingsIntegerRead(status("IntegerSize", "4"));
  if (c.ValueIntegerDigits == 0) c.ValueIntegerDigits = 4;
  c.ValueFractionDigits = SettingsIntegerRead(status("FloatSize", "1"));
  c.SupportMarkScale = static_cast<float>(vb::Val(status("SupMark", "1")));
  c.LoadMarkScale = static_cast<float>(vb::Val(status("LoadMark", "1")));
  c.DistLoadMarkScale = static_cast<float>(vb::Val(status("DistLoadMark1", "1")));
  c.DiagramOverlay = SettingsIntegerRead(status("LayerdForce", "0"));
  c.MouseRotationFactor = MouseRotationFactorRead(status("txtMouseKaitenBairitu", "1"));
  c.SortSetting = SettingsIntegerRead(status("Sort", "1"));
  for (std::size_t k = 0; k < 4; ++k)
    DisplayItems.MemberCategoryName[k] = vb::Trim(status(CategoryKeys[k], CategoryNames[k]));
  MemberLoadDisplay.MemberLoadHatchScreen = SettingsIntegerRead(status("chkMemberLoadHachiDisp", "1"));
  MemberLoadDisplay.MemberLoadHatchPrinter =
      SettingsIntegerRead(status("chkMemberLoadHachiPrinter", "1"));

  // Item styles: every code takes the status font (the size before its
  // 0-to-9 correction), then the kept codes their own keys.
  const bool mincho = vb::Val(fontKey) != 0;
  const float statusSize = static_cast<float>(vb::Val(sizeText));
  for (std::size_t code = 1; code <= 50; ++code) {
    ItemStyleTable[code].FontName = mincho ? "ＭＳ明朝" : "ＭＳゴシック";
    ItemStyleTable[code].FontSize = statusSize;
  }
  for (int code : KeptItemCodes) {
    ItemStyle& s = ItemStyleTable[static_cast<std::size_t>(code)];
    s.Red = SettingsIntegerRead(get("Font", ItemKey("RColor", code), "0"));
    s.Green = SettingsIntegerRead(get("Font", ItemKey("GColor", code), "0"));
    s.Blue = SettingsIntegerRead(get("Font", ItemKey("BColor", code), "0"));
    s.FontName = get("Font", ItemKey("FontName", code), "");
    s.FontSize = static_cast<float>(vb::Val(get("Font", ItemKey("FontSize", code), "9")));
  }

  PerspectiveFlag = c.DisplayProjection == 1 ? 1 : 0;
  MemberLabelAlongMember = c.MemberLabelDirectionOption == 1 ? 1 : 0;
  if (Canvas) {
    Canvas->SetBackColor(c.DisplayBackground == 1 ? draw::RGB(0, 0, 0) : draw::RGB(255, 255, 255));
    Canvas->SetFontName(c.DisplayFontName);
    Canvas->SetFontSize(c.DisplayFontSize);
  }
  c.DisplayRangeOption = 0;
}

void ViewSettingsWrite(const SettingsPut& put) {
  auto status = [&](std::string_view key, const std::string& text) { put("Status", key, text); };
  const auto& c = DisplayConditions;
  status("Display", PerspectiveFlag != 0 ? "1" : "0");
  status("BackGround", c.DisplayBackground == 1 ? "1" : "0");
  const int mode = c.MemberColourMode;
  status("MemberColorSet", (mode == 1 || mode == 2 || mode == 3) ? std::to_string(mode) : "0");
  status("Rotation", c.MemberLabelDirectionOption == 1 ? "1" : "0");
  status("FontName", DisplayFontNameKey(c.DisplayFontName));
  status("FontSize", vb::Format(c.DisplayFontSize, "##0.00"));
  status("IntegerSize", Plain(c.ValueIntegerDigits));
  status("FloatSize", Plain(c.ValueFractionDigits));
  status("SupMark", vb::Format(c.SupportMarkScale, "###0.00"));
  status("LoadMark", vb::Format(c.LoadMarkScale, "###0.00"));
  status("DistLoadMark1", vb::Format(c.DistLoadMarkScale, "###0.00"));
  status("LayerdForce", Plain(c.DiagramOverlay));
  status("txtMouseKaitenBairitu", MouseRotationFactorKey(c.MouseRotationFactor));
  for (std::size_t k = 0; k < 4; ++k) status(CategoryKeys[k], vb::Trim(DisplayItems.MemberCategoryName[k]));
  status("chkMemberLoadHachiDisp", Plain(MemberLoadDisplay.MemberLoadHatchScreen));
  status("chkMemberLoadHachiPrinter", Plain(MemberLoadDisplay.MemberLoadHatchPrinter));
  status("Sort", Plain(c.SortSetting));
  for (int code : KeptItemCodes) {
    const ItemStyle& s = ItemStyleTable[static_cast<std::size_t>(code)];
    put("Font", ItemKey("RColor", code), Plain(s.Red));
    put("Font", ItemKey("GColor", code), Plain(s.Green));
    put("Font", ItemKey("BColor", code), Plain(s.Blue));
    put("Font", ItemKey("FontName", code), vb::Trim(s.FontName));
    put("Font", ItemKey("FontSize", code), vb::CStr(s.FontSize));
  }
}

}  // namespace zelk::view
