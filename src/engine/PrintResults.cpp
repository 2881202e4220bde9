#include "engine/PrintFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/BeamElement.h"
#include "engine/ListColumns.h"
#include "engine/PrintFileHeadings.h"
#include "engine/PrintResultWriter.h"
#include "engine/ScientificText.h"
#include "engine/SpringMember.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/SelfWeight.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {

using namespace printfile;

namespace {

void CoupleGroupsNoteWrite(std::string& out, const AnalysisModel& m, const StaticResults& r) {
  if (m.coupleGroups.empty()) return;
  if (std::all_of(r.cases.begin(), r.cases.end(), [](const CaseResult& c) { return c.equilibriumOk; })) return;
  std::string inPlan, vertical;
  for (const AnalysisModel::CoupleGroup& g : m.coupleGroups) {
    std::string& list = g.vertical ? vertical : inPlan;
    list += (list.empty() ? "" : "、") + std::to_string(g.group) + "（代表節点 " + std::to_string(g.representative) + "）";
  }
  if (!inPlan.empty()) {
    Line(out, "");
    Line(out, "  注: 同一変位グループ " + inPlan + "は、離れた位置にある節点どうしの並進変位を等しくしています。");
    Line(out, "      この拘束は剛体としての動きではないため、節点の間で力をそのモーメントなしに伝えます。");
    Line(out, "      釣合いの残差 (NG) はこのモーメントによるもので、水平面内で釣合いを保つ拘束は剛床");
    Line(out, "      （代表節点を負とするグループ）です。");
  }
  if (!vertical.empty()) {
    Line(out, "");
    Line(out, "  注: 同一変位グループ " + vertical +
                  "は、高さの異なる節点どうしの水平変位、または水平に離れた節点どうしの鉛直変位を等しくしています。");
    Line(out, "      この拘束は節点の間で力を伝えますが、その力が高さや位置の差によって鉛直面内につくるモーメントは");
    Line(out, "      伝えません。釣合いの残差 (NG) はこのモーメントによるもので、剛床に替えても残ります。");
  }
}

}  // namespace

namespace printfile {

void ParametersWrite(std::string& out, const AnalysisModel& m, const StaticResults& r) {
  const Scales s = ScalesOf(m);
  Line(out, kParameters);
  Line(out, "  方程式の数               " + std::to_string(r.equations));
  Line(out, "  剛性行列の非零要素数     " + std::to_string(r.upperNonZeros) + "  (上三角)");
  Line(out, "  分解後の非零要素数       " + std::to_string(r.factorNonZeros));
  Line(out, "  分解の回数               " + std::to_string(r.factorizations));
  for (const std::string& note : m.notes) Line(out, "  注: " + note);
  for (const std::string& note : r.notes) Line(out, "  注: " + note);
  Line(out, "");
  // Per case its solves (the iterations) and the factorizations it needed
  // beyond the one above shared by every case.
  Line(out, ListHeadings({{"", 2}, {"解析ケース", 10}, {"求解回数", 10}, {"分解回数", 10}, {"", 2}, {"状態", -10},
                          {"釣合いの残差 (荷重 + 反力, 原点回り)", 0}}));
  Line(out, ListHeadings({{"", 42}}) + ListHeadingsOf({"X", "Y", "Z", "MX", "MY", "MZ"}, 12));
  for (std::size_t c = 0; c < r.cases.size(); ++c) {
    const CaseResult& cr = r.cases[c];
    const char* status = cr.status == CaseConverged ? "収束    " : cr.status == CaseNotConverged ? "未収束  " : "未計算  ";
    Row row;
    row.Blank(2).Int(cr.number, 10).Int(cr.solves, 10).Int(cr.factorizations, 10).Blank(2).Text(status);
    // An uncomputed case has no residual to judge.
    const UnknownValues unknown(cr.status == CaseNotComputed);
    for (int k = 0; k < 6; ++k) row.Num(cr.residual[At(k)] * s.force);
    row.Text(cr.status == CaseNotComputed ? "   -" : cr.equilibriumOk ? "  OK" : "  NG");
    row.To(out);
    for (const std::string& note : cr.notes) Line(out, "      注: " + note);
  }
  CoupleGroupsNoteWrite(out, m, r);
  Line(out, kSeparator);
}

void BannerWrite(std::string& out, const PrintRun& run) {
  std::string date = run.dateTime;
  if (date.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    date = buf;
  }
  const std::string frame = "        " + std::string(60, '=');
  const std::string lines[17] = {"",
                                 frame,
                                 "",
                                 "            ZELK/3D   立体骨組の静的線形解析   解析結果",
                                 "",
                                 frame,
                                 "",
                                 "    データファイル   " + run.dataFileName,
                                 "    タイトル         " + Trimmed(model::ModelHeader.ModelTitle),
                                 "    単位系           " + model::UnitSystemCaption,
                                 "",
                                 "    解析プログラム   zelk3d-solve",
                                 "",
                                 "",
                                 "    解析日時",
                                 "    " + date,
                                 ""};
  for (const std::string& l : lines) Line(out, l);
}

}  // namespace printfile

void PrintResultSectionsWrite(std::string& out, const AnalysisModel& model, const StaticResults& results,
                              PrintOrder order) {
  ResultWriter w(out, model, results);
  if (order == PrintOrder::ByCase)
    w.ByCase();
  else
    w.ByElement();
}

}  // namespace zelk::engine
