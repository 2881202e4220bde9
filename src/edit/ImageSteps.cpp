#include "edit/ImageSteps.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "edit/CopyPlacement.h"
#include "model/HeldEdits.h"
#include "model/InclinedNodes.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelCapacity.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/NumberText.h"
#include "model/RecordFields.h"
#include "model/SameMoveNodes.h"
#include "model/SupportCounts.h"
#include "model/TextUtil.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {

using namespace zelk::model;

namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Components this close to 0 or 1 are taken as exactly that: the images of
// the axes by a quarter turn come out within round-off of the axes.
constexpr double AlongTolerance = 1e-9;

int32_t NodeRowOf(int32_t number) {
  if (!UserNumberInRange(number)) return 0;
  const int32_t r = NodeIndexByNumber[At(number)];
  return r >= 1 && r <= static_cast<int32_t>(NodeNumber.size()) - 1 && NodeNumber[At(r)] == number ? r : 0;
}

Vec3 PlaceOf(int32_t row) { return {NodeX[At(row)], NodeY[At(row)], NodeZ[At(row)]}; }

double Dot(const Vec3& a, const Vec3& b) { return a[0] * b[0] + a[1] * b[1] + a[2] * b[2]; }
Vec3 Cross(const Vec3& a, const Vec3& b) {
  return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}
Vec3 Unit(const Vec3& a) {
  const double n = std::sqrt(Dot(a, a));
  return n > 0 ? Vec3{a[0] / n, a[1] / n, a[2] / n} : Vec3{};
}
Vec3 Times(const Vec3& a, double s) { return {a[0] * s, a[1] * s, a[2] * s}; }

std::string AxisText(double v) { return vb::FixedWidth(SignificantFormat(std::abs(v) < 1e-12 ? 0 : v), 12); }
void AxisVectorWrite(FrameMemberRecord& m, const Vec3& v) {
  m.AxisP1Text = AxisText(v[0]);
  m.AxisP2Text = AxisText(v[1]);
  m.AxisP3Text = AxisText(v[2]);
}

// The value of a text with its sign turned: the typed digits kept.
std::string Negated(const std::string& text, std::size_t width) {
  const std::string t = vb::Trim(text);
  if (vb::Val(t) == 0) return text;
  std::string out = !t.empty() && t[0] == '-' ? t.substr(1) : !t.empty() && t[0] == '+' ? "-" + t.substr(1) : "-" + t;
  if (vb::Len(out) > static_cast<int>(width) || vb::Val(out) != -vb::Val(t))
    out = SignificantFormat(-vb::Val(t));
  return vb::FixedWidth(out, width);
}

// The names of groups, as the messages name them.
std::string GroupName(int32_t g) {
  const SameMoveGroupRecord& rec = SameMoveTable[At(g)];
  return std::to_string(g) + "（代表節点 " + std::to_string(std::abs(rec.RepresentativeNode())) + "）";
}

std::string NumbersText(const std::vector<int32_t>& numbers) {
  std::string names;
  for (const int32_t n : numbers) names += (names.empty() ? "" : ", ") + std::to_string(n);
  return names;
}

}  // namespace

std::string ScaledText(const std::string& text, double by, std::size_t width) {
  const double v = vb::Val(text);
  if (v == 0 || by == 1) return text;
  if (by == -1) return Negated(text, width);
  return vb::FixedWidth(SignificantFormat(v * by), width);
}

Vec3 Image::Moment(const Vec3& v) const {
  Vec3 t = Direction(v);
  if (mirrors)
    for (double& c : t) c = c == 0 ? 0.0 : -c;
  return t;
}

Vec3 Image::Axis(int k) const {
  Vec3 e{};
  e[At(k)] = 1;
  return Direction(e);
}

Image CopyImage(const CopyPlacement& rule, int32_t k) {
  Image image;
  image.place = [rule, k](const Vec3& p) { return rule.Position(k, p); };
  image.turn = [rule, k](const Vec3& v) { return rule.Direction(k, v); };
  image.turns = rule.Turns();
  image.mirrors = rule.Mirrors();
  return image;
}

