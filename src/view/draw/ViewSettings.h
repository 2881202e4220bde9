#pragma once
// The settings records that steer the model view: display conditions and
// items, rotation, ranges, rendering, item colours and fonts, and the load
// display records. Each is edited by one dialog and read directly by the
// drawing; some fields survive the run in the [Status] and [Font] sections
// of the settings file, whose reader and writer use the key conversions below.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace zelk::view {

struct DisplayConditionsRecord {
  int16_t DisplayProjection = 0;           // 0 parallel, 1 perspective
  int16_t DisplayBackground = 0;           // 0 white canvas, 1 black
  int16_t MemberColourMode = 0;            // 0 by angle, 1 by kind, 2 one colour, 3 user items
  int16_t MemberLabelDirectionOption = 0;  // 0 horizontal, 1 along the member
  int16_t DisplayScaleMode = 0;            // 0 automatic, 1 fixed DisplayScaleValue
  double DisplayScaleValue = 0;
  int16_t DisplayRangeOption = 0;          // 0 range, 1 Z+, 2 Z-
  std::string DisplayFontName;
  float DisplayFontSize = 0;
  int16_t ValueIntegerDigits = 0;
  int16_t ValueFractionDigits = 0;
  int16_t BackupIntervalShown = 0;
  float SupportMarkScale = 0;
  float LoadMarkScale = 0;
  float DistLoadMarkScale = 0;
  int16_t DiagramOverlay = 0;
  int16_t DiagramSelectedOnly = 0;
  float MouseRotationFactor = 0;
  int16_t SortSetting = 0;
};
inline DisplayConditionsRecord DisplayConditions;
// The result diagrams' settings are their own; the display's defaults set
// theirs too, and solids shown displaced take the displacement diagram's
// magnification (0: automatic). Both installed by the composition root;
// none: the diagrams keep their settings, and the magnification is automatic.
inline std::function<void()> DiagramDefaultsSet;
inline std::function<double()> DisplacementMagnificationOf;
// Follow the record: 1 while the perspective projection is in effect, 1 while
// member labels are written along the member.
inline int32_t PerspectiveFlag = 0;
inline int32_t MemberLabelAlongMember = 0;

struct DisplayItemsRecord {
  int16_t ShowMemberNumbers = 0;
  int16_t ShowSectionSymbols = 0;
  int16_t ShowRigidZoneNumbers = 0;
  int16_t ShowSectionComments = 0;
  int16_t ShowNodeLoads = 0;
  int16_t ShowCmqLoads = 0;
  int16_t ShowMemberLoads = 0;
  int16_t ShowNodeTemperatures = 0;
  int16_t ShowPlaneLoads = 0;
  int16_t ShowExpandedNodeLoads = 0;
  int16_t ShowExpandedMemberLoads = 0;
  int16_t ShowNodeNumbers = 0;
  int16_t ShowNodePositions = 0;
  int16_t ShowIsolatedNodes = 0;
  int16_t ShowMemberEndPins = 0;
  int16_t ShowSectionShapes = 0;
  int16_t ShowSeismicGroupNumbers = 0;
  int16_t ShowNodeWeightsLongTerm = 0;
  int16_t ShowNodeWeightsSeismic = 0;
  int16_t ShowSupports = 0;
  int16_t ShowOriginMark = 0;
  int16_t ShowSupportValues = 0;
  int16_t ShowSupportCodes = 0;
  int16_t ShowGlobalAxes = 0;
  int16_t ShowMemberAxes = 0;
  int16_t ShowMemberCategory1 = 0;
  int16_t ShowMemberCategory2 = 0;
  int16_t ShowMemberCategory3 = 0;
  int16_t ShowMemberCategory4 = 0;
  int16_t ShowTrussMembers = 0;
  int16_t ShowWallElements = 0;
  int16_t ShowNoStiffnessMembers = 0;
  // Names of the member categories 1..4 (index 0..3), at most 6 CP932 bytes.
  std::array<std::string, 4> MemberCategoryName;
  int16_t DiagramKindM = 0;
  int16_t DiagramKindT = 0;
  int16_t DiagramKindS = 0;
  int16_t DiagramKindA = 0;
  int16_t DiagramKindD = 0;
  int16_t DiagramKindR = 0;
};
inline DisplayItemsRecord DisplayItems;
inline constexpr int MemberCategoryNameBytes = 6;

