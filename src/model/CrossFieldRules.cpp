#include "model/CrossFieldRules.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "model/SectionLinks.h"
#include "model/NumberEntry.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

double ValueOf(std::string_view text) { return vb::Val(vb::Trim(vb::Narrow(text))); }

std::string Quoted(std::string_view text) { return QuotedText(vb::Trim(vb::Narrow(text))); }

}  // namespace

// ---- Support values -------------------------------------------------------------

const char* DirectionName(int k) {
  static constexpr const char* names[] = {"X", "Y", "Z", "θX", "θY", "θZ"};
  return k >= 1 && k <= 6 ? names[k - 1] : "";
}

NumberRule SupportValueRule(int code) {
  // Code 4 is a spring in every direction it stands in.
  if (code == 2 || code == 4) return RealNumber.WithRange(0, RealNumber.high);
  return RealNumber;
}

std::string SupportValueRefusal(int code, int k, std::string_view text, std::string_view direction) {
  const char* what = code == 1 ? "強制変位" : code == 2 || code == 4 ? "ばね定数" : "値";
  if (direction.empty()) direction = DirectionName(k);
  return NumberRefusal(text, SupportValueRule(code), std::string(direction) + " の" + what);
}

std::string SupportRefusalOfNode(int32_t number, std::string_view words) {
  return "節点 " + std::to_string(number) + " の " + std::string(words);
}

std::string SupportValuesRefusal(const NodeBoundaryRecord& codes, const NodeSupportValueRecord& values, int& k) {
  for (k = 1; k <= 6; ++k) {
    std::string words = SupportValueRefusal(codes.BoundaryCode(k), k, values.SupportValueText[At(k)]);
    if (!words.empty()) return words;
  }
  k = 0;
  return {};
}

// ---- Section dimensions ---------------------------------------------------------

namespace {

// One limit of a shape: field `field` at most field `bound` (half of it when
// `half`).
struct DimensionLimit {
  int field;
  const char* name;
  int bound;
  const char* boundName;
  bool half;
};

struct ShapeLimits {
  const char* shapeName;
  DimensionLimit limits[2];
  int count;
};

// The limits of shapes 3 to 8, with the shapes' names as the section table's
// footnote gives them.
const ShapeLimits* LimitsOf(int shape) {
  static constexpr DimensionLimit webOfI{3, "ウェブ厚 tw", 2, "幅 B", false};
  static constexpr DimensionLimit flangeOfI{4, "フランジ厚 tf", 1, "せい H", true};
  static constexpr ShapeLimits table[] = {
      {"鋼管", {{2, "板厚 t", 1, "外径 D", true}, {}}, 1},
      {"ＢＯＸ", {{3, "ウェブ厚 tw", 1, "幅 B", true}, {4, "フランジ厚 tf", 2, "せい H", true}}, 2},
      {"Ｉ形鋼", {webOfI, flangeOfI}, 2},
      {"Ｈ形鋼", {webOfI, flangeOfI}, 2},
      {"溝形鋼", {webOfI, flangeOfI}, 2},
      {"Ｌ形鋼", {{3, "脚厚 t1", 2, "幅 B", false}, {4, "脚厚 t2", 1, "せい H", false}}, 2},
  };
  return IsWalledShape(ShapeOf(shape)) ? &table[shape - ShapeCode(SectionShape::Pipe)] : nullptr;
}

const char* FieldName(int k) {
  static constexpr const char* names[] = {"Ｐ１", "Ｐ２", "Ｐ３", "Ｐ４"};
  return k >= 1 && k <= 4 ? names[k - 1] : "";
}

}  // namespace

