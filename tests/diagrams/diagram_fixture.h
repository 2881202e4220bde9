#pragma once
// The frame fixture on a recording canvas with hand-made results of the
// loaded case, for the result diagram tests.
#include <gtest/gtest.h>

#include <cmath>
#include <initializer_list>
#include <cstddef>
#include <string>
#include <vector>

#include "analysis/ResultTables.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/draw/RecordingTarget.h"
#include "support/ModelFixtures.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/draw/ViewWindow.h"

namespace zelk::diagrams::test {

using Ids = testsupport::FrameFixtureIds;

inline std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

class DiagramFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::FrameFixtureBuild();
    testsupport::ViewStart(&canvas);
    analysis::ResultTablesClear();
    analysis::IntermediateForces.assign(1, {});
  }
  void TearDown() override {
    view::ViewWindow = {};
    view::Canvas = nullptr;
    view::Printer = nullptr;
    view::ViewMode = view::ViewModeModel;
    analysis::CurrentAnalysisCase = 0;
    analysis::ResultTablesClear();
    analysis::IntermediateForces.assign(1, {});
  }
  view::Device Screen() { return view::ScreenDeviceSet(canvas); }
  // The result view redrawn with the given kinds on, scale and centre kept.
  void Redraw(const std::vector<int>& kinds) {
    view::DiagramFlags.fill(0);
    for (int k : kinds) view::DiagramFlags[At(k)] = 1;
    view::ViewMode = view::ViewModeResults;
    view::DisplayRangeMode = view::RangeCurrentWindow;
    view::ViewUpdateKind = view::UpdateKeepScale;
    canvas.ClearLog();
    view::ViewRedraw();
  }
  static int32_t NodeRow(int32_t number) { return model::NodeIndexByNumber[At(number)]; }
  // The device point of a node on the screen.
  draw::Point NodePixel(int32_t number) {
    const int32_t r = NodeRow(number);
    return Screen().ToDevice(view::CanvasMapX(view::NodeScreenX[At(r)]), view::CanvasMapY(view::NodeScreenY[At(r)]));
  }
  static analysis::MemberForceRecord& Frame(int32_t row) { return analysis::MemberEndForces[At(row)]; }
  // Ni, Nj, Qyi, Qyj, Qzi, Qzj, Mxi, Mxj, Myi, Myj, Mzi, Mzj.
  static void EndValues(analysis::MemberForceRecord& r, std::vector<float> v) {
    for (std::size_t k = 0; k < v.size() && k < 12; ++k) r.EndValue[k] = v[k];
  }
  std::vector<std::string> Texts() const {
    std::vector<std::string> out;
    for (const auto& c : canvas.Texts()) out.push_back(c.text);
    return out;
  }
  static double Length(const draw::DrawCall& line) {
    const double dx = line.points.at(1).x - line.points.at(0).x, dy = line.points.at(1).y - line.points.at(0).y;
    return std::sqrt(dx * dx + dy * dy);
  }

  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
};

}  // namespace zelk::diagrams::test
