// Member copy and its undo on a large model: 2000 nodes, 8000 frame members
// and 40000 fixed-end and member-load rows; 600 members on 360 nodes, each
// with one fixed-end load and one member load, copied 8 times by a
// translation, then the whole command taken back. Targets: the copy under
// 1 s, the undo under 0.3 s.
#include <benchmark/benchmark.h>

#include "BenchMain.h"
#include "edit/CopyDeleteUndo.h"
#include "edit/FrmMemberCopy.h"
#include "model/ModelLookups.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "support/EditModel.h"
#include "view/interact/PickRequesters.h"

namespace {

using namespace zelk;

void BuildModel() {
  testsupport::EditModelStart(2);
  for (int32_t n = 1; n <= 2000; ++n) testsupport::NodeAdd(n, (n - 1) % 40 * 5.0, (n - 1) / 40 % 10 * 5.0, (n - 1) / 400 * 3.5);
  for (int32_t m = 1; m <= 8000; ++m) {
    int32_t i, j;
    if (m <= 600) {  // the selection: 360 nodes
      i = (m - 1) % 360 + 1;
      j = (m * 7) % 360 + 1;
      if (j == i) j = i % 360 + 1;
    } else {
      i = (m - 1) % 2000 + 1;
      j = (m * 13 + 7) % 2000 + 1;
      if (j == i) j = i % 2000 + 1;
    }
    testsupport::MemberAdd(m, i, j);
  }
  for (int32_t m = 1; m <= 600; ++m) {
    testsupport::CmqLoadAdd(1, m);
    testsupport::MemberLoadAdd(2, m);
  }
  for (int32_t k = 0; k < 40000 - 1200; ++k) {
    const int32_t m = 601 + k % 7400;
    if (k % 2 == 0)
      testsupport::CmqLoadAdd(1 + k % 2, m);
    else
      testsupport::MemberLoadAdd(1 + k % 2, m);
  }
  model::MaxMemberNoSet();
  model::ModelExtentSet();
}

void BM_MemberCopyAndUndo(benchmark::State& state) {
  zelk::bench::FirstRun timed(state);
  for (auto _ : timed) {
    timed.Pause();
    BuildModel();
    std::vector<int32_t> ids;
    for (int32_t m = 1; m <= 600; ++m) ids.push_back(m);
    model::ListAssign(model::SelectedElementList, ids);
    model::ListClear(model::NodeUndoList);
    model::ListClear(model::ElementUndoList);
    view::CopyDialogKind = view::CopyKind::Members;
    edit::FrmMemberCopy& f = edit::frmMemberCopy();
    f.SSTab1.SetTab(0);
    f.txtZMove.SetText("100");
    f.txtCopys.SetText("8");
    timed.Resume();
    if (state.range(0) == 0) {
      edit::ElementsCopy(edit::CopyRequestRead(view::CopyKind::Members));
    } else {
      timed.Pause();
      edit::ElementsCopy(edit::CopyRequestRead(view::CopyKind::Members));
      timed.Resume();
      edit::CopyDeleteUndo(0);
    }
  }
}
BENCHMARK(BM_MemberCopyAndUndo)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

ZELK_BENCHMARK_MAIN();
