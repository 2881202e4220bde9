// The walk of images: a copy by 部材複写 or 節点複写 and a move by 節点移動, each
// by a translation, turns and mirrors, give a part that is the image of its
// source, so that the analysis of the edited model equals the image of the
// analysis of the original: every node of the image moves as the image of
// its source's movement (turned, a rotation a pseudo-vector: reversed once
// more by a mirror), holds the image of its reactions, and every member of
// the image carries its source's end forces along and about its own axes,
// each sign following the axis the image keeps or reverses.
//
// The inventory, from the table of how every field goes
// (model/FieldMotions.h), with the value kinds each is walked with:
//   node place               Place          every node of the part
//   support codes and values Support        fixed; one-sided in Z (code 3,
//                                            lifted off; code 4 with a spring);
//                                            a settlement (signed, forced);
//                                            forced X and forced rotations
//                                            θX, θY, θZ (signed, pseudo-vector);
//                                            a spring in X alone (one
//                                            direction); springs in all six;
//                                            values typed 0 and left blank;
//                                            inclined axes with a spring and
//                                            an uplift code
//   nodal load               Force/Turning  signed forces and moments on a
//                                            frame node and an isolated node
//   node temperature         Kept           with a temperature load
//   member ends              NodeNamed      every member, the beam sloping and skew
//   end codes                Kept           a pin, end springs of method 0 and 1
//   section, rigid zone      Kept           a rigid zone on a column
//   axis                     MemberAxis     an angle, a reference node inside
//                                            the part, a reference point, a
//                                            given direction
//   member loads             MemberLoad     types 0, 1, 3, 5, 6 (panels:
//                                            distributed and point parts), 10,
//                                            11 and 12 (temperature) along
//                                            local axes 1-3, global axes over
//                                            the projected length 4-6 and over
//                                            the whole length 7-9, signed
//   fixed-end terms          LocalForce/LocalMoment  signed, every term
//   distributed springs      Kept           ky, kz on the level beam
//   stress points            Kept           divisions of the beam
//   trusses                  NodeNamed      a brace
//   walls                    NodeNamed      corners in their order
//   groups                   GroupTies      a tie in X of the beam's far end;
//                                            a rigid floor (only where the
//                                            motion keeps Z upright)
//   self weight              Kept           gravity stays down: only where
//                                            the motion keeps Z upright
// The motions: a translation, quarter turns and turns by other angles about
// vertical, level and slanting lines, mirrors in vertical and slanting
// planes (by copy); a translation and turns about a point and about lines
// (by move, which has no mirror). The eigenvalue and storey conditions,
// which the files beside the data file hold, are walked where those files
// follow their model (the condition tests).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/EditMenu.h"
#include "app/FileMenu.h"
#include "edit/FrmMemberCopy.h"
#include "edit/FrmMemberDivide.h"
#include "edit/FrmMemberJoint.h"
#include "edit/FrmNodeMove.h"
#include "engine/AnalysisModel.h"
#include "engine/StaticAnalysis.h"
#include "RigidMotions.h"
#include "filemenu_session.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"
#include "support/ModelInvariants.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"
#include "view/interact/ViewLayout.h"