std::optional<AxisMap> AxesOntoAxes(const Image& image) {
  AxisMap map;
  for (int k = 0; k < 3; ++k) {
    const Vec3 t = image.Axis(k);
    int found = -1;
    for (int j = 0; j < 3; ++j)
      if (std::abs(std::abs(t[At(j)]) - 1) < AlongTolerance) found = j;
    if (found < 0) return std::nullopt;
    map.to[At(k)] = found;
    map.sign[At(k)] = t[At(found)] < 0 ? -1 : 1;
  }
  return map;
}

namespace image_detail {

void VectorTextsImage(std::array<std::string*, 3> texts, bool moment, const Image& image) {
  if (!image.turns) return;
  Vec3 v{};
  for (std::size_t c = 0; c < 3; ++c) v[c] = vb::Val(*texts[c]);
  if (v == Vec3{}) return;
  Vec3 t = moment ? image.Moment(v) : image.Direction(v);
  // The components share the precision the field writes the largest of them
  // with: one below half its last place is round-off of the turn (or of
  // the texts an earlier turn wrote), and is the clean 0.
  const double unit = SignificantFormatUnit(std::max({std::abs(t[0]), std::abs(t[1]), std::abs(t[2])}));
  for (double& c : t)
    if (std::abs(c) < unit / 2) c = 0;
  for (std::size_t c = 0; c < 3; ++c) {
    if (t[c] == v[c]) continue;
    *texts[c] = t[c] == -v[c] ? Negated(*texts[c], 12) : vb::FixedWidth(SignificantFormat(t[c]), 12);
  }
}

}  // namespace image_detail

// ---- Nodes

NodeSupport NodeSupportOf(int32_t node) {
  NodeSupport s;
  if (const int32_t row = NodeRowOf(node); row != 0) {
    s.codes = NodeBoundaryTable[At(row)];
    s.values = NodeSupportValueTable[At(row)];
  }
  s.axes = InclinedAxesOf(node);
  if (const int32_t i = InclinedRowOf(node); i != 0) s.typed = InclinedNodeTable[At(i)];
  return s;
}

namespace {

// A code whose value is a forced displacement or rotation: it has a sense.
bool Forced(const NodeSupport& s, int k) {
  return s.codes.BoundaryCode(k) == 1 && vb::Val(s.values.SupportValueText[At(k)]) != 0;
}
// A code that holds one way only: it stands on its own axis, that way round.
bool OneSided(const NodeSupport& s, int k) { return s.codes.BoundaryCode(k) == 3 || s.codes.BoundaryCode(k) == 4; }

// The support given in frame `axes` (rows: the three directions the codes
// act along) written in the global axes, when the global axes can give it:
// each global axis lies in the span of directions that act alike (the same
// code and value, neither forced nor one-sided), or along one direction
// alone (a forced value taking the sign of the way it lies, a one-sided code
// only on its own axis, the same way round).
std::optional<NodeSupport> InGlobalAxes(const NodeSupport& s, const std::array<Vec3, 3>& axes) {
  NodeSupport out = s;
  out.axes.reset();
  for (const int first : {1, 4}) {
    for (int g = 0; g < 3; ++g) {
      bool placed = false;
      for (int k = 0; k < 3 && !placed; ++k) {
        const int dof = first + k;
        const double along = axes[At(k)][At(g)];
        if (std::abs(along) < AlongTolerance) continue;
        if (Forced(s, dof) || OneSided(s, dof)) {
          // Only the global axis it lies along takes it.
          if (std::abs(std::abs(along) - 1) > AlongTolerance) return std::nullopt;
          if (OneSided(s, dof) && (g != k || along < 0)) return std::nullopt;
          out.codes.BoundaryCode(first + g) = s.codes.BoundaryCode(dof);
          out.values.SupportValueText[At(first + g)] =
              along < 0 ? Negated(s.values.SupportValueText[At(dof)], 12) : s.values.SupportValueText[At(dof)];
          placed = true;
          continue;
        }
        // The global axis must lie in the span of the directions acting as this one.
        double inSpan = 0;
        for (int j = 0; j < 3; ++j) {
          const int other = first + j;
          if (s.codes.BoundaryCode(other) != s.codes.BoundaryCode(dof) || Forced(s, other) || OneSided(s, other) ||
              vb::Val(s.values.SupportValueText[At(other)]) != vb::Val(s.values.SupportValueText[At(dof)]))
            continue;
          inSpan += axes[At(j)][At(g)] * axes[At(j)][At(g)];
        }
        if (std::abs(inSpan - 1) > AlongTolerance) return std::nullopt;
        out.codes.BoundaryCode(first + g) = s.codes.BoundaryCode(dof);
        // The text as typed on the same axis when that acts alike, else the first found.
        const int same = first + g;
        const bool alike = s.codes.BoundaryCode(same) == s.codes.BoundaryCode(dof) && !Forced(s, same) &&
                           !OneSided(s, same) &&
                           vb::Val(s.values.SupportValueText[At(same)]) == vb::Val(s.values.SupportValueText[At(dof)]);
        out.values.SupportValueText[At(first + g)] = s.values.SupportValueText[At(alike ? same : dof)];
        placed = true;
      }
      if (!placed) return std::nullopt;
    }
  }
  model::SupportFlagSet(out.codes);
  return out;
}

}  // namespace

