/*
 * Moves the program's settings between one settings file and the global records of the view, the
 * diagrams, the printing, the backup and the check-ratio plot. Reading loads the file once, turns
 * each text into a number or name with its own default, and stores most values at once; eight
 * display values wait in HeldStatus until EndStep stores them and repaints the canvas look. The
 * Force section runs in both directions over one key table that points at the live fields. Saving
 * collects every entry in one list and writes it in a single call. Both directions work without a
 * loaded main window.
 */
#include "app/SettingsFile.h"

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "app/Backup.h"
#include "app/FileDialogs.h"
#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"
#include "app/RecentFiles.h"
#include "app/ShellState.h"
#include "design/CheckRatioPlotSettings.h"
#include "diagrams/DiagramSettings.h"
#include "model/PrintSettings.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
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

using diagrams::DisplacementDiagramSettings;
using diagrams::ReactionDiagramSettings;

// Applied when names are read. The save writes a name trimmed but not cut, so a longer one comes
// back shortened.
constexpr int kCategoryNameCharacters = 6;
// Parallel to kCategoryDefaults, and the position is the index into MemberCategoryName. Reading
// and saving share this order, so moving a key alone would attach a saved name to another
// category.
const char* const kCategoryKeys[4] = {"strSUIHEI", "strENCYOKU", "strNANAME", "strSONOTA"};
const char* const kCategoryDefaults[4] = {"水平", "鉛直", "斜め", "その他"};

// ---- Reading values -------------------------------------------------------------