namespace zelk::testing {
namespace {

namespace fs = std::filesystem;
// ---------------------------------------------------------------- the models

// The data file as sections of lines.
struct DataText {
  std::map<std::string, std::vector<std::string>> sections;
  std::vector<std::string>& operator[](const std::string& s) { return sections[s]; }
  std::string Text() const {
    static const char* order[] = {"NODE", "IREG-NODE", "BOUNDARY", "SAME-MOVE", "MATERIAL", "SECTION", "RIGID-ZONE",
                                  "MEM1-SPRING", "MEMBER", "TRUSS", "WALL", "MEM2-SPRING", "STRESS-POINT"};
    std::string t = "START                               Revision 8.00           Windows 7.50\r\nTITLE\r\n\"image walk\"\r\n"
                    "CONTROL\r\n0,0,0,2,9.80665,5\r\n";
    for (const char* s : order) {
      const auto found = sections.find(s);
      if (found == sections.end() || found->second.empty()) continue;
      t += std::string(s) + "\r\n";
      for (const std::string& l : found->second) t += l + "\r\n";
    }
    t += "LOAD-DEFINITION\r\n" + sections.at("DEFINITION").front() + "\r\n";
    for (const char* s : {"F-NODE", "F-MEMBER", "F-CMQ"}) {
      const auto found = sections.find(s);
      if (found == sections.end() || found->second.empty()) continue;
      t += std::string(s) + "\r\n";
      for (const std::string& l : found->second) t += l + "\r\n";
    }
    // The one case analyses uplift (any pull releases): a one-sided support
    // holds one way only.
    t += "CALCULATION-CASE\r\n 1,\"C\",3, 1,1.0, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,, 0,\r\nSTOP\r\n";
    return t;
  }
};

// The part: columns 1-2 and 4-3, a beam 2-3 that slopes and runs skew, a
// level cantilever 2-5; node 6 stands alone on springs. Nodes 11 to 16 hold
// the rules' lines and planes, away from the part and its images.
const std::map<int32_t, Vec> kPart = {{1, {0, 0, 0}},   {2, {0, 0, 3}},   {3, {4, 0.5, 3.5}},
                                      {4, {4, 1, 0}},   {5, {1, 2, 3}},   {6, {2, -1, 1}}};
const std::map<int32_t, Vec> kRule = {{11, {10, -2, 0}}, {12, {10, -2, 7}}, {13, {20, -2, 0}},
                                      {14, {16, 6, 0}},  {15, {13, 1, 6}},  {16, {10, 5, 0}}};

std::string Num(double v) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

DataText BasePart() {
  DataText d;
  for (const auto* nodes : {&kPart, &kRule})
    for (const auto& [n, p] : *nodes)
      d["NODE"].push_back(std::to_string(n) + "," + Num(p[0]) + "," + Num(p[1]) + "," + Num(p[2]) + ",,    0,0,0,,0,");
  d["BOUNDARY"] = {"1,1,1,1,1,1,1,,,,,,", "4,1,1,1,1,1,1,,,,,,",
                   "6,2,2,2,2,2,2,1000,2000,3000,400,500,600"};
  for (const auto& [n, p] : kRule) d["BOUNDARY"].push_back(std::to_string(n) + ",1,1,1,1,1,1,,,,,,");
  d["MATERIAL"] = {" 1,1000,400,1.0E-5,0.25,2,\"m\""};
  d["SECTION"] = {"S1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\"", "T1, 1,5,0,0.5,0,0,0,,,,,,,,,0,0,,,,,\"t\""};
  d["MEMBER"] = {"    1,    1,    2,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,",
                 "    2,    2,    3,0,0,0,0,0,0,S1,    0,0,30,,,0,0,,,,,,,,,,,,,",
                 "    3,    4,    3,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,",
                 "    4,    2,    5,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,"};
  d["DEFINITION"] = {" 1,0,0,0,\"L\",0"};
  d["F-NODE"] = {"    3,0.3,-2,0.1,0.2,-0.05,0.1", "    5,0,0.4,-1,0,0.1,0", "    6,0.3,-2,0.1,0.2,-0.05,0.1"};
  return d;
}

// Whether a motion takes the axis directions onto axis directions, each of
// `axes` (0 X, 1 Y, 2 Z) onto one.
bool OntoAxes(const Motion& m, std::initializer_list<int> axes) {
  for (const int k : axes) {
    Vec e{};
    e[static_cast<std::size_t>(k)] = 1;
    const Vec t = m.turn(e);
    if (std::none_of(t.begin(), t.end(), [](double c) { return std::abs(std::abs(c) - 1) < 1e-9; })) return false;
  }
  return true;
}

// One cell of the inventory: the part with a field given a value of a kind.
struct Cell {
  const char* name;
  std::function<void(DataText&)> give;
  // The motions the model can carry exactly (none given: every one); under
  // another the edit says so (`told`, a part of its words; none: gravity,
  // which stays down by design, says nothing) and the image is not compared.
  std::function<bool(const Motion&)> exact = nullptr;
  const char* told = nullptr;
};

std::vector<Cell> Cells() {
  const auto boundary1 = [](const std::string& row) {
    return [row](DataText& d) { d["BOUNDARY"][0] = "1," + row; };
  };
  const auto memberLoads = [](int type, const char* params) {
    return [type, params](DataText& d) {
      // Every direction on the sloping beam and on the level cantilever, signed.
      for (int dir = 1; dir <= 9; ++dir) {
        const std::string factor = Num((dir % 2 == 0 ? -1 : 1) * (0.5 + 0.1 * dir));
        d["F-MEMBER"].push_back("    2,0," + std::to_string(type) + "," + std::to_string(dir) + "," + factor + ",,1," +
                                params);
        d["F-MEMBER"].push_back("    4,0," + std::to_string(type) + "," + std::to_string(dir) + "," + factor + ",,1," +
                                params);
      }
    };
  };
  return {
      {"the part as it stands", [](DataText&) {}},
      {"a base lifted off its uplift support (code 3 in Z)",
       [&](DataText& d) {
         boundary1("1,1,3,1,1,1,,,,,,")(d);
         d["F-NODE"].push_back("    2,0,0,50,0,0,0");
       }},
      {"a base on an uplift support with a spring (code 4), pressed", boundary1("1,1,4,1,1,1,,,500,,,")},
      {"a settlement of the base (a forced value in Z)",
       [&](DataText& d) {
         boundary1("1,1,1,1,1,1,,,-0.01,,,")(d);
         d["DEFINITION"] = {" 1,1,0,0,\"L\",0"};
       }},
      {"forced X and forced rotations of the base",
       [&](DataText& d) {
         boundary1("1,1,1,1,1,1,0.02,,,0.001,0.002,0.003")(d);
         d["DEFINITION"] = {" 1,1,0,0,\"L\",0"};
       }},
      {"a spring along X alone", boundary1("2,1,1,1,1,1,1000,,,,,")},
      {"values typed 0 and springs left blank", boundary1("1,2,1,2,1,1,0,,0,,0,0")},
      {"inclined axes with a spring and an uplift code",
       [&](DataText& d) {
         boundary1("2,1,3,1,1,1,1000,,,,,")(d);
         d["IREG-NODE"] = {"    1,0.866,0.5,0,-0.5,0.866,0", "    6,0,0.6,0.8,1,0,0"};
         d["F-NODE"].push_back("    2,0,0,50,0,0,0");
       }},
      {"node temperatures with a temperature load",
       [](DataText& d) {
         d["NODE"][2] = "3,4,0.5,3.5,30,    0,0,0,,0,";
         d["DEFINITION"] = {" 1,0,1,0,\"L\",0"};
       }},
      {"a pin and end springs of method 0 and 1",
       [](DataText& d) {
         d["MEM1-SPRING"] = {"2,0,1500", "3,1,0.8"};
         d["MEMBER"][1] = "    2,    2,    3,2,0,3,0,1,0,S1,    0,0,30,,,0,0,,,,,,,,,,,,,";
         d["MEMBER"][3] = "    4,    2,    5,0,3,2,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,";
       }},
      {"a rigid zone on a column",
       [](DataText& d) {
         d["RIGID-ZONE"] = {"     1,0.5,0.3,0.2,0.4"};
         d["MEMBER"][0] = "    1,    1,    2,0,0,0,0,0,0,S1,    1,0,0,,,0,0,,,,,,,,,,,,,";
       }},
      {"an axis by a reference node inside the part",
       [](DataText& d) { d["MEMBER"][1] = "    2,    2,    3,0,0,0,0,0,0,S1,    0,1,    5,,,0,0,,,,,,,,,,,,,"; }},
      {"an axis by a reference point",
       [](DataText& d) { d["MEMBER"][1] = "    2,    2,    3,0,0,0,0,0,0,S1,    0,3,1,3,5,0,0,,,,,,,,,,,,,"; }},
      {"an axis by a given direction",
       [](DataText& d) { d["MEMBER"][1] = "    2,    2,    3,0,0,0,0,0,0,S1,    0,5,0.2,0.9,0.3,0,0,,,,,,,,,,,,,"; }},
      {"uniform loads (type 0)", memberLoads(0, "1.5,,,,,,,")},
      {"two point loads (type 1)", memberLoads(1, "1,0.5,0.6,1,-0.4,1.8,,")},
      {"a trapezoid over a band (type 3)", memberLoads(3, "1,0.5,0.4,0.6,,,,")},
      {"ramps at both ends (type 5)", memberLoads(5, "0.7,,,,,,,")},
      {"two triangular panels (type 6, distributed and point parts)", memberLoads(6, "0.4,,,,,,,")},
      {"point moments (type 10)", memberLoads(10, "1,0.5,0.6,1,-0.4,1.8,,")},
      {"a distributed moment over a band (type 11)", memberLoads(11, "1,0.5,0.4,1,0.3,0.5,,")},
      {"temperature differences (type 12)",
       [](DataText& d) {
         d["F-MEMBER"] = {"    2,0,12,0,1.0,,1,10,8,0.6,-6,0.4,,,", "    4,0,12,0,1.0,,1,-5,3,0.5,7,0.3,,,"};
       }},
      {"fixed-end terms",
       [](DataText& d) {
         d["F-CMQ"] = {"    2,3,-1,-2,0.5,0.3,-0.2,3,2,-0.7,0.1,0.4,3"};
       }},
      {"distributed springs and stress points",
       [](DataText& d) {
         d["MEM2-SPRING"] = {"    4,1,0,1000,500,0"};
         d["STRESS-POINT"] = {"    2,0,3,,,,,,,"};
       }},
      {"a brace and a wall",
       [](DataText& d) {
         d["TRUSS"] = {"   31,    1,    3,T1,0,0,0,,,"};
         d["WALL"] = {"   41,    1,    4,    2,    3, 1,0,0.2,,,"};
       }},
      {"a group tying the beam's far end along X",
       [](DataText& d) { d["SAME-MOVE"] = {"     2,1,0,0,0,0,0,    3,,,,,,,,,,,"}; },
       [](const Motion& m) { return OntoAxes(m, {0}); }, "同一変位・剛床グループ 1（代表節点 2）"},
      {"a rigid floor", [](DataText& d) { d["SAME-MOVE"] = {"    -2, , , , , , ,    5,,,,,,,,,,,"}; },
       [](const Motion& m) { return std::abs(std::abs(m.turn({0, 0, 1})[2]) - 1) < 1e-9; },
       "同一変位・剛床グループ 1（代表節点 2）"},
      {"self weight", [](DataText& d) { d["DEFINITION"] = {" 1,0,0,1,\"L\",0"}; },
       [](const Motion& m) { return m.KeepsUp(); }},
  };
}

// ---------------------------------------------------------------- the oracle

// The model solved as it stands.
struct Solved {
  struct NodeResult {
    Vec place;
    std::array<double, 6> move, reaction;
  };
  struct MemberResult {
    Vec i, j;                        // its ends' places
    std::array<Vec, 3> axes;         // local x, y, z
    std::array<double, 12> forces;   // N Qy Qz Mx My Mz at I, then at J
  };
  std::vector<NodeResult> nodes;
  std::vector<MemberResult> members;
  const NodeResult* NodeAt(const Vec& p) const {
    for (const NodeResult& n : nodes)
      if (std::hypot(n.place[0] - p[0], n.place[1] - p[1], n.place[2] - p[2]) < 1e-6) return &n;
    return nullptr;
  }
  const MemberResult* MemberAt(const Vec& i, const Vec& j) const {
    for (const MemberResult& m : members)
      if (std::hypot(m.i[0] - i[0], m.i[1] - i[1], m.i[2] - i[2]) < 1e-6 &&
          std::hypot(m.j[0] - j[0], m.j[1] - j[1], m.j[2] - j[2]) < 1e-6)
        return &m;
    return nullptr;
  }
};

Solved Solve() {
  engine::AnalysisModel m;
  engine::StaticResults results;
  std::vector<std::string> errors;
  Solved s;
  EXPECT_TRUE(engine::AnalysisModelBuild(m, errors)) << (errors.empty() ? "" : errors.front());
  if (!errors.empty()) return s;
  EXPECT_TRUE(engine::StaticAnalysisRun(m, results, errors)) << (errors.empty() ? "" : errors.front());
  if (!errors.empty() || results.cases.empty()) return s;
  const engine::CaseResult& c = results.cases.at(0);
  EXPECT_EQ(c.status, engine::CaseConverged);
  for (std::size_t i = 0; i < m.nodes.size(); ++i) {
    Solved::NodeResult n;
    n.place = {m.nodes[i].xyz[0], m.nodes[i].xyz[1], m.nodes[i].xyz[2]};
    for (std::size_t k = 0; k < 6; ++k) {
      n.move[k] = c.displacement.at(i)[k];
      n.reaction[k] = c.reaction.at(i)[k];
    }
    s.nodes.push_back(n);
  }
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const engine::FrameMember& f = m.members[i];
    Solved::MemberResult r;
    r.i = s.nodes[static_cast<std::size_t>(f.nodeI)].place;
    r.j = s.nodes[static_cast<std::size_t>(f.nodeJ)].place;
    for (std::size_t a = 0; a < 3; ++a) r.axes[a] = {f.axes[a][0], f.axes[a][1], f.axes[a][2]};
    r.forces = c.memberEnd.at(i);
    s.members.push_back(r);
  }
  return s;
}

// The solution `now` holds, at the image of every node and member of the
// part, the image of what `source` held there.
void ImageHolds(const Solved& source, const Solved& now, const Motion& motion, const std::vector<int32_t>& nodes,
                bool members) {
  const double det = motion.mirrors ? -1 : 1;
  double scale = 0;
  for (const auto& n : source.nodes)
    for (std::size_t k = 0; k < 6; ++k) scale = std::max({scale, std::abs(n.move[k]), std::abs(n.reaction[k])});
  for (const auto& m : source.members)
    for (double f : m.forces) scale = std::max(scale, std::abs(f));
  ASSERT_GT(scale, 1e-9);
  const double tolerance = 1e-7 * scale;
  for (const int32_t n : nodes) {
    SCOPED_TRACE("node " + std::to_string(n));
    const Vec p = kPart.at(n);
    const Solved::NodeResult* was = source.NodeAt(p);
    const Solved::NodeResult* is = now.NodeAt(motion.Place(p));
    ASSERT_NE(was, nullptr);
    ASSERT_NE(is, nullptr) << "no node at the image";
    for (const auto& [what, values] : {std::pair{"movement", &Solved::NodeResult::move},
                                       std::pair{"reaction", &Solved::NodeResult::reaction}}) {
      const auto& u = (*was).*values;
      const auto& v = (*is).*values;
      const Vec force = motion.turn({u[0], u[1], u[2]});
      const Vec turning = Times(motion.turn({u[3], u[4], u[5]}), det);
      for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(v[k], force[k], tolerance) << what << " along " << k;
        EXPECT_NEAR(v[k + 3], turning[k], tolerance) << what << " about " << k;
      }
    }
  }
  if (!members) return;
  for (const auto& [i, j] : std::vector<std::pair<int32_t, int32_t>>{{1, 2}, {2, 3}, {4, 3}, {2, 5}}) {
    SCOPED_TRACE("member " + std::to_string(i) + "-" + std::to_string(j));
    const Solved::MemberResult* was = source.MemberAt(kPart.at(i), kPart.at(j));
    const Solved::MemberResult* is = now.MemberAt(motion.Place(kPart.at(i)), motion.Place(kPart.at(j)));
    ASSERT_NE(was, nullptr);
    ASSERT_NE(is, nullptr) << "no member at the image";
    for (std::size_t a = 0; a < 3; ++a) {
      // The image's own axis a lies along the image of the source's, one
      // way or the other.
      const double along = Dot(motion.turn(was->axes[a]), is->axes[a]);
      ASSERT_NEAR(std::abs(along), 1, 1e-9) << "axis " << a;
      const double sense = along < 0 ? -1 : 1;
      for (const std::size_t end : {std::size_t{0}, std::size_t{6}}) {
        EXPECT_NEAR(is->forces[end + a], sense * was->forces[end + a], tolerance) << "force " << end + a;
        EXPECT_NEAR(is->forces[end + 3 + a], det * sense * was->forces[end + 3 + a], tolerance) << "moment " << end + 3 + a;
      }
    }
  }
}

