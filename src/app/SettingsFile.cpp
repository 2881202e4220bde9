#include "app/SettingsFile.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/Backup.h"
#include "app/FileDialogs.h"
#include "app/Form1.h"
#include "app/RecentFiles.h"
#include "app/ShellState.h"
#include "app/ViewMenu.h"
#include "design/CheckRatioPlotSettings.h"
#include "diagrams/DiagramSettings.h"
#include "model/PrintSettings.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/Profile.h"
#include "platform/draw/DrawTarget.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewSettings.h"

namespace zelk::app {

namespace {

// The folder the file dialogs start in before any file was chosen.
std::string FirstFileFolder() {
  std::string folder = DialogStartFolder();
  platform::PathSeparatorAdd(folder);
  return folder;
}

using diagrams::AxialDiagramSettings;
using diagrams::DisplacementDiagramSettings;
using diagrams::MomentDiagramSettings;
using diagrams::ReactionDiagramSettings;
using diagrams::ShearDiagramSettings;
using diagrams::TorsionDiagramSettings;

constexpr int kCategoryNameCharacters = 6;
const char* const kCategoryKeys[4] = {"strSUIHEI", "strENCYOKU", "strNANAME", "strSONOTA"};
const char* const kCategoryDefaults[4] = {"水平", "鉛直", "斜め", "その他"};

// ---- Reading values -------------------------------------------------------------

// The file read once; each key's text with blanks at both ends removed.
class SettingsReader {
 public:
  explicit SettingsReader(const std::string& path) : doc_(platform::ProfileDocument::Load(path)) {}
  std::string Text(std::string_view section, std::string_view key, std::string_view def) const {
    return vb::Trim(doc_.Get(section, key, def));
  }
  // A path, whole even where CP932 or the value's length could not hold it.
  std::string Path(std::string_view section, std::string_view key, std::string_view def) const {
    return vb::Trim(doc_.GetPath(section, key, def));
  }

