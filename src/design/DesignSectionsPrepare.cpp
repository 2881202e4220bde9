#include "design/DesignSectionsPrepare.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "catalog/CatalogTables.h"
#include "design/AllowableStress.h"
#include "design/SectionReading.h"
#include "design/SteelSections.h"
#include "design/WorkText.h"
#include "model/DesignBlankRules.h"
#include "model/DesignGrades.h"
#include "model/DesignTables.h"
#include "model/DesignValueRules.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/TextUtil.h"
#include "model/UnitSystem.h"
#include "platform/MsgBox.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

using model::SectionShape;
using model::ShapeCode;
using model::ShapeOf;

void MissingReport(int32_t row, const char* item, int32_t& errorCount) {
  platform::MsgBox(vb::Str(row) + "番のデータ" + item + "が未入力です。必要なデータはすべて入力してください。",
                   platform::vbOKOnly);
  ++errorCount;
}

std::string Dimension(double value) { return vb::Format(value * model::SectionLengthToMm, "######0.0"); }

// b. The outline of the concrete, from the row or from the model section of
// the same symbol.
void RcOutlineSet(DesignSectionRecord& r) {
  if (IsGiven(r.RcWidth)) {
    r.RcShape = ShapeCode(IsGiven(r.RcDepth) ? SectionShape::Rectangle : SectionShape::Circle);
  } else {
    const int32_t section = model::SectionRowOf(r.Symbol);
    r.RcShape = ShapeCode(SectionShape::Rectangle);
    if (section > 0) {
      const model::SectionRecord& s = model::SectionTable[static_cast<std::size_t>(section)];
      const model::SectionNumbers n = model::SectionNumbersOf(s);
      // A section given by its properties (shape 0) holds A and Ix in P1 and
      // P2, never sizes: its outline is the drawing shape's, with the drawing
      // dimensions; with no drawing shape either, it gives no outline and the
      // row's own sizes stay as they are.
      const bool byProperties = ShapeOf(s.Shape) == SectionShape::Direct;
      const bool drawShape = ShapeOf(s.DrawShape) != SectionShape::Direct;
      const double width = byProperties ? n.DrawP[1] : n.P[1];
      const double depth = byProperties ? n.DrawP[2] : n.P[2];
      r.RcShape = !byProperties ? s.Shape : (drawShape ? s.DrawShape : ShapeCode(SectionShape::Rectangle));
      const bool outlineKnown = !byProperties || drawShape;
      if (outlineKnown && ShapeOf(r.RcShape) == SectionShape::Rectangle) {
        r.RcWidth = vb::CStr(width * model::SectionLengthToMm);
        r.RcDepth = vb::CStr(depth * model::SectionLengthToMm);
      } else if (outlineKnown && ShapeOf(r.RcShape) == SectionShape::Circle) {
        r.RcWidth = vb::CStr(width * model::SectionLengthToMm);
        r.RcDepth = "0";
      }
    }
  }
  const double b = TextValue(r.RcWidth), d = TextValue(r.RcDepth);
  if (b < 0 && d < 0) {
    r.RcShape = ShapeCode(SectionShape::NegativeSides);
    r.RcWidth = vb::CStr(std::fabs(b));
    r.RcDepth = vb::CStr(std::fabs(d));
  }
}

// c. The steel shape of a steel member from its model section.
void SteelShapeFromModel(DesignSectionRecord& r) {
  const int32_t section = model::SectionRowOf(r.Symbol);
  if (section == 0) return;
  const model::SectionRecord& s = model::SectionTable[static_cast<std::size_t>(section)];
  const model::SectionNumbers n = model::SectionNumbersOf(s);
  if (ShapeOf(s.Shape) != SectionShape::Direct) {
    r.ShapeX = s.Shape;
    r.ShapeXH = Dimension(n.P[1]);
    r.ShapeXB = Dimension(n.P[2]);
    r.ShapeXT1 = Dimension(n.P[3]);
    r.ShapeXT2 = Dimension(n.P[4]);
    r.ShapeXR = Dimension(n.R);
  } else if (ShapeOf(s.DrawShape) != SectionShape::Direct) {
    r.ShapeX = s.DrawShape;
    r.ShapeXH = Dimension(n.DrawP[1]);
    r.ShapeXB = Dimension(n.DrawP[2]);
    r.ShapeXT1 = Dimension(n.DrawP[3]);
    r.ShapeXT2 = Dimension(n.DrawP[4]);
    r.ShapeXR = "0";
  }
}

