/*
 * Builds and runs the dialog that sends analysis results to the screen, the printer or a file.
 * Loading the form and switching between the two list choices both go through optListOutSet, which
 * either greys the detailed choices out or scans the print file and offers what it holds.
 * cmdOK_Click has Request turn the controls into a ListOutRequest and hands that to the chosen
 * output. PrinterDeviceModeSet is shared by the menu, the OK button and the loading code, and
 * tells whether a printer set-up is already kept. PrintFilePath and the model header must be set
 * before the form loads.
 */
#include "output/Frm3DOutMain.h"

#include "model/DataFilePath.h"
#include "model/ModelHeader.h"
#include "output/Frm3DOutPrintSet.h"
#include "output/FrmClippingNM.h"
#include "output/FrmPrinterCondition.h"
#include "output/PrintDialog.h"
#include "model/PrintSettings.h"
#include "platform/text/LineFile.h"
#include "platform/Printer.h"
#include "platform/draw/DrawTarget.h"
#include "platform/Files.h"
#include "platform/Hooks.h"
#include "platform/MsgBox.h"
#include "platform/vb/Channels.h"
#include "view/interact/PickDialogs.h"
#include "view/interact/PickRequesters.h"

namespace zelk::output {

namespace {

forms::FormSlot<Frm3DOutMain> slot;

// The captions of the section boxes, in the order of ListSection.
constexpr std::array<const char*, ListSectionCount> kBoxCaptions = {
    "コントロールデータ", "材料性能データ",     "節点データ",       "傾斜座標データ",
    "境界条件データ",     "剛床指定データ",     "弾性支持データ",   "断面性能データ",
    "剛域データ",         "材端バネデータ",     "骨組部材データ",   "部材軸の方向余弦",
    "トラス部材データ",   "壁エレメントデータ", "部材分布バネデータ", "全部材の重量・体積・表面積合計",
    "中間点応力計算位置データ", "荷重データ",   "解析パラメータ",   "節点変位",
    "骨組部材の部材端力", "トラス部材の軸力",   "骨組部材の応力度", "トラス部材の応力度",
    "壁エレメントの応力", "部材分布バネ支持反力", "弾性支持反力",   "支点反力"};

// The input-data boxes as the dialog lists them; the result boxes follow in
// their own order.
constexpr std::array<ListSection, ListCALC_PARAMETER> kInputOrder = {
    ListCONTROL,   ListNODE,      ListIREG_NODE,  ListBOUNDARY,     ListSAME_MOVE,   ListSPRING,
    ListMATERIAL,  ListSECTION,   ListRIGID_ZONE, ListMEM1_SPRING,  ListMEMBER,      ListMEM_COSINE,
    ListTRUSS,     ListWALL,      ListWEIGHT,     ListMEM2_SPRING,  ListSTRESS_POINT, ListLOAD};

// Relies on the enumeration keeping every input section below ListCALC_PARAMETER. The frame a box
// goes into, the clear buttons and the size of kInputOrder all rest on this split.
constexpr bool IsInputSection(int s) { return s < ListCALC_PARAMETER; }

// Box n of a frame, counted from 0, has its top at 300 + 225n. The 18 input boxes therefore end at
// 300 + 18 × 225 = 4350, just above the clear button at 4440; one more would run into it.
constexpr float kBoxTop = 300, kBoxStep = 225;
// The printer set-up form of the print dialog.
constexpr int kPrintSetupFlags = 64;

}  // namespace

Frm3DOutMain& frm3DOutMain() { return slot(); }

Frm3DOutMain::Frm3DOutMain() : Form("frm3DOutMain") {
  SetCaption("解析結果出力コントロール");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(10080, 6900);

  Frame1.SetCaption("出力部材");
  Frame1.Move(120, 120, 3000, 1080);
  chkOutMem.SetCaption("指定部材のみ出力する");
  chkOutMem.Move(120, 300, 2760, 300);
  Command3.SetCaption("部材指定");
  Command3.Move(120, 660, 1320, 330);

  frameLoadCase.SetCaption("解析ケース");
  frameLoadCase.Move(120, 1320, 3000, 4080);
  lstLoadCase.SetMultiSelect(1);
  lstLoadCase.Move(120, 300, 2760, 3120);
  Command1.SetCaption("全選択");
  Command1.Move(120, 3540, 1260, 390);
  Command2.SetCaption("クリア");
  Command2.Move(1620, 3540, 1260, 390);

  fraOutType.SetCaption("出力先 ");
  fraOutType.Move(120, 5520, 3000, 720);
  const struct {
    const char* caption;
    float left, width;
  } destinations[] = {{"画面", 120, 780}, {"プリンタ", 900, 1050}, {"ファイル", 1950, 1020}};
  // The index is the meaning: cmdOK_Click tests 0 for the screen, 1 for the printer and 2 for the
  // file.
  for (int i = 0; i < 3; ++i) {
    forms::OptionButton& b = Opt3Douttype.Add(*this, "Opt3Douttype", i, &fraOutType);
    b.SetCaption(destinations[i].caption);
    b.Move(destinations[i].left, 300, destinations[i].width, 300);
  }
  Opt3Douttype[0].SetValue(true);

  FrameOutTerm.SetCaption("出力項目");
  FrameOutTerm.Move(3240, 120, 6720, 6120);
  chkKanban.SetCaption("ZELK/3D 看板");
  chkKanban.Move(240, 300, 2400, 300);
  const char* listChoices[] = {"全て出力", "出力項目設定"};
  for (int i = 0; i < 2; ++i) {
    forms::OptionButton& b = optListOut.Add(*this, "optListOut", i, &FrameOutTerm);
    b.SetCaption(listChoices[i]);
    b.Move(240 + 1800 * static_cast<float>(i), 660, 1680, 300);
  }
  optListOut[0].SetValue(true);
  const char* groups[] = {"入力データ", "解析結果"};
  for (int g = 0; g < 2; ++g) {
    forms::Frame& frame = fraoutkind.Add(*this, "fraoutkind", g, &FrameOutTerm);
    frame.SetCaption(groups[g]);
    // The input-data captions are the longer ones.
    const float width = g == 0 ? 3360 : 3000;
    frame.Move(g == 0 ? 120 : 3600, 1080, width, 4920);
    forms::CommandButton& clear = cmdClear.Add(*this, "cmdClear", g, &frame);
    clear.SetCaption("クリア");
    clear.Move(width - 1380, 4440, 1200, 360);
    // g is captured by value because the loop variable is gone by the time the button is clicked.
    clear.Click = [this, g] { cmdClear_Click(g); };
  }
  // Each frame has its own counter, so both columns start at the top.
  int inputAt = 0, resultAt = 0;
  const auto add = [&](ListSection s) {
    const auto i = static_cast<std::size_t>(s);
    const bool input = IsInputSection(s);
    auto box = std::make_unique<forms::CheckBox>(*this, ListSectionBoxNames[i], &fraoutkind[input ? 0 : 1]);
    box->SetCaption(kBoxCaptions[i]);
    box->Move(120, kBoxTop + kBoxStep * static_cast<float>(input ? inputAt++ : resultAt++), input ? 3180 : 2820,
              225);
    box->SetValue(1);
    // Filed by section, not by place on screen. ListMATERIAL is seventh in kInputOrder and so
    // stands at 300 + 6 × 225 = 1650, yet Box finds it by its enumeration value.
    boxes_[i] = std::move(box);
  };
  // The two loops together must reach every section once. One left out of kInputOrder would keep a
  // null pointer in boxes_, which optKindClear and Request dereference without a test.
  for (ListSection s : kInputOrder) add(s);
  for (int s = ListCALC_PARAMETER; s < ListSectionCount; ++s) add(static_cast<ListSection>(s));

  cmdOK.SetCaption("ＯＫ");
  cmdOK.Move(6840, 6360, 1440, 390);
  cmdEnd.SetCaption("終了");
  cmdEnd.Move(8520, 6360, 1440, 390);

  mnuFile.SetCaption("ファイル(&F)");
  const struct {
    const char* caption;
    const char* shortcut;
  } items[] = {{"プリンタの設定...(&E)", "Ctrl+E"}, {"印刷時の設定...(&P)", "Ctrl+P"}, {"-", ""},
               {"終了(&U)", "Ctrl+U"}};
  // Index 2 is the separator line; mnuFileNo_Click lets it fall to its default case.
  for (int i = 0; i < 4; ++i) {
    forms::Menu& item = mnuFileNo.Add(*this, "mnuFileNo", i, &mnuFile);
    item.SetCaption(items[i].caption);
    item.SetShortcut(items[i].shortcut);
    item.Click = [this, i] { mnuFileNo_Click(i); };
  }

  // Attached only after the boxes exist, since optListOutSet walks the whole of boxes_.
  for (int i = 0; i < 2; ++i) optListOut[i].Click = [this, i] { optListOut_Click(i); };
  chkOutMem.Click = [this] { chkOutMem_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  Command2.Click = [this] { Command2_Click(); };
  Command3.Click = [this] { Command3_Click(); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdEnd.Click = [this] { cmdEnd_Click(); };
  // Closed by its title bar the dialog ends as by 終了: the picks it may have
  // started end with it.
  CloseBoxButton = &cmdEnd;
  Load = [this] { Form_Load(); };
}

// Each loading drops the printer set-up kept from an earlier one, so the next printer output asks
// again. The boxes and the case list are rebuilt from the current print file or emptied, depending
// on the list choice.
void Frm3DOutMain::Form_Load() {
  optListOutSet();
  PrinterDeviceModeSet = 0;
  if (optListOut[0].Value()) {
    chkOutMem.SetValue(0);
    chkOutMem.SetEnabled(false);
  }
  // Brings the button in line with the check box at the start; later chkOutMem_Click does it.
  Command3.SetEnabled(chkOutMem.Value() == 1);
}

// The common starting point of both list choices. A section the scan doesn't find simply stays as
// this leaves it, grey and unchecked.
void Frm3DOutMain::optKindClear() {
  for (auto& box : boxes_) {
    box->SetEnabled(false);
    box->SetValue(0);
  }
}

// Switching to "出力項目設定" always scans afresh, so boxes and cases unchecked earlier come back
// checked if the file still holds them. With "全て出力" the detailed choices are emptied as well as
// disabled.
void Frm3DOutMain::optListOutSet() {
  optKindClear();
  const bool all = optListOut[0].Value();
  if (all) {
    for (forms::CheckBox* box : {&chkOutMem, &chkKanban}) {
      box->SetValue(0);
      box->SetEnabled(false);
    }
    fraoutkind[0].SetEnabled(false);
    fraoutkind[1].SetEnabled(false);
    frameLoadCase.SetEnabled(false);
    lstLoadCase.Clear();
    return;
  }
  for (forms::Control* c : std::initializer_list<forms::Control*>{&chkOutMem, &chkKanban, &fraoutkind[0],
                                                                  &fraoutkind[1], &frameLoadCase})
    c->SetEnabled(true);
  // Has to follow optKindClear, which would otherwise undo the boxes the scan enables.
  ListItemScanRun();
}

void Frm3DOutMain::ListItemScanRun() {
  long count = 0;
  ListSectionFlags found{};
  const bool opened = ListItemScan(PrintFilePath, count, found);
  // Stored before the test for an opened file, so the count of an earlier scan is replaced even
  // when this one fails.
  PrintFileLineCount = static_cast<int32_t>(count);
  if (!opened) return;
  for (int s = 0; s < ListSectionCount; ++s) {
    if (!found[static_cast<std::size_t>(s)]) continue;
    forms::CheckBox& box = Box(static_cast<ListSection>(s));
    box.SetEnabled(true);
    box.SetValue(1);
  }
  // The number of cases comes from the model header, not from the scan. Case i stands in row i -
  // 1, which Request and the two selection buttons count on: three cases fill rows 0 to 2, all
  // selected.
  const int32_t cases = model::ModelHeader.AnalysisCaseCount;
  if (cases == 0) return;
  lstLoadCase.Clear();
  for (int32_t i = 1; i <= cases; ++i) {
    lstLoadCase.AddItem("解析ケース　" + std::to_string(i));
    lstLoadCase.SetSelected(i - 1, true);
  }
  lstLoadCase.SetListIndex(0);
}

// Reads the controls without changing them. The header, date and page switches and the selected
// nodes and members are not filled in here; cmdOK_Click adds them when single sections are listed.
ListOutRequest Frm3DOutMain::Request() const {
  ListOutRequest r;
  r.printPath = PrintFilePath;
  r.lineCount = PrintFileLineCount;
  r.all = optListOut[0].Value();
  ListChoices& c = r.choices;
  for (int s = 0; s < ListSectionCount; ++s) {
    const forms::CheckBox& box = *boxes_[static_cast<std::size_t>(s)];
    // Enabled means that the scan found the section, so a box counts only when the file holds the
    // section and the user left it checked.
    c.sections[static_cast<std::size_t>(s)] = box.Enabled() && box.Value() == 1;
  }
  c.kanban = chkKanban.Value() == 1;
  c.outMem = chkOutMem.Value() == 1;
  const int32_t cases = model::ModelHeader.AnalysisCaseCount;
  // A negative count is taken as 0, because its conversion to size_t would ask for an enormous
  // vector. A case without a row in the list, as when "全て出力" has emptied it, reads as not chosen.
  c.cases.assign(static_cast<std::size_t>(std::max(cases, 0)), false);
  for (int32_t i = 1; i <= cases; ++i)
    c.cases[static_cast<std::size_t>(i - 1)] = i - 1 < lstLoadCase.ListCount() && lstLoadCase.Selected(i - 1);
  c.inputName = platform::PathFileName(model::DataFilePath);
  return r;
}

void Frm3DOutMain::optListOut_Click(int) { optListOutSet(); }

void Frm3DOutMain::chkOutMem_Click() { Command3.SetEnabled(chkOutMem.Value() == 1); }

// Index 0 clears the input sections and index 1 the results. The boxes stay enabled, so single
// sections can be checked again afterwards.
void Frm3DOutMain::cmdClear_Click(int index) {
  for (int s = 0; s < ListSectionCount; ++s)
    if (IsInputSection(s) == (index == 0)) Box(static_cast<ListSection>(s)).SetValue(0);
}

// Bounded by the list as well as by the header, since the list may hold fewer rows than there are
// cases, or none.
void Frm3DOutMain::Command1_Click() {
  for (int32_t i = 1; i <= model::ModelHeader.AnalysisCaseCount && i <= lstLoadCase.ListCount(); ++i)
    lstLoadCase.SetSelected(i - 1, true);
}

void Frm3DOutMain::Command2_Click() {
  for (int32_t i = 1; i <= model::ModelHeader.AnalysisCaseCount && i <= lstLoadCase.ListCount(); ++i)
    lstLoadCase.SetSelected(i - 1, false);
}

// The caller code is set before the modal call, which doesn't return until the selection editor is
// closed. This form is hidden and not unloaded, so the choices made so far stay in its controls.
void Frm3DOutMain::Command3_Click() {
  frmClippingNM().CallerCode = ClippingFromResultLists;
  Hide();
  view::PickDialogShowModal("frmClippingNM");
}

// Keeps a second OK, an end or a menu choice from arriving while an output runs; my3DOutPrinterSet
// calls DoEvents, which lets waiting clicks through.
void Frm3DOutMain::OutputControlsEnable(bool on) {
  for (forms::Control* c : std::initializer_list<forms::Control*>{&cmdOK, &cmdEnd, &cmdClear[0], &cmdClear[1],
                                                                  &mnuFile, &Command3})
    c->SetEnabled(on);
}

void Frm3DOutMain::cmdOK_Click() {
  // Opened, not read: a print file of hundreds of megabytes is read a line at
  // a time by the output itself.
  text::LineFileReader printFile;
  if (PrintFilePath.empty() || !printFile.Open(PrintFilePath)) {
    platform::MsgBox(std::string(ListNoPrintFileMessage));
    return;
  }
  // Comes after the test of the print file, so the early return above leaves no control disabled.
  OutputControlsEnable(false);
  ListOutRequest request = Request();
  // A listing of the whole file takes no header switches and no member selection; these are read
  // only for chosen sections.
  if (!request.all) {
    const ListHeaderSwitches switches = ListHeaderSwitchesRead();
    request.choices.header = switches.header;
    request.choices.date = switches.date;
    request.choices.page = switches.page;
    if (request.choices.outMem) ListSelectionsLoad(request.choices);
  }
  // For the printer, a set-up that is already kept is restored without a question. Otherwise
  // my3DOutPrinterSet asks and marks it as kept, so a second OK in the same opening prints without
  // asking.
  if (Opt3Douttype[0].Value()) {
    ListOutScreen(request);
  } else if (Opt3Douttype[1].Value()) {
    // A cancelled printer dialog still prints, on the printer as it is.
    if (PrinterDeviceModeSet != 0)
      PrinterSettingRestore(nullptr, kPrintSetupFlags);
    else
      my3DOutPrinterSet();
    ListOutPrinter(request);
  } else if (Opt3Douttype[2].Value()) {
    ListOutFile(request);
  }
  OutputControlsEnable(true);
}

// Forgets the kept printer set-up and ends any running pick before the form goes; the unload
// stands last because nothing of the form may be used after it.
void Frm3DOutMain::cmdEnd_Click() {
  PrinterDeviceModeSet = 0;
  view::PickEnd();
  forms::UnloadForm(*this);
}

void Frm3DOutMain::mnuFileNo_Click(int index) {
  switch (index) {
    case 0:
      if (PrinterDeviceModeSet == 0) {
        my3DOutPrinterSet();
      } else {
        // The kept choice is offered again; the printer condition dialog
        // stays as it is.
        platform::CurrentPrinter().Target().SetScaleMode(draw::ScaleCentimetres);
        PrinterSettingsCapture();
        PrinterPaperRead();
        // The flag is shared across the program. It is zeroed before the dialog so that an older
        // cancel isn't taken for this one, and again after a cancel so that later code doesn't see
        // it.
        model::OperationCancelled = 0;
        PrinterDialogShow(nullptr, kPrintSetupFlags);
        if (model::OperationCancelled != 0) {
          model::OperationCancelled = 0;
        } else {
          // Only an accepted dialog can have changed the paper, so a cancel needs no second
          // reading.
          PrinterPaperRead();
        }
      }
      platform::DoEvents();
      break;
    case 1: frm3DOutPrintSet().Show(forms::vbModal); break;
    case 3: forms::UnloadForm(*this); break;
    default: break;
  }
}

// The scale mode is set before the sizes are read, since ScaleWidth and ScaleHeight answer in the
// current mode and the settings are kept in centimetres.
void Frm3DOutMain::PrinterPaperRead() {
  draw::DrawTarget& t = platform::CurrentPrinter().Target();
  t.SetScaleMode(draw::ScaleCentimetres);
  PrintSettings.PrinterPaperWidth = static_cast<float>(t.ScaleWidth());
  PrintSettings.PrinterPaperHeight = static_cast<float>(t.ScaleHeight());
  FrmPrinterCondition& condition = frmPrinterCondition();
  condition.MyPaperSet();
  condition.LPIni();
}

// Captures the printer's settings and paper before the dialog opens, so a cancel still leaves a
// complete set-up to print with. That is why the kept mark is set ahead of the dialog, and why a
// cancel counts as an answer too.
void Frm3DOutMain::my3DOutPrinterSet() {
  if (PrinterDeviceModeSet != 0) return;
  platform::CurrentPrinter().Target().SetScaleMode(draw::ScaleCentimetres);
  PrinterSettingsCapture();
  PrinterPaperRead();
  PrinterDeviceModeSet = 1;
  model::OperationCancelled = 0;
  PrinterDialogShow(nullptr, kPrintSetupFlags);
  if (model::OperationCancelled != 0) {
    // Cancelled: the printer's own settings, captured above, stay kept.
    model::OperationCancelled = 0;
  } else {
    PrinterDeviceModeSet = 1;
    PrinterPaperRead();
  }
  // PrinterPaperRead reaches for the condition form to update it; if that left it loaded, it is
  // closed here so that it doesn't outlast the set-up.
  if (frmPrinterConditionLoaded()) forms::UnloadForm(frmPrinterCondition());
  platform::DoEvents();
}

// Has to run before Command3_Click asks for "frmClippingNM" by name. The lambdas put off reaching
// for a form until its name is requested.
void OutputDialogsRegister() {
  view::PickDialogRegister("frm3DOutMain", []() -> forms::Form& { return frm3DOutMain(); });
  view::PickDialogRegister("frmClippingNM", []() -> forms::Form& { return frmClippingNM(); });
}

}  // namespace zelk::output
