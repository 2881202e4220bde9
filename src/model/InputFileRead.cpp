#include "model/InputFileRead.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <functional>
#include <string>
#include <system_error>

#include "model/DataFilePath.h"
#include "model/DerivedValues.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadDefinitionState.h"
#include "model/LoadTables.h"
#include "model/MemberGeometry.h"
#include "model/ModelChanged.h"
#include "model/ModelChecks.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/ModelNew.h"
#include "model/CaseRowsMoved.h"
#include "model/NodeRenumber.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/ReaderV70.h"
#include "model/ReaderV75.h"
#include "model/ReaderV75LoadCase.h"
#include "model/UnitSystem.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/SettingsFolder.h"
#include "platform/MsgBox.h"
#include "platform/forms/Form.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "platform/Busy.h"

namespace zelk::model {

using namespace zelk::design;

namespace {

constexpr int kChannel = 1;

// A file that exists was refused: the model stays empty and bound to no file.
void Refused() { DataFilePath.clear(); }

// Opens the data file on channel 1 and reads its first line; false (after the
// message) when the line cannot be read. The bytes the channel holds are what
// the reader reads: their stamp is what a later save compares the file with.
bool FirstLineRead(std::string& line) {
  try {
    platform::FileStamp stamp;
    vb::Open(DataFilePath, vb::OpenMode::Input, kChannel, &stamp);
    DataFileLastSeen = {DataFilePath, stamp};
    line = vb::Eof(kChannel) ? std::string() : vb::LineInput(kChannel);
    return true;
  } catch (const platform::PlatformError&) {
    vb::Discard(kChannel);
    platform::MsgBox(std::string(UnknownDataMessage), platform::vbOKOnly);
    return false;
  }
}

// Runs the converter of older files with the settings folder (where the
// solver settings file names the data file) as the current folder, the
// pointer showing the hourglass meanwhile.
void OldDataConvert() {
  forms::Screen().SetMousePointer(forms::vbHourglass);
  std::error_code ec;
  const std::filesystem::path previous = std::filesystem::current_path(ec);
  std::filesystem::current_path(platform::NativePath(platform::SettingsFolder()), ec);
  if (ModelHooks.OldDataConvert) ModelHooks.OldDataConvert();
  if (!previous.empty()) std::filesystem::current_path(previous, ec);
  forms::Screen().SetMousePointer(forms::vbDefault);
}

// Formats 7.00, 6.00 and 5.00: question, copy beside the file, reserved-word
// check, the older reader, upgrade. False when the file was refused.
bool OldFormatRead(const std::string& version) {
  const bool v70 = version == "7.00";
  void (*reader)() = v70 ? InputFileReadV70 : InputFileReadV5;
  const int answer = platform::MsgBox(std::string(v70 ? OldFormatDt7Message : OldFormatDt5Message),
                                      platform::vbOKCancel);
  if (answer == platform::vbCancel) {
    vb::Close(kChannel);
    return false;
  }
  if (ReservedWordCheck() == 1) return false;
  std::string first;
  if (!FirstLineRead(first)) return false;
  reader();
  // A read that stopped at bad data has committed nothing: there is nothing
  // to upgrade (nor a copy to make of a file left as it was), and the empty
  // model must not count as changed.
  if (DataFilePath.empty()) return true;
  // The old file must survive the upgrade: without its copy nothing is
  // converted, and the model read is let go.
  if (!platform::FileCopy(DataFilePath, platform::PathUpToLastDot(DataFilePath) + (v70 ? "dt7" : "dt5"))) {
    platform::MsgBox(std::string(v70 ? OldCopyFailedDt7Message : OldCopyFailedDt5Message),
                     platform::vbOKOnly);
    ModelEmpty();
    return false;
  }
  OldDataUpgrade();
  // An old file says nothing of what its values were made from: what they
  // are taken as made from is the model as upgraded.
  DerivedValuesSettle();
  ModelChanged();
  return true;
}

// What the main window and the model derive from the data just read.
void AfterRead() {
  const ModelHeaderRecord& h = ModelHeader;
  loads::CurrentLoadDefinition = h.LoadDefinitionCount > 0 ? 1 : 0;
  if (ModelHooks.ReadMenusRebuild) ModelHooks.ReadMenusRebuild();

  ModelExtentSet();
  BandWidthCalc();
  UnitSystemSet();
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    const auto r = static_cast<std::size_t>(i);
    MemberGeometryRecord& g = MemberGeometryTable[r];
    LengthCosinesCalc(MemberNodeI[r], MemberNodeJ[r], g.GeometryLength, g.DirCosX,
                             g.DirCosY, g.DirCosZ);
  }
  DataTableMenuSet();
  UndefinedNoShow();
  if (ModelHooks.BackupTimerResume) ModelHooks.BackupTimerResume();
}

}  // namespace