// ---------------------------------------------------------------- the walk

class ImageWalkTest : public ShellSession {
 protected:
  void SetUp() override {
    Start();
    kept_ = platform::SetMsgBoxHook([this](const std::string& prompt, int style, const std::string&) {
      shown_.push_back(prompt);
      const int buttons = style & 7;
      return buttons == platform::vbYesNo || buttons == platform::vbYesNoCancel ? answer_ : platform::vbOK;
    });
  }
  void TearDown() override { platform::SetMsgBoxHook(kept_); }

  // The model written as a data file and opened from the File menu.
  void Open(const DataText& d) {
    const std::string path = Data("walk.dat");
    WriteBytes(path, text::Utf8ToCp932(d.Text()));
    model::ModelModified = 0;
    view::MouseModesReset();
    Hooks().ExpectFileDialog(path);
    FileItem(2);
    Hooks().VerifyAllConsumed();
    ASSERT_EQ(model::DataFilePath, path);
    shown_.clear();
  }
  template <class F>
  void Picked(const std::vector<int32_t>& items, bool nodes, const char* form, std::function<void(F&)> dialog) {
    if (nodes)
      model::ListAssign(model::SelectedNodeList, items);
    else
      model::ListAssign(model::SelectedElementList, items);
    Hooks().ExpectModalShow(form, [dialog](forms::Form& f) { dialog(static_cast<F&>(f)); });
    view::DecideMouseSelect();
    Hooks().VerifyAllConsumed();
    view::MouseModesReset();
  }
  static int32_t MemberRow(int32_t number) { return model::MemberIndexByNumber[static_cast<std::size_t>(number)]; }

