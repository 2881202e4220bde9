/*
 * Draws the bending, torsion, shear and axial force results over the displayed elements as value
 * labels and, torsion apart, as strips, arrows or curves. A diagram first gets its unit factor,
 * then has its title made, which also marks the elements to draw in a flag table, then settles its
 * scale. It next opens a scope that switches the shared label and drawing settings, and walks the
 * displayed elements, handing over the flagged ones. The order matters: the factor enters the
 * scale, the round-off and the values, and the label writer needs the digit width the scope finds.
 */
#include "diagrams/draw/ForceDiagrams.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "analysis/ResultTables.h"
#include "diagrams/DiagramLabels.h"
#include "diagrams/DiagramSettings.h"
#include "diagrams/draw/DiagramGeometry.h"
#include "diagrams/draw/ForceGeometry.h"
#include "diagrams/draw/ForceScales.h"
#include "diagrams/draw/MemberCurve.h"
#include "diagrams/draw/ValueLabels.h"
#include "model/ElementId.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/vb/Vb.h"
#include "view/draw/AxesGlyph.h"
#include "view/draw/DrawAttributes.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/Projection.h"
#include "view/draw/ViewSettings.h"
#include "view/draw/ViewState.h"

namespace zelk::diagrams {

namespace {

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Flag tables are indexed by the element identifier itself, so they need one entry more than the
// highest identifier.
constexpr std::size_t kFlagBound = static_cast<std::size_t>(view::ElementScratchBound) + 1;

// Positions of a value pair in an intermediate row: N, Qy, Qz, Mx, My, Mz at
// the piece's start, the same at its end six further on.
enum PieceValue : int { PieceN = 0, PieceQy = 1, PieceQz = 2, PieceMy = 4, PieceMz = 5 };
constexpr int kPieceEnd = 6;

// Shared drawing state a diagram changes and puts back on every path out.
class DiagramScope {
 public:
  // The kind's drawing attributes (its diagram's style item), label direction and digits.
  DiagramScope(const view::Device& dev, ForceKind kind) : dev_(dev), savedDirection_(view::MemberLabelAlongMember) {
    const ForceDiagramSettingsRecord& o = ForceDiagramSettingsOf(kind);
    const int16_t direction = o.ValueDirection;
    // Direction 0 and 1 pass through and any other setting becomes 2. The font below is selected
    // for direction 0 alone.
    view::MemberLabelAlongMember = direction == 0 ? 0 : direction == 1 ? 1 : 2;
    view::DrawAttrSet(dev, view::DiagramStyle(static_cast<int32_t>(kind) + 1));
    if (view::MemberLabelAlongMember == 0) view::DrawFontSelect(dev, 0);
    // The two saved digit counts are filled here and handed back by the destructor, so the members
    // must stay untouched in between.
    view::ValueDigitsSwitch(savedInteger_, savedFraction_, fixedWidth_, o.IntegerDigits, o.FractionDigits, 1);
  }
  ~DiagramScope() {
    view::MemberLabelAlongMember = savedDirection_;
    int32_t unused = 0;
    view::ValueDigitsSwitch(savedInteger_, savedFraction_, unused, 0, 0, 0);
    view::DrawAttrReset(dev_);
    view::DrawFontRestore();
  }
  // The device is kept by reference until the scope ends.
  DiagramScope(view::Device&&, ForceKind) = delete;
  // A copy would put the shared state back a second time, while the first scope may still be
  // drawing.
  DiagramScope(const DiagramScope&) = delete;
  DiagramScope& operator=(const DiagramScope&) = delete;
  int32_t FixedWidth() const { return fixedWidth_; }

