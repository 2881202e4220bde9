/*
 * Builds the contents of the main window: the tool strip with its labels, buttons and check boxes,
 * and the items of its menus. BuildToolStrip places controls from top to bottom with one running y
 * position, and BuildMenus passes lists of items to AddItems, which creates each under its parent
 * with a fixed index. Those indices are what the click handlers and the menu state arrays work
 * with, so they matter more than an item's position. Sub-menus hang on items of other arrays, so a
 * parent array has to be filled before its children are added.
 */
#include "app/MainWindowControls.h"

#include <string>

namespace zelk::app {

namespace {

// n in full-width digits ("２０").
std::string FullWidthNumber(int n) {
  // Each ASCII digit is shifted to the full-width block starting at U+FF10 and written as three
  // UTF-8 bytes by hand. For 1 the code point is U+FF11: its top four bits give 0xEF, the middle
  // six 0xBC and the low six 0x91. So 12 becomes "１２". The number must not be negative, because a
  // minus sign is not a digit and would turn into some other character.
  std::string digits = std::to_string(n), out;
  for (char d : digits) {
    char32_t cp = U'０' + static_cast<char32_t>(d - '0');
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
  return out;
}

}  // namespace

void MainWindowControls::BuildToolStrip() {
  pct2.SetBorderStyle(0);
  // Sizes are in units of 15 to the pixel, so the strip is 100 pixels wide and 700 high.
  pct2.Move(0, 0, 1500, 10500);
  // In a window too short for the whole strip its lower buttons scroll into
  // view rather than being cut off.
  pct2.SetScrollsControls(true);
  // The member is a reference, so although the loop copies each LabelSpec, the settings reach the
  // window's own label.
  struct LabelSpec {
    forms::Label& label;
    const char* caption;
  };
  // The top of the next control. The seven labels take 270 each and move it from 60 to 1950.
  float y = 60;
  // The list order is the order on the strip: a fixed heading is followed by an empty label for
  // its value, and the load-case label stands alone at the end.
  for (LabelSpec s : {LabelSpec{lblInputFileName, "入力ファイル"}, LabelSpec{lblInput, ""},
                      LabelSpec{Label3, "使用単位系"}, LabelSpec{lblUnit, ""}, LabelSpec{Label2, "作業内容"},
                      LabelSpec{lblwork, ""}, LabelSpec{lblLoadCase, ""}}) {
    s.label.SetCaption(s.caption);
    s.label.Move(60, y, 1380, 240);
    y += 270;
  }
  struct ButtonSpec {
    forms::CommandButton& button;
    const char* caption;
    const char* tip;
  };
  // A small gap sets the buttons off. They start at 2010, and sixteen steps of 510 bring y to
  // 10170.
  y += 60;
  for (ButtonSpec s : {ButtonSpec{Command1, "選択確定", "節点または部材の選択状態からダイアログに戻ります"},
                       ButtonSpec{Command2, " 表示 条件", "節点・部材表示条件"},
                       ButtonSpec{Command3, "回転・視点", "回転角度・視点移動"},
                       ButtonSpec{Command4, "拡大ズーム", ""},
                       ButtonSpec{Command5, "縮小ズーム", ""},
                       ButtonSpec{Command6, "印 刷", "ｽｹｰﾙを設定して印刷"},
                       ButtonSpec{Command7, "   複写・削除   取り消し",
                                  "１回前に複写または削除した節点および部材を元の状態に戻します。"},
                       ButtonSpec{Command8, "解析入力ファイルを開く", ""},
                       ButtonSpec{Command9, " 表示 項目", "節点・部材表示項目"},
                       ButtonSpec{Command10, "移動", ""},
                       ButtonSpec{Command11, "応力表示へ", ""},
                       ButtonSpec{Command12, "入力ファイルの上書き保存", ""},
                       ButtonSpec{Command13, "エスケープ", ""},
                       ButtonSpec{Command14, "窓ズーム", ""},
                       ButtonSpec{Command15, "切取り範囲ズーム", ""},
                       ButtonSpec{Command16, "全体表示", ""}}) {
    s.button.SetCaption(s.caption);
    s.button.SetToolTipText(s.tip);
    s.button.Move(60, y, 1380, 480);
    y += 510;
  }
  y += 60;
  // Three boxes a row: a box a quarter of the strip wide has no room for its
  // letter beside the tick square, which then hides the letter.
  constexpr float kBoxWidth = 465;  // 31 pixels, the three within the strip
  int column = 0;
  // Six single-letter boxes fill two rows of three, at 10230 and 10530. The clear box then starts
  // a row of its own at 10830 and ends at 11100, below the strip's height of 10500, so it is
  // reached by scrolling.
  for (auto [box, caption] : {std::pair{&chkM, "M"}, std::pair{&chkT, "T"}, std::pair{&chkS, "S"},
                              std::pair{&chkA, "A"}, std::pair{&chkD, "D"}, std::pair{&chkR, "R"},
                              std::pair{&chkClearF, "ｸﾘｱ"}}) {
    box->SetCaption(caption);
    const bool clear = box == &chkClearF;
    // Three boxes of 465 from the left edge 45 end at 1440, the same right edge as the labels and
    // buttons. The clear box takes the width of all three.
    box->Move(45 + kBoxWidth * static_cast<float>(column), y, clear ? 3 * kBoxWidth : kBoxWidth, 270);
    // The boxes are laid out now but start hidden, so their space stays empty until they are
    // shown.
    box->SetVisible(false);
    // A new row begins only after the third box, so the clear box, being the last, needs no step
    // after it.
    if (++column == 3) {
      column = 0;
      y += 300;
    }
  }
}

// Every item of an array shares one name and differs by its index, which need not be consecutive:
// gaps are allowed and looked up with Exists. The parent decides which menu or sub-menu the item
// appears in. A caption of "-" makes a separator line, and "&" marks the access key, as in Visual
// Basic menus.
void MainWindowControls::AddItems(MenuArray& array, const char* name, forms::Control* parent,
                           std::initializer_list<Item> items) {
  for (const Item& item : items) {
    forms::Menu& m = array.Add(window, name, item.index, parent);
    m.SetCaption(item.caption);
    m.SetShortcut(item.shortcut);
  }
}

void MainWindowControls::BuildMenus() {
  // The numbers jump from 2 to 5. Renumbering them to close the gap would send clicks to the wrong
  // command.
  AddItems(mnuFileItem, "mnuFileItem", &mnuFile,
           {{0, "データ新規作成(&N)"}, {1, "-"}, {2, "解析入力ファイルを開く(&O)"}, {5, "-"},
            {6, "部材ファイル作成"}, {7, "材料特性ﾃﾞｰﾀﾍﾞｰｽ編集"}, {8, "断面性能ﾃﾞｰﾀﾍﾞｰｽ編集"}, {9, "-"},
            {10, "プリンタ設定"}, {11, "スケールを設定して印刷"}, {12, "画面のハードコピー"}, {13, "-"},
            {14, "入力ファイルの上書き保存(&S)"}, {15, "入力ファイルに名前を付けて保存(&A)"}});
  AddItems(mnuRecentFile, "mnuRecentFile", &mnuFile, {{0, "-"}});
  // Ten empty slots made in advance; together with the separator at index 0 they sit between the
  // save commands and the exit item.
  for (int i = 1; i <= 10; ++i) AddItems(mnuRecentFile, "mnuRecentFile", &mnuFile, {{i, ""}});
  // The recent-file items are shown only when filled.
  mnuRecentFile.ForEach([](int, forms::Menu& m) { m.SetVisible(false); });
  AddItems(mnuFileEnd, "mnuFileEnd", &mnuFile, {{0, "-"}, {1, "ZELK/3D 終了(&X)"}});
  // The same command has another index in each file menu: saving under the same name is 14 in the
  // first, 0 here and 3 in the next. A number is therefore meaningful only together with its
  // array.
  AddItems(mnuFile_LItem, "mnuFile_LItem", &mnuFile_L,
           {{0, "上書き保存(&S)"}, {1, "名前を付けて保存(&A)"}, {2, "-"}, {3, "ﾌﾟﾘﾝﾀ設定"},
            {4, "スケールを設定して印刷"}, {5, "-"}, {6, "ZELK/3Dへ戻る"}});
  AddItems(mnuFile_FEMItem, "mnuFile_FEMItem", &mnuFile_FEM,
           {{0, "新規(&N)"}, {1, "開く(&O)"}, {2, "-"}, {3, "上書き保存(&S)"}, {4, "名前を付けて保存(&A)"},
            {5, "-"}, {6, "ﾌﾟﾘﾝﾀ設定"}, {7, "スケールを設定して印刷"}, {8, "-"}, {9, "ZELK/3Dへ戻る"}});

  AddItems(mnuDataModifyItem, "mnuDataModifyItem", &mnuDataModify,
           {{0, "節点追加"}, {1, "節点複写"}, {2, "節点削除"}, {3, "節点移動"}, {4, "節点属性複写"}, {5, "-"},
            {6, "部材追加"}, {7, "部材複写", "Ctrl+C"}, {8, "部材削除", "Ctrl+D"}, {9, "骨組部材分割"},
            {10, "骨組部材連結"}, {11, "骨組部材属性複写"}, {12, "-"}, {13, "同一変位・剛床変位データ"},
            {14, "-"}, {15, "まとめて修正"}, {16, "-"}, {20, "複写・削除取り消し"}, {21, "-"}, {22, "グリッド"}});
  // Items 3, 6 and 15 of the edit menu open sub-menus, so that menu must be filled before these
  // calls use its items as parents.
  AddItems(mnuDataModifyNodeItem, "mnuDataModifyNodeItem", &mnuDataModifyItem[3],
           {{0, "複数節点"}, {1, "仮想２線の交点へ移動"}});
  AddItems(mnuDataAddItem, "mnuDataAddItem", &mnuDataModifyItem[6],
           {{0, "骨組部材", "Ctrl+A"}, {1, "トラス"}, {2, "壁エレメント"}});
  AddItems(mnuDataModifyMemberItem, "mnuDataModifyMemberItem", &mnuDataModifyItem[15],
           {{0, "骨組・ﾄﾗｽ断面記号"}, {1, "骨組剛域番号"}, {2, "骨組部材軸角度"}, {5, "-"}, {6, "支点条件"},
            {7, "節点荷重"}, {8, "部材荷重"}});
  AddItems(mnuDataModify_LItem, "mnuDataModify_LItem", &mnuDataModify_L,
           {{0, "震度ｸﾞﾙｰﾌﾟ番号"}, {1, "-"}, {2, "面荷重追加"}, {3, "面荷重削除"}, {4, "-"},
            {5, "面荷重まとめて修正"}});
  AddItems(mnuPlaneLoadModifyItem, "mnuPlaneLoadModifyItem", &mnuDataModify_LItem[5],
           {{0, "荷重伝達形式"}, {1, "面分割方向"}, {2, "面分割数"}, {3, "面単位荷重記号"}, {4, "小梁単位荷重記号"}});

  AddItems(mnuDataConfirmItem, "mnuDataConfirmItem", &mnuDataConfirm,
           {{0, "表示条件"}, {1, "表示項目"}, {2, "表示色"}, {3, "回転角度・視点移動"}, {4, "-"},
            {5, "レンダリング"}, {6, "-"}, {7, "指定部材・節点表示", "Ctrl+F"}, {8, "-"}, {9, "ﾂｰﾙﾎﾞﾀﾝ表示"},
            {10, "ｽｸﾛｰﾙﾊﾞｰ表示"}, {11, "-"}, {12, "応力表示へ"}});
  // Hidden and also disabled, while its index stays taken so that the items after it keep theirs.
  mnuDataConfirmItem[2].SetVisible(false);
  mnuDataConfirmItem[2].SetEnabled(false);
  mnuDataConfirmItem[9].SetChecked(true);
  mnuDataConfirmItem[10].SetChecked(true);

  AddItems(mnuZoomItem, "mnuZoomItem", &mnuZoom,
           {{0, "全体表示", "Ctrl+T"}, {1, "-"}, {2, "全体　Ｘ－Ｙ平面選択"}, {3, "全体　Ｘ－Ｚ立面選択"},
            {4, "全体　Ｙ－Ｚ立面選択"}, {5, "-"}, {6, "ｶﾚﾝﾄ　Ｘ－Ｙ平面選択"}, {7, "ｶﾚﾝﾄ　Ｘ－Ｚ立面選択"},
            {8, "ｶﾚﾝﾄ　Ｙ－Ｚ立面選択"}, {9, "ｶﾚﾝﾄ　画面表示のまま選択"}, {10, "-"}, {11, "部材ファイル"},
            {12, "-"}, {13, "直接入力"}, {14, "-"}});
  AddItems(mnuZoomDirectItem, "mnuZoomDirectItem", &mnuZoomItem[13],
           {{0, "２節点"}, {1, "２座標"}, {2, "２Ｘ座標"}, {3, "２Ｙ座標"}, {4, "２Ｚ座標"}});
  // A second array in the same menu, numbered from 1 and following the separator at index 14 of
  // the first.
  AddItems(mnuZoomButtonItem, "mnuZoomButtonItem", &mnuZoom,
           {{1, "拡大ｽﾞｰﾑ"}, {2, "縮小ｽﾞｰﾑ"}, {3, "窓ズーム", "Ctrl+W"}, {4, "自由移動"}, {5, "切取り範囲ズーム"}});

  AddItems(mnuDataMakeItem, "mnuDataMakeItem", &mnuDataMake,
           {{0, "マウス範囲指定"}, {1, "全表示範囲"}, {2, "前回選択範囲"}, {3, "単独節点"}, {4, "選択解除"},
            {5, "-"}, {6, "選択確定"}});
  mnuDataMakeItem[0].SetVisible(false);
  mnuDataMakeItem[0].SetEnabled(false);

  // Numbering starts at 2 and runs to 24, matching the 0..24 check-mark array of the menu state,
  // whose entries 0 and 1 have no item here.
  AddItems(mnuDataTableItem, "mnuDataTableItem", &mnuDataTable,
           {{2, "初期設定"}, {3, "節点"}, {4, "傾斜座標"}, {5, "境界条件"}, {6, "弾性支持"}, {7, "同一変位・剛床"},
            {8, "材料特性"}, {9, "断面性能"}, {10, "剛域"}, {11, "材端バネ"}, {12, "骨組部材"}, {13, "トラス"},
            {14, "壁エレメント"}, {15, "部材分布バネ"}, {16, "応力計算位置"}, {17, "単位荷重"},
            {18, "荷重定義ﾃﾞｰﾀ"}, {19, "-"}, {20, "節点荷重"}, {21, "ＣＭＱ荷重"}, {22, "部材荷重"}, {23, "-"},
            {24, "解析ｹｰｽﾃﾞｰﾀ"}});
  mnuDataTableItem[6].SetVisible(false);
  mnuDataTableItem[6].SetEnabled(false);
  mnuDataTableItem[2].SetChecked(true);
  AddItems(mnuDataTable_LItem, "mnuDataTable_LItem", &mnuDataTable_L,
           {{0, "節点ﾃﾞｰﾀ"}, {1, "単位荷重"}, {2, "震度ｸﾞﾙｰﾌﾟﾃﾞｰﾀ"}, {3, "-"}, {4, "面荷重"}, {5, "展開節点荷重"},
            {6, "展開部材荷重"}});
  AddItems(mnuDataTable_FItem, "mnuDataTable_FItem", &mnuDataTable_F, {{0, "計算条件"}});
  AddItems(mnuDataTable_EItem, "mnuDataTable_EItem", &mnuDataTable_E, {{0, "計算条件"}});
  AddItems(mnuDataTable_MItem, "mnuDataTable_MItem", &mnuDataTable_M,
           {{0, "基本条件"}, {1, "算定条件"}, {2, "材料定義"}, {3, "断面定義"}, {4, "パネルゾーン定義"}});
  mnuDataTable_MItem[0].SetVisible(false);
  mnuDataTable_MItem[0].SetEnabled(false);
  mnuDataTable_MItem[4].SetVisible(false);
  // Continues the same menu with its own array and its own separator, so index 1 here is a
  // different command from index 1 above.
  AddItems(mnuDataTable_MAItem, "mnuDataTable_MAItem", &mnuDataTable_M,
           {{0, "-"}, {1, "断面定義一覧"}, {2, "断面定義一覧（自動設定）"}, {3, "パネルゾーン定義一覧"}});
  mnuDataTable_MAItem[3].SetVisible(false);

  AddItems(mnuLoadCaseEdit, "mnuLoadCaseEdit", &mnuLoadCase, {{0, "追加"}, {1, "削除"}, {2, "編集"}, {3, "-"}});
  AddItems(mnuLoadCaseItem, "mnuLoadCaseItem", &mnuLoadCase, {{0, "荷重定義指示", "Ctrl+L"}});
  // Twenty items, the size of the menu state arrays; a larger number would need those arrays to
  // grow as well. These numbered captions are placeholders until MainWindowMenusMirror writes the
  // stored ones.
  for (int i = 1; i <= 20; ++i) {
    std::string caption = "荷重定義 " + FullWidthNumber(i);
    AddItems(mnuLoadCaseItem, "mnuLoadCaseItem", &mnuLoadCase, {{i, caption.c_str()}});
  }

  AddItems(mnuCheckItem, "mnuCheckItem", &mnuCheck,
           {{0, "節点並べ替え"}, {1, "骨組部材並べ替え"}, {2, "-"}, {3, "重複部材・未定義番号チェック"}, {4, "-"},
            {5, "基本データ表示"}, {6, "-"}, {7, "解析実行"}, {8, "-"}, {9, "解析結果リスト出力"}});
  AddItems(mnuAna_LItem, "mnuAna_LItem", &mnuAna_L,
           {{0, "面荷重展開"}, {1, "-"}, {2, "節点重量算定"}, {3, "震度算定"}, {4, "地震荷重作成"}});
  AddItems(mnuAna_FItem, "mnuAna_FItem", &mnuAna_F, {{0, "解析実行"}, {1, "-"}, {2, "解析結果リスト出力"}});
  AddItems(mnuAna_EItem, "mnuAna_EItem", &mnuAna_E, {{0, "解析実行"}, {1, "-"}, {2, "解析結果リスト出力"}});
  AddItems(mnuAna_MItem, "mnuAna_MItem", &mnuAna_M, {{0, "断面算定実行"}, {1, "-"}, {2, "断面算定結果リスト出力"}});
  // The result lists start greyed out in these three menus, while the matching item of
  // mnuCheckItem stays enabled.
  mnuAna_FItem[2].SetEnabled(false);
  mnuAna_EItem[2].SetEnabled(false);
  mnuAna_MItem[2].SetEnabled(false);

  AddItems(mnuCalcCaseItem, "mnuCalcCaseItem", &mnuCalcCase, {{0, "解析ケース指示"}});
  for (int i = 1; i <= 20; ++i) {
    std::string caption = "解析ケース" + FullWidthNumber(i);
    AddItems(mnuCalcCaseItem, "mnuCalcCaseItem", &mnuCalcCase, {{i, caption.c_str()}});
  }
  AddItems(mnuForceItem, "mnuForceItem", &mnuForce,
           {{0, "曲げモーメント"}, {1, "ねじりモーメント"}, {2, "せん断力"}, {3, "軸力"}, {4, "変位"}, {5, "反力"},
            {6, "全体系力"}, {7, "-"}, {8, "応力表示のクリア"}, {9, "-"}, {10, "応力表示基本設定"}, {11, "-"},
            {12, "出力部材指定"}});
  AddItems(mnuModeDgmItem, "mnuModeDgmItem", &mnuModeDgm, {{0, "モード図"}});
  AddItems(mnuMDgmItem, "mnuMDgmItem", &mnuMDgm, {{0, "検定値の図化"}, {1, "-"}, {2, "検定値の図化クリア"}});
  mnuModeDgm.SetEnabled(false);
  mnuMDgm.SetEnabled(false);
  AddItems(mnuOptionItem, "mnuOptionItem", &mnuOption,
           {{0, "ＺＥＬＫ／３Ｄ"}, {1, "ＺＥＬＫ／３Ｄ－Ｌ"}, {2, "ＺＥＬＫ／３Ｄ－Ｆ"}, {3, "ＺＥＬＫ／３Ｄ－Ｅ"},
            {4, "ＺＥＬＫ／３Ｄ－Ｍ"}});
  // The first mode carries the mark when the window is built.
  mnuOptionItem[0].SetChecked(true);

  AddItems(mnuHelpItem, "mnuHelpItem", &mnuHelp,
           {{0, "ＺＥＬＫ／３Ｄ"}, {1, "ＺＥＬＫ／３Ｄ－Ｌ"}, {2, "ＺＥＬＫ／３Ｄ－Ｆ"}, {3, "ＺＥＬＫ／３Ｄ－Ｅ"},
            {4, "ＺＥＬＫ／３Ｄ－M"}, {5, "-"}, {6, "ﾊﾞｰｼﾞｮﾝ情報"}});
  AddItems(mnuHelpItem3D, "mnuHelpItem3D", &mnuHelpItem[0],
           {{0, "はじめに"}, {1, "概要"}, {2, "操作方法"}, {3, "ご利用における一般事項"}, {4, "入力データ"},
            {5, "コマンド一覧"}, {6, "基礎理論"}, {7, "ｴﾗｰﾒｯｾｰｼﾞ"}, {8, "例題"}, {9, "データ形式"},
            {10, "トレーニング・ガイド"}});
  // The index is the position in the list, from 0 to 19, so inserting a caption shifts every later
  // one and the click handler must follow. It also differs from the data-table menu, where "骨組部材"
  // is 12 and here 9.
  int k = 0;
  for (const char* c : {"初期設定", "節点", "傾斜座標", "境界条件", "同一変位・剛床", "材料特性", "断面性能", "剛域",
                        "材端バネ", "骨組部材", "トラス", "壁エレメント", "部材分布バネ", "応力計算位置", "単位荷重",
                        "荷重定義データ", "節点荷重", "ＣＭＱ荷重", "部材荷重", "解析ケースデータ"})
    AddItems(mnuHelpItemInputData, "mnuHelpItemInputData", &mnuHelpItem3D[4], {{k++, c}});
  // Started again from 0 for the second list, which runs to 12.
  k = 0;
  for (const char* c : {"ファイル", "表示", "切取りズーム", "選択範囲", "データ", "編集", "荷重定義", "解析・他",
                        "応力図", "解析ケース", "オプション", "ヘルプ", "ツールボタン"})
    AddItems(mnuHelpItemGamen, "mnuHelpItemGamen", &mnuHelpItem3D[5], {{k++, c}});
  AddItems(mnuHelpItem3DL, "mnuHelpItem3DL", &mnuHelpItem[1],
           {{0, "概要"}, {1, "操作方法"}, {2, "入力の説明"}, {3, "計算方法"}});
  AddItems(mnuHelpItem3DF, "mnuHelpItem3DF", &mnuHelpItem[2],
           {{0, "概要"}, {1, "操作方法"}, {2, "入力の説明"}, {3, "計算方法"}, {4, "エラーメッセージ"}});
  AddItems(mnuHelpItem3DE, "mnuHelpItem3DE", &mnuHelpItem[3],
           {{0, "概要"}, {1, "操作方法"}, {2, "入力の説明"}, {3, "エラーメッセージ"}, {4, "例題"}});
  AddItems(mnuHelpItemM, "mnuHelpItemM", &mnuHelpItem[4],
           {{0, "概要"}, {1, "操作方法"}, {2, "ご利用における一般事項"}, {3, "データの入力・修正"}, {4, "出力の説明"},
            {5, "計算方法"}});
  // Hangs on item 3 of the array filled just before, so these two calls cannot change places.
  AddItems(mnuHelpItemInputDataM, "mnuHelpItemInputDataM", &mnuHelpItemM[3],
           {{0, "算定条件"}, {1, "材料定義"}, {2, "断面定義"}, {3, "断面定義一覧"}, {4, "断面定義一覧（自動設定）"},
            {5, "ZELK/3D側での入力項目－１　骨組み部材データ"}, {6, "ZELK/3D側での入力項目－２　トラスデータ"}});
}

}  // namespace zelk::app
