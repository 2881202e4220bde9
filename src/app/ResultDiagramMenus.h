#pragma once
// The result diagrams are chosen in three places that stay in step: the
// diagram menu "応力図(&G)", the six kind boxes M T S A D R with their clear
// box beside the view, and the kinds of the display items. This also holds
// the mode-shape menu with its preparation and the check-ratio menu with the
// reading of the check-ratio file.
#include <string>
#include <string_view>

namespace zelk::app {

class MainWindowControls;

inline constexpr std::string_view NoCheckRatioFileMessage = "検定値ファイルがありません。";
// A check-ratio file that is not of the data and analysis results as they
// stand (named without its folder).
std::string CheckRatioFileNotCurrentMessage(const std::string& fileName);
// The check-ratio plot belongs to a check run: with the design method
// "選定" the item says so instead of doing nothing.
inline constexpr std::string_view CheckRatioPlotNeedsCheckMessage =
    "計算方法が「選定」のため、検定値の図化はできません。\r算定条件の計算方法を「検定」にして下さい。";

// The ticks of the diagram items 0..5 from DiagramFlags, the work label of
// the chosen kinds, and the result view drawn.
void myForceMenuCheck();
// The kind box k (0 M .. 5 R) or the clear box clicked.
void ResultCheckBoxClick(int k);
void chkClearF_Click();

void mnuForceItem_Click(int Index);
void mnuModeDgmItem_Click(int Index);
void mnuMDgmItem_Click(int Index);

// Before a mode shape is drawn: converts the eigen results once after they
// became current and reads mode ModeShown.
void ModeDiagramPrepare();
// The check ratios of the check-ratio file ("PLM" beside the data file) into
// the members' and trusses' records and their plotted ratios.
void CheckRatioFileRead();

void ResultDiagramMenusWire(MainWindowControls& f);

}  // namespace zelk::app
