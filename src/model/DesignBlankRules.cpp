/*
 * Keeps one table of what each blank design input means, and the queries that read it. Conditions
 * and materials are looked up by name and judged by BlankRefusedByEntries, while many section rows
 * carry a function that writes the default into a working row, run in table order by
 * SectionBlankDefaultsTake. Those functions read the shared DesignControl and DesignMaterial at
 * the moment they run. They also read the section's kind, shape and RC size, which none of them
 * fills in, so these must be in place before the defaults are taken.
 */
#include "model/DesignBlankRules.h"

#include <array>
#include <string>

#include "model/DesignKind.h"
#include "model/GivenValue.h"
#include "model/SectionShape.h"
#include "platform/vb/Vb.h"

namespace zelk::design {

namespace {

using R = DesignSectionRecord;
using M = BlankMeaning;
using W = BlankWhere;

// A text holds no value the design can take.
bool Blank(const std::string& text) { return !model::IsGiven(text); }
// False for every kind but the RC and SRC beams, so the column side of a row's choice serves all
// the remaining kinds.
bool Beam(const R& r) { return IsConcreteBeamKind(r.MemberKind); }
// Read from DesignControl on each call, so the rows follow a change of method although the table
// itself is constant.
bool CheckMode() { return DesignControl.DesignMethod == 1; }
bool Circle(const R& r) { return model::ShapeOf(r.RcShape) == model::SectionShape::Circle; }
int32_t ByWidth(double size) { return LeastBarsAcross(size); }

// The answer speaks of the field alone: true means it was blank and has been written. The value is
// copied without being examined.
bool TakeText(std::string& field, const std::string& value) {
  if (!Blank(field)) return false;
  field = value;
  return true;
}
// 0 is the blank of a whole-number field. A count of 3 typed by the user stays 3, and the false
// returned keeps its row out of the list of defaults taken.
bool TakeNumber(int32_t& field, int32_t value) {
  if (field != 0) return false;
  field = value;
  return true;
}

// These builders fill DesignBlankRow by position, so their lists must follow the order of its
// members. A row carries one of field, sectionText and sectionNumber and leaves the other two
// null. Control and material rows have no take function, so a default such as the 1.0 of
// SteelColumnBucklingX is only stated here, not applied.
constexpr DesignBlankRow Control(const char* field, M meaning, W where, const char* standsFor) {
  return {DesignInputOf::Control, field, nullptr, nullptr, meaning, where, standsFor, false, nullptr};
}
constexpr DesignBlankRow Material(const char* field, M meaning, W where, const char* standsFor) {
  return {DesignInputOf::Material, field, nullptr, nullptr, meaning, where, standsFor, false, nullptr};
}
// The overload is chosen by the type of the member pointer: a text field lands in sectionText, a
// whole number in sectionNumber. A section row given no take function states its meaning but is
// passed over by SectionBlankDefaultsTake.
constexpr DesignBlankRow Section(std::string R::*text, M meaning, W where, const char* standsFor,
                                 bool (*take)(R&) = nullptr, bool runNote = false) {
  return {DesignInputOf::Section, nullptr, text, nullptr, meaning, where, standsFor, runNote, take};
}
constexpr DesignBlankRow Section(int32_t R::*number, M meaning, W where, const char* standsFor,
                                 bool (*take)(R&) = nullptr, bool runNote = false) {
  return {DesignInputOf::Section, nullptr, nullptr, number, meaning, where, standsFor, runNote, take};
}

// clang-format off
const DesignBlankRow Rows[] = {
    // The design conditions.
    Control("DesignCaseLayout", M::Refused, W::Always, "荷重の組み合わせが決まらない"),
    Control("LongTermCase", M::Refused, W::Always, "長期荷重の解析ケースがない"),
    Control("RcBeamQeFactor", M::Refused, W::Always, "ＲＣ梁・ＳＲＣ梁の設計用せん断力を割増せない"),
    Control("RcBeamMyFactor", M::Refused, W::BeamMyUsed, "梁のＱdをMyから求められない"),
    Control("RcBeamDt", M::Refused, W::SectionNeeds, "ｄｔのない梁断面は、その断面を名指しして止める"),
    Control("RcBeamAngleLimit", M::NotUsed, W::Always, "梁の部材角を調べない"),
    Control("RcColumnQeFactor", M::Refused, W::Always, "柱の設計用せん断力を割増せない"),
    Control("RcColumnMyFactor", M::Refused, W::ColumnMyUsed, "柱のＱdをMyから求められない"),
    // Blank, the yield moments would be taken at the long-term axial force.
    Control("RcColumnNeFactor", M::Refused, W::ColumnMyUsed, "柱のMyの軸力を割増せない"),
    // Blank, short-term hoops would have no least ratio.
    Control("RcColumnPwMin", M::Refused, W::Always, "柱の帯筋比の下限がない"),
    Control("RcColumnDt", M::Refused, W::SectionNeeds, "ｄｔのない柱断面は、その断面を名指しして止める"),
    Control("SteelBeamBracingKind", M::Refused, W::Always, "梁の横補剛が決まらない"),
    // Blank where the bracing is intermediate, the beams would be taken as
    // unbraced without a word.
    Control("SteelBeamBracingSpacing", M::Refused, W::BracingIntermediate, "梁の横補剛間隔が決まらない"),
    // Blank where the holes (the web loss) are deducted, none would be.
    Control("SteelBeamBoltDiameter", M::Refused, W::BeamHolesDeducted, "梁のフランジのボルト穴を控除できない"),
    Control("SteelColumnBoltDiameter", M::Refused, W::ColumnHolesDeducted, "柱のフランジのボルト穴を控除できない"),
    Control("SteelBeamWebReduction", M::Refused, W::BeamWebDeducted, "梁のウェブ欠損を控除できない"),
    Control("SteelColumnWebReduction", M::Refused, W::ColumnWebDeducted, "柱のウェブ欠損を控除できない"),
    Control("SteelColumnBucklingX", M::Default, W::Always, "1.0"),
    Control("SteelColumnBucklingY", M::Default, W::Always, "1.0"),
    // The design materials.
    Material("ConcreteFc", M::Refused, W::Always, "コンクリートの許容応力度がない"),
    Material("BeamMainBarGrade", M::Refused, W::SectionNeeds, "鉄筋の種類が決まらない断面を名指しして止める"),
    Material("BeamMainBarDiameter", M::Refused, W::SectionNeeds, "鉄筋の径が決まらない断面を名指しして止める"),
    Material("BeamShearBarGrade", M::Refused, W::SectionNeeds, "鉄筋の種類が決まらない断面を名指しして止める"),
    Material("BeamShearBarDiameter", M::Refused, W::SectionNeeds, "鉄筋の径が決まらない断面を名指しして止める"),
    Material("ColumnMainBarGrade", M::Refused, W::SectionNeeds, "鉄筋の種類が決まらない断面を名指しして止める"),
    Material("ColumnMainBarDiameter", M::Refused, W::SectionNeeds, "鉄筋の径が決まらない断面を名指しして止める"),
    Material("ColumnShearBarGrade", M::Refused, W::SectionNeeds, "鉄筋の種類が決まらない断面を名指しして止める"),
    Material("ColumnShearBarDiameter", M::Refused, W::SectionNeeds, "鉄筋の径が決まらない断面を名指しして止める"),
    Material("BeamFlangeSteelGrade", M::Refused, W::SectionNeeds, "鋼材種別が決まらない断面の部材を算定しない"),
    Material("BeamWebSteelGrade", M::Refused, W::SectionNeeds, "鋼材種別が決まらない断面の部材を算定しない"),
    Material("ColumnFlangeSteelGrade", M::Refused, W::SectionNeeds, "鋼材種別が決まらない断面の部材を算定しない"),
    Material("ColumnWebSteelGrade", M::Refused, W::SectionNeeds, "鋼材種別が決まらない断面の部材を算定しない"),
    // Each section's own n is that of its Fc.
    Material("YoungRatioText", M::NotUsed, W::Always, "断面ごとに Fc から定まるヤング係数比を使う"),
    // A design section's RC part, in the order the run takes them.
    Section(&R::ConcreteKind, M::Default, W::Always, "材料定義のコンクリート種別",
            [](R& r) { return TakeNumber(r.ConcreteKind, DesignMaterial.ConcreteKind); }),
    Section(&R::ConcreteFc, M::Default, W::Always, "材料定義の設計基準強度",
            [](R& r) { return TakeText(r.ConcreteFc, DesignMaterial.ConcreteFc); }),
    Section(&R::RcWidth, M::Default, W::Always, "同じ記号のモデル断面の寸法"),
    Section(&R::RcDepth, M::Default, W::Always, "円形（ＲＣ幅が直径）"),
    Section(&R::RcDt, M::Default, W::Always, "算定条件の ｄｔ",
            [](R& r) { return TakeText(r.RcDt, Beam(r) ? DesignControl.RcBeamDt : DesignControl.RcColumnDt); }),
    Section(&R::MainBarGrade, M::Default, W::Always, "材料定義の主筋種別",
            [](R& r) {
              // The row functions capture nothing, which is what lets them convert to the plain
              // function pointer in take. Whatever they need must come from r or from the shared
              // records.
              return TakeNumber(r.MainBarGrade, Beam(r) ? DesignMaterial.BeamMainBarGrade : DesignMaterial.ColumnMainBarGrade);
            }),
    Section(&R::MainBarDiameter, M::Default, W::Always, "材料定義の主筋径",
            [](R& r) {
              return TakeNumber(r.MainBarDiameter,
                                Beam(r) ? DesignMaterial.BeamMainBarDiameter : DesignMaterial.ColumnMainBarDiameter);
            }),
    // A check takes the least bars a section is designed with: two across
    // 180 mm and more, one below (a beam by its width, a column by the face
    // the bars lie along), eight round a circle. A count typed is checked
    // as typed.
    Section(&R::MainBarCount1, M::Default, W::CheckMode, "2（180 mm 未満は 1、円形は 8）",
            [](R& r) {
              // SectionBlankDefaultsTake does not look at a row's where, so a function whose row
              // holds only in a check has to test that itself. Otherwise a design run would
              // receive a bar count as if it had been given.
              if (!CheckMode()) return false;
              // A beam 300 mm wide gets 2 and one 150 mm wide gets 1; its depth plays no part.
              if (Beam(r)) return TakeNumber(r.MainBarCount1, ByWidth(vb::Val(r.RcWidth)));
              // The circle is settled before any face is measured, because its bars form one ring
              // and lie along no face.
              if (Circle(r)) return TakeNumber(r.MainBarCount1, 8);
              // A column 400 mm wide and 150 mm deep gets 2 here, from its width, and 1 from the
              // next row, from its depth.
              return TakeNumber(r.MainBarCount1, LeastBarsAcross(ColumnBarFace(r, 1)));
            }, true),
    Section(&R::MainBarCount2, M::Default, W::CheckMode, "2（180 mm 未満は 1）",
            [](R& r) {
              // A round column has its whole ring counted in MainBarCount1, so this count is left
              // alone and the row is not reported. A beam never reaches the shape test and goes on
              // to its width.
              if (!CheckMode() || (!Beam(r) && Circle(r))) return false;
              if (Beam(r)) return TakeNumber(r.MainBarCount2, ByWidth(vb::Val(r.RcWidth)));
              return TakeNumber(r.MainBarCount2, LeastBarsAcross(ColumnBarFace(r, 2)));
            }, true),
    Section(&R::ShearBarGrade, M::Default, W::Always, "材料定義の剪断補強筋種別",
            [](R& r) {
              return TakeNumber(r.ShearBarGrade, Beam(r) ? DesignMaterial.BeamShearBarGrade : DesignMaterial.ColumnShearBarGrade);
            }),
    Section(&R::ShearBarDiameter, M::Default, W::Always, "材料定義の剪断補強筋径",
            [](R& r) {
              return TakeNumber(r.ShearBarDiameter,
                                Beam(r) ? DesignMaterial.BeamShearBarDiameter : DesignMaterial.ColumnShearBarDiameter);
            }),
    Section(&R::ShearBarCountX, M::Default, W::Always, "2（丈 180 mm 未満は 1）",
            [](R& r) { return TakeNumber(r.ShearBarCountX, Circle(r) ? 2 : ByWidth(vb::Val(r.RcDepth))); }, true),
    Section(&R::ShearBarCountY, M::Default, W::Always, "2（幅 180 mm 未満は 1）",
            [](R& r) { return TakeNumber(r.ShearBarCountY, ByWidth(vb::Val(r.RcWidth))); }, true),
    Section(&R::ShearBarPitch, M::Default, W::CheckMode, "梁 200、柱 100",
            [](R& r) { return CheckMode() && TakeText(r.ShearBarPitch, Beam(r) ? "200" : "100"); }, true),
    Section(&R::SlabBarGrade, M::Default, W::Always, "材料定義のスラブ筋種別",
            [](R& r) { return Beam(r) && TakeNumber(r.SlabBarGrade, DesignMaterial.SlabBarGrade); }),
    Section(&R::SlabBarAreaTop, M::Default, W::Always, "0（スラブ筋なし）"),
    Section(&R::SlabBarAreaBottom, M::Default, W::Always, "0（スラブ筋なし）"),
    // A design section's steel.
    Section(&R::FlangeSteelGrade, M::Default, W::Always, "材料定義の鋼材種別"),
    Section(&R::WebSteelGrade, M::Default, W::Always, "材料定義の鋼材種別"),
    Section(&R::ShapeX, M::Default, W::Always, "同じ記号のモデル断面の形状"),
    Section(&R::ShapeXH, M::Refused, W::SectionNeeds, "形状に要る寸法がない断面を名指しして止める"),
    Section(&R::ShapeXB, M::Refused, W::SectionNeeds, "形状に要る寸法がない断面を名指しして止める"),
    Section(&R::ShapeXT1, M::Refused, W::SectionNeeds, "形状に要る寸法がない断面を名指しして止める"),
    Section(&R::ShapeXT2, M::Refused, W::SectionNeeds, "形状に要る寸法がない断面を名指しして止める"),
    Section(&R::DirectA, M::Default, W::Always, "鉄骨形状から算定"),
    // An SRC column's flange areas and b', an SRC beam's b': from the steel
    // shape; a steel given by its values leaves them to the user, and the
    // positions that need them are not checked, naming them.
    Section(&R::SrcFlangeAreaX, M::Default, W::Always, "鉄骨形状から算定"),
    Section(&R::SrcFlangeAreaY, M::Default, W::Always, "鉄骨形状から算定"),
    Section(&R::BPrimeX, M::Default, W::Always, "鉄骨形状から算定"),
    Section(&R::BPrimeY, M::Default, W::Always, "鉄骨形状から算定"),
};
// clang-format on

}  // namespace

// Only 2 selects the depth; any other direction reads the width. The dimensions are texts turned
// into numbers on each call, so the row must already hold them.
double ColumnBarFace(const DesignSectionRecord& row, int32_t direction) {
  return vb::Val(direction == 2 ? row.RcDepth : row.RcWidth);
}

// The limit belongs to the upper side: 180 gives 2 and 179.9 gives 1. The result is never 0, which
// a count field would go on treating as blank.
int32_t LeastBarsAcross(double face) { return face >= 180 ? 2 : 1; }

// The span and the row pointers handed out by the other functions refer to this constant table, so
// they stay valid while the program runs and are not the caller's to free.
std::span<const DesignBlankRow> DesignBlankRules() { return Rows; }

const DesignBlankRow* DesignBlankRowOf(DesignInputOf input, std::string_view field) {
  // Section rows have a null field, and comparing a string_view with a null pointer is undefined,
  // so the pointer is tested first. Asking for DesignInputOf::Section therefore finds nothing,
  // whatever the name.
  for (const DesignBlankRow& row : Rows)
    if (row.input == input && row.field && field == row.field) return &row;
  return nullptr;
}

// Judged on the conditions passed in rather than on DesignControl, so a caller can ask about a set
// that is not the current one.
bool BlankRefusedByEntries(const DesignBlankRow& row, const DesignControlRecord& conditions) {
  if (row.meaning != BlankMeaning::Refused) return false;
  // Methods 0 and 2 form the yield moments. With RcBeamShearMethod at 1 a blank RcBeamMyFactor is
  // not refused; at 0 or 2 it is.
  const auto usesMy = [](int32_t method) { return method == 0 || method == 2; };
  switch (row.where) {
    case BlankWhere::Always: return true;
    case BlankWhere::BeamMyUsed: return usesMy(conditions.RcBeamShearMethod);
    case BlankWhere::ColumnMyUsed: return usesMy(conditions.RcColumnShearMethod);
    // In the four hole fields 0 is the setting that deducts, so a record left at 0 does require
    // the bolt diameter or the web reduction.
    case BlankWhere::BeamHolesDeducted: return conditions.SteelBeamFlangeHoles == 0;
    case BlankWhere::ColumnHolesDeducted: return conditions.SteelColumnFlangeHoles == 0;
    case BlankWhere::BeamWebDeducted: return conditions.SteelBeamWebHoles == 0;
    case BlankWhere::ColumnWebDeducted: return conditions.SteelColumnWebHoles == 0;
    case BlankWhere::BracingIntermediate:
      return BracingOf(conditions.SteelBeamBracingKind) == LateralBracing::Intermediate;
    // A new BlankWhere value without a case of its own also ends here, and the entries would then
    // let its blank through.
    default: return false;
  }
}

// The section is changed in place, so it must be a working copy wherever the user's own blanks are
// to be kept.
std::vector<const DesignBlankRow*> SectionBlankDefaultsTake(DesignSectionRecord& section) {
  std::vector<const DesignBlankRow*> taken;
  // Each function writes only its own field and reads none that another writes, so the table order
  // decides just the order of the list returned. For an RC beam in a check with only ShearBarPitch
  // blank, the pitch becomes 200 and the list holds that one row.
  for (const DesignBlankRow& row : Rows)
    if (row.input == DesignInputOf::Section && row.take && row.take(section)) taken.push_back(&row);
  return taken;
}

}  // namespace zelk::design
