// The print file's heading texts: the engine writes them, the result lists
// find their sections by them. One spelling for both.
#pragma once

namespace zelk::engine::headings {

// Each constant is one section or sub-section title of the print file, held as UTF-8 text in a
// header so that writer and reader compile against the same bytes. The leading asterisks are part
// of the text: three open a section, two a table inside or after one, and a single one the maximum
// or total part of a result section. Because a section is found by its whole text, blanks inside a
// title and full-width letters count as much as the words.
inline constexpr const char* kControl = "*** コントロールデータ";
inline constexpr const char* kMaterial = "*** 材料特性データ";
inline constexpr const char* kNode = "*** 節点データ";
inline constexpr const char* kInclined = "*** 傾斜座標データ";
inline constexpr const char* kBoundary = "*** 境界条件・既知変位データ";
inline constexpr const char* kSameMove = "*** 同一変位・剛床変位データ";
inline constexpr const char* kSpring = "*** 弾性支持データ";
inline constexpr const char* kSection = "*** 断面性能データ";
// Unlike the plain titles, this one carries column names inside its text, so moving a column in
// the stiffness table by even one blank also changes what a reader has to match.
inline constexpr const char* kSectionStiffness =
    "** 断面        断面積          断面２次モーメント               形状係数 軸変形";
inline constexpr const char* kSectionModulus = "** 断面     断面係数";
inline constexpr const char* kRigidZone = "*** 剛域データ";
inline constexpr const char* kEndSpring = "*** 材端バネデータ";
inline constexpr const char* kMember = "*** 骨組部材データ";
inline constexpr const char* kMemberAxis = "** 部材軸指定データ";
inline constexpr const char* kMemberCosine = "** 部材軸の方向余弦";
inline constexpr const char* kTruss = "*** トラス部材データ";
inline constexpr const char* kWall = "*** 壁エレメントデータ";
inline constexpr const char* kDistSpring = "*** 部材分布バネデータ";
inline constexpr const char* kWeight = "*** 全部材の重量、体積、表面積合計";
inline constexpr const char* kPointsDirect = "*** 中間点応力計算位置データ（直接入力）";
inline constexpr const char* kPointsExpanded = "*** 中間点応力計算位置データ（自動展開）";
inline constexpr const char* kDefinition = "*** 荷重定義データ";
inline constexpr const char* kUnitLoad = "*** 設計用単位荷重";
inline constexpr const char* kSelfWeightCmq = "** 部材自重によるＣＭＱ";
// Index 0 is the table typed directly and index 1 the automatically expanded one. The writers use
// the same kind index for the table, its count and its titles, so the order of these pairs must
// stay the same in all four arrays.
inline constexpr const char* kNodeLoads[2] = {"*** 節点荷重データ（直接入力）", "*** 節点荷重データ（自動展開）"};
inline constexpr const char* kCmqLoads = "*** ＣＭＱ荷重データ";
inline constexpr const char* kMemberLoads[2] = {"*** 部材荷重データ（直接入力）", "*** 部材荷重データ（自動展開）"};
inline constexpr const char* kMemberLoadCmq[2] = {"** 部材荷重によるＣＭＱ（直接入力）", "** 部材荷重によるＣＭＱ（自動展開）"};
inline constexpr const char* kNodeLoadSum[2] = {"** 節点荷重の合計（直接入力）", "** 節点荷重の合計（自動展開）"};
inline constexpr const char* kParameters = "*** 解析パラメータ";
inline constexpr const char* kDisplacement = "*** 節点変位";
inline constexpr const char* kMemberForce = "*** 骨組部材の部材端力";
inline constexpr const char* kTrussForce = "*** トラス部材の軸力";
inline constexpr const char* kMemberStress = "*** 骨組部材の応力度";
inline constexpr const char* kTrussStress = "*** トラス部材の応力度";
inline constexpr const char* kWallForce = "*** 壁エレメントの応力";
inline constexpr const char* kDistSpringReaction = "*** 部材分布バネ支持反力";
inline constexpr const char* kSpringReaction = "*** 弾性支持反力";
inline constexpr const char* kReaction = "*** 支点反力";
inline constexpr const char* kMaxDisplacement = "* 最大変位節点番号";
inline constexpr const char* kMaxMemberForce = "* 最大部材端力部材番号";
inline constexpr const char* kMaxTrussForce = "* 最大軸力部材番号     I     J";
inline constexpr const char* kMaxMemberStress = "* 最大応力度部材番号";
inline constexpr const char* kMaxTrussStress = "* 最大応力部材番号     I     J";
inline constexpr const char* kMaxWallForce = "* 最大応力エレメント番号";
inline constexpr const char* kDistSpringTotal = "* 部材分布バネ支持反力の合計";
inline constexpr const char* kReactionTotal = "* 支点反力の合計";
inline constexpr const char* kErrors = "*** 解析エラー";

}  // namespace zelk::engine::headings