NodeSupport SupportImage(const NodeSupport& source, const Image& image) {
  if (!image.turns) return source;
  // The source's axes: the first as typed, the third square to the first
  // two, the second completing them (as the analysis reads them).
  Vec3 a1{1, 0, 0}, a2{0, 1, 0};
  if (source.axes) {
    a1 = (*source.axes)[0];
    a2 = (*source.axes)[1];
  }
  const double det = image.mirrors ? -1 : 1;
  // The image keeps the first and third axes the images of the source's;
  // a mirror reverses the second to keep them right-handed.
  const Vec3 i1 = image.Direction(a1), i2 = Times(image.Direction(a2), det);
  NodeSupport out = source;
  out.typed.reset();
  if (image.mirrors) {
    // Along the reversed second axis, a forced displacement changes sign;
    // a forced rotation, a pseudo-vector, changes sign about the other two.
    for (const int dof : {2, 4, 6})
      if (Forced(source, dof))
        out.values.SupportValueText[At(dof)] = Negated(source.values.SupportValueText[At(dof)], 12);
  }
  if (source.axes) {
    out.axes = std::array<AxisVector, 2>{i1, i2};
    return out;
  }
  const Vec3 u1 = Unit(i1), u3 = Unit(Cross(i1, i2)), u2 = Cross(u3, u1);
  if (std::optional<NodeSupport> global = InGlobalAxes(out, {u1, u2, u3})) return *global;
  out.axes = std::array<AxisVector, 2>{i1, i2};
  return out;
}

bool NodeSupportSet(int32_t node, const NodeSupport& support) {
  const int32_t row = NodeRowOf(node);
  if (row == 0) return true;
  if (support.axes && InclinedRowOf(node) == 0 && ModelHeader.InclinedNodeCount >= InclinedNodeBound) return false;
  if (support.axes && support.typed) {
    if (!InclinedAxesSet(node, support.axes)) return false;
    InclinedNodeTable[At(InclinedRowOf(node))] = InclinedRecordFor(node, *support.typed);
  } else if (!InclinedAxesSet(node, support.axes)) {
    return false;
  }
  NodeBoundaryTable[At(row)] = support.codes;
  NodeSupportValueTable[At(row)] = support.values;
  return true;
}

void NodeLoadImage(NodeLoadRecord& load, const Image& image) {
  RecordImageWork w;
  w.image = &image;
  RecordImage(load, NodeLoadFields, w);
}

// ---- Groups