SectionShapeVerdict SectionShapeJudge(int shape, const std::array<double, 4>& p,
                                      const std::array<std::string_view, 4>& texts) {
  SectionShapeVerdict v;
  const ShapeLimits* limits = LimitsOf(shape);
  if (limits == nullptr) return v;
  bool atLimit = false;
  for (int i = 0; i < limits->count; ++i) {
    const DimensionLimit& l = limits->limits[i];
    const double used = l.half ? 2 * p[At(l.field - 1)] : p[At(l.field - 1)];
    const double room = p[At(l.bound - 1)];
    if (used > room) {
      const std::string name = FieldName(l.field), bound = FieldName(l.bound);
      v.refusal = std::string(limits->shapeName) + "の" + name + "（" + l.name + "）の" + Quoted(texts[At(l.field - 1)]) +
                  "は範囲外です。" + name + "には" + bound + "（" + l.boundName + "）" + (l.half ? "の半分" : "") +
                  "以下の数値を入力して下さい。";
      v.field = l.field;
      return v;
    }
    atLimit = atLimit || used == room;
  }
  if (!atLimit) return v;
  // The hole is closed: the solid of the outline.
  constexpr SectionShape rectangle = SectionShape::Rectangle;
  switch (ShapeOf(shape)) {
    case SectionShape::Pipe: v = {{}, 0, SectionShape::Circle, p[0], 0}; break;
    case SectionShape::Box: v = {{}, 0, rectangle, p[0], p[1]}; break;    // B along y, H along z
    case SectionShape::WeakH: v = {{}, 0, rectangle, p[0], p[1]}; break;  // the web along y: H along y
    default: v = {{}, 0, rectangle, p[1], p[0]}; break;  // I, channel, angle: B along y, H along z
  }
  return v;
}

SectionShapeVerdict SectionShapeJudge(const SectionRecord& c) {
  const std::array<double, 5> p = SectionDimensionsOf(c, ValueOf);
  return SectionShapeJudge(c.Shape, {p[1], p[2], p[3], p[4]}, {c.P1Text, c.P2Text, c.P3Text, c.P4Text});
}

// ---- Positions along a member ---------------------------------------------------

namespace {

// A position at an end stays on the member whatever the last digits of its
// length: a point typed as the length of a sloping member, or a derived
// point kept in ten characters, may differ from the length worked out from
// the coordinates in its last digits (a millionth of the length is far below
// anything a structure shows; the analysis puts such a point at the end).
bool Past(double x, double L) { return x > L + 1e-6 * std::fabs(L); }

std::string LengthText(double L) { return vb::Trim(SignificantFormat(L)); }

const char* LoadFieldName(int k) {
  static constexpr const char* names[] = {"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"};
  return k >= 1 && k <= 8 ? names[k - 1] : "";
}

// The range a position field takes, as a refusal states it.
std::string PositionRange(bool ratio, double L) {
  return ratio ? "０～１の数値（部材の長さに対する比）" : "０以上、部材の長さ " + LengthText(L) + " 以下の数値";
}

std::string PositionWords(int k, std::string_view text, bool ratio, double L) {
  const std::string name = LoadFieldName(k);
  return name + "の" + Quoted(text) + "は範囲外です。" + name + "には" + PositionRange(ratio, L) + "を入力して下さい。";
}

// A band from `a` (field ka, from I) to `b` (field kb, from J) along a member
// of length L, both given as lengths: the refusal of the first end off the
// member, or of ends that cross; "".
std::string BandWords(const std::array<std::string, 7>& p, int ka, int kb, double a, double b, bool ratio, double L,
                      double span, int& field) {
  if (a < 0 || Past(a, span)) {
    field = ka;
    return PositionWords(ka, p[At(ka)], ratio, L);
  }
  if (b < 0 || Past(b, span)) {
    field = kb;
    return PositionWords(kb, p[At(kb)], ratio, L);
  }
  if (Past(a + b, span)) {
    field = kb;
    const std::string na = LoadFieldName(ka), nb = LoadFieldName(kb);
    return na + "の" + Quoted(p[At(ka)]) + "と" + nb + "の" + Quoted(p[At(kb)]) + "は範囲外です。" + na + "と" + nb +
           "の和には" + (ratio ? std::string("１") : "部材の長さ " + LengthText(L) + " ") + "以下の数値を入力して下さい。";
  }
  return {};
}

}  // namespace

bool MemberLoadPositionField(int type, int k) {
  const MemberLoadType* t = MemberLoadTypeOf(type);
  return t != nullptr && k >= 1 && k <= 6 && t->position[At(k)];
}

