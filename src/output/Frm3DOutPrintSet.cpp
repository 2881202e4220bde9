/*
 * Edits the margins, font and header switches that result lists are printed with. Form_Load fills
 * the controls from the stored settings, and cmdOK_Click writes them back once the margins have
 * passed. Until then edits live only in the controls and fontName_, so cancelling just unloads the
 * form. ListHeaderSwitchesRead uses the same dialog as a reader, which gives the output the
 * switches by the same rules the user sees.
 */
#include "output/Frm3DOutPrintSet.h"

#include <string>

#include "output/ListPrintSettings.h"
#include "platform/MsgBox.h"
#include "platform/Printer.h"
#include "platform/draw/FontFaces.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

namespace {

forms::FormSlot<Frm3DOutPrintSet> slot;

// The font dialog lists the printer's fonts.
constexpr int kPrinterFonts = 2;

// Any number other than 0 counts as on, so "1" and "-1" both give 1; a text without a number gives
// 0.
int SwitchOf(std::string_view key) { return vb::Val(ListSettingGet(key)) != 0 ? 1 : 0; }

// The number a margin box holds, raised to the smallest margin; one below 0,
// or a box that holds no number, stays as typed, for the margin rule to
// refuse naming its box.
void MarginRaise(forms::TextBox& box) {
  const double v = MarginOfText(box.Text());
  // The text is rewritten only when it is raised, so a margin that is large enough keeps the
  // spelling it was typed in.
  if (v >= 0 && v < ListMarginMinimum) box.SetText(ListSettingNumberText(ListMarginMinimum));
}

}  // namespace

Frm3DOutPrintSet& frm3DOutPrintSet() { return slot(); }
bool frm3DOutPrintSetLoaded() { return slot.IsLoaded(); }