// d. The first required steel dimension that is missing, or null.
const char* MissingSteelDimension(const DesignSectionRecord& r) {
  // The dimensions of the shape the area is built from, whichever the sign.
  const SectionShape shape = SteelShapeMeasured(r.ShapeX);
  int needed = 0;
  if (shape == SectionShape::Rectangle || shape == SectionShape::Pipe) needed = 2;
  if (shape == SectionShape::Circle) needed = 1;
  if (model::IsDimensionedShape(shape) && ShapeCode(shape) >= ShapeCode(SectionShape::Box)) needed = 4;
  const std::string* fields[] = {&r.ShapeXH, &r.ShapeXB, &r.ShapeXT1, &r.ShapeXT2};
  const char* names[] = {"Ｈ", "Ｂ", "ｔ１", "ｔ２"};
  for (int i = 0; i < needed; ++i) {
    if (!IsGiven(*fields[i])) return names[i];
  }
  // A bolted plate, channel or angle (a tension member, or one of a kind
  // whose holes are deducted) loses a bolt hole from its area in tension:
  // without a bolt its net area cannot be formed.
  const bool holed = (r.TensionMember == 1 || SteelHolesDeducted(r.MemberKind)) &&
                     (shape == SectionShape::Rectangle || shape == SectionShape::Channel || shape == SectionShape::Angle);
  if (holed && !IsGiven(r.DirectA) && !IsGiven(DesignControl.SteelColumnBoltDiameter)) return "（算定条件の柱のボルト径）";
  return nullptr;
}

// A steel grade of a section left at 共通: empty, or the "0" that older
// dialogs stored for it.
bool CommonSteelGrade(const std::string& grade) {
  const std::string t = vb::Trim(grade);
  return t.empty() || (vb::IsNumberText(t) && vb::Val(t) == 0);
}

// The flange and web grades of a steel part: 共通 takes the design
// materials' grade of the member kind; a name of the list becomes its code.
// A grade that names none ("0" or empty in the materials, as older files
// hold, or a name the list lacks) is noted with where it was given, so that
// the members of the section are reported as not designed instead of being
// checked with a strength of 0.
void SteelGradesResolve(DesignSectionRecord& r, bool beam) {
  const DesignMaterialRecord& m = DesignMaterial;
  struct Part {
    std::string& grade;
    const std::string& material;
    const char* name;
  } parts[] = {{r.FlangeSteelGrade, beam ? m.BeamFlangeSteelGrade : m.ColumnFlangeSteelGrade, "フランジ鋼材種別"},
               {r.WebSteelGrade, beam ? m.BeamWebSteelGrade : m.ColumnWebSteelGrade, "ウェブ鋼材種別"}};
  r.SteelGradeMissing.clear();
  for (Part& p : parts) {
    const bool common = CommonSteelGrade(p.grade);
    if (common) p.grade = p.material;
    std::string code;
    if (SteelGradeTake(p.grade, false, code)) {
      p.grade = code;
      continue;
    }
    if (!r.SteelGradeMissing.empty()) continue;
    r.SteelGradeMissing = common ? std::string("材料定義の") + (beam ? "梁" : "柱") + p.name
                                 : std::string("断面定義の") + p.name;
    r.SteelGradeMissing += "「" + vb::Trim(p.grade) + "」";
  }
}

std::vector<CheckDefaultTaken>& DefaultsTaken() {
  static std::vector<CheckDefaultTaken> taken;
  return taken;
}

// e. The concrete and the reinforcement the section left blank, from the
// design materials and conditions, as the blank-rule table gives them; the
// cover from the conditions.
void RcItemsSet(DesignSectionRecord& r) {
  const bool beam = IsConcreteBeamKind(r.MemberKind);
  for (const DesignBlankRow* row : SectionBlankDefaultsTake(r)) {
    if (!row->runNote || DesignControl.DesignMethod != 1) continue;
    const std::string value =
        row->sectionText ? vb::Trim(r.*row->sectionText) : std::to_string(r.*row->sectionNumber);
    DefaultsTaken().push_back({vb::Trim(r.Symbol), DesignBlankInputName(*row), value});
  }
  if (!IsGiven(r.RcDs)) r.RcDs = beam ? DesignControl.RcBeamDs : DesignControl.RcColumnDs;
}

