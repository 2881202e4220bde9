#include "edit/ImageSteps.h"

#include <algorithm>
#include <cmath>

#include "edit/FrmMemberCopy.h"
#include "model/InclinedNodes.h"
#include "model/ModelCapacity.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// A text holding the value of `text` times `by`; as typed when that is the
// same value.
std::string Scaled(const std::string& text, double by, std::size_t width) {
  const double v = vb::Val(text);
  if (v == 0 || by == 1) return text;
  return vb::FixedWidth(SignificantFormat(v * by), width);
}

int32_t NodeRowOf(int32_t number) {
  if (!UserNumberInRange(number)) return 0;
  const int32_t r = NodeIndexByNumber[At(number)];
  return r >= 1 && r <= static_cast<int32_t>(NodeNumber.size()) - 1 && NodeNumber[At(r)] == number ? r : 0;
}

Vec3 PlaceOf(int32_t row) { return {NodeX[At(row)], NodeY[At(row)], NodeZ[At(row)]}; }

std::string AxisText(double v) { return vb::FixedWidth(SignificantFormat(std::abs(v) < 1e-12 ? 0 : v), 12); }
void AxisVectorWrite(FrameMemberRecord& m, const Vec3& v) {
  m.AxisP1Text = AxisText(v[0]);
  m.AxisP2Text = AxisText(v[1]);
  m.AxisP3Text = AxisText(v[2]);
}

// The support acts differently along the three translations or the three
// rotations: a turn changes which global direction each acts along.
bool Directional(int32_t row) {
  const NodeBoundaryRecord& b = NodeBoundaryTable[At(row)];
  const NodeSupportValueRecord& v = NodeSupportValueTable[At(row)];
  for (const int first : {1, 4})
    for (int k = first + 1; k <= first + 2; ++k)
      if (b.BoundaryCode(k) != b.BoundaryCode(first) ||
          vb::Val(v.SupportValueText[At(k)]) != vb::Val(v.SupportValueText[At(first)]))
        return true;
  return false;
}

}  // namespace

Vec3 Image::Moment(const Vec3& v) const {
  Vec3 t = Direction(v);
  if (mirrors)
    for (double& c : t) c = c == 0 ? 0.0 : -c;
  return t;
}

Image CopyImage(const CopyPlacement& rule, int32_t k) {
  Image image;
  image.place = [rule, k](const Vec3& p) { return rule.Position(k, p); };
  image.turn = [rule, k](const Vec3& v) { return rule.Direction(k, v); };
  image.turns = rule.Turns();
  image.mirrors = rule.Mirrors();
  return image;
}

bool SupportAxesImage(int32_t from, int32_t to, const Image& image) {
  if (const int32_t axesRow = InclinedRowOf(from); axesRow != 0) {
    if (!image.turns) {
      // A translation keeps the texts as typed.
      if (from == to) return true;
      const InclinedNodeRecord source = InclinedNodeTable[At(axesRow)];
      if (!InclinedAxesSet(to, *InclinedAxesOf(from))) return false;
      InclinedNodeTable[At(InclinedRowOf(to))] = InclinedRecordFor(to, source);
      return true;
    }
    const auto axes = *InclinedAxesOf(from);
    return InclinedAxesSet(to, std::array<AxisVector, 2>{image.Direction(axes[0]), image.Direction(axes[1])});
  }
  const int32_t row = NodeRowOf(from);
  if (!image.turns || row == 0 || !Directional(row)) return true;
  const Vec3 x = image.Direction({1, 0, 0}), y = image.Direction({0, 1, 0});
  // Turned onto themselves (a turn about Z by a whole turn, a mirror in a
  // plane of the axes), the global axes need no row.
  const auto along = [](const Vec3& v, std::size_t a) { return std::abs(v[a] - 1) < 1e-12; };
  if (along(x, 0) && along(y, 1) && std::abs(image.Direction({0, 0, 1})[2] - 1) < 1e-12) return true;
  return InclinedAxesSet(to, std::array<AxisVector, 2>{x, y});
}

