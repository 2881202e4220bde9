#pragma once
// The Analysis menu of the main program (renumbering, checks, the data
// summary, the analysis run, the result lists), the analysis-case menu, and
// the end forces of a picked member on the text board. The result pick-up and
// the model/result switch the run ends with: ResultView.h.
#include <cstdint>
#include <string>
#include <string_view>

#include "app/ResultView.h"

namespace zelk::app {

inline constexpr std::string_view UnsavedModelMessage = "名前を付けてファイルを保存して下さい。";
// 解析実行 of a model never saved: the analysis program reads the data file,
// not the model on screen, so there is nothing for it to read yet.
inline constexpr std::string_view UnsavedAnalysisMessage =
    "解析は保存したデータファイルを読んで行います。このデータはまだ保存されていません。"
    "名前を付けてファイルを保存してから、解析を実行して下さい。";
inline constexpr std::string_view NoAnalysisCaseMessage = "解析ケースデータを入力して下さい。";
inline constexpr std::string_view FloorLoadQuestion1 =
    "面荷重を考慮した地震荷重が最新でない場合は ｷｬﾝｾﾙ を押して下さい。";
inline constexpr std::string_view FloorLoadQuestion2 = "ここで面荷重の再展開を行います。";
inline constexpr std::string_view DatOnlyAnalysisMessage = "DAT形式のデータしか取り扱いできません。";
// A solver that could not start or did not finish: this, a line break and the
// program's first line.
inline constexpr std::string_view AnalysisStoppedMessage = "解析を中止しました。";
// Why, when a signal ended the analysis program (a kill, the system short of
// memory, a crash): the signal's number stands between the two parts.
inline constexpr std::string_view SolverSignalledMessage1 = "解析プログラムがシグナル ";
inline constexpr std::string_view SolverSignalledMessage2 = " を受けて終了しました。";
// SIGKILL: sent by a person, or by the system when memory runs out.
inline constexpr std::string_view SolverKilledMessage =
    "解析プログラムが強制終了されました（シグナル 9）。メモリが不足したときにも起こります。";
// A refused model: after AnalysisStoppedMessage, the number of reasons the
// print file's error section holds (RefusalCountMessage1, the number,
// RefusalCountMessage2), the first RefusalReasonsShown of them, how many
// more (RefusalMoreMessage1, the number, RefusalMoreMessage2) and the
// question RefusalListQuestion; Yes shows the section in the list viewer.
inline constexpr std::string_view RefusalCountMessage1 = "解析できない理由が ";
inline constexpr std::string_view RefusalCountMessage2 = " 件あります（結果ファイルの「*** 解析エラー」）。";
inline constexpr int RefusalReasonsShown = 5;
inline constexpr std::string_view RefusalMoreMessage1 = "ほか ";
inline constexpr std::string_view RefusalMoreMessage2 = " 件";
inline constexpr std::string_view RefusalListQuestion = "理由をリストで表示しますか？";
// A run that could not compute some cases: this, then a line per case with
// its reasons. A case shown that was not computed: "解析ケース n" and this,
// then its reasons.
inline constexpr std::string_view UncomputedCasesMessage =
    "次の解析ケースは計算できませんでした。これらのケースの結果はありません。";
// A run whose iteration did not settle in some cases: this, then a line per
// case with the members and supports that kept changing.
inline constexpr std::string_view UnconvergedCasesMessage =
    "次の解析ケースは収束していません（未収束）。結果は最後の反復のもので、図、リスト、断面算定、剛性率・偏心率の計算はこれを未収束として扱います。";
// 解析実行 on a model without changes whose data file another program
// changed: the file as on disk is read again and analysed (Yes), or nothing
// is done (No).
inline std::string ChangedOnDiskAnalysisQuestion(const std::string& path) {
  return path + "\n" +
         "このファイルは、読み込んだ後（または保存した後）に他のプログラムで変更されています。"
         "このまま解析すると、画面のモデルとは違う内容を解析することになります。\n"
         "変更後のファイルを読み込み直して解析しますか。\n"
         "（「いいえ」では解析しません。画面のモデルはこのまま残ります。）";
}
// The analysis ended without a result file of the saved data file.
inline constexpr std::string_view NoResultsMessage = "解析結果ファイルが作成されませんでした。";
inline constexpr std::string_view NodeRenumberQuestion =
    "節点の並べ替えを行います。節点番号は、通し番号となります。";
inline constexpr std::string_view MemberRenumberQuestion =
    "骨組部材の並べ替えを行います。部材番号は、通し番号となります。";

// mnuCheckItem chosen: 0 node renumbering, 1 member renumbering, 3 overlap
// and undefined-number check, 5 data summary, 7 analysis run, 9 result lists.
void mnuCheckItem_Click(int Index);
// The load-generation Analysis menu (mnuAna_LItem): 0 the floor-load
// expansion, 2 the node weights, 3 the seismic coefficients, 4 the seismic
// nodal loads, each dialog shown modally; the work label names the command
// while it runs.
void mnuAna_LItem_Click(int Index);

// mnuCalcCaseItem chosen: 0 the case chooser, 1..20 that case.
void mnuCalcCaseItem_Click(int Index);

// The end forces of the first picked element on the text board, shown modal.
void MemberEndForcesShow();
// The six displacements and reactions of the one picked node (the view's
// double click on a result view) on the text board, shown modal; nothing for
// a number that names no node.
void NodeResultTextShow();

}  // namespace zelk::app
