#pragma once
// A move or a copy by a rigid motion (a translation, a turn about a point or
// a line, a mirror) is one transformation of the records that describe the
// structure: what a moved node or a copy carries stands to it as its source's
// stood to the source. The steps here make the image of each kind of record,
// for the copy (a new record made from its source) and for the move (the same
// record, in place), so that both give the same structure. How each field
// goes is the model's one table (model/FieldMotions.h): the steps walk a
// record's fields through it, and a field it does not declare stops them.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "model/ElementTables.h"
#include "model/FieldMotions.h"
#include "model/HeldEdits.h"
#include "model/InclinedNodes.h"
#include "model/LoadTables.h"
#include "model/LocalAxes.h"
#include "model/NodeTables.h"
#include "model/RecordField.h"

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
  // A moment's vector (a pseudo-vector): turned as a direction, reversed by a mirror.
  Vec3 Moment(const Vec3& v) const;
  // The image of global axis k (0 X, 1 Y, 2 Z).
  Vec3 Axis(int k) const;
};

// Copy k (1 the first) of a copy rule.
Image CopyImage(const CopyPlacement& rule, int32_t k);

// The axes a set of directions maps onto: for each global axis k the axis
// its image lies along and the sign, when every axis's image lies along an
// axis (a quarter turn, a mirror in a plane of the axes); nothing otherwise.
struct AxisMap {
  std::array<int, 3> to{};       // axis k goes along axis to[k]
  std::array<double, 3> sign{};  // +1 the same way, -1 the other
};
std::optional<AxisMap> AxesOntoAxes(const Image& image);

// ---- Records walked through the table

// What a record's image needs beyond the motion: the numbers its references
// take (none: kept, as a move keeps them), the senses of its member's local
// axes, and the step that makes the image of fields that go together.
struct RecordImageWork {
  const Image* image = nullptr;
  std::function<int32_t(int32_t)> node;    // Motion::NodeNamed
  std::function<int32_t(int32_t)> member;  // Motion::MemberNamed (the number's sign is kept)
  std::function<int32_t()> renumber;       // Motion::Renumbered
  Vec3 senses{1, 1, 1};                    // Motion::LocalForce, LocalMoment: 1 or -1 per local axis
  // Motion::Support, MemberLoad, MemberAxis, GroupTies: called once per record.
  std::function<void(model::Motion)> together;
};

// A text holding the value of `text` times `by` (1 or -1 and turned parts);
// as typed when that is the same value.
std::string ScaledText(const std::string& text, double by, std::size_t width);

namespace image_detail {

template <class R>
int64_t WholeOf(const model::RecordField<R>& f, R& rec) {
  if (f.Long) return f.Long(rec);
  if (f.Integer) return f.Integer(rec);
  throw std::logic_error(std::string("the field ") + f.Name + " names no record by a whole number");
}
template <class R>
void WholeSet(const model::RecordField<R>& f, R& rec, int64_t v) {
  if (f.Long) f.Long(rec) = static_cast<int32_t>(v);
  else if (f.Integer) f.Integer(rec) = static_cast<int16_t>(v);
}
// Three components given as texts along the global axes, made the image's.
void VectorTextsImage(std::array<std::string*, 3> texts, bool moment, const Image& image);

}  // namespace image_detail