void NodeLoadImage(NodeLoadRecord& load, const Image& image) {
  if (!image.turns) return;
  for (const std::size_t first : {std::size_t{1}, std::size_t{4}}) {
    Vec3 v{};
    for (std::size_t c = 0; c < 3; ++c) v[c] = vb::Val(load.LoadValueText[first + c]);
    if (v == Vec3{}) continue;
    const Vec3 t = first == 1 ? image.Direction(v) : image.Moment(v);
    for (std::size_t c = 0; c < 3; ++c)
      if (t[c] != v[c]) load.LoadValueText[first + c] = vb::FixedWidth(SignificantFormat(t[c]), 12);
  }
}

AxisMatrix MemberAxesOf(int32_t r) {
  AxisMatrix m{};
  double length = 0;
  MemberLocalAxis(m, r, NodeRowOf(MemberNodeI[At(r)]), NodeRowOf(MemberNodeJ[At(r)]), length);
  return m;
}

Vec3 LocalSenses(const AxisMatrix& was, const AxisMatrix& now, const Image& image) {
  Vec3 senses{1, 1, 1};
  if (!image.turns) return senses;
  for (std::size_t a = 1; a <= 3; ++a) {
    const Vec3 t = image.Direction({was[a][1], was[a][2], was[a][3]});
    if (t[0] * now[a][1] + t[1] * now[a][2] + t[2] * now[a][3] < 0) senses[a - 1] = -1;
  }
  return senses;
}

std::vector<MemberLoadRecord> MemberLoadImage(const MemberLoadRecord& row, const Vec3& sourceAxis, const Vec3& senses,
                                              const Image& image, bool& unturned) {
  if (!image.turns) return {row};
  const int type = row.LoadType;
  MemberLoadRecord out = row;
  if (type == MemberLoadTemperature) {
    // The differences across the depth follow the local z and y axes.
    out.MemberLoadPText[2] = Scaled(row.MemberLoadPText[2], senses[2], 12);
    out.MemberLoadPText[4] = Scaled(row.MemberLoadPText[4], senses[1], 12);
    return {out};
  }
  const MemberLoadType* kind = MemberLoadTypeOf(type);
  const bool moment = kind != nullptr && kind->moment;
  const double factor = vb::Val(row.FactorText) == 0 ? 1.0 : vb::Val(row.FactorText);
  const auto withFactor = [&](MemberLoadRecord r, double by) {
    if (by != 1) r.FactorText = vb::FixedWidth(SignificantFormat(factor * by), 12);
    return r;
  };
  const int dir = row.LoadDirection;
  if (dir >= 1 && dir <= 3) {
    const double sense = senses[At(dir - 1)] * (moment && image.mirrors ? -1 : 1);
    return {withFactor(out, sense)};
  }
  if (dir < 4 || dir > 9) return {out};
  Vec3 e{};
  e[At((dir - 4) % 3)] = 1;
  const Vec3 t = moment ? image.Moment(e) : image.Direction(e);
  const int base = dir <= 6 ? 4 : 7;
  for (std::size_t j = 0; j < 3; ++j) {
    if (std::abs(std::abs(t[j]) - 1) > 1e-12) continue;
    out.LoadDirection = static_cast<int16_t>(base + static_cast<int>(j));
    return {withFactor(out, t[j] < 0 ? -1 : 1)};
  }
  // A load over the projected length scales its distributed parts by the
  // projection, its point loads not: a type with both keeps its direction.
  const MemberLoadParts parts = kind != nullptr ? kind->parts : MemberLoadParts::Distributed;
  if (dir <= 6 && parts == MemberLoadParts::Mixed) {
    unturned = true;
    return {out};
  }
  double projection = 1;
  if (dir <= 6 && parts == MemberLoadParts::Distributed) {
    const double along = sourceAxis[At((dir - 4) % 3)];
    projection = std::sqrt(std::max(0.0, 1 - along * along));
  }
  std::vector<MemberLoadRecord> split;
  for (std::size_t j = 0; j < 3; ++j) {
    if (std::abs(t[j]) < 1e-12) continue;
    MemberLoadRecord part = row;
    part.LoadDirection = static_cast<int16_t>(7 + static_cast<int>(j));
    split.push_back(withFactor(part, t[j] * projection));
  }
  return split;
}

