#include "analysis/ConditionFollow.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <stdexcept>

#include "analysis/OptionConditions.h"
#include "model/FieldMotions.h"
#include "model/TextUtil.h"
#include "platform/vb/Vb.h"

namespace zelk::analysis {

using model::Motion;
using model::NodeMotion;

namespace {

constexpr double kPi = 3.14159265358979323846;
// Within round-off of the axes: a quarter turn's cosines.
constexpr double kAlong = 1e-9;

int RoundedCount(const std::string& text) {
  const double v = vb::RoundHalfEven(vb::Val(text));
  return v < 0 ? 0 : v > 32767 ? 32768 : static_cast<int>(v);
}

Motion EigenColumn(const char* name) { return model::MotionIn(model::field_motions::EigenConditions, name); }
Motion StoreyColumn(const char* name) { return model::MotionIn(model::field_motions::StoreyConditions, name); }

// The plan part of a motion that keeps Z along Z (either way): what a turn
// does to directions in plan. False when Z tilts.
bool PlanOf(const NodeMotion& m, double p[2][2]) {
  if (std::abs(std::abs(m.linear[2][2]) - 1) > kAlong) return false;
  p[0][0] = m.linear[0][0];
  p[0][1] = m.linear[0][1];
  p[1][0] = m.linear[1][0];
  p[1][1] = m.linear[1][1];
  return true;
}

// 1: X stays along X; 2: X goes along Y (and Y along X); 0: neither.
int AxesInPlan(const double p[2][2]) {
  if (std::abs(std::abs(p[0][0]) - 1) < kAlong && std::abs(std::abs(p[1][1]) - 1) < kAlong) return 1;
  if (std::abs(std::abs(p[1][0]) - 1) < kAlong && std::abs(std::abs(p[0][1]) - 1) < kAlong) return 2;
  return 0;
}

// A cell (X, Y) in plan turned by p (and moved by `shift` for a place);
// false when a value does not fit its width.
bool PlanCellsTurn(std::string& x, std::string& y, const double p[2][2], const double shift[2], int widthX,
                   int widthY) {
  if (vb::Trim(x).empty() && vb::Trim(y).empty()) return true;
  const double vx = vb::Val(x), vy = vb::Val(y);
  const double tx = p[0][0] * vx + p[0][1] * vy + shift[0], ty = p[1][0] * vx + p[1][1] * vy + shift[1];
  // A value the motion leaves, as its field holds it, keeps its text as
  // typed (a blank one too).
  const auto image = [](const std::string& text, double was, double now, int width, std::string& out) {
    out = FittedNumberText(now, width, 1e-7);
    if (now == was || (!out.empty() && out == FittedNumberText(was, width, 1e-7))) {
      out = text;
      return true;
    }
    return !out.empty();
  };
  std::string nx, ny;
  if (!image(x, vx, tx, widthX, nx) || !image(y, vy, ty, widthY, ny)) return false;
  x = nx;
  y = ny;
  return true;
}

std::vector<std::string> Joined(const std::vector<std::string>& lines, const std::vector<std::string>& head,
                                const std::vector<int>& headWidths, const std::vector<std::vector<std::string>>& rows,
                                const std::vector<int>& rowWidths, std::string& cannot) {
  std::vector<std::string> out = lines;
  std::string line;
  if (FixedColumnsJoin(head, headWidths, line) >= 0) {
    cannot = "値が欄の幅に収まらないため";
    return lines;
  }
  // A line whose cells the edits left keeps its text as it stands.
  if (head != FixedColumnsCut(lines[0], headWidths)) out[0] = line;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (FixedColumnsJoin(rows[r], rowWidths, line) >= 0) {
      cannot = "値が欄の幅に収まらないため";
      return lines;
    }
    if (rows[r] != FixedColumnsCut(lines[r + 1], rowWidths)) out[r + 1] = line;
  }
  return out;
}

}  // namespace