// The image of `rec`, each field as the table says it goes.
template <class R, std::size_t N>
void RecordImage(R& rec, const std::array<model::RecordField<R>, N>& fields, const RecordImageWork& w) {
  using model::Motion;
  std::vector<Motion> told;
  for (std::size_t i = 0; i < N; ++i) {
    const model::RecordField<R>& f = fields[i];
    const model::FieldMotion* row = model::MotionRowOf(model::MotionsOf<R>(), f.Name, f.Index);
    if (row == nullptr) model::MotionOf<R>(f.Name, f.Index);  // throws, naming the field
    switch (row->motion) {
      case Motion::Kept: break;
      case Motion::Renumbered:
        if (w.renumber) image_detail::WholeSet(f, rec, w.renumber());
        break;
      case Motion::NodeNamed:
        if (w.node) image_detail::WholeSet(f, rec, w.node(static_cast<int32_t>(image_detail::WholeOf(f, rec))));
        break;
      case Motion::MemberNamed:
        if (w.member) {
          const int64_t n = image_detail::WholeOf(f, rec);
          const int32_t to = w.member(static_cast<int32_t>(n < 0 ? -n : n));
          image_detail::WholeSet(f, rec, n < 0 ? -int64_t{to} : int64_t{to});
        }
        break;
      case Motion::Force:
      case Motion::Turning: {
        if (f.Index != row->first || i + 2 >= N || w.image == nullptr) break;
        image_detail::VectorTextsImage({&fields[i].Text(rec), &fields[i + 1].Text(rec), &fields[i + 2].Text(rec)},
                                       row->motion == Motion::Turning, *w.image);
        break;
      }
      case Motion::LocalForce:
      case Motion::LocalMoment: {
        if (w.image == nullptr || !w.image->turns) break;
        double by = w.senses[static_cast<std::size_t>(row->axis - 1)];
        if (row->motion == Motion::LocalMoment && w.image->mirrors) by = -by;
        f.Text(rec) = ScaledText(f.Text(rec), by, static_cast<std::size_t>(f.Width > 0 ? f.Width : 12));
        break;
      }
      case Motion::Support:
      case Motion::MemberLoad:
      case Motion::MemberAxis:
      case Motion::GroupTies:
        if (std::find(told.begin(), told.end(), row->motion) != told.end()) break;
        told.push_back(row->motion);
        if (w.together) w.together(row->motion);
        break;
      default:
        throw std::logic_error(std::string("the field ") + f.Name + " cannot go as the table says");
    }
  }
}

// ---- Nodes

// A node's support as the analysis reads it: its six codes, its six values
// as typed and its inclined axes (none: the global axes).
struct NodeSupport {
  model::NodeBoundaryRecord codes;
  model::NodeSupportValueRecord values;
  std::optional<std::array<model::AxisVector, 2>> axes;
  // The inclined-axes row as typed, while the axes are the source's own.
  std::optional<model::InclinedNodeRecord> typed;
};
NodeSupport NodeSupportOf(int32_t node);
// The support of the image of a node so supported: it acts along the images
// of the node's axes, the first and the third the images of the first and
// the third (a mirror reverses the second, the two kept right-handed); a
// forced displacement along a reversed axis and a forced rotation about the
// two others change sign. A support the global axes can give (every image
// axis along a global axis, or the support the same along the axes that do
// not) is written in them, its codes and values moved to the axes they act
// along; only a support that needs them keeps or gets inclined axes.
NodeSupport SupportImage(const NodeSupport& source, const Image& image);
// Writes a node's support; false (nothing written) when it needs an
// inclined-axes row and none is left.
bool NodeSupportSet(int32_t node, const NodeSupport& support);

// A nodal load row turned with its node; a component the image leaves as it
// was keeps its text as typed.
void NodeLoadImage(model::NodeLoadRecord& load, const Image& image);

// ---- Groups

// The ties of a group (its six direction flags) turned with it: the flags
// of the directions the tied ones turn onto, when the turned directions are
// directions of the axes again (every quarter turn; any turn about Z for a
// group tying X and Y alike); nothing otherwise.
std::optional<std::array<int32_t, 6>> TiesImage(const std::array<int32_t, 6>& ties, const Image& image);
// The groups a move of `nodes` (numbers, sorted) by `image` cannot turn
// with it: a group whose ties no axes give turned, a group partly moved
// whose ties the turn changes, a rigid floor turned out of plan.
std::vector<int32_t> GroupsNotTurned(const std::vector<int32_t>& nodes, const Image& image);
// The question naming them.
std::string GroupsNotTurnedQuestion(const std::vector<int32_t>& groups);