  std::vector<std::string> shown_;
  int answer_ = platform::vbYes;  // to every question asked
  platform::MsgBoxHook kept_;
};

struct CopyRule {
  const char* name;
  edit::CopyTab tab;
  std::vector<const char*> nodes;  // the rule's node fields
  const char* value;               // a translation along Y, or the angle
  Motion motion;
};

std::vector<CopyRule> CopyRules() {
  const auto& at = kRule;
  return {
      {"a translation", edit::CopyTab::Shift, {}, "20", Shift({0, 20, 0})},
      {"a quarter turn about a vertical line", edit::CopyTab::Rotation, {"11", "12"}, "90", TurnAbout(at.at(11), at.at(12), 90)},
      {"a turn of 30 degrees about a vertical line", edit::CopyTab::Rotation, {"11", "12"}, "30", TurnAbout(at.at(11), at.at(12), 30)},
      {"a quarter turn about a level line", edit::CopyTab::Rotation, {"11", "13"}, "90", TurnAbout(at.at(11), at.at(13), 90)},
      {"a turn of 50 degrees about a slanting line", edit::CopyTab::Rotation, {"11", "15"}, "50", TurnAbout(at.at(11), at.at(15), 50)},
      {"a mirror in a vertical plane along Y", edit::CopyTab::Mirror, {"11", "12", "16"}, "", MirrorIn(at.at(11), at.at(12), at.at(16))},
      {"a mirror in a vertical plane along X", edit::CopyTab::Mirror, {"11", "12", "13"}, "", MirrorIn(at.at(11), at.at(12), at.at(13))},
      {"a mirror in a skew vertical plane", edit::CopyTab::Mirror, {"11", "12", "14"}, "", MirrorIn(at.at(11), at.at(12), at.at(14))},
      {"a mirror in a slanting plane", edit::CopyTab::Mirror, {"11", "14", "15"}, "", MirrorIn(at.at(11), at.at(14), at.at(15))},
  };
}

