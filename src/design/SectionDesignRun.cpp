#include "design/SectionDesignRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <map>
#include <string>

#include "design/CheckRatios.h"
#include "design/DesignSectionAssign.h"
#include "design/DesignSectionsPrepare.h"
#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "design/members/DeflectionAngle.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

constexpr std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }
constexpr int ListingChannel = 1;

std::map<int32_t, MemberDesignStep>& MemberDesignTable() {
  static std::map<int32_t, MemberDesignStep> table;
  return table;
}

// Distance between two nodes given by number; 0 when either is missing.
double NodeDistance(int32_t a, int32_t b) {
  const auto rowOf = [](int32_t number) -> int32_t {
    if (number <= 0 || At(number) >= model::NodeIndexByNumber.size()) return 0;
    const int32_t row = model::NodeIndexByNumber[At(number)];
    return row > 0 && At(row) < model::NodeX.size() ? row : 0;
  };
  const int32_t ra = rowOf(a), rb = rowOf(b);
  if (ra == 0 || rb == 0) return 0;
  const double dx = model::NodeX[At(ra)] - model::NodeX[At(rb)];
  const double dy = model::NodeY[At(ra)] - model::NodeY[At(rb)];
  const double dz = model::NodeZ[At(ra)] - model::NodeZ[At(rb)];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

bool Given(const std::string& symbol) { return !vb::Trim(symbol).empty(); }

void PictureLine(const std::function<forms::PictureBox*()>& sink, const std::string& text) {
  if (!sink) return;
  if (forms::PictureBox* picture = sink()) {
    picture->Cls();
    picture->Print(text);
  }
}

// Steps 3 and 4 of the run for every frame member: cleared results, the
// length, the effective symbols.
void FrameMembersPrepare() {
  const int32_t count =
      std::min<int32_t>(model::ModelHeader.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1);
  for (int32_t r = 1; r <= count; ++r) {
    model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
    m.MemberPtMax = m.MemberPwMax = 0;
    m.MemberAngleRatio = m.CheckRatioMaxM = m.CheckRatioMaxQ = 0;
    m.CheckRatio1 = m.CheckRatio2 = m.CheckRatio3 = m.CheckRatio4 = m.CheckRatio5 = m.CheckRatio6 = 0;
    const int32_t nodeI = At(r) < model::MemberNodeI.size() ? model::MemberNodeI[At(r)] : 0;
    const int32_t nodeJ = At(r) < model::MemberNodeJ.size() ? model::MemberNodeJ[At(r)] : 0;
    m.Length = NodeDistance(nodeI, nodeJ);
    m.DesignLengthX = m.DesignLengthY = model::CoordToMm * m.Length;

    std::array<std::string, 6>& s = m.PositionSymbol;
    s[1] = Given(m.DesignSymbol[1]) ? m.DesignSymbol[1] : vb::Trim(m.SectionName);
    s[3] = Given(m.DesignSymbol[3]) ? m.DesignSymbol[3] : s[1];
    s[5] = Given(m.DesignSymbol[5]) ? m.DesignSymbol[5] : s[1];
    s[2] = vb::Val(m.JointPosition[1]) > 1e-7 ? (Given(m.DesignSymbol[2]) ? m.DesignSymbol[2] : s[1]) : "";
    s[4] = vb::Val(m.JointPosition[2]) > 1e-7 ? (Given(m.DesignSymbol[4]) ? m.DesignSymbol[4] : s[5]) : "";
  }
}

void TrussesPrepare() {
  const int32_t count =
      std::min<int32_t>(model::ModelHeader.TrussCount, static_cast<int32_t>(model::TrussTable.size()) - 1);
  for (int32_t r = 1; r <= count; ++r) {
    model::TrussRecord& t = model::TrussTable[At(r)];
    t.CheckRatioMaxM = t.CheckRatioMaxQ = 0;
    t.CheckRatio1 = t.CheckRatio2 = t.CheckRatio3 = t.CheckRatio4 = t.CheckRatio5 = t.CheckRatio6 = 0;
    t.MemberLength = NodeDistance(t.NodeI, t.NodeJ);
    t.DesignLengthX = t.DesignLengthY = model::CoordToMm * t.MemberLength;
    t.WorkingSymbol = Given(t.TrussDesignSymbol) ? t.TrussDesignSymbol : vb::Trim(t.SectionName);
  }
}

// Before any output: every QE factor a design section needs holds a number,
// and every kind with design sections has its calculation.
bool RunPossible(const std::array<int32_t, 64>& lastOfKind) {
  const int32_t count =
      std::min<int32_t>(DesignControl.DesignSectionCount, static_cast<int32_t>(WorkDesignSections.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    double factor = 0;
    const int32_t kind = WorkDesignSections[At(i)].MemberKind;
    if (!QeFactorOf(kind, factor)) {
      const bool beam = kind == 1 || kind == 5;
      platform::MsgBox(std::string(beam ? "ＲＣ梁" : "ＲＣ柱") +
                           "のＱＥ割増し係数が数値ではありません。設計条件で数値を入力してください。",
                       platform::vbExclamation);
      return false;
    }
  }
  for (int32_t kind : DesignKindOrder) {
    if (lastOfKind[At(kind)] > 0 && !MemberDesignRegistered(kind)) {
      platform::MsgBox("この部材種別の断面算定はまだ使えません。", platform::vbExclamation);
      return false;
    }
  }
  return true;
}

// A run that stops for want of its analysis results, or part way, leaves no
// listing or check-ratio file of an earlier run behind: they would stand as
// this run's, the list menu enabled and the plot showing their ratios.
void EarlierOutputsRemove(const std::string& base) {
  platform::FileDelete(base + "LST");
  platform::FileDelete(base + "PLM");
}

void CannotCreate(const std::string& path) {
  platform::MsgBox("ファイル " + path + " を作成できません。", platform::vbExclamation);
}

void CheckRatioFileWrite(const std::string& path) {
  vb::Open(path, vb::OpenMode::OutputAtomic, ListingChannel);
  const auto line = [](int32_t number, float r1, float r2, float r3, float r4, float r5, float r6) {
    const float ratios[6] = {r1, r2, r3, r4, r5, r6};
    vb::PrintLine(ListingChannel, CheckRatioLine(number, ratios));
  };
  const int32_t frames =
      std::min<int32_t>(model::ModelHeader.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1);
  for (int32_t r = 1; r <= frames; ++r) {
    const model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
    line(m.MemberNo, m.CheckRatio1, m.CheckRatio2, m.CheckRatio3, m.CheckRatio4, m.CheckRatio5, m.CheckRatio6);
  }
  const int32_t trusses =
      std::min<int32_t>(model::ModelHeader.TrussCount, static_cast<int32_t>(model::TrussTable.size()) - 1);
  for (int32_t r = 1; r <= trusses; ++r) {
    const model::TrussRecord& t = model::TrussTable[At(r)];
    line(t.TrussNo, t.CheckRatio1, t.CheckRatio2, t.CheckRatio3, t.CheckRatio4, t.CheckRatio5, t.CheckRatio6);
  }
  vb::Close(ListingChannel);
}

}  // namespace

void MemberDesignRegister(int32_t kind, MemberDesignStep step) {
  if (step) {
    MemberDesignTable()[kind] = std::move(step);
  } else {
    MemberDesignTable().erase(kind);
  }
}

bool MemberDesignRegistered(int32_t kind) { return MemberDesignTable().count(kind) > 0; }

std::string DesignKindStartLine(int32_t kind) {
  const char* name = nullptr;
  switch (kind) {
    case 1: name = "ＲＣ梁"; break;
    case 2: name = "ＲＣ柱"; break;
    case 3: name = "Ｓ梁"; break;
    case 4: name = "Ｓ柱"; break;
    case 5: name = "ＳＲＣ梁"; break;
    case 6: name = "ＳＲＣ柱"; break;
    case 61: name = "被覆形鋼管コンクリート柱"; break;
    case 62: name = "充填被覆形鋼管コンクリート柱"; break;
    case 63: name = "充填形鋼管コンクリート柱"; break;
    default: return "";
  }
  return std::string("  ") + name + "  断面算定開始";
}

std::string DesignOutputBase(const std::string& dataPath) {
  const std::size_t slash = dataPath.find_last_of("/\\");
  const std::size_t nameStart = slash == std::string::npos ? 0 : slash + 1;
  const std::size_t dot = dataPath.rfind('.');
  if (dot == std::string::npos || dot < nameStart) return dataPath + ".";
  return dataPath.substr(0, dot + 1);
}

std::string CheckRatioLine(int32_t number, const float (&ratios)[6]) {
  std::string line = model::FormatRight(number, "####0");
  for (float r : ratios) {
    line += ", ";
    line += std::isfinite(r) ? model::FormatRight(r, "##0.0000") : std::string("999.9999");
  }
  return line;
}

void SectionDesignRun() {
  // Working tables.
  const std::size_t sectionRows = At(std::max<int32_t>(DesignSectionCapacity, 0)) + 1;
  if (WorkDesignSections.size() < sectionRows) WorkDesignSections.resize(sectionRows);
  DesignNodeDispZ.assign(At(std::max<int32_t>(model::NodeCapacity, 0)) + 1, std::array<double, 3>{});
  if (DesignProgressPicture)
    if (forms::PictureBox* picture = DesignProgressPicture()) picture->Cls();

  FrameMembersPrepare();
  TrussesPrepare();
  if (StressFilesMakeHook) StressFilesMakeHook();
  const std::string base = DesignOutputBase(model::DataFilePath);
  // Without the forces of a case the design conditions name, every member
  // would be designed for zero forces and pass.
  DesignCaseTable caseNumbers{};
  DesignCaseNumbersFill(caseNumbers);
  if (const int32_t missing = StressFileMissingCase(caseNumbers, DesignControl.DesignCaseLayout)) {
    EarlierOutputsRemove(base);
    platform::MsgBox(StressFileMissingMessage(missing), platform::vbExclamation);
    return;
  }

  int32_t errors = 0;
  DesignSectionsPrepare(errors);
  if (errors > 0) return;

  std::array<int32_t, 64> lastOfKind{};
  const int32_t count =
      std::min<int32_t>(DesignControl.DesignSectionCount, static_cast<int32_t>(WorkDesignSections.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const int32_t kind = WorkDesignSections[At(i)].MemberKind;
    if (kind > 0 && kind < 64) lastOfKind[At(kind)] = i;
  }
  if (!RunPossible(lastOfKind)) return;
  DesignYoungRatio = vb::Val(DesignMaterial.YoungRatioText);

  const std::string listing = base + "LST";
  try {
    vb::Open(listing, vb::OpenMode::Output, ListingChannel);
  } catch (const platform::PlatformError&) {
    CannotCreate(listing);
    return;
  }
  try {
    for (int32_t kind : DesignKindOrder) {
      int32_t& last = lastOfKind[At(kind)];
      if (last <= 0) continue;
      PictureLine(kind <= 6 ? DesignCanvasPicture : DesignProgressPicture, DesignKindStartLine(kind));
      DesignSectionAssign(kind);
      MemberDesignTable().at(kind)(last, kind);
    }
  } catch (const std::exception& e) {
    // A calculation that could not finish leaves no check-ratio file: a
    // plot of zeros would pass members that were never checked.
    StressFilesClose();
    vb::Discard(ListingChannel);
    EarlierOutputsRemove(base);
    platform::MsgBox(std::string("断面算定を中止しました。\n") + e.what(), platform::vbExclamation);
    return;
  }
  StressFilesClose();
  try {
    vb::Close(ListingChannel);
  } catch (const platform::PlatformError&) {
    CannotCreate(listing);
    return;
  }

  const std::string ratios = base + "PLM";
  try {
    CheckRatioFileWrite(ratios);
  } catch (const platform::PlatformError&) {
    vb::Discard(ListingChannel);
    CannotCreate(ratios);
  }
}

}  // namespace zelk::design
