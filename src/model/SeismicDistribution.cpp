#include "model/SeismicDistribution.h"

#include <algorithm>
#include <cmath>

#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NumberEntry.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

std::size_t At(int32_t i) { return static_cast<std::size_t>(i); }

// The number an entry stands for, full-width digits read as digits.
double Number(const std::string& text) { return vb::Val(vb::Narrow(text)); }

// The leading number of a text, to the nearest whole number (halves to even),
// held inside the 32-bit range so a wild entry cannot overflow.
int32_t WholeNumber(const std::string& text) {
  const double v = vb::RoundHalfEven(Number(text));
  if (!(v > -2147483648.0)) return INT32_MIN;
  if (v > 2147483647.0) return INT32_MAX;
  return static_cast<int32_t>(v);
}

const std::string& Cell(const SeismicEntries& e, int32_t row, int column) {
  return e.Grid[At(row)][static_cast<std::size_t>(column)];
}
std::string& Cell(SeismicEntries& e, int32_t row, int column) { return e.Grid[At(row)][static_cast<std::size_t>(column)]; }

// The first entry of the run that its file field's rule refuses, in the
// reader's words naming the box or the cell: a letter typed for a digit
// would give every group a wrong coefficient without a word, and a number
// the field cannot hold would be stored as one the next open refuses.
std::string EntriesRefusal(const SeismicEntries& e, int32_t N) {
  const struct {
    const std::string& text;
    const char* name;
    int width;
  } boxes[] = {{e.HeightText, "建物高さ", SeismicWidths.Height},
               {e.ZoneText, "地域係数", SeismicWidths.Zone},
               {e.BaseShearText, "標準剪断力係数", SeismicWidths.BaseShear},
               {e.AlphaText, "α値", SeismicWidths.Alpha}};
  for (const auto& b : boxes)
    if (const NumberEntry v = NumberEntryJudge(b.text, RealNumber, b.width); !v.Taken())
      return std::string(b.name) + "の" + v.fault;
  if (!NumberEntryJudge(e.SoilText, Whole16Number).Taken()) return "地盤種別には1から4の数を入力して下さい。";
  const auto rows = std::min<int32_t>(N, static_cast<int32_t>(e.Grid.size()) - 1);
  for (int32_t r = 1; r <= rows; ++r)
    for (int c : {1, 11})
      if (const NumberEntry v = NumberEntryJudge(Cell(e, r, c), RealNumber, c == 11 ? SeismicWidths.StoreyHeight : 0);
          !v.Taken())
        return CellRefusal(r, c, v.fault);
  return "";
}

// The soil type is one of the four kinds, typed as a whole number: 5 or 2.6
// names no kind, and rounding it would compute with one the user never chose.
int32_t SoilKind(const std::string& text) {
  const double soil = Number(text);
  return soil == std::floor(soil) && soil >= 1 && soil <= 4 ? static_cast<int32_t>(soil) : 0;
}

}  // namespace

double NaturalPeriod(double h, double alpha) { return alpha >= 0 ? h * (0.02 + 0.01 * alpha) : std::fabs(alpha); }

void VibrationCharacteristicCalc(double T, int32_t soil, double& Tc, double& Rt) {
  if (soil == 1) Tc = 0.4;
  if (soil == 2) Tc = 0.6;
  if (soil == 3) Tc = 0.8;
  if (soil >= 4 || T < Tc) {
    Rt = 1;
  } else if (T < 2 * Tc) {
    const double x = T / Tc - 1;
    Rt = 1 - 0.2 * x * x;
  } else {
    Rt = 1.6 * Tc / T;
  }
}

bool BelowGround(const std::string& heightText) {
  // The number, however it is typed ("0", "0.0000", "-0", "0."): a height
  // not above 0 stands below ground. A blank height is a storey.
  const std::string t = vb::Trim(vb::Narrow(heightText));
  if (t.empty() || !NumberEntryJudge(t, RealNumber).Taken()) return false;
  return vb::Val(t) <= 0;
}

