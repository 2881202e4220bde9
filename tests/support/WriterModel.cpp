/*
 * Fills the global model tables with one fixed model that mixes ordinary rows with odd ones:
 * negative numbers, empty names, repeated keys, all-zero loads. The builder resets the tables
 * first, because the Add helpers append by raising their own counts and rows left from an earlier
 * model would push the new ones down. Tables without such a helper are written by row, with the
 * count raised in place or set by hand. Members, trusses, walls and loads name nodes by number and
 * sections by symbol, so changing a number or symbol in one block means following it through the
 * later ones.
 */
#include "support/WriterModel.h"

namespace zelk::model::writer_test {

namespace {

// Overwrites one row of the user design sections: each field in the two pointer lists gets either
// the caller's value or an empty default, so nothing of the row's former content survives in them.
// The row must already lie inside the table that FreshModel grew, and DesignSectionCount is left
// to the caller.
void SetDesignSection(int32_t row, const std::vector<std::string>& s, const std::vector<int32_t>& n) {
  // s: the 30 text fields in file order; n: the 20 integer fields in file order.
  DesignSectionRecord& r = UserDesignSections[static_cast<std::size_t>(row)];
  // The order of these pointers decides which field a position in s reaches. For SRC1 below, s[10]
  // = "500" goes to ShapeXH, s[17] = "400" to ShapeYH and s[24] = "120" to DirectA. Moving an
  // entry here silently moves the values of the callers' lists.
  std::string* texts[] = {&r.Symbol,         &r.ConcreteFc,     &r.RcWidth,        &r.RcDepth,
                          &r.RcDt,           &r.ShearBarPitch,  &r.SlabBarAreaTop, &r.SlabBarAreaBottom,
                          &r.FlangeSteelGrade, &r.WebSteelGrade, &r.ShapeXH,       &r.ShapeXB,
                          &r.ShapeXT1,       &r.ShapeXT2,       &r.ShapeXR,        &r.ShapeXEx,
                          &r.ShapeXEy,       &r.ShapeYH,        &r.ShapeYB,        &r.ShapeYT1,
                          &r.ShapeYT2,       &r.ShapeYR,        &r.ShapeYEx,       &r.ShapeYEy,
                          &r.DirectA,        &r.DirectZX,       &r.DirectZY,       &r.DirectAWX,
                          &r.DirectAWY,      &r.DirectIX,       &r.DirectIY,       &r.SrcFlangeAreaX,
                          &r.SrcFlangeAreaY, &r.BPrimeX,        &r.BPrimeY};
  // A short list is filled up with empty texts: G1 passes six, so everything from SlabBarAreaTop
  // onward becomes "". The texts are stored as given, without fixed-width padding.
  for (std::size_t k = 0; k < std::size(texts); ++k) *texts[k] = k < s.size() ? s[k] : "";
  // The first number is the kind code and goes through DesignKindOf; an empty list counts as code
  // 0.
  r.MemberKind = design::DesignKindOf(n.empty() ? 0 : n[0]);
  // Same contract as the text list, but starting at the second number, since the kind was taken
  // above.
  int32_t* numbers[] = {&r.ConcreteKind,    &r.MainBarGrade,  &r.MainBarDiameter,
                        &r.MainBarCount1, &r.MainBarCount2,   &r.ShearBarGrade, &r.ShearBarDiameter,
                        &r.ShearBarCountX, &r.ShearBarCountY, &r.SlabBarGrade,  &r.ShapeX,
                        &r.ShapeY,        &r.TensionMember,   &r.ConcreteFilling};
  // Hence the shift by one: for SYM, n[11] = -1 lands in numbers[10], ShapeX, and n[13] = 1 in
  // numbers[12], TensionMember. Numbers not supplied become 0.
  for (std::size_t k = 0; k < std::size(numbers); ++k) *numbers[k] = k + 1 < n.size() ? n[k + 1] : 0;
}

}  // namespace

// Builds the whole model in the global tables. It can be called repeatedly, as it starts from
// FreshModel; the row numbers, texts and order below are all part of the expected result, so an
// edit here goes together with the fixture.
void BuildFullModel() {
  FreshModel();
  // AddLoadDefinition raises this count before storing, so starting from 0 puts the first
  // definition in row 1 whatever count FreshModel leaves. The loads and cases below rely on
  // definitions 1 to 3 being those rows.
  ModelHeader.LoadDefinitionCount = 0;
  ModelHeaderRecord& h = ModelHeader;

  // Comments are appended in call order, not by section code. Code 3 therefore sits in rows 2 and
  // 21 with other codes between, while the three lines of code 22 are adjacent. Several texts
  // carry commas, quotes or Japanese characters.
  AddComment(0, "ヘッダーのコメント");
  AddComment(3, "節点のコメント");
  AddComment(1, "title note");
  AddComment(2, "control, with comma");
  AddComment(28, "m-control note");
  AddComment(29, "m-material note");
  AddComment(9, "断面");
  AddComment(30, "m-section note");
  AddComment(12, "部材");
  AddComment(32, "sp2 note");
  AddComment(23, "design load note");
  AddComment(24, "ai note");
  AddComment(17, "ld note");
  AddComment(18, "fnode note");
  AddComment(26, "fnode2 note");
  AddComment(31, "panel note");  // M-PANEL comments are not written
  AddComment(21, "case note");
  AddComment(22, "end note");
  AddComment(22, "\"trailer, with comma\"");  // trailer lines are kept as read
  AddComment(22, "最後");
  AddComment(3, "second node note");
  AddComment(20, "fmember note");
  AddComment(27, "\"quoted\" start");
  AddComment(19, "cmq note");
  AddComment(25, "plane note");

  // The title holds a comma and double-byte characters inside a fixed-width field.
  h.ModelTitle = Fixed("Say hi, 架構", 40);
  h.CmqRigidZoneFlag = 1;
  h.TorsionIgnoreFlag = 0;
  h.ShapeFactorAutoFlag = 1;
  h.UnitSystem = 12;
  h.SiFactorText = Fixed("9.8", 12);
  h.TensionIterationCount = 10;

  DesignControlRecord& c = DesignControl;
  c.DesignCaseLayout = 3;
  c.LongTermCase = 1;
  c.CaseXPlus = 2;
  c.CaseXMinus = 3;
  c.CaseYPlus = 4;
  c.CaseYMinus = 5;
  c.DesignMethod = 1;
  c.LongTermEndPosition = 1;
  c.HorizontalEndPosition = 2;
  c.MembersPerSymbol = 0;
  c.ListingLinesPerPage = 130;
  c.RcBeamShearMethod = 2;
  // The leading blank is part of the value; design control texts are assigned without Fixed, so
  // they stay exactly as typed.
  c.RcBeamQeFactor = " 2.5";
  c.RcBeamMyFactor = "1.2";
  c.RcBeamDt = "50";
  c.RcBeamAngleLimit = "200";
  c.RcColumnShearMethod = 0;
  c.RcColumnQeFactor = "1.5";
  c.RcColumnMyFactor = "1.25";
  c.RcColumnNeFactor = "1.5";
  c.RcColumnPwMin = "0.3";
  c.RcColumnDt = "65";
  c.SteelBeamWebBending = 1;
  c.SteelBeamFlag2 = 1;
  c.SteelBeamFlangeHoles = 0;
  c.SteelBeamWebHoles = 0;
  c.SteelBeamBoltDiameter = "22";
  c.SteelBeamWebReduction = "20";
  c.SteelBeamBracingKind = 3;
  c.SteelBeamBracingSpacing = "1500";
  c.SteelBeamAngleLimit = "250";
  c.SteelColumnWebBending = 1;
  c.SteelColumnFlag2 = 1;
  c.SteelColumnFlangeHoles = 0;
  c.SteelColumnWebHoles = 1;
  c.SteelColumnBoltDiameter = "24";
  c.SteelColumnWebReduction = "10";
  c.SteelColumnBucklingX = "1.2";
  c.SteelColumnBucklingY = "0.8";

  // Row order differs from number order: node 12 is in row 3, node 100000 in row 4 and node 5 in
  // row 5. Forms such as "1.50" and "-3.5E3" keep their spelling in the text arrays, while the
  // numeric arrays get 1.5 and -3500.
  AddNode({1, "0", "0", "0", "", 1, 0, 1500, "", 120, ""});
  AddNode({2, "6000", "0", "0", "15", 1, 2.5, 0.5, "10", 0, "ＰＡ"});
  AddNode({12, "6000", "0", "3500.5", "", 2, 0, 0, "", 0, ""});
  AddNode({100000, "1.50", "-3.5E3", "3500.0", "", 0, -0.25, 12.345, "", 1.23456789012e11, ""});
  AddNode({5, "0", "6000", "0", "", 2, 0, 0, "", 0, ""});

  // The count is raised inside the subscript, so rows start at 1. NodeNo takes the node's number,
  // not its row.
  InclinedNodeRecord& ir = InclinedNodeTable[++h.InclinedNodeCount];
  ir.NodeNo = 5;
  ir.Eta1X = Fixed("0.7071", 12);
  ir.Eta1Y = Fixed("0.7071", 12);
  ir.Eta1Z = Fixed("0", 12);
  ir.Eta2X = Fixed("-0.7071", 12);
  ir.Eta2Y = Fixed("0.7071", 12);
  ir.Eta2Z = Fixed("0", 12);

  // The first argument is a row of the node table, not a node number. Rows 1, 2 and 5 happen to
  // hold nodes 1, 2 and 5, but node 12 would need row 3.
  SetBoundary(1, {1, 1, 1, 0, 0, 0}, {"", "", "", "", "", ""});
  // Values are stored whatever the code beside them: the fourth direction has code 0 and yet the
  // value "1".
  SetBoundary(2, {3, 1, 4, 0, 0, 2}, {"9", "5", "700", "1", "", "12"});
  SetBoundary(5, {0, 0, 2, 0, 0, 0}, {"", "", "1000", "", "", ""});

  // The groups cover positive and negative representatives, 3, 13, 0 and 12 dependents, and one
  // group whose direction flags are all zero. Group 7 also lists 7 among its own dependents.
  AddSameMove(101, {1, 1, 0, 0, 0, 1}, {102, 103, 104});
  AddSameMove(-101, {1, 1, 0, 0, 0, 1}, {102, 103, 104});
  AddSameMove(7, {0, 0, 1, 0, 0, 0}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13});
  AddSameMove(12, {1, 0, 0, 0, 0, 0}, {});
  AddSameMove(-12345, {0, 0, 0, 0, 0, 0},
              {201, 202, 203, 204, 205, 206, 207, 208, 209, 210, 211, 212});