 private:
  const view::Device& dev_;
  int32_t savedDirection_;
  int32_t savedInteger_ = 0, savedFraction_ = 0, fixedWidth_ = 0;
};

struct XY {
  double x = 0, y = 0;
};
// The point at fraction t of the way from a to b; t is not clamped. From (10, 20) to (30, 60), t =
// 0.25 gives (15, 30).
XY Along(XY a, XY b, double t) { return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t}; }

// One displayed element as the diagrams walk it.
struct Element {
  // The identifier, the section class and the node rows of the two ends, as ElementKindRows gives
  // them.
  int32_t e = 0, c = 0, na = 0, nb = 0;
  XY P, Q;           // projected ends
  double L = 0;      // model length (frame members and trusses)
  bool frame = false, truss = false, wall = false;
  int32_t first = 0, last = 0;  // intermediate rows
  bool rows = false;            // pieces drawn and labelled one by one

  // Reads without a bounds check: call it, and the three readers below, for rows first to last and
  // only when `rows` is true.
  const analysis::IntermediateForceRecord& Row(int32_t k) const { return analysis::IntermediateForces[At(k)]; }
  // Distance from end i to the far end of piece k. A piece starts where the row before it ends,
  // and the first one starts at 0.
  double Position(int32_t k) const { return Row(k).Position; }
  double Start(int32_t k, int value) const { return Row(k).Value[At(value)]; }
  // For PieceMz, at 5, this reads entry 11.
  double End(int32_t k, int value) const { return Row(k).Value[At(value + kPieceEnd)]; }
};

bool Visible(int32_t row) {
  // Row 0 stands for a missing node and is not visible. The window's edges count as inside, and a
  // NaN position fails the comparisons.
  if (row <= 0 || At(row) >= view::NodeScreenX.size() || At(row) >= view::NodeScreenY.size()) return false;
  const double x = view::NodeScreenX[At(row)], y = view::NodeScreenY[At(row)];
  return view::VisibleMinX <= x && x <= view::VisibleMaxX && view::VisibleMinY <= y && y <= view::VisibleMaxY;
}

// Walks the displayed elements the diagram may draw: shown classes, one end
// node inside the visible window.
template <typename Each>
void ElementsWalk(const Each& each) {
  const model::ModelList& list = model::DisplayedElementList;
  const int32_t count = model::ListCount(list);
  const double tolerance = model::ModelHeader.EqualTolerance;
  for (int32_t i = 1; i <= count && At(i) < list.size(); ++i) {
    // Made anew on each pass, so the length and rows of one element cannot leak into the next.
    Element el;
    el.e = list[At(i)];
    if (el.e <= 0) continue;
    ElementKindRows(el.e, el.c, el.na, el.nb);
    // The class indexes the table of shown classes, so one outside that table is skipped before it
    // is looked up.
    if (el.c < 0 || At(el.c) >= view::DiagramClassShown.size() || view::DiagramClassShown[At(el.c)] == 0) continue;
    int32_t a, b, c, d;
    // The four rows are not used here; the call weeds out identifiers that name no element.
    if (!ElementEndNodes(el.e, a, b, c, d)) continue;
    if (!Visible(el.na) && !Visible(el.nb)) continue;
    if (!ElementEndsProjected(el.e, el.P.x, el.P.y, el.Q.x, el.Q.y)) continue;
    // The identifier's range tells the type: frame members lie below TrussIdBase, trusses from
    // there up to WallIdBase, walls from WallIdBase on.
    el.frame = el.e < model::TrussIdBase;
    el.truss = !el.frame && el.e < model::WallIdBase;
    el.wall = el.e >= model::WallIdBase;
    // A wall keeps length 0. That is harmless because its `rows` stays false, and each division by
    // L in the diagrams is made under `rows`.
    if (!el.wall) el.L = ElementEndsDistance(el.e);
    // Pieces are looked up for frame members alone, so trusses and walls are drawn from their end
    // values.
    if (el.frame && At(el.e) < analysis::MemberEndForces.size()) {
      const auto& rec = analysis::MemberEndForces[At(el.e)];
      el.first = rec.FirstIntermediateRow;
      el.last = rec.LastIntermediateRow;
      // A member without length has no place for its pieces: it is drawn as
      // one without them (nothing divides by its length).
      el.rows = el.first > 0 && el.last >= el.first && At(el.last) < analysis::IntermediateForces.size() &&
                el.L >= tolerance;
    }
    // The element lives for this call only; the callback must not keep a reference to it.
    each(el);
  }
}

// The label counter of an element, as a reference into its table; `which` 1 is the first counter,
// any other value the second.
int16_t& Counter(int32_t e, int which) {
  static int16_t none = 0;
  if (e < model::TrussIdBase) {
    // An identifier without a table entry gets a shared spare, set to 0 each time so that an
    // earlier increment does not show. Advance then returns 1 for it.
    if (At(e) >= model::MemberGeometryTable.size()) return none = 0;
    auto& g = model::MemberGeometryTable[At(e)];
    return which == 1 ? g.LabelCount1 : g.LabelCount2;
  }
  auto& table = e < model::WallIdBase ? model::TrussLabelCounters : model::WallLabelCounters;
  const int32_t row = e - (e < model::WallIdBase ? model::TrussIdBase : model::WallIdBase);
  if (row < 1 || At(row) >= table.size()) return none = 0;
  return which == 1 ? table[At(row)].LabelCount1 : table[At(row)].LabelCount2;
}

// Moves the counter on and returns the new count. Call it once for labels that are to share a
// number, and again for the next set.
int32_t Advance(int32_t e, int which) {
  int16_t& n = Counter(e, which);
  // The count stays at 32767 instead of overflowing the 16-bit field.
  if (n < INT16_MAX) ++n;
  return n;
}

// The device and projected places of the element's ends, its values there.
struct Ends {
  double vi = 0, vj = 0;
  XY pi, pj;
};
// Fetches both end values and writes their places through the references. The callers use vi and
// vj as they come, while intermediate rows and middle values are multiplied by f at the point of
// use.
Ends Lookup(const view::Device& dev, const Element& el, int32_t codeI, int32_t codeJ, double f) {
  Ends r;
  r.vi = DiagramValueLookup(dev, el.e, 1, codeI, f, r.pi.x, r.pi.y);
  r.vj = DiagramValueLookup(dev, el.e, 2, codeJ, f, r.pj.x, r.pj.y);
  return r;
}

// Hands two places (device d1/d2 and projected p1/p2) and values to the label
// placing: mode 0 both values, 1 only the first.
struct LabelWriter {
  const view::Device& dev;
  int32_t fixedWidth;
  double roundOff;  // of the diagram's kind (RoundOffBelow)
  void operator()(XY d1, XY p1, XY d2, XY p2, double v1, double v2, int32_t mode, int32_t counter) const {
    // The argument order differs from this operator's own: both device places, the two values,
    // then both projected places.
    DiagramValueLabelsPlace(dev, d1.x, d1.y, d2.x, d2.y, v1, v2, p1.x, p1.y, p2.x, p2.y, mode == 0 ? 0 : 1,
                            fixedWidth, counter, roundOff);
  }
};

// The strips of one element and component, drawn together: each from
// distance a to distance b along the element (both from end i).
class Strips {
 public:
  Strips(const view::Device& dev, const Element& el, const Ends& ends, int32_t axis)
      : el_(el), run_(dev, axis, el.e, el.na, el.nb, el.L, ends.pi.x, ends.pi.y, ends.pj.x, ends.pj.y, 1.0) {}
  // The run measures its second distance from end j, so b is turned round. With length 6, a strip
  // from 2 to 5 is passed on as 2 and 1.
  void Add(double w1, double w2, double a, double b) { run_.Add(w1, w2, a, el_.L - b); }
  // Zero from both ends covers the whole element without using its length, so it also serves
  // walls.
  void Whole(double w1, double w2) { run_.Add(w1, w2, 0, 0); }
  // Call once, after the last strip has been added.
  void Draw() { run_.Draw(); }

