/*
 * Formats the control data, input data and load sections of the print file, appending them to one
 * string from the global model tables. A typical section writer returns at once if it has no rows,
 * otherwise writes a heading block, its rows in table order and a closing separator. Typed values
 * are printed from their text, while lengths, section properties, weights and fixed-end terms are
 * computed. The load part also reads the analysis model and walks its definitions in step with the
 * tables, with a cursor over the member loads and a cache of spring chains shared between its
 * writers.
 */
#include "engine/PrintRows.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/ListColumns.h"
#include "engine/SpringMember.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/SelfWeight.h"
#include "model/SupportCounts.h"
#include "model/UnitSystem.h"

namespace zelk::engine {

using namespace printfile;

namespace {

// ---- Input data ----------------------------------------------------------------------

int32_t NodeRow(int32_t number) {
  // The range test has to come first because the number is used as an index right after it. Rows
  // count from 1, so 0 can stand for a node that does not exist; an index entry outside 1 to the
  // node count is turned into 0 as well.
  if (!model::UserNumberInRange(number)) return 0;
  const int32_t row = model::NodeIndexByNumber[At(number)];
  return row >= 1 && row <= H().NodeCount ? row : 0;
}

double MemberLengthOf(int32_t nodeI, int32_t nodeJ, double cosines[3]) {
  const int32_t a = NodeRow(nodeI), b = NodeRow(nodeJ);
  cosines[0] = cosines[1] = cosines[2] = 0;
  if (a == 0 || b == 0) return 0;
  const double d[3] = {vb::Val(model::NodeXText[At(b)]) - vb::Val(model::NodeXText[At(a)]),
                       vb::Val(model::NodeYText[At(b)]) - vb::Val(model::NodeYText[At(a)]),
                       vb::Val(model::NodeZText[At(b)]) - vb::Val(model::NodeZText[At(a)])};
  // Two nodes at the same place give a length of 0; the test below then leaves the cosines at zero
  // instead of dividing by it.
  const double L = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
  if (L > 0)
    for (int k = 0; k < 3; ++k) cosines[k] = d[k] / L;
  return L;
}

// Perimeter of a section in the coordinate unit (its surface per length);
// 0 for sections given by their properties.
double Perimeter(int32_t row) {
  if (row == 0) return 0;
  const auto& c = model::SectionTable[At(row)];
  // Unit system 1 needs the factor 0.01 to bring the section dimensions to the coordinate unit;
  // the other systems take them unchanged. A rectangle typed as 40 by 60 in system 1 becomes 0.4
  // by 0.6 and has a perimeter of 2.0.
  const double s = H().UnitSystem == 1 ? 0.01 : 1;
  const std::array<double, 5> p = model::SectionDimensionsOf(c);
  const double p1 = p[1] * s, p2 = p[2] * s, p3 = p[3] * s;
  using model::SectionShape;
  switch (model::ShapeOf(c.Shape)) {
    case SectionShape::Rectangle: return 2 * (p1 + p2);
    // Only the outer face counts: a pipe is treated like a solid circle of the same diameter, and
    // a box below like a solid rectangle.
    case SectionShape::Circle:
    case SectionShape::Pipe: return 3.14159265358979323846 * p1;
    case SectionShape::Box: return 2 * (p1 + p2);
    case SectionShape::StrongH:
    case SectionShape::WeakH:
    // The outline of an H or channel has two heights and four flange widths, less the web
    // thickness twice where the web meets the inner flange faces. The flange thickness cancels
    // out. With p1 = 0.4, p2 = 0.2 and p3 = 0.01 this is 0.8 + 0.8 - 0.02 = 1.58.
    case SectionShape::Channel: return 2 * p1 + 4 * p2 - 2 * p3;
    case SectionShape::Angle: return 2 * (p1 + p2);
    default: return 0;
  }
}

// "  label" padded to a fixed width (in CP932 bytes, as it shows) and the value.
std::string Labeled(const std::string& label, const std::string& value) {
  // A double-byte character takes two columns, so the padding is counted in CP932 bytes and not in
  // UTF-8 bytes. The label 節点数 makes 2 + 6 = 8 bytes and gets 18 blanks, which starts the value in
  // column 27. A label too long for the field still gets one blank before its value.
  std::string s = "  " + label;
  s.append(At(std::max(1, 26 - text::AnsiByteLength(s))), ' ');
  return s + value;
}

void MaterialsWrite(std::string& out) {
  // The header's count is capped at the table's bound before it serves as a row limit. The other
  // tables with a bound of their own do the same.
  const int32_t n = std::min(H().MaterialCount, model::MaterialBound);
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kMaterial, "",
                         Block({"", ListHeadings({{"材料", 6}, {"ヤング係数", 14}, {"せん断弾性係数", 16}, {"線膨張係数", 14},
                                                  {"ポアソン比", 14}, {"単位重量", 12}, {"", 2}, {"名称", -4}}),
                                ListHeadings({{"", 6}, {Unit(model::UnitLabelsRecord.UnitStress), 14},
                                              {Unit(model::UnitLabelsRecord.UnitStress), 16}, {"", 28},
                                              {Unit(model::UnitLabelsRecord.UnitWeight), 12}})}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& m = model::MaterialTable[At(r)];
    Row row;
    row.Int(m.MaterialNo, 6).Typed(m.YoungText, 14).Typed(m.ShearModulusText, 16).Typed(m.ExpansionText, 14);
    row.Typed(m.PoissonText, 14).Typed(m.UnitWeightText, 12).Text("  ").Text(Trimmed(m.MaterialName));
    row.To(out);
  }
  Line(out, kSeparator);
}

void NodesWrite(std::string& out) {
  const int32_t n = H().NodeCount;
  if (n <= 0) return;
  const std::string u = Unit(model::UnitLabelsRecord.UnitCoordinate);
  PrintHeadingBlockWrite(out, kNode, "",
                         Block({"", ListHeadings({{"節点", 6}, {"X", 14}, {"Y", 14}, {"Z", 14}, {"温度", 12}}),
                                ListHeadings({{"", 6}, {"(" + u + ")", 14}, {"(" + u + ")", 14}, {"(" + u + ")", 14}})}));
  for (int32_t r = 1; r <= n; ++r) {
    Row row;
    // The number must fill exactly the first six characters, since that is how an entry's first
    // line is told from other lines. The coordinates go out as typed text, so they show the user's
    // own digits and not a reformatted value.
    row.Int(model::NodeNumber[At(r)], 6).Typed(model::NodeXText[At(r)], 14).Typed(model::NodeYText[At(r)], 14);
    row.Typed(model::NodeZText[At(r)], 14).Typed(model::NodeTemperatureText[At(r)], 12).To(out);
  }
  Line(out, kSeparator);
}

void InclinedWrite(std::string& out) {
  const int32_t n = std::min(H().InclinedNodeCount, model::InclinedNodeBound);
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kInclined, "",
                         Block({"", ListHeadings({{"節点", 6}}) + ListHeadingsOf({"η1X", "η1Y", "η1Z", "η2X", "η2Y", "η2Z"}, 12),
                                "  (方向ベクトル η1, η2)"}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& c = model::InclinedNodeTable[At(r)];
    Row row;
    row.Int(c.NodeNo, 6).Typed(c.Eta1X).Typed(c.Eta1Y).Typed(c.Eta1Z).Typed(c.Eta2X).Typed(c.Eta2Y).Typed(c.Eta2Z);
    row.To(out);
  }
  Line(out, kSeparator);
}

// Any nonzero code in the six directions counts, springs included. A node held only by a spring
// therefore appears in the boundary section and again in the spring section.
bool NodeHasSupport(int32_t r) {
  const auto& b = model::NodeBoundaryTable[At(r)];
  for (int k = 1; k <= 6; ++k)
    if (b.BoundaryCode(k) != 0) return true;
  return false;
}

bool NodeHasSpring(int32_t r) { return model::IsSpringNode(model::NodeBoundaryTable[At(r)]); }

void BoundaryWrite(std::string& out) {
  bool any = false;
  // Look ahead for one supported node before writing anything, because a heading without entries
  // must not appear. The search stops at the first hit; the loop further down visits all nodes
  // again to print them.
  for (int32_t r = 1; r <= H().NodeCount && !any; ++r) any = NodeHasSupport(r);
  if (!any) return;
  PrintHeadingBlockWrite(out, kBoundary, "",
                         Block({"", ListHeadings({{"節点", 6}, {"", 2}, {"拘束コード", -24}, {"", 2}, {"既知変位・バネ定数", -20}}),
                                ListHeadings({{"", 8}}) + ListHeadingsOf({"X", "Y", "Z", "θX", "θY", "θZ"}, 4) +
                                    ListHeadings({{"", 2}}) + ListHeadingsOf({"X", "Y", "Z", "θX", "θY", "θZ"}, 12),
                                "  (0 自由  1 固定・既知変位  2 バネ  3 浮き上がり考慮  4 浮き上がり考慮のバネ)"}));
  for (int32_t r = 1; r <= H().NodeCount; ++r) {
    if (!NodeHasSupport(r)) continue;
    const auto& b = model::NodeBoundaryTable[At(r)];
    const auto& v = model::NodeSupportValueTable[At(r)];
    Row row;
    row.Int(model::NodeNumber[At(r)], 6).Blank(2);
    for (int k = 1; k <= 6; ++k) row.Int(b.BoundaryCode(k), 4);
    row.Blank(2);
    // All six values are printed whatever the code of their direction is. The spring section is
    // different: it blanks the directions that have no spring.
    for (int k = 1; k <= 6; ++k) row.Typed(v.SupportValueText[At(k)]);
    row.To(out);
  }
  Line(out, kSeparator);
}

void SameMoveWrite(std::string& out) {
  const int32_t n = std::min(H().SameMoveGroupCount, model::SameMoveBound);
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kSameMove, "",
                         Block({"", ListHeadings({{"代表節点", 10}, {"", 12}}) +
                                        ListHeadingsOf({"X", "Y", "Z", "θX", "θY", "θZ"}, 4) + ListHeadings({{"従属節点", 9}}),
                                "  (代表節点が負のとき剛床: 水平面内の剛体変位 X, Y, θZ を代表節点に従わせる  "
                                "従属節点 -b は直前の節点から b までの全節点)"}));
  for (int32_t g = 1; g <= n; ++g) {
    const auto& rec = model::SameMoveTable[At(g)];
    Row row;
    row.Int(rec.RepresentativeNode(), 10).Blank(12);
    for (int k = 1; k <= 6; ++k) row.Int(rec.DirectionFlag(k), 4);
    row.Blank(2);
    // The stored count is forced into 0 to the bound, so a negative count prints the
    // representative node alone and one that is too large cannot run past the record's dependents.
    const int32_t deps = std::clamp(rec.DependentCount(), 0, model::SameMoveDependentBound);
    for (int32_t k = 1; k <= deps; ++k) {
      row.Int(rec.DependentNode(k), 7);
      // Ten dependents go on a line. A continuation line starts with 48 blanks, the width of the
      // columns before the first dependent (10 + 12 + 6 x 4 + 2), so the numbers stay aligned and
      // characters 1-6 stay empty. The test k < deps avoids an empty last line: 10 dependents take
      // one line, 11 take two.
      if (k % 10 == 0 && k < deps) {
        row.To(out);
        row = Row();
        row.Blank(48);
      }
    }
    row.To(out);
  }
  Line(out, kSeparator);
}

void SpringsWrite(std::string& out) {
  bool any = false;
  for (int32_t r = 1; r <= H().NodeCount && !any; ++r) any = NodeHasSpring(r);
  if (!any) return;
  PrintHeadingBlockWrite(out, kSpring, "",
                         Block({"", ListHeadings({{"節点", 6}, {"", 2}, {"バネ定数", -8}}),
                                ListHeadings({{"", 6}}) + ListHeadingsOf({"X", "Y", "Z", "θX", "θY", "θZ"}, 12),
                                "  (" + Unit(model::UnitLabelsRecord.UnitForce) + "/" +
                                    Unit(model::UnitLabelsRecord.UnitCoordinate) + ", " +
                                    Unit(model::UnitLabelsRecord.UnitRotationalSpring) + ")"}));
  for (int32_t r = 1; r <= H().NodeCount; ++r) {
    if (!NodeHasSpring(r)) continue;
    const auto& b = model::NodeBoundaryTable[At(r)];
    const auto& v = model::NodeSupportValueTable[At(r)];
    Row row;
    row.Int(model::NodeNumber[At(r)], 6);
    for (int k = 1; k <= 6; ++k) {
      // A direction without a spring still takes its 12 characters; otherwise the values after it
      // would move under the wrong heading.
      if (model::IsSpringDirection(b, k))
        row.Typed(v.SupportValueText[At(k)]);
      else
        row.Blank(12);
    }
    row.To(out);
  }
  Line(out, kSeparator);
}

// Writes three tables over the same sections: the typed data, the computed stiffness properties
// and the section moduli. They form one section of the file, so only the last is followed by the
// separator.
void SectionsWrite(std::string& out) {
  const int32_t n = std::min(H().SectionCount, model::SectionBound);
  if (n <= 0) return;
  const auto& u = model::UnitLabelsRecord;
  PrintHeadingBlockWrite(out, kSection, "",
                         Block({"", ListHeadings({{"", 2}, {"断面", -7}, {"材料", 5}, {"種別", 5}, {"形状", 5}, {"P1", 12},
                                                  {"P2", 12}, {"P3", 12}, {"P4", 12}, {"", 2}, {"コメント", -8}}),
                                "  (形状 0: 断面積, ねじり定数, Iy, Iz を直接入力  1-8: 寸法)",
                                "  (" + Unit(u.UnitLength) + ")"}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& c = model::SectionTable[At(r)];
    Row row;
    row.Blank(2).Left(Trimmed(c.Symbol), 7).Int(c.MaterialNo, 5).Int(c.Kind, 5).Int(c.Shape, 5);
    row.Typed(c.P1Text).Typed(c.P2Text).Typed(c.P3Text).Typed(c.P4Text).Text("  ").Text(Trimmed(c.Comment));
    row.To(out);
  }
  // Properties as the engine computes them, in the section length unit.
  const std::string area = "(" + Unit(u.UnitArea) + ")", inertia = "(" + Unit(u.UnitInertia) + ")";
  PrintHeadingBlockWrite(out, kSectionStiffness, "",
                         Block({ListHeadings({{"", 9}, {"断面積", 12}, {"ねじり", 12}, {"Iy", 12}, {"Iz", 12}, {"Ky", 7},
                                              {"Kz", 7}, {"軸変形", 7}}),
                                // The units under the columns they measure: the area, then
                                // the torsion constant and the two moments of inertia.
                                ListHeadings({{"", 9}, {area, 12}}) + ListHeadingsOf({inertia, inertia, inertia}, 12)}));
  // One slot more than there are sections, because rows count from 1 and slot 0 stays unused. The
  // quantities are computed once, while the stiffness table is written, and kept here for the
  // modulus table.
  std::vector<SectionQuantities> q(At(n + 1));
  std::vector<char> ok(At(n + 1), 0);
  for (int32_t r = 1; r <= n; ++r) {
    const auto& c = model::SectionTable[At(r)];
    ok[At(r)] = SectionQuantitiesOf(r, false, q[At(r)]) ? 1 : 0;
    Row row;
    row.Blank(2).Left(Trimmed(c.Symbol), 7);
    if (ok[At(r)]) {
      const auto& s = q[At(r)];
      row.Num(s.A).Num(s.J).Num(s.Iy).Num(s.Iz).Typed(c.KyText, 7).Typed(c.KzText, 7).Int(c.AxialIgnore, 7);
    } else {
      // A section whose quantities cannot be computed keeps its line, with a dash in place of the
      // values. Leaving the line out would break the rule of one entry for each item. The modulus
      // table follows the same verdict.
      row.Text("   -");
    }
    row.To(out);
  }
  PrintHeadingBlockWrite(out, kSectionModulus, "",
                         Block({ListHeadings({{"", 9}, {"Zy", 12}, {"Zz", 12}}) + "  (" + Unit(u.UnitSectionModulus) + ")"}));
  for (int32_t r = 1; r <= n; ++r) {
    Row row;
    row.Blank(2).Left(Trimmed(model::SectionTable[At(r)].Symbol), 7);
    if (ok[At(r)])
      row.Num(Modulus(q[At(r)].Zy)).Num(Modulus(q[At(r)].Zz));
    else
      row.Text("   -");
    row.To(out);
  }
  Line(out, kSeparator);
}

void RigidZonesWrite(std::string& out) {
  const int32_t n = std::min(H().RigidZoneCount, model::RigidZoneBound);
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kRigidZone, "",
                         Block({"", ListHeadings({{"タイプ", 6}}) + ListHeadingsOf({"λyi", "λyj", "λzi", "λzj"}, 12),
                                "  (y 軸回りの曲げ: λy, z 軸回りの曲げ: λz)",
                                "  (" + Unit(model::UnitLabelsRecord.UnitCoordinate) + ")"}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& c = model::RigidZoneTable[At(r)];
    Row row;
    row.Int(c.TypeNo, 6).Typed(c.LambdaYiText).Typed(c.LambdaYjText).Typed(c.LambdaZiText).Typed(c.LambdaZjText);
    row.To(out);
  }
  Line(out, kSeparator);
}

void EndSpringsWrite(std::string& out) {
  const int32_t n = std::min(H().EndSpringCount, model::EndSpringBound);
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kEndSpring, "", Block({"", ListHeadings({{"タイプ", 6}, {"方法", 5}, {"Kθ", 14}})}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& c = model::EndSpringTable[At(r)];
    Row row;
    // The type number printed here is the one that the end codes 2 to 9 in the member table refer
    // to.
    row.Int(c.TypeNo, 6).Int(c.SpringMethod, 5).Typed(c.KthetaText, 14).To(out);
  }
  Line(out, kSeparator);
}

// Writes three tables with one line per member each, all in table order, so that a member has the
// same position in each of them. Unlike the section tables, each one ends with its own separator.
void MembersWrite(std::string& out) {
  const int32_t n = H().FrameMemberCount;
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kMember, "",
                         Block({"", ListHeadings({{"部材", 6}, {"I端", nodeCell}, {"J端", nodeCell}, {"", 4}}) +
                                        ListHeadingsOf({"Ix", "Iy", "Iz", "Jx", "Jy", "Jz"}, 3) +
                                        ListHeadings({{"", 13}, {"断面", -7}, {"剛域", 6}}),
                                "  (材端条件 I端 x y z, J端 x y z: 0 剛  1 ピン  2-9 材端バネのタイプ)"}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& m = model::FrameMemberTable[At(r)];
    Row row;
    // The end nodes come from two arrays kept beside the member table and not from the record
    // itself. The same row index must therefore address all three.
    row.Int(m.MemberNo, 6).Int(model::MemberNodeI[At(r)], nodeCell).Int(model::MemberNodeJ[At(r)], nodeCell).Blank(4);
    for (int k = 1; k <= 6; ++k) row.Int(m.EndCode[At(k)], 3);
    // The 13 blanks match the empty heading column of that width; change both together or the
    // section and rigid zone columns leave their captions.
    row.Blank(13).Left(Trimmed(m.SectionName), 7).Int(m.RigidZoneNo, 6).To(out);
  }
  Line(out, kSeparator);
  PrintHeadingBlockWrite(out, kMemberAxis, "",
                         Block({"", ListHeadings({{"部材", 6}, {"方法", 5}}) + ListHeadingsOf({"P1", "P2", "P3"}, 12),
                                "  (部材軸の指定方法と値)"}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& m = model::FrameMemberTable[At(r)];
    Row row;
    row.Int(m.MemberNo, 6).Int(m.AxisMethod, 5).Typed(m.AxisP1Text).Typed(m.AxisP2Text).Typed(m.AxisP3Text).To(out);
  }
  Line(out, kSeparator);
  PrintHeadingBlockWrite(out, kMemberCosine, "",
                         Block({"", ListHeadings({{"部材", 6}}) + ListHeadingsOf({"部材長", "Cx", "Cy", "Cz"}, 12),
                                "          (" + Unit(model::UnitLabelsRecord.UnitCoordinate) + ")"}));
  for (int32_t r = 1; r <= n; ++r) {
    double c[3];
    // The length is worked out from the node coordinates at print time. A member with an unknown
    // end node still gets its line, with four zeros.
    const double L = MemberLengthOf(model::MemberNodeI[At(r)], model::MemberNodeJ[At(r)], c);
    Row row;
    row.Int(model::FrameMemberTable[At(r)].MemberNo, 6).Num(L).Num(c[0]).Num(c[1]).Num(c[2]).To(out);
  }
  Line(out, kSeparator);
}

void TrussesWrite(std::string& out) {
  const int32_t n = H().TrussCount;
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kTruss, "",
                         Block({"",
                                ListHeadings({{"部材", 6}, {"I端", nodeCell}, {"J端", nodeCell}, {"", 2}, {"断面", -7},
                                              {"引張材", 6}}),
                                "  (引張材 1: 圧縮力を負担しない)"}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& t = model::TrussTable[At(r)];
    Row row;
    row.Int(t.TrussNo, 6).Int(t.NodeI, nodeCell).Int(t.NodeJ, nodeCell).Blank(2).Left(Trimmed(t.SectionName), 7);
    row.Int(t.TensionOnly, 6).To(out);
  }
  Line(out, kSeparator);
}

void WallsWrite(std::string& out) {
  const int32_t n = H().WallCount;
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kWall, "",
                         Block({"", ListHeadings({{"壁", 6}, {"節点1", nodeCell}, {"節点2", nodeCell}, {"節点3", nodeCell},
                                                  {"節点4", nodeCell}, {"材料", 6}, {"方法", 5}}) +
                                        ListHeadingsOf({"P1", "P2", "P3", "P4"}, 12),
                                "  (方法 0: 厚さ  1: 断面の作図寸法  2: せん断断面積, 断面積, 断面２次モーメント)",
                                "  (節点1 左下  節点2 右下  節点3 左上  節点4 右上)"}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& w = model::WallTable[At(r)];
    Row row;
    row.Int(w.WallNo, 6);
    // The corners are printed in the stored order, which the legend gives as lower left, lower
    // right, upper left, upper right. This is not an order round the panel, so the area
    // calculation for the weights has to swap the last two.
    for (int k = 1; k <= 4; ++k) row.Int(w.WallNode[At(k)], nodeCell);
    row.Int(w.MaterialNo, 6).Int(w.WallMethod, 5);
    for (int k = 1; k <= 4; ++k) row.Typed(w.WallPText[At(k)]);
    row.To(out);
  }
  Line(out, kSeparator);
}

void DistSpringsWrite(std::string& out) {
  const int32_t n = H().DistributedSpringCount;
  if (n <= 0) return;
  PrintHeadingBlockWrite(out, kDistSpring, "",
                         Block({"", ListHeadings({{"部材", 6}, {"方法", 5}}) + ListHeadingsOf({"kx", "ky", "kz", "kθ"}, 12),
                                "  (方法 0: 地盤反力係数 × 接触幅  1: 単位長さ当たり)"}));
  for (int32_t r = 1; r <= n; ++r) {
    const auto& s = model::DistributedSpringTable[At(r)];
    Row row;
    row.Int(s.MemberNo, 6).Int(s.DistSpringMethod, 5).Typed(s.KxText).Typed(s.KyText2).Typed(s.KzText2);
    row.Typed(s.KthetaText2).To(out);
  }
  Line(out, kSeparator);
}

// Sums weight, volume and surface by kind of element, then adds a total line. An element whose
// section, corners or thickness cannot be resolved adds nothing, so it is missing from the figures
// without any mark in the table.
void WeightWrite(std::string& out) {
  const auto& h = H();
  if (h.FrameMemberCount + h.TrussCount + h.WallCount <= 0) return;
  double sums[4][3] = {};  // members, trusses, walls, total: weight, volume, surface
  const model::SectionLookup sections;
  // Adds one line element to the sums of its kind. An area of 0.24 over a length of 5 adds 1.2 to
  // the volume, and a perimeter of 2.0 adds 10 to the surface. An end node that is unknown gives
  // length 0 and so adds zero.
  auto add = [&](int kind, const std::string& section, double L) {
    const int32_t row = sections.Find(section);
    SectionQuantities q;
    if (row == 0 || !SectionQuantitiesOf(row, true, q)) return;
    // The weight the analysis loads, not the stiffness area's.
    sums[kind][0] += model::SectionWeightPerLength(row) * L;
    sums[kind][1] += q.A * L;
    sums[kind][2] += Perimeter(row) * L;
  };
  // Only receives the cosines that the length function always returns; the sums do not use them.
  double c[3];
  for (int32_t r = 1; r <= h.FrameMemberCount; ++r)
    add(0, model::FrameMemberTable[At(r)].SectionName, MemberLengthOf(model::MemberNodeI[At(r)], model::MemberNodeJ[At(r)], c));
  for (int32_t r = 1; r <= h.TrussCount; ++r) {
    const auto& t = model::TrussTable[At(r)];
    add(1, t.SectionName, MemberLengthOf(t.NodeI, t.NodeJ, c));
  }
  for (int32_t r = 1; r <= h.WallCount; ++r) {
    // Walls: the quadrilateral's area times the thickness (methods 0 and 1).
    const auto& w = model::WallTable[At(r)];
    std::array<std::array<double, 3>, 4> p{};
    bool ok = true;
    for (int k = 0; k < 4; ++k) {
      const int32_t nr = NodeRow(w.WallNode[At(k + 1)]);
      // One unknown corner is enough to drop the wall. The flag is only ever cleared inside the
      // loop, so a later valid corner cannot restore it.
      ok = ok && nr != 0;
      if (nr != 0)
        p[At(k)] = {vb::Val(model::NodeXText[At(nr)]), vb::Val(model::NodeYText[At(nr)]),
                    vb::Val(model::NodeZText[At(nr)])};
    }
    if (!ok) continue;
    // Corners 1 2 4 3 go round the panel.
    const auto& a = p[0];
    const auto& b = p[1];
    const auto& d = p[3];
    const auto& e = p[2];
    // Area of a triangle in space, as half the length of the cross product of two of its sides. It
    // needs no particular plane or direction of turning, and a triangle with two equal corners
    // gives 0.
    auto tri = [](const std::array<double, 3>& x, const std::array<double, 3>& y, const std::array<double, 3>& z) {
      const double u[3] = {y[0] - x[0], y[1] - x[1], y[2] - x[2]};
      const double v[3] = {z[0] - x[0], z[1] - x[1], z[2] - x[2]};
      const double cx = u[1] * v[2] - u[2] * v[1], cy = u[2] * v[0] - u[0] * v[2], cz = u[0] * v[1] - u[1] * v[0];
      return std::sqrt(cx * cx + cy * cy + cz * cz) / 2;
    };
    // The panel is cut along the diagonal from corner 1 to corner 4 into the triangles 1-2-4 and
    // 1-4-3. A panel 6 wide and 3 high gives 9 + 9 = 18. Taking the corners in stored order as an
    // outline would make its sides cross.
    const double area = tri(a, b, d) + tri(a, d, e);
    const model::WallThicknessVerdict t = model::WallThicknessOf(w, sections);
    if (!t.refusal.empty()) continue;
    // The weight the analysis loads, walls of given areas (method 2)
    // included: the volume times the unit weight.
    const double volume = model::WallWeightOf(w, p, t.thickness, 1.0);
    sums[2][0] += volume * model::MaterialUnitWeight(w.MaterialNo);
    sums[2][1] += volume;
    // Both faces of the wall count, its edges do not: the 18 of the panel above become 36.
    sums[2][2] += 2 * area;
  }
  // The total can only be formed here, after members, trusses and walls have all been added up;
  // row 3 stays zero until then.
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) sums[3][j] += sums[k][j];
  const auto& u = model::UnitLabelsRecord;
  PrintHeadingBlockWrite(out, kWeight, "",
                         Block({"", ListHeadings({{"", 10},
                                                  {"重量 (" + Unit(u.UnitForce) + ")", 16},
                                                  {"体積 (" + Unit(u.UnitCoordinate) + "3)", 16},
                                                  {"表面積 (" + Unit(u.UnitCoordinate) + "2)", 16}})}));
  // The trailing blanks bring each label to 10 CP932 bytes, the width of the empty first heading
  // column, so that the figures line up.
  const char* names[4] = {"  骨組部材", "  トラス  ", "  壁      ", "  合計    "};
  for (int k = 0; k < 4; ++k) {
    Row row;
    row.Text(names[k]).Num(sums[k][0], 16).Num(sums[k][1], 16).Num(sums[k][2], 16).To(out);
  }
  Line(out, kSeparator);
}

// Shared by the typed and the expanded stress point tables, which differ only in heading, table
// and count.
void PointRowsWrite(std::string& out, const char* heading, const std::vector<model::StressPointRecord>& table,
                    int32_t count) {
  if (count <= 0) return;
  PrintHeadingBlockWrite(out, heading, "",
                         Block({"", ListHeadings({{"部材", 6}, {"方法", 5}}) +
                                        ListHeadingsOf({"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}, 10),
                                "  (方法 0: 分割数  1: I端からの距離  2: 部材長に対する比)",
                                "  (" + Unit(model::UnitLabelsRecord.UnitCoordinate) + ")"}));
  // The size test is a second limit beside the count, as the count comes from the caller and is
  // not capped at the table's bound here.
  for (int32_t r = 1; r <= count && At(r) < table.size(); ++r) {
    const auto& p = table[At(r)];
    Row row;
    row.Int(p.MemberNo, 6).Int(p.PointMethod, 5);
    // Eight values are needed on one line, so these columns are 10 characters wide, the same as in
    // the heading above.
    for (int k = 1; k <= 8; ++k) row.Typed(p.PointText[At(k)], 10);
    row.To(out);
  }
  Line(out, kSeparator);
}

}  // namespace

// The order of these calls is the order of the sections in the file. Each writer decides for
// itself whether its section appears.
void PrintInputSectionsWrite(std::string& out) {
  MaterialsWrite(out);
  NodesWrite(out);
  InclinedWrite(out);
  BoundaryWrite(out);
  SameMoveWrite(out);
  SpringsWrite(out);
  SectionsWrite(out);
  RigidZonesWrite(out);
  EndSpringsWrite(out);
  MembersWrite(out);
  TrussesWrite(out);
  WallsWrite(out);
  DistSpringsWrite(out);
  WeightWrite(out);
  PointRowsWrite(out, kPointsDirect, model::StressPointTable, H().StressPointCount);
  // The derived rows stand past the header's count until the model is saved.
  int32_t derived = H().StressPoint2Count;
  // Starting from the header's count, go on over the rows that are filled in, up to the first one
  // with member number 0 or the end of the table. With a count of 0 and rows 1 to 12 filled,
  // derived becomes 12. The size must be tested before the row is read.
  while (At(derived + 1) < model::StressPoint2Table.size() && model::StressPoint2Table[At(derived + 1)].MemberNo != 0)
    ++derived;
  PointRowsWrite(out, kPointsExpanded, model::StressPoint2Table, derived);
}

// ---- Loads ---------------------------------------------------------------------------

namespace {

// The line that follows the heading in the load sections and tells which definition the rows
// belong to. It is written before the column headings, so a section without it, such as the node
// load sum, has one line less there.
std::string DefinitionLine(int32_t d) {
  Row row;
  row.Text("  荷重定義").Int(d, 5).Text("  ").Text(Trimmed(model::LoadDefinitionTable[At(d)].LoadDefinitionName));
  std::string s(row.Str());
  return s;
}

// Column headings for the fixed-end terms, used by both the self-weight and the member load
// sections. The six captions serve two lines per member, one for each end.
std::vector<std::string> EndTermsBlock(const std::string& what) {
  const auto& u = model::UnitLabelsRecord;
  return Block({"", ListHeadings({{"部材", 6}, {what, 6}}) + ListHeadingsOf({"N", "Qy", "Qz", "Mx", "My", "Mz"}, 12),
                "  (部材座標系, 固定端で材端が節点から受ける力: I端, J端 の順; " + Unit(u.UnitForce) + ", " +
                    Unit(u.UnitMoment) + ")"});
}

void EndTermsRows(std::string& out, int32_t member, const Vec12& f) {
  Row a;
  a.Int(member, 6).Text("   I").Blank(2);
  for (int k = 0; k < 6; ++k) a.Num(f[At(k)]);
  a.To(out);
  Row b;
  b.Blank(6).Text("   J").Blank(2);
  for (int k = 6; k < 12; ++k) b.Num(f[At(k)]);
  b.To(out);
}

// The fixed-end terms the analysis takes for a member's loads, so that the
// lists show those that were used: a member on distributed springs takes
// them through its chain (built once per member), whatever the CMQ flag.
class UsedFixedEndTerms {
 public:
  explicit UsedFixedEndTerms(const AnalysisModel& m) : m_(m) {}
  Vec12 Of(int32_t member, const std::vector<LoadPiece>& pieces, const MemberTemperature* t) {
    // A member without a spring chain is stored too, as an empty optional. Without that entry the
    // build would be tried again for each of its loads.
    auto it = chains_.find(member);
    if (it == chains_.end()) {
      std::optional<SpringChain> chain;
      SpringChain c;
      if (MemberSpringChainBuild(m_, member, c)) chain = std::move(c);
      it = chains_.emplace(member, std::move(chain)).first;
    }
    // A null chain selects the plain case of a member that is not on distributed springs. The
    // temperature pointer may be null as well, as it is for the self-weight.
    return MemberLoadTerms(m_, member, it->second ? &*it->second : nullptr, &pieces, t);
  }

 private:
  // Held by reference, so the model must outlive this object and its members must not change while
  // cached chains are in use.
  const AnalysisModel& m_;
  // The key is the member's position in the model's member array, counted from 0, not the number
  // the user gave it.
  std::map<int32_t, std::optional<SpringChain>> chains_;
};

void NodeLoadsWrite(std::string& out, int32_t d, int kind) {
  const auto& table = kind == 0 ? model::NodeLoadTable : model::ExpandedNodeLoadTable;
  const int32_t count = kind == 0 ? H().NodeLoadTotal : H().ExpandedNodeLoadCount;
  // The matching rows are gathered before anything is written, so a definition without node loads
  // leaves no empty section. The pointers refer into the table, which must not change until the
  // rows are printed.
  std::vector<const model::NodeLoadRecord*> rows;
  for (int32_t r = 1; r <= count && At(r) < table.size(); ++r)
    if (table[At(r)].LoadDef == d) rows.push_back(&table[At(r)]);
  if (rows.empty()) return;
  const auto& u = model::UnitLabelsRecord;
  PrintHeadingBlockWrite(out, kNodeLoads[kind], DefinitionLine(d),
                         Block({"", ListHeadings({{"節点", 6}}) + ListHeadingsOf({"P1", "P2", "P3", "M1", "M2", "M3"}, 12),
                                "  (全体座標系, " + Unit(u.UnitForce) + ", " + Unit(u.UnitMoment) + ")"}));
  double sum[6] = {};
  for (const auto* rec : rows) {
    Row row;
    row.Int(rec->LoadNode, 6);
    for (int k = 1; k <= 6; ++k) {
      row.Typed(rec->LoadValueText[At(k)]);
      // The sums are formed from the same texts that are printed. The moment columns add up only
      // the typed moments; the forces' moments about some point are not included.
      sum[k - 1] += vb::Val(rec->LoadValueText[At(k)]);
    }
    row.To(out);
  }
  Line(out, kSeparator);
  PrintHeadingBlockWrite(out, kNodeLoadSum[kind], "",
                         Block({"", ListHeadings({{"", 6}}) + ListHeadingsOf({"P1", "P2", "P3", "M1", "M2", "M3"}, 12),
                                "  (" + Unit(u.UnitForce) + ", " + Unit(u.UnitMoment) + ")"}));
  Row total;
  // The label fills the six characters where other lines have their node number, which keeps the
  // sums under the columns of the loads.
  total.Text("   SUM");
  for (double v : sum) total.Num(v);
  total.To(out);
  Line(out, kSeparator);
}

void CmqLoadsWrite(std::string& out, int32_t d) {
  std::vector<const model::CmqLoadRecord*> rows;
  for (int32_t r = 1; r <= H().CmqLoadTotal && At(r) < model::CmqLoadTable.size(); ++r)
    if (model::CmqLoadTable[At(r)].LoadDef == d) rows.push_back(&model::CmqLoadTable[At(r)]);
  if (rows.empty()) return;
  PrintHeadingBlockWrite(out, kCmqLoads, DefinitionLine(d),
                         Block({"", ListHeadings({{"部材", 6}}) + ListHeadingsOf({"Moy", "Moz", "iMy", "iMz", "iQx", "iQy", "iQz"}, 12),
                                ListHeadings({{"", 30}}) + ListHeadingsOf({"jMy", "jMz", "jQx", "jQy", "jQz"}, 12) + "  (" +
                                    Unit(model::UnitLabelsRecord.UnitForce) + ", " +
                                    Unit(model::UnitLabelsRecord.UnitMoment) + ")"}));
  for (const auto* rec : rows) {
    Row a;
    a.Int(rec->MemberNo, 6);
    for (int k = 1; k <= 7; ++k) a.Typed(rec->CmqValueText[At(k)]);
    a.To(out);
    Row b;
    b.Blank(30);
    for (int k = 8; k <= 12; ++k) b.Typed(rec->CmqValueText[At(k)]);
    b.To(out);
  }
  Line(out, kSeparator);
}

// The member-load rows of a definition and the engine's reduction of each
// (the definition's member loads hold the direct rows, then the expanded
// ones, each row of type 0 to 12 once, in table order).
void MemberLoadsWrite(std::string& out, const AnalysisModel& m, int32_t d, std::size_t& next, UsedFixedEndTerms& used) {
  // Definitions count from 1 in the tables and from 0 in the analysis model. The caller makes sure
  // that the definition exists in both.
  const LoadDefinition& def = m.definitions[At(d - 1)];
  for (int kind = 0; kind < 2; ++kind) {
    const auto& table = kind == 0 ? model::MemberLoadTable : model::ExpandedMemberLoadTable;
    const int32_t count = kind == 0 ? H().MemberLoadTotal : H().ExpandedMemberLoadCount;
    std::vector<const model::MemberLoadRecord*> rows;
    for (int32_t r = 1; r <= count && At(r) < table.size(); ++r)
      if (table[At(r)].LoadDef == d) rows.push_back(&table[At(r)]);
    // This goes on to the next kind and does not return: a definition with no direct rows may
    // still have expanded ones.
    if (rows.empty()) continue;
    PrintHeadingBlockWrite(out, kMemberLoads[kind], DefinitionLine(d),
                           Block({"", ListHeadings({{"部材", 6}, {"基準", 5}, {"タイプ", 7}, {"方向", 5}, {"倍率", 12}, {"", 2},
                                                    {"記号", -7}, {"単位荷重値", 12}}) +
                                          ListHeadingsOf({"P1", "P2", "P3", "P4", "P5", "P6"}, 12),
                                  "  (基準 1: 位置は部材長に対する比  方向 1-3 部材座標系  4-6 全体座標系 投影長さ当たり  7-9 全体座標系)"}));
    // The terms are collected while the load rows are printed, because they belong in a separate
    // section that can start only after this one is closed.
    std::vector<std::pair<int32_t, Vec12>> terms;
    for (const auto* rec : rows) {
      Row row;
      row.Int(rec->MemberNo, 6).Int(rec->LengthBasis, 5).Int(rec->LoadType, 7).Int(rec->LoadDirection, 5);
      row.Typed(rec->FactorText).Blank(2).Left(Trimmed(rec->UnitLoadSymbol), 7).Num(rec->UnitLoadValue);
      for (int k = 1; k <= 6; ++k) row.Typed(rec->MemberLoadPText[At(k)]);
      row.To(out);
      const model::MemberLoadType* type = model::MemberLoadTypeOf(rec->LoadType);
      // A row whose type is unknown or not analysed has no counterpart among the definition's
      // member loads, so it must leave the cursor where it is. If it moved the cursor, each later
      // row would show the terms of another load. With rows A, B, C and B not analysed, A takes
      // entry 0 and C takes entry 1.
      if (type == nullptr || !type->analysed || next >= def.member.size()) continue;
      // The cursor runs on from the direct rows into the expanded ones: after three analysed
      // direct rows, the first expanded row takes entry 3. This is why the caller owns it and both
      // kinds are handled in this order.
      const MemberLoad& ml = def.member[next++];
      terms.push_back({m.members[At(ml.member)].number, used.Of(ml.member, ml.pieces, &ml.temperature)});
    }
    Line(out, kSeparator);
    PrintHeadingBlockWrite(out, kMemberLoadCmq[kind], DefinitionLine(d), EndTermsBlock(""));
    for (const auto& t : terms) EndTermsRows(out, t.first, t.second);
    Line(out, kSeparator);
  }
}

void SelfWeightWrite(std::string& out, const AnalysisModel& m, int32_t d, UsedFixedEndTerms& used) {
  const LoadDefinition& def = m.definitions[At(d - 1)];
  if (def.selfWeight < 1 || def.selfWeight > 3 || m.members.empty()) return;
  Vec3 g{};
  // Self-weight code 1 acts along global -Z, code 2 along +X and code 3 along +Y. For code 2 the
  // index is 2 - 2 = 0, for code 3 it is 1. Any other code has already returned above.
  g[def.selfWeight == 1 ? 2 : def.selfWeight - 2] = def.selfWeight == 1 ? -1 : 1;
  PrintHeadingBlockWrite(out, kSelfWeightCmq, "", EndTermsBlock(""));
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const FrameMember& f = m.members[i];
    // A member without weight gets no lines in this section, so its lines cannot be matched to
    // members by counting; the member number has to be read.
    if (f.weightPerLength == 0) continue;
    MemberLoad ml;
    LoadPiece p;
    p.kind = LoadPiece::DistForce;
    p.x2 = f.L;
    for (int r = 0; r < 3; ++r) {
      // The global direction is projected on the member's axis r by a dot product, since the terms
      // are in member coordinates. With an axis of (0, 0, 1), code 1 and a weight of 2.5 per
      // length, the load along that axis is -2.5; an axis at right angles to the direction gets 0.
      const double c = f.axes[At(r)][0] * g[0] + f.axes[At(r)][1] * g[1] + f.axes[At(r)][2] * g[2];
      p.v1[At(r)] = p.v2[At(r)] = c * f.weightPerLength;
    }
    ml.pieces.push_back(p);
    EndTermsRows(out, f.number, used.Of(static_cast<int32_t>(i), ml.pieces, nullptr));
  }
  Line(out, kSeparator);
}

}  // namespace

// Writes the unit loads once, then all sections of one definition before those of the next.
void PrintLoadSectionsWrite(std::string& out, const AnalysisModel& m) {
  const auto& h = H();
  const int32_t units = std::min(h.UnitLoadCount, model::UnitLoadBound);
  if (units > 0) {
    PrintHeadingBlockWrite(out, kUnitLoad, "",
                           Block({"", ListHeadings({{"", 2}, {"記号", -7}, {"長期", 12}, {"地震", 14}, {"", 2}, {"コメント", -8}}),
                                  "  (" + Unit(model::UnitLabelsRecord.UnitAreaLoad) + ")"}));
    for (int32_t r = 1; r <= units; ++r) {
      const auto& u = model::UnitLoadTable[At(r)];
      Row row;
      row.Blank(2).Left(Trimmed(u.Symbol), 7).Typed(u.LongTermText, 12).Typed(u.SeismicText, 14).Text("  ");
      row.Text(Trimmed(u.UnitLoadComment)).To(out);
    }
    Line(out, kSeparator);
  }
  // Created outside the loop so that a member's spring chain is built once for the whole file, not
  // once per definition.
  UsedFixedEndTerms used(m);
  // Both limits are needed: the table is read by d and the model's definitions by d - 1, and the
  // two counts need not agree.
  for (int32_t d = 1; d <= h.LoadDefinitionCount && At(d) <= m.definitions.size(); ++d) {
    const auto& rec = model::LoadDefinitionTable[At(d)];
    // Every definition reached gets this section, even if it holds no loads at all. Here the
    // definition's data form the body of the section, so its line is longer than the one the load
    // sections repeat.
    Line(out, kDefinition);
    Row row;
    row.Text("  荷重定義").Int(d, 5).Text("  強制変位").Int(rec.ForcedDisplacement, 2).Text("  温度荷重");
    row.Int(rec.TemperatureLoad, 2).Text("  自重").Int(rec.SelfWeight, 2).Text("  ");
    row.Text(Trimmed(rec.LoadDefinitionName)).To(out);
    Line(out, kSeparator);
    SelfWeightWrite(out, m, d, used);
    NodeLoadsWrite(out, d, 0);
    NodeLoadsWrite(out, d, 1);
    CmqLoadsWrite(out, d);
    // The cursor starts again at 0 for each definition, because it points into that definition's
    // own member loads.
    std::size_t next = 0;
    MemberLoadsWrite(out, m, d, next, used);
  }
}

namespace printfile {

// Always writes its section, whatever the model holds. The result order is passed in because it
// belongs to the printing and not to the model header.
void ControlWrite(std::string& out, PrintOrder order) {
  const auto& h = H();
  Line(out, kControl);
  Line(out, Labeled("タイトル", Trimmed(h.ModelTitle)));
  Line(out, Labeled("単位系", std::to_string(h.UnitSystem) + "  " + model::UnitSystemCaption));
  Line(out, Labeled("重力加速度", Trimmed(h.SiFactorText)));
  Line(out, Labeled("ＣＭＱに剛域を考慮", std::to_string(h.CmqRigidZoneFlag)));
  Line(out, Labeled("ねじり剛性を無視", std::to_string(h.TorsionIgnoreFlag)));
  Line(out, Labeled("形状係数の自動計算", std::to_string(h.ShapeFactorAutoFlag)));
  Line(out, Labeled("引張材の収束計算回数", std::to_string(h.TensionIterationCount)));
  // Counted by the rule that writes the reaction lines, whatever the header
  // held: the result list reads that many lines per case.
  const model::SupportCounts supports = model::SupportCountsOfNodes();
  const struct {
    const char* label;
    int32_t count;
  } counts[] = {{"節点数", h.NodeCount},           {"支点数", supports.supports},
                {"弾性支持節点数", supports.springs}, {"骨組部材数", h.FrameMemberCount},
                {"トラス部材数", h.TrussCount},     {"壁エレメント数", h.WallCount},
                {"分布バネ数", h.DistributedSpringCount}, {"材料数", h.MaterialCount},
                {"断面数", h.SectionCount},         {"荷重定義数", h.LoadDefinitionCount},
                {"解析ケース数", h.AnalysisCaseCount}};
  // Labels and values go through the same padding as the lines above, so all values start in the
  // same column.
  for (const auto& c : counts) Line(out, Labeled(c.label, std::to_string(c.count)));
  // The result lists read the order from the 30th character of this line.
  std::string orderLine = "結果の出力順";
  // This line is padded by characters, not by CP932 bytes as the labels above are, because it is
  // read by character position. The text has 6 characters and gets 23 blanks, which puts the order
  // at the 30th, counted without the two leading blanks added below.
  orderLine.append(At(29 - text::CharCount(orderLine)), ' ');
  Line(out, "  " + orderLine + (order == PrintOrder::ByCase ? "解析ケース毎" : "節点・要素毎"));
  Line(out, kSeparator);
}

}  // namespace printfile

}  // namespace zelk::engine
