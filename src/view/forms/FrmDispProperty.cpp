/*
 * Lets the user restyle drawn items one at a time, working directly on the shared ItemStyleTable.
 * Loading fills the lists and completes blank styles; choosing an item copies its style into the
 * colour button and the two combos, and OK copies them back and asks for a save. A change of
 * colour, face or size enables OK, and choosing an item disables it again. The colour table is
 * derived data: the defaults button rebuilds it, and so does closing after an OK under member
 * colour mode 3.
 */
#include "view/forms/FrmDispProperty.h"

#include <algorithm>
#include <string>

#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/ViewSettings.h"
#include "view/forms/DisplayDialogLinks.h"

namespace zelk::view {

namespace {

forms::FormSlot<FrmDispProperty> slot;

const std::string Gothic = "ＭＳ ゴシック";
// One-digit sizes carry a leading blank, which EntryOf trims before comparing, so "9" finds " 9"
// at index 3.
constexpr std::array<const char*, 15> Sizes = {" 6", " 7", " 8", " 9", "10", "11", "12", "13",
                                               "14", "15", "16", "17", "18", "19", "20"};
// These rows follow the category names in cmbTerm, and ChosenItem maps a row to its style by
// position alone, so their order must match KeptItemCodes.
constexpr std::array<const char*, 14> FixedItemTexts = {
    "トラス材",   "壁ｴﾚﾒﾝﾄ材", "剛性無材", "節点番号", "節点荷重", "部材荷重", "展開節点荷重",
    "展開部材荷重", "曲げモーメント", "ねじりモーメント", "せん断力", "軸力", "変位", "反力"};

// A category name as held, padded with blanks to six characters.
std::string Padded(const std::string& name) {
  std::string s = name;
  int chars = 0;
  // UTF-8 continuation bytes (10xxxxxx) are skipped, so characters are counted rather than bytes:
  // a name of two kanji is six bytes long but counts as 2 and gets four blanks.
  for (unsigned char ch : s)
    if ((ch & 0xC0) != 0x80) ++chars;
  if (chars < MemberCategoryNameBytes) s.append(static_cast<std::size_t>(MemberCategoryNameBytes - chars), ' ');
  return s;
}

// The first entry whose trimmed text is `text`; -1 when none is.
int EntryOf(const forms::ComboBox& combo, const std::string& text) {
  for (int i = 0; i < combo.ListCount(); ++i)
    if (vb::Trim(combo.List(i)) == text) return i;
  return -1;
}

// Packs the parts with red in the low byte, the order cmdOK_Click unpacks: 255, 128, 0 becomes
// 0x0080FF, which is 33023.
forms::Colour ColourOfStyle(const ItemStyle& s) {
  return static_cast<forms::Colour>((s.Red & 0xFF) | ((s.Green & 0xFF) << 8) | ((s.Blue & 0xFF) << 16));
}

}  // namespace

FrmDispProperty& frmDispProperty() { return slot(); }

FrmDispProperty::FrmDispProperty() : Form("frmDispProperty") {
  SetCaption("表示色、フォント設定");
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(4320, 2880);
  LabelTerm.SetCaption("指定する項目");
  LabelTerm.Move(120, 120, 1800, 240);
  cmbTerm.SetStyle(forms::vbComboDropdownList);
  cmbTerm.Move(120, 390, 3000, 300);
  LabelColor.SetCaption("表示色");
  LabelColor.Move(120, 900, 1000, 240);
  cmdColor.Move(1200, 810, 1200, 390);
  LabelFont.SetCaption("フォント");
  LabelFont.Move(120, 1380, 1000, 240);
  cmbFontName.SetStyle(forms::vbComboDropdownList);
  cmbFontName.Move(1200, 1320, 3000, 300);
  LabelSize.SetCaption("サイズ");
  LabelSize.Move(120, 1800, 1000, 240);
  cmbFontSize.SetStyle(forms::vbComboDropdownList);
  cmbFontSize.Move(1200, 1740, 900, 300);
  cmdOK.SetCaption("ＯＫ");
  cmdOK.Move(120, 2280, 1260, 450);
  cmdCansel.SetCaption("ｷｬﾝｾﾙ");
  cmdCansel.Move(1500, 2280, 1260, 450);
  Command1.SetCaption("ﾃﾞﾌｫﾙﾄ");
  Command1.Move(2940, 2280, 1260, 450);
  CloseBoxButton = &cmdCansel;

  cmbTerm.Click = [this] { cmbTerm_Click(); };
  cmbFontName.Click = [this] { cmdOK.SetEnabled(true); };
  cmbFontSize.Click = [this] { cmdOK.SetEnabled(true); };
  cmdColor.Click = [this] { cmdColor_Click(); };
  cmdOK.Click = [this] { cmdOK_Click(); };
  Command1.Click = [this] { Command1_Click(); };
  cmdCansel.Click = [this] { cmdCansel_Click(); };
  Load = [this] { Form_Load(); };
}

StyleItem FrmDispProperty::ChosenItem() const {
  const int i = cmbTerm.ListIndex();
  return i >= 0 && i < static_cast<int>(KeptItemCodes.size()) ? KeptItemCodes[static_cast<std::size_t>(i)]
                                                              : StyleItem::Unstyled;
}

void FrmDispProperty::Form_Load() {
  cmdOK.SetEnabled(false);
  for (const std::string& name : DisplayItems.MemberCategoryName) cmbTerm.AddItem(Padded(name));
  for (const char* text : FixedItemTexts) cmbTerm.AddItem(text);
  for (const std::string& face : forms::Screen().Fonts) cmbFontName.AddItem(face);
  // EntryOf returns -1 when the Gothic face is not in the list; the first face is then selected
  // instead.
  cmbFontName.SetListIndex(std::max(0, EntryOf(cmbFontName, Gothic)));
  for (const char* size : Sizes) cmbFontSize.AddItem(size);
  cmbFontSize.SetListIndex(EntryOf(cmbFontSize, "9"));
  // Entry 0 is passed over. Blank faces and zero sizes are filled in the shared table itself,
  // before the first item is shown, so cmbTerm_Click has values to look up.
  for (std::size_t i = 1; i < StyleItemCount; ++i) {
    ItemStyle& s = ItemStyleTable.entries[i];
    if (vb::Trim(s.FontName).empty()) s.FontName = Gothic;
    if (s.FontSize == 0) s.FontSize = 9;
  }
  stored_ = false;
  // The direct call covers the case where row 0 is already current, so the first item's style is
  // shown either way.
  if (cmbTerm.ListIndex() == 0)
    cmbTerm_Click();
  else
    cmbTerm.SetListIndex(0);
}

void FrmDispProperty::cmbTerm_Click() {
  const StyleItem item = ChosenItem();
  if (item == StyleItem::Unstyled) return;
  const ItemStyle& s = ItemStyleTable[item];
  cmdColor.SetBackColor(ColourOfStyle(s));
  // A face or size that is not offered selects nothing, so an OK that
  // changes only the colour keeps it.
  const std::string face = vb::Trim(s.FontName);
  if (!face.empty()) cmbFontName.SetListIndex(EntryOf(cmbFontName, face));
  cmbFontSize.SetListIndex(EntryOf(cmbFontSize, vb::CStr(s.FontSize)));
  // Must stay last: selecting in the two combos can run their Click handlers, which enable OK
  // although the user has changed nothing.
  cmdOK.SetEnabled(false);
}

void FrmDispProperty::cmdColor_Click() {
  // A negative value is not a plain RGB colour, so black is used in its place.
  CommonDialog1.Color = cmdColor.BackColor() < 0 ? 0 : cmdColor.BackColor();
  CommonDialog1.ShowColor();
  cmdColor.SetBackColor(CommonDialog1.Color);
  cmdOK.SetEnabled(true);
}

void FrmDispProperty::cmdOK_Click() {
  const StyleItem item = ChosenItem();
  if (item == StyleItem::Unstyled) return;
  ItemStyle& s = ItemStyleTable[item];
  if (cmbFontName.ListIndex() >= 0) s.FontName = vb::Trim(cmbFontName.Text());
  if (cmbFontSize.ListIndex() >= 0) s.FontSize = static_cast<float>(vb::Val(cmbFontSize.Text()));
  const forms::Colour c = cmdColor.BackColor() < 0 ? 0 : cmdColor.BackColor();
  s.Red = static_cast<int16_t>(c & 0xFF);
  s.Green = static_cast<int16_t>((c >> 8) & 0xFF);
  s.Blue = static_cast<int16_t>((c >> 16) & 0xFF);
  cmdOK.SetEnabled(false);
  stored_ = true;
  if (DisplayDialogLinks.SettingsSave) DisplayDialogLinks.SettingsSave();
}

void FrmDispProperty::Command1_Click() {
  if (platform::MsgBox(ItemDefaultsQuestion, platform::vbYesNo) != platform::vbYes) return;
  const int16_t mode = DisplayConditions.MemberColourMode;
  // Mode 1 is set just long enough for ColourTableSet to produce the colours that the loop copies
  // into the styles.
  DisplayConditions.MemberColourMode = 1;
  ColourTableSet();
  for (std::size_t i = 1; i < StyleItemCount; ++i) {
    ItemStyle& s = ItemStyleTable.entries[i];
    // Both tables share the index i; the three colour parts sit at 1 to 3, not 0 to 2.
    const auto& colour = ColourTable.entries[i];
    s.Red = static_cast<int16_t>(colour[1]);
    s.Green = static_cast<int16_t>(colour[2]);
    s.Blue = static_cast<int16_t>(colour[3]);
    s.FontName = Gothic;
    s.FontSize = 9;
  }
  // The user's mode must be back before the second ColourTableSet, otherwise the table would stay
  // built for mode 1.
  DisplayConditions.MemberColourMode = mode;
  ColourTableSet();
  if (DisplayDialogLinks.SettingsSave) DisplayDialogLinks.SettingsSave();
  if (cmbTerm.ListIndex() == 0)
    cmbTerm_Click();
  else
    cmbTerm.SetListIndex(0);
}

// Also reached from the close box through CloseBoxButton. Styles already stored by OK stay stored;
// leaving undoes nothing.
void FrmDispProperty::cmdCansel_Click() {
  if (stored_ && DisplayConditions.MemberColourMode == 3) ColourTableSet();
  Hide();
  forms::UnloadForm(*this);
}

}  // namespace zelk::view