std::optional<std::array<int32_t, 6>> TiesImage(const std::array<int32_t, 6>& ties, const Image& image) {
  if (!image.turns) return ties;
  std::array<int32_t, 6> out{};
  for (const int first : {0, 3}) {
    // Each global axis must lie in the span of the tied directions, or of
    // the free ones.
    for (int g = 0; g < 3; ++g) {
      double tied = 0, free = 0;
      for (int k = 0; k < 3; ++k) {
        const double along = image.Axis(k)[At(g)];
        (ties[At(first + k)] != 0 ? tied : free) += along * along;
      }
      if (std::abs(tied - 1) < AlongTolerance)
        out[At(first + g)] = 1;
      else if (std::abs(free - 1) >= AlongTolerance)
        return std::nullopt;
    }
  }
  return out;
}

std::vector<int32_t> GroupsNotTurned(const std::vector<int32_t>& nodes, const Image& image) {
  std::vector<int32_t> groups;
  if (!image.turns) return groups;
  const auto moved = [&](int32_t n) { return std::binary_search(nodes.begin(), nodes.end(), n); };
  const int32_t count = std::min(ModelHeader.SameMoveGroupCount, SameMoveBound);
  for (int32_t g = 1; g <= count; ++g) {
    const SameMoveGroupRecord& rec = SameMoveTable[At(g)];
    std::vector<int32_t> members = SameMoveDependentNodes(rec);
    members.push_back(std::abs(rec.RepresentativeNode()));
    const std::size_t inside = static_cast<std::size_t>(std::count_if(members.begin(), members.end(), moved));
    if (inside == 0) continue;
    if (rec.RepresentativeNode() < 0) {
      // A rigid floor ties the plan: it stays one while Z goes along Z.
      const Vec3 z = image.Axis(2);
      if (std::abs(std::abs(z[2]) - 1) > AlongTolerance) groups.push_back(g);
      continue;
    }
    std::array<int32_t, 6> ties{};
    for (int k = 1; k <= 6; ++k) ties[At(k - 1)] = rec.DirectionFlag(k) != 0 ? 1 : 0;
    const std::optional<std::array<int32_t, 6>> turned = TiesImage(ties, image);
    // A group partly moved ties its moved and its other nodes alike: only a
    // turn that leaves its ties as they are keeps it.
    if (!turned || (inside < members.size() && *turned != ties)) groups.push_back(g);
  }
  return groups;
}

std::string GroupsNotTurnedQuestion(const std::vector<int32_t>& groups) {
  std::string names;
  for (const int32_t g : groups) names += (names.empty() ? "" : ", ") + GroupName(g);
  return "同一変位・剛床グループ " + names +
         " の拘束方向は、この移動に合わせて回すことができません（一部の節点だけが移動するか、回した方向が座標軸の方向になりません）。\r"
         "拘束方向をそのままにして移動しますか？\r（いいえ：移動しません）";
}

