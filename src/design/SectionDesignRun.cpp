#include "design/SectionDesignRun.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iterator>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "design/CheckRatios.h"
#include "design/DesignDataNumbers.h"
#include "design/DesignSectionAssign.h"
#include "design/DesignSectionsPrepare.h"
#include "design/DesignStresses.h"
#include "design/MemberEndForces.h"
#include "design/members/DeflectionAngle.h"
#include "design/members/RcBeamListing.h"
#include "model/DataFilePath.h"
#include "model/DerivedValues.h"
#include "model/DesignOutputRecord.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/Error.h"
#include "platform/FileAccess.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/forms/Controls.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"
#include "platform/Busy.h"

namespace zelk::design {

namespace {

constexpr std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }
constexpr int ListingChannel = 1;

std::map<DesignKindCode, MemberDesignStep>& MemberDesignTable() {
  static std::map<DesignKindCode, MemberDesignStep> table;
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

std::vector<int32_t>& MembersJointSymbolUnused() {
  static std::vector<int32_t> members;
  return members;
}

// Steps 3 and 4 of the run for every frame member: cleared results, the
// length, the effective symbols. A joint's symbol without the joint's
// distance names no position: the member is kept for the run's summary, so
// that a section typed there and never checked is not passed over in silence.
void FrameMembersPrepare() {
  MembersJointSymbolUnused().clear();
  const int32_t count =
      std::min<int32_t>(model::ModelHeader.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1);
  for (int32_t r = 1; r <= count; ++r) {
    model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
    m.MemberPtMax = m.MemberPwMax = 0;
    m.MemberAngleRatio = 0;
    m.CheckRatios = {};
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
    if ((Given(m.DesignSymbol[2]) && s[2].empty()) || (Given(m.DesignSymbol[4]) && s[4].empty()))
      MembersJointSymbolUnused().push_back(m.MemberNo);
  }
}

void TrussesPrepare() {
  const int32_t count =
      std::min<int32_t>(model::ModelHeader.TrussCount, static_cast<int32_t>(model::TrussTable.size()) - 1);
  for (int32_t r = 1; r <= count; ++r) {
    model::TrussRecord& t = model::TrussTable[At(r)];
    t.CheckRatios = {};
    t.MemberLength = NodeDistance(t.NodeI, t.NodeJ);
    t.DesignLengthX = t.DesignLengthY = model::CoordToMm * t.MemberLength;
    t.WorkingSymbol = Given(t.TrussDesignSymbol) ? t.TrussDesignSymbol : vb::Trim(t.SectionName);
  }
}

// The highest working row of each kind that has design sections.
using LastRowOfKind = std::map<DesignKindCode, int32_t>;

// Before any output: every QE factor a design section needs holds a number,
// and every kind with design sections has its calculation.
bool RunPossible(const LastRowOfKind& lastOfKind) {
  const int32_t count =
      std::min<int32_t>(DesignControl.DesignSectionCount, static_cast<int32_t>(WorkDesignSections.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    double factor = 0;
    const DesignKindCode kind = WorkDesignSections[At(i)].MemberKind;
    if (!QeFactorOf(kind, factor)) {
      const bool beam = IsConcreteBeamKind(kind);
      platform::MsgBox(std::string(beam ? "ＲＣ梁" : "ＲＣ柱") +
                           "のＱＥ割増し係数が数値ではありません。設計条件で数値を入力してください。",
                       platform::vbExclamation);
      return false;
    }
  }
  for (DesignKindCode kind : DesignKindOrder) {
    if (lastOfKind.contains(kind) && !MemberDesignRegistered(kind)) {
      platform::MsgBox("この部材種別の断面算定はまだ使えません。", platform::vbExclamation);
      return false;
    }
  }
  return true;
}

// Every file a run writes, as an earlier run left it: removed before the run
// writes anything and again by every stop of it, so that none stands as
// this run's (a member-angle list of another limit, a listing of other data).
void EarlierOutputsRemove(const std::string& base) {
  platform::FileDelete(base + "LST");
  platform::FileDelete(base + "PLM");
  platform::FileDelete(base + "DSR");
  DeflectionListsRemove();
}

void CannotCreate(const std::string& path) {
  platform::MsgBox("ファイル " + path + " を作成できません。", platform::vbExclamation);
}

// Whether a check position's symbol names a design section of a kind the
// run designs.
bool DesignedSymbol(const std::unordered_map<std::string, int32_t>& byName, const std::string& symbol) {
  const auto it = byName.find(vb::Trim(symbol));
  if (it == byName.end() || vb::Trim(symbol).empty()) return false;
  const DesignKindCode kind = WorkDesignSections[At(it->second)].MemberKind;
  return std::find(std::begin(DesignKindOrder), std::end(DesignKindOrder), kind) != std::end(DesignKindOrder);
}

std::vector<int32_t>& MembersWithoutSection() {
  static std::vector<int32_t> members;
  return members;
}

// After every kind: a member none of whose check positions names a design
// section of a kind the run designs was not asked to be designed. Its ratios
// read as not asked, never as the 0 of a pass nor as a failure of the run;
// so does the short-term pair of a direction without an analysis case, which
// no member was checked for. The members without a section are kept for the
// run's summary (trusses as negative numbers).
void RatiosNotAskedMark() {
  std::vector<int32_t>& without = MembersWithoutSection();
  without.clear();
  const std::unordered_map<std::string, int32_t> byName = DesignSectionRowsByName();
  const auto designed = [&](const std::string& symbol) { return DesignedSymbol(byName, symbol); };
  using Ratios = model::MemberCheckRatios;
  // The cases the run had combinations for, in the order of the record's.
  const std::array<bool, Ratios::CaseCount> formed = {
      true, CombinationFormed(CombinationXPlus) || CombinationFormed(CombinationXMinus),
      CombinationFormed(CombinationYPlus) || CombinationFormed(CombinationYMinus)};
  const auto mark = [&](Ratios& r, bool asked) {
    constexpr model::CheckRatio none = model::CheckRatio::Unasked();
    if (!asked) {
      r = Ratios::All(none);
      return;
    }
    for (std::size_t c = 0; c < Ratios::CaseCount; ++c)
      if (!formed[c]) r.Cases[c] = {none, none};
  };
  const int32_t frames =
      std::min<int32_t>(model::ModelHeader.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1);
  for (int32_t r = 1; r <= frames; ++r) {
    model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
    bool asked = false;
    for (std::size_t p = 1; p <= 5; ++p) asked = asked || designed(m.PositionSymbol[p]);
    mark(m.CheckRatios, asked);
    if (!asked) without.push_back(m.MemberNo);
  }
  const int32_t trusses =
      std::min<int32_t>(model::ModelHeader.TrussCount, static_cast<int32_t>(model::TrussTable.size()) - 1);
  for (int32_t r = 1; r <= trusses; ++r) {
    model::TrussRecord& t = model::TrussTable[At(r)];
    const bool asked = designed(t.WorkingSymbol);
    mark(t.CheckRatios, asked);
    if (!asked) {
      without.push_back(-t.TrussNo);
      continue;
    }
    // The RC and SRC calculations take frame members only: a truss put in
    // such a section was asked for and never designed. It is listed, counted
    // and marked as not designed, never left with the 0 of a pass.
    const DesignKindCode kind = WorkDesignSections[At(byName.at(vb::Trim(t.WorkingSymbol)))].MemberKind;
    if (IsSteelCheckedKind(kind)) continue;
    // Marked not made: the governing bending check and that of every case
    // the run had.
    constexpr model::CheckRatio failed = model::CheckRatio::Unchecked();
    t.CheckRatios.Max.M = failed;
    for (std::size_t c = 0; c < Ratios::CaseCount; ++c)
      if (formed[c]) t.CheckRatios.Cases[c].M = failed;
    vb::PrintLine(ListingChannel, "トラス " + std::to_string(t.TrussNo) + " は" + DesignKindName(kind) + "の断面 " +
                                      vb::Trim(t.WorkingSymbol) + " では算定できません（トラスは算定していません）。");
    const auto k = std::find_if(DesignRunFailures().begin(), DesignRunFailures().end(),
                                [&](const KindFailures& f) { return f.kind == kind; });
    if (k == DesignRunFailures().end()) {
      KindFailuresKeep(kind, 1, {-t.TrussNo});
    } else {
      ++k->positions;
      k->members.push_back(-t.TrussNo);
    }
  }
}

// The members of a summary in the order met, each once; a long list is cut
// to what the window shows, with the count of the rest.
std::string SummaryMembersLine(const std::vector<int32_t>& met) {
  std::vector<int32_t> members;
  for (int32_t m : met)
    if (std::find(members.begin(), members.end(), m) == members.end()) members.push_back(m);
  constexpr std::size_t shown = 8;
  std::string line = "      部材";
  for (std::size_t n = 0; n < members.size() && n < shown; ++n)
    line += " " + (members[n] < 0 ? "トラス" + std::to_string(-members[n]) : std::to_string(members[n]));
  if (members.size() > shown) line += " ほか " + std::to_string(members.size() - shown);
  return line;
}

void CheckRatioFileWrite(const std::string& path) {
  vb::Open(path, vb::OpenMode::OutputAtomic, ListingChannel);
  // Each check as the file writes it: its ratio, 99.99 for a check not made,
  // -1 for one not asked for.
  // Bending then shear of each case, in the record's order of the cases.
  const auto line = [](int32_t number, const model::MemberCheckRatios& r) {
    float ratios[2 * model::MemberCheckRatios::CaseCount] = {};
    for (std::size_t c = 0; c < model::MemberCheckRatios::CaseCount; ++c) {
      ratios[2 * c] = static_cast<float>(r.Cases[c].M.Written());
      ratios[2 * c + 1] = static_cast<float>(r.Cases[c].Q.Written());
    }
    vb::PrintLine(ListingChannel, CheckRatioLine(number, ratios));
  };
  const int32_t frames =
      std::min<int32_t>(model::ModelHeader.FrameMemberCount, static_cast<int32_t>(model::FrameMemberTable.size()) - 1);
  for (int32_t r = 1; r <= frames; ++r) {
    const model::FrameMemberRecord& m = model::FrameMemberTable[At(r)];
    line(m.MemberNo, m.CheckRatios);
  }
  const int32_t trusses =
      std::min<int32_t>(model::ModelHeader.TrussCount, static_cast<int32_t>(model::TrussTable.size()) - 1);
  for (int32_t r = 1; r <= trusses; ++r) {
    const model::TrussRecord& t = model::TrussTable[At(r)];
    line(t.TrussNo, t.CheckRatios);
  }
  vb::Close(ListingChannel);
}

}  // namespace

void MemberDesignRegister(DesignKindCode kind, MemberDesignStep step) {
  if (step) {
    MemberDesignTable()[kind] = std::move(step);
  } else {
    MemberDesignTable().erase(kind);
  }
}

bool MemberDesignRegistered(DesignKindCode kind) { return MemberDesignTable().count(kind) > 0; }

std::string DesignKindName(DesignKindCode kind) {
  switch (kind) {
    case KindRcBeam: return "ＲＣ梁";
    case KindRcColumn: return "ＲＣ柱";
    case KindSteelBeam: return "Ｓ梁";
    case KindSteelColumn: return "Ｓ柱";
    case KindSrcBeam: return "ＳＲＣ梁";
    case KindSrcColumn: return "ＳＲＣ柱";
    case KindEncasedTube: return "被覆形鋼管コンクリート柱";
    case KindFilledEncasedTube: return "充填被覆形鋼管コンクリート柱";
    case KindFilledTube: return "充填形鋼管コンクリート柱";
    default: return "";
  }
}

std::string DesignKindStartLine(DesignKindCode kind) {
  const std::string name = DesignKindName(kind);
  return name.empty() ? "" : "  " + name + "  断面算定開始";
}

std::vector<std::string> DesignRunSummaryLines() {
  std::vector<std::string> lines{"  断面算定の結果"};
  for (const KindFailures& k : DesignRunFailures()) {
    // A kind that counts its members over 1 ends its line with the counts,
    // one line a kind, so every kind's summary stays in the box.
    std::string line = "  " + DesignKindName(k.kind) + FailedPositionsLine(k.positions);
    if (k.bendingNg >= 0 && k.shearNg >= 0) line += KindNgCountsText(k.bendingNg, k.shearNg);
    lines.push_back(line);
    if (!k.members.empty()) lines.push_back(SummaryMembersLine(k.members));
  }
  const std::vector<int32_t>& without = MembersWithoutSection();
  lines.push_back(MembersWithoutSectionLine(static_cast<int32_t>(without.size())));
  if (!without.empty()) lines.push_back(SummaryMembersLine(without));
  const std::vector<int32_t>& jointless = MembersJointSymbolUnused();
  if (!jointless.empty()) {
    lines.push_back(JointSymbolUnusedLine(static_cast<int32_t>(jointless.size())));
    lines.push_back(SummaryMembersLine(jointless));
  }
  // A check that rests on reinforcement the user did not give says so.
  std::vector<std::string> symbols;
  for (const CheckDefaultTaken& t : CheckDefaultsTaken())
    if (std::find(symbols.begin(), symbols.end(), t.symbol) == symbols.end()) symbols.push_back(t.symbol);
  for (const std::string& symbol : symbols) lines.push_back(CheckDefaultsLine(symbol, CheckDefaultsTaken()));
  return lines;
}

std::string KindNgCountsText(int32_t bendingNg, int32_t shearNg) {
  return "  検定値が１を超える部材数 曲げ " + std::to_string(bendingNg) + "  剪断 " + std::to_string(shearNg);
}

std::string JointSymbolUnusedLine(int32_t count) {
  return "  ジョイント位置がなく継手位置の断面記号を使わなかった部材の数 = " + std::to_string(count);
}

std::string MembersWithoutSectionLine(int32_t count) {
  return "  断面算定用断面のない部材（算定対象外）の数 = " + std::to_string(count);
}

const std::vector<int32_t>& DesignRunMembersWithoutSection() { return MembersWithoutSection(); }

std::string DesignRunFailuresMessage() {
  int32_t total = 0;
  std::string kinds;
  for (const KindFailures& k : DesignRunFailures()) {
    if (k.positions <= 0) continue;
    total += k.positions;
    kinds += (kinds.empty() ? "" : "、") + DesignKindName(k.kind) + " " + std::to_string(k.positions);
  }
  if (total == 0) return "";
  return "算定できなかった位置が " + std::to_string(total) + " 箇所あります（" + kinds +
         "）。\n断面算定結果リストで、値の代わりに理由が書かれた行を確かめて下さい。"
         "\n検定値の図化では、その部材に＊が付きます。";
}

std::string JointsWithoutForcesRefusal(const std::vector<std::pair<int32_t, int32_t>>& joints) {
  const std::unordered_map<std::string, int32_t> byName = DesignSectionRowsByName();
  const auto designed = [&](const std::string& symbol) { return DesignedSymbol(byName, symbol); };
  std::vector<int32_t> members;
  for (const auto& [number, side] : joints) {
    if (number < 1 || static_cast<std::size_t>(number) >= model::MemberIndexByNumber.size()) continue;
    const int32_t row = model::MemberIndexByNumber[At(number)];
    if (row < 1 || row > model::ModelHeader.FrameMemberCount || At(row) >= model::FrameMemberTable.size()) continue;
    if (!designed(model::FrameMemberTable[At(row)].PositionSymbol[side == 1 ? 2 : 4])) continue;
    if (std::find(members.begin(), members.end(), number) == members.end()) members.push_back(number);
  }
  if (members.empty()) return "";
  std::string list;
  for (int32_t m : members) list += (list.empty() ? "" : ", ") + std::to_string(m);
  return "部材 " + list +
         " の継手位置の応力が解析結果にありません（継手位置に応力点がありません）。\n"
         "継手位置を確かめ、データを保存して解析をやり直して下さい。";
}

std::string DesignOutputBase(const std::string& dataPath) { return model::DesignOutputBase(dataPath); }

std::string CheckRatioLine(int32_t number, const float (&ratios)[6]) {
  std::string line = model::FormatRight(number, "####0");
  for (float r : ratios) {
    line += ", ";
    line += std::isfinite(r) ? model::FormatRight(r, "##0.0000") : std::string("999.9999");
  }
  return line;
}

void SectionDesignRun() {
  // The design tables are rebuilt: nothing else runs until the run ends.
  // What it changes of the model is derived (lengths, working symbols, check
  // ratios), none of it in the data file: the model stays whole for a backup
  // written meanwhile.
  const platform::BusyScope busy(platform::BusyScope::Model::Whole);
  // What the run writes (the stress files, the listing, the check ratios,
  // the deflection lists, the record) holds the model and its forces: no
  // more readable than the data file.
  const platform::FileAccessCeiling ceiling(model::DataFilePath);
  // Working tables.
  const std::size_t sectionRows = At(std::max<int32_t>(DesignSectionCapacity, 0)) + 1;
  if (WorkDesignSections.size() < sectionRows) WorkDesignSections.resize(sectionRows);
  DesignNodeDispZ.assign(At(std::max<int32_t>(model::NodeCapacity, 0)) + 1, std::array<double, 3>{});
  if (DesignProgressPicture)
    if (forms::PictureBox* picture = DesignProgressPicture()) picture->Cls();

  DesignRunFailures().clear();
  MembersWithoutSection().clear();
  FrameMembersPrepare();
  TrussesPrepare();
  const std::string base = DesignOutputBase(model::DataFilePath);
  // What the run reads, before it reads it: the outputs are recorded as of
  // these bytes, and of nothing else.
  const model::DesignSources sources =
      model::DesignSourcesTake(model::DataFilePath, DesignModelSaved ? DesignModelSaved() : model::ModelModified == 0);
  // Nothing of an earlier run stands beside what this one writes.
  EarlierOutputsRemove(base);
  // Every stop leaves no listing or check-ratio file of an earlier run: they
  // would stand as this run's, for design data or results that no longer
  // match, the list menu enabled and the plot showing their ratios.
  // Forces of seismic loads made from weights or coefficients that have
  // changed since are not the model's.
  if (const std::string refusal = model::DerivedValuesRefusal(model::DerivedConsumer::Design); !refusal.empty()) {
    EarlierOutputsRemove(base);
    platform::MsgBox(refusal, platform::vbExclamation);
    return;
  }
  // Results of other data would be designed for as this data's forces; a
  // missing stress file would be named instead of the cause.
  if (AnalysisResultsCurrentHook && !AnalysisResultsCurrentHook()) {
    EarlierOutputsRemove(base);
    platform::MsgBox(std::string(StaleResultsDesignMessage), platform::vbExclamation);
    return;
  }
  if (const std::string refusal = LongTermCaseRefusal(); !refusal.empty()) {
    EarlierOutputsRemove(base);
    platform::MsgBox(refusal, platform::vbExclamation);
    return;
  }
  // Forces of a non-linear analysis added and taken away are no analysis's.
  if (const std::string refusal = SuperpositionRefusal(); !refusal.empty()) {
    EarlierOutputsRemove(base);
    platform::MsgBox(refusal, platform::vbExclamation);
    return;
  }
  if (const std::string refusal = DesignDataNumbersRefusal(); !refusal.empty()) {
    EarlierOutputsRemove(base);
    platform::MsgBox(refusal, platform::vbExclamation);
    return;
  }
  // A force or displacement of the results that could not be read whole
  // would be designed for as a 0 and pass: the run stops on it, naming the
  // file, before anything is written.
  if (StressFilesMakeHook) {
    if (const std::string unread = StressFilesMakeHook(); !unread.empty()) {
      EarlierOutputsRemove(base);
      platform::MsgBox(unread, platform::vbExclamation);
      return;
    }
  }
  if (CaseDispReadHook) {
    try {
      CaseDispReadHook(0, DesignControl.LongTermCase);
    } catch (const std::exception& e) {
      EarlierOutputsRemove(base);
      platform::MsgBox(e.what(), platform::vbExclamation);
      return;
    }
  }
  // Without the forces of a case the design conditions name, every member
  // would be designed for zero forces and pass.
  DesignCaseTable caseNumbers{};
  DesignCaseNumbersFill(caseNumbers);
  if (const int32_t missing = StressFileMissingCase(caseNumbers, DesignControl.DesignCaseLayout)) {
    EarlierOutputsRemove(base);
    platform::MsgBox(StressFileMissingMessage(missing), platform::vbExclamation);
    return;
  }
  if (UnconvergedCasesHook) {
    if (const int32_t unsettled =
            UnconvergedDesignCase(caseNumbers, DesignControl.DesignCaseLayout, UnconvergedCasesHook())) {
      EarlierOutputsRemove(base);
      platform::MsgBox(UnconvergedDesignCaseMessage(unsettled), platform::vbExclamation);
      return;
    }
  }

  int32_t errors = 0;
  DesignSectionsPrepare(errors);
  if (errors > 0) {
    EarlierOutputsRemove(base);
    return;
  }

  LastRowOfKind lastOfKind;
  const int32_t count =
      std::min<int32_t>(DesignControl.DesignSectionCount, static_cast<int32_t>(WorkDesignSections.size()) - 1);
  for (int32_t i = 1; i <= count; ++i) {
    const DesignKindCode kind = WorkDesignSections[At(i)].MemberKind;
    if (kind != KindNone) lastOfKind[kind] = i;
  }
  if (!RunPossible(lastOfKind)) {
    EarlierOutputsRemove(base);
    return;
  }
  if (JointsWithoutForcesHook) {
    if (const std::string refusal = JointsWithoutForcesRefusal(JointsWithoutForcesHook()); !refusal.empty()) {
      EarlierOutputsRemove(base);
      platform::MsgBox(refusal, platform::vbExclamation);
      return;
    }
  }

  const std::string listing = base + "LST";
  // Until the record of this run is written whole, neither output passes for
  // current, whatever is left of them if the run stops.
  if (!model::DesignRecordBegin(model::DataFilePath)) {
    EarlierOutputsRemove(base);
    CannotCreate(model::DesignRecordPath(model::DataFilePath));
    return;
  }
  try {
    vb::Open(listing, vb::OpenMode::Output, ListingChannel);
  } catch (const platform::PlatformError&) {
    EarlierOutputsRemove(base);
    CannotCreate(listing);
    return;
  }
  try {
    const ListingNumberCellsScope numberCells;
    for (DesignKindCode kind : DesignKindOrder) {
      const auto last = lastOfKind.find(kind);
      if (last == lastOfKind.end()) continue;
      PictureLine(IsTubeKind(kind) ? DesignProgressPicture : DesignCanvasPicture, DesignKindStartLine(kind));
      DesignSectionAssign(kind);
      MemberDesignTable().at(kind)(last->second, kind);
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
  RatiosNotAskedMark();
  try {
    vb::Close(ListingChannel);
  } catch (const platform::PlatformError&) {
    EarlierOutputsRemove(base);
    CannotCreate(listing);
    return;
  }

  const std::string ratios = base + "PLM";
  try {
    CheckRatioFileWrite(ratios);
  } catch (const platform::PlatformError&) {
    vb::Discard(ListingChannel);
    EarlierOutputsRemove(base);
    CannotCreate(ratios);
    return;
  }
  if (!model::DesignRecordFinish(model::DataFilePath, sources)) {
    EarlierOutputsRemove(base);
    CannotCreate(model::DesignRecordPath(model::DataFilePath));
    return;
  }
  // Each kind's summary replaced the one before it: the run ends on all of
  // them, and says so when a position could not be designed.
  if (DesignRunFailures().empty() && MembersWithoutSection().empty() && MembersJointSymbolUnused().empty() &&
      CheckDefaultsTaken().empty())
    return;
  if (DesignProgressPicture) {
    if (forms::PictureBox* picture = DesignProgressPicture()) {
      picture->Cls();
      for (const std::string& line : DesignRunSummaryLines()) picture->Print(line);
    }
  }
  if (const std::string message = DesignRunFailuresMessage(); !message.empty())
    platform::MsgBox(message, platform::vbExclamation);
}

}  // namespace zelk::design