// The file read once; each key's text with blanks at both ends removed.
class SettingsReader {
 public:
  // Takes the whole file at construction; a later change to the file is not seen by this reader.
  explicit SettingsReader(const std::string& path) : doc_(platform::ProfileDocument::Load(path)) {}
  // The default goes through the trim as well. Numbers written by Signed carry a leading blank
  // when not negative, and it is dropped here.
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

// The finite test comes first because a NaN fails both range comparisons and would pass as in
// range. The range is tested after rounding and before the cast, which is undefined for a double
// outside int32_t. With a high of 32767, 32767.4 gives 32767, while 32767.5 rounds to 32768 and is
// refused.
std::optional<int32_t> WholeInRange(double v, int32_t low, int32_t high) {
  if (!std::isfinite(v)) return std::nullopt;
  const double r = vb::RoundHalfEven(v);
  if (r < low || r > high) return std::nullopt;
  return static_cast<int32_t>(r);
}

// Lenient whole number (leading number, halves to even) within a field's range.
std::optional<int32_t> LenientWhole(std::string_view text, int32_t low, int32_t high) {
  // Val takes the number at the start and gives 0 when there is none: "12abc" reads as 12 and
  // "abc" as 0. So only a number out of range comes back empty here and leads to the default.
  return WholeInRange(vb::Val(text), low, high);
}
// Strict whole number: the whole text one number.
std::optional<int32_t> StrictWhole(std::string_view text, int32_t low, int32_t high) {
  double v = 0;
  // Text after the number refuses the whole value: "12abc" gives nothing, where the lenient form
  // gives 12. A fraction is still accepted and rounded, so "2.5" gives 2.
  if (!vb::TryCDbl(text, v)) return std::nullopt;
  return WholeInRange(v, low, high);
}
std::optional<float> SingleOf(double v) {
  // Tested before the cast, since converting a double beyond the range of float is undefined.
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
  // The default is handed over as text, so a missing key takes the same way through the parse as a
  // present one. A value that cannot be held falls back to def at the end: 40000 for TimerCountMAX
  // gives 5.
  const std::string text = r.Text(section, key, std::to_string(def));
  const auto v = strict ? StrictWhole(text, INT16_MIN, INT16_MAX) : LenientWhole(text, INT16_MIN, INT16_MAX);
  return v ? static_cast<int16_t>(*v) : def;
}
float ReadSingle(const SettingsReader& r, std::string_view section, std::string_view key, float def) {
  // Only a value too large for a float falls back to def. Zero and negative numbers pass, so a
  // caller that cannot use them has to replace them itself, as is done for the mouse rotation
  // factor and the label font size.
  const auto v = SingleOf(vb::Val(r.Text(section, key, vb::CStr(def))));
  return v ? *v : def;
}
double ReadDouble(const SettingsReader& r, std::string_view section, std::string_view key, double def) {
  const double v = vb::Val(r.Text(section, key, vb::CStr(def)));
  return std::isfinite(v) ? v : def;
}

// ---- Written forms ----------------------------------------------------------------

std::string Signed(int v) { return vb::Str(v); }
// Without the leading blank that Signed gives a non-negative number. Both read back alike because
// the reader trims.
std::string Plain(int v) { return vb::CStr(v); }

// ---- The Force section: one table for both directions ------------------------------

struct ForceKey {
  // The form decides which pointer is set: Whole uses whole, Scale and MarkScale use real, Level
  // uses single. ForceRead and ForceWrite dereference by the form without a null test, so a new
  // key must set the matching pointer.
  enum Form { Whole, Scale, MarkScale, Level };
  std::string key;
  Form form;
  int16_t* whole = nullptr;
  double* real = nullptr;
  float* single = nullptr;
  // Kept as a double for all forms and cast back to the field's type when used.
  double def = 0;
};

// Keeps the address of the field, not its value. The field must outlive the table, as the global
// settings records do.
ForceKey WholeKey(std::string key, int16_t& field, int def) {
  return ForceKey{std::move(key), ForceKey::Whole, &field, nullptr, nullptr, static_cast<double>(def)};
}
ForceKey ScaleKey(std::string key, double& field) {
  return ForceKey{std::move(key), ForceKey::Scale, nullptr, &field};
}

// What the file keeps of a member force diagram's tab: the tab's letter
// before the name of each of its controls, then its class boxes ("chk", the
// box letter, the class row and, with two components, the component); of the
// truss and wall rows only those named.
struct ForceTabKeys {
  diagrams::ForceKind kind;
  char letter;
  const char* tag;     // in the value option's and the scale's names; nullptr: the tab has neither
  bool position;       // "optPosition"
  bool endsAndCentre;  // "chkEnd", "chkCenter" and "chkDivMax"
  char boxLetter;
  int components;
  // For a tab with two components the component also ends the key's name; with one it only picks
  // the entry of Drawn.
  std::vector<std::pair<char, int>> trussWall;  // row ('T' or 'W'), component
};

// A key's default is the fresh start's value, but for the scale's 0
// (automatic).
void ForceTabKeysAdd(std::vector<ForceKey>& keys, const ForceTabKeys& tab) {
  // A reference to the live record: the keys point into it, so reading through the table changes
  // the settings themselves.
  auto& o = diagrams::ForceDiagramSettingsOf(tab.kind);
  const diagrams::ForceDiagramSettingsRecord def = diagrams::ForceDiagramDefaults(tab.kind);
  const auto name = [&tab](const char* control) { return std::string(1, tab.letter) + control; };
  // One member pointer picks both the live field and its default, so the two cannot drift apart.
  const auto add = [&](const std::string& key, int16_t diagrams::ForceDiagramSettingsRecord::*field) {
    keys.push_back(WholeKey(key, o.*field, def.*field));
  };
  using R = diagrams::ForceDiagramSettingsRecord;
  // The tag sits inside the name: the moment tab with letter M and tag BM gives "MoptiVBM" here
  // and "McmbBMtxt" for the scale. The torsion tab has no tag and gets neither, nor the division
  // and mark keys.
  if (tab.tag) add(name("optiV") + tab.tag, &R::ValueOption);
  add(name("optRot"), &R::ValueDirection);
  if (tab.position) add(name("optPosition"), &R::ValuePosition);
  if (tab.endsAndCentre) {
    add(name("chkEnd"), &R::ValueAtEnds);
    add(name("chkCenter"), &R::ValueAtCentre);
  }
  if (tab.tag) add(name("chkDiv"), &R::ValueAtDivisions);
  if (tab.endsAndCentre) add(name("chkDivMax"), &R::ValueAtDivisionMax);
  if (tab.tag) add(name("optMark"), &R::MarkStyle);
  add(name("txtLINT"), &R::IntegerDigits);
  add(name("txtLFRT"), &R::FractionDigits);
  if (tab.tag) keys.push_back(ScaleKey(name("cmb") + tab.tag + "txt", o.DiagramScale));
  // The box letter need not be the tab's letter: shear uses S for its controls but Q here.
  // Examples are "chkMG0" and "chkMG1" for moment, "chkQG0" for shear and "chkTG" for torsion,
  // which has one component and so no digit.
  const auto box = [&tab](char row, int component) {
    std::string key = std::string("chk") + tab.boxLetter + row;
    if (tab.components == 2) key += static_cast<char>('0' + component);
    return key;
  };
  // The letter at position c names the key of Category[c]. Reordering the letters would load saved
  // ticks into other categories.
  static constexpr char kRows[4] = {'G', 'C', 'V', 'O'};
  for (std::size_t c = 0; c < 4; ++c)
    for (int k = 0; k < tab.components; ++k) {
      const auto at = static_cast<std::size_t>(k);
      keys.push_back(WholeKey(box(kRows[c], k), o.Drawn[at].Category[c], def.Drawn[at].Category[c]));
    }
  for (const auto& [row, k] : tab.trussWall) {
    const auto at = static_cast<std::size_t>(k);
    using C = diagrams::DrawnClasses;
    // Any row letter other than T picks the wall field.
    int16_t C::*field = row == 'T' ? &C::Truss : &C::Wall;
    keys.push_back(WholeKey(box(row, k), o.Drawn[at].*field, def.Drawn[at].*field));
  }
}

// Built anew at each call from the live records. A key added here is both read and saved with no
// further change, provided its form is handled in both switches.
std::vector<ForceKey> ForceKeys() {
  using diagrams::ForceKind;
  std::vector<ForceKey> keys;
  // The last argument lists the extra rows: moment adds "chkMW1", shear "chkQW0", and axial
  // "chkAT" and "chkAW".
  ForceTabKeysAdd(keys, {ForceKind::Moment, 'M', "BM", false, true, 'M', 2, {{'W', 1}}});
  ForceTabKeysAdd(keys, {ForceKind::Torsion, 'T', nullptr, false, false, 'T', 1, {}});
  ForceTabKeysAdd(keys, {ForceKind::Shear, 'S', "SF", true, false, 'Q', 2, {{'W', 0}}});
  ForceTabKeysAdd(keys, {ForceKind::Axial, 'A', "AF", true, false, 'A', 1, {{'T', 0}, {'W', 0}}});
  auto& d = DisplacementDiagramSettings;
  auto& r = ReactionDiagramSettings;
  const auto w = WholeKey;
  const auto scale = ScaleKey;
  // These defaults are literals of this table, while those of the four force tabs come from
  // ForceDiagramDefaults.
  const std::vector<ForceKey> others = {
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
  keys.insert(keys.end(), others.begin(), others.end());
  return keys;
}

void ForceRead(const SettingsReader& r) {
  // The table holds pointers, so assigning through a const key still changes the setting.
  for (const ForceKey& k : ForceKeys()) {
    switch (k.form) {
      // Whole numbers are read strictly here, unlike those of Status and Font: "3x" gives the
      // key's default instead of 3.
      case ForceKey::Whole:
        *k.whole = ReadInt16(r, "Force", k.key, static_cast<int16_t>(k.def), true);
        break;
      case ForceKey::Scale:
      // Both scales are read leniently and differ only in their default, 0 or 1, and in the format
      // they are written with.
      case ForceKey::MarkScale:
        *k.real = ReadDouble(r, "Force", k.key, k.def);
        break;
      case ForceKey::Level: {
        // A missing key takes the literal "0.8", an unreadable one takes the table's default. The
        // two have to be changed together.
        const auto v = StrictSingle(r.Text("Force", k.key, "0.8"));
        *k.single = v ? *v : static_cast<float>(k.def);
        break;
      }
    }
  }
}

// The formats limit what survives a save: scales keep two decimals and the warning level three, so
// a scale of 1.234 returns as 1.23 and a level of 0.8 is written as "0.800".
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
  // The initial values match the defaults passed when the file is read, and each field is assigned
  // there before EndStep uses it.
  int16_t display = 0;
  int16_t background = 0;
  int16_t memberColorSet = 0;
  int16_t rotation = 0;
  int16_t fontName = 0;
  float fontSize = 9;
  int16_t integerSize = 4;
  int16_t floatSize = 1;
};

// Takes its values from DisplayConditions, so the background, font name and font size must be
// stored there first. The canvas and the main window are tested separately, as either may be
// absent when settings are read.
void CanvasBackgroundAndFontSet() {
  const auto& c = view::DisplayConditions;
  // Only 1 means black; any other number gives white. The save and the label colours use the same
  // test.
  const draw::Colour back = c.DisplayBackground == 1 ? draw::RGB(0, 0, 0) : draw::RGB(255, 255, 255);
  if (view::Canvas != nullptr) {
    view::Canvas->SetBackColor(back);
    view::Canvas->SetFontName(c.DisplayFontName);
    view::Canvas->SetFontSize(c.DisplayFontSize);
  }
  if (MainStatusLoaded()) {
    MainStatus().CanvasLookSet(back, c.DisplayFontName, c.DisplayFontSize);
    CanvasLabelColoursSet();
  }
}

void EndStep(const HeldStatus& held) {
  // Neither switch is kept in the file, so every read turns both on.
  design::CheckRatioPlotSettings.CheckRatioShowM = 1;
  design::CheckRatioPlotSettings.CheckRatioShowQ = 1;
  // Pending events run before the held values are stored, so a handler run here still sees the
  // earlier display conditions.
  platform::DoEvents();
  auto& c = view::DisplayConditions;
  c.BackupIntervalShown = static_cast<int16_t>(BackupIntervalMinutes);
  c.DisplayProjection = held.display;
  // DisplayProjection keeps the number as read, but only 1 sets the flag. The save writes from the
  // flag, so a 5 in the file comes back as 0.
  view::PerspectiveFlag = held.display == 1 ? 1 : 0;
  c.DisplayBackground = held.background;
  // Stored as read; the limit to 1..3 is applied when saving.
  c.MemberColourMode = held.memberColorSet;
  c.MemberLabelDirectionOption = held.rotation;
  view::MemberLabelAlongMember = held.rotation == 1 ? 1 : 0;
  // The file holds a number for the font, which is turned into a name here; the save goes the
  // other way through DisplayFontNameKey.
  c.DisplayFontName = view::DisplayFontNameRead(vb::CStr(static_cast<int>(held.fontName)));
  // A size of 0, which also results from text with no number, becomes 9. Integer digits of 0
  // likewise become 4, while fraction digits of 0 stay, being a usable setting.
  c.DisplayFontSize = held.fontSize == 0 ? 9.0f : held.fontSize;
  c.ValueIntegerDigits = held.integerSize == 0 ? 4 : held.integerSize;
  c.ValueFractionDigits = held.floatSize;
  // Must follow the assignments above, because it reads the background and font from the record.
  CanvasBackgroundAndFontSet();
  // Not read from the file: each read puts it back to 0.
  c.DisplayRangeOption = 0;
}

}  // namespace