std::vector<int32_t> GroupsOfCopy(const std::vector<int32_t>& copied, int32_t firstNew, const Image& image,
                                  std::vector<CopiedGroup>& images) {
  std::vector<int32_t> notCopied;
  const auto copyOf = [&](int32_t n) { return UserNumberInRange(n) ? copied[At(n)] : 0; };
  const int32_t count = std::min(ModelHeader.SameMoveGroupCount, SameMoveBound);
  for (int32_t g = 1; g <= count; ++g) {
    const SameMoveGroupRecord& rec = SameMoveTable[At(g)];
    const int32_t representative = std::abs(rec.RepresentativeNode());
    bool readable = true;
    const std::vector<int32_t> dependants = SameMoveDependentNodes(rec, &readable);
    // Only a group the copy holds whole, on nodes of its own: a group
    // merged into nodes that stood already would tie them twice.
    const auto fresh = [&](int32_t n) { return copyOf(n) >= firstNew; };
    if (!readable || dependants.empty() || !fresh(representative) || !std::all_of(dependants.begin(), dependants.end(), fresh))
      continue;
    SameMoveGroupRecord image_of{};
    // Every field as the table says it goes: nodes named by their copies,
    // the ties turned.
    bool tied = true;
    for (const char* field : SameMoveGroupFields) {
      const std::string_view name(field);
      switch (MotionOf<SameMoveGroupRecord>(name, name == "DirectionFlag" ? 1 : 0)) {
        case Motion::NodeNamed:
          if (name == "RepresentativeNode") {
            image_of.RepresentativeNode() = rec.RepresentativeNode() < 0 ? -copyOf(representative) : copyOf(representative);
          } else {
            std::vector<int32_t> nodes;
            for (const int32_t d : dependants) nodes.push_back(copyOf(d));
            SameMoveEntriesSet(image_of, SameMoveEntriesOf(nodes, copyOf(representative)));
          }
          break;
        case Motion::GroupTies: {
          if (rec.RepresentativeNode() < 0) {
            // A rigid floor ties the plan: it stays one while Z goes along Z.
            tied = std::abs(std::abs(image.Axis(2)[2]) - 1) < AlongTolerance;
            for (int k = 1; k <= 6; ++k) image_of.DirectionFlag(k) = rec.DirectionFlag(k);
            break;
          }
          std::array<int32_t, 6> ties{};
          for (int k = 1; k <= 6; ++k) ties[At(k - 1)] = rec.DirectionFlag(k) != 0 ? 1 : 0;
          const std::optional<std::array<int32_t, 6>> turned = TiesImage(ties, image);
          tied = turned.has_value();
          if (turned)
            for (int k = 1; k <= 6; ++k) image_of.DirectionFlag(k) = (*turned)[At(k - 1)];
          break;
        }
        case Motion::Kept: break;  // the count follows the entries
        default: throw std::logic_error("a group's field has no step for its motion");
      }
    }
    if (!tied) {
      notCopied.push_back(g);
      continue;
    }
    images.push_back({g, image_of});
  }
  return notCopied;
}

void CopiedGroupsAdd(const std::vector<CopiedGroup>& images, std::vector<int32_t>& notCopied) {
  for (const CopiedGroup& g : images) {
    if (ModelHeader.SameMoveGroupCount >= SameMoveBound) {
      if (std::find(notCopied.begin(), notCopied.end(), g.source) == notCopied.end()) notCopied.push_back(g.source);
      continue;
    }
    SameMoveTable[At(++ModelHeader.SameMoveGroupCount)] = g.image;
  }
}

std::string GroupsNotCopiedNote(const std::vector<int32_t>& groups) {
  std::string names;
  for (const int32_t g : groups) names += (names.empty() ? "" : ", ") + GroupName(g);
  return "同一変位・剛床グループ " + names +
         " は、複写の回転に合わせて拘束方向を回せないか、グループの数が上限のため、複写した節点には付けませんでした。";
}

// ---- Frame members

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