std::string MassNodeRenumbered(const std::string& field, const std::unordered_map<int32_t, int32_t>& renumbered) {
  const std::string t = vb::Trim(field);
  if (t.empty()) return field;
  const double v = vb::Val(t);
  if (v != std::floor(v) || v < 1 || v > 2147483647.0) return field;
  const auto found = renumbered.find(static_cast<int32_t>(v));
  if (found != renumbered.end()) return std::to_string(found->second);
  // A number the renumbering gave to another node, while no node of its own
  // was renumbered: the mass point's node was deleted and its number now
  // names a node elsewhere. As in the data file, a number no node carries
  // becomes 0, so the run names the mass point instead of putting its mass
  // on that other node.
  for (const auto& [was, now] : renumbered)
    if (now == static_cast<int32_t>(v)) return "0";
  return field;
}

std::string FittedNumberText(double v, int width, double tolerance) {
  if (!std::isfinite(v)) return {};
  // The most precise plain text the width holds: the first that fits, from
  // the most decimals down, its trailing zeros dropped.
  for (int decimals = width; decimals >= 0; --decimals) {
    char buf[400];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, v);
    std::string t = buf;
    if (t.find('.') != std::string::npos) {
      while (t.back() == '0') t.pop_back();
      if (t.back() == '.') t.pop_back();
    }
    if (t == "-0") t = "0";
    if (static_cast<int>(t.size()) > width) continue;
    return std::abs(vb::Val(t) - v) <= tolerance * std::max(1.0, std::abs(v)) ? t : std::string();
  }
  return {};
}