std::string DataFileVersion(const std::string& firstLine) { return vb::Mid(firstLine, 69, 4); }

bool DataFileVersionReadable(std::string_view version) {
  return version == CurrentDataFileVersion || version == "7.00" || version == "6.00" || version == "5.00";
}

std::string UnreadableVersionMessage(std::string_view version) {
  const std::string shown = vb::Trim(version);
  const std::string head = shown.empty() ? std::string("データ形式の分からないファイルは読み込めません。")
                                         : "データ形式 " + shown + " のファイルは読み込めません。";
  return head + "読み込めるのはデータ形式 5.00、6.00、7.00、7.50 のファイルです（5.00より前の形式は変換できません）。";
}

std::string FirstLineRefusal(const std::string& firstLine) {
  if (vb::UCase(vb::Left(firstLine, 5)) != "START") return std::string(NotStartMessage);
  const std::string version = DataFileVersion(firstLine);
  return DataFileVersionReadable(version) ? std::string() : UnreadableVersionMessage(version);
}

void InputFileRead() {
  if (DataFilePath.empty()) return;
  // The model is emptied and filled again: nothing else runs meanwhile.
  const platform::BusyScope busy;
  // The model read replaces the one renumbered and not saved.
  NodeRenumberingForget();
  CaseRowsMovedForget();
  // What the file's values were made from comes with the file alone.
  DerivedValuesReset();
  ModelHeader.EqualTolerance = 0.0001;
  if (ModelHooks.DataFileOpening) ModelHooks.DataFileOpening();
  if (vb::InStrRev(DataFilePath, ".") == 0) return;

  std::string version;
  for (int conversions = 0;; ++conversions) {
    if (conversions == 2) {
      platform::MsgBox(UnreadableVersionMessage(version), platform::vbOKOnly);
      Refused();
      return;
    }
    if (!vb::FileExistCheck(DataFilePath, kChannel)) return;
    vb::Close(kChannel);

    // Results on view: back to the model through the View menu's switch.
    if (ModelHooks.ResultsViewLeave) ModelHooks.ResultsViewLeave();

    DesignSectionCapacity = 0;
    DesignSectionTableGrow();
    DesignControlDefaultsSet();
    DesignMaterialDefaultsSet();
    UserDesignSectionsClear();

    std::string first;
    if (!FirstLineRead(first)) {
      Refused();
      return;
    }
    if (vb::UCase(vb::Left(first, 5)) != "START") {
      platform::MsgBox(std::string(NotStartMessage), platform::vbOKOnly);
      vb::Close(kChannel);
      Refused();
      return;
    }
    version = DataFileVersion(first);
    if (version == CurrentDataFileVersion) {
      if (ReservedWordCheck() == 1) {
        Refused();
        return;
      }
      if (!FirstLineRead(first)) {
        Refused();
        return;
      }
      InputFileReadV75();
      break;
    }
    if (version == "5.00" || version == "6.00" || version == "7.00") {
      if (!OldFormatRead(version)) {
        Refused();
        return;
      }
      break;
    }
    vb::Close(kChannel);
    OldDataConvert();
  }
  // A read that stopped has been reported and its file is not the model: the
  // caller empties the model again, and nothing is derived from, shown of or
  // checked in the rows it left (no board of undefined numbers).
  if (DataFilePath.empty()) return;
  AfterRead();
}

std::string ReservedCodeMessage(std::string_view word, std::string_view keyword, int line) {
  std::string place(keyword);
  if (line > 0) place += (place.empty() ? "" : "の") + std::to_string(line) + "行目";
  return ReadErrorMessage(place) + "\n" + std::string(word) + std::string(ReservedCodeNoteTail);
}