void RuleSet(edit::FrmMemberCopy& f, const CopyRule& r) {
  f.TabShow(r.tab);
  if (r.tab == edit::CopyTab::Shift) {
    f.txtYMove.SetText(r.value);
    return;
  }
  const int first = r.tab == edit::CopyTab::Rotation ? 0 : 2;
  for (std::size_t k = 0; k < r.nodes.size(); ++k) f.txtnode[first + static_cast<int>(k)].SetText(r.nodes[k]);
  if (r.tab == edit::CopyTab::Rotation) f.txtRotation.SetText(r.value);
}

// 部材複写 of the whole part (its nodes come with it): the copy, solved in
// the model beside its source, is the source's image.
TEST_F(ImageWalkTest, AMemberCopyIsTheImageOfItsSourceForEveryFieldAndValueKind) {
  for (const Cell& cell : Cells()) {
    for (const CopyRule& rule : CopyRules()) {
      const bool exact = !cell.exact || cell.exact(rule.motion);
      if (!exact && cell.told == nullptr) continue;
      SCOPED_TRACE(std::string(cell.name) + ", " + rule.name);
      DataText d = BasePart();
      cell.give(d);
      Open(d);
      const Solved before = Solve();
      app::mnuDataModifyItem_Click(7);
      std::vector<int32_t> ids{MemberRow(1), MemberRow(2), MemberRow(3), MemberRow(4)};
      if (model::ModelHeader.TrussCount > 0) ids.push_back(18001);
      if (model::ModelHeader.WallCount > 0) ids.push_back(36001);
      Picked<edit::FrmMemberCopy>(ids, false, "frmMemberCopy", [&rule](edit::FrmMemberCopy& f) {
        RuleSet(f, rule);
        f.Command4.UserClick();
      });
      EXPECT_EQ(model::ModelHeader.FrameMemberCount, 8);
      if (!exact) {
        ASSERT_EQ(shown_.size(), 1u);
        EXPECT_NE(shown_.front().find(cell.told), std::string::npos) << shown_.front();
        forms::DiscardAllForms();
        continue;
      }
      EXPECT_EQ(shown_, std::vector<std::string>{});
      ImageHolds(before, Solve(), rule.motion, {1, 2, 3, 4, 5}, true);
      forms::DiscardAllForms();
    }
  }
}

// 節点複写 of the node that stands alone on springs: its copy moves as the
// image of its movement, whatever its axes, springs and loads.
TEST_F(ImageWalkTest, ANodeCopyStandsOnTheImageOfItsSupport) {
  const std::vector<Cell> cells = {
      {"springs in all six directions", [](DataText&) {}},
      {"springs along inclined axes", [](DataText& d) { d["IREG-NODE"] = {"    6,0,0.6,0.8,1,0,0"}; }},
      {"a spring along X held elsewhere",
       [](DataText& d) { d["BOUNDARY"][2] = "6,2,1,1,1,2,1,1000,,,,500,"; }},
      {"forced values with springs",
       [](DataText& d) {
         d["BOUNDARY"][2] = "6,1,2,1,1,2,1,0.03,2000,-0.02,0.004,500,-0.005";
         d["DEFINITION"] = {" 1,1,0,0,\"L\",0"};
       }},
  };
  for (const Cell& cell : cells) {
    for (const CopyRule& rule : CopyRules()) {
      SCOPED_TRACE(std::string(cell.name) + ", " + rule.name);
      DataText d = BasePart();
      cell.give(d);
      Open(d);
      const Solved before = Solve();
      app::mnuDataModifyItem_Click(1);
      Picked<edit::FrmMemberCopy>({6}, true, "frmMemberCopy", [&rule](edit::FrmMemberCopy& f) {
        RuleSet(f, rule);
        f.Command4.UserClick();
      });
      EXPECT_EQ(shown_, std::vector<std::string>{});
      ImageHolds(before, Solve(), rule.motion, {6}, false);
      forms::DiscardAllForms();
    }
  }
}

struct MoveRule {
  const char* name;
  std::function<void(edit::FrmNodeMoveGroup&)> set;
  Motion motion;
};

std::vector<MoveRule> MoveRules() {
  const Vec c{3, -1, 2};
  // A turn of `degrees` about an axis through c, the axis's own box taking them.
  const auto aboutC = [](forms::TextBox edit::FrmNodeMoveGroup::*axis, const char* degrees) {
    return [axis, degrees](edit::FrmNodeMoveGroup& f) {
      f.SSTab1.SetTab(2);
      f.txtCenterX.SetText("3");
      f.txtCenterY.SetText("-1");
      f.txtCenterZ.SetText("2");
      (f.*axis).SetText(degrees);
    };
  };
  const auto aboutLine = [](const char* from, const char* to, const char* degrees) {
    return [from, to, degrees](edit::FrmNodeMoveGroup& f) {
      f.SSTab1.SetTab(3);
      f.txtNode[0].SetText(from);
      f.txtNode[1].SetText(to);
      f.txtRotation.SetText(degrees);
    };
  };
  return {
      {"平行移動", [](edit::FrmNodeMoveGroup& f) {
         f.SSTab1.SetTab(0);
         f.txtNodeXMove.SetText("10");
         f.txtNodeYMove.SetText("8");
         f.txtNodeZMove.SetText("0.5");
       }, Shift({10, 8, 0.5})},
      {"点まわり回転移動 of 90 degrees about Z", aboutC(&edit::FrmNodeMoveGroup::txtRotationZ, "90"),
       TurnAbout(c, Plus(c, {0, 0, 1}), 90)},
      {"点まわり回転移動 of -90 degrees about Z", aboutC(&edit::FrmNodeMoveGroup::txtRotationZ, "-90"),
       TurnAbout(c, Plus(c, {0, 0, 1}), -90)},
      {"点まわり回転移動 of 40 degrees about X", aboutC(&edit::FrmNodeMoveGroup::txtRotationX, "40"),
       TurnAbout(c, Plus(c, {1, 0, 0}), 40)},
      {"線分まわり回転移動 of 30 degrees about a vertical line", aboutLine("11", "12", "30"),
       TurnAbout(kRule.at(11), kRule.at(12), 30)},
      {"線分まわり回転移動 of 50 degrees about a slanting line", aboutLine("11", "15", "50"),
       TurnAbout(kRule.at(11), kRule.at(15), 50)},
  };
}