 private:
  platform::ProfileDocument doc_;
};

std::optional<int32_t> WholeInRange(double v, int32_t low, int32_t high) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = vb::RoundHalfEven(v);
  if (r < low || r > high) return std::nullopt;
  return static_cast<int32_t>(r);
}

// Lenient whole number (leading number, halves to even) within a field's range.
std::optional<int32_t> LenientWhole(std::string_view text, int32_t low, int32_t high) {
  return WholeInRange(vb::Val(text), low, high);
}
// Strict whole number: the whole text one number.
std::optional<int32_t> StrictWhole(std::string_view text, int32_t low, int32_t high) {
  double v = 0;
  if (!vb::TryCDbl(text, v)) return std::nullopt;
  return WholeInRange(v, low, high);
}
std::optional<float> SingleOf(double v) {
  if (!std::isfinite(v) || std::fabs(v) > FLT_MAX) return std::nullopt;
  return static_cast<float>(v);
}
std::optional<float> StrictSingle(std::string_view text) {
  double v = 0;
  if (!vb::TryCDbl(text, v)) return std::nullopt;
  return SingleOf(v);
}

// A key's value by its form; a value the key cannot take gives the key's
// default (read by the same form), so one bad line never costs the others.
int16_t ReadInt16(const SettingsReader& r, std::string_view section, std::string_view key, int16_t def,
                  bool strict = false) {
  const std::string text = r.Text(section, key, std::to_string(def));
  const auto v = strict ? StrictWhole(text, INT16_MIN, INT16_MAX) : LenientWhole(text, INT16_MIN, INT16_MAX);
  return v ? static_cast<int16_t>(*v) : def;
}
float ReadSingle(const SettingsReader& r, std::string_view section, std::string_view key, float def) {
  const auto v = SingleOf(vb::Val(r.Text(section, key, vb::CStr(def))));
  return v ? *v : def;
}
double ReadDouble(const SettingsReader& r, std::string_view section, std::string_view key, double def) {
  const double v = vb::Val(r.Text(section, key, vb::CStr(def)));
  return std::isfinite(v) ? v : def;
}

// ---- Written forms ----------------------------------------------------------------

std::string Signed(int v) { return vb::Str(v); }
std::string Plain(int v) { return vb::CStr(v); }

// ---- The Force section: one table for both directions ------------------------------

struct ForceKey {
  enum Form { Whole, Scale, MarkScale, Level };
  const char* key;
  Form form;
  int16_t* whole = nullptr;
  double* real = nullptr;
  float* single = nullptr;
  double def = 0;
};

std::vector<ForceKey> ForceKeys() {
  auto& m = MomentDiagramSettings;
  auto& t = TorsionDiagramSettings;
  auto& s = ShearDiagramSettings;
  auto& a = AxialDiagramSettings;
  auto& d = DisplacementDiagramSettings;
  auto& r = ReactionDiagramSettings;
  auto w = [](const char* key, int16_t& field, int def) {
    return ForceKey{key, ForceKey::Whole, &field, nullptr, nullptr, static_cast<double>(def)};
  };
  auto scale = [](const char* key, double& field) { return ForceKey{key, ForceKey::Scale, nullptr, &field}; };
  return {
      w("MoptiVBM", m.MomentValueOption, 0),
      w("MoptRot", m.MomentValueDirection, 1),
      w("MchkEnd", m.MomentValueAtEnds, 1),
      w("MchkCenter", m.MomentValueAtCentre, 0),
      w("MchkDiv", m.MomentValueAtDivisions, 0),
      w("MchkDivMax", m.MomentValueAtDivisionMax, 0),
      w("MoptMark", m.MomentMarkStyle, 1),
      w("MtxtLINT", m.MomentIntegerDigits, 0),
      w("MtxtLFRT", m.MomentFractionDigits, 2),
      scale("McmbBMtxt", m.MomentDiagramScale),
      w("chkMG0", m.MomentMyCategory1, 1),
      w("chkMG1", m.MomentMzCategory1, 0),
      w("chkMC0", m.MomentMyCategory2, 1),
      w("chkMC1", m.MomentMzCategory2, 0),
      w("chkMV0", m.MomentMyCategory3, 1),
      w("chkMV1", m.MomentMzCategory3, 0),
      w("chkMO0", m.MomentMyCategory4, 1),
      w("chkMO1", m.MomentMzCategory4, 0),
      w("chkMW1", m.MomentMzWall, 1),
      w("ToptRot", t.TorsionValueDirection, 1),
      w("TtxtLINT", t.TorsionIntegerDigits, 0),
      w("TtxtLFRT", t.TorsionFractionDigits, 2),
      w("chkTG", t.TorsionCategory1, 1),
      w("chkTC", t.TorsionCategory2, 1),
      w("chkTV", t.TorsionCategory3, 1),
      w("chkTO", t.TorsionCategory4, 1),
      w("SoptiVSF", s.ShearValueOption, 0),
      w("SoptRot", s.ShearValueDirection, 1),
      w("SoptPosition", s.ShearValuePosition, 0),
      w("SchkDiv", s.ShearValueAtDivisions, 0),
      w("SoptMark", s.ShearMarkStyle, 1),
      w("StxtLINT", s.ShearIntegerDigits, 0),
      w("StxtLFRT", s.ShearFractionDigits, 2),
      scale("ScmbSFtxt", s.ShearDiagramScale),
      w("chkQG0", s.ShearQyCategory1, 0),
      w("chkQG1", s.ShearQzCategory1, 1),
      w("chkQC0", s.ShearQyCategory2, 0),
      w("chkQC1", s.ShearQzCategory2, 1),
      w("chkQV0", s.ShearQyCategory3, 0),
      w("chkQV1", s.ShearQzCategory3, 1),
      w("chkQO0", s.ShearQyCategory4, 0),
      w("chkQO1", s.ShearQzCategory4, 1),
      w("chkQW0", s.ShearQyWall, 1),
      w("AoptiVAF", a.AxialValueOption, 0),
      w("AoptRot", a.AxialValueDirection, 1),
      w("AoptPosition", a.AxialValuePosition, 0),
      w("AchkDiv", a.AxialValueAtDivisions, 0),
      w("AoptMark", a.AxialMarkStyle, 1),
      w("AtxtLINT", a.AxialIntegerDigits, 0),
      w("AtxtLFRT", a.AxialFractionDigits, 2),
      scale("AcmbAFtxt", a.AxialDiagramScale),
      w("chkAG", a.AxialCategory1, 1),
      w("chkAC", a.AxialCategory2, 1),
      w("chkAV", a.AxialCategory3, 1),
      w("chkAO", a.AxialCategory4, 1),
      w("chkAT", a.AxialTruss, 1),
      w("chkAW", a.AxialWall, 1),
      w("DoptiVD", d.DisplacementValueOption, 0),
      w("DtxtLINT", d.DisplacementIntegerDigits, 0),
      w("DtxtLFRT", d.DisplacementFractionDigits, 2),
      scale("DcmbDStxt", d.DisplacementMagnification),
      w("DoptLine", d.DisplacementLineType, 2),
      w("chkD0", d.DisplacementShowX, 1),
      w("chkD1", d.DisplacementShowY, 1),
      w("chkD2", d.DisplacementShowZ, 1),
      w("chkD3", d.DisplacementShowRotX, 0),
      w("chkD4", d.DisplacementShowRotY, 0),
      w("chkD5", d.DisplacementShowRotZ, 0),
      w("RoptiVRE", r.ReactionValueOption, 0),
      w("RoptMark", r.ReactionMarkStyle, 1),
      w("RtxtLINT", r.ReactionIntegerDigits, 0),
      w("RtxtLFRT", r.ReactionFractionDigits, 2),
      ForceKey{"RtxtMark", ForceKey::MarkScale, nullptr, &r.ReactionMarkScale, nullptr, 1},
      w("chkR0", r.ReactionShowX, 1),
      w("chkR1", r.ReactionShowY, 1),
      w("chkR2", r.ReactionShowZ, 1),
      w("chkR3", r.ReactionShowMX, 0),
      w("chkR4", r.ReactionShowMY, 0),
      w("chkR5", r.ReactionShowMZ, 0),
      ForceKey{"KtxtWarningLevel", ForceKey::Level, nullptr, nullptr,
               &design::CheckRatioPlotSettings.CheckRatioWarningLevel, 0.8},
  };
}

void ForceRead(const SettingsReader& r) {
  for (const ForceKey& k : ForceKeys()) {
    switch (k.form) {
      case ForceKey::Whole:
        *k.whole = ReadInt16(r, "Force", k.key, static_cast<int16_t>(k.def), true);
        break;
      case ForceKey::Scale:
      case ForceKey::MarkScale:
        *k.real = ReadDouble(r, "Force", k.key, k.def);
        break;
      case ForceKey::Level: {
        const auto v = StrictSingle(r.Text("Force", k.key, "0.8"));
        *k.single = v ? *v : static_cast<float>(k.def);
        break;
      }
    }
  }
}

void ForceWrite(std::vector<platform::ProfileEntry>& out) {
  for (const ForceKey& k : ForceKeys()) {
    std::string text;
    switch (k.form) {
      case ForceKey::Whole: text = Signed(*k.whole); break;
      case ForceKey::Scale: text = vb::Format(*k.real, "#####0.00"); break;
      case ForceKey::MarkScale: text = vb::Format(*k.real, "###0.00"); break;
      case ForceKey::Level: text = vb::Format(*k.single, "#0.000"); break;
    }
    out.push_back({"Force", k.key, text});
  }
}

// ---- The values of Status that reading holds back until its end step ---------------

struct HeldStatus {
  int16_t display = 0;
  int16_t background = 0;
  int16_t memberColorSet = 0;
  int16_t rotation = 0;
  int16_t fontName = 0;
  float fontSize = 9;
  int16_t integerSize = 4;
  int16_t floatSize = 1;
};

void CanvasBackgroundAndFontSet() {
  const auto& c = view::DisplayConditions;
  const draw::Colour back = c.DisplayBackground == 1 ? draw::RGB(0, 0, 0) : draw::RGB(255, 255, 255);
  if (view::Canvas != nullptr) {
    view::Canvas->SetBackColor(back);
    view::Canvas->SetFontName(c.DisplayFontName);
    view::Canvas->SetFontSize(c.DisplayFontSize);
  }
  if (Form1Loaded()) {
    Form1().pct1.SetBackColor(back);
    Form1().pct1.SetFont(c.DisplayFontName, c.DisplayFontSize);
    CanvasLabelColoursSet();
  }
}

void EndStep(const HeldStatus& held) {
  design::CheckRatioPlotSettings.CheckRatioShowM = 1;
  design::CheckRatioPlotSettings.CheckRatioShowQ = 1;
  platform::DoEvents();
  auto& c = view::DisplayConditions;
  c.BackupIntervalShown = static_cast<int16_t>(BackupIntervalMinutes);
  c.DisplayProjection = held.display;
  view::PerspectiveFlag = held.display == 1 ? 1 : 0;
  c.DisplayBackground = held.background;
  c.MemberColourMode = held.memberColorSet;
  c.MemberLabelDirectionOption = held.rotation;
  view::MemberLabelAlongMember = held.rotation == 1 ? 1 : 0;
  c.DisplayFontName = view::DisplayFontNameRead(vb::CStr(static_cast<int>(held.fontName)));
  c.DisplayFontSize = held.fontSize == 0 ? 9.0f : held.fontSize;
  c.ValueIntegerDigits = held.integerSize == 0 ? 4 : held.integerSize;
  c.ValueFractionDigits = held.floatSize;
  CanvasBackgroundAndFontSet();
  c.DisplayRangeOption = 0;
}

}  // namespace

