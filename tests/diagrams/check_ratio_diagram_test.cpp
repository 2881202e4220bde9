// The check ratios written along the members of the frame fixture: title,
// pass colours and warning colours, where the two ratios stand, the default
// digits, the quarter point of some classes, the escapement, and the limit to
// the designated members.
#include <cmath>
#include <string>

#include "design/CheckRatioPlotSettings.h"
#include "diagram_fixture.h"
#include "diagrams/draw/CheckRatioDiagram.h"
#include "diagrams/draw/ResultDiagram.h"
#include "model/ModelLists.h"
#include "model/PropertyTables.h"
#include "support/EditModel.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/ViewSettings.h"

namespace zelk::diagrams::test {
namespace {

class CheckRatios : public DiagramFixture {
 protected:
  void SetUp() override {
    DiagramFixture::SetUp();
    auto& o = design::CheckRatioPlotSettings;
    o = {};
    o.CheckRatioShowM = 1;
    o.CheckRatioWarningLevel = 0.8f;
    for (auto& r : analysis::MemberEndForces) r.PlottedRatio1 = r.PlottedRatio2 = -1;
    for (auto& r : analysis::TrussForces) r.PlottedRatio1 = r.PlottedRatio2 = -1;
    testsupport::SetList(model::DisplayedElementList, {Ids::Beam});
    view::MemberLabelAlongMember = 0;
  }
  void TearDown() override {
    design::CheckRatioPlotSettings = {};
    DesignatedMembersRead = nullptr;
    DiagramFixture::TearDown();
  }
  std::string Draw() {
    canvas.ClearLog();
    std::string title, unit;
    ResultDiagramDraw(Screen(), 10, title, unit);
    EXPECT_EQ(unit, "");
    return title;
  }
  static void Ratios(int32_t member, float bending, float shear) {
    analysis::MemberEndForces[At(member)].PlottedRatio1 = bending;
    analysis::MemberEndForces[At(member)].PlottedRatio2 = shear;
  }
};

TEST_F(CheckRatios, WarningColoursByRatio) {
  struct Case {
    float ratio;
    draw::Colour colour;
  } cases[] = {{1.05f, draw::RGB(255, 0, 0)},
               {0.85f, draw::RGB(255, 0, 255)},
               {1.0f, draw::RGB(255, 0, 255)},
               {0.5f, view::ItemColour(view::StyleItem::ShearDiagram)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.ratio);
    Ratios(Ids::Beam, c.ratio, -1);
    EXPECT_EQ(Draw(), "Ｍ値");
    ASSERT_EQ(canvas.Texts().size(), 1u);
    EXPECT_EQ(canvas.Texts()[0].colour, c.colour);
  }
  // Above the level but not above 1 at a level of 1.2: red only past 1, and
  // the next member in the pass colour again.
  design::CheckRatioPlotSettings.CheckRatioWarningLevel = 1.2f;
  Ratios(Ids::Beam, 1.1f, -1);
  Ratios(Ids::Beam + 1, 0.3f, -1);
  testsupport::SetList(model::DisplayedElementList, {Ids::Beam, Ids::Beam + 1});
  Draw();
  ASSERT_EQ(canvas.Texts().size(), 2u);
  EXPECT_EQ(canvas.Texts()[0].colour, draw::RGB(255, 0, 0));
  EXPECT_EQ(canvas.Texts()[1].colour, view::ItemColour(view::StyleItem::ShearDiagram));
}

// A check that could not be made (99.99, or 999.9999 for one that was no
// number) is never written as a number that might be read as a ratio: the
// member shows the mark in red, on the screen and on a coloured page, and the
// title explains it; a computed ratio beside it stays a number.
TEST_F(CheckRatios, NotCheckedMembersShowTheMarkTheTitleExplains) {
  for (float notChecked : {99.99f, 999.9999f}) {
    SCOPED_TRACE(notChecked);
    Ratios(Ids::Beam, notChecked, -1);
    Ratios(Ids::Beam + 1, 1.5f, -1);
    testsupport::SetList(model::DisplayedElementList, {Ids::Beam, Ids::Beam + 1});
    EXPECT_EQ(Draw(), std::string("Ｍ値") + NotCheckedLegend);
    ASSERT_EQ(canvas.Texts().size(), 2u);
    EXPECT_EQ(canvas.Texts()[0].text, NotCheckedMark);
    EXPECT_EQ(canvas.Texts()[0].colour, draw::RGB(255, 0, 0));
    EXPECT_EQ(canvas.Texts()[1].text, "1.50");
  }
  // Without such a member the title is as ever.
  Ratios(Ids::Beam, 0.5f, -1);
  EXPECT_EQ(Draw(), "Ｍ値");
}

TEST_F(CheckRatios, BothPassesBendingOneLineAsideShearOnTheMember) {
  design::CheckRatioPlotSettings.CheckRatioShowQ = 1;
  Ratios(Ids::Beam, 0.25f, 0.5f);
  EXPECT_EQ(Draw(), "Ｍ値 Ｑ値");
  const auto* m = canvas.FindText("0.25");
  const auto* q = canvas.FindText("0.50");
  ASSERT_NE(m, nullptr);
  ASSERT_NE(q, nullptr);
  EXPECT_EQ(m->colour, view::ItemColour(view::StyleItem::ShearDiagram));
  EXPECT_EQ(q->colour, view::ItemColour(view::StyleItem::TorsionDiagram));
  // One label line (12 pixels) apart, across the member.
  EXPECT_NEAR(std::hypot(m->points[0].x - q->points[0].x, m->points[0].y - q->points[0].y), 12, 1);
  EXPECT_EQ(m->font.escapement, q->font.escapement);
  EXPECT_EQ(view::MemberLabelAlongMember, 0);
  EXPECT_EQ(canvas.ForeColor(), view::ItemColour(view::StyleItem::Foreground));
}

TEST_F(CheckRatios, DefaultDigitsNegativeRatiosAndNoKind) {
  Ratios(Ids::Beam, 0.854f, -1);
  Draw();
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(canvas.Texts()[0].text, "0.85");
  // A member without a ratio gets no label; no kind chosen draws nothing.
  design::CheckRatioPlotSettings.CheckRatioShowQ = 1;
  Draw();
  EXPECT_EQ(canvas.Texts().size(), 1u);
  design::CheckRatioPlotSettings.CheckRatioShowM = 0;
  design::CheckRatioPlotSettings.CheckRatioShowQ = 0;
  EXPECT_EQ(Draw(), "");
  EXPECT_TRUE(canvas.Texts().empty());
}

TEST_F(CheckRatios, LabelCentredOnTheMidpointOrTheQuarterPoint) {
  Ratios(Ids::Beam, 0.5f, -1);
  const draw::Point i = NodePixel(model::MemberNodeI[Ids::Beam]), j = NodePixel(model::MemberNodeJ[Ids::Beam]);
  const auto centreOf = [&](const draw::DrawCall& t) {
    // The text runs along the member from its anchor: its middle is half its
    // width further along.
    const double a = t.font.escapement * 3.14159265358979 / 1800;
    const double half = 0.5 * 4 * 6;
    return std::pair<double, double>{t.points[0].x + half * std::cos(a), t.points[0].y - half * std::sin(a)};
  };
  const auto across = [&](const std::pair<double, double>& p, double tx, double ty) {
    const double dx = j.x - i.x, dy = j.y - i.y, L = std::hypot(dx, dy);
    return ((p.first - tx) * dx + (p.second - ty) * dy) / L;  // distance along the member from (tx, ty)
  };
  struct Case {
    int32_t cls;
    double along;  // where along the member from end I, as a share of its length
  } cases[] = {{2, 0.5}, {3, 0.25}};
  const int32_t section = model::FrameMemberTable[At(Ids::Beam)].SectionRow;
  const int32_t kept = model::SectionKind[At(section)];
  for (const auto& c : cases) {
    SCOPED_TRACE(c.cls);
    model::SectionKind[At(section)] = c.cls;
    view::DiagramClassShown[At(c.cls)] = 1;
    Draw();
    ASSERT_EQ(canvas.Texts().size(), 1u);
    const auto centre = centreOf(canvas.Texts()[0]);
    const double L = std::hypot(j.x - i.x, j.y - i.y);
    EXPECT_NEAR(across(centre, i.x, i.y) / L, c.along, 0.03);
  }
  model::SectionKind[At(section)] = kept;
}

TEST_F(CheckRatios, EscapementFollowsTheMemberOnScreenAndPaper) {
  struct Case {
    bool screen;
    double dx, dy;
    int32_t a;
  } cases[] = {{true, 1, 1, 450},    {true, -1, 1, 1350},  {true, 0, 1, 900},  {true, 0, -1, 2700},
               {false, 1, 1, -450},  {false, -1, 1, 2250}, {false, 0, 1, 2700}, {false, 0, 0, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dx) + "," + std::to_string(c.dy));
    EXPECT_EQ(MemberLabelEscapement(c.screen, c.dx, c.dy), c.a);
  }
}

TEST_F(CheckRatios, SelectedOnlyWritesTheDesignatedMembers) {
  design::CheckRatioPlotSettings.CheckRatioSelectedOnly = 1;
  Ratios(Ids::Beam, 0.5f, -1);
  Ratios(Ids::Beam + 1, 0.6f, -1);
  testsupport::SetList(model::DisplayedElementList, {Ids::Beam, Ids::Beam + 1});
  // No designation: nothing written; the mask is gone afterwards.
  Draw();
  EXPECT_TRUE(canvas.Texts().empty());
  EXPECT_EQ(model::DisplayedElementList[1], Ids::Beam);
  DesignatedMembersRead = [](int index) {
    return index == 0 ? std::vector<int32_t>{-model::FrameMemberTable[At(Ids::Beam + 1)].MemberNo}
                      : std::vector<int32_t>{};
  };
  Draw();
  ASSERT_EQ(canvas.Texts().size(), 1u);
  EXPECT_EQ(canvas.Texts()[0].text, "0.60");
}

}  // namespace
}  // namespace zelk::diagrams::test
