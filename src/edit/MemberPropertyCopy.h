#pragma once
// The member attribute copy "部材属性複写", run from a request: the frame
// member copied from, which of its attributes go, over which load
// definitions and how its member loads are given, and the members they go
// to. The copy dialog reads its reference box, its tick boxes, its two
// option frames and the picked members into a request once
// (MemberPropertyCopyRequestRead in edit/FrmMemberPropertyCopy.h); a command
// or a test builds one and calls MemberPropertyCopy alone.
#include <cstdint>
#include <vector>

namespace zelk::edit {

// How the reference's member loads reach a target, per load definition.
enum class MemberLoadsGiven {
  Overwrite,  // the target's rows of a definition become the reference's
  Add,        // the reference's rows are appended to the target's
};

// One copy's whole input.
struct MemberPropertyCopyRequest {
  // The reference's member number (by its absolute value); 0, or a number
  // no frame member has, is refused.
  int64_t reference = 0;

  // The attributes copied, each as its own field of the member record or
  // its own table.
  bool section = false;                      // section symbol
  bool endIx = false, endIy = false, endIz = false;  // I end condition about x, y, z
  bool endJx = false, endJy = false, endJz = false;  // J end condition about x, y, z
  bool rigidZone = false;                    // rigid zone type
  bool axis = false;                         // axis method and its three texts
  bool drawI = false, drawJ = false;         // drawing sizes at I and J
  bool springs = false;                      // every distributed spring row
  bool stressPoints = false;                 // every stress point row
  bool cmq = false;                          // fixed-end terms (CMQ rows)
  bool memberLoads = false;                  // member loads

  // The load definitions whose fixed-end terms and member loads are copied:
  // the current one alone, or every one.
  bool everyLoadDefinition = false;
  MemberLoadsGiven memberLoadsGiven = MemberLoadsGiven::Overwrite;

  // The members copied to, by number (absolute value), in the order picked;
  // a number of no frame member, the reference and a repeat are passed over.
  std::vector<int32_t> targets;
};

// Copies the request's attributes of the reference to every target. The
// axis is taken so that a target gets the reference's orientation (a node or
// point moved with the member where that gives it); for targets no point can
// give it, the user is asked whether to copy the method as it stands.
// Members given the reference's loads or stress points are named when those
// fall off their span. False, with nothing changed, when the reference names
// no frame member. The caller marks the model changed and redraws.
bool MemberPropertyCopy(const MemberPropertyCopyRequest& request);

}  // namespace zelk::edit