std::string SettingsFilePath() { return platform::PathJoin(platform::ProgramFolder, SettingsFileName); }

void ZELK3DIOini_INP() {
  ++SettingsFileReadCalls;
  const SettingsReader r(SettingsFilePath());

  // 1. Recent files. Entries are closed up, so items 1..RecentFileCount hold
  // the list even when an edited file left a gap.
  std::vector<std::string> recent;
  for (int n = 1; n <= RecentFileMax; ++n) {
    std::string text = r.Path("RecentFile", "File" + std::to_string(n), "");
    if (!text.empty()) recent.push_back(std::move(text));
  }
  RecentFileMenuSet(recent);
  platform::DoEvents();

  // 2. Status: values without the end mark at once, the others held.
  auto& c = view::DisplayConditions;
  LastFileFolder = r.Path("Status", "DataDrive", FirstFileFolder());
  // Its shown copy is a 16-bit field, so the interval must fit one.
  BackupIntervalMinutes = ReadInt16(r, "Status", "TimerCountMAX", 5);
  HeldStatus held;
  held.display = ReadInt16(r, "Status", "Display", 0);
  held.background = ReadInt16(r, "Status", "BackGround", 0);
  held.memberColorSet = ReadInt16(r, "Status", "MemberColorSet", 0);
  held.rotation = ReadInt16(r, "Status", "Rotation", 0);
  held.fontName = ReadInt16(r, "Status", "FontName", 0);
  held.fontSize = ReadSingle(r, "Status", "FontSize", 9);
  held.integerSize = ReadInt16(r, "Status", "IntegerSize", 4);
  held.floatSize = ReadInt16(r, "Status", "FloatSize", 1);
  c.SupportMarkScale = ReadSingle(r, "Status", "SupMark", 1);
  c.LoadMarkScale = ReadSingle(r, "Status", "LoadMark", 1);
  c.DistLoadMarkScale = ReadSingle(r, "Status", "DistLoadMark1", 1);
  c.DiagramOverlay = ReadInt16(r, "Status", "LayerdForce", 0);
  const float factor = ReadSingle(r, "Status", "txtMouseKaitenBairitu", 1);
  c.MouseRotationFactor = factor <= 0 ? 1.0f : factor;
  for (int k = 0; k < 4; ++k) {
    view::DisplayItems.MemberCategoryName[static_cast<std::size_t>(k)] =
        vb::Left(r.Text("Status", kCategoryKeys[k], kCategoryDefaults[k]), kCategoryNameCharacters);
  }
  output::PrintSettings.PrintCharScale = ReadSingle(r, "Status", "txtMojiBairitu", 1);
  view::MemberLoadDisplay.MemberLoadHatchScreen = ReadInt16(r, "Status", "chkMemberLoadHachiDisp", 1);
  view::MemberLoadDisplay.MemberLoadHatchPrinter = ReadInt16(r, "Status", "chkMemberLoadHachiPrinter", 1);
  c.SortSetting = ReadInt16(r, "Status", "Sort", 1);

  // 3. Every item style takes the label font (without its blank) and the
  // label size as read; then the eighteen kept items their own keys.
  for (std::size_t code = 1; code <= 50; ++code) {
    view::ItemStyleTable[code].FontName = held.fontName != 0 ? "ＭＳ明朝" : "ＭＳゴシック";
    view::ItemStyleTable[code].FontSize = held.fontSize;
  }
  for (int code : view::KeptItemCodes) {
    view::ItemStyle& s = view::ItemStyleTable[static_cast<std::size_t>(code)];
    s.Red = ReadInt16(r, "Font", view::ItemKey("RColor", code), 0);
    s.Green = ReadInt16(r, "Font", view::ItemKey("GColor", code), 0);
    s.Blue = ReadInt16(r, "Font", view::ItemKey("BColor", code), 0);
    s.FontName = r.Text("Font", view::ItemKey("FontName", code), "");
    s.FontSize = ReadSingle(r, "Font", view::ItemKey("FontSize", code), 9);
  }

  // 4. Diagram settings and the check-ratio warning level.
  ForceRead(r);

  // 5. The held values.
  EndStep(held);
}

