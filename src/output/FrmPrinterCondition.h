#pragma once
// The printer condition dialog "プリンタ出力条件設定": the picture of the main
// window printed at 1:n into a zone of a sheet divided into columns and rows
// (rows counted from the bottom), the sheet kept open until its zones are
// used, ended on request or after every zone; the paper preview with its
// zones; the printer choice; and menus that switch the main window to one
// model picture or diagram, or print whole sets of them zone after zone.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "output/PrintMargins.h"
#include "platform/forms/Form.h"

namespace zelk::output {

inline constexpr const char* ZoneUsedMessage = "この領域は出力済みです｡他の領域を指定して下さい";
inline constexpr const char* PrinterSilentMessage =
    "プリンタからの反応がありません。プリンタを確認してください。";
// A sheet divided into no zone cannot be printed on.
inline constexpr const char* ZoneCountMessage = "用紙の分割数は1以上にして下さい。";
// "プリンタ出力" on a sheet that holds no picture: nothing is printed.
inline constexpr const char* EmptySheetMessage =
    "用紙に図がありません。表示位置（横・縦）を選ぶか用紙の領域をダブルクリックして、"
    "「バッファ出力」で図を配置してから「プリンタ出力」を押して下さい。";
// Reopenings of the dialog while the printer gives no paper before the message.
inline constexpr int32_t PrinterRetryLimit = 10;

// The zones of the open sheet: ZoneUsed(column, row) is 1 once the zone holds
// a drawing; ZoneX(column) and ZoneY(row) are the zone centres in the preview
// (cm from the left and from the bottom of the printable area). Indexes 1..10.
inline std::array<std::array<int32_t, 12>, 12> ZoneUsed{};
inline std::array<double, 12> ZoneX{};
inline std::array<double, 12> ZoneY{};

// Centimetres on paper per projected model unit at 1:1 (the model's
// coordinates may be in metres, centimetres or millimetres).
double PaperCentimetresPerUnit();

// What the dialog reaches of the main window above it; the window installs
// them, and without a window each does nothing.
struct PrintWindowLinkSet {
  // The status label lblwork.
  std::function<void(const std::string&)> StatusTextSet;
  // Whether the main window's result-diagram menu is enabled.
  std::function<bool()> ResultMenuEnabled;
  // Diagram check box k (0 M .. 5 R) ticked or not, its Click doing nothing.
  std::function<void(int k, int value)> DiagramBoxSet;
  // The model/result switch button's caption.
  std::function<void(const std::string&)> SwitchCaptionSet;
  // The diagram comment label shown or hidden.
  std::function<void(bool)> DiagramCommentShow;
  // The diagram check boxes shown (show non-zero) or cleared and hidden.
  std::function<void(int16_t show)> ResultCheckBoxReset;
  // The work label names the diagram kinds switched on.
  std::function<void()> DiagramKindLabelSet;
  // Load definition 1 made current in the load-definition menu and label.
  std::function<void()> FirstLoadDefinitionSelect;
};
inline PrintWindowLinkSet PrintWindowLinks;

class FrmPrinterCondition : public forms::Form {
 public:
  FrmPrinterCondition();