// A bar of a row's RC part that gives no bar: a grade that is no grade even
// after the design materials (a code outside 1..6) or a diameter that the
// grade's bars do not have. Designed with it, every position would read a
// bar of no area and no strength. Reported with the section's symbol.
bool BarUnresolved(const DesignSectionRecord& r, int32_t grade, int32_t diameter, const char* bars,
                   int32_t& errorCount) {
  std::string why;
  if (grade < 1 || grade > 6) {
    why = "の種類が決まりません。断面算定用断面か断面算定用材料で鉄筋の種類を指定してください。";
  } else {
    double area = 0, outer = 0, perimeter = 0;
    BarDataGet(grade, diameter, area, outer, perimeter);
    if (area > 0) return false;
    why = "の径 " + std::to_string(diameter) + " は " + BarGradeNames[static_cast<std::size_t>(grade)] +
          " にありません。径を指定し直してください。";
  }
  platform::MsgBox("断面 " + vb::Trim(r.Symbol) + " の" + bars + why, platform::vbOKOnly);
  ++errorCount;
  return true;
}

// h. Directly given values from the user's cm units to mm units.
void DirectValuesToMm(DesignSectionRecord& r) {
  for (std::string* f : {&r.DirectA, &r.SrcFlangeAreaX, &r.SrcFlangeAreaY, &r.DirectAWX, &r.DirectAWY}) {
    // A flange area left blank stays blank: a shape derives it, and without
    // one the design says it is missing rather than take none.
    if ((f == &r.SrcFlangeAreaX || f == &r.SrcFlangeAreaY) && vb::Trim(*f).empty()) continue;
    *f = vb::Str(TextValue(*f) * 100);
  }
  for (std::string* f : {&r.DirectZX, &r.DirectZY}) *f = vb::Str(TextValue(*f) * 1000);
  for (std::string* f : {&r.DirectIX, &r.DirectIY}) *f = vb::Str(TextValue(*f) * 10);
}

std::string Area(double v) { return model::FormatRight(v, "############.##"); }
std::string Width(double v) { return model::FormatRight(v, "#####.##"); }

// How far one steel shape reaches across X, the width that b' leaves out:
// a round shape's diameter and the H of a box, a solid rectangle and a
// turned H (each bends about X over its B); the flange B of an H bent
// about its strong axis and of the other shapes.
double SteelWidthAcrossX(SectionShape shape, double H, double B) {
  using enum SectionShape;
  const bool alongH = model::IsRoundShape(shape) || shape == Box || shape == Rectangle || shape == WeakH;
  return alongH ? H : B;
}

// How far the steel of an SRC or tube section reaches across X (along the
// outline's width) and across Y (along its depth), each 0 where the shapes
// give none (values given directly, a pairing without a rule).
struct SteelReach {
  double x = 0, y = 0;
};
SteelReach SteelReachOf(const DesignSectionRecord& r) {
  using enum SectionShape;
  const SectionShape sx = SteelShapeMeasured(r.ShapeX);
  // Only an SRC column pairs a second shape with its first.
  const SectionShape sy = r.MemberKind == KindSrcColumn ? ShapeOf(r.ShapeY) : Direct;
  const double H = TextValue(r.ShapeXH), B = TextValue(r.ShapeXB), t1 = TextValue(r.ShapeXT1);
  const double yH = TextValue(r.ShapeYH), yB = TextValue(r.ShapeYB);
  SteelReach w;
  if (r.MemberKind == KindSrcBeam) {
    // A beam's steel of any shape: what does not lie across X lies across Y.
    if (sx == Direct) return w;
    w.x = SteelWidthAcrossX(sx, H, B);
    w.y = model::IsRoundShape(sx) ? H : (w.x == H ? B : H);
    return w;
  }
  if (sx == Pipe || sx == Box || ((sx == StrongH || sx == WeakH) && sy == Direct)) w.x = SteelWidthAcrossX(sx, H, B);
  else if (sx == StrongH && sy == SecondH) w.x = yH > B ? yH : B;
  else if (sx == StrongH && sy == SecondTeeOnStrongH) w.x = yH + t1 / 2 > B / 2 ? B / 2 + yH + t1 / 2 : B;
  else if (sx == WeakH && sy == SecondTeeOnWeakH) w.x = H >= yB ? H : yB;
  if (sx == Pipe) w.y = H;
  else if (sx == Box) w.y = B;
  else if (sx == StrongH && sy == Direct) w.y = H;
  else if (sx == StrongH && sy == SecondH) w.y = H > yB ? H : yB;
  else if (sx == StrongH && sy == SecondTeeOnStrongH) w.y = H >= yB ? H : yB;
  else if (sx == WeakH && sy == Direct) w.y = B;
  else if (sx == WeakH && sy == SecondTeeOnWeakH) w.y = yH + t1 / 2 > B / 2 ? B / 2 + yH + t1 / 2 : B;
  return w;
}