// 節点移動 of the whole part: the moved part, solved, is the image of itself
// before the move.
TEST_F(ImageWalkTest, AMovedPartIsTheImageOfItselfForEveryFieldAndValueKind) {
  for (const Cell& cell : Cells()) {
    for (const MoveRule& rule : MoveRules()) {
      const bool exact = !cell.exact || cell.exact(rule.motion);
      if (!exact && cell.told == nullptr) continue;
      SCOPED_TRACE(std::string(cell.name) + ", " + rule.name);
      DataText d = BasePart();
      cell.give(d);
      Open(d);
      const Solved before = Solve();
      app::mnuDataModifyNodeItem_Click(0);
      Picked<edit::FrmNodeMoveGroup>({1, 2, 3, 4, 5, 6}, true, "frmNodeMoveGroup", [&rule](edit::FrmNodeMoveGroup& f) {
        rule.set(f);
        f.Command1.UserClick();
      });
      if (!exact) {
        // Asked, and moved with the ties as they were (the answer Yes).
        ASSERT_FALSE(shown_.empty());
        EXPECT_NE(shown_.front().find(cell.told), std::string::npos) << shown_.front();
        forms::DiscardAllForms();
        continue;
      }
      // A reference point follows the part when asked.
      for (const std::string& m : shown_) EXPECT_NE(m.find("参照"), std::string::npos) << m;
      ImageHolds(before, Solve(), rule.motion, {1, 2, 3, 4, 5, 6}, true);
      forms::DiscardAllForms();
    }
  }
}

// ---------------------------------------------------------------- the faults

// A mirror copy of a base that holds one way, or is forced, holds and moves
// as its source does: in the plane of its other column, the copied uplift
// base carries what its source carries, the copied settlement goes down, and
// forced rotations act as the mirror image of the source's (a rotation
// reversed once more by the mirror).
TEST_F(ImageWalkTest, MirroredBasesHoldAndMoveAsTheirSources) {
  struct Case {
    const char* name;
    const char* base;  // node 1's BOUNDARY row
    bool forced;
  };
  const std::vector<Case> cases = {
      {"a base on an uplift support, pressed", "1,1,1,3,1,1,1,,,,,,", false},
      {"a settlement", "1,1,1,1,1,1,1,,,-0.01,,,", true},
      {"forced rotations", "1,1,1,1,1,1,1,,,,0.001,0.002,0.003", true},
  };
  // A plane square to X beside the other column, so that the copy stands
  // apart from its source.
  const Motion mirror = MirrorIn({6, 1, 0}, {6, 1, 3.5}, {6, 5, 0});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    DataText d = BasePart();
    d["BOUNDARY"][0] = c.base;
    d["NODE"].push_back("21,6,1,0,,    0,0,0,,0,");
    d["NODE"].push_back("22,6,1,3.5,,    0,0,0,,0,");
    d["NODE"].push_back("23,6,5,0,,    0,0,0,,0,");
    for (const char* n : {"21", "22", "23"}) d["BOUNDARY"].push_back(std::string(n) + ",1,1,1,1,1,1,,,,,,");
    if (c.forced) d["DEFINITION"] = {" 1,1,0,0,\"L\",0"};
    // Press the base down.
    d["F-NODE"].push_back("    2,0,0,-10,0,0,0");
    Open(d);
    const Solved before = Solve();
    app::mnuDataModifyItem_Click(7);
    Picked<edit::FrmMemberCopy>({MemberRow(1), MemberRow(2), MemberRow(3), MemberRow(4)}, false, "frmMemberCopy",
                                [](edit::FrmMemberCopy& f) {
                                  f.TabShow(edit::CopyTab::Mirror);
                                  f.txtnode[2].SetText("21");
                                  f.txtnode[3].SetText("22");
                                  f.txtnode[4].SetText("23");
                                  f.Command4.UserClick();
                                });
    const Solved after = Solve();
    const Solved::NodeResult* base = after.NodeAt(mirror.Place(kPart.at(1)));
    ASSERT_NE(base, nullptr);
    const Solved::NodeResult* source = before.NodeAt(kPart.at(1));
    EXPECT_NEAR(base->reaction[2], source->reaction[2], 1e-9) << "the base carries as its source";
    EXPECT_NEAR(base->move[2], source->move[2], 1e-12) << "down where its source goes down";
    ImageHolds(before, after, mirror, {1, 2, 3, 4, 5}, true);
    forms::DiscardAllForms();
  }
}