CmqLoadRecord CmqImage(const CmqLoadRecord& row, const Vec3& senses, const Image& image) {
  if (!image.turns) return row;
  const double turn = image.mirrors ? -1 : 1;
  const double my = senses[1] * turn, mz = senses[2] * turn;
  // Moy, Moz, iMy, iMz, iQx, iQy, iQz, jMy, jMz, jQx, jQy, jQz.
  const std::array<double, 13> by{0, my, mz, my, mz, senses[0], senses[1], senses[2], my, mz, senses[0], senses[1], senses[2]};
  CmqLoadRecord out = row;
  for (std::size_t c = 1; c <= 12; ++c) out.CmqValueText[c] = Scaled(row.CmqValueText[c], by[c], 12);
  return out;
}

void AxisImage(int32_t r, const AxisMatrix& was, const Image& image, const AxisReference& reference, bool& pointed) {
  FrameMemberRecord& m = FrameMemberTable[At(r)];
  const int32_t method = m.AxisMethod;
  if (method == 1 || method == 2) {
    const double ref = vb::Val(m.AxisP1Text);
    const int32_t refRow =
        ref >= 1 && ref <= MaxUserNumber ? NodeRowOf(static_cast<int32_t>(std::nearbyint(ref))) : 0;
    if (refRow == 0) return;  // no node to follow
    const Vec3 place = image.Position(PlaceOf(refRow));
    const int32_t node = reference.node(NodeNumber[At(refRow)], place);
    if (node < 0) return;
    if (node == 0) {
      m.AxisMethod = static_cast<int16_t>(method + 2);
      AxisVectorWrite(m, place);
      pointed = true;
      return;
    }
    m.AxisP1Text = vb::FixedWidth(vb::CStr(static_cast<long>(node)), 12);
    return;
  }
  const Vec3 p{vb::Val(m.AxisP1Text), vb::Val(m.AxisP2Text), vb::Val(m.AxisP3Text)};
  if (method == 3 || method == 4) {
    if (reference.pointFollows) AxisVectorWrite(m, image.Position(p));
    return;
  }
  if (!image.turns) return;
  if (method == 5 || method == 6) {
    AxisVectorWrite(m, image.Direction(p));
    return;
  }
  if (method > 0) return;
  const AxisMatrix now = MemberAxesOf(r);
  const Vec3 y = image.Direction({was[2][1], was[2][2], was[2][3]});
  const double cx = y[1] * now[2][3] - y[2] * now[2][2], cy = y[2] * now[2][1] - y[0] * now[2][3],
               cz = y[0] * now[2][2] - y[1] * now[2][1];
  if (std::sqrt(cx * cx + cy * cy + cz * cz) < 1e-9) return;  // the angle gives the turned axes
  m.AxisMethod = 5;
  AxisVectorWrite(m, y);
}

std::string StayingReferencesQuestion(const std::vector<int32_t>& members) {
  std::string names;
  for (const int32_t n : members) names += (names.empty() ? "" : ", ") + std::to_string(n);
  return "部材 " + names +
         " の材軸の参照節点（参照点）は移動する節点に含まれていません。"
         "参照節点（参照点）も部材と同じように移動しますか？\r"
         "（いいえ：参照節点（参照点）は元の位置のままです）";
}

MovedPart::MovedPart(const std::vector<int32_t>& nodes) : nodes_(nodes) {
  std::sort(nodes_.begin(), nodes_.end());
  const auto moved = [this](int32_t n) { return std::binary_search(nodes_.begin(), nodes_.end(), n); };
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) {
    if (!moved(MemberNodeI[At(r)]) || !moved(MemberNodeJ[At(r)])) continue;
    members_.push_back(r);
    axes_.push_back(MemberAxesOf(r));
    const Vec3 i = PlaceOf(NodeRowOf(MemberNodeI[At(r)])), j = PlaceOf(NodeRowOf(MemberNodeJ[At(r)]));
    const double length = std::hypot(j[0] - i[0], j[1] - i[1], j[2] - i[2]);
    directions_.push_back(length > 0 ? Vec3{(j[0] - i[0]) / length, (j[1] - i[1]) / length, (j[2] - i[2]) / length}
                                     : Vec3{});
  }
}

