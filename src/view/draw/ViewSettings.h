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
#include <vector>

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

// The label set a drawing pass writes (ViewItem): which label each element
// carries (MemberLabelTextSet) and the title a printed model takes. The
// colours and fonts things are drawn in are the style items (StyleItem), a
// set of their own.
enum class ViewItemCode : int32_t {
  ItemLoading = -1,  // nothing drawn while the main window loads
  ItemNone = 0,      // a quick pass without labels (while the view turns or pans)
  ItemNodeNumbers = 1,
  ItemMemberNumbers = 2,
  ItemSectionSymbols = 3,
  ItemCmqTypes = 4,
  ItemRigidZones = 5,
  ItemMaterials = 6,  // the section comments
  ItemNodeTemperatures = 7,
  ItemNodeLoads = 8,
  ItemModel = 9,  // the plain model
  ItemMemberLoads = 10,
  // The model drawing draws these loads when the list holds them; no dialog
  // or print menu puts them there.
  ItemExpandedNodeLoads = 11,
  ItemExpandedMemberLoads = 12,
};
using enum ViewItemCode;
// The label sets drawn one after another, in order.
inline std::vector<ViewItemCode> ViewItemList{};
inline ViewItemCode ViewItem = ItemNone;
inline ViewItemCode PreviousViewItem = ItemNone;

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

// The drawing style items: every drawn thing takes its colour from its item
// (ColourTable) and, in the user's colouring, its label font (ItemStyleTable).
// The codes are those of the settings file's [Font] keys.
enum class StyleItem : int32_t {
  Unstyled = 0,      // changes nothing; a member of no length; black-and-white printing keeps item 1's colour here
  MemberClass1 = 1,  // member category 1; coloured by angle: the level members; in one colour: every element
  MemberClass2 = 2,  // category 2; by angle: the vertical members
  MemberClass3 = 3,  // category 3; by angle: the inclined members
  MemberClass4 = 4,  // category 4; by angle: the members without stiffness
  TrussMembers = 5,
  WallElements = 6,
  FloorLoads = 7,
  NoStiffnessMembers = 8,  // coloured by kind
  OtherDiagrams = 9,       // the result diagrams without an item of their own
  Background = 10,
  Foreground = 11,  // model lines, supports, node attributes, titles
  Fill = 12,
  SolidEdge = 16,  // rendered solids: the edges of faces not lit
  SolidFill = 17,  // rendered solids and filled load shapes
  NodeNumbers = 30,
  NodeLoads = 31,
  MemberLoads = 32,
  ExpandedNodeLoads = 33,  // expanded from floor loads
  ExpandedMemberLoads = 34,
  BendingDiagram = 41,
  TorsionDiagram = 42,
  ShearDiagram = 43,
  AxialDiagram = 44,
  DisplacementDiagram = 45,
  ReactionDiagram = 46,
};
// Codes 0 to 50 have an entry in the style tables.
inline constexpr std::size_t StyleItemCount = 51;
// The style item of an element class: the member class 1 to 8 an element is
// drawn in (its kind, or its direction when coloured by angle).
constexpr StyleItem ClassStyle(int32_t elementClass) {
  return elementClass >= 1 && elementClass <= 8 ? static_cast<StyleItem>(elementClass) : StyleItem::Unstyled;
}
// The style item of result diagram kind 1 to 6 (bending, torsion, shear,
// axial force, displacement, reaction); the other diagrams take OtherDiagrams.
constexpr StyleItem DiagramStyle(int32_t kind) {
  return kind >= 1 && kind <= 6 ? static_cast<StyleItem>(static_cast<int32_t>(StyleItem::BendingDiagram) + kind - 1)
                                : StyleItem::OtherDiagrams;
}
// A table with an entry per style item.
template <typename T>
struct StyleItemTable {
  std::array<T, StyleItemCount> entries{};
  T& operator[](StyleItem item) { return entries[static_cast<std::size_t>(item)]; }
  const T& operator[](StyleItem item) const { return entries[static_cast<std::size_t>(item)]; }
  bool operator==(const StyleItemTable&) const = default;
};

struct ItemStyle {
  int16_t Red = 0;
  int16_t Green = 0;
  int16_t Blue = 0;
  std::string FontName;
  float FontSize = 0;
  bool operator==(const ItemStyle&) const = default;
};
inline StyleItemTable<ItemStyle> ItemStyleTable{};
// The items the item dialog offers and the settings file keeps, in the
// dialog's order.
inline constexpr std::array<StyleItem, 18> KeptItemCodes = {
    StyleItem::MemberClass1,      StyleItem::MemberClass2,       StyleItem::MemberClass3,
    StyleItem::MemberClass4,      StyleItem::TrussMembers,       StyleItem::WallElements,
    StyleItem::NoStiffnessMembers, StyleItem::NodeNumbers,       StyleItem::NodeLoads,
    StyleItem::MemberLoads,       StyleItem::ExpandedNodeLoads,  StyleItem::ExpandedMemberLoads,
    StyleItem::BendingDiagram,    StyleItem::TorsionDiagram,     StyleItem::ShearDiagram,
    StyleItem::AxialDiagram,      StyleItem::DisplacementDiagram, StyleItem::ReactionDiagram};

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
std::string ItemKey(std::string_view prefix, StyleItem item);

}  // namespace zelk::view