ConditionsFollowed EigenConditionsFollow(const std::vector<std::string>& lines,
                                         const std::vector<model::HeldEdit>& edits) {
  ConditionsFollowed out{lines, {}, {}};
  if (lines.empty()) return out;
  std::vector<std::string> head = FixedColumnsCut(lines[0], EHeaderWidths);
  const int n = std::min<int>(RoundedCount(head[0]), static_cast<int>(lines.size()) - 1);
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r <= n; ++r) rows.push_back(FixedColumnsCut(lines[static_cast<std::size_t>(r)], EMassPointWidths));

  // Each mass point's node goes through the edits in order (its number
  // renamed by each renumbering); the turns that move it compose into the
  // one net turn it has had. The file follows that net turn, not each step:
  // a turn and its inverse leave it as it was, two half quarter turns are a
  // quarter turn. Translations leave offsets, angles and directions alone.
  using Linear = std::array<model::Vector3, 3>;
  const Linear identity{{{1, 0, 0}, {0, 1, 0}, {0, 0, 1}}};
  std::vector<Linear> net(rows.size(), identity);
  std::vector<bool> named(rows.size(), false);
  std::vector<bool> unnamed(rows.size(), false);
  for (const model::HeldEdit& edit : edits) {
    for (std::size_t r = 0; r < rows.size(); ++r) {
      auto& row = rows[r];
      for (std::size_t j = 0; j < row.size(); ++j) {
        if (EigenColumn(EMassPointColumns[j]) != Motion::NodeNamed) continue;
        if (!edit.deleted.empty()) {
          // The number no longer names the node the mass was put on; a
          // node given it later is another node.
          const std::string t = vb::Trim(row[j]);
          const double v = vb::Val(t);
          if (t.empty() || v != std::floor(v) || v < 1 || v > 2147483647.0) continue;
          if (std::binary_search(edit.deleted.begin(), edit.deleted.end(), static_cast<int32_t>(v))) {
            row[j] = "0";
            unnamed[r] = true;
          }
          continue;
        }
        if (!edit.motion) {
          row[j] = MassNodeRenumbered(row[j], edit.renumbered);
          continue;
        }
        if (vb::Trim(row[j]).empty() || unnamed[r]) continue;
        named[r] = true;
        if (edit.motion->Turns() && edit.motion->Moves(static_cast<int32_t>(vb::Val(row[j]))))
          net[r] = model::LinearComposed(edit.motion->linear, net[r]);
      }
    }
  }
  const Linear* turn = nullptr;
  bool apart = false;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    if (!named[r]) continue;
    if (turn == nullptr) turn = &net[r];
    else if (!model::LinearsAlike(*turn, net[r])) apart = true;
  }
  if (apart) {
    out.cannot = "質点の節点の一部だけが回転移動したため";
    return out;
  }
  if (turn != nullptr && !model::LinearsAlike(*turn, identity)) {
    model::NodeMotion m;
    m.linear = *turn;
    double p[2][2];
    if (!PlanOf(m, p)) {
      out.cannot = "回転で鉛直方向が傾いたため";
      return out;
    }
    const double none[2] = {0, 0};
    for (std::size_t i = 0; i < head.size(); ++i) {
      switch (EigenColumn(EHeaderColumns[i])) {
        case Motion::Kept: break;
        case Motion::PlanAngle: {
          const double a = vb::Val(head[i]) * kPi / 180;
          const double ux = std::cos(a), uy = std::sin(a);
          double turned = std::atan2(p[1][0] * ux + p[1][1] * uy, p[0][0] * ux + p[0][1] * uy) * 180 / kPi;
          if (turned < 0) turned += 360;
          if (std::abs(turned - 360) < 1e-9 || std::abs(turned) < 1e-9) turned = 0;
          if (turned == 0 && vb::Trim(head[i]).empty()) break;
          const std::string t = FittedNumberText(turned, EHeaderWidths[i], 1e-9);
          if (t.empty()) {
            out.cannot = "回転した角度が欄（5 文字）に書けないため";
            return out;
          }
          if (t != FittedNumberText(vb::Val(head[i]), EHeaderWidths[i], 1e-9)) head[i] = t;
          break;
        }
        default: throw std::logic_error("a column of the eigenvalue conditions has no step for its motion");
      }
    }
    for (auto& row : rows) {
      for (std::size_t j = 0; j < row.size(); ++j) {
        switch (EigenColumn(EMassPointColumns[j])) {
          case Motion::Kept:
          case Motion::NodeNamed: break;
          case Motion::PlanOffset:
            // X and Y together, at the first of the two.
            if (j + 1 < row.size() && EigenColumn(EMassPointColumns[j + 1]) == Motion::PlanOffset &&
                !PlanCellsTurn(row[j], row[j + 1], p, none, EMassPointWidths[j], 10)) {
              out.cannot = "回転した偏心が欄の幅に収まらないため";
              return out;
            }
            if (j + 1 < row.size()) ++j;
            break;
          case Motion::MassDirections: {
            // δx, δy act along the model turned by the angle, which turned
            // with it; θx and θy about the global axes, which a quarter turn
            // exchanges.
            if (j + 5 >= row.size()) break;
            std::string& tx = row[j + 3];
            std::string& ty = row[j + 4];
            const int axes = AxesInPlan(p);
            if (axes == 2) {
              std::swap(tx, ty);
            } else if (axes == 0 && vb::Val(tx) != vb::Val(ty)) {
              out.cannot = "θx と θy の一方だけの質点を X, Y 軸の方向でない向きに回転したため";
              return out;
            }
            j += 5;
            break;
          }
          default: throw std::logic_error("a column of the eigenvalue conditions has no step for its motion");
        }
      }
    }
  }
  out.lines = Joined(lines, head, EHeaderWidths, rows, EMassPointWidths, out.cannot);
  if (out.cannot.empty())
    for (std::size_t r = 0; r < rows.size(); ++r)
      if (unnamed[r]) out.unnamed.push_back(static_cast<int>(r) + 1);
  return out;
}

