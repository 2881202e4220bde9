// The one table of how every field goes under a rigid motion, and the steps
// that make a record's image from it: every field the data file, the node
// arrays, the groups and the condition files hold is declared; a support's
// image acts as the image of the source's support, one-sided and forced
// values included; a group's ties turn with it.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "analysis/OptionConditions.h"
#include "edit/ImageSteps.h"
#include "model/DesignSectionFields.h"
#include "model/FieldMotions.h"
#include "model/HeldEdits.h"
#include "model/RecordFields.h"
#include "platform/vb/Vb.h"

namespace zelk::edit {
namespace {

using model::Motion;

// The fields of `fields` the table leaves undeclared, named "list.field(k)".
template <class R, std::size_t N>
void Undeclared(const char* list, const std::array<model::RecordField<R>, N>& fields, std::vector<std::string>& out) {
  for (const model::RecordField<R>& f : fields)
    if (model::MotionRowOf(model::MotionsOf<R>(), f.Name, f.Index) == nullptr)
      out.push_back(std::string(list) + "." + f.Name + "(" + std::to_string(f.Index) + ")");
}
void UndeclaredNames(const char* list, std::span<const model::FieldMotion> motions,
                     const std::vector<const char*>& names, std::vector<std::string>& out) {
  for (const char* n : names)
    if (model::MotionRowOf(motions, n, 0) == nullptr && model::MotionRowOf(motions, n, 1) == nullptr)
      out.push_back(std::string(list) + "." + n);
}

// Every field list of the data file, by its name in RecordFields.h.
std::vector<std::string> WalkedLists(std::vector<std::string>& undeclared) {
  using namespace model;
  std::vector<std::string> lists;
  const auto walk = [&](const char* name, const auto& fields) {
    lists.push_back(name);
    Undeclared(name, fields, undeclared);
  };
  walk("TitleFields", TitleFields);
  walk("ControlFields", ControlFields);
  walk("NodeAttributeFields", NodeAttributeFields);
  walk("BoundaryCodeFields", BoundaryCodeFields);
  walk("SupportValueFields", SupportValueFields);
  walk("InclinedNodeFields", InclinedNodeFields);
  walk("MaterialFields", MaterialFields);
  walk("SectionFields", SectionFields);
  walk("OldSectionFields", OldSectionFields);
  walk("RigidZoneFields", RigidZoneFields);
  walk("EndSpringFields", EndSpringFields);
  walk("FrameMemberFields", FrameMemberFields);
  walk("TrussFields", TrussFields);
  walk("WallFields", WallFields);
  walk("DistributedSpringFields", DistributedSpringFields);
  walk("StressPointFields", StressPointFields);
  walk("UnitLoadFields", UnitLoadFields);
  walk("SeismicBasicDataFields", SeismicBasicDataFields);
  walk("SeismicGroupFields", SeismicGroupFields);
  walk("LoadDefinitionFields", LoadDefinitionFields);
  walk("OldLoadCaseFields", OldLoadCaseFields);
  walk("NodeLoadFields", NodeLoadFields);
  walk("CmqLoadFields", CmqLoadFields);
  walk("MemberLoadFields", MemberLoadFields);
  walk("PlaneLoadFields", PlaneLoadFields);
  walk("AnalysisCaseFields", AnalysisCaseFields);
  walk("OldCombinationFields", OldCombinationFields);
  walk("DesignControlFields", design::DesignControlFields);
  walk("DesignMaterialFields", design::DesignMaterialFields);
  return lists;
}

TEST(FieldMotions, EveryFieldOfEveryRecordSaysHowItGoes) {
  std::vector<std::string> undeclared;
  WalkedLists(undeclared);
  namespace t = model::field_motions;
  UndeclaredNames("node arrays", t::Node, {model::NodeArrayFields.begin(), model::NodeArrayFields.end()}, undeclared);
  UndeclaredNames("member ends", t::MemberEnds, {model::MemberEndFields.begin(), model::MemberEndFields.end()},
                  undeclared);
  UndeclaredNames("groups", t::SameMoveGroup, {model::SameMoveGroupFields.begin(), model::SameMoveGroupFields.end()},
                  undeclared);
  UndeclaredNames("eigen header", t::EigenConditions, analysis::EHeaderColumns, undeclared);
  UndeclaredNames("eigen rows", t::EigenConditions, analysis::EMassPointColumns, undeclared);
  UndeclaredNames("storey header", t::StoreyConditions, analysis::FHeaderColumns, undeclared);
  UndeclaredNames("storey rows", t::StoreyConditions, analysis::FLevelColumns, undeclared);
  EXPECT_EQ(undeclared, std::vector<std::string>{});
  // The condition files' columns are named one for one.
  EXPECT_EQ(analysis::EHeaderColumns.size(), analysis::EHeaderWidths.size());
  EXPECT_EQ(analysis::EMassPointColumns.size(), analysis::EMassPointWidths.size());
  EXPECT_EQ(analysis::FHeaderColumns.size(), analysis::FHeaderWidths.size());
  EXPECT_EQ(analysis::FLevelColumns.size(), analysis::FLevelWidths.size());
  // A field no row declares stops the step that meets it.
  EXPECT_THROW(model::MotionIn(t::NodeLoad, "LoadNewField"), std::logic_error);
}

// A new field list in RecordFields.h is one the walk above takes.
TEST(FieldMotions, EveryFieldListOfTheDataFileIsWalked) {
  std::vector<std::string> undeclared;
  const std::vector<std::string> walked = WalkedLists(undeclared);
  std::ifstream in(std::string(ZELK_FIXTURES_DIR) + "/../../src/model/RecordFields.h");
  ASSERT_TRUE(in.good());
  std::stringstream text;
  text << in.rdbuf();
  const std::string source = text.str();
  const std::regex list(R"(inline constexpr auto (\w+Fields) = FieldList\()");
  std::vector<std::string> missing;
  for (auto it = std::sregex_iterator(source.begin(), source.end(), list); it != std::sregex_iterator(); ++it)
    if (std::find(walked.begin(), walked.end(), (*it)[1].str()) == walked.end()) missing.push_back((*it)[1].str());
  EXPECT_EQ(missing, std::vector<std::string>{});
}

// ---------------------------------------------------------------- images

// Mirrors and turns as images.
Image MirrorInPlaneX(double at) {
  Image i;
  i.place = [at](const Vec3& p) { return Vec3{2 * at - p[0], p[1], p[2]}; };
  i.turn = [](const Vec3& v) { return Vec3{-v[0], v[1], v[2]}; };
  i.turns = i.mirrors = true;
  return i;
}
Image TurnAboutZ(double degrees) {
  const double a = degrees * std::acos(-1.0) / 180, c = std::cos(a), s = std::sin(a);
  const auto zeroed = [](double v) { return std::abs(v) < 1e-12 ? 0.0 : v; };
  Image i;
  i.turn = [=](const Vec3& v) { return Vec3{zeroed(c * v[0] - s * v[1]), zeroed(s * v[0] + c * v[1]), v[2]}; };
  i.place = i.turn;
  i.turns = true;
  return i;
}
// A mirror in the vertical plane through the origin at `degrees` from X.
Image MirrorInVerticalPlane(double degrees) {
  const double a = degrees * std::acos(-1.0) / 180;
  const Vec3 n{-std::sin(a), std::cos(a), 0};
  Image i;
  i.turn = [n](const Vec3& v) {
    const double d = 2 * (n[0] * v[0] + n[1] * v[1]);
    return Vec3{v[0] - d * n[0], v[1] - d * n[1], v[2]};
  };
  i.place = i.turn;
  i.turns = i.mirrors = true;
  return i;
}

NodeSupport Support(std::array<int16_t, 6> codes, std::array<const char*, 6> values) {
  NodeSupport s;
  for (int k = 1; k <= 6; ++k) {
    s.codes.BoundaryCode(k) = codes[static_cast<std::size_t>(k - 1)];
    s.values.SupportValueText[static_cast<std::size_t>(k)] = values[static_cast<std::size_t>(k - 1)];
  }
  return s;
}
std::array<int16_t, 6> CodesOf(const NodeSupport& s) {
  std::array<int16_t, 6> c{};
  for (int k = 1; k <= 6; ++k) c[static_cast<std::size_t>(k - 1)] = s.codes.BoundaryCode(k);
  return c;
}
std::array<double, 6> ValuesOf(const NodeSupport& s) {
  std::array<double, 6> v{};
  for (int k = 1; k <= 6; ++k) v[static_cast<std::size_t>(k - 1)] = vb::Val(s.values.SupportValueText[static_cast<std::size_t>(k)]);
  return v;
}

// Without inclined axes, the image of a support is written in the global
// axes wherever they can give it: codes and values moved to the axes their
// images lie along, a forced value signed as its direction's image lies, a
// one-sided code only on Z the right way up. Where they cannot, the image
// takes inclined axes whose third is the image of the source's third.
TEST(FieldMotions, ASupportsImageActsAsTheImageOfTheSupport) {
  struct Case {
    const char* name;
    NodeSupport source;
    Image image;
    bool inclined;                  // the image needs inclined axes
    std::array<int16_t, 6> codes;   // in the global axes, or along the image's axes when inclined
    std::array<double, 6> values;
  };
  const auto blank = std::array<const char*, 6>{"", "", "", "", "", ""};
  const std::vector<Case> cases = {
      {"an uplift base mirrored in a vertical plane stays one the right way up",
       Support({1, 1, 3, 1, 1, 1}, blank), MirrorInPlaneX(5), false, {1, 1, 3, 1, 1, 1}, {}},
      {"a settlement mirrored goes down", Support({1, 1, 1, 1, 1, 1}, {"", "", "-0.01", "", "", ""}),
       MirrorInPlaneX(5), false, {1, 1, 1, 1, 1, 1}, {0, 0, -0.01, 0, 0, 0}},
      {"forced rotations mirrored: the mirrored vector reversed",
       Support({1, 1, 1, 1, 1, 1}, {"", "", "", "0.001", "0.002", "0.003"}), MirrorInPlaneX(-5), false,
       {1, 1, 1, 1, 1, 1}, {0, 0, 0, 0.001, -0.002, -0.003}},
      {"a forced displacement along X mirrored across X changes sign",
       Support({1, 1, 1, 1, 1, 1}, {"0.02", "", "", "", "", ""}), MirrorInPlaneX(0), false, {1, 1, 1, 1, 1, 1},
       {-0.02, 0, 0, 0, 0, 0}},
      {"an X spring turned a quarter is a Y spring", Support({2, 0, 0, 0, 0, 0}, {"1000", "", "", "", "", ""}),
       TurnAboutZ(90), false, {0, 2, 0, 0, 0, 0}, {0, 1000, 0, 0, 0, 0}},
      {"a forced X displacement turned a quarter is a forced Y one",
       Support({1, 1, 1, 0, 0, 0}, {"0.02", "", "", "", "", ""}), TurnAboutZ(90), false, {1, 1, 1, 0, 0, 0},
       {0, 0.02, 0, 0, 0, 0}},
      {"a roller in Z turned about Z by any angle is its own image", Support({0, 0, 1, 0, 0, 0}, blank),
       TurnAboutZ(30), false, {0, 0, 1, 0, 0, 0}, {}},
      {"equal springs in X and Y turned by any angle about Z", Support({2, 2, 1, 0, 0, 0}, {"50", "50", "", "", "", ""}),
       TurnAboutZ(30), false, {2, 2, 1, 0, 0, 0}, {50, 50, 0, 0, 0, 0}},
      {"an uplift base turned upside down needs axes: the third the image of Z",
       Support({1, 1, 3, 0, 0, 0}, blank),
       [] {
         Image i;
         i.turn = [](const Vec3& v) { return Vec3{v[0], -v[1], -v[2]}; };
         i.place = i.turn;
         i.turns = true;
         return i;
       }(),
       true, {1, 1, 3, 0, 0, 0}, {}},
      {"an X spring turned by 30 degrees needs axes along the image of X", Support({2, 0, 0, 0, 0, 0}, {"1000", "", "", "", "", ""}),
       TurnAboutZ(30), true, {2, 0, 0, 0, 0, 0}, {1000, 0, 0, 0, 0, 0}},
      {"a forced Y displacement mirrored in a skew plane: along the reversed second axis",
       Support({0, 1, 1, 0, 0, 0}, {"", "0.01", "", "", "", ""}), MirrorInVerticalPlane(30), true, {0, 1, 1, 0, 0, 0},
       {0, -0.01, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const NodeSupport image = SupportImage(c.source, c.image);
    EXPECT_EQ(image.axes.has_value(), c.inclined);
    EXPECT_EQ(CodesOf(image), c.codes);
    const std::array<double, 6> v = ValuesOf(image);
    for (std::size_t k = 0; k < 6; ++k) EXPECT_NEAR(v[k], c.values[k], 1e-15) << k;
    if (!image.axes) continue;
    // The analysis's third axis (η1 × η2) is the image of the source's third.
    const Vec3 a = (*image.axes)[0], b = (*image.axes)[1];
    const Vec3 third{a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const Vec3 want = c.image.Direction({0, 0, 1});
    const double size = std::sqrt(third[0] * third[0] + third[1] * third[1] + third[2] * third[2]);
    for (std::size_t k = 0; k < 3; ++k) EXPECT_NEAR(third[k] / size, want[k], 1e-12) << "third axis " << k;
  }
}

// Inclined axes as typed turn with the node; a mirror keeps the third the
// image of the third (the second reversed), so that the one-sided code
// stays the right way round.
TEST(FieldMotions, InclinedAxesOfAMirroredSupportKeepTheirThirdAxisTheImageOfTheThird) {
  NodeSupport s = Support({1, 1, 3, 1, 1, 1}, {"", "", "", "", "", ""});
  s.axes = std::array<model::AxisVector, 2>{model::AxisVector{0.8, 0.6, 0}, model::AxisVector{-0.6, 0.8, 0}};
  const NodeSupport image = SupportImage(s, MirrorInPlaneX(0));
  ASSERT_TRUE(image.axes.has_value());
  const Vec3 a = (*image.axes)[0], b = (*image.axes)[1];
  EXPECT_NEAR(a[0], -0.8, 1e-12);
  EXPECT_NEAR(a[1], 0.6, 1e-12);
  EXPECT_NEAR(a[0] * b[1] - a[1] * b[0], 1, 1e-12) << "η1 × η2 along +Z";
  EXPECT_EQ(CodesOf(image), (std::array<int16_t, 6>{1, 1, 3, 1, 1, 1}));
}

TEST(FieldMotions, AGroupsTiesTurnWithItWhereTheAxesGiveThem) {
  struct Case {
    const char* name;
    std::array<int32_t, 6> ties;
    Image image;
    std::optional<std::array<int32_t, 6>> turned;
  };
  const std::vector<Case> cases = {
      {"δX turned a quarter about Z ties δY", {1, 0, 0, 0, 0, 0}, TurnAboutZ(90), std::array<int32_t, 6>{0, 1, 0, 0, 0, 0}},
      {"θX and δY turned a quarter", {0, 1, 0, 1, 0, 0}, TurnAboutZ(-90), std::array<int32_t, 6>{1, 0, 0, 0, 1, 0}},
      {"δX and δY together turn with any angle about Z", {1, 1, 0, 0, 0, 1}, TurnAboutZ(30),
       std::array<int32_t, 6>{1, 1, 0, 0, 0, 1}},
      {"δX alone turned by 30 degrees is no direction of the axes", {1, 0, 0, 0, 0, 0}, TurnAboutZ(30), std::nullopt},
      {"a mirror across X keeps δX", {1, 0, 0, 0, 0, 0}, MirrorInPlaneX(3), std::array<int32_t, 6>{1, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TiesImage(c.ties, c.image), c.turned);
  }
}

TEST(FieldMotions, HeldEditsGoWithTheBackupAsText) {
  model::HeldEditsForget();
  model::NodesRenumberedHold({{9, 5}, {5, 9}, {3, 3}});
  model::NodeMotion m;
  m.nodes = {4, 2, 7};
  m.wholeModel = true;
  m.linear = {{{0, -1, 0}, {1, 0, 0}, {0, 0, 1}}};
  m.shift = {10, 0.1, -2.5};
  model::NodesMovedTell(m);
  const std::string text = model::HeldEditsText();
  model::HeldEditsForget();
  ASSERT_TRUE(model::HeldEditsFromText(text));
  const auto& held = model::HeldEdits();
  ASSERT_EQ(held.size(), 2u);
  EXPECT_EQ(held[0].renumbered, (std::unordered_map<int32_t, int32_t>{{9, 5}, {5, 9}}));
  ASSERT_TRUE(held[1].motion.has_value());
  EXPECT_EQ(held[1].motion->nodes, (std::vector<int32_t>{2, 4, 7}));
  EXPECT_TRUE(held[1].motion->wholeModel);
  EXPECT_EQ(held[1].motion->linear, m.linear);
  EXPECT_EQ(held[1].motion->shift, m.shift);
  const model::HeldKinds kinds = model::HeldEditKinds();
  EXPECT_TRUE(kinds.renumbered && kinds.turned && kinds.moved);
  EXPECT_FALSE(model::HeldEditsFromText("something else"));
  EXPECT_TRUE(model::HeldEdits().empty());
}

// What tells the building's nodes from those made later goes with the
// backup too: the nodes the first motion found and a deletion after it. A
// backup of the earlier form is still read.
TEST(FieldMotions, TheNodesOfTheBuildingGoWithTheBackup) {
  model::HeldEditsForget();
  // A deletion before any motion is held too: its number may be given
  // again, and what names it must not pass to the new node.
  model::NodesDeletedHold({3});
  ASSERT_EQ(model::HeldEdits().size(), 1u);
  model::NodeMotion m;
  m.nodes = {2, 4};
  m.shift = {10, 0, 0};
  m.nodesThen = {9};  // the model's nodes are taken, not the caller's
  model::NodesMovedTell(m);
  model::NodesDeletedHold({4, 2});
  model::NodeMotion later = m;
  model::NodesMovedTell(later);
  ASSERT_EQ(model::HeldEdits().size(), 4u);
  const std::vector<int32_t> first = model::HeldEdits()[1].motion->nodesThen;
  EXPECT_EQ(first, model::ModelNodeNumbers());
  EXPECT_TRUE(model::HeldEdits()[3].motion->nodesThen.empty()) << "only the first motion finds the building";
  const std::string text = model::HeldEditsText();
  model::HeldEditsForget();
  ASSERT_TRUE(model::HeldEditsFromText(text));
  const auto& held = model::HeldEdits();
  ASSERT_EQ(held.size(), 4u);
  EXPECT_EQ(held[0].deleted, (std::vector<int32_t>{3}));
  EXPECT_EQ(held[1].motion->nodesThen, first);
  EXPECT_EQ(held[2].deleted, (std::vector<int32_t>{2, 4}));
  EXPECT_FALSE(held[2].Renumbers());
  const model::HeldKinds kinds = model::HeldEditKinds();
  EXPECT_FALSE(kinds.renumbered) << "a deletion renumbers nothing";
  EXPECT_TRUE(kinds.deleted);

  ASSERT_TRUE(model::HeldEditsFromText("ZELK3D-HELD-EDITS 1\nM 1 2\n0 -1 0 1 0 0 0 0 1 10 0 0\n2 4 \n"));
  ASSERT_EQ(model::HeldEdits().size(), 1u);
  EXPECT_EQ(model::HeldEdits()[0].motion->nodes, (std::vector<int32_t>{2, 4}));
  EXPECT_TRUE(model::HeldEdits()[0].motion->Turns());
  model::HeldEditsForget();
}

}  // namespace
}  // namespace zelk::edit