namespace {

// A member load's own fields (type, direction, factor and parameters) as
// the image carries them; the rows it becomes.
std::vector<MemberLoadRecord> MemberLoadFieldsImage(const MemberLoadRecord& row, const Vec3& sourceAxis,
                                                    const Vec3& senses, const Image& image, bool& unturned) {
  if (!image.turns) return {row};
  const int type = row.LoadType;
  MemberLoadRecord out = row;
  if (type == MemberLoadTemperature) {
    // The differences across the depth follow the local z and y axes.
    out.MemberLoadPText[2] = ScaledText(row.MemberLoadPText[2], senses[2], 12);
    out.MemberLoadPText[4] = ScaledText(row.MemberLoadPText[4], senses[1], 12);
    return {out};
  }
  const MemberLoadType* kind = MemberLoadTypeOf(type);
  const bool moment = kind != nullptr && kind->moment;
  const double factor = vb::Val(row.FactorText) == 0 ? 1.0 : vb::Val(row.FactorText);
  const auto withFactor = [&](MemberLoadRecord r, double by) {
    if (by == -1) r.FactorText = vb::Trim(r.FactorText).empty() ? vb::FixedWidth("-1", 12) : Negated(r.FactorText, 12);
    else if (by != 1) r.FactorText = vb::FixedWidth(SignificantFormat(factor * by), 12);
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
  const MemberLoadParts parts = kind != nullptr ? kind->parts : MemberLoadParts::Distributed;
  std::vector<MemberLoadRecord> split;
  const auto part = [&](int direction, double by) {
    if (by == 0) return;  // a factor of 0 would read as 1
    MemberLoadRecord p = row;
    p.LoadDirection = static_cast<int16_t>(direction);
    split.push_back(withFactor(p, by));
  };
  // Over the projected length the distributed parts scale by the part of
  // the member square to the load, the point parts do not.
  const double along = sourceAxis[At((dir - 4) % 3)];
  const double projection = std::sqrt(std::max(0.0, 1 - along * along));
  if (dir <= 6 && parts == MemberLoadParts::Mixed) {
    // A load over the image's projected length along axis j scales its
    // distributed parts by the image's own projection p'; one over the
    // member's length by 1: f over the one and g over the other give the
    // source's projection p to the distributed parts and 1 to the points
    // when f p' + g = p t and f + g = t.
    const Vec3 axis = image.Direction(sourceAxis);
    for (std::size_t j = 0; j < 3; ++j) {
      if (std::abs(t[j]) < 1e-12) continue;
      const double imageProjection = std::sqrt(std::max(0.0, 1 - axis[j] * axis[j]));
      if (std::abs(1 - imageProjection) < 1e-12) {
        if (std::abs(1 - projection) < 1e-12) {
          part(7 + static_cast<int>(j), t[j]);
          continue;
        }
        unturned = true;
        return {row};
      }
      const double f = t[j] * (1 - projection) / (1 - imageProjection);
      part(4 + static_cast<int>(j), f);
      part(7 + static_cast<int>(j), t[j] - f);
    }
    return split;
  }
  const double scale = dir <= 6 && parts == MemberLoadParts::Distributed ? projection : 1;
  for (std::size_t j = 0; j < 3; ++j)
    if (std::abs(t[j]) >= 1e-12) part(7 + static_cast<int>(j), t[j] * scale);
  return split;
}

}  // namespace

std::vector<MemberLoadRecord> MemberLoadImage(const MemberLoadRecord& row, const Vec3& sourceAxis, const Vec3& senses,
                                              const Image& image, bool& unturned) {
  std::vector<MemberLoadRecord> rows{row};
  RecordImageWork w;
  w.image = &image;
  w.senses = senses;
  w.together = [&](Motion m) {
    if (m == Motion::MemberLoad) rows = MemberLoadFieldsImage(row, sourceAxis, senses, image, unturned);
  };
  MemberLoadRecord walked = row;
  RecordImage(walked, MemberLoadFields, w);
  // The fields walked alone (the member's number) stand in every row.
  for (MemberLoadRecord& r : rows) r.MemberNo = walked.MemberNo;
  return rows;
}

CmqLoadRecord CmqImage(const CmqLoadRecord& row, const Vec3& senses, const Image& image) {
  CmqLoadRecord out = row;
  RecordImageWork w;
  w.image = &image;
  w.senses = senses;
  RecordImage(out, CmqLoadFields, w);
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
  return "部材 " + NumbersText(members) +
         " の材軸の参照節点（参照点）は移動する節点に含まれていません。"
         "参照節点（参照点）も部材と同じように移動しますか？\r"
         "（いいえ：参照節点（参照点）は元の位置のままです）";
}

std::string MovedReferencesQuestion(const std::vector<int32_t>& members) {
  return "部材 " + NumbersText(members) +
         " の材軸の参照節点が移動します。部材の材軸も参照節点に合わせて回しますか？\r"
         "（いいえ：材軸は今の向きのままです。参照節点の今の位置を参照点とします）";
}

namespace {

// The unit vector from end I to end J of a member row, as the nodes stand.
Vec3 MemberDirection(int32_t r) {
  const int32_t i = NodeRowOf(MemberNodeI[At(r)]), j = NodeRowOf(MemberNodeJ[At(r)]);
  if (i == 0 || j == 0) return {};
  const Vec3 a = PlaceOf(i), b = PlaceOf(j);
  return Unit({b[0] - a[0], b[1] - a[1], b[2] - a[2]});
}

}  // namespace

std::vector<int32_t> UnturnableLoadMembers(const std::vector<int32_t>& rows, const Image& image) {
  std::vector<int32_t> members;
  if (!image.turns) return members;
  std::set<int32_t> numbers;
  for (const int32_t r : rows)
    if (r >= 1 && r <= ModelHeader.FrameMemberCount) numbers.insert(FrameMemberTable[At(r)].MemberNo);
  for (int32_t l = 1; l <= std::min(ModelHeader.MemberLoadTotal, MemberLoadCapacity); ++l) {
    const MemberLoadRecord& row = MemberLoadTable[At(l)];
    const int32_t number = std::abs(row.MemberNo);
    if (numbers.count(number) == 0 || !UserNumberInRange(number)) continue;
    bool unturned = false;
    MemberLoadImage(row, MemberDirection(MemberIndexByNumber[At(number)]), Vec3{1, 1, 1}, image, unturned);
    if (unturned && std::find(members.begin(), members.end(), number) == members.end()) members.push_back(number);
  }
  return members;
}

MovedReferences::MovedReferences(const std::vector<int32_t>& nodes) {
  std::vector<int32_t> moved = nodes;
  std::sort(moved.begin(), moved.end());
  const auto in = [&](int32_t n) { return std::binary_search(moved.begin(), moved.end(), n); };
  std::vector<int32_t> rows, numbers;
  std::vector<std::array<double, 3>> places;
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) {
    const FrameMemberRecord& m = FrameMemberTable[At(r)];
    if (m.AxisMethod != 1 && m.AxisMethod != 2) continue;
    const double ref = vb::Val(m.AxisP1Text);
    if (ref < 1 || ref > MaxUserNumber) continue;
    const auto node = static_cast<int32_t>(std::nearbyint(ref));
    const int32_t refRow = NodeRowOf(node);
    // A member moved with its reference turns as the move's image.
    if (refRow == 0 || !in(node) || (in(MemberNodeI[At(r)]) && in(MemberNodeJ[At(r)]))) continue;
    rows.push_back(r);
    numbers.push_back(m.MemberNo);
    places.push_back(PlaceOf(refRow));
  }
  if (rows.empty() || platform::MsgBox(MovedReferencesQuestion(numbers), platform::vbYesNo) == platform::vbYes) return;
  rows_ = std::move(rows);
  places_ = std::move(places);
}