ConditionsFollowed StoreyConditionsFollow(const std::vector<std::string>& lines,
                                          const std::vector<model::HeldEdit>& edits,
                                          const std::vector<int32_t>& nodes) {
  ConditionsFollowed out{lines, {}, {}};
  if (lines.empty()) return out;
  std::vector<std::string> head = FixedColumnsCut(lines[0], FHeaderWidths);
  const int levels = std::min<int>(RoundedCount(head[0]) + 1, static_cast<int>(lines.size()) - 1);
  std::vector<std::vector<std::string>> rows;
  for (int r = 1; r <= levels; ++r) rows.push_back(FixedColumnsCut(lines[static_cast<std::size_t>(r)], FLevelWidths));

  // The file names no node, but what it says holds for the building as a
  // whole: it follows what every node has had in net. Where all had the
  // same net motion, that is the building's motion (a turn and its inverse
  // leave the file as it was, two half quarter turns are a quarter turn, a
  // part turned and then the rest alike is the building turned); where one
  // part had a net motion and the rest none, it is that part's motion.
  std::vector<NodeMotion> motions;
  const std::vector<NodeMotion> nets = model::NetMotionsByNode(edits, nodes);
  const auto none = [](const NodeMotion& m) { return model::MotionIsNone(m); };
  const bool single = nets.size() == 1 || (nets.size() == 2 && std::any_of(nets.begin(), nets.end(), none));
  if (single) {
    for (const NodeMotion& m : nets)
      if (!none(m)) motions.push_back(m);
  }
  // Otherwise the motions in the order made: consecutive motions of the
  // whole building, or of the same part with no renumbering between, are
  // one motion.
  bool renumberedSince = false;
  for (std::size_t e = 0; !single && e < edits.size(); ++e) {
    if (!edits[e].motion) {
      renumberedSince = renumberedSince || edits[e].Renumbers();
      continue;
    }
    const NodeMotion& m = *edits[e].motion;
    if (!motions.empty() && ((motions.back().wholeModel && m.wholeModel) ||
                             (!renumberedSince && !motions.back().wholeModel && !m.wholeModel &&
                              motions.back().nodes == m.nodes)))
      motions.back() = model::MotionComposed(m, motions.back());
    else
      motions.push_back(m);
    renumberedSince = false;
  }
  for (const NodeMotion& m : motions) {
    if (!m.wholeModel) {
      // A part moved along is an edit of the building like any other; a part
      // turned leaves the floors and the directions of the cases open.
      if (!m.Turns()) continue;
      out.cannot = "建物の一部だけが回転移動したため";
      return out;
    }
    double p[2][2];
    if (!PlanOf(m, p) || m.linear[2][2] < 0) {
      out.cannot = "回転で鉛直方向が変わったため";
      return out;
    }
    const int axes = AxesInPlan(p);
    for (std::size_t i = 0; i < head.size(); ++i) {
      switch (StoreyColumn(FHeaderColumns[i])) {
        case Motion::Kept: break;
        case Motion::CaseDirection:
          // The X case and the Y case together, at the first of the two.
          if (axes == 0) {
            out.cannot = "Ｘ方向・Ｙ方向の解析ケースの荷重が回転後の X, Y 方向を向かないため";
            return out;
          }
          if (axes == 2 && i + 1 < head.size() && StoreyColumn(FHeaderColumns[i + 1]) == Motion::CaseDirection)
            std::swap(head[i], head[i + 1]);
          ++i;
          break;
        default: throw std::logic_error("a column of the storey conditions has no step for its motion");
      }
    }
    const double shift[2] = {m.shift[0], m.shift[1]};
    for (auto& row : rows) {
      for (std::size_t j = 0; j < row.size(); ++j) {
        switch (StoreyColumn(FLevelColumns[j])) {
          case Motion::Kept: break;
          case Motion::Level: {
            if (vb::Trim(row[j]).empty() || m.shift[2] == 0) break;
            const std::string t = FittedNumberText(vb::Val(row[j]) + m.shift[2], FLevelWidths[j], 1e-7);
            if (t.empty()) {
              out.cannot = "移動した基準高さが欄の幅に収まらないため";
              return out;
            }
            row[j] = t;
            break;
          }
          case Motion::PlanPlace:
            if (j + 1 < row.size() && !PlanCellsTurn(row[j], row[j + 1], p, shift, FLevelWidths[j], 9)) {
              out.cannot = "移動した重心位置が欄の幅に収まらないため";
              return out;
            }
            ++j;
            break;
          default: throw std::logic_error("a column of the storey conditions has no step for its motion");
        }
      }
    }
  }
  out.lines = Joined(lines, head, FHeaderWidths, rows, FLevelWidths, out.cannot);
  return out;
}

}  // namespace zelk::analysis