void AiDistributionCalc(std::vector<SeismicStoreyRow>& w, int32_t M, double T, double Z, double Rt, double Co) {
  const double f = 2 * T / (1 + 3 * T);
  for (int32_t r = 1; r <= M; ++r) w[At(r)].SumWi = w[At(r - 1)].SumWi + w[At(r)].Wi;
  if (M < 1) return;
  const double W = w[At(M)].SumWi;
  if (W == 0) return;
  for (int32_t r = 1; r <= M; ++r) {
    auto& row = w[At(r)];
    row.AlphaI = row.SumWi / W;
    if (row.AlphaI == 0) continue;
    row.Ai = 1 + (1 / std::sqrt(row.AlphaI) - row.AlphaI) * f;
    row.Ci = Z * Rt * row.Ai * Co;
    row.Qi = row.Ci * row.SumWi;
    row.Pi = row.Qi - (r > 1 ? w[At(r - 1)].Qi : 0.0);
    row.Ki = row.Wi != 0 ? row.Pi / row.Wi : 0.0;
    row.ZWAi = Z * row.SumWi * row.Ai;
  }
}

std::string SeismicEntriesRefusal(const SeismicEntries& entries, int32_t N, bool& noGroups) {
  noGroups = false;
  // The general data are stored even without a group: they are judged first.
  if (std::string refusal = EntriesRefusal(entries, std::max(N, 0)); !refusal.empty()) return refusal;
  if (N <= 0) {
    noGroups = true;
    return "震度グループがありません。節点に震度グループ番号を与え、節点重量算定を先に行って下さい。";
  }
  // Entries the formulas cannot take are refused before anything changes.
  if (SoilKind(entries.SoilText) < 1) return "地盤種別には1から4の数を入力して下さい。";
  if (N > SeismicStoreyBound) return "震度グループが200を超えるため、計算できません。";
  if (static_cast<int32_t>(entries.Grid.size()) - 1 < N) return "表の行数が震度グループの数より少ないため、計算できません。";
  if (NaturalPeriod(Number(entries.HeightText), Number(entries.AlphaText)) < 0)
    return "固有周期が負になります。建物高さを確認して下さい。";
  bool weighed = false;
  for (int32_t r = 1; r <= N; ++r) {
    const double wi = vb::Val(vb::Narrow(Cell(entries, r, 1)));
    if (wi < 0) return "重量が負の震度グループがあります。";
    weighed = weighed || wi > 0;
  }
  // Nothing to distribute: the run would change nothing and look as if it had.
  if (!weighed) return "震度グループの重量がすべて 0 です。節点重量算定を先に行って下さい。";
  return "";
}