void MovedReferences::Keep() const {
  for (std::size_t k = 0; k < rows_.size(); ++k) {
    FrameMemberRecord& m = FrameMemberTable[At(rows_[k])];
    m.AxisMethod = static_cast<int16_t>(m.AxisMethod + 2);
    AxisVectorWrite(m, places_[k]);
  }
}

std::string UnturnableLoadsMessage(const std::vector<int32_t>& members, bool copy) {
  return "部材 " + NumbersText(members) +
         " の投影長さに対する全体座標方向の部材荷重（分布荷重と集中荷重を含むタイプ）は、" +
         std::string(copy ? "複写先" : "移動先") +
         "の部材が荷重の方向に直交するため、その向きに回すことができません。" + (copy ? "複写" : "移動") +
         "しませんでした。";
}

model::NodeMotion NodeMotionOf(const Image& image, const std::vector<int32_t>& nodes) {
  NodeMotion m;
  m.nodes = nodes;
  std::sort(m.nodes.begin(), m.nodes.end());
  m.wholeModel = static_cast<int32_t>(m.nodes.size()) >= ModelHeader.NodeCount;
  for (int k = 0; k < 3; ++k) {
    const Vec3 axis = image.Axis(k);
    for (std::size_t i = 0; i < 3; ++i) m.linear[i][At(k)] = axis[i];
  }
  m.shift = image.Position({0, 0, 0});
  return m;
}