 private:
  const Element& el_;
  StressStrips run_;
};

ElementFlags NewFlags() { return ElementFlags(kFlagBound, 0); }

// An identifier beyond the table counts as not flagged.
bool Flagged(const ElementFlags& flags, int32_t e) { return At(e) < flags.size() && flags[At(e)] == 1; }

// Two decimals in brackets: 12.5 becomes " (12.50)".
std::string ScaleText(double u) { return " (" + vb::Format(u, "######0.00") + ")"; }

// The force drawn one length unit long: the set scale, or the one found from
// the chosen values (never quite 0).
double ForceUnitScale(const ForceDiagramSettingsRecord& o, double f, void (*find)(double&, double)) {
  double u = o.DiagramScale;
  // A set scale of 0 asks for one to be found from the values; any other setting is returned as it
  // is.
  if (u == 0) {
    find(u, f);
    // The callers divide by u, so a found scale near 0 is replaced, whatever its sign: -3e-8
    // becomes 1e-7.
    if (std::fabs(u) < 1e-7) u = 1e-7;
  }
  return u;
}

// ---- Bending ---------------------------------------------------------------------

struct MomentComponent {
  // The lookup codes at the two ends, the local axis the strips stand along, the value's position
  // in a row, and the curve code for members without pieces.
  int32_t codeI, codeJ, axis, piece, curve;
  // The sign that turns a moment into a strip height on that axis.
  double sigma;
  int middle;  // index of the middle value
};
// My is drawn along local axis 3 and Mz along local axis 2, with opposite signs.
constexpr MomentComponent kMy{8, 9, 3, PieceMy, 1, -1.0, 1};
constexpr MomentComponent kMz{10, 11, 2, PieceMz, 2, 1.0, 2};

// Writes one moment component's labels, then its shape. Here s is the length drawn per unit of
// moment, so values are multiplied by it, where shear and axial forces are divided by u.
void MomentComponentDraw(const view::Device& dev, const Element& el, const MomentComponent& k, double f, double s,
                         bool valuesShown, const LabelWriter& label) {
  const auto& o = MomentDiagramSettings;
  const Ends ends = Lookup(dev, el, k.codeI, k.codeJ, f);
  // The middle value exists for frame members only; the 0 given to others is never drawn, as the
  // centre label and the strips are both limited to frames.
  const double mid = el.frame && At(el.e) < analysis::MemberEndForces.size()
                         ? analysis::MemberEndForces[At(el.e)].MiddleValue[At(k.middle)] * f
                         : 0.0;
  // The same fraction t is applied to the device ends and to the projected ends, so the two places
  // of a label belong to one point.
  const auto devAt = [&](double t) { return Along(ends.pi, ends.pj, t); };
  const auto projAt = [&](double t) { return Along(el.P, el.Q, t); };
  if (valuesShown) {
    if (o.ValueAtEnds == 1)
      label(ends.pi, el.P, ends.pj, el.Q, ends.vi, ends.vj, 0, Advance(el.e, 1));
    if (o.ValueAtCentre == 1 && el.frame)
      label(devAt(0.5), projAt(0.5), ends.pj, el.Q, mid, ends.vj, 1, Advance(el.e, 2));
    if (o.ValueAtDivisions == 1 && el.rows) {
      const int32_t n = Advance(el.e, 1);
      // Starts at the second row because the start of the first piece is end i, which has its own
      // setting. Three pieces give two labels, and they share one count.
      for (int32_t r = el.first + 1; r <= el.last; ++r) {
        const double t = el.Position(r - 1) / el.L;
        label(devAt(t), projAt(t), ends.pj, el.Q, el.Start(r, k.piece) * f, ends.vj, 1, n);
      }
    }
    if (o.ValueAtDivisionMax == 1 && el.rows) {
      float m = 0;
      double t = 0;
      bool found = false;
      for (int32_t r = el.first + 1; r <= el.last; ++r) {
        const float v = static_cast<float>(el.Start(r, k.piece));
        // The comparison is by size and strict, so the first of equal values stays and the sign is
        // kept: -30, 20, 30 gives -30. If the inner values are all zero, nothing is found.
        if (std::fabs(v) > std::fabs(m)) m = v, t = el.Position(r - 1) / el.L, found = true;
      }
      // No inner point with a value: nothing to point at, no label.
      if (found) label(devAt(t), projAt(t), ends.pj, el.Q, m * f, ends.vj, 1, Advance(el.e, 1));
    }
  }
  if (o.MarkStyle != 1) return;
  if (el.frame && el.rows) {
    Strips strips(dev, el, ends, k.axis);
    double x0 = 0;
    bool middlePassed = false;
    for (int32_t r = el.first; r <= el.last; ++r) {
      const double pos = el.Position(r);
      const double start = el.Start(r, k.piece) * f, end = el.End(r, k.piece) * f;
      // The first piece that reaches mid-length is split there, so that the shape passes through
      // the middle value. With length 6 and pieces ending at 2, 4 and 6, the strips are 0-2, 2-3,
      // 3-4 and 4-6. The limit lies just under 0.5 so that rounding cannot hide a division at the
      // centre.
      if (!middlePassed && pos / el.L >= 0.4999) {
        strips.Add(k.sigma * start * s, k.sigma * mid * s, x0, el.L / 2);
        strips.Add(k.sigma * mid * s, -k.sigma * end * s, el.L / 2, pos);
        middlePassed = true;
      } else {
        // The value at a piece's end is stored with the opposite sense to the one at its start, so
        // it is negated. For Mz with f = 1 and s = 0.1, a start of 10 and an end of -10 give 1 and
        // 1, a level strip.
        strips.Add(k.sigma * start * s, -k.sigma * end * s, x0, pos);
      }
      x0 = pos;
    }
    strips.Draw();
  } else {
    // Without pieces the shape is drawn from the two end values; the curve code stands in for the
    // axis and sign used above.
    MemberCurveDraw(dev, el.e, ends.vi, ends.vj, s, k.curve);
  }
}

// ---- Shear -----------------------------------------------------------------------

struct ShearComponent {
  int32_t codeI, codeJ, axis, piece;
};
// Qy shares local axis 2 with Mz, and Qz shares axis 3 with My.
constexpr ShearComponent kQy{2, 3, 2, PieceQy};
constexpr ShearComponent kQz{4, 5, 3, PieceQz};

// Labels first, then arrows or strips. u is the force drawn one length unit long.
void ShearComponentDraw(const view::Device& dev, const Element& el, const ShearComponent& k, double f, double u,
                        bool valuesShown, const LabelWriter& label) {
  const auto& o = ShearDiagramSettings;
  const Ends ends = Lookup(dev, el, k.codeI, k.codeJ, f);
  const auto devAt = [&](double t) { return Along(ends.pi, ends.pj, t); };
  const auto projAt = [&](double t) { return Along(el.P, el.Q, t); };
  const bool divisions = o.ValueAtDivisions == 1 && el.frame && el.rows;
  if (valuesShown) {
    // Position 1 forces both end values and 2 forces a single one. Otherwise the sum decides, as a
    // constant shear has opposite end values: 12 and -12 give one label, 12 and -8 give two.
    const bool atEnds = o.ValuePosition == 1 ||
                        (o.ValuePosition != 2 && std::fabs(ends.vi + ends.vj) > 0.00001);
    // Piece values take the place of the end and centre labels here; the axial diagram can show
    // end and piece values together.
    if (divisions) {
      const int32_t n = Advance(el.e, 1);
      for (int32_t r = el.first; r <= el.last; ++r) {
        const double t0 = r == el.first ? 0.0 : el.Position(r - 1) / el.L, t1 = el.Position(r) / el.L;
        label(devAt(t0), projAt(t0), devAt(t1), projAt(t1), el.Start(r, k.piece) * f, el.End(r, k.piece) * f, 0,
              n);
      }
    } else if (atEnds) {
      label(ends.pi, el.P, ends.pj, el.Q, ends.vi, ends.vj, 0, Advance(el.e, 1));
    } else {
      // The larger value by size stands for the member with its sign kept; on a tie it is the one
      // at end i.
      const double c = std::fabs(ends.vi) >= std::fabs(ends.vj) ? ends.vi : ends.vj;
      label(devAt(0.5), projAt(0.5), ends.pj, el.Q, c, ends.vj, 1, Advance(el.e, 2));
    }
  }
  if (o.MarkStyle == 1) {
    if (divisions) {
      for (int32_t r = el.first; r <= el.last; ++r) {
        const XY a = projAt(r == el.first ? 0.0 : el.Position(r - 1) / el.L), b = projAt(el.Position(r) / el.L);
        // Arrows get the force and u separately, at projected places; strips get the quotient.
        ShearArrowDraw(dev, el.e, el.Start(r, k.piece) * f, el.End(r, k.piece) * f, u, a.x, a.y, b.x, b.y, k.axis,
                       1);
      }
    } else {
      ShearArrowDraw(dev, el.e, ends.vi, ends.vj, u, el.P.x, el.P.y, el.Q.x, el.Q.y, k.axis, 0);
    }
  } else if (o.MarkStyle == 2) {
    Strips strips(dev, el, ends, k.axis);
    // Strips follow the pieces whenever there are any, whereas arrows and labels do so only when
    // values at divisions are asked for.
    if (el.frame && el.rows) {
      double x0 = 0;
      for (int32_t r = el.first; r <= el.last; ++r) {
        // Here the start is negated instead of the end. With f = 1 and u = 4, a start of 12 and an
        // end of -12 give -3 and -3, so a constant shear is level.
        strips.Add(-el.Start(r, k.piece) * f / u, el.End(r, k.piece) * f / u, x0, el.Position(r));
        x0 = el.Position(r);
      }
    } else {
      strips.Whole(-ends.vi / u, ends.vj / u);
    }
    strips.Draw();
  }
}

// ---- Axial ------------------------------------------------------------------------

// The transverse axis that shows longer on the view: 3 (local z) when its
// mark is longer than local y's by more than 0.0001, else 2.
int32_t AxialOffsetAxis(const view::Device& dev, const Element& el) {
  // The marks are placed at the element's middle and the view's lengths of the two transverse axes
  // are compared, so that the force symbol is not laid along an axis seen nearly end-on.
  int32_t a, b, c, d;
  ElementEndNodes(el.e, a, b, c, d);
  std::array<double, 7> outX{}, outY{};
  double x, y, z;
  const auto node = [](int32_t r, int k) {
    const auto& v = k == 1 ? model::NodeX : k == 2 ? model::NodeY : model::NodeZ;
    // A node row outside the table yields 0 instead of a read past its end.
    return At(r) < v.size() ? v[At(r)] : 0.0;
  };
  if (el.wall) {
    for (int k = 1; k <= 3; ++k) {
      // For a wall the arrays first hold the midpoints of the bottom edge (outX) and top edge
      // (outY); their average is the mean of the four corners.
      outX[At(k)] = (node(a, k) + node(b, k)) / 2;
      outY[At(k)] = (node(c, k) + node(d, k)) / 2;
    }
    x = (outX[1] + outY[1]) / 2, y = (outX[2] + outY[2]) / 2, z = (outX[3] + outY[3]) / 2;
  } else {
    x = (node(a, 1) + node(b, 1)) / 2, y = (node(a, 2) + node(b, 2)) / 2, z = (node(a, 3) + node(b, 3)) / 2;
  }
  view::LocalAxisMarksDraw(dev, el.e, el.na, el.nb, x, y, z, outX, outY);
  const auto length = [&](int k) {
    // Entry 0 is the base point and entry k the tip of axis k; both are mapped to the canvas
    // first, so the lengths compared are canvas lengths.
    const double dx = view::CanvasMapX(outX[At(k)]) - view::CanvasMapX(outX[0]);
    const double dy = view::CanvasMapY(outY[At(k)]) - view::CanvasMapY(outY[0]);
    return std::sqrt(dx * dx + dy * dy);
  };
  return length(3) - length(2) > 0.0001 ? 3 : 2;
}

}  // namespace

