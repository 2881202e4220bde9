// The storey run walked over every geometry a storey can hold, against an
// oracle of the test's own: the building's two rigid floors solved by hand.
//
// Inventory.
//   What a storey holds (each cell a model of its own, beside four plain
//   corner columns in each storey):
//     whole    a column from floor to floor in each storey;
//     mid      storey 1's column with a node at exactly its mid-height;
//     offmid   the same node 1 mm above the mid-height;
//     thirds   two nodes, at 0.3 and 0.7 of the storey;
//     double   one column from the base to the roof, passing floor 1;
//     wall     a wall in storey 1 (an equivalent column, in its plane only);
//     brace    a truss brace in storey 1, its top held in Z.
//   Each is given both ways round: members from the bottom up and from the
//   top down, a wall's edges in either order.
//   The condition file's fields: the number of storeys, the X and Y cases,
//   the centre-of-gravity code G (1 typed, 0 the line of action of the
//   storey shear, -3 the axial forces of case 3), the base heights of the
//   three floors and the typed centres.
//   Loads: X at the corner (-a, b) of each floor, Y at (a, -b) (so that the
//   floors turn), vertical loads at the roof's corners.
//
// The oracle. The floors are rigid in their plane and held against turning
// about X and Y, and no member takes torsion, so each member is a spring
// between two floors at a point, along X, Y or both: a column 12EI/L³ (its
// pieces between floors are one column), the wall a cantilever in bending
// and shear, the brace EA/L·cos²α. The test assembles the 6×6 stiffness of
// the floors' (u, v, θ), solves each case and takes from it every member's
// shear Q, the storey's drift δ where the member stands (the floors'
// displacements there), D = Q/δ, and the storey's sums, centres, radii and
// ratios. The storey shears must add up to the loads above each storey.
#include <gtest/gtest.h>

#include <Eigen/Dense>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/PlotFile.h"
#include "engine/StoreyStiffness.h"
#include "option_deck.h"
#include "platform/Files.h"