  // Sections refer to a material by MaterialNo, so the second one is used as 12 although it sits
  // in row 2. Its shear modulus and expansion texts are not set here and keep what FreshModel
  // left.
  MaterialRecord& m1 = MaterialTable[++h.MaterialCount];
  m1.MaterialNo = 1;
  m1.YoungText = Fixed("205000", 12);
  m1.ShearModulusText = Fixed("79000", 12);
  m1.ExpansionText = Fixed("0.000012", 12);
  m1.PoissonText = Fixed("0.3", 12);
  m1.UnitWeightText = Fixed("77", 12);
  m1.MaterialName = Fixed("鋼材", 20);
  MaterialRecord& m2 = MaterialTable[++h.MaterialCount];
  m2.MaterialNo = 12;
  m2.YoungText = Fixed("21000", 12);
  m2.PoissonText = Fixed("0.2", 12);
  m2.UnitWeightText = Fixed("24", 12);
  m2.MaterialName = Fixed("Fc21", 20);

  DesignMaterialRecord& dm = DesignMaterial;
  dm.ConcreteKind = 2;
  dm.ConcreteFc = "24";
  dm.BeamMainBarGrade = 5;
  dm.BeamMainBarDiameter = 22;
  dm.BeamShearBarGrade = 4;
  dm.BeamShearBarDiameter = 13;
  dm.ColumnMainBarGrade = 6;
  dm.ColumnMainBarDiameter = 25;
  dm.ColumnShearBarGrade = 4;
  dm.ColumnShearBarDiameter = 13;
  dm.SlabBarGrade = 3;
  dm.BeamFlangeSteelGrade = "4";
  dm.BeamWebSteelGrade = "1";
  dm.ColumnFlangeSteelGrade = "235";
  dm.ColumnWebSteelGrade = "5";
  dm.YoungRatioText = "15";