// The outline's width and depth (a circle's diameter both).
double OutlineWidth(const DesignSectionRecord& r) { return TextValue(r.RcWidth); }
double OutlineDepth(const DesignSectionRecord& r) {
  return ShapeOf(r.RcShape) == SectionShape::Circle ? TextValue(r.RcWidth) : TextValue(r.RcDepth);
}

// Where the steel of an SRC or tube section reaches past its concrete
// outline across X and across Y. Only a rectangle or a circle is an outline
// of concrete to hold the steel against (a model section of another shape
// lends its own sizes).
struct SteelPast {
  bool x = false, y = false;
};
SteelPast SteelPastOutline(const DesignSectionRecord& r, const SteelReach& w) {
  const SectionShape outline = ShapeOf(r.RcShape);
  const bool outlined = outline == SectionShape::Circle || outline == SectionShape::Rectangle ||
                        outline == SectionShape::NegativeSides;
  const double width = OutlineWidth(r), depth = OutlineDepth(r);
  return {outlined && w.x > 0 && width > 0 && w.x > width, outlined && w.y > 0 && depth > 0 && w.y > depth};
}

// The b' of an SRC or tube section its row leaves blank: the outline less
// the steel's reach, in each direction the shapes give one. A steel that
// reaches past its outline has no concrete beside it to form b' from: its
// b' there stays blank (the section is not designed, SteelNotFitOf), so
// that no negative width reaches a formula or a listing. A steel that just
// touches the outline takes b' 0.
void SteelOutlineFit(DesignSectionRecord& r) {
  const SteelReach w = SteelReachOf(r);
  const SteelPast past = SteelPastOutline(r, w);
  if (!IsGiven(r.BPrimeX) && w.x > 0 && !past.x) r.BPrimeX = Width(OutlineWidth(r) - w.x);
  // A beam's b' is across X alone.
  if (r.MemberKind == KindSrcColumn && !IsGiven(r.BPrimeY) && w.y > 0 && !past.y)
    r.BPrimeY = Width(OutlineDepth(r) - w.y);
}

// j. SRC column: compression flange areas and b' from the steel shapes.
void SrcColumnItemsSet(DesignSectionRecord& r) {
  using enum SectionShape;
  // A steel that keeps its area alone gives no flange: the check names the
  // blank area, as for a steel given by its values.
  const SectionShape sx = SteelShapeRuled(r.ShapeX), sy = ShapeOf(r.ShapeY);
  const double H = TextValue(r.ShapeXH), B = TextValue(r.ShapeXB), t1 = TextValue(r.ShapeXT1),
               t2 = TextValue(r.ShapeXT2);
  const double yH = TextValue(r.ShapeYH), yB = TextValue(r.ShapeYB), yT1 = TextValue(r.ShapeYT1),
               yT2 = TextValue(r.ShapeYT2);
  const double A = TextValue(r.DirectA);
  const double remainder = A - yB * yT2 - (yH - yT2) * yT1;

  if (!IsGiven(r.SrcFlangeAreaX)) {
    if (sx == Pipe) r.SrcFlangeAreaX = Area(A / 4);
    else if (sx == Box) r.SrcFlangeAreaX = Area(H * t2);
    else if (sx == StrongH || (sx == WeakH && sy == Direct)) r.SrcFlangeAreaX = Area(B * t2);
    else if (sx == WeakH && sy == SecondTeeOnWeakH) r.SrcFlangeAreaX = Area(std::max(yB * yT2, remainder));
  }
  if (!IsGiven(r.SrcFlangeAreaY)) {
    if (sx == Pipe) r.SrcFlangeAreaY = Area(A / 4);
    else if (sx == Box) r.SrcFlangeAreaY = Area(B * t1);
    else if ((sx == StrongH && sy == Direct) || sx == WeakH) r.SrcFlangeAreaY = Area(B * t2);
    else if (sx == StrongH && sy == SecondH) r.SrcFlangeAreaY = Area(yB * yT2);
    else if (sx == StrongH && sy == SecondTeeOnStrongH) r.SrcFlangeAreaY = Area(std::max(yB * yT2, remainder));
  }
  SteelOutlineFit(r);
}