void ZELK3DIOini_Save() {
  ++SettingsFileSaveCalls;
  std::vector<platform::ProfileEntry> out;
  out.reserve(203);

  // Paths may hold what the file's CP932 values cannot: each gets its twin.
  const platform::ProfileDocument before = platform::ProfileDocument::Load(SettingsFilePath());
  const int count = RecentFileCount;
  for (int n = 1; n <= RecentFileMax; ++n) {
    // Only the list's own entries: an item past the list holds nothing.
    std::string caption = n <= count && Form1Loaded() ? vb::Trim(Form1().mnuRecentFile[n].Caption()) : "";
    platform::ProfilePathEntries(out, before, "RecentFile", "File" + std::to_string(n), caption);
  }

  const auto& c = view::DisplayConditions;
  auto status = [&out](const char* key, std::string text) { out.push_back({"Status", key, std::move(text)}); };
  platform::ProfilePathEntries(out, before, "Status", "DataDrive", LastFileFolder);
  status("TimerCountMAX", Signed(BackupIntervalMinutes));
  status("Display", Signed(view::PerspectiveFlag != 0 ? 1 : 0));
  status("BackGround", Signed(c.DisplayBackground == 1 ? 1 : 0));
  const int mode = c.MemberColourMode;
  status("MemberColorSet", Signed(mode >= 1 && mode <= 3 ? mode : 0));
  status("Rotation", Signed(c.MemberLabelDirectionOption == 1 ? 1 : 0));
  status("FontName", " " + view::DisplayFontNameKey(c.DisplayFontName));
  status("FontSize", vb::Format(c.DisplayFontSize, "##0.00"));
  status("IntegerSize", Signed(c.ValueIntegerDigits));
  status("FloatSize", Signed(c.ValueFractionDigits));
  status("SupMark", vb::Format(c.SupportMarkScale, "###0.00"));
  status("LoadMark", vb::Format(c.LoadMarkScale, "###0.00"));
  status("DistLoadMark1", vb::Format(c.DistLoadMarkScale, "###0.00"));
  status("LayerdForce", vb::Format(static_cast<int>(c.DiagramOverlay), "0"));
  status("txtMouseKaitenBairitu", view::MouseRotationFactorKey(c.MouseRotationFactor));
  for (int k = 0; k < 4; ++k)
    status(kCategoryKeys[k], vb::Trim(view::DisplayItems.MemberCategoryName[static_cast<std::size_t>(k)]));
  status("txtMojiBairitu", vb::Format(output::PrintSettings.PrintCharScale, "###0.000"));
  status("chkMemberLoadHachiDisp", Plain(view::MemberLoadDisplay.MemberLoadHatchScreen));
  status("chkMemberLoadHachiPrinter", Plain(view::MemberLoadDisplay.MemberLoadHatchPrinter));
  status("Sort", Signed(c.SortSetting));

  for (int code : view::KeptItemCodes) {
    const view::ItemStyle& s = view::ItemStyleTable[static_cast<std::size_t>(code)];
    out.push_back({"Font", view::ItemKey("RColor", code), Plain(s.Red)});
    out.push_back({"Font", view::ItemKey("GColor", code), Plain(s.Green)});
    out.push_back({"Font", view::ItemKey("BColor", code), Plain(s.Blue)});
    out.push_back({"Font", view::ItemKey("FontName", code), vb::Trim(s.FontName)});
    out.push_back({"Font", view::ItemKey("FontSize", code), vb::CStr(s.FontSize)});
  }

  ForceWrite(out);

  // The outcome is not looked at: a folder without write access keeps the
  // file (or its absence) as it was.
  platform::WritePrivateProfileStrings(out, SettingsFilePath());
  platform::DoEvents();
}

}  // namespace zelk::app