void BendingMomentDiagram(const view::Device& dev, std::string& title, std::string& unit) {
  const auto& o = MomentDiagramSettings;
  ElementFlags flagsY = NewFlags(), flagsZ = NewFlags();
  double f = 1.0;
  // Must come first: f is used for the scale, the round-off and the values that follow.
  DiagramUnitLabel(1, f, unit);
  // Besides the title this fills the two flag tables, which start at zero; without it no element
  // would be drawn.
  MomentTitleMake(flagsY, flagsZ, title);
  double s;
  if (o.DiagramScale != 0) {
    // A set scale of 50 with f = 2 gives s = 0.01, and the title then shows 1/s, 100.00.
    s = 1 / (o.DiagramScale * f);
  } else {
    s = 0;
    MomentScaleFind(s, f);
    // Keeps 1/s finite when the scale found is close to 0.
    if (std::fabs(s) < 1e-9) s = 1e-9;
  }
  title += ScaleText(1 / s);
  const bool valuesShown = o.ValueOption == 0;
  // Opened before the walk and closed on return, so labels and strips are drawn with this
  // diagram's settings.
  DiagramScope scope(dev, ForceKind::Moment);
  const LabelWriter label{dev, scope.FixedWidth(), ForceRoundOff(f)};
  title += MomentAxisNote(f, label.roundOff);
  ElementsWalk([&](const Element& el) {
    // The two components are flagged separately, so an element may be drawn for one, both or
    // neither.
    if (Flagged(flagsY, el.e)) MomentComponentDraw(dev, el, kMy, f, s, valuesShown, label);
    if (Flagged(flagsZ, el.e)) MomentComponentDraw(dev, el, kMz, f, s, valuesShown, label);
  });
}