// The label set a drawing pass writes (ViewItem); each is also the drawing
// style item its elements and labels take.
enum ViewItemCode : int32_t {
  ItemLoading = -1,  // nothing drawn while the main window loads
  ItemNone = 0,      // a quick pass without labels (while the view turns or pans)
  ItemNodeNumbers = 1,
  ItemMemberNumbers = 2,
  ItemSectionSymbols = 3,
  ItemCmqTypes = 4,
  ItemRigidZones = 5,
  ItemMaterials = 6,
  ItemNodeLoads = 8,
  ItemModel = 9,  // the plain model
  ItemMemberLoads = 10,
};
// Label sets drawn one after another: element 0 the count, 1.. the codes.
inline std::array<int32_t, 21> ViewItemList{};
inline int32_t ViewItem = ItemNone;
inline int32_t PreviousViewItem = ItemNone;

// Rotation and perspective (degrees; model units).
inline double ViewAngleX = 35;
inline double ViewAngleY = 0;
inline double ViewAngleZ = -35;
inline double PerspectiveDepth = 0;
inline double PerspectiveShiftZ = 0;
inline double PerspectiveShiftX = 0;
inline double PerspectiveShiftY = 0;

struct ZoomRangeRecord {
  int32_t RangeNode1 = 0;
  int32_t RangeNode2 = 0;
  double RangeMinX = 0, RangeMaxX = 0;
  double RangeMinY = 0, RangeMaxY = 0;
  double RangeMinZ = 0, RangeMaxZ = 0;
};
inline ZoomRangeRecord ZoomRange;

struct SlabRangeRecord {
  double RangeSlabMin = 0;
  double RangeSlabMax = 0;
};
inline SlabRangeRecord SlabRange;

// Rendering: RenderMode and RenderRedrawMode stand alone (the new-model step
// resets them); the rest is the rendering dialog's record.
inline int32_t RenderMode = 0;        // 0 lines, 1 rendered solids
inline int32_t RenderRedrawMode = 0;  // 0 all at once, 1 member by member
struct RenderSettingsRecord {
  int16_t RenderFill = 0;
  int32_t RenderColour = 0;
  int16_t RenderColourScheme = 0;  // 0 reds, 1 blues, 2 yellows, 3 grey
  int16_t RenderShading = 0;
  int16_t RenderUseDrawingSize = 0;
  int16_t RenderWallMode = 0;      // 0 plate, 1 lines, 2 hatched, 3 translucent
  double RenderMinStripeDiameter = 0;
};
inline RenderSettingsRecord RenderSettings;

struct ItemStyle {
  int16_t Red = 0;
  int16_t Green = 0;
  int16_t Blue = 0;
  std::string FontName;
  float FontSize = 0;
};
inline std::array<ItemStyle, 51> ItemStyleTable{};
// The item codes the item dialog offers and the settings file keeps, in the
// dialog's order.
inline constexpr std::array<int, 18> KeptItemCodes = {1, 2, 3, 4, 5, 6, 8, 30, 31,
                                                      32, 33, 34, 41, 42, 43, 44, 45, 46};

struct NodeLoadDisplayRecord {
  int16_t NodeLoadDisplayPreset = 0;
  int16_t NodeLoadShowX = 0, NodeLoadShowY = 0, NodeLoadShowZ = 0;
  int16_t NodeLoadShowMX = 0, NodeLoadShowMY = 0, NodeLoadShowMZ = 0;
  int16_t NodeLoadMarkHidden = 0;
  int16_t NodeLoadSideBySide = 0;
};
inline NodeLoadDisplayRecord NodeLoadDisplay;

struct MemberLoadDisplayRecord {
  int16_t MemberLoadHatchScreen = 0;
  int16_t MemberLoadHatchPrinter = 0;
};
inline MemberLoadDisplayRecord MemberLoadDisplay;

struct PlaneLoadDisplayRecord {
  int16_t PlaneLoadDrawMode = 0;  // 0 filled, 1 translucent, 2 not coloured
  int16_t PlaneLoadShowNumbers = 0;
  int16_t PlaneLoadShowUnitLoad = 0;
  int16_t PlaneLoadShowBeamUnitLoad = 0;
  int32_t PlaneLoadColour = 0;
};
inline PlaneLoadDisplayRecord PlaneLoadDisplay;

// Start values of the view settings, the print settings and the diagram
// settings (item styles, member-load hatching, the mouse factor, the sort
// setting and the diagram switches are left alone).
void DisplayDefaultsSet();

// ---- Settings-file key conversions (the settings file reads and writes the
// [Status] and [Font] keys of these records through them) ------------------------

// [Status] FontName: "1" gives "ＭＳ 明朝", anything else "ＭＳ ゴシック".
std::string DisplayFontNameRead(std::string_view text);
// Written 1 when the trimmed name is "ＭＳ 明朝", else 0.
std::string DisplayFontNameKey(std::string_view name);
// [Status] txtMouseKaitenBairitu is written as the trimmed "#.0" text.
std::string MouseRotationFactorKey(float factor);
// [Font] keys: the prefix followed by the item code in digits ("RColor30").
std::string ItemKey(std::string_view prefix, int code);

}  // namespace zelk::view
