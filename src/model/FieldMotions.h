#pragma once
// How every field of the model's records goes under a rigid motion: a
// translation, a turn about a point or a line, a mirror in a plane. A copy
// makes the image of its source's records, a move makes the image of the
// moved part's records in place, and the files beside the data file follow a
// move at the next save; all of them ask this one table how each field goes,
// and a field the table does not name stops the edit (a new field must say
// how it goes before any copy or move can carry it).
//
// A field is named as its record's field list names it (RecordFields.h), an
// element of an array field by its index. The per-node arrays, a member's end
// nodes, the groups and the columns of the condition files, which no field
// list of the data file names, have names of their own here (NodeArrayFields,
// MemberEndFields, SameMoveGroupFields, and the condition files' column
// names).
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"

namespace zelk::model {

enum class Motion : uint8_t {
  // No rigid motion changes it: a count, a name, a stiffness, a code or a
  // length about the member's own axes or along it, a weight.
  Kept,
  // The record's own number: a copy gives its record a new one.
  Renumbered,
  // Names a node: a copy names the node that stands at the image of the
  // named node's place, a move keeps the number.
  NodeNamed,
  // Names a frame member: a copy names the member's copy.
  MemberNamed,
  // A coordinate of a point of the model: with its two others, the image's point.
  Place,
  // A component along the global axes of a force: with its two others, turned.
  Force,
  // A component about the global axes of a moment or a rotation: turned, and
  // reversed by a mirror (the mirror image of a turning sense turns the other way).
  Turning,
  // A node's six support codes, six values and inclined axes, together: the
  // image acts along the images of the node's axes, the third axis the
  // image of the third; a forced displacement along an axis a mirror
  // reverses, and a forced rotation about the other two, change sign.
  Support,
  // A force along the member's local axis `axis`: its sign follows that
  // axis, which a mirror may reverse in the image.
  LocalForce,
  // A moment about the member's local axis `axis`: its sign follows that
  // axis, and a mirror reverses it once more.
  LocalMoment,
  // A member load's basis, type, direction, factor and parameters, together:
  // a load along a local axis keeps its sense to the member, one along a
  // global axis turns with the image.
  MemberLoad,
  // A member's axis method and its three parameters, together: the image's
  // local axes are the images of the source's.
  MemberAxis,
  // The six directions a same-displacement group ties: turned with the group.
  GroupTies,
  // A case a file names by the global direction its loads act in.
  CaseDirection,
  // The height of a floor level: goes with a translation along Z.
  Level,
  // A point in plan (X, Y) of the building.
  PlanPlace,
  // A vector in plan (X, Y): the offset of a mass point from its node.
  PlanOffset,
  // An angle in plan measured from X: the direction of the vibration.
  PlanAngle,
  // The six directions a mass point moves in.
  MassDirections,
};

struct FieldMotion {
  const char* field;       // as the record's field list names it; "*": every field of the record
  int8_t first = 0;        // elements first..last of an array field; 0 0: a plain field
  int8_t last = 0;
  Motion motion = Motion::Kept;
  int8_t axis = 0;         // LocalForce, LocalMoment: the member's axis, 1 x, 2 y, 3 z
  const char* why = "";
};

// ---- Fields no list of the data file names

// The per-node arrays (NodeTables.h).
inline constexpr std::array<const char*, 8> NodeArrayFields = {
    "NodeNumber", "NodeXText", "NodeYText", "NodeZText", "NodeX", "NodeY", "NodeZ", "NodeTemperatureText"};
// A frame member's end nodes (ElementTables.h).
inline constexpr std::array<const char*, 2> MemberEndFields = {"MemberNodeI", "MemberNodeJ"};
// A same-displacement or rigid-floor group's elements (SameMoveGroupRecord).
inline constexpr std::array<const char*, 4> SameMoveGroupFields = {"RepresentativeNode", "DirectionFlag",
                                                                   "DependentCount", "DependentNode"};

// ---- The table, record by record

namespace field_motions {

inline constexpr FieldMotion Whole[] = {
    {"*", 0, 0, Motion::Kept, 0, "describes no place or direction of the model"},
};

inline constexpr FieldMotion Node[] = {
    {"NodeNumber", 0, 0, Motion::Renumbered, 0, "a copied node gets a number of its own"},
    {"NodeXText", 0, 0, Motion::Place, 0, "the node stands at the image of its place"},
    {"NodeYText", 0, 0, Motion::Place},
    {"NodeZText", 0, 0, Motion::Place},
    {"NodeX", 0, 0, Motion::Place},
    {"NodeY", 0, 0, Motion::Place},
    {"NodeZ", 0, 0, Motion::Place},
    {"NodeTemperatureText", 0, 0, Motion::Kept, 0, "a temperature has no direction"},
};

inline constexpr FieldMotion NodeAttribute[] = {
    {"SeismicGroup", 0, 0, Motion::Kept, 0, "the node's storey goes with it"},
    {"LongTermWeight", 0, 0, Motion::Kept, 0, "a weight has no direction"},
    {"LongTermAddWeightText", 0, 0, Motion::Kept},
    {"SeismicWeight", 0, 0, Motion::Kept},
    {"SeismicAddWeightText", 0, 0, Motion::Kept},
    {"Area", 0, 0, Motion::Kept},
    {"PanelSymbol", 0, 0, Motion::Kept},
};

inline constexpr FieldMotion NodeBoundary[] = {
    {"BoundaryCode", 1, 6, Motion::Support, 0, "a code acts along the node's axes"},
};
inline constexpr FieldMotion NodeSupportValue[] = {
    {"SupportValueText", 1, 6, Motion::Support, 0, "a forced value has a sense along the node's axes"},
};
inline constexpr FieldMotion InclinedNode[] = {
    {"NodeNo", 0, 0, Motion::NodeNamed},
    {"Eta1X", 0, 0, Motion::Support, 0, "the node's axes"},
    {"Eta1Y", 0, 0, Motion::Support},
    {"Eta1Z", 0, 0, Motion::Support},
    {"Eta2X", 0, 0, Motion::Support},
    {"Eta2Y", 0, 0, Motion::Support},
    {"Eta2Z", 0, 0, Motion::Support},
};

inline constexpr FieldMotion FrameMember[] = {
    {"MemberNo", 0, 0, Motion::Renumbered},
    {"EndCode", 1, 6, Motion::Kept, 0, "a pin or an end spring about the member's own axes has no sense"},
    {"SectionName", 0, 0, Motion::Kept, 0, "the section stands in the member's own axes"},
    {"RigidZoneNo", 0, 0, Motion::Kept, 0, "lengths from the member's ends, which the image keeps"},
    {"AxisMethod", 0, 0, Motion::MemberAxis},
    {"AxisP1Text", 0, 0, Motion::MemberAxis},
    {"AxisP2Text", 0, 0, Motion::MemberAxis},
    {"AxisP3Text", 0, 0, Motion::MemberAxis},
    {"DrawIText", 0, 0, Motion::Kept, 0, "lengths along the member from its ends"},
    {"DrawJText", 0, 0, Motion::Kept},
    {"DesignSymbol", 1, 5, Motion::Kept, 0, "the design stands in the member's own axes"},
    {"FaceLength", 1, 4, Motion::Kept},
    {"JointPosition", 1, 2, Motion::Kept},
    {"BucklingFactor", 1, 2, Motion::Kept},
};
inline constexpr FieldMotion MemberEnds[] = {
    {"MemberNodeI", 0, 0, Motion::NodeNamed, 0, "the image runs from the image of I to the image of J"},
    {"MemberNodeJ", 0, 0, Motion::NodeNamed},
};
inline constexpr FieldMotion Truss[] = {
    {"TrussNo", 0, 0, Motion::Renumbered},
    {"NodeI", 0, 0, Motion::NodeNamed},
    {"NodeJ", 0, 0, Motion::NodeNamed},
    {"SectionName", 0, 0, Motion::Kept},
    {"TensionOnly", 0, 0, Motion::Kept},
    {"DrawIText", 0, 0, Motion::Kept},
    {"DrawJText", 0, 0, Motion::Kept},
    {"TrussDesignSymbol", 0, 0, Motion::Kept},
    {"BucklingFactor", 1, 2, Motion::Kept},
};
inline constexpr FieldMotion Wall[] = {
    {"WallNo", 0, 0, Motion::Renumbered},
    {"WallNode", 1, 4, Motion::NodeNamed, 0,
     "corner k of the image is the image of corner k: a mirror turns the wall over, which its stiffness in its "
     "plane does not see"},
    {"MaterialNo", 0, 0, Motion::Kept},
    {"WallMethod", 0, 0, Motion::Kept},
    {"WallPText", 1, 4, Motion::Kept},
};
inline constexpr FieldMotion DistributedSpring[] = {
    {"MemberNo", 0, 0, Motion::MemberNamed},
    {"DistSpringMethod", 0, 0, Motion::Kept},
    {"KxText", 0, 0, Motion::Kept, 0, "a stiffness along the member's own axes has no sense"},
    {"KyText2", 0, 0, Motion::Kept},
    {"KzText2", 0, 0, Motion::Kept},
    {"KthetaText2", 0, 0, Motion::Kept},
};
inline constexpr FieldMotion StressPoint[] = {
    {"MemberNo", 0, 0, Motion::MemberNamed},
    {"PointMethod", 0, 0, Motion::Kept},
    {"PointText", 1, 8, Motion::Kept, 0, "places along the member from its I end"},
};

inline constexpr FieldMotion NodeLoad[] = {
    {"LoadNode", 0, 0, Motion::NodeNamed},
    {"LoadValueText", 1, 3, Motion::Force},
    {"LoadValueText", 4, 6, Motion::Turning},
};
// Moy, Moz, iMy, iMz, iQx, iQy, iQz, jMy, jMz, jQx, jQy, jQz.
inline constexpr FieldMotion CmqLoad[] = {
    {"MemberNo", 0, 0, Motion::MemberNamed},
    {"CmqValueText", 1, 1, Motion::LocalMoment, 2},
    {"CmqValueText", 2, 2, Motion::LocalMoment, 3},
    {"CmqValueText", 3, 3, Motion::LocalMoment, 2},
    {"CmqValueText", 4, 4, Motion::LocalMoment, 3},
    {"CmqValueText", 5, 5, Motion::LocalForce, 1},
    {"CmqValueText", 6, 6, Motion::LocalForce, 2},
    {"CmqValueText", 7, 7, Motion::LocalForce, 3},
    {"CmqValueText", 8, 8, Motion::LocalMoment, 2},
    {"CmqValueText", 9, 9, Motion::LocalMoment, 3},
    {"CmqValueText", 10, 10, Motion::LocalForce, 1},
    {"CmqValueText", 11, 11, Motion::LocalForce, 2},
    {"CmqValueText", 12, 12, Motion::LocalForce, 3},
};
inline constexpr FieldMotion MemberLoad[] = {
    {"MemberNo", 0, 0, Motion::MemberNamed},
    {"LengthBasis", 0, 0, Motion::MemberLoad},
    {"LoadType", 0, 0, Motion::MemberLoad},
    {"LoadDirection", 0, 0, Motion::MemberLoad},
    {"FactorText", 0, 0, Motion::MemberLoad},
    {"UnitLoadSymbol", 0, 0, Motion::Kept, 0, "a unit load's value has no direction"},
    {"UnitLoadValue", 0, 0, Motion::Kept},
    {"MemberLoadPText", 1, 6, Motion::MemberLoad},
    {"MemberLoadExtraText", 1, 2, Motion::Kept},
};
inline constexpr FieldMotion PlaneLoad[] = {
    {"PlaneLoadNo", 0, 0, Motion::Renumbered},
    {"Transfer", 0, 0, Motion::Kept},
    {"DivisionDirection", 0, 0, Motion::Kept, 0, "an edge of the floor (x' from N1 to N2), which goes with its corners"},
    {"DivisionCount", 0, 0, Motion::Kept},
    {"AreaUnitLoad", 0, 0, Motion::Kept},
    {"BeamUnitLoad", 0, 0, Motion::Kept},
    {"PanelNode", 1, 4, Motion::NodeNamed},
};
inline constexpr FieldMotion SameMoveGroup[] = {
    {"RepresentativeNode", 0, 0, Motion::NodeNamed, 0, "negative for a rigid floor"},
    {"DirectionFlag", 1, 6, Motion::GroupTies},
    {"DependentCount", 0, 0, Motion::Kept},
    {"DependentNode", 0, 0, Motion::NodeNamed},
};
inline constexpr FieldMotion LoadDefinition[] = {
    {"ForcedDisplacement", 0, 0, Motion::Kept},
    {"TemperatureLoad", 0, 0, Motion::Kept},
    {"SelfWeight", 0, 0, Motion::Kept, 0,
     "the weight acts on every member of the model, so no part's motion turns it: gravity stays down"},
    {"DefinitionUplift", 0, 0, Motion::Kept},
    {"LoadDefinitionName", 0, 0, Motion::Kept},
    {"LoadDefinitionLastField", 0, 0, Motion::Kept},
};
// The design conditions name the horizontal cases by the global direction
// of their loads.
inline constexpr FieldMotion DesignControl[] = {
    {"CaseXPlus", 0, 0, Motion::CaseDirection},
    {"CaseXMinus", 0, 0, Motion::CaseDirection},
    {"CaseYPlus", 0, 0, Motion::CaseDirection},
    {"CaseYMinus", 0, 0, Motion::CaseDirection},
    {"*", 0, 0, Motion::Kept, 0, "the other conditions describe no place or direction"},
};

// The eigenvalue condition file's columns (EHeaderColumns, EMassPointColumns).
inline constexpr FieldMotion EigenConditions[] = {
    {"質点数", 0, 0, Motion::Kept},
    {"振動ﾓﾃﾞﾙ", 0, 0, Motion::Kept},
    {"角度", 0, 0, Motion::PlanAngle},
    {"計算次数", 0, 0, Motion::Kept},
    {"節点番号", 0, 0, Motion::NodeNamed},
    {"δx", 0, 0, Motion::MassDirections},
    {"δy", 0, 0, Motion::MassDirections},
    {"δz", 0, 0, Motion::MassDirections},
    {"θx", 0, 0, Motion::MassDirections},
    {"θy", 0, 0, Motion::MassDirections},
    {"θz", 0, 0, Motion::MassDirections},
    {"重量", 0, 0, Motion::Kept},
    {"重量慣性ﾓｰﾒﾝﾄ", 0, 0, Motion::Kept},
    {"Ｘ", 0, 0, Motion::PlanOffset},
    {"Ｙ", 0, 0, Motion::PlanOffset},
};
// The storey-stiffness condition file's columns (FHeaderColumns, FLevelColumns).
inline constexpr FieldMotion StoreyConditions[] = {
    {"階数", 0, 0, Motion::Kept},
    {"Ｘ方向解析ｹｰｽ番号", 0, 0, Motion::CaseDirection},
    {"Ｙ方向解析ｹｰｽ番号", 0, 0, Motion::CaseDirection},
    {"重心", 0, 0, Motion::Kept, 0, "0, 1 or a case: no place"},
    {"基準高さＺ", 0, 0, Motion::Level},
    {"Ｘ", 0, 0, Motion::PlanPlace},
    {"Ｙ", 0, 0, Motion::PlanPlace},
};

}  // namespace field_motions

// The table of record R.
template <class R>
constexpr std::span<const FieldMotion> MotionsOf() {
  namespace t = field_motions;
  if constexpr (std::is_same_v<R, NodeAttributeRecord>) return t::NodeAttribute;
  else if constexpr (std::is_same_v<R, NodeBoundaryRecord>) return t::NodeBoundary;
  else if constexpr (std::is_same_v<R, NodeSupportValueRecord>) return t::NodeSupportValue;
  else if constexpr (std::is_same_v<R, InclinedNodeRecord>) return t::InclinedNode;
  else if constexpr (std::is_same_v<R, FrameMemberRecord>) return t::FrameMember;
  else if constexpr (std::is_same_v<R, TrussRecord>) return t::Truss;
  else if constexpr (std::is_same_v<R, WallRecord>) return t::Wall;
  else if constexpr (std::is_same_v<R, DistributedSpringRecord>) return t::DistributedSpring;
  else if constexpr (std::is_same_v<R, StressPointRecord>) return t::StressPoint;
  else if constexpr (std::is_same_v<R, NodeLoadRecord>) return t::NodeLoad;
  else if constexpr (std::is_same_v<R, CmqLoadRecord>) return t::CmqLoad;
  else if constexpr (std::is_same_v<R, MemberLoadRecord>) return t::MemberLoad;
  else if constexpr (std::is_same_v<R, PlaneLoadRecord>) return t::PlaneLoad;
  else if constexpr (std::is_same_v<R, SameMoveGroupRecord>) return t::SameMoveGroup;
  else if constexpr (std::is_same_v<R, LoadDefinitionRecord>) return t::LoadDefinition;
  else if constexpr (std::is_same_v<R, design::DesignControlRecord>) return t::DesignControl;
  else if constexpr (std::is_same_v<R, ModelHeaderRecord> || std::is_same_v<R, MaterialRecord> ||
                     std::is_same_v<R, SectionRecord> || std::is_same_v<R, RigidZoneRecord> ||
                     std::is_same_v<R, EndSpringRecord> || std::is_same_v<R, UnitLoadRecord> ||
                     std::is_same_v<R, SeismicBasicDataRecord> || std::is_same_v<R, SeismicGroupRecord> ||
                     std::is_same_v<R, AnalysisCaseRecord> || std::is_same_v<R, design::DesignMaterialRecord> ||
                     std::is_same_v<R, design::DesignSectionRecord>)
    return t::Whole;
  else
    static_assert(sizeof(R) == 0, "a record of the model says how its fields go under a rigid motion");
}

// The row of `motions` that declares element `index` of field `name` (0 a
// plain field); nullptr when none does.
constexpr const FieldMotion* MotionRowOf(std::span<const FieldMotion> motions, std::string_view name, int index) {
  for (const FieldMotion& m : motions)
    if (std::string_view(m.field) == name && index >= m.first && index <= m.last) return &m;
  for (const FieldMotion& m : motions)
    if (std::string_view(m.field) == "*") return &m;
  return nullptr;
}

// How element `index` of field `name` of record R goes. A field the table
// does not declare stops the edit that meets it (std::logic_error).
template <class R>
Motion MotionOf(std::string_view name, int index = 0);

// The same for a table given by its rows (the condition files' columns, the
// per-node arrays).
Motion MotionIn(std::span<const FieldMotion> motions, std::string_view name, int index = 0);

template <class R>
Motion MotionOf(std::string_view name, int index) {
  return MotionIn(MotionsOf<R>(), name, index);
}

}  // namespace zelk::model