std::string MemberLoadPositionRefusal(const MemberLoadRecord& rec, double L, int& field) {
  field = 0;
  const MemberLoadType* type = MemberLoadTypeOf(rec.LoadType);
  if (type == nullptr) return {};
  const bool ratio = rec.LengthBasis == 1;
  const auto& t = rec.MemberLoadPText;
  double P[7] = {};
  for (int k = 1; k <= 6; ++k) P[k] = ValueOf(t[At(k)]);
  // Positions in lengths from their end; with basis 1 a ratio spans 0..1.
  const double span = ratio ? 1.0 : L;
  const auto point = [&](int k) -> std::string {
    if (P[k] >= 0 && !Past(P[k], span)) return {};
    field = k;
    return PositionWords(k, t[At(k)], ratio, L);
  };
  std::array<int, 2> at{};  // the type's positions, in order
  std::size_t positions = 0;
  for (int k = 1; k <= 6; ++k)
    if (type->position[At(k)] && positions < at.size()) at[positions++] = k;
  switch (type->places) {
    case MemberLoadPlaces::Points:
      // A point that carries nothing (the two values before it) has no
      // place to be refused for.
      for (std::size_t i = 0; i < positions; ++i)
        if (P[at[i] - 2] * P[at[i] - 1] != 0)
          if (std::string w = point(at[i]); !w.empty()) return w;
      return {};
    case MemberLoadPlaces::Point: return point(at[0]);
    case MemberLoadPlaces::Band: return BandWords(t, at[0], at[1], P[at[0]], P[at[1]], ratio, L, span, field);
    case MemberLoadPlaces::RampsAtEnds:
      if (P[1] >= 0 && !Past(2 * P[1], L)) return {};
      field = 1;
      return std::string("P1の") + Quoted(t[1]) + "は範囲外です。P1には０以上、部材の長さ " + LengthText(L) +
             " の半分以下の数値を入力して下さい。";
    case MemberLoadPlaces::None: return {};
  }
  return {};
}

std::string StressPointPositionRefusal(const StressPointRecord& rec, double L, int& field) {
  field = 0;
  if (rec.PointMethod != 1 && rec.PointMethod != 2) return {};
  const bool ratio = rec.PointMethod == 2;
  const double span = ratio ? 1.0 : L;
  for (int k = 1; k <= 8; ++k) {
    const double v = ValueOf(rec.PointText[At(k)]);
    if (v >= 0 && !Past(v, span)) continue;
    field = k;
    return PositionWords(k, rec.PointText[At(k)], ratio, L);
  }
  return {};
}

double FrameMemberLengthOf(int32_t memberNumber) {
  if (!UserNumberInRange(memberNumber)) return -1;
  int32_t row = MemberIndexByNumber[At(memberNumber)];
  const int32_t count = std::min<int32_t>(ModelHeader.FrameMemberCount, static_cast<int32_t>(FrameMemberTable.size()) - 1);
  if (row < 1 || row > count || FrameMemberTable[At(row)].MemberNo != memberNumber) {
    // The number map is rebuilt at a reindex; a row stored since is found by looking.
    row = 0;
    for (int32_t r = 1; r <= count && row == 0; ++r)
      if (FrameMemberTable[At(r)].MemberNo == memberNumber) row = r;
    if (row == 0) return -1;
  }
  const auto node = [](int32_t number) -> int32_t {
    if (!UserNumberInRange(number)) return 0;
    const int32_t r = NodeIndexByNumber[At(number)];
    return r >= 1 && r <= ModelHeader.NodeCount ? r : 0;
  };
  const int32_t a = node(MemberNodeI[At(row)]), b = node(MemberNodeJ[At(row)]);
  if (a == 0 || b == 0) return -1;
  const double dx = NodeX[At(b)] - NodeX[At(a)], dy = NodeY[At(b)] - NodeY[At(a)], dz = NodeZ[At(b)] - NodeZ[At(a)];
  return std::sqrt(dx * dx + dy * dy + dz * dz);
}

