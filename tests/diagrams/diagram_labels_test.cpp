// The unit caption of each diagram kind and the list of diagram scales.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "diagrams/DiagramLabels.h"
#include "diagrams/DiagramSettings.h"
#include "platform/forms/Form.h"

namespace zelk::diagrams {
namespace {

// Checks two helpers that serve the diagram displays: one writes a kind's unit caption and factor
// into its arguments, the other refills a combo box with the preset scales. Both work on what the
// caller passes in, so the tests start from marked values and look for what was replaced.
TEST(DiagramUnitLabel, KindsGiveTheirTrimmedUnitOrNothing) {
  MomentDiagramSettings.UnitLabel = "t･m         ";
  AxialDiagramSettings.UnitLabel = "  kN        ";
  ReactionDiagramSettings.ReactionUnitLabel = "t, t･m      ";
  struct { int kind; const char* text; } cases[] = {
      {1, "単位：t･m"}, {4, "単位：kN"}, {6, "単位：t, t･m"}, {9, ""}, {10, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    // Neither 7 nor "before" is a possible result, so they show whether the call wrote its
    // outputs. Kinds 9 and 10 do write, with an empty caption.
    double factor = 7;
    std::string text = "before";
    DiagramUnitLabel(c.kind, factor, text);
    EXPECT_EQ(factor, 1.0);
    EXPECT_EQ(text, c.text);
  }
  // For these kinds both arguments must come back untouched.
  for (int kind : {0, 7, 8, 11}) {
    SCOPED_TRACE(kind);
    double factor = 7;
    std::string text = "before";
    DiagramUnitLabel(kind, factor, text);
    EXPECT_EQ(factor, 7);
    EXPECT_EQ(text, "before");
  }
}

TEST(DiagramScaleListFill, ZeroHeadsTheListUnlessLeftOut) {
  forms::Form form("frmTest");
  forms::ComboBox list(form, "cmbScale");
  list.AddItem("stale");
  DiagramScaleListFill(list, 0);
  const std::vector<std::string> scales = {"1",   "2",   "3",   "4",    "5",    "10",   "20",
                                           "30",  "40",  "50",  "100",  "200",  "300",  "400",
                                           "500", "1000", "2000", "3000", "4000", "5000"};
  std::vector<std::string> withZero = scales;
  withZero.insert(withZero.begin(), "0");
  EXPECT_EQ(list.Items(), withZero);
  // The second fill runs on a full list, so it also shows that old items are dropped and not added
  // to.
  DiagramScaleListFill(list, 1);
  EXPECT_EQ(list.Items(), scales);
}

}  // namespace
}  // namespace zelk::diagrams
