#include "app/FrmBoard.h"

#include "app/MainWindowStatus.h"
#include "app/ShellState.h"
#include "view/interact/ElementSelection.h"
#include "view/interact/NodeSelection.h"

namespace zelk::app {

namespace {
forms::FormSlot<FrmBoard> slot;
}

FrmBoard& frmBoard() { return slot(); }
bool frmBoardLoaded() { return slot.IsLoaded(); }

FrmBoard::FrmBoard() : Form("frmBoard") {
  SetCaption("データの確認 ");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4305, 4695);
  SetForeColor(0);
  Image1.Move(120, 120, 4050, 2835);
  Image1.SetVisible(false);
  cmdOK.SetCaption("ＯＫ");
  cmdOK.Move(2940, 4260, 1200, 345);
  cmdOK.Click = [this] { cmdOK_Click(); };
  // Closed by its title bar the board ends as by OK: a pick whose results it
  // shows must end either way, or the next double click finds it half done.
  CloseBoxButton = &cmdOK;
}

void FrmBoard::cmdOK_Click() {
  switch (BoardContentKind) {
    // The pick of the node or member whose results were shown ends: its mark
    // goes and the next double click picks afresh.
    case 1:
      view::NodeSelectionHighlight();
      view::NodeSelectionClear();
      break;
    case 2:
      view::SelectionHighlight();
      view::SelectionClear();
      break;
    default: MainStatus().WorkTextSet(StatusText); break;
  }
  BoardContentKind = 0;
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::app