// A copy makes the image of every group whose nodes it all copies to new
// nodes: the copied nodes tied as their sources were, along the turned
// directions. `copied[s]` the node standing at the copy of node s (0 none);
// `firstNew` the lowest number the copy gave a node. The images are added to
// `images` (the table takes them once the copy's groups are settled);
// returns the groups (their numbers in the table) whose ties no axes give
// turned: not copied, the user is told.
struct CopiedGroup {
  int32_t source = 0;  // the group copied
  model::SameMoveGroupRecord image;
};
std::vector<int32_t> GroupsOfCopy(const std::vector<int32_t>& copied, int32_t firstNew, const Image& image,
                                  std::vector<CopiedGroup>& images);
// The images join the table after its groups; the sources of those no room
// is left for are added to `notCopied`.
void CopiedGroupsAdd(const std::vector<CopiedGroup>& images, std::vector<int32_t>& notCopied);
// The note naming them.
std::string GroupsNotCopiedNote(const std::vector<int32_t>& groups);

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
// three axes (the projection onto the source's axis `sourceAxis`, a unit
// vector from I to J, scaling the distributed parts of a load over the
// projected length). A load over the projected length that mixes
// distributed and point parts (the triangular panels) is given by a load
// over the projected length and one over the member's length along each
// axis, which together scale its two parts as the source's; `unturned` is
// set where no such pair gives it (the image's member square to an axis the
// load turns onto): the row is then kept as it was.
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

// The motion as the model holds it for the files beside the data file.
model::NodeMotion NodeMotionOf(const Image& image, const std::vector<int32_t>& nodes);
// The question when members of a moved part take their axes from a
// reference node or point that does not move with them.
std::string StayingReferencesQuestion(const std::vector<int32_t>& members);
// The question when moved nodes are reference nodes of members that do not
// move: their axes would turn with the node.
std::string MovedReferencesQuestion(const std::vector<int32_t>& members);
// Members whose axis names a moved node as its reference node, the members
// themselves not moving with it: asked once, before the nodes move, whether
// their axes turn with the node; No keeps each axis as it stands, the
// reference node's place before the move becoming its reference point.
class MovedReferences {
 public:
  // `nodes` the numbers of the nodes that move.
  explicit MovedReferences(const std::vector<int32_t>& nodes);
  // Once the nodes stand at their new places.
  void Keep() const;

 private:
  std::vector<int32_t> rows_;                   // the members whose axes stay
  std::vector<std::array<double, 3>> places_;   // their reference's place before the move
};

// The members (numbers) among the frame member rows `rows` whose member
// load `image` could not turn (MemberLoadImage's `unturned`): a copy or a
// move of them is refused before it begins.
std::vector<int32_t> UnturnableLoadMembers(const std::vector<int32_t>& rows, const Image& image);
// The refusal naming them.
std::string UnturnableLoadsMessage(const std::vector<int32_t>& members, bool copy);

// The records of a part that a move carries as its image: taken before the
// nodes move (the moved nodes' numbers), given their images once the nodes
// stand at theirs. The moved nodes' supports, inclined axes and nodal loads
// turn; every frame member with both ends moved keeps its axes as the
// image of its old ones, and its member loads and end terms turn with it;
// every group whose nodes all move ties the turned directions. A member
// whose axis refers to a node or point outside the part is asked about (one
// question naming them): Yes moves the reference with it (a node becoming a
// reference point at its image), No keeps it where it stands.
class MovedPart {
 public:
  explicit MovedPart(const std::vector<int32_t>& nodes);
  // What the move cannot carry, asked or refused before any node moves:
  // false when the move must not go ahead (the user was told).
  bool Agreed(const Image& image) const;
  void Follow(const Image& image);

 private:
  std::vector<int32_t> nodes_;
  std::vector<int32_t> members_;  // rows
  std::vector<model::AxisMatrix> axes_;
  std::vector<Vec3> directions_;
};

}  // namespace zelk::edit