std::string MemberLoadRowName(std::string_view table, int32_t definition, int32_t row, int32_t member, double L) {
  return "荷重定義 " + std::to_string(definition) + " の" + std::string(table) + " " + std::to_string(row) + " 行目（部材 " +
         std::to_string(member) + "、長さ " + LengthText(L) + "）の";
}

std::string StressPointRowName(int32_t row, int32_t member, double L) {
  return "応力計算点 " + std::to_string(row) + " 行目（部材 " + std::to_string(member) + "、長さ " + LengthText(L) +
         "）の";
}

std::string OffMemberQuestion(int32_t row, int32_t col, int32_t member, double L, const std::string& words) {
  return CellRefusal(row, col, "部材 " + std::to_string(member) + "（長さ " + LengthText(L) + "）の" + words) +
         "\nこのままでは解析で拒否されます。このまま書き込みますか？";
}

std::vector<std::string> PositionsOffMembers(const std::vector<int32_t>& memberNumbers) {
  std::vector<std::string> off;
  std::unordered_map<int32_t, double> lengths;
  for (const int32_t n : memberNumbers) lengths.emplace(n, FrameMemberLengthOf(n));
  const auto lengthOf = [&](int32_t number) {
    const auto it = lengths.find(std::abs(number));
    return it == lengths.end() ? -1.0 : it->second;
  };
  const ModelHeaderRecord& h = ModelHeader;
  std::vector<int32_t> shown(At(std::max(h.LoadDefinitionCount, 0) + 1), 0);
  for (int32_t r = 1; r <= h.MemberLoadTotal && At(r) < MemberLoadTable.size(); ++r) {
    const MemberLoadRecord& rec = MemberLoadTable[At(r)];
    if (rec.LoadDef < 1 || rec.LoadDef > h.LoadDefinitionCount) continue;
    const int32_t row = ++shown[At(rec.LoadDef)];
    const double L = lengthOf(rec.MemberNo);
    int field = 0;
    if (L < 0) continue;
    if (const std::string words = MemberLoadPositionRefusal(rec, L, field); !words.empty())
      off.push_back(MemberLoadRowName("部材荷重", rec.LoadDef, row, std::abs(rec.MemberNo), L) + words);
  }
  for (int32_t r = 1; r <= h.StressPointCount && At(r) < StressPointTable.size(); ++r) {
    const StressPointRecord& rec = StressPointTable[At(r)];
    const double L = lengthOf(rec.MemberNo);
    int field = 0;
    if (L < 0) continue;
    if (const std::string words = StressPointPositionRefusal(rec, L, field); !words.empty())
      off.push_back(StressPointRowName(r, rec.MemberNo, L) + words);
  }
  return off;
}

std::string PositionsOffMembersWarning(std::string_view cause, const std::vector<int32_t>& memberNumbers) {
  if (memberNumbers.empty()) return {};
  const std::vector<std::string> off = PositionsOffMembers(memberNumbers);
  if (off.empty()) return {};
  constexpr std::size_t kShown = 5;
  std::string text = std::string(cause) + "、次の荷重または応力計算点が部材の外になりました。このままでは解析で拒否されます。";
  for (std::size_t k = 0; k < off.size() && k < kShown; ++k) text += "\n" + off[k];
  if (off.size() > kShown) text += "\nほか " + std::to_string(off.size() - kShown) + " 行";
  return text;
}

void PositionsOffMembersWarn(std::string_view cause, const std::vector<int32_t>& memberNumbers) {
  if (const std::string warning = PositionsOffMembersWarning(cause, memberNumbers); !warning.empty())
    platform::MsgBox(warning, platform::vbOKOnly + platform::vbExclamation);
}

void MovedNodesWarn(const std::vector<int32_t>& nodeNumbers) {
  std::unordered_set<int32_t> moved(nodeNumbers.begin(), nodeNumbers.end());
  std::vector<int32_t> members;
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount && At(r) < FrameMemberTable.size(); ++r)
    if (moved.count(MemberNodeI[At(r)]) != 0 || moved.count(MemberNodeJ[At(r)]) != 0)
      members.push_back(FrameMemberTable[At(r)].MemberNo);
  PositionsOffMembersWarn("節点の移動で部材の長さが変わり", members);
}

}  // namespace zelk::model