  forms::Frame Frame1{*this, "Frame1"};  // 用紙サイズ
  forms::Label lblPaper{*this, "lblPaper", &Frame1};
  forms::Frame Frame2{*this, "Frame2"};  // 用紙全体の余白 (mm)
  forms::Label Label1{*this, "Label1", &Frame2};
  forms::TextBox txtX0LP{*this, "txtX0LP", &Frame2};
  forms::UpDown UpDown5{*this, "UpDown5", &Frame2};
  forms::Label Label2{*this, "Label2", &Frame2};
  forms::TextBox txtY0LP{*this, "txtY0LP", &Frame2};
  forms::UpDown UpDown6{*this, "UpDown6", &Frame2};
  forms::Label Label16{*this, "Label16", &Frame2};
  forms::TextBox txtXRLP{*this, "txtXRLP", &Frame2};
  forms::UpDown UpDown9{*this, "UpDown9", &Frame2};
  forms::Label Label3{*this, "Label3", &Frame2};
  forms::TextBox txtYDLP{*this, "txtYDLP", &Frame2};
  forms::UpDown UpDown10{*this, "UpDown10", &Frame2};
  forms::Frame Frame3{*this, "Frame3"};  // 用紙分割表示位置指定
  forms::Label Label7{*this, "Label7", &Frame3};
  forms::TextBox txtXOutZone{*this, "txtXOutZone", &Frame3};
  forms::UpDown UpDownH{*this, "UpDownH", &Frame3};
  forms::Label Label8{*this, "Label8", &Frame3};
  forms::TextBox txtXDivPaper{*this, "txtXDivPaper", &Frame3};
  forms::UpDown UpDownHB{*this, "UpDownHB", &Frame3};
  forms::Label Label9{*this, "Label9", &Frame3};
  forms::TextBox txtYOutZone{*this, "txtYOutZone", &Frame3};
  forms::UpDown UpDownV{*this, "UpDownV", &Frame3};
  forms::Label Label10{*this, "Label10", &Frame3};
  forms::TextBox txtYDivPaper{*this, "txtYDivPaper", &Frame3};
  forms::UpDown UpDownVB{*this, "UpDownVB", &Frame3};
  forms::Label Label12{*this, "Label12", &Frame3};
  forms::TextBox txtXDivLP{*this, "txtXDivLP", &Frame3};
  forms::UpDown UpDown7{*this, "UpDown7", &Frame3};
  forms::Label Label13{*this, "Label13", &Frame3};
  forms::TextBox txtYDivLP{*this, "txtYDivLP", &Frame3};
  forms::UpDown UpDown8{*this, "UpDown8", &Frame3};
  forms::CheckBox chkmin{*this, "chkmin", &Frame3};
  forms::PictureBox pctPaper{*this, "pctPaper", &Frame3};
  forms::Frame Frame4{*this, "Frame4"};  // 描画スケール
  forms::Label Label6{*this, "Label6", &Frame4};
  forms::TextBox txtXYScale{*this, "txtXYScale", &Frame4};
  forms::Label Label5{*this, "Label5", &Frame4};
  forms::Label lblmaxScale{*this, "lblmaxScale", &Frame4};
  forms::Frame Frame5{*this, "Frame5"};  // 出力コメント
  forms::TextBox txtLPComment{*this, "txtLPComment", &Frame5};
  forms::CheckBox chkLoadCaseComment{*this, "chkLoadCaseComment", &Frame5};
  forms::Frame Frame6{*this, "Frame6"};  // コメント
  forms::ControlArray<forms::OptionButton> optCommentOut;
  forms::Frame Frame7{*this, "Frame7"};  // 強制排紙
  forms::ControlArray<forms::OptionButton> optPaperOut;
  forms::Frame Frame8{*this, "Frame8"};  // 出力色
  forms::ControlArray<forms::OptionButton> optColor;
  forms::Frame Frame9{*this, "Frame9"};  // 線幅：モデル
  forms::ComboBox cmbLineModel{*this, "cmbLineModel", &Frame9};
  forms::Frame Frame10{*this, "Frame10"};  // 線幅：応力
  forms::ComboBox cmbLineForce{*this, "cmbLineForce", &Frame10};
  forms::Frame Frame11{*this, "Frame11"};  // 印刷文字倍率
  forms::TextBox txtMojiBairitu{*this, "txtMojiBairitu", &Frame11};
  forms::CommandButton Command1{*this, "Command1"};  // "バッファ出力"
  forms::CommandButton Command3{*this, "Command3"};  // "プリンタ出力"
  forms::CommandButton Command4{*this, "Command4"};  // "プリンタ設定"
  forms::CommandButton Command2{*this, "Command2"};  // "ｷｬﾝｾﾙ"
  forms::Menu mnuModel{*this, "mnuModel", nullptr, -1, "モデル"};
  forms::ControlArray<forms::Menu> mnuModelItem;
  forms::Menu mnuForce{*this, "mnuForce", nullptr, -1, "応力図"};
  forms::ControlArray<forms::Menu> mnuForceItem;
  forms::Menu mnuMatomete{*this, "mnuMatomete", nullptr, -1, "連続出力"};
  forms::ControlArray<forms::Menu> mnuMatometeItem;
  forms::ControlArray<forms::Menu> mnuMatometeModelItem;
  forms::ControlArray<forms::Menu> mnuMatometeForceItem;

  // The zone layout, the largest fitting scale and the preview.
  void LPIni();
  // The dialog's controls copied into PrintSettings.
  void OutZonePrintCondition();
  // The current picture printed into the chosen zone.
  void OutZonePrint();
  // The sheet ended and every zone freed.
  void OutZoneCls();
  // The paper text of the current printer (lblPaper, PrinterPaperName).
  void MyPaperSet();

  void Form_Load();
  void Form_Activate();
  void Command1_Click();
  void Command2_Click();
  void Command3_Click();
  void Command4_Click();
  void chkmin_Click();
  void pctPaper_DblClick();
  void mnuModelItem_Click(int Index);
  void mnuForceItem_Click(int Index);
  void mnuMatometeModelItem_Click(int Index);
  void mnuMatometeForceItem_Click(int Index);

  // The point where a mouse button last went down on the preview.
  float PaperPointX = 0, PaperPointY = 0;

 private:
  void CountChanged(forms::TextBox& count, forms::UpDown& countSpin, forms::TextBox& position);
  void PositionChanged(forms::TextBox& position, forms::UpDown& positionSpin, forms::TextBox& count);
  void PaperRead();
  void KeptPrinterPaperRead();
  // `count` pictures printed zone after zone; `show` sets picture k
  // (0 the first) before its zone.
  void BatchPrint(int count, const std::function<void(int k)>& show);
  // Refuses (with its message) a sheet divided into no zone.
  bool ZoneCountsUsable() const;
  // Refuses (with its message, the box named taking the focus) margins that
  // leave a zone of the paper no room for a drawing, before anything is
  // printed; `results` when the zones will hold result diagrams.
  bool MarginsUsable(bool results);
  // The six margin boxes back to the layout last printed with.
  void MarginsRestore();

 public:
  // Why the margins shown cannot be printed with on the current paper: the
  // sheet's four margins and the zones' inner left and bottom margins
  // ('l', 'r', 't', 'b', 'L', 'B'), or the zone counts across and down ('X',
  // 'Y') where they alone leave no room; nothing when the printer gives no
  // paper.
  PrintMarginRefusal MarginsRefusal(bool results);

 private:
  bool layoutReady_ = false;
};

FrmPrinterCondition& frmPrinterCondition();
bool frmPrinterConditionLoaded();
// Registers the printing dialogs by their form names.
void PrintDialogsRegister();

}  // namespace zelk::output