void MovedPart::Follow(const Image& image) {
  const auto moved = [this](int32_t n) { return std::binary_search(nodes_.begin(), nodes_.end(), n); };
  auto& h = ModelHeader;
  bool full = false;
  for (const int32_t n : nodes_) full = !SupportAxesImage(n, n, image) || full;
  if (full) platform::MsgBox(CapacityMessage(CapacityKind::InclinedNode));
  for (int32_t l = 1; l <= std::min<int32_t>(h.NodeLoadTotal, NodeLoadCapacity); ++l)
    if (moved(NodeLoadTable[At(l)].LoadNode)) NodeLoadImage(NodeLoadTable[At(l)], image);

  // References that stay where they are while their members move.
  std::vector<int32_t> staying;
  for (const int32_t r : members_) {
    const FrameMemberRecord& m = FrameMemberTable[At(r)];
    const bool node = (m.AxisMethod == 1 || m.AxisMethod == 2) && !moved(static_cast<int32_t>(vb::Val(m.AxisP1Text)));
    if (node || m.AxisMethod == 3 || m.AxisMethod == 4) staying.push_back(m.MemberNo);
  }
  const bool follow =
      !staying.empty() && platform::MsgBox(StayingReferencesQuestion(staying), platform::vbYesNo) == platform::vbYes;
  AxisReference reference{[&](int32_t n, const Vec3&) { return moved(n) ? n : follow ? 0 : -1; }, follow};

  std::vector<int32_t> unturned;
  for (std::size_t k = 0; k < members_.size(); ++k) {
    const int32_t r = members_[k];
    bool pointed = false;
    AxisImage(r, axes_[k], image, reference, pointed);
    const Vec3 senses = LocalSenses(axes_[k], MemberAxesOf(r), image);
    const int32_t number = FrameMemberTable[At(r)].MemberNo;
    for (int32_t c = 1; c <= std::min(h.CmqLoadTotal, CmqLoadCapacity); ++c)
      if (std::abs(CmqLoadTable[At(c)].MemberNo) == number) CmqLoadTable[At(c)] = CmqImage(CmqLoadTable[At(c)], senses, image);
    const int32_t rows = std::min(h.MemberLoadTotal, MemberLoadCapacity);
    for (int32_t l = 1; l <= rows; ++l) {
      if (std::abs(MemberLoadTable[At(l)].MemberNo) != number) continue;
      bool kept = false;
      std::vector<MemberLoadRecord> images = MemberLoadImage(MemberLoadTable[At(l)], directions_[k], senses, image, kept);
      if (kept && (unturned.empty() || unturned.back() != number)) unturned.push_back(number);
      if (images.empty()) continue;
      MemberLoadTable[At(l)] = images.front();
      for (std::size_t p = 1; p < images.size(); ++p) {
        if (++h.MemberLoadTotal > MemberLoadCapacity) MemberLoadTableGrow();
        const int32_t def = images[p].LoadDef;
        if (def >= 1 && def <= h.LoadDefinitionCount) ++LoadDefinitionTable[At(def)].MemberLoadCount;
        MemberLoadTable[At(h.MemberLoadTotal)] = images[p];
      }
    }
  }
  if (!unturned.empty()) {
    std::string names;
    for (const int32_t n : unturned) names += (names.empty() ? "" : ", ") + std::to_string(n);
    platform::MsgBox("部材 " + names +
                     " の投影長さに対する全体座標方向の部材荷重（分布荷重と集中荷重を含むタイプ）は、"
                     "移動先の向きに回せないため元の方向のままとしました。");
  }
}

}  // namespace zelk::edit
