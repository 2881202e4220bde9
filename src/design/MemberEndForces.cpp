/*
 * Reads member forces from the analysis stress files, one file per combination, and checks
 * beforehand whether the chosen cases can be used. The case numbers are filled from the design
 * conditions, the files opened on fixed channels, and each read then takes the next member's entry
 * from every file in use, so the files advance in step. The layout's file list drives the checks,
 * the opening and the reading alike. A read also clears the shared position results, so these must
 * be used before the next member is read.
 */
#include "design/MemberEndForces.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/NodeTables.h"
#include "model/ModelHeader.h"
#include "platform/Error.h"
#include "platform/Files.h"
#include "platform/vb/Channels.h"

namespace zelk::design {

namespace {

struct CombinationFile {
  int combination;
  int channel;
};

// The combinations of a layout in reading order, with their file numbers.
std::vector<CombinationFile> LayoutFiles(int32_t layout) {
  // The long-term file must stay first, because the reader takes the member number from it and
  // holds the other files to it. An unknown layout gives an empty list, so loops over it do
  // nothing.
  switch (layout) {
    case 1:
      return {{CombinationL, StressChannelL}};
    case 2:
      return {{CombinationL, StressChannelL}, {CombinationX, StressChannelX}, {CombinationY, StressChannelY}};
    case 3:
      return {{CombinationL, StressChannelL},
              {CombinationXPlus, StressChannelX},
              {CombinationYPlus, StressChannelY},
              {CombinationXMinus, StressChannelXMinus},
              {CombinationYMinus, StressChannelYMinus}};
    default:
      return {};
  }
}

// Three values outlive the reset to defaults, so they carry over from one member to the next; a
// value that must survive a read has to be saved here too.
void PositionResultClear(DesignPositionResult& r) {
  const double keep5 = r.ResultValue5;
  const double keep14 = r.ResultValue14;
  const double keep15 = r.ResultValue15;
  r = DesignPositionResult{};
  r.ResultValue5 = keep5;
  r.ResultValue14 = keep14;
  r.ResultValue15 = keep15;
}

// Six values N, Qy, Qz, Mx, My, Mz into position p of combination c.
void SixRead(int channel, ForceTable& forces, ForceTable& moments, int c, int p) {
  // The file is read in sequence, so all three forces must be taken before the first moment.
  for (int k = 0; k <= 2; ++k) forces[k][c][p] = vb::InputNumber(channel);
  for (int k = 0; k <= 2; ++k) moments[k][c][p] = vb::InputNumber(channel);
}

// Zero means that no member number has been read yet, so the message speaks of the next member
// instead.
std::string EntryText(int32_t memberNo) {
  return memberNo != 0 ? "部材" + std::to_string(memberNo) + "の" : std::string("次の部材の");
}

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

}  // namespace

DesignPositionResultTable DesignPositionResults;

std::string StressFileMissingMessage(int32_t caseNo) {
  // The conditions may name a case the model does not have (they are stored
  // as typed): running the analysis again would not help, so say so.
  const int32_t cases = model::ModelHeader.AnalysisCaseCount;
  // With no case count in the model the range cannot be judged, and the message falls through to
  // the missing file. With 4 cases, case 7 is reported as not in the model.
  if (cases > 0 && (caseNo < 1 || caseNo > cases))
    return "解析ケース " + std::to_string(caseNo) + " はモデルにありません（解析ケースは " + std::to_string(cases) +
           " まで）。\n算定条件の解析ケース番号を指定し直して下さい。";
  return "解析ケース " + std::to_string(caseNo) + " の応力ファイルがありません。\n" + StressFilePath(caseNo) +
         "\n解析を実行してから断面算定を実行して下さい。";
}

// An empty string lets the run go on. Without a long-term case the reader would keep member number
// 0 and reject the first horizontal file as a mismatch.
std::string LongTermCaseRefusal() {
  if (DesignControl.LongTermCase >= 1) return "";
  return "算定条件の長期荷重用解析ケース番号が " + std::to_string(DesignControl.LongTermCase) +
         " です。\n長期荷重の解析ケース番号を指定してから断面算定を実行して下さい。";
}

namespace {

// Numbers as a list, the first ten of them and the count of the rest.
std::string NumberList(const std::vector<int32_t>& numbers) {
  // Twelve numbers give the first ten followed by a remainder of 2.
  std::string text;
  for (std::size_t i = 0; i < numbers.size() && i < 10; ++i) text += (i ? ", " : "") + std::to_string(numbers[i]);
  if (numbers.size() > 10) text += " ほか " + std::to_string(numbers.size() - 10) + " 箇所";
  return text;
}

}  // namespace

std::string SuperpositionRefusal() {
  const DesignControlRecord& d = DesignControl;
  // Other layouts are not refused here: only layout 2 builds its short-term forces as sums and
  // differences of separately solved cases, which holds for linear results alone.
  if (d.DesignCaseLayout != 2) return "";
  std::string why;
  std::vector<int32_t> tensionOnly;
  for (int32_t r = 1; r <= model::ModelHeader.TrussCount && static_cast<std::size_t>(r) < model::TrussTable.size(); ++r)
    if (model::TrussTable[static_cast<std::size_t>(r)].TensionOnly == 1)
      tensionOnly.push_back(model::TrussTable[static_cast<std::size_t>(r)].TrussNo);
  // One tension-only truss is enough to refuse whatever the cases, so the supports are examined
  // only when there is none.
  if (!tensionOnly.empty()) {
    why = "引張材のトラス " + NumberList(tensionOnly) + " があり、どの解析ケースも収束計算で解かれています";
  } else {
    std::vector<int32_t> lifting;
    for (int32_t r = 1; r <= model::ModelHeader.NodeCount && static_cast<std::size_t>(r) < model::NodeBoundaryTable.size();
         ++r) {
      const int16_t code = model::NodeBoundaryTable[static_cast<std::size_t>(r)].BoundaryCode(3);
      if (code == 3 || code == 4) lifting.push_back(model::NodeNumber[static_cast<std::size_t>(r)]);
    }
    // Uplift matters only if a support can lift and a case used by this layout considers it. The
    // first such case is named; numbers outside the case table are passed over.
    for (int32_t caseNo : {d.LongTermCase, d.CaseXPlus, d.CaseYPlus}) {
      if (lifting.empty() || caseNo < 1 || static_cast<std::size_t>(caseNo) >= model::AnalysisCaseTable.size()) continue;
      const int32_t option = model::AnalysisCaseTable[static_cast<std::size_t>(caseNo)].UpliftOption;
      if (option != 2 && option != 3) continue;
      why = "解析ケース " + std::to_string(caseNo) + " は節点 " + NumberList(lifting) +
            " の支点の浮き上がりを考慮して収束計算で解かれています";
      break;
    }
  }
  if (why.empty()) return "";
  return "算定条件のデータ構成「長期、水平Ｘ＋、水平Ｙ＋」は短期の応力を長期と水平の解析ケースの和と差で作りますが、" +
         why + "。\nこの解析の応力は重ね合わせられません。データ構成を「長期、短期Ｘ＋、短期Ｘ－、短期Ｙ＋、短期Ｙ－」とし、"
         "荷重を組み合わせて解いた解析ケースを指定して下さい。";
}

// Tells whether combination c gets forces, read or derived. In layout 2 the minus combinations
// rest on the plus cases; in layout 3 the pure horizontal ones come from the plus cases by
// subtraction.
bool CombinationFormed(int c) {
  const DesignControlRecord& d = DesignControl;
  int32_t caseNo = 0;
  switch (c) {
    case CombinationL: caseNo = d.LongTermCase; break;
    case CombinationX:
    case CombinationXPlus: caseNo = d.DesignCaseLayout >= 2 ? d.CaseXPlus : 0; break;
    case CombinationXMinus:
      caseNo = d.DesignCaseLayout == 2 ? d.CaseXPlus : (d.DesignCaseLayout == 3 ? d.CaseXMinus : 0);
      break;
    case CombinationY:
    case CombinationYPlus: caseNo = d.DesignCaseLayout >= 2 ? d.CaseYPlus : 0; break;
    case CombinationYMinus:
      caseNo = d.DesignCaseLayout == 2 ? d.CaseYPlus : (d.DesignCaseLayout == 3 ? d.CaseYMinus : 0);
      break;
    default: break;
  }
  // A layout above 3 passes the tests for 2 or more, so it is turned away here for all but the
  // long-term combination.
  return caseNo != 0 && (c == CombinationL || d.DesignCaseLayout == 2 || d.DesignCaseLayout == 3);
}

// Holds just the combinations that have a file of their own. In layout 2 the plus and minus slots
// stay 0, since they are computed after reading.
void DesignCaseNumbersFill(DesignCaseTable& caseNumbers) {
  caseNumbers.fill(0);
  caseNumbers[CombinationL] = DesignControl.LongTermCase;
  if (DesignControl.DesignCaseLayout == 2) {
    caseNumbers[CombinationX] = DesignControl.CaseXPlus;
    caseNumbers[CombinationY] = DesignControl.CaseYPlus;
  } else if (DesignControl.DesignCaseLayout == 3) {
    caseNumbers[CombinationXPlus] = DesignControl.CaseXPlus;
    caseNumbers[CombinationXMinus] = DesignControl.CaseXMinus;
    caseNumbers[CombinationYPlus] = DesignControl.CaseYPlus;
    caseNumbers[CombinationYMinus] = DesignControl.CaseYMinus;
  }
}

// The files lie beside the data file: case 3 is STRA3.WOK in its folder.
std::string StressFilePath(int32_t caseNo) {
  return platform::PathJoin(platform::PathFolder(model::DataFilePath), "STRA" + std::to_string(caseNo) + ".WOK");
}

// Returns the first missing case in reading order, or 0. A case number of 0 is not an error, as
// the reader skips it as well.
int32_t StressFileMissingCase(const DesignCaseTable& caseNumbers, int32_t layout) {
  for (const CombinationFile& f : LayoutFiles(layout)) {
    const int32_t caseNo = caseNumbers[static_cast<std::size_t>(f.combination)];
    if (caseNo != 0 && !platform::FileExists(StressFilePath(caseNo))) return caseNo;
  }
  return 0;
}

int32_t UnconvergedDesignCase(const DesignCaseTable& caseNumbers, int32_t layout,
                              const std::vector<int32_t>& unconverged) {
  for (const CombinationFile& f : LayoutFiles(layout)) {
    const int32_t caseNo = caseNumbers[static_cast<std::size_t>(f.combination)];
    if (caseNo != 0 && std::find(unconverged.begin(), unconverged.end(), caseNo) != unconverged.end()) return caseNo;
  }
  return 0;
}

std::string UnconvergedDesignCaseMessage(int32_t caseNo) {
  return "解析ケース " + std::to_string(caseNo) +
         " は収束していません（未収束）。\n最後の反復の応力では断面算定をしません。引張材の収束計算回数を増やして解析を実行して下さい。";
}

// A file that fails to open is not reported until MemberEndForcesRead finds its channel closed and
// throws.
void StressFilesOpen(const DesignCaseTable& caseNumbers, int32_t layout) {
  for (const CombinationFile& f : LayoutFiles(layout)) {
    // Closes whatever the number held; a file that does not open is passed over.
    vb::FileExistCheck(StressFilePath(caseNumbers[static_cast<std::size_t>(f.combination)]), f.channel);
  }
}

void StressFilesClose() {
  // Relies on the channel numbers running without a break from the long-term one to the Y minus
  // one; a channel outside that range would stay open.
  for (int channel = StressChannelL; channel <= StressChannelYMinus; ++channel) vb::Discard(channel);
}

// Call once per member, in file order. Everything is cleared first, so a skipped combination
// leaves zeros; work1 and work2 are only cleared here. After a throw the channels may stand at
// different members, so reading cannot simply go on.
void MemberEndForcesRead(int32_t layout, int32_t& memberNo, double& out1, double& out2, ForceTable& endForces,
                         ForceTable& endMoments, ForceTable& work1, ForceTable& work2,
                         const DesignCaseTable& caseNumbers) {
  out1 = 0;
  out2 = 0;
  for (ForceTable* t : {&endForces, &endMoments, &work1, &work2}) {
    for (auto& component : *t) {
      for (auto& combination : component) combination.fill(0);
    }
  }
  for (auto& slot : DesignPositionResults) {
    for (auto& combination : slot) {
      for (auto& r : combination) PositionResultClear(r);
    }
  }

  memberNo = 0;
  for (const CombinationFile& f : LayoutFiles(layout)) {
    const int c = f.combination;
    const int32_t caseNo = caseNumbers[static_cast<std::size_t>(c)];
    if (caseNo == 0) continue;
    const int ch = f.channel;
    if (!vb::IsOpen(ch))
      throw platform::PlatformError(platform::ErrFileNotFound, StressFileMissingMessage(caseNo));
    // Keeps the original error number and adds the file and member. memberNo is captured by
    // reference, so the text shows the number known when the error occurs.
    const auto ended = [ch, &memberNo](const platform::PlatformError& e) {
      return platform::PlatformError(e.Number(), vb::ChannelPath(ch) + "\n" + EntryText(memberNo) +
                                                     "応力データが途中で終わっているか、正しくありません。"
                                                     "解析をやり直して下さい。");
    };
    int32_t number = 0;
    try {
      number = vb::InputInt32(ch);
    } catch (const platform::PlatformError& e) {
      throw ended(e);
    }
    if (c == CombinationL) {
      // If the long-term file gives member 12 and another gives 13, the files come from different
      // runs or are out of step, and combining them would mix members.
      memberNo = number;
    } else if (number != memberNo) {
      throw platform::PlatformError(platform::ErrTypeMismatch,
                                    vb::ChannelPath(ch) + "\n" + "部材" + std::to_string(number) +
                                        "の応力データが、長期荷重のファイルの部材" + std::to_string(memberNo) +
                                        "と合いません。解析をやり直して下さい。");
    }
    try {
      // Values that are not kept must still be read, or all later ones would shift.
      vb::InputInt32(ch);  // 0
      vb::InputInt32(ch);  // I-node number
      SixRead(ch, endForces, endMoments, c, 1);
      // The centre moments are split in the file: My follows the I-end values and Mz the J-end
      // values. The centre shears are not given and stay 0.
      endMoments[1][c][3] = vb::InputNumber(ch);
      vb::InputInt32(ch);  // J-node number
      SixRead(ch, endForces, endMoments, c, 5);
      endMoments[2][c][3] = vb::InputNumber(ch);
      vb::InputNumber(ch);  // distance of the I-side joint position
      SixRead(ch, endForces, endMoments, c, 2);
      vb::InputNumber(ch);
      vb::InputNumber(ch);  // distance of the J-side joint position
      SixRead(ch, endForces, endMoments, c, 4);
      vb::InputNumber(ch);
    } catch (const platform::PlatformError& e) {
      throw ended(e);
    }
  }

  // The file gives the J-end axial force with compression negative; both ends
  // carry it compression-positive. With no axial force at the I end the J end
  // still keeps its own value. The file has no axial force at the centre: a
  // column checked there for its moments alone would pass with N = 0, so it
  // takes the mean of its ends' (the beams' checks do not read it).
  for (const CombinationFile& f : LayoutFiles(layout)) {
    const int c = f.combination;
    const double atI = endForces[0][c][1];
    double& atJ = endForces[0][c][5];
    // I 120 and J -100 give J 100 and a centre of 110; I 0 and J -40 give 40 and 20. The test for
    // zero avoids a negative zero.
    atJ = atI != 0 ? std::fabs(atJ) * Sign(atI) : (atJ == 0 ? 0.0 : -atJ);
    endForces[0][c][3] = (atI + atJ) / 2;
  }
}

}  // namespace zelk::design
