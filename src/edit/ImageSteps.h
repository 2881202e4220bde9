#pragma once
// A move or a copy by a rigid motion (a translation, a turn about a point or
// a line, a mirror) is one transformation of the records that describe the
// structure: what a moved node or a copy carries stands to it as its source's
// stood to the source. The steps here make the image of each kind of record,
// for the copy (a new record made from its source) and for the move (the same
// record, in place), so that both give the same structure.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/LocalAxes.h"

namespace zelk::edit {

struct CopyPlacement;

using Vec3 = std::array<double, 3>;

// A rigid motion: where a point goes, how a direction turns (a translation
// leaves it), and whether it mirrors (a mirror reverses a turning sense).
struct Image {
  std::function<Vec3(const Vec3&)> place;
  std::function<Vec3(const Vec3&)> turn;
  bool turns = false;
  bool mirrors = false;

  Vec3 Position(const Vec3& p) const { return place(p); }
  Vec3 Direction(const Vec3& v) const { return turns ? turn(v) : v; }
  // A moment's vector: turned as a direction, reversed by a mirror.
  Vec3 Moment(const Vec3& v) const;
};

// Copy k (1 the first) of a copy rule.
Image CopyImage(const CopyPlacement& rule, int32_t k);

// ---- Nodes

// Node `to` is given the image of node `from`'s support directions (the
// same node for a move): inclined axes turn; a support that differs between
// directions and has no inclined axes gets the turned global axes as
// inclined axes, so that it acts along the same directions of the image
// (exact for every angle). False (nothing changed) when no inclined-axes row
// is left.
bool SupportAxesImage(int32_t from, int32_t to, const Image& image);

// A nodal load row turned with its node; a component the image leaves as it
// was keeps its text as typed.
void NodeLoadImage(model::NodeLoadRecord& load, const Image& image);

// ---- Frame members

// How each local axis of the image stands to its source's axis turned by the
// image: 1 the same way, -1 reversed (a mirror keeps the local axes
// right-handed, so one of them comes out reversed). `was` the source's axes,
// `now` the image's.
Vec3 LocalSenses(const model::AxisMatrix& was, const model::AxisMatrix& now, const Image& image);

// A member load row of the source as the image carries it: a load along a
// local axis keeps its sense to the member (reversed with an axis the image
// reverses), a load along a global axis turns with the image; a turned
// global direction along no global axis is given by its parts along the
// three axes over the whole length (the projection onto the source's axis
// `sourceAxis`, a unit vector from I to J, scaling the distributed parts of a
// load over the projected length). A projected load mixing distributed and
// point parts keeps its direction: `unturned` is set.
std::vector<model::MemberLoadRecord> MemberLoadImage(const model::MemberLoadRecord& row, const Vec3& sourceAxis,
                                                     const Vec3& senses, const Image& image, bool& unturned);

// A fixed-end row as the image carries it: forces keep their sense to the
// local axes, reversed with an axis the image reverses; moments likewise,
// and reversed once more by a mirror.
model::CmqLoadRecord CmqImage(const model::CmqLoadRecord& row, const Vec3& senses, const Image& image);

// What the image's axis names where its source's named a reference node
// (methods 1 and 2) or point (3 and 4) that may or may not go with it.
struct AxisReference {
  // For reference node `node` at `place` (its image's place): the node to
  // name, 0 to name the image's place as a reference point, -1 to keep the
  // reference as it is.
  std::function<int32_t(int32_t node, const Vec3& imagePlace)> node;
  // A reference point goes with the image (else it stays where it is).
  bool pointFollows = true;
};

// The axis of member row `r`, standing as the image of the source whose
// local axes were `was`: `m` (the row's record) holds the source's axis
// method and texts on entry. A reference node or point is dealt with as
// `reference` says; a given direction turns; an angle the image cannot keep
// becomes the turned direction of the source's y axis. `pointed` is set when
// a reference node became a reference point.
void AxisImage(int32_t r, const model::AxisMatrix& was, const Image& image, const AxisReference& reference,
               bool& pointed);

// The local axes of member row `r` as it stands.
model::AxisMatrix MemberAxesOf(int32_t r);

// ---- A move

// The question when members of a moved part take their axes from a
// reference node or point that does not move with them.
std::string StayingReferencesQuestion(const std::vector<int32_t>& members);

// The records of a part that a move carries as its image: taken before the
// nodes move (the moved nodes' numbers), given their images once the nodes
// stand at theirs. The moved nodes' supports, inclined axes and nodal loads
// turn; every frame member with both ends moved keeps its axes as the
// image of its old ones, and its member loads and end terms turn with it.
// A member whose axis refers to a node or point outside the part is asked
// about (one question naming them): Yes moves the reference with it (a node
// becoming a reference point at its image), No keeps it where it stands.
class MovedPart {
 public:
  explicit MovedPart(const std::vector<int32_t>& nodes);
  void Follow(const Image& image);

 private:
  std::vector<int32_t> nodes_;
  std::vector<int32_t> members_;  // rows
  std::vector<model::AxisMatrix> axes_;
  std::vector<Vec3> directions_;
};

}  // namespace zelk::edit