Frm3DOutPrintSet::Frm3DOutPrintSet() : Form("frm3DOutPrintSet") {
  SetCaption("印刷時の設定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6600, 4680);

  fraMargin.SetCaption("印刷時の余白（ｍｍ）");
  fraMargin.Move(120, 120, 3120, 1560);
  struct MarginBox {
    forms::Label& label;
    const char* caption;
    forms::TextBox& box;
    const char* text;
    float left, top;
  };
  const MarginBox margins[] = {{Label4, "上", txtUpperMargin, "20", 240, 330},
                               {Label10, "下", txtBotomMargin, "20", 240, 900},
                               {Label9, "左", txtLeftMargin, "20", 1680, 330},
                               {Label11, "右", txtRightMargin, "6", 1680, 900}};
  // Caption and box are placed from one corner: "上" at 240, 330 puts its label at 240, 390 and its
  // box at 600, 330. The texts are only first values, which Form_Load replaces.
  for (const MarginBox& m : margins) {
    m.label.SetCaption(m.caption);
    m.label.Move(m.left, m.top + 60, 300, 255);
    m.box.SetText(m.text);
    m.box.SetAlignment(1);
    m.box.Move(m.left + 360, m.top, 900, 360);
  }
  // Shown but not open to editing; cmdOK_Click puts 6 here whatever was stored.
  txtRightMargin.SetEnabled(false);

  fraPrintCont.SetCaption("ヘッダの出力指定");
  fraPrintCont.Move(3360, 120, 3120, 1560);
  chkHeader.SetCaption("ヘッダー出力");
  chkHeader.Move(240, 330, 2400, 300);
  chkTitle.SetCaption("タイトル");
  chkTitle.Move(480, 720, 1200, 300);
  chkDate.SetCaption("日付");
  chkDate.Move(1800, 720, 1000, 300);
  chkPage.SetCaption("ページ");
  chkPage.Move(480, 1110, 1200, 300);

  frmPrintset.SetCaption("印刷時のフォント設定");
  frmPrintset.Move(120, 1800, 6360, 2160);
  label20.SetCaption("フォントタイプ");
  label20.Move(240, 360, 1500, 255);
  lblFontType.Move(1800, 360, 2760, 255);
  Label1.SetCaption("フォントサイズ");
  Label1.Move(240, 780, 1500, 255);
  lblFontSize.Move(1800, 780, 900, 255);
  lblFontSize.SetAlignment(1);
  Label5.SetCaption("pt.");
  Label5.Move(2760, 780, 400, 255);
  Label8.SetCaption("フォントスタイル");
  Label8.Move(240, 1200, 1500, 255);
  lblFontStyle.SetCaption("Regular");
  lblFontStyle.Move(1800, 1200, 2760, 255);
  cmdFontchg.SetCaption("フォント変更");
  cmdFontchg.Move(4680, 1140, 1500, 390);
  lblFixedPitch.SetCaption(std::string(ListFixedPitchNote));
  lblFixedPitch.Move(240, 1620, 5940, 480);

  cmdOK.SetCaption("ＯＫ");
  cmdOK.Move(3480, 4140, 1440, 390);
  cmdCANCEL.SetCaption("ｷｬﾝｾﾙ");
  cmdCANCEL.Move(5040, 4140, 1440, 390);

  chkHeader.Click = [this] { chkHeader_Click(); };
  cmdFontchg.Click = [this] { cmdFontchg_Click(); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  cmdCANCEL.Click = [this] { cmdCANCEL_Click(); };
  Load = [this] { Form_Load(); };
}

void Frm3DOutPrintSet::Form_Load() {
  // The face the lists print in, by the name it is shown under.
  const ListPrintFont font = ListPrintFontGet();
  FaceShow(font.name);
  lblFontSize.SetCaption(ListSettingNumberText(vb::Val(font.size)));
  const std::string style = font.style;
  lblFontStyle.SetCaption(style);
  const struct {
    forms::TextBox& box;
    std::string_view key;
    const char* absent;
  } margins[] = {{txtUpperMargin, list_keys::UpperMargin, "20"},
                 {txtBotomMargin, list_keys::BotomMargin, "20"},
                 {txtLeftMargin, list_keys::LeftMargin, "20"},
                 {txtRightMargin, list_keys::RightMargin, "6"}};
  // Only a missing setting gets the default. A stored "0" counts as present and goes through
  // MarginRaise like any other number.
  for (const auto& m : margins) {
    const std::string stored = ListSettingGet(m.key);
    m.box.SetText(stored);
    if (stored.empty())
      m.box.SetText(m.absent);
    else
      MarginRaise(m.box);
  }
  // A stored header switch enables and checks the other three first; they
  // then take their own stored values.
  chkHeader.SetValue(SwitchOf(list_keys::HeaderPrint));
  chkTitle.SetValue(SwitchOf(list_keys::TitlePrint));
  chkDate.SetValue(SwitchOf(list_keys::DatePrint));
  chkPage.SetValue(SwitchOf(list_keys::PagePrint));
  // The three lines above may have checked boxes from their own stored values. Without the header
  // they have no effect, so they are cleared again to match their disabled state.
  if (chkHeader.Value() == 0) {
    chkTitle.SetValue(0);
    chkDate.SetValue(0);
    chkPage.SetValue(0);
  }
  StyleShow(style);
}

// Keeps the real font name apart from the caption, which holds the form meant for display. Saving,
// measuring and the font dialog all use fontName_, so the caption must not be read back as a name.
void Frm3DOutPrintSet::FaceShow(const std::string& name) {
  fontName_ = name;
  lblFontType.SetCaption(platform::FontFaceShown(name));
}

// Sets the label itself in the bold or italic look as a sample; the caption is set separately by
// the callers.
void Frm3DOutPrintSet::StyleShow(const std::string& style) {
  const ListFontLook look = ListFontLookOf(style);
  lblFontStyle.SetFontStyle(look.bold, look.italic);
}

// Switching the header on checks all three parts, and switching it off clears and greys them. An
// earlier mix, such as the date without the page, is not remembered.
void Frm3DOutPrintSet::chkHeader_Click() {
  const bool on = chkHeader.Value() == 1;
  for (forms::CheckBox* box : {&chkTitle, &chkDate, &chkPage}) {
    box->SetEnabled(on);
    box->SetValue(on ? 1 : 0);
  }
}

void Frm3DOutPrintSet::cmdFontchg_Click() {
  // The printer's fonts, primed with the shown font in its plain look; a
  // cancelled dialog gives the primed font back.
  platform::FontChoice primed;
  primed.name = fontName_;
  primed.size = static_cast<float>(vb::Val(lblFontSize.Caption()));
  const platform::FontChoice chosen = platform::FontDialog(primed, kPrinterFonts);
  FaceShow(chosen.name);
  lblFontSize.SetCaption(vb::CStr(chosen.size));
  const char* style = ListFontStyleText(chosen.bold, chosen.italic);
  // This caption is more than display: cmdOK_Click stores it as the style, and MarginsRefusal
  // works out bold and italic from it.
  lblFontStyle.SetCaption(style);
  StyleShow(style);
}

// The order matters: margins are raised first, then the right one is fixed, then all four are
// checked against the paper, and only then is anything stored. A refusal therefore leaves the
// stored settings untouched.
void Frm3DOutPrintSet::cmdOK_Click() {
  for (forms::TextBox* box : {&txtUpperMargin, &txtBotomMargin, &txtLeftMargin, &txtRightMargin}) MarginRaise(*box);
  txtRightMargin.SetText("6");
  // Margins that leave the current paper no room for the list are refused
  // here, naming the box, and nothing is stored: they would print blank
  // sheets.
  const PrintMarginRefusal refusal = MarginsRefusal();
  if (!refusal.message.empty()) {
    // The refusal names its box by a letter: t, b or r for top, bottom or right. Anything else
    // points to the left margin.
    forms::EntryRefuse(refusal.box == 't'   ? txtUpperMargin
                       : refusal.box == 'b' ? txtBotomMargin
                       : refusal.box == 'r' ? txtRightMargin
                                            : txtLeftMargin,
                       refusal.message);
    return;
  }
  // Val takes the number a text begins with, so "20mm" is stored as the number 20.
  const auto number = [](const std::string& text) { return ListSettingNumberText(vb::Val(text)); };
  bool stored = true;
  const auto save = [&stored](std::string_view key, const std::string& value) {
    // The save stands before the && so that it is carried out even after an earlier one failed.
    // Turned round, the first failure would skip every setting that follows.
    stored = ListSettingSave(key, value) && stored;
  };
  save(list_keys::FontName, vb::Trim(fontName_));
  save(list_keys::FontSize, number(lblFontSize.Caption()));
  save(list_keys::FontStyle, vb::Trim(lblFontStyle.Caption()));
  save(list_keys::UpperMargin, number(txtUpperMargin.Text()));
  save(list_keys::BotomMargin, number(txtBotomMargin.Text()));
  save(list_keys::LeftMargin, number(txtLeftMargin.Text()));
  save(list_keys::RightMargin, number(txtRightMargin.Text()));
  // Check boxes are stored as 0 or 1, which SwitchOf reads back.
  save(list_keys::HeaderPrint, vb::CStr(chkHeader.Value()));
  save(list_keys::TitlePrint, vb::CStr(chkTitle.Value()));
  save(list_keys::DatePrint, vb::CStr(chkDate.Value()));
  save(list_keys::PagePrint, vb::CStr(chkPage.Value()));
  // Settings that did not reach the store are said so; the dialog stays.
  if (!stored) {
    platform::MsgBox(std::string(ListSettingsNotStoredMessage));
    return;
  }
  forms::UnloadForm(*this);
}

// Checks what the controls show now, not what is stored, against the current printer's paper. An
// empty message in the result means that the margins are accepted.
PrintMarginRefusal Frm3DOutPrintSet::MarginsRefusal() {
  const ListFontLook look = ListFontLookOf(lblFontStyle.Caption());
  platform::FontChoice font;
  font.name = vb::Trim(fontName_);
  font.size = static_cast<float>(vb::Val(lblFontSize.Caption()));
  font.bold = look.bold;
  font.italic = look.italic;
  // The texts need named variables because ListMargins takes their addresses; they have to live
  // until ListPageRefusal returns.
  const std::string top = txtUpperMargin.Text(), bottom = txtBotomMargin.Text();
  const std::string left = txtLeftMargin.Text(), right = txtRightMargin.Text();
  const ListMargins margins{MarginOfText(top),  MarginOfText(bottom), MarginOfText(left), MarginOfText(right),
                            &top,               &bottom,              &left,              &right};
  // A sheet's first line stands one line below the top margin.
  return ListPageRefusal(platform::CurrentPrinter().Target(), font, margins, ListSheetLinesLeast);
}

void Frm3DOutPrintSet::cmdCANCEL_Click() { forms::UnloadForm(*this); }

// Reads the stored switches by way of the dialog's controls. Date and page count only under a
// checked header: with the header off and the date stored as 1, the date still comes out false.
ListHeaderSwitches ListHeaderSwitchesRead() {
  Frm3DOutPrintSet& dialog = frm3DOutPrintSet();
  ListHeaderSwitches switches;
  switches.header = dialog.chkHeader.Value() == 1;
  switches.date = switches.header && dialog.chkDate.Value() == 1;
  switches.page = switches.header && dialog.chkPage.Value() == 1;
  // The values are copied out before the unload, since the controls belong to the form. A later
  // opening then starts from the stored settings again.
  forms::UnloadForm(dialog);
  return switches;
}

}  // namespace zelk::output