void SeismicEntriesCompute(SeismicEntries& entries, int32_t N, SeismicRunValues& d, std::vector<SeismicStoreyRow>& rows) {
  // The weights and heights are read as numbers.
  for (int32_t r = 1; r <= N && r < static_cast<int32_t>(entries.Grid.size()); ++r)
    for (int c : {1, 11}) Cell(entries, r, c) = vb::Narrow(Cell(entries, r, c));
  d = SeismicRunValues{};
  d.H = Number(entries.HeightText);
  d.Z = Number(entries.ZoneText);
  d.Soil = SoilKind(entries.SoilText);
  d.Co = Number(entries.BaseShearText);
  d.Alpha = Number(entries.AlphaText);
  d.T = NaturalPeriod(d.H, d.Alpha);
  d.N = N;

  VibrationCharacteristicCalc(d.T, d.Soil, d.Tc, d.Rt);
  entries.LabelT = FormatRight(d.T, "#0.000");
  entries.LabelTc = FormatRight(d.Tc, "#0.000");
  entries.LabelRt = FormatRight(d.Rt, "#0.000");

  // The rows of the distribution are the weighed rows above ground, wherever
  // they stand in the grid; the others follow them, each side in grid order.
  rows.assign(At(SeismicStoreyBound + 1), SeismicStoreyRow{});
  std::vector<int32_t> order;
  std::vector<int32_t> rest;
  for (int32_t r = 1; r <= N; ++r) {
    const bool excluded = vb::Val(Cell(entries, r, 1)) == 0 || BelowGround(Cell(entries, r, 11));
    (excluded ? rest : order).push_back(r);
  }
  d.M = static_cast<int32_t>(order.size());
  order.insert(order.end(), rest.begin(), rest.end());
  for (int32_t w = 1; w <= N; ++w) {
    const int32_t r = order[At(w - 1)];
    auto& row = rows[At(w)];
    row.GroupNo = WholeNumber(Cell(entries, r, 0));
    row.Wi = vb::Val(Cell(entries, r, 1));
    row.StoreyHeightText = vb::Trim(Cell(entries, r, 11));
    row.GridRow = r;
  }

  AiDistributionCalc(rows, d.M, d.T, d.Z, d.Rt, d.Co);

  for (int32_t w = 1; w <= N; ++w) {
    auto& row = rows[At(w)];
    const int32_t r = row.GridRow;
    Cell(entries, r, 1) = FormatRight(row.Wi, "########0.000");
    if (w <= d.M && row.SumWi != 0) {
      Cell(entries, r, 2) = FormatRight(row.SumWi, "########0.000");
      Cell(entries, r, 3) = FormatRight(row.AlphaI, "#0.000");
      Cell(entries, r, 4) = FormatRight(row.Ai, "#0.000");
      Cell(entries, r, 5) = FormatRight(row.Ci, "#0.000");
      Cell(entries, r, 6) = FormatRight(row.Qi, "#####0.0");
      Cell(entries, r, 7) = FormatRight(row.Pi, "#####0.0");
      Cell(entries, r, 8) = FormatRight(row.Ki, "#0.00000");
      Cell(entries, r, 9) = FormatRight(row.ZWAi, "######0.0");
      Cell(entries, r, 10) = FormatRight(0.75 * row.ZWAi, "######0.0");
    } else {
      // A row this run does not compute shows no results of an earlier run.
      for (int c = 2; c <= 10; ++c) Cell(entries, r, c).clear();
    }
    if (BelowGround(row.StoreyHeightText)) {
      const double depth = std::fabs(vb::Val(row.StoreyHeightText));
      const double k = depth < 20 ? 0.1 * d.Z * (1 - depth / 40) : 0.05 * d.Z;
      row.Ki = k;
      row.Pi = k * row.Wi;
      Cell(entries, r, 7) = FormatRight(row.Pi, "#####0.0");
      Cell(entries, r, 8) = FormatRight(k, "#0.00000");
    }
  }
}

SeismicEntries SeismicEntriesOfModel() {
  const auto& b = SeismicBasicData;
  SeismicEntries e;
  e.HeightText = vb::Trim(b.BuildingHeightText);
  e.ZoneText = vb::Trim(b.ZoneFactorText);
  e.SoilText = vb::Format(b.SoilType, "0");
  e.BaseShearText = vb::Trim(b.BaseShearText);
  e.AlphaText = vb::Trim(b.PeriodAlphaText);
  const int32_t N = std::clamp(ModelHeader.SeismicGroupCount, 0, SeismicGroupBound);
  e.Groups = N;
  e.Grid.assign(At(std::max(N + 1, 2)), SeismicGridRow{});
  for (int32_t r = 1; r <= N; ++r) {
    const auto& group = SeismicGroupTable[At(N - r + 1)];
    Cell(e, r, 0) = vb::Str(static_cast<long>(N - r + 1));
    Cell(e, r, 1) = vb::Format(group.GroupSeismicWeight, "########0.000");
    Cell(e, r, 11) = vb::Trim(group.StoreyHeightText);
  }
  return e;
}

std::optional<std::vector<double>> SeismicCoefficientsOfModel() {
  SeismicEntries e = SeismicEntriesOfModel();
  const int32_t N = std::max<int32_t>(ModelHeader.SeismicGroupCount, 0);
  bool noGroups = false;
  if (!SeismicEntriesRefusal(e, N, noGroups).empty()) return std::nullopt;
  SeismicRunValues run;
  std::vector<SeismicStoreyRow> rows;
  SeismicEntriesCompute(e, N, run, rows);
  // Grid row r holds group N - r + 1; the dialog stores the ki shown.
  std::vector<double> k(At(N), 0.0);
  for (int32_t r = 1; r <= N; ++r) k[At(N - r)] = vb::Val(Cell(e, r, 8));
  return k;
}

}  // namespace zelk::model
