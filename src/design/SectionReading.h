#pragma once
// How the design reads a section row's numbers and codes: whether a value is
// given, whether the RC outline is defined, which steel shape a code names.
// The preparation, the member checks and the listings all ask here, so a
// listing never marks a section the run checked, nor passes one it refused.
#include <cstdlib>
#include <string>

#include "model/DesignKind.h"
#include "model/DesignTables.h"
#include "model/GivenValue.h"
#include "model/SectionShape.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

// Whether a value is given: the model's one rule.
using model::GivenLeast;
using model::IsGiven;

// The kinds whose check takes a round RC outline (its width the diameter):
// the RC and SRC columns. A beam is never round, and a tube column's casing is
// checked as a rectangle B x D.
constexpr bool TakesRoundOutline(DesignKindCode kind) { return kind == KindRcColumn || kind == KindSrcColumn; }

// The RC outline of a working row of `kind` is defined when its width is
// given and its depth too, or when it is a circle of a kind that takes one.
// The preparation has already taken a blank outline from the model section of
// the same symbol and set RcShape.
inline bool RcOutlineDefined(const DesignSectionRecord& r, DesignKindCode kind) {
  if (!IsGiven(r.RcWidth)) return false;
  if (IsGiven(r.RcDepth)) return true;
  return TakesRoundOutline(kind) && model::ShapeOf(r.RcShape) == model::SectionShape::Circle;
}
inline bool RcOutlineDefined(const DesignSectionRecord& r) { return RcOutlineDefined(r, r.MemberKind); }

// A design section's steel shape code (ShapeX) read two ways. Its magnitude
// names the shape whose dimensions give the steel: its area, the plates whose
// strength and width-thickness are checked, the holes a tension member loses.
// A code given negative (or past the angle) keeps the area alone: the
// preparation clears every other property it worked out, and the member check
// applies no shape's own rules (an H's lateral buckling, a tube's bending).
inline model::SectionShape SteelShapeMeasured(int32_t code) { return model::ShapeOf(code < 0 ? -code : code); }
inline bool SteelAreaOnly(int32_t code) {
  return code < 0 || model::ShapeCode(SteelShapeMeasured(code)) > model::ShapeCode(model::SectionShape::Angle);
}
// The shape whose own rules a check applies: the measured shape of a code
// that keeps its whole section, none (Other) of one that keeps the area alone.
// What the steel is made of and where it lies (its dimensions, holes, reach
// and outline) is SteelShapeMeasured's; never compare a code with its sign.
inline model::SectionShape SteelShapeRuled(int32_t code) {
  return SteelAreaOnly(code) ? model::SectionShape::Other : SteelShapeMeasured(code);
}

}  // namespace zelk::design