  // The eight texts reach as far as Ky and Kz, both "1.2"; the remaining four are stored blank.
  AddSection({"C1", 1, 1, 1, {"600", "600", "", "", "", "", "1.2", "1.2"}, 0, 0, {}, ""});
  AddSection({"G1", 12, 2, 6,
              {"400", "200", "8", "13", "13", "0.5", "1.0", "", "1", "2", "1190", "174"}, 1, 5,
              {"400", "200", "8", "13"}, "大梁 G1 400x200"});
  // These symbols consist of digits but are ordinary section names here: members 5 and 7 and truss
  // 4 use them as text.
  AddSection({"9998", 1, 8, 0, {"1", "1", "1", "1"}, 0, 0, {}, ""});
  AddSection({"9999", 1, 8, 0, {"1", "1", "1", "1"}, 0, 0, {}, ""});
  AddSection({"T1", 1, 5, 0, {"10"}, 0, 0, {}, ""});

  // SetDesignSection does not count, so this must equal the highest row filled below.
  DesignControl.DesignSectionCount = 3;
  // Texts: symbol, Fc, B, D, dt, pitch, slab top, slab bottom, flange, web, X shape
  // H..ey (7), Y shape H..ey (7), sA, ZX, ZY, AWX, AWY, iX, iY, sAcX, sAcY, b'X, b'Y.
  // Numbers: kind, concrete, main grade, main diameter, counts (2), shear grade,
  // shear diameter, legs (2), slab grade, X shape, Y shape, tension, filling.
  SetDesignSection(1, {"G1", "24", "400", "700", "70", "200"},
                   {1, 0, 5, 22, 4, 3, 4, 10, 2, 2, 0, 0, 0, 0, 0});
  // The fullest of the three rows, giving all 35 texts and all 15 numbers; it shows how a complete
  // list lines up with the pointer order.
  SetDesignSection(2,
                   {"SRC1", "27", "800", "800", "", "100", "1.5", "1.5", "4", "1",
                    "500", "200", "10", "16", "13", "", "", "400", "200", "8", "13", "13", "", "",
                    "120", "3000", "900", "50", "40", "20", "5", "12.5", "12.5", "300", "300"},
                   {6, 1, 5, 25, 5, 5, 4, 13, 4, 4, 0, 5, 11, 0, 2});
  // Only the symbol is given as text. Among the numbers, the X shape is -1 and the tension flag 1.
  SetDesignSection(3, {"SYM"}, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, -1, 0, 1, 0});

  // Member 1 below selects this row through its rigid zone number 1.
  RigidZoneRecord& rz = RigidZoneTable[++h.RigidZoneCount];
  rz.TypeNo = 1;
  rz.LambdaYiText = Fixed("0.5", 12);
  rz.LambdaYjText = Fixed("0.5", 12);
  rz.LambdaZiText = Fixed("0", 12);
  rz.LambdaZjText = Fixed("", 12);

  EndSpringRecord& es = EndSpringTable[++h.EndSpringCount];
  es.TypeNo = 2;
  es.SpringMethod = 1;
  es.KthetaText = Fixed("1.0E5", 12);

  AddMember({1, 1, 12, {0, 0, 0, 1, 1, 1}, "G1", 1, 0, {"0", "0", "0", "0", "0"},
             {"G1", "", "G1M", "", "G1J"}, {"100", "110", "120", "130"}, "", "", "1", "2"});
  // The opposite pattern to member 1: symbols at the two joints only, each with a joint position
  // of "300".
  AddMember({5, 1, 2, {0, 0, 0, 0, 0, 0}, "9998", 0, 1, {"90", "", "", "0", "0"},
             {"", "DJ1", "", "DJ2", ""}, {"", "", "", ""}, "300", "300", "", ""});
  // Members 7, 8 and 9 give a position for just one joint and no design symbols; the first is the
  // very small "0.00001".
  AddMember({7, 2, 12, {0, 0, 0, 0, 0, 0}, "9999", 0, 0, {"0", "0", "0", "0", "0"},
             {"", "", "", "", ""}, {"", "", "", ""}, "0.00001", "", "", ""});
  AddMember({8, 5, 1, {0, 0, 0, 0, 0, 0}, "C1", 0, 0, {"0", "0", "0", "0", "0"},
             {"", "", "", "", ""}, {"", "", "", ""}, "", "250", "", ""});
  AddMember({9, 2, 5, {0, 0, 0, 0, 0, 0}, "C1", 0, 0, {"0", "0", "0", "0", "0"},
             {"", "", "", "", ""}, {"", "", "", ""}, "450.5", "", "", ""});

  // Trusses have their own table and number map, so numbers 3 and 4 are rows 1 and 2 there.
  AddTruss(3, 1, 5, "T1", 1, "0", "0", "TD", "1.0", "");
  AddTruss(4, 2, 5, "9998", 0, "", "", "", "", "");

  // No helper exists for walls, so the count, the record and the number map are all set by hand.
  // Element 0 of WallNode is a filler; the corners 1, 2, 5 and 12 occupy elements 1 to 4.
  WallRecord& wall = WallTable[++h.WallCount];
  wall.WallNo = 1;
  wall.WallNode = {0, 1, 2, 5, 12};
  wall.MaterialNo = 1;
  wall.WallMethod = 1;
  wall.WallPText[1] = Fixed("T1", 12);
  wall.WallPText[2] = Fixed("150", 12);
  WallIndexByNumber[1] = 1;

  DistributedSpringRecord& ds = DistributedSpringTable[++h.DistributedSpringCount];
  ds.MemberNo = 1;
  ds.DistSpringMethod = 0;
  ds.KxText = Fixed("100", 12);
  ds.KthetaText2 = Fixed("0", 12);

  // Stored with member 5 before member 1, so table order and member order differ.
  StressPointRecord& sp1 = StressPointTable[++h.StressPointCount];
  sp1.MemberNo = 5;
  sp1.PointMethod = 0;
  sp1.PointText[1] = Fixed("4", 10);
  StressPointRecord& sp2 = StressPointTable[++h.StressPointCount];
  sp2.MemberNo = 1;
  sp2.PointMethod = 2;
  sp2.PointText[1] = Fixed("0.25", 10);
  sp2.PointText[2] = Fixed("0.5", 10);
  sp2.PointText[3] = Fixed("0.75", 10);

  // The symbols are padded to width 6, the same width MemberLoad and the plane load use for their
  // references to them.
  UnitLoadRecord& u1 = UnitLoadTable[++h.UnitLoadCount];
  u1.Symbol = Fixed("DL", 6);
  u1.LongTermText = Fixed("3.0", 12);
  u1.SeismicText = Fixed("2.5", 12);
  u1.UnitLoadComment = Fixed("床 A", 20);
  UnitLoadRecord& u2 = UnitLoadTable[++h.UnitLoadCount];
  u2.Symbol = Fixed("LL", 6);
  u2.LongTermText = Fixed("1.8", 12);
  u2.SeismicText = Fixed("0.6", 12);

  // Group weights are plain inputs, not sums over nodes: nodes 1 and 2 of group 1 carry 0 + 2.5
  // long-term, while the group holds 1234.5.
  SeismicBasicDataRecord& sb = SeismicBasicData;
  sb.SeismicFlag = 1;
  sb.BuildingHeightText = Fixed("12.5", 12);
  sb.ZoneFactorText = Fixed("1.0", 6);
  sb.SoilType = 2;
  sb.BaseShearText = Fixed("0.2", 6);
  sb.PeriodAlphaText = Fixed("0.0", 6);
  SeismicGroupRecord& g1 = SeismicGroupTable[++h.SeismicGroupCount];
  g1.GroupNo = 1;
  g1.StoreyHeightText = Fixed("3.5", 6);
  g1.GroupLongTermWeight = 1234.5;
  g1.GroupSeismicWeight = 1500;
  g1.FloorArea = 120;
  g1.SeismicCoefficient = 0.12345;
  SeismicGroupRecord& g2 = SeismicGroupTable[++h.SeismicGroupCount];
  g2.GroupNo = 2;
  g2.StoreyHeightText = Fixed("4.0", 6);
  g2.GroupLongTermWeight = 0;
  g2.GroupSeismicWeight = 0.5;
  g2.FloorArea = 99.5;
  g2.SeismicCoefficient = 0.2;

  // A definition's number is its row, so these become 1, 2 and 3; the third has an empty name.
  AddLoadDefinition(0, 0, 1, "固定荷重", 0);
  AddLoadDefinition(1, 0, 0, "地震 X", 3);
  AddLoadDefinition(0, 0, 2, "", 0);

  // Nodal loads in table order; the all-zero ones go on save.
  NodeLoadTable[1] = NodeLoad(1, 1, {"0", "", " 0.0", "", "", ""});
  // Rows 1 and 4 hold just blanks and spellings of zero such as " 0.0". This row and rows 3 and 5
  // have a real value, in row 5 as small as 1E-3.
  NodeLoadTable[2] = NodeLoad(2, 12, {"0", "0", "-10.5", "", "", ""});
  NodeLoadTable[3] = NodeLoad(2, 2, {"", "5", "", "", "", "1.5"});
  NodeLoadTable[4] = NodeLoad(1, 5, {"0.0", "", "", "", "", "0"});
  NodeLoadTable[5] = NodeLoad(2, 5, {"0", "0", "0", "0", "0", "1E-3"});
  h.NodeLoadTotal = 5;

  // The member number is stored negative, as given. The twelve values are simply 1 to 12, so any
  // swap of positions shows up.
  CmqLoadRecord& cmq = CmqLoadTable[1];
  cmq.LoadDef = 1;
  cmq.MemberNo = -5;
  for (int k = 1; k <= 12; ++k) cmq.CmqValueText[static_cast<std::size_t>(k)] = Fixed(std::to_string(k), 12);
  h.CmqLoadTotal = 1;

  // The unit value 3 is passed in, not looked up; it agrees with the long-term "3.0" of DL above.
  MemberLoadTable[1] = MemberLoad(1, 1, 0, 12, 3, "1.5", "DL", 3, {"0", "6000", "", "", "", ""});
  MemberLoadTable[2] = MemberLoad(2, 9, 1, 1, 1, "", "", 0, {"2.5", "", "", "", "", ""});
  h.MemberLoadTotal = 2;

  PlaneLoadRecord& pl = PlaneLoadTable[1];
  pl.LoadDef = 1;
  pl.PlaneLoadNo = 1;
  pl.Transfer = 2;
  pl.DivisionDirection = 1;
  pl.DivisionCount = 3;
  pl.AreaUnitLoad = Fixed("DL", 6);
  pl.BeamUnitLoad = Fixed("LL", 6);
  pl.PanelNode = {0, 1, 2, 5, 12};
  PlaneLoadTable[2].LoadDef = 1;  // a row without a floor-load number: neither counted nor written
  // The count spans both rows, including the one without a number.
  h.PlaneLoadCount = 2;

  // Rows 1 and 2 share definition 1 and node 17, each loading a different direction, and stay
  // separate rows. Row 3 is all zero, and node 5 comes after node 205.
  ExpandedNodeLoadTable[1] = NodeLoad(1, 17, {"1", "", "", "", "", ""});
  ExpandedNodeLoadTable[2] = NodeLoad(1, 17, {"", "", "-1.25", "", "", ""});
  ExpandedNodeLoadTable[3] = NodeLoad(1, 30, {"0", "0", "0", "0", "0", "0"});
  ExpandedNodeLoadTable[4] = NodeLoad(1, 205, {"0", "0", "-3.0", "", "", ""});
  ExpandedNodeLoadTable[5] = NodeLoad(1, 5, {"", "", "-2", "", "", ""});
  ExpandedNodeLoadTable[6] = NodeLoad(2, 12, {"", "", "-0.5", "", "", ""});
  h.ExpandedNodeLoadCount = 6;

  ExpandedMemberLoadTable[1] =
      MemberLoad(1, 9, 0, 2, 3, "1.0", "DL", 3, {"0", "1000", "2000", "", "", ""});
  // A row with member number 0 and blank texts, placed between two filled ones; the count of 3
  // includes it.
  ExpandedMemberLoadTable[2] = MemberLoad(1, 0, 0, 1, 1, "", "", 0, {"", "", "", "", "", ""});
  ExpandedMemberLoadTable[3] = MemberLoad(1, 1, 1, 1, 3, "", "", 0, {"-1.5", "", "", "", "", ""});
  h.ExpandedMemberLoadCount = 3;

  // The cases carry one, three and no pairs. Case 2 joins definitions 1, 2 and 3 with 1.0, -1.0
  // and 0.5, the last keeping its surrounding blanks inside the fixed width.
  AddCase(1, "長期", 0, {{1, "1.0"}});
  AddCase(2, "X +", 2, {{1, "1.0"}, {2, "-1.0"}, {3, " 0.5 "}});
  AddCase(3, "", 0, {});
}

}  // namespace zelk::model::writer_test