// k. The kind of a tube SRC column by its cover and filling.
void TubeKindSet(DesignSectionRecord& r) {
  if (r.MemberKind != KindSrcColumn || !model::IsTubeShape(SteelShapeRuled(r.ShapeX))) return;
  const bool filled = r.ConcreteFilling == 2;
  if (ShapeOf(r.RcShape) == SectionShape::Rectangle) {
    if (TextValue(r.RcWidth) - TextValue(r.ShapeXH) >= 40) {
      r.MemberKind = filled ? KindFilledEncasedTube : KindEncasedTube;
    } else {
      r.MemberKind = filled ? KindFilledTube : KindSteelColumn;
    }
  } else if (ShapeOf(r.RcShape) == SectionShape::Direct && filled) {
    r.MemberKind = KindFilledTube;
  }
}

}  // namespace

const std::vector<CheckDefaultTaken>& CheckDefaultsTaken() { return DefaultsTaken(); }

std::string SteelNotFitOf(const DesignSectionRecord& r) {
  const DesignKindCode kind = r.MemberKind;
  if (!IsSteelShapeKind(kind) && !IsTubeKind(kind)) return "";
  // A plate past its grade's table has no strength the design knows.
  if (const std::string part = SteelThicknessPastTable(r); !part.empty())
    return part + " が " + vb::Format(SteelTableThicknessMax, "0") + " mm を超える";
  // A steel in concrete: the SRC kinds and the encased tubes.
  if (!(kind == KindSrcBeam || kind == KindSrcColumn || IsEncasedTubeKind(kind))) return "";
  const SteelReach w = SteelReachOf(r);
  const SteelPast past = SteelPastOutline(r, w);
  const auto said = [](const char* steel, double reach, const char* outline, double size) {
    return std::string(steel) + " " + vb::Trim(vb::Format(reach, "0.0")) + " mm が" + outline + " " +
           vb::Trim(vb::Format(size, "0.0")) + " mm を超える";
  };
  if (past.x) return said("鉄骨の幅", w.x, "ＲＣ幅", OutlineWidth(r));
  if (past.y)
    return said("鉄骨のせい", w.y, ShapeOf(r.RcShape) == SectionShape::Circle ? "ＲＣ幅" : "ＲＣ丈", OutlineDepth(r));
  return "";
}


std::string CheckDefaultsLine(const std::string& symbol, const std::vector<CheckDefaultTaken>& taken) {
  std::string line = "  断面 " + symbol + " は未入力の値で検定:";
  for (const CheckDefaultTaken& t : taken)
    if (t.symbol == symbol) line += " " + t.input + "=" + t.value;
  return line;
}