void TorsionDiagram(const view::Device& dev, std::string& title, std::string& unit) {
  ElementFlags flags = NewFlags();
  double f = 1.0;
  DiagramUnitLabel(2, f, unit);
  TorsionTitleMake(flags, title);
  DiagramScope scope(dev, ForceKind::Torsion);
  const LabelWriter label{dev, scope.FixedWidth(), ForceRoundOff(f)};
  ElementsWalk([&](const Element& el) {
    // Torsion has neither shape nor scale: just the two end values, for frame members.
    if (!el.frame || !Flagged(flags, el.e)) return;
    const Ends ends = Lookup(dev, el, 6, 7, f);
    label(ends.pi, el.P, ends.pj, el.Q, ends.vi, ends.vj, 0, Advance(el.e, 1));
  });
}

void ShearForceDiagram(const view::Device& dev, std::string& title, std::string& unit) {
  const auto& o = ShearDiagramSettings;
  ElementFlags flagsY = NewFlags(), flagsZ = NewFlags();
  double f = 1.0;
  DiagramUnitLabel(3, f, unit);
  ShearTitleMake(flagsY, flagsZ, title);
  // Found after the title call and before the scope, because the title carries the scale in
  // brackets.
  const double u = ForceUnitScale(o, f, ShearScaleFind);
  title += ScaleText(u);
  const bool valuesShown = o.ValueOption == 0;
  DiagramScope scope(dev, ForceKind::Shear);
  const LabelWriter label{dev, scope.FixedWidth(), ForceRoundOff(f)};
  title += ShearAxisNote(f, label.roundOff);
  ElementsWalk([&](const Element& el) {
    if (Flagged(flagsY, el.e)) ShearComponentDraw(dev, el, kQy, f, u, valuesShown, label);
    if (Flagged(flagsZ, el.e)) ShearComponentDraw(dev, el, kQz, f, u, valuesShown, label);
  });
}