// A portal whose group ties the beam's far end to its near end along X
// (the beam along X made axially rigid), turned a quarter about Z by
// 節点移動: the group ties the turned direction, and the roller under the
// tied node, its own image about Z, takes no inclined axes (which no node of
// a group may have). A turn by 30 degrees, which no axis direction gives, is
// asked about first; No moves nothing.
TEST_F(ImageWalkTest, AMoveTurnsTheDirectionsItsGroupsTie) {
  DataText d;
  d["NODE"] = {"1,0,0,0,,    0,0,0,,0,", "2,6,0,0,,    0,0,0,,0,", "5,0,0,3,,    0,0,0,,0,", "6,6,0,3,,    0,0,0,,0,"};
  d["BOUNDARY"] = {"1,1,1,1,1,1,1,,,,,,", "2,1,1,1,1,1,1,,,,,,", "6,0,0,0,0,0,0,,,,,,"};
  d["SAME-MOVE"] = {"     5,1,0,0,0,0,0,    6,,,,,,,,,,,"};
  d["MATERIAL"] = {" 1,1000,400,1.0E-5,0.25,2,\"m\""};
  d["SECTION"] = {"S1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\""};
  d["MEMBER"] = {"    1,    1,    5,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,",
                 "    2,    2,    6,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,",
                 "    3,    5,    6,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,"};
  d["DEFINITION"] = {" 1,0,0,0,\"L\",0"};
  d["F-NODE"] = {"    5,1,0.5,0,0,0,0"};
  struct Case {
    const char* name;
    const char* degrees;
    int answer;
    bool moved;
  };
  for (const Case& c : {Case{"a quarter turn", "90", platform::vbYes, true},
                        Case{"30 degrees, asked, No", "30", platform::vbNo, false}}) {
    SCOPED_TRACE(c.name);
    // The tied node carries a roller in Z.
    DataText part = d;
    part["BOUNDARY"][2] = "6,0,0,1,0,0,0,,,,,,";
    Open(part);
    const Solved before = Solve();
    answer_ = c.answer;
    app::mnuDataModifyNodeItem_Click(0);
    Picked<edit::FrmNodeMoveGroup>({1, 2, 5, 6}, true, "frmNodeMoveGroup", [&c](edit::FrmNodeMoveGroup& f) {
      f.SSTab1.SetTab(2);
      f.txtRotationZ.SetText(c.degrees);
      f.Command1.UserClick();
      // Not moved, the dialog stays for another rule: closed.
      if (!c.moved) f.Command2.UserClick();
    });
    answer_ = platform::vbYes;
    if (!c.moved) {
      ASSERT_EQ(shown_.size(), 1u);
      EXPECT_NE(shown_.front().find("同一変位・剛床グループ 1（代表節点 5）"), std::string::npos) << shown_.front();
      EXPECT_EQ(model::NodeX[static_cast<std::size_t>(model::NodeIndexByNumber[6])], 6) << "nothing moved";
      continue;
    }
    EXPECT_EQ(shown_, std::vector<std::string>{});
    EXPECT_EQ(model::SameMoveTable[1].DirectionFlag(1), 0);
    EXPECT_EQ(model::SameMoveTable[1].DirectionFlag(2), 1);
    EXPECT_EQ(model::ModelHeader.InclinedNodeCount, 0);
    const std::map<int32_t, Vec> places = {{1, {0, 0, 0}}, {2, {6, 0, 0}}, {5, {0, 0, 3}}, {6, {6, 0, 3}}};
    const Motion turn = TurnAbout({0, 0, 0}, {0, 0, 1}, 90);
    const Solved after = Solve();
    for (const auto& [n, p] : places) {
      SCOPED_TRACE("node " + std::to_string(n));
      const Solved::NodeResult* was = before.NodeAt(p);
      const Solved::NodeResult* is = after.NodeAt(turn.Place(p));
      ASSERT_TRUE(was != nullptr && is != nullptr);
      const Vec move = turn.turn({was->move[0], was->move[1], was->move[2]});
      for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(is->move[k], move[k], 1e-9 * std::max(1.0, std::abs(move[k])));
    }
  }
}

// A uniform load of -4 along Z on member `number` (the division and the join
// take the loads of what they change, as their notices say).
void UniformLoadAdd(int32_t number) {
  model::MemberLoadRecord r;
  r.LoadDef = 1;
  r.MemberNo = number;
  r.LoadType = 0;
  r.LoadDirection = 9;
  r.FactorText = "1.0";
  r.UnitLoadValue = 1;
  r.MemberLoadPText[1] = "-4";
  model::MemberLoadTable[static_cast<std::size_t>(++model::ModelHeader.MemberLoadTotal)] = r;
  ++model::LoadDefinitionTable[1].MemberLoadCount;
}

// The spring row of type `code`.
const model::EndSpringRecord* SpringOfType(int16_t code) {
  for (int32_t r = 1; r <= model::ModelHeader.EndSpringCount; ++r)
    if (model::EndSpringTable[static_cast<std::size_t>(r)].TypeNo == code) return &model::EndSpringTable[static_cast<std::size_t>(r)];
  return nullptr;
}