// Reading and saving both go through this path, so they work on the same file.
std::string SettingsFilePath() { return platform::SettingsFileIn(SettingsFileName); }

void ZELK3DIOini_INP() {
  ++SettingsFileReadCalls;
  const SettingsReader r(SettingsFilePath());

  // 1. Recent files. Entries are closed up, so items 1..RecentFileCount hold
  // the list even when an edited file left a gap.
  std::vector<std::string> recent;
  for (int n = 1; n <= RecentFileMax; ++n) {
    std::string text = r.Path("RecentFile", "File" + std::to_string(n), "");
    // A blank entry is skipped rather than kept as a place: with File1 and File3 filled, the list
    // gets items 1 and 2.
    if (!text.empty()) recent.push_back(std::move(text));
  }
  RecentFileMenuSet(recent);
  platform::DoEvents();

  // 2. Status: values without the end mark at once, the others held.
  auto& c = view::DisplayConditions;
  LastFileFolder = r.Path("Status", "DataDrive", FirstFileFolder());
  // Its shown copy is a 16-bit field, so the interval must fit one.
  BackupIntervalMinutes = ReadInt16(r, "Status", "TimerCountMAX", 5);
  // From here to floatSize the values are only collected; the scales and options after them go
  // straight into their records.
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
  // Zero or a negative factor is replaced by 1, which also covers text with no number.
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
  for (std::size_t i = 1; i < view::StyleItemCount; ++i) {
    // Has to run before the loop over the kept items, which overwrites name and size for those;
    // the choice made here lasts only for the others. Number 0 picks one font and any other number
    // the second. The size is the raw one, without the replacement of 0 made in EndStep.
    view::ItemStyleTable.entries[i].FontName = held.fontName != 0 ? "ＭＳ明朝" : "ＭＳゴシック";
    view::ItemStyleTable.entries[i].FontSize = held.fontSize;
  }
  for (view::StyleItem code : view::KeptItemCodes) {
    view::ItemStyle& s = view::ItemStyleTable[code];
    s.Red = ReadInt16(r, "Font", view::ItemKey("RColor", code), 0);
    s.Green = ReadInt16(r, "Font", view::ItemKey("GColor", code), 0);
    s.Blue = ReadInt16(r, "Font", view::ItemKey("BColor", code), 0);
    s.FontName = r.Text("Font", view::ItemKey("FontName", code), "");
    // A kept item without its own size gets 9, not the label size set in the loop above.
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
  // Capacity only; the list may grow past it.
  out.reserve(203);

  // Paths may hold what the file's CP932 values cannot: each gets its twin.
  const platform::ProfileDocument before = platform::ProfileDocument::Load(SettingsFilePath());
  const int count = RecentFileCount;
  // Goes through all slots and not just the filled ones, so that a file which has left the list
  // does not stay behind in its old slot.
  for (int n = 1; n <= RecentFileMax; ++n) {
    // Only the list's own entries: an item past the list holds nothing.
    std::string caption = n <= count && MainStatusLoaded() ? vb::Trim(MainControls().mnuRecentFile[n].Caption()) : "";
    platform::ProfilePathEntries(out, before, "RecentFile", "File" + std::to_string(n), caption);
  }

  const auto& c = view::DisplayConditions;
  auto status = [&out](const char* key, std::string text) { out.push_back({"Status", key, std::move(text)}); };
  platform::ProfilePathEntries(out, before, "Status", "DataDrive", LastFileFolder);
  status("TimerCountMAX", Signed(BackupIntervalMinutes));
  // Written from the flag in use, not from DisplayProjection, which may hold another number.
  status("Display", Signed(view::PerspectiveFlag != 0 ? 1 : 0));
  status("BackGround", Signed(c.DisplayBackground == 1 ? 1 : 0));
  const int mode = c.MemberColourMode;
  // A mode outside 1..3 is written as 0, so a 7 taken from an edited file does not go back into
  // it.
  status("MemberColorSet", Signed(mode >= 1 && mode <= 3 ? mode : 0));
  status("Rotation", Signed(c.MemberLabelDirectionOption == 1 ? 1 : 0));
  status("FontName", " " + view::DisplayFontNameKey(c.DisplayFontName));
  // Two decimals: a size of 9 is written as "9.00". The kept items' sizes below use CStr and are
  // not rounded to two decimals.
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

  // Writes the same five keys per item, built by the same ItemKey calls, that the read asks for; a
  // change to a key name belongs in both loops.
  for (view::StyleItem code : view::KeptItemCodes) {
    const view::ItemStyle& s = view::ItemStyleTable[code];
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

// White on the black background and black on any other, by the same test as the canvas colour, so
// labels stay readable. It takes the background from DisplayConditions and must be called again
// after that changes.
void CanvasLabelColoursSet() {
  if (!MainStatusLoaded()) return;
  MainStatus().CanvasLabelColoursSet(view::DisplayConditions.DisplayBackground == 1 ? 0xFFFFFF : 0x000000);
}

}  // namespace zelk::app