namespace zelk::engine::test {
namespace {

constexpr double E = 1000, G = 400;
constexpr double a = 4, b = 3, h = 3.5;
constexpr double Ic = 2, Ik = 5, Ab = 1;  // corner columns, the cell's column, the brace's area
constexpr double wallWidth = 2, wallThickness = 0.2;
constexpr double Px[2] = {60, 120}, Py[2] = {50, 100};  // floors 1 and 2
const double px = 2, py = 1;                             // where the cell stands

enum class Cell { Whole, Mid, OffMid, Thirds, Double, Wall, Brace };
struct CellName {
  Cell cell;
  const char* name;
};
constexpr CellName kCells[] = {{Cell::Whole, "whole"},   {Cell::Mid, "mid"},   {Cell::OffMid, "offmid"},
                               {Cell::Thirds, "thirds"}, {Cell::Double, "double"}, {Cell::Wall, "wall"},
                               {Cell::Brace, "brace"}};

int Corner(int level, int c) { return 100 * level + c; }  // c = 1..4 at (−a,−b) (a,−b) (a,b) (−a,b)
constexpr double kCorner[4][2] = {{-a, -b}, {a, -b}, {a, b}, {-a, b}};

// A spring of the oracle: between floors `from` and `to` (0 the base) at a
// point, along X and/or Y; the member it stands for.
struct Spring {
  char kind;  // 'F' frame member, 'T' truss, 'W' wall
  int number;
  int from, to;
  double x, y;
  double kx, ky;
  double cx, cy;  // where the storey's cut crosses it
  // Where its line meets height z: (cx, cy) + (z − zc)·(sx, sy), zc the
  // height of its crossing (a brace leans; the rest stand upright).
  double sx = 0, sy = 0, zc = 0;
};

struct Model {
  std::string deck;
  std::vector<Spring> springs;
};

std::string Line(const std::vector<std::string>& fields) {
  std::string t = "    ";
  for (std::size_t k = 0; k < fields.size(); ++k) t += (k ? "," : "") + fields[k];
  return t + "\n";
}

// Builds the model of one cell, its members from the bottom up or (`down`)
// from the top down.
Model Build(Cell cell, bool down) {
  Model m;
  const double kc = 12 * E * Ic / (h * h * h);
  std::string nodes = "NODE\n", bounds = "BOUNDARY\n", members = "MEMBER\n", trusses, walls;
  std::vector<int> floorDeps[3];
  for (int l = 0; l <= 2; ++l)
    for (int c = 1; c <= 4; ++c) {
      nodes += OptNode(Corner(l, c), kCorner[c - 1][0], kCorner[c - 1][1], h * l);
      bounds += "    " + std::to_string(Corner(l, c)) + (l == 0 ? ",1,1,1,1,1,1,,,,,,\n" : ",0,0,0,1,1,0,,,,,,\n");
      if (l > 0) floorDeps[l].push_back(Corner(l, c));
    }
  for (int l = 1; l <= 2; ++l) nodes += OptNode(10 * l, 0, 0, h * l);
  int memberNo = 0;
  const auto member = [&](int i, int j, const std::string& section) {
    ++memberNo;
    members += down ? OptMember(memberNo, j, i, section) : OptMember(memberNo, i, j, section);
    return memberNo;
  };
  for (int s = 1; s <= 2; ++s)
    for (int c = 1; c <= 4; ++c) {
      const int n = member(Corner(s - 1, c), Corner(s, c), "C");
      m.springs.push_back({'F', n, s - 1, s, kCorner[c - 1][0], kCorner[c - 1][1], kc, kc, kCorner[c - 1][0],
                           kCorner[c - 1][1]});
    }
  // The cell's own nodes: 500 at the base, 510/520 at floors 1 and 2, 50x between.
  const auto node = [&](int n, double z) { nodes += OptNode(n, px, py, z); };
  const auto floorNode = [&](int n, int level) {
    node(n, h * level);
    bounds += "    " + std::to_string(n) + ",0,0,0,1,1,0,,,,,,\n";
    floorDeps[level].push_back(n);
  };
  const auto column = [&](const std::vector<double>& between, int from, int to) {
    // A chain of pieces from floor `from` to floor `to` through nodes at
    // `between` (heights); one column for the oracle.
    std::vector<int> chain{from == 0 ? 500 : 510};
    for (std::size_t k = 0; k < between.size(); ++k) {
      node(501 + static_cast<int>(k), between[k]);
      chain.push_back(501 + static_cast<int>(k));
    }
    chain.push_back(to == 1 ? 510 : 520);
    int first = 0;
    for (std::size_t k = 0; k + 1 < chain.size(); ++k) {
      const int n = member(chain[k], chain[k + 1], "K");
      if (k == 0) first = n;
      // The storey's cut crosses the piece that reaches its mid-height from
      // below: the one with the number the list names.
      const double zLow = k == 0 ? h * from : between[k - 1];
      const double zHigh = k < between.size() ? between[k] : h * to;
      const double mid = h * (from + 0.5);
      if (zLow < mid && mid <= zHigh) first = n;
    }
    const double L = h * (to - from), k = 12 * E * Ik / (L * L * L);
    m.springs.push_back({'F', first, from, to, px, py, k, k, px, py});
  };
  nodes += OptNode(500, px, py, 0);
  bounds += "    500,1,1,1,1,1,1,,,,,,\n";
  std::string sections = OptSection("C", 1000, 0, Ic, Ic) + OptSection("K", 1000, 0, Ik, Ik);
  switch (cell) {
    case Cell::Whole:
      floorNode(510, 1);
      floorNode(520, 2);
      column({}, 0, 1);
      column({}, 1, 2);
      break;
    case Cell::Mid:
    case Cell::OffMid:
    case Cell::Thirds:
      floorNode(510, 1);
      floorNode(520, 2);
      column(cell == Cell::Mid ? std::vector<double>{h / 2}
             : cell == Cell::OffMid ? std::vector<double>{h / 2 + 0.001}
                                    : std::vector<double>{0.3 * h, 0.7 * h},
             0, 1);
      column({}, 1, 2);
      break;
    case Cell::Double: {
      // One member from the base to the roof: no node at floor 1. For the
      // oracle it is the one spring of both storeys.
      floorNode(520, 2);
      const int n = member(500, 520, "K");
      const double k = 12 * E * Ik / std::pow(2 * h, 3);
      m.springs.push_back({'F', n, 0, 2, px, py, k, k, px, py});
      break;
    }
    case Cell::Wall: {
      // In the XZ plane at y = py, from x = px − 1 to px + 1; its top
      // corners move with floor 1.
      const double x1 = px - wallWidth / 2, x2 = px + wallWidth / 2;
      nodes += OptNode(601, x1, py, 0) + OptNode(602, x2, py, 0) + OptNode(603, x1, py, h) + OptNode(604, x2, py, h);
      bounds += "    601,1,1,1,1,1,1,,,,,,\n    602,1,1,1,1,1,1,,,,,,\n";
      floorDeps[1].push_back(603);
      floorDeps[1].push_back(604);
      walls = "WALL\n" + (down ? std::string("    1,  603,  604,  601,  602, 1,0,") : std::string("    1,  601,  602,  603,  604, 1,0,")) +
              Num(wallThickness) + ",,,\n";
      const double I = wallThickness * std::pow(wallWidth, 3) / 12, As = wallThickness * wallWidth / 1.2;
      const double k = 1 / (h * h * h / (3 * E * I) + h / (G * As));
      m.springs.push_back({'W', 1, 0, 1, px, py, k, 0, px, py});
      break;
    }
    case Cell::Brace: {
      // From (px − 2, py, 0) to (px + 2, py, h): it acts along X at y = py.
      nodes += OptNode(701, px - 2, py, 0) + OptNode(702, px + 2, py, h);
      bounds += "    701,1,1,1,1,1,1,,,,,,\n    702,0,0,1,0,0,0,,,,,,\n";
      floorDeps[1].push_back(702);
      trusses = "TRUSS\n" + std::string(down ? "    1,  702,  701,T1,0,0,0,,,\n" : "    1,  701,  702,T1,0,0,0,,,\n");
      sections += "T1, 1,5,0," + Num(Ab) + ",0,0,0,,,,,,,,,0,0,,,,,\"t\"\n";
      const double L = std::sqrt(16 + h * h), c = 4 / L;
      m.springs.push_back({'T', 1, 0, 1, px + 2, py, E * Ab / L * c * c, 0, px, py, 4 / h, 0, h / 2});
      break;
    }
  }
  std::string groups = "SAME-MOVE\n";
  for (int l = 1; l <= 2; ++l) groups += OptGroup(-10 * l, " , , , , , ", floorDeps[l]);
  std::string loads = "LOAD-DEFINITION\n 1,0,0,0,\"X\",0\nF-NODE\n";
  for (int l = 1; l <= 2; ++l) loads += Line({std::to_string(Corner(l, 4)), Num(Px[l - 1]), "0", "0", "0", "0", "0"});
  loads += "LOAD-DEFINITION\n 2,0,0,0,\"Y\",0\nF-NODE\n";
  for (int l = 1; l <= 2; ++l) loads += Line({std::to_string(Corner(l, 2)), "0", Num(Py[l - 1]), "0", "0", "0", "0"});
  loads += "LOAD-DEFINITION\n 3,0,0,0,\"G\",0\nF-NODE\n";
  for (int c = 1; c <= 4; ++c)
    loads += Line({std::to_string(Corner(2, c)), "0", "0", c == 2 || c == 3 ? "-3" : "-1", "0", "0", "0"});
  m.deck = nodes + bounds + groups + kOptMaterial + "SECTION\n" + sections + members + trusses + walls + loads +
           "CALCULATION-CASE\n" + OptCase(1, "1,1.0") + OptCase(2, "2,1.0") + OptCase(3, "3,1.0");
  return m;
}

// The floors' displacements (u, v, θ of floors 1 and 2 about the origin)
// under loads along X (`alongX`) or Y.
Eigen::VectorXd FloorsSolve(const std::vector<Spring>& springs, bool alongX) {
  Eigen::MatrixXd K = Eigen::MatrixXd::Zero(6, 6);
  const auto gather = [](const Spring& s, bool x) {
    Eigen::VectorXd g = Eigen::VectorXd::Zero(6);
    for (const auto& [floor, sign] : {std::pair{s.to, 1.0}, std::pair{s.from, -1.0}}) {
      if (floor == 0) continue;
      const int o = 3 * (floor - 1);
      g(o + (x ? 0 : 1)) += sign;
      g(o + 2) += sign * (x ? -s.y : s.x);
    }
    return g;
  };
  for (const Spring& s : springs) {
    const Eigen::VectorXd gx = gather(s, true), gy = gather(s, false);
    K += s.kx * gx * gx.transpose() + s.ky * gy * gy.transpose();
  }
  Eigen::VectorXd F = Eigen::VectorXd::Zero(6);
  for (int l = 1; l <= 2; ++l) {
    const int o = 3 * (l - 1);
    if (alongX) {
      F(o) = Px[l - 1];
      F(o + 2) = -kCorner[3][1] * Px[l - 1];
    } else {
      F(o + 1) = Py[l - 1];
      F(o + 2) = kCorner[1][0] * Py[l - 1];
    }
  }
  return K.ldlt().solve(F);
}

// The displacement of floor `floor` (0 the base) at (x, y) along X or Y.
double FloorAt(const Eigen::VectorXd& U, int floor, double x, double y, bool alongX) {
  if (floor == 0) return 0;
  const int o = 3 * (floor - 1);
  return alongX ? U(o) - U(o + 2) * y : U(o + 1) + U(o + 2) * x;
}

struct Expected {
  double Q = 0, delta = 0, D = 0;
};

// One member's share of storey s (1 or 2) along X or Y.
Expected Share(const Spring& s, int storey, const Eigen::VectorXd& U, bool alongX) {
  Expected e;
  const double k = alongX ? s.kx : s.ky;
  e.Q = k * (FloorAt(U, s.to, s.x, s.y, alongX) - FloorAt(U, s.from, s.x, s.y, alongX));
  const auto at = [&](int level, bool x) {
    const double dz = h * level - s.zc;
    return FloorAt(U, level, s.cx + s.sx * dz, s.cy + s.sy * dz, x);
  };
  e.delta = at(storey, alongX) - at(storey - 1, alongX);
  // A member that carries nothing in a direction has a drift there all the
  // same, and a stiffness of 0 in it.
  e.D = e.Q / e.delta;
  return e;
}

std::string DafText(int g) {
  std::string t = Pad("2", 6) + Pad("1", 8) + Pad("2", 8) + std::to_string(g) + "\r\n";
  const double levels[3] = {0, h, 2 * h};
  for (int k = 0; k < 3; ++k) {
    t += Pad(Num(levels[k]), 9);
    if (k < 2) t += Pad(Num(0.3), 9) + Num(-0.2);
    t += "\r\n";
  }
  return t;
}

bool Close(double actual, double expected, double scale) {
  return std::fabs(actual - expected) <= 1e-6 * std::max(std::fabs(expected), scale);
}

TEST(StoreyWalk, EveryGeometryAgainstTheFloorsSolvedByHand) {
  struct Centre {
    int g;
    double Xg[2], Yg[2];
  };
  // G = 0: the X loads act on y = b, the Y loads on x = a; G = -3: the roof's
  // loads −1 on x = −a and −3 on x = +a, all carried by the corner columns.
  const Centre centres[] = {
      {1, {0.3, 0.3}, {-0.2, -0.2}},
      {0, {a, a}, {b, b}},
      {-3, {a / 2, a / 2}, {0, 0}},
  };
  for (const CellName& cn : kCells)
    for (bool down : {false, true})
      for (const Centre& centre : centres) {
        SCOPED_TRACE(std::string(cn.name) + (down ? " top down" : " bottom up") + " G " + std::to_string(centre.g));
        const Model model = Build(cn.cell, down);
        DeckFolder folder("storey_walk");
        const std::string data = folder.File("w.dat");
        DeckWrite(data, model.deck);
        std::vector<std::string> messages;
        ASSERT_EQ(SolveDataFile(data, messages), SolveWritten) << (messages.empty() ? "" : messages[0]);
        ASSERT_TRUE(platform::WriteFileAtomic(folder.File("w.daf"), DafText(centre.g)));
        StoreyConditions c;
        std::string error;
        ASSERT_TRUE(StoreyConditionsRead(folder.File("w.daf"), c, error)) << error;
        PlotData plt;
        ASSERT_TRUE(PlotFileRead(folder.File("w.PLT"), plt, error)) << error;
        AnalysisModel am;
        ASSERT_TRUE(EngineDataFileRead(data, messages) && AnalysisModelBuild(am, messages));
        StoreyResults r;
        ASSERT_TRUE(StoreyStiffnessRun(am, plt, c, r, messages)) << (messages.empty() ? "" : messages[0]);
        ASSERT_EQ(r.storeys.size(), 2u);

        const Eigen::VectorXd Ux = FloorsSolve(model.springs, true), Uy = FloorsSolve(model.springs, false);
        double inverseX[2], inverseY[2], meanX = 0, meanY = 0;
        for (int s = 1; s <= 2; ++s) {
          SCOPED_TRACE("storey " + std::to_string(s));
          const StoreyResult& st = r.storeys[static_cast<std::size_t>(s - 1)];
          // Equilibrium: the storey shear is the load above.
          const double loadX = Px[1] + (s == 1 ? Px[0] : 0), loadY = Py[1] + (s == 1 ? Py[0] : 0);
          EXPECT_TRUE(Close(st.Qx, loadX, 1)) << st.Qx << " against " << loadX;
          EXPECT_TRUE(Close(st.Qy, loadY, 1)) << st.Qy << " against " << loadY;
          std::map<std::pair<char, int>, const StoreyMember*> listed;
          for (const StoreyMember& sm : st.members) listed[{sm.kind, sm.number}] = &sm;
          double sDx = 0, sDy = 0, sDxy = 0, sDyx = 0, Qx = 0, Qy = 0;
          std::vector<const Spring*> in;
          for (const Spring& sp : model.springs) {
            if (!(sp.from < s && s <= sp.to)) continue;
            in.push_back(&sp);
            const std::string who = std::string(1, sp.kind) + std::to_string(sp.number);
            const auto found = listed.find({sp.kind, sp.number});
            if (found == listed.end()) {
              ADD_FAILURE() << who << " is not among the storey's members";
              continue;
            }
            const StoreyMember& sm = *found->second;
            const Expected ex = Share(sp, s, Ux, true), ey = Share(sp, s, Uy, false);
            EXPECT_TRUE(Close(sm.Qx, ex.Q, 1e-3 * loadX)) << who << " Qx " << sm.Qx << " against " << ex.Q;
            EXPECT_TRUE(Close(sm.Qy, ey.Q, 1e-3 * loadY)) << who << " Qy " << sm.Qy << " against " << ey.Q;
            EXPECT_TRUE(Close(sm.dx, ex.delta, 0)) << who << " δx " << sm.dx << " against " << ex.delta;
            EXPECT_TRUE(Close(sm.dy, ey.delta, 0)) << who << " δy " << sm.dy << " against " << ey.delta;
            const double kScale = 1e-3 * std::max(sp.kx, sp.ky);
            EXPECT_TRUE(Close(sm.Dx, ex.D, kScale)) << who << " Dx " << sm.Dx << " against " << ex.D;
            EXPECT_TRUE(Close(sm.Dy, ey.D, kScale)) << who << " Dy " << sm.Dy << " against " << ey.D;
            EXPECT_NEAR(sm.x, sp.cx, 1e-9) << who;
            EXPECT_NEAR(sm.y, sp.cy, 1e-9) << who;
            sDx += ex.D;
            sDy += ey.D;
            sDxy += ex.D * sp.cy;
            sDyx += ey.D * sp.cx;
            Qx += ex.Q;
            Qy += ey.Q;
          }
          EXPECT_EQ(st.members.size(), in.size());
          // The hand solution's own equilibrium.
          EXPECT_TRUE(Close(Qx, loadX, 1));
          EXPECT_TRUE(Close(Qy, loadY, 1));
          EXPECT_TRUE(Close(st.Kx, sDx, 0)) << st.Kx << " against " << sDx;
          EXPECT_TRUE(Close(st.Ky, sDy, 0)) << st.Ky << " against " << sDy;
          EXPECT_TRUE(Close(st.dx, loadX / sDx, 0));
          EXPECT_TRUE(Close(st.rx, loadX / sDx / h, 0));
          const double Xs = sDyx / sDy, Ys = sDxy / sDx;
          double KR = 0;
          for (const Spring* sp : in)
            KR += Share(*sp, s, Ux, true).D * std::pow(sp->cy - Ys, 2) +
                  Share(*sp, s, Uy, false).D * std::pow(sp->cx - Xs, 2);
          EXPECT_TRUE(Close(st.Xs, Xs, 1e-3)) << st.Xs << " against " << Xs;
          EXPECT_TRUE(Close(st.Ys, Ys, 1e-3)) << st.Ys << " against " << Ys;
          EXPECT_TRUE(Close(st.KR, KR, 0)) << st.KR << " against " << KR;
          const double rex = std::sqrt(KR / sDx), rey = std::sqrt(KR / sDy);
          EXPECT_TRUE(Close(st.rex, rex, 0));
          EXPECT_TRUE(Close(st.rey, rey, 0));
          ASSERT_TRUE(st.centreKnown);
          const double Xg = centre.Xg[s - 1], Yg = centre.Yg[s - 1];
          EXPECT_TRUE(Close(st.Xg, Xg, 1e-3)) << st.Xg << " against " << Xg;
          EXPECT_TRUE(Close(st.Yg, Yg, 1e-3)) << st.Yg << " against " << Yg;
          EXPECT_TRUE(Close(st.Rex, std::fabs(Yg - Ys) / rex, 1e-3)) << st.Rex;
          EXPECT_TRUE(Close(st.Rey, std::fabs(Xg - Xs) / rey, 1e-3)) << st.Rey;
          inverseX[s - 1] = sDx * h / loadX;
          inverseY[s - 1] = sDy * h / loadY;
          meanX += inverseX[s - 1] / 2;
          meanY += inverseY[s - 1] / 2;
        }
        for (int s = 0; s < 2; ++s) {
          EXPECT_TRUE(Close(r.storeys[static_cast<std::size_t>(s)].Rsx, inverseX[s] / meanX, 0));
          EXPECT_TRUE(Close(r.storeys[static_cast<std::size_t>(s)].Rsy, inverseY[s] / meanY, 0));
        }
        for (const StoreyResult& st : r.storeys)
          for (const std::string& note : st.notes) ADD_FAILURE() << "note: " << note;
      }
}

}  // namespace
}  // namespace zelk::engine::test