// An end spring given as a multiple of the member's EI/L stays as stiff as
// the user gave it when its member is divided or joined: the part that ends
// there takes a spring type whose constant gives that stiffness on its own
// length. A 4 m beam fixed at both ends under 4 per metre, the spring Kθ 1.0
// (method 1) about y at its I end: the halves give the undivided beam's end
// moments; two 2 m parts with the spring on the first, joined, give the
// parts' end moments.
TEST_F(ImageWalkTest, AnEndSpringOfMethodOneKeepsItsStiffnessThroughADivisionAndAJoin) {
  DataText d;
  d["NODE"] = {"1,0,0,0,,    0,0,0,,0,", "2,4,0,0,,    0,0,0,,0,"};
  d["BOUNDARY"] = {"1,1,1,1,1,1,1,,,,,,", "2,1,1,1,1,1,1,,,,,,"};
  d["MATERIAL"] = {" 1,1000,400,1.0E-5,0.25,0,\"m\""};
  d["SECTION"] = {"S1, 1,1,0,1,2,3,4,,,,,,,,,0,0,,,,,\"s\""};
  d["MEM1-SPRING"] = {"2,1,1.0"};
  d["MEMBER"] = {"    1,    1,    2,0,2,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,"};
  d["DEFINITION"] = {" 1,0,0,0,\"L\",0"};
  d["F-MEMBER"] = {"    1,0,0,9,1.0,,1,-4,,,,,,,"};
  Open(d);
  const Solved whole = Solve();
  const Solved::MemberResult* beam = whole.MemberAt({0, 0, 0}, {4, 0, 0});
  ASSERT_NE(beam, nullptr);
  // By hand: the spring takes a fifth of the clamped end's moment.
  EXPECT_NEAR(std::abs(beam->forces[4]), 1.0667, 1e-4);
  EXPECT_NEAR(std::abs(beam->forces[2]), 6.4, 1e-9);
  EXPECT_NEAR(std::abs(beam->forces[10]), 7.4667, 1e-4);

  app::mnuDataModifyItem_Click(9);
  Picked<edit::FrmMemberDivide>({MemberRow(1)}, false, "frmMemberDivide",
                                [](edit::FrmMemberDivide& f) { f.Command3.UserClick(); });
  ASSERT_EQ(model::ModelHeader.FrameMemberCount, 2);
  UniformLoadAdd(1);
  UniformLoadAdd(2);
  const Solved halves = Solve();
  const Solved::MemberResult* first = halves.MemberAt({0, 0, 0}, {2, 0, 0});
  const Solved::MemberResult* second = halves.MemberAt({2, 0, 0}, {4, 0, 0});
  ASSERT_TRUE(first != nullptr && second != nullptr);
  for (const std::size_t k : {std::size_t{2}, std::size_t{4}})
    EXPECT_NEAR(first->forces[k], beam->forces[k], 1e-9 * std::abs(beam->forces[k])) << "I end " << k;
  EXPECT_NEAR(second->forces[10], beam->forces[10], 1e-9 * std::abs(beam->forces[10])) << "J end My";
  const int16_t half = model::FrameMemberTable[static_cast<std::size_t>(MemberRow(1))].EndCode[2];
  ASSERT_NE(SpringOfType(half), nullptr);
  EXPECT_NEAR(vb::Val(SpringOfType(half)->KthetaText), 0.5, 1e-12) << "Kθ·EI/L′ as it was on the half's length";

  // The halves joined again: the whole length, the spring the whole had.
  app::mnuDataModifyItem_Click(10);
  Picked<edit::FrmMemberJoint>({MemberRow(1), MemberRow(2)}, false, "frmMemberJoint",
                               [](edit::FrmMemberJoint& f) { f.Command2.UserClick(); });
  ASSERT_EQ(model::ModelHeader.FrameMemberCount, 1);
  EXPECT_EQ(model::FrameMemberTable[static_cast<std::size_t>(MemberRow(1))].EndCode[2], 2);

  // Two 2 m parts, the spring on the first, joined: the joined beam keeps
  // the part's spring (Kθ 2.0 on 4 m), and the end moments the parts gave.
  DataText two = d;
  two["NODE"] = {"1,0,0,0,,    0,0,0,,0,", "2,2,0,0,,    0,0,0,,0,", "3,4,0,0,,    0,0,0,,0,"};
  two["BOUNDARY"] = {"1,1,1,1,1,1,1,,,,,,", "3,1,1,1,1,1,1,,,,,,"};
  two["MEMBER"] = {"    1,    1,    2,0,2,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,",
                   "    2,    2,    3,0,0,0,0,0,0,S1,    0,0,0,,,0,0,,,,,,,,,,,,,"};
  two["F-MEMBER"] = {"    1,0,0,9,1.0,,1,-4,,,,,,,", "    2,0,0,9,1.0,,1,-4,,,,,,,"};
  Open(two);
  const Solved parts = Solve();
  const Solved::MemberResult* root = parts.MemberAt({0, 0, 0}, {2, 0, 0});
  ASSERT_NE(root, nullptr);
  EXPECT_NEAR(std::abs(root->forces[4]), 1.7778, 1e-4);
  app::mnuDataModifyItem_Click(10);
  Picked<edit::FrmMemberJoint>({MemberRow(1), MemberRow(2)}, false, "frmMemberJoint",
                               [](edit::FrmMemberJoint& f) { f.Command2.UserClick(); });
  ASSERT_EQ(model::ModelHeader.FrameMemberCount, 1);
  const int16_t joined = model::FrameMemberTable[static_cast<std::size_t>(MemberRow(1))].EndCode[2];
  ASSERT_NE(SpringOfType(joined), nullptr);
  EXPECT_EQ(SpringOfType(joined)->SpringMethod, 1);
  EXPECT_NEAR(vb::Val(SpringOfType(joined)->KthetaText), 2.0, 1e-12);
  UniformLoadAdd(1);
  // The node left between them alone, held so that the analysis takes the model.
  for (int dof = 1; dof <= 6; ++dof)
    model::NodeBoundaryTable[static_cast<std::size_t>(model::NodeIndexByNumber[2])].BoundaryCode(dof) = 1;
  const Solved joinedBeam = Solve();
  const Solved::MemberResult* j = joinedBeam.MemberAt({0, 0, 0}, {4, 0, 0});
  ASSERT_NE(j, nullptr);
  EXPECT_NEAR(j->forces[4], root->forces[4], 1e-9 * std::abs(root->forces[4])) << "I end My";
  forms::DiscardAllForms();
}

// A reference node moved on its own turns the members whose axes it gives:
// asked first; No keeps their axes as they stood.
TEST_F(ImageWalkTest, AReferenceNodeMovedAloneAsksBeforeItTurnsTheMembersItGives) {
  DataText d = BasePart();
  d["MEMBER"][1] = "    2,    2,    3,0,0,0,0,0,0,S1,    0,1,    5,,,0,0,,,,,,,,,,,,,";
  for (const int answer : {platform::vbNo, platform::vbYes}) {
    SCOPED_TRACE(answer == platform::vbNo ? "No" : "Yes");
    Open(d);
    const Solved before = Solve();
    answer_ = answer;
    app::mnuDataModifyNodeItem_Click(0);
    Picked<edit::FrmNodeMoveGroup>({5}, true, "frmNodeMoveGroup", [](edit::FrmNodeMoveGroup& f) {
      f.SSTab1.SetTab(0);
      f.txtNodeZMove.SetText("2");
      f.Command1.UserClick();
    });
    answer_ = platform::vbYes;
    ASSERT_FALSE(shown_.empty());
    EXPECT_NE(shown_.front().find("部材 2 の材軸の参照節点が移動します"), std::string::npos) << shown_.front();
    const Solved after = Solve();
    const Solved::MemberResult* was = before.MemberAt(kPart.at(2), kPart.at(3));
    const Solved::MemberResult* is = after.MemberAt(kPart.at(2), kPart.at(3));
    ASSERT_TRUE(was != nullptr && is != nullptr);
    const double along = Dot(was->axes[1], is->axes[1]);
    if (answer == platform::vbNo)
      EXPECT_NEAR(along, 1, 1e-12) << "the axis as it stood";
    else
      EXPECT_LT(along, 1 - 1e-3) << "the axis turned with its reference";
    forms::DiscardAllForms();
  }
}

}  // namespace
}  // namespace zelk::testing