int32_t ReservedWordCheck() {
  static constexpr std::array<std::string_view, 10> kReserved{
      "TITLE", "CONTROL", "NODE", "SECTION", "MEMBER", "TRUSS", "WALL", "F-NODE", "F-CMQ", "STOP"};
  // The first line (START) was read before: the next one is line 2.
  int lineNumber = 1;
  std::string section;
  try {
    while (!vb::Eof(kChannel)) {
      const std::string line = vb::LineInput(kChannel);
      ++lineNumber;
      const auto comma = line.find(',');
      if (comma == std::string::npos) {
        const std::string keyword = vb::Trim(line);
        if (SectionCodeOfKeyword(keyword) >= 0) section = keyword;
        continue;
      }
      const std::string code = vb::UCase(vb::Trim(std::string_view(line).substr(0, comma)));
      for (std::string_view word : kReserved) {
        if (code != word) continue;
        vb::Close(kChannel);
        platform::MsgBox(ReservedCodeMessage(word, section, lineNumber), platform::vbOKOnly);
        return 1;
      }
    }
  } catch (const platform::PlatformError&) {
    // Bytes that are not CP932: the reader meets them and names the section.
  }
  vb::Discard(kChannel);
  return 0;
}

void OldDataUpgrade() {
  ModelHeaderRecord& h = ModelHeader;
  for (int32_t i = 1; i <= h.NodeCount; ++i)
    NodeAttributeTable[static_cast<std::size_t>(i)].PanelSymbol = Blank(7);
  DesignMaterialDefaultsSet();
  for (int32_t i = 1; i <= h.SectionCount; ++i) {
    SectionRecord& c = SectionTable[static_cast<std::size_t>(i)];
    if (vb::Val(c.OldValueText[1]) > 1e-20) {
      // The dimensions became the drawing dimensions as numbers when the
      // row was read (its reader refuses one they cannot hold).
      c.DrawShape = c.Shape;
      c.RText = Blank(12);
      c.P1Text = c.OldValueText[1];
      c.P2Text = c.OldValueText[2];
      c.P3Text = c.OldValueText[3];
      c.P4Text = c.OldValueText[4];
      c.Shape = static_cast<int16_t>(ShapeCode(SectionShape::Direct));
      c.PhiYText = Blank(12);
      c.PhiZText = Blank(12);
      for (std::size_t k = 1; k <= 4; ++k) c.OldValueText[k] = Blank(12);
    } else {
      c.PhiYText = c.ZyText;
      c.PhiZText = c.ZzText;
      c.ZyText = Blank(12);
      c.ZzText = Blank(12);
    }
  }
  UserDesignSectionsClear();
  // Springs are part of BOUNDARY now: so are the comments of SPRING.
  for (int32_t k = 1; k <= CommentSections[0] && k <= CommentBound; ++k)
    if (CommentSections[static_cast<std::size_t>(k)] == 6) CommentSections[static_cast<std::size_t>(k)] = 5;
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    FrameMemberRecord& m = FrameMemberTable[static_cast<std::size_t>(i)];
    for (auto& t : m.DesignSymbol) t.clear();
    for (auto& t : m.FaceLength) t.clear();
    for (auto& t : m.JointPosition) t.clear();
    for (auto& t : m.BucklingFactor) t.clear();
    for (auto& t : m.PositionSymbol) t.clear();
  }
  for (int32_t i = 1; i <= h.TrussCount; ++i) {
    TrussRecord& t = TrussTable[static_cast<std::size_t>(i)];
    t.TrussDesignSymbol.clear();
    for (auto& b : t.BucklingFactor) b.clear();
  }
  // One case per load definition, then the old combinations. The older
  // readers stop a file whose cases would not fit the 150 rows; the bound here
  // only keeps a model from elsewhere inside the table.
  const int32_t definitions = h.LoadDefinitionCount;
  for (int32_t i = h.AnalysisCaseCount; i >= 1; --i) {
    const int32_t to = i + definitions;
    if (to > AnalysisCaseBound) continue;
    AnalysisCaseRecord moved = AnalysisCaseTable[static_cast<std::size_t>(i)];
    moved.CaseNo = to;
    moved.UpliftOption = 0;
    AnalysisCaseTable[static_cast<std::size_t>(to)] = moved;
  }
  for (int32_t i = 1; i <= definitions; ++i) {
    AnalysisCaseRecord c;
    const LoadDefinitionRecord& d = LoadDefinitionTable[static_cast<std::size_t>(i)];
    c.CaseNo = i;
    c.CaseName = vb::FixedWidth(d.LoadDefinitionName, 36);
    c.UpliftOption = d.DefinitionUplift;
    c.CaseLoadDef[1] = i;
    c.CaseFactorText[1] = vb::FixedWidth("1.0", 12);
    AnalysisCaseTable[static_cast<std::size_t>(i)] = c;
  }
  h.AnalysisCaseCount = std::min(AnalysisCaseBound, h.AnalysisCaseCount + definitions);
}

}  // namespace zelk::model