void AxialForceDiagram(const view::Device& dev, std::string& title, std::string& unit) {
  const auto& o = AxialDiagramSettings;
  ElementFlags flags = NewFlags();
  double f = 1.0;
  DiagramUnitLabel(4, f, unit);
  AxialTitleMake(flags, title);
  const double u = ForceUnitScale(o, f, AxialScaleFind);
  title += ScaleText(u);
  const bool valuesShown = o.ValueOption == 0;
  DiagramScope scope(dev, ForceKind::Axial);
  const LabelWriter label{dev, scope.FixedWidth(), ForceRoundOff(f)};
  ElementsWalk([&](const Element& el) {
    if (!Flagged(flags, el.e)) return;
    const Ends ends = Lookup(dev, el, 1, 12, f);
    const auto devAt = [&](double t) { return Along(ends.pi, ends.pj, t); };
    const auto projAt = [&](double t) { return Along(el.P, el.Q, t); };
    const bool divisions = o.ValueAtDivisions == 1 && el.frame && el.rows;
    // The axis search is made only when a mark will be drawn; the 2 is a filler that no drawing
    // call reads.
    const int32_t axis = o.MarkStyle != 0 ? AxialOffsetAxis(dev, el) : 2;
    if (o.MarkStyle == 1) {
      if (divisions) {
        for (int32_t r = el.first; r <= el.last; ++r) {
          const XY a = projAt(r == el.first ? 0.0 : el.Position(r - 1) / el.L), b = projAt(el.Position(r) / el.L);
          // One arrow for each piece, taken from its start value alone, with the sign turned.
          AxialArrowDraw(dev, el.e, -el.Start(r, PieceN) * f, u, a.x, a.y, b.x, b.y, axis);
        }
      } else {
        AxialArrowDraw(dev, el.e, -ends.vi, u, el.P.x, el.P.y, el.Q.x, el.Q.y, axis);
      }
    } else if (o.MarkStyle == 2) {
      Strips strips(dev, el, ends, axis);
      if (el.frame && el.rows) {
        double x0 = 0;
        for (int32_t r = el.first; r <= el.last; ++r) {
          // Same sign rule as for shear strips: equal and opposite values at the two ends of a
          // piece give a level strip.
          strips.Add(-el.Start(r, PieceN) * f / u, el.End(r, PieceN) * f / u, x0, el.Position(r));
          x0 = el.Position(r);
        }
      } else {
        strips.Whole(-ends.vi / u, ends.vj / u);
      }
      strips.Draw();
    }
    if (!valuesShown) return;
    // Sizes are compared here, exactly and without a tolerance. 50 and -50 give one label, 50 and
    // -48 give both ends, unless position 1 or 2 decides.
    const bool atEnds = o.ValuePosition == 1 ||
                        (o.ValuePosition != 2 && std::fabs(ends.vi) != std::fabs(ends.vj));
    if (atEnds) label(ends.pi, el.P, ends.pj, el.Q, ends.vi, ends.vj, 0, Advance(el.e, 1));
    if (divisions) {
      Advance(el.e, 1);
      const int32_t n = Counter(el.e, 2);
      for (int32_t r = el.first; r <= el.last; ++r) {
        const double t0 = r == el.first ? 0.0 : el.Position(r - 1) / el.L, t1 = el.Position(r) / el.L;
        // The label sits at the middle of its piece: with length 6 and pieces 0-2 and 2-6, at
        // fractions 1/6 and 4/6.
        const double tm = (t0 + t1) / 2;
        label(devAt(tm), projAt(tm), devAt(t1), projAt(t1), -el.Start(r, PieceN) * f, ends.vj, 1, n);
      }
    } else if (!atEnds) {
      // One label at mid-length with the end i value negated, the same sense as the arrows and the
      // piece labels.
      label(devAt(0.5), projAt(0.5), ends.pj, el.Q, -ends.vi, ends.vj, 1, Advance(el.e, 2));
    }
  });
}

}  // namespace zelk::diagrams