void DesignSectionsPrepare(int32_t& errorCount) {
  errorCount = 0;
  DefaultsTaken().clear();
  catalog::SectionDbRead();

  const int32_t count = DesignControl.DesignSectionCount;
  if (count <= 0) return;
  const auto rows = static_cast<std::size_t>(count) + 1;
  if (UserDesignSections.size() < rows) return;  // never past the user table
  if (WorkDesignSections.size() < rows) {
    WorkDesignSections.resize(std::max<std::size_t>(rows, static_cast<std::size_t>(DesignSectionCapacity) + 1));
  }
  for (int32_t i = 1; i <= count; ++i) WorkDesignSections[static_cast<std::size_t>(i)] = UserDesignSections[static_cast<std::size_t>(i)];

  for (int32_t i = 1; i <= count; ++i) {
    DesignSectionRecord& r = WorkDesignSections[static_cast<std::size_t>(i)];
    const DesignKindCode userKind = r.MemberKind;
    const bool tube = IsTubeKind(userKind);
    if (tube) r.MemberKind = KindSrcColumn;
    const DesignKindCode kind = r.MemberKind;

    if (IsRcSrcKind(kind)) RcOutlineSet(r);
    if (IsSteelKind(kind) && !IsGiven(r.DirectA) && SteelShapeMeasured(r.ShapeX) == SectionShape::Direct) SteelShapeFromModel(r);
    if (IsSteelShapeKind(kind)) {
      if (const char* missing = MissingSteelDimension(r)) {
        MissingReport(i, missing, errorCount);
        continue;
      }
    }
    if (IsRcSrcKind(kind)) RcItemsSet(r);
    if (IsSteelShapeKind(kind)) SteelGradesResolve(r, kind == KindSteelBeam || kind == KindSrcBeam);
    if (IsSteelKind(kind)) {
      const double f = SteelPartStrength(r, SteelPart::Flange, 2, 1);
      r.CriticalSlenderness = CriticalSlendernessOf(f);
    }
    if (IsSteelShapeKind(kind)) {
      DirectValuesToMm(r);
      if (!IsGiven(r.DirectA)) SteelSectionFromCatalogue(i);
      if (!IsGiven(r.DirectA)) SteelSectionProperties(i);
      if (kind == KindSrcColumn) SrcColumnWebShape(i);
      WidthThicknessCheck(r);
    }
    // A steel given by its values has no width to take: a blank b' stays
    // blank for the check to name. The beam's b' is its width across X less
    // the steel's, as for a column.
    if (kind == KindSrcBeam) SteelOutlineFit(r);
    if (kind == KindSrcColumn) SrcColumnItemsSet(r);

    if (tube) {
      r.MemberKind = userKind;
    } else {
      TubeKindSet(r);
    }
    // The bars of an RC part that is designed (a tube filled without cover
    // and a tube taken as a steel column have none).
    const bool rcDesigned = IsRcSrcKind(kind) && r.MemberKind != KindSteelColumn && r.MemberKind != KindFilledTube;
    // A section without an RC part checks none of the reinforcement it left blank.
    if (!rcDesigned)
      std::erase_if(DefaultsTaken(), [&](const CheckDefaultTaken& t) { return t.symbol == vb::Trim(r.Symbol); });
    if (rcDesigned && (BarUnresolved(r, r.MainBarGrade, r.MainBarDiameter, "主筋", errorCount) ||
                       BarUnresolved(r, r.ShearBarGrade, r.ShearBarDiameter, "せん断補強筋", errorCount)))
      continue;
    // Nor the row nor the conditions place the bars: designed with them on
    // the face, every ratio would pass for a result. A dt of 0 given as
    // such is the user's own.
    if (rcDesigned && !IsGiven(r.RcDt)) {
      MissingReport(i, "ｄｔ", errorCount);
      continue;
    }

    if (IsEncasedTubeKind(r.MemberKind)) {
      if (!IsGiven(r.SrcFlangeAreaX) && model::IsTubeShape(SteelShapeRuled(r.ShapeX)))
        r.SrcFlangeAreaX = Area(TextValue(r.DirectA));
      // The casing is checked as a rectangle B x D: without both (a round
      // one has no depth) it has no concrete to check, and the listing marks
      // it. Refused here, so the run checks no tube it cannot.
      if (!RcOutlineDefined(r, userKind)) {
        MissingReport(i, IsGiven(r.RcWidth) ? "ＲＣ丈" : "ＲＣ幅", errorCount);
        continue;
      }
      // The concrete outside the tube: the outline's own area.
      const double outline = TextValue(r.RcWidth) * TextValue(r.RcDepth);
      r.ReducedFc = vb::Str(TextValue(r.ConcreteFc) * (1 - 4 * TextValue(r.DirectA) / outline));
    }
  }
}

}  // namespace zelk::design