MovedPart::MovedPart(const std::vector<int32_t>& nodes) : nodes_(nodes) {
  std::sort(nodes_.begin(), nodes_.end());
  const auto moved = [this](int32_t n) { return std::binary_search(nodes_.begin(), nodes_.end(), n); };
  for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) {
    if (!moved(MemberNodeI[At(r)]) || !moved(MemberNodeJ[At(r)])) continue;
    members_.push_back(r);
    axes_.push_back(MemberAxesOf(r));
    directions_.push_back(MemberDirection(r));
  }
}

bool MovedPart::Agreed(const Image& image) const {
  if (const std::vector<int32_t> unturnable = UnturnableLoadMembers(members_, image); !unturnable.empty()) {
    platform::MsgBox(UnturnableLoadsMessage(unturnable, false));
    return false;
  }
  if (const std::vector<int32_t> groups = GroupsNotTurned(nodes_, image); !groups.empty())
    return platform::MsgBox(GroupsNotTurnedQuestion(groups), platform::vbYesNo) == platform::vbYes;
  return true;
}

void MovedPart::Follow(const Image& image) {
  const auto moved = [this](int32_t n) { return std::binary_search(nodes_.begin(), nodes_.end(), n); };
  auto& h = ModelHeader;
  bool full = false;
  for (const int32_t n : nodes_) full = !NodeSupportSet(n, SupportImage(NodeSupportOf(n), image)) || full;
  if (full) platform::MsgBox(CapacityMessage(CapacityKind::InclinedNode));
  for (int32_t l = 1; l <= std::min<int32_t>(h.NodeLoadTotal, NodeLoadCapacity); ++l)
    if (moved(NodeLoadTable[At(l)].LoadNode)) NodeLoadImage(NodeLoadTable[At(l)], image);

  // The groups whose nodes all move tie the turned directions (the others
  // were asked about before the move).
  if (image.turns) {
    for (int32_t g = 1; g <= std::min(h.SameMoveGroupCount, SameMoveBound); ++g) {
      SameMoveGroupRecord& rec = SameMoveTable[At(g)];
      const std::vector<int32_t> dependants = SameMoveDependentNodes(rec);
      if (!moved(std::abs(rec.RepresentativeNode())) || !std::all_of(dependants.begin(), dependants.end(), moved))
        continue;
      if (rec.RepresentativeNode() < 0 || MotionOf<SameMoveGroupRecord>("DirectionFlag", 1) != Motion::GroupTies)
        continue;  // a rigid floor ties the plan whichever way it turns
      std::array<int32_t, 6> ties{};
      for (int k = 1; k <= 6; ++k) ties[At(k - 1)] = rec.DirectionFlag(k) != 0 ? 1 : 0;
      if (const auto turned = TiesImage(ties, image))
        for (int k = 1; k <= 6; ++k) rec.DirectionFlag(k) = (*turned)[At(k - 1)];
    }
  }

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

  for (std::size_t k = 0; k < members_.size(); ++k) {
    const int32_t r = members_[k];
    bool pointed = false;
    RecordImageWork w;
    w.image = &image;
    w.together = [&](Motion m) {
      if (m == Motion::MemberAxis) AxisImage(r, axes_[k], image, reference, pointed);
    };
    RecordImage(FrameMemberTable[At(r)], FrameMemberFields, w);
    const Vec3 senses = LocalSenses(axes_[k], MemberAxesOf(r), image);
    const int32_t number = FrameMemberTable[At(r)].MemberNo;
    for (int32_t c = 1; c <= std::min(h.CmqLoadTotal, CmqLoadCapacity); ++c)
      if (std::abs(CmqLoadTable[At(c)].MemberNo) == number) CmqLoadTable[At(c)] = CmqImage(CmqLoadTable[At(c)], senses, image);
    const int32_t rows = std::min(h.MemberLoadTotal, MemberLoadCapacity);
    for (int32_t l = 1; l <= rows; ++l) {
      if (std::abs(MemberLoadTable[At(l)].MemberNo) != number) continue;
      // Refused before the move when it cannot turn.
      bool kept = false;
      std::vector<MemberLoadRecord> images = MemberLoadImage(MemberLoadTable[At(l)], directions_[k], senses, image, kept);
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
}

}  // namespace zelk::edit
