// Grid generation and member division through the node and member dialogs'
// add operations. Targets: a 17 x 17 x 14 grid (4860 nodes, 13716 members) on
// an empty model under 1 s; one member of a model of 2000 nodes and 6000
// members divided into 1000 parts under 0.3 s.
#include <benchmark/benchmark.h>

#include <vector>

#include "BenchMain.h"
#include "edit/FrmGridMakeS.h"
#include "edit/FrmMemberDivide.h"
#include "edit/GridGeneration.h"
#include "edit/MemberDivision.h"
#include "model/ModelLookups.h"
#include "model/ListAccess.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "platform/forms/Form.h"
#include "support/EditModel.h"

namespace {

using namespace zelk;

// The dialog's text boxes are the input. GridRequestRead turns them into a request before the
// clock resumes, so the timed part is GridModelMake alone.
void BM_GridGeneration(benchmark::State& state) {
  zelk::bench::FirstRun timed(state);
  for (auto _ : timed) {
    timed.Pause();
    // Each pass starts from discarded forms and a new model, because the grid made by the previous
    // pass would otherwise still be in the tables.
    forms::DiscardAllForms();
    testsupport::EditModelStart(1);
    edit::FrmGridMakeS& g = edit::frmGridMakeS();
    g.txtSN[0].SetText("17");
    g.txtSN[1].SetText("17");
    g.txtSN[2].SetText("14");
    const edit::GridRequest request = edit::GridRequestRead();
    timed.Resume();
    edit::GridModelMake(request);
    timed.Pause();
    // 17 x 17 x 14 spans give 18 x 18 x 15 = 4860 nodes. Members are 2 x 17 x 18 = 612 per level
    // on 15 levels, so 9180, plus 18 x 18 x 14 = 4536 uprights: 13716.
    if (model::ModelHeader.NodeCount != 4860 || model::ModelHeader.FrameMemberCount != 13716)
      state.SkipWithError("the grid was not generated");
    timed.Resume();
  }
}
BENCHMARK(BM_GridGeneration)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_MemberDivideThousand(benchmark::State& state) {
  zelk::bench::FirstRun timed(state);
  for (auto _ : timed) {
    timed.Pause();
    forms::DiscardAllForms();
    testsupport::EditModelStart(1);
    for (int32_t n = 1; n <= 2000; ++n)
      testsupport::NodeAdd(n, (n - 1) % 40 * 5.0, (n - 1) / 40 % 10 * 5.0, (n - 1) / 400 * 3.5);
    for (int32_t m = 1; m <= 6000; ++m) {
      // Members run from node i to the next, with node 2000 joined back to node 1, so 6000 members
      // pass over the 2000 nodes three times.
      const int32_t i = (m - 1) % 2000 + 1;
      testsupport::MemberAdd(m, i, i % 2000 + 1);
    }
    model::MaxMemberNoSet();
    model::ModelExtentSet();
    model::ListAssign(model::SelectedElementList, {1});
    // The ratios are shares of the member's length and add up to 1.
    const edit::DivideRequest request{.member = 1, .ratios = std::vector<double>(1000, 1.0 / 1000)};
    timed.Resume();
    edit::MemberDivide(request);
    timed.Pause();
    // One member gives way to 1000 parts: 6000 - 1 + 1000 = 6999.
    if (model::ModelHeader.FrameMemberCount != 6999) state.SkipWithError("the member was not divided");
    timed.Resume();
  }
}
BENCHMARK(BM_MemberDivideThousand)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

ZELK_BENCHMARK_MAIN();
