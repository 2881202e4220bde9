#include "engine/PrintFile.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <ctime>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/BeamElement.h"
#include "engine/ListColumns.h"
#include "engine/PrintFileHeadings.h"
#include "engine/ScientificText.h"
#include "engine/SpringMember.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/MemberLoadTypes.h"
#include "model/ModelChecks.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/SectionLinks.h"
#include "model/SelfWeight.h"
#include "model/UnitSystem.h"
#include "platform/Files.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::engine {
namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }
std::string Trimmed(const std::string& s) { return vb::Trim(s); }

const std::string kSeparator(72, '*');

using namespace headings;

// While PrintFileWrite runs, its text goes to the file in blocks instead of
// growing whole in memory (the largest models print hundreds of megabytes).
// A block is passed on at the end of a line, so the CP932 bytes of the blocks
// are those of the whole text.
struct BlockSink {
  const std::string* out = nullptr;
  platform::AtomicFileWriter* file = nullptr;
};
thread_local BlockSink blockSink;
constexpr std::size_t kBlockSize = std::size_t{1} << 20;

void BlockPass(std::string& out) {
  blockSink.file->Write(text::Utf8ToCp932(out));
  out.clear();
}

// Where the text goes straight to the file's bytes (the cases formatted
// ahead), a line with characters other than ASCII is written in CP932 as it
// is put down, so that the case's text needs no conversion of its own, a
// second copy of its megabytes. The CP932 of a text cut at line ends is that
// of the whole. Per thread: cases are formatted side by side.
thread_local bool cp932Lines = false;

void LineEnd(std::string& out) {
  out += "\r\n";
  if (out.size() >= kBlockSize && &out == blockSink.out) BlockPass(out);
}

void Line(std::string& out, std::string_view s) {
  if (cp932Lines && !text::IsAscii(s))
    out += text::Utf8ToCp932(s);
  else
    out += s;
  LineEnd(out);
}

// Room for the lines being built: a line's room is taken from here and
// given back, so that building a line allocates nothing once a few lines
// are done. The room is kept at its full size (its bytes past the line's
// end mean nothing), so that the fields are put down by position, without
// a length check and a copy call of their own.
constexpr std::size_t kLineRoom = 512;
thread_local std::vector<std::string> spareLines;

std::string LineRoom() {
  if (spareLines.empty()) return std::string(kLineRoom, ' ');
  std::string s = std::move(spareLines.back());
  spareLines.pop_back();
  return s;
}

void LineRoomBack(std::string&& s) {
  if (s.size() >= kLineRoom && s.size() <= 4 * kLineRoom && spareLines.size() < 16) spareLines.push_back(std::move(s));
}

// The width of a node number's cell where the number follows another field
// on its line (a member's ends, a truss's, a wall's corners, the end under
// it). Six characters hold five digits and the blank that parts the number
// from the one before it; a model with a node number of six digits has
// seven-character node cells all through its file, so that such a number
// never runs into its neighbour ("   204100000") while the lists of models
// with smaller numbers keep the layout they have always had. The readers of
// the file take the cells' width from the headings over them.
thread_local int nodeCell = 6;

bool NeedsWideNodeCells() {
  const auto wide = [](int64_t n) { return n > 99999 || n < -9999; };
  const model::ModelHeaderRecord& h = model::ModelHeader;
  for (int32_t r = 1; r <= h.NodeCount && At(r) < model::NodeNumber.size(); ++r)
    if (wide(model::NodeNumber[At(r)])) return true;
  for (int32_t r = 1; r <= h.FrameMemberCount && At(r) < model::MemberNodeJ.size(); ++r)
    if (wide(model::MemberNodeI[At(r)]) || wide(model::MemberNodeJ[At(r)])) return true;
  for (int32_t r = 1; r <= h.TrussCount && At(r) < model::TrussTable.size(); ++r)
    if (wide(model::TrussTable[At(r)].NodeI) || wide(model::TrussTable[At(r)].NodeJ)) return true;
  for (int32_t r = 1; r <= h.WallCount && At(r) < model::WallTable.size(); ++r)
    for (int k = 1; k <= 4; ++k)
      if (wide(model::WallTable[At(r)].WallNode[At(k)])) return true;
  return false;
}

// A section modulus of 0 is one the section does not give.
std::optional<double> Modulus(double z) { return z != 0 ? std::optional<double>(z) : std::nullopt; }

std::string Rule(std::size_t width) { return "  " + std::string(width, '-'); }

// While the sections of a case the engine could not compute are written, its
// values (zeros, no results) show as "-": nothing in the list may pass as a
// computed zero. Per thread: cases are written side by side.
thread_local bool valuesUnknown = false;
struct UnknownValues {
  explicit UnknownValues(bool unknown) { valuesUnknown = unknown; }
  ~UnknownValues() { valuesUnknown = false; }
  UnknownValues(const UnknownValues&) = delete;
  UnknownValues& operator=(const UnknownValues&) = delete;
};

// One line built field by field in a room of its own; every field is
// right-aligned in its width unless said otherwise. To puts the finished
// line at the end of the text in one piece.
class Row {
 public:
  Row() : room_(LineRoom()) {}
  Row(const Row& o) : room_(LineRoom()), n_(0), ascii_(o.ascii_) { Put(o.Str()); }
  Row& operator=(const Row& o) {
    if (this == &o) return *this;
    n_ = 0;
    Put(o.Str());
    ascii_ = o.ascii_;
    return *this;
  }
  ~Row() { LineRoomBack(std::move(room_)); }

  Row& Int(int64_t v, int width) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const std::size_t n = static_cast<std::size_t>(r.ptr - buf);
    const std::size_t pad = At(CellBlanks(width - static_cast<int>(n)));
    char* p = Room(pad + n);
    std::memset(p, ' ', pad);
    std::memcpy(p + pad, buf, n);
    n_ += pad + n;
    return *this;
  }
  // A number in exponent form, "-1.2345E+01", in `width` characters (at
  // least one blank before it); fewer digits when the exponent is long. A
  // value that is not a finite number fills its column with "*", never
  // passing as a zero.
  Row& Num(double v, int width = 12) {
    if (valuesUnknown) return Num(std::optional<double>(), width);
    if (!std::isfinite(v)) return NotANumber(width);
    if (v == 0) v = 0;
    // The text goes down at once at its place; the room holds the widest
    // cell and the whole of the buffer's 32 characters past it.
    char* p = Room(static_cast<std::size_t>(std::max(width, 0)) + 32);
    char buf[32];
    const std::size_t four = ScientificText4(v, buf);
    if (static_cast<int>(four) < width) {
      const std::size_t pad = static_cast<std::size_t>(width) - four;
      std::memset(p, ' ', pad);
      std::memcpy(p + pad, buf, sizeof buf);
      n_ += static_cast<std::size_t>(width);
      return *this;
    }
    for (int precision = 3; precision >= 0; --precision) {
      const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, precision);
      const int len = static_cast<int>(r.ptr - buf);
      if (len < width || precision == 0) {
        for (char* c = buf; c < r.ptr; ++c)
          if (*c == 'e') *c = 'E';
        CellPad(width - len);
        Put(std::string_view(buf, static_cast<std::size_t>(len)));
        return *this;
      }
    }
    return *this;
  }
  // A value the section cannot give (see Stresses) shows as "-".
  Row& Num(const std::optional<double>& v, int width = 12) {
    if (v && !valuesUnknown) return Num(*v, width);
    Pad(width - 1);
    Put("-");
    return *this;
  }
  Row& Fixed(double v, int width, int decimals) {
    if (valuesUnknown) return Num(std::optional<double>(), width);
    if (!std::isfinite(v)) return NotANumber(width);
    if (v == 0) v = 0;
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    CellPad(width - static_cast<int>(r.ptr - buf));
    Put(std::string_view(buf, static_cast<std::size_t>(r.ptr - buf)));
    return *this;
  }
  // A typed text, trimmed, right-aligned (numbers as the user typed them).
  Row& Typed(const std::string& text, int width = 12) {
    const std::string t = Trimmed(text);
    CellPad(width - static_cast<int>(t.size()));
    Put(t);
    return *this;
  }
  // A text left-aligned in `width` characters (ASCII texts).
  Row& Left(const std::string& text, int width) {
    Put(text);
    Pad(width - static_cast<int>(text.size()));
    return *this;
  }
  Row& Text(std::string_view text) {
    Put(text);
    return *this;
  }
  Row& Blank(int width) {
    Pad(width);
    return *this;
  }
  Row& NotANumber(int width) {
    Pad(1);
    const std::size_t n = At(std::max(1, width - 1));
    std::memset(Room(n), '*', n);
    n_ += n;
    return *this;
  }
  // The line, without its trailing blanks, ended in `out`; the row is then
  // empty again.
  void To(std::string& out) {
    const std::string_view text = Str();
    const std::size_t end = text.find_last_not_of(' ');
    const std::size_t length = end == std::string_view::npos ? 0 : end + 1;
    if (cp932Lines && !ascii_)
      out += text::Utf8ToCp932(text.substr(0, length));
    else
      out.append(text.data(), length);
    LineEnd(out);
    n_ = 0;
    ascii_ = true;
  }
  std::string_view Str() const { return std::string_view(room_.data(), n_); }

 private:
  // Room for `n` more characters past the line's end.
  char* Room(std::size_t n) {
    if (n_ + n > room_.size()) room_.resize(std::max(2 * room_.size(), n_ + n), ' ');
    return room_.data() + n_;
  }
  void Pad(int n) {
    if (n <= 0) return;
    std::memset(Room(At(n)), ' ', At(n));
    n_ += At(n);
  }
  // The blanks that right-align a cell's text: `n`, but at least one after
  // a text the line already holds. A number that fills its field (a
  // twelve-character load typed in full, a node number of the widest kind)
  // would otherwise run into the one before it and read as one number
  // ("    102.5000000000" for node 10's load of 2.5); the line grows by that
  // blank instead.
  int CellBlanks(int n) const {
    if (n <= 0) return n_ > 0 && room_[n_ - 1] != ' ' ? 1 : 0;
    return n;
  }
  void CellPad(int n) { Pad(CellBlanks(n)); }
  void Put(std::string_view text) {
    if (text.empty()) return;
    if (ascii_ && !text::IsAscii(text)) ascii_ = false;
    std::memcpy(Room(text.size()), text.data(), text.size());
    n_ += text.size();
  }
  std::string room_;
  std::size_t n_ = 0;  // the line's length
  bool ascii_ = true;  // no character of the row's text is other than ASCII
};

std::string Unit(const std::string& label) { return Trimmed(label); }

}  // namespace

void PrintHeadingBlockWrite(std::string& out, const char* heading, const std::string& second,
                            const std::vector<std::string>& block) {
  if (heading != nullptr) Line(out, heading);
  if (!second.empty()) Line(out, second);
  for (const std::string& l : block) Line(out, std::string_view(l).substr(0, l.find_last_not_of(' ') + 1));
}

namespace {

// Column headings: the given lines, then the rule that closes the block.
std::vector<std::string> Block(std::initializer_list<std::string> lines, std::size_t rule = 100) {
  std::vector<std::string> b(lines);
  b.push_back(Rule(rule));
  return b;
}

// ---- Input data ----------------------------------------------------------------------

const model::ModelHeaderRecord& H() { return model::ModelHeader; }

int32_t NodeRow(int32_t number) {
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
  const double s = H().UnitSystem == 1 ? 0.01 : 1;
  const std::array<double, 5> p = model::SectionDimensionsOf(c);
  const double p1 = p[1] * s, p2 = p[2] * s, p3 = p[3] * s;
  switch (c.Shape) {
    case 1: return 2 * (p1 + p2);
    case 2:
    case 3: return 3.14159265358979323846 * p1;
    case 4: return 2 * (p1 + p2);
    case 5:
    case 6:
    case 7: return 2 * p1 + 4 * p2 - 2 * p3;
    case 8: return 2 * (p1 + p2);
    default: return 0;
  }
}

// "  label" padded to a fixed width (in CP932 bytes, as it shows) and the value.
std::string Labeled(const std::string& label, const std::string& value) {
  std::string s = "  " + label;
  s.append(At(std::max(1, 26 - text::AnsiByteLength(s))), ' ');
  return s + value;
}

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
  const struct {
    const char* label;
    int32_t count;
  } counts[] = {{"節点数", h.NodeCount},           {"支点数", h.SupportNodeCount},
                {"弾性支持節点数", h.SpringNodeCount}, {"骨組部材数", h.FrameMemberCount},
                {"トラス部材数", h.TrussCount},     {"壁エレメント数", h.WallCount},
                {"分布バネ数", h.DistributedSpringCount}, {"材料数", h.MaterialCount},
                {"断面数", h.SectionCount},         {"荷重定義数", h.LoadDefinitionCount},
                {"解析ケース数", h.AnalysisCaseCount}};
  for (const auto& c : counts) Line(out, Labeled(c.label, std::to_string(c.count)));
  // The result lists read the order from the 30th character of this line.
  std::string orderLine = "結果の出力順";
  orderLine.append(At(29 - text::CharCount(orderLine)), ' ');
  Line(out, "  " + orderLine + (order == PrintOrder::ByCase ? "解析ケース毎" : "節点・要素毎"));
  Line(out, kSeparator);
}

void MaterialsWrite(std::string& out) {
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

bool NodeHasSupport(int32_t r) {
  const auto& b = model::NodeBoundaryTable[At(r)];
  for (int k = 1; k <= 6; ++k)
    if (b.BoundaryCode(k) != 0) return true;
  return false;
}

bool NodeHasSpring(int32_t r) {
  const auto& b = model::NodeBoundaryTable[At(r)];
  bool spring = b.BoundaryCode(model::DofZ) == 4;
  for (int k = 1; k <= 6; ++k) spring = spring || b.BoundaryCode(k) == 2;
  return spring;
}

void BoundaryWrite(std::string& out) {
  bool any = false;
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
    const int32_t deps = std::clamp(rec.DependentCount(), 0, model::SameMoveDependentBound);
    for (int32_t k = 1; k <= deps; ++k) {
      row.Int(rec.DependentNode(k), 7);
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
      const int code = b.BoundaryCode(k);
      if (code == 2 || (code == 4 && k == model::DofZ))
        row.Typed(v.SupportValueText[At(k)]);
      else
        row.Blank(12);
    }
    row.To(out);
  }
  Line(out, kSeparator);
}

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
    row.Int(c.TypeNo, 6).Int(c.SpringMethod, 5).Typed(c.KthetaText, 14).To(out);
  }
  Line(out, kSeparator);
}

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
    row.Int(m.MemberNo, 6).Int(model::MemberNodeI[At(r)], nodeCell).Int(model::MemberNodeJ[At(r)], nodeCell).Blank(4);
    for (int k = 1; k <= 6; ++k) row.Int(m.EndCode[At(k)], 3);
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

void WeightWrite(std::string& out) {
  const auto& h = H();
  if (h.FrameMemberCount + h.TrussCount + h.WallCount <= 0) return;
  double sums[4][3] = {};  // members, trusses, walls, total: weight, volume, surface
  const model::SectionLookup sections;
  auto add = [&](int kind, const std::string& section, double L) {
    const int32_t row = sections.Find(section);
    SectionQuantities q;
    if (row == 0 || !SectionQuantitiesOf(row, true, q)) return;
    // The weight the analysis loads, not the stiffness area's.
    sums[kind][0] += model::SectionWeightPerLength(row) * L;
    sums[kind][1] += q.A * L;
    sums[kind][2] += Perimeter(row) * L;
  };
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
    auto tri = [](const std::array<double, 3>& x, const std::array<double, 3>& y, const std::array<double, 3>& z) {
      const double u[3] = {y[0] - x[0], y[1] - x[1], y[2] - x[2]};
      const double v[3] = {z[0] - x[0], z[1] - x[1], z[2] - x[2]};
      const double cx = u[1] * v[2] - u[2] * v[1], cy = u[2] * v[0] - u[0] * v[2], cz = u[0] * v[1] - u[1] * v[0];
      return std::sqrt(cx * cx + cy * cy + cz * cz) / 2;
    };
    const double area = tri(a, b, d) + tri(a, d, e);
    const model::WallThicknessVerdict t = model::WallThicknessOf(w, sections);
    if (!t.refusal.empty()) continue;
    // The weight the analysis loads, walls of given areas (method 2)
    // included: the volume times the unit weight.
    const double volume = model::WallWeightOf(w, p, t.thickness, 1.0);
    sums[2][0] += volume * model::MaterialUnitWeight(w.MaterialNo);
    sums[2][1] += volume;
    sums[2][2] += 2 * area;
  }
  for (int k = 0; k < 3; ++k)
    for (int j = 0; j < 3; ++j) sums[3][j] += sums[k][j];
  const auto& u = model::UnitLabelsRecord;
  PrintHeadingBlockWrite(out, kWeight, "",
                         Block({"", ListHeadings({{"", 10},
                                                  {"重量 (" + Unit(u.UnitForce) + ")", 16},
                                                  {"体積 (" + Unit(u.UnitCoordinate) + "3)", 16},
                                                  {"表面積 (" + Unit(u.UnitCoordinate) + "2)", 16}})}));
  const char* names[4] = {"  骨組部材", "  トラス  ", "  壁      ", "  合計    "};
  for (int k = 0; k < 4; ++k) {
    Row row;
    row.Text(names[k]).Num(sums[k][0], 16).Num(sums[k][1], 16).Num(sums[k][2], 16).To(out);
  }
  Line(out, kSeparator);
}

void PointRowsWrite(std::string& out, const char* heading, const std::vector<model::StressPointRecord>& table,
                    int32_t count) {
  if (count <= 0) return;
  PrintHeadingBlockWrite(out, heading, "",
                         Block({"", ListHeadings({{"部材", 6}, {"方法", 5}}) +
                                        ListHeadingsOf({"P1", "P2", "P3", "P4", "P5", "P6", "P7", "P8"}, 10),
                                "  (方法 0: 分割数  1: I端からの距離  2: 部材長に対する比)",
                                "  (" + Unit(model::UnitLabelsRecord.UnitCoordinate) + ")"}));
  for (int32_t r = 1; r <= count && At(r) < table.size(); ++r) {
    const auto& p = table[At(r)];
    Row row;
    row.Int(p.MemberNo, 6).Int(p.PointMethod, 5);
    for (int k = 1; k <= 8; ++k) row.Typed(p.PointText[At(k)], 10);
    row.To(out);
  }
  Line(out, kSeparator);
}

}  // namespace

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
  while (At(derived + 1) < model::StressPoint2Table.size() && model::StressPoint2Table[At(derived + 1)].MemberNo != 0)
    ++derived;
  PointRowsWrite(out, kPointsExpanded, model::StressPoint2Table, derived);
}

// ---- Loads ---------------------------------------------------------------------------

namespace {

std::string DefinitionLine(int32_t d) {
  Row row;
  row.Text("  荷重定義").Int(d, 5).Text("  ").Text(Trimmed(model::LoadDefinitionTable[At(d)].LoadDefinitionName));
  std::string s(row.Str());
  return s;
}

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
    auto it = chains_.find(member);
    if (it == chains_.end()) {
      std::optional<SpringChain> chain;
      SpringChain c;
      if (MemberSpringChainBuild(m_, member, c)) chain = std::move(c);
      it = chains_.emplace(member, std::move(chain)).first;
    }
    return MemberLoadTerms(m_, member, it->second ? &*it->second : nullptr, &pieces, t);
  }

 private:
  const AnalysisModel& m_;
  std::map<int32_t, std::optional<SpringChain>> chains_;
};

void NodeLoadsWrite(std::string& out, int32_t d, int kind) {
  const auto& table = kind == 0 ? model::NodeLoadTable : model::ExpandedNodeLoadTable;
  const int32_t count = kind == 0 ? H().NodeLoadTotal : H().ExpandedNodeLoadCount;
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
      sum[k - 1] += vb::Val(rec->LoadValueText[At(k)]);
    }
    row.To(out);
  }
  Line(out, kSeparator);
  PrintHeadingBlockWrite(out, kNodeLoadSum[kind], "",
                         Block({"", ListHeadings({{"", 6}}) + ListHeadingsOf({"P1", "P2", "P3", "M1", "M2", "M3"}, 12),
                                "  (" + Unit(u.UnitForce) + ", " + Unit(u.UnitMoment) + ")"}));
  Row total;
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
  const LoadDefinition& def = m.definitions[At(d - 1)];
  for (int kind = 0; kind < 2; ++kind) {
    const auto& table = kind == 0 ? model::MemberLoadTable : model::ExpandedMemberLoadTable;
    const int32_t count = kind == 0 ? H().MemberLoadTotal : H().ExpandedMemberLoadCount;
    std::vector<const model::MemberLoadRecord*> rows;
    for (int32_t r = 1; r <= count && At(r) < table.size(); ++r)
      if (table[At(r)].LoadDef == d) rows.push_back(&table[At(r)]);
    if (rows.empty()) continue;
    PrintHeadingBlockWrite(out, kMemberLoads[kind], DefinitionLine(d),
                           Block({"", ListHeadings({{"部材", 6}, {"基準", 5}, {"タイプ", 7}, {"方向", 5}, {"倍率", 12}, {"", 2},
                                                    {"記号", -7}, {"単位荷重値", 12}}) +
                                          ListHeadingsOf({"P1", "P2", "P3", "P4", "P5", "P6"}, 12),
                                  "  (基準 1: 位置は部材長に対する比  方向 1-3 部材座標系  4-6 全体座標系 投影長さ当たり  7-9 全体座標系)"}));
    std::vector<std::pair<int32_t, Vec12>> terms;
    for (const auto* rec : rows) {
      Row row;
      row.Int(rec->MemberNo, 6).Int(rec->LengthBasis, 5).Int(rec->LoadType, 7).Int(rec->LoadDirection, 5);
      row.Typed(rec->FactorText).Blank(2).Left(Trimmed(rec->UnitLoadSymbol), 7).Num(rec->UnitLoadValue);
      for (int k = 1; k <= 6; ++k) row.Typed(rec->MemberLoadPText[At(k)]);
      row.To(out);
      const model::MemberLoadType* type = model::MemberLoadTypeOf(rec->LoadType);
      if (type == nullptr || !type->analysed || next >= def.member.size()) continue;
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
  g[def.selfWeight == 1 ? 2 : def.selfWeight - 2] = def.selfWeight == 1 ? -1 : 1;
  PrintHeadingBlockWrite(out, kSelfWeightCmq, "", EndTermsBlock(""));
  for (std::size_t i = 0; i < m.members.size(); ++i) {
    const FrameMember& f = m.members[i];
    if (f.weightPerLength == 0) continue;
    MemberLoad ml;
    LoadPiece p;
    p.kind = LoadPiece::DistForce;
    p.x2 = f.L;
    for (int r = 0; r < 3; ++r) {
      const double c = f.axes[At(r)][0] * g[0] + f.axes[At(r)][1] * g[1] + f.axes[At(r)][2] * g[2];
      p.v1[At(r)] = p.v2[At(r)] = c * f.weightPerLength;
    }
    ml.pieces.push_back(p);
    EndTermsRows(out, f.number, used.Of(static_cast<int32_t>(i), ml.pieces, nullptr));
  }
  Line(out, kSeparator);
}

}  // namespace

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
  UsedFixedEndTerms used(m);
  for (int32_t d = 1; d <= h.LoadDefinitionCount && At(d) <= m.definitions.size(); ++d) {
    const auto& rec = model::LoadDefinitionTable[At(d)];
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
    std::size_t next = 0;
    MemberLoadsWrite(out, m, d, next, used);
  }
}

// ---- Results -------------------------------------------------------------------------

namespace {

// Scales of the result units: unit system 1 shows translations in cm;
// systems 10 to 12 show forces and moments times g. Stresses are in result
// force per section length unit squared.
struct Scales {
  double translation = 1, force = 1, stress = 1;
};

Scales ScalesOf(const AnalysisModel& m) {
  Scales s;
  if (m.unitSystem == 1) {
    s.translation = 100;
    s.stress = 0.01 * 0.01;
  }
  if (m.unitSystem >= 10 && m.unitSystem <= 12) s.force = m.gravity;
  s.stress *= s.force;
  return s;
}

std::string CaseLine(const AnalysisCase& c) {
  Row row;
  row.Text("  解析ケース    ").Int(c.number, 4).Text("  ").Text(c.name);
  return std::string(row.Str());
}

struct Units {
  std::string disp, force, moment, stress;
};

Units UnitsOf() {
  const auto& u = model::UnitLabelsRecord;
  Units r;
  r.disp = Unit(u.UnitDisplacement);
  r.force = Unit(u.UnitResultForce);
  r.moment = Unit(u.UnitResultMoment);
  r.stress = r.force + "/" + Unit(u.UnitLength) + "2";
  return r;
}

// Largest magnitude: keeps the item and the value.
struct Peak {
  int32_t item = 0;
  double value = 0;
  void Take(int32_t i, double v) {
    if (item == 0 || std::fabs(v) > std::fabs(value)) {
      item = i;
      value = v;
    }
  }
  // A value that could not be found takes no part.
  void Take(int32_t i, const std::optional<double>& v) {
    if (v) Take(i, *v);
  }
};

// A peak that found no value (every item's value unknown) shows "-".
void PeaksLine(std::string& out, const std::vector<Peak>& peaks) {
  Row row;
  for (const Peak& p : peaks) {
    if (p.item == 0 || valuesUnknown)
      row.Blank(6).Text("-").Num(std::optional<double>());
    else
      row.Int(p.item, 7).Num(p.value);
  }
  row.To(out);
}

using StressValues = std::array<std::optional<double>, 5>;

// Frame-member stresses at one point: N/A, My/Zy, Mz/Zz and the two extreme
// fibre sums. A section that gives no area or no modulus about an axis (a
// section typed by its properties without Zy or Zz) leaves the stresses that
// need it unknown, unless the force they divide is exactly 0: printing 0 for
// a moment that has no modulus would claim an unstressed member.
StressValues Stresses(const FrameMember& f, double N, double My, double Mz, double scale) {
  const auto part = [](double force, double property) -> std::optional<double> {
    if (property != 0) return force / property;
    if (force == 0) return 0.0;
    return std::nullopt;
  };
  const std::optional<double> a = part(N, f.A), by = part(My, f.Zy), bz = part(Mz, f.Zz);
  StressValues s;
  if (a) s[0] = *a * scale;
  if (by) s[1] = *by * scale;
  if (bz) s[2] = *bz * scale;
  if (a && by && bz) {
    const double bend = std::fabs(*by) + std::fabs(*bz);
    s[3] = (*a + bend) * scale;
    s[4] = (*a - bend) * scale;
  }
  return s;
}

class ResultWriter {
 public:
  ResultWriter(std::string& out, const AnalysisModel& m, const StaticResults& r)
      : out_(out), m_(m), r_(r), s_(ScalesOf(m)), u_(UnitsOf()) {}

  // The same model and results written to `out`: what `from` has found
  // once (record offsets, truss areas) is not found again.
  ResultWriter(std::string& out, const ResultWriter& from)
      : out_(out), m_(from.m_), r_(from.r_), s_(from.s_), u_(from.u_), trussA_(from.trussA_) {}

  // Cases whose sections are written in order one after another.
  std::size_t Cases() const { return std::min(r_.cases.size(), m_.cases.size()); }

  // Finds now what the sections find on first use, so that copies of this
  // writer share it and find nothing on their own.
  void Prime() const {
    if (!m_.trusses.empty()) AreaOf(0);
  }

  void ByCase() {
    for (std::size_t c = 0; c < Cases(); ++c) Case(c);
  }

  // The sections of case `c` (the by-case order), which depend on nothing
  // written before them, nor on any other case (later ones may still be
  // being solved).
  void Case(std::size_t c) {
    const CaseResult& cr = r_.cases[c];
    OffsetsFind(cr, caseOffsets_);
    offsetsCase_ = c;
    const UnknownValues unknown(cr.status == CaseNotComputed);
    std::string caseLine = CaseLine(m_.cases[c]);
    if (cr.status == CaseNotComputed) caseLine += "  （未計算）";
    if (!m_.nodes.empty()) Displacements(caseLine, cr);
    if (!m_.members.empty()) MemberForces(caseLine, c);
    if (!m_.trusses.empty()) TrussForces(caseLine, cr);
    if (!m_.members.empty()) MemberStresses(caseLine, cr);
    if (!m_.trusses.empty()) TrussStresses(caseLine, cr);
    if (!m_.walls.empty()) WallForces(caseLine, cr);
    if (!m_.springs.empty()) DistSpringReactions(caseLine, cr);
    if (SpringNodes() > 0) NodeReactions(caseLine, cr, true);
    if (SupportNodes() > 0) NodeReactions(caseLine, cr, false);
  }

  void ByElement() {
    offsets_.resize(r_.cases.size());
    for (std::size_t c = 0; c < r_.cases.size(); ++c) OffsetsFind(r_.cases[c], offsets_[c]);
    if (!m_.nodes.empty()) DisplacementsByElement();
    if (!m_.members.empty()) MemberForcesByElement();
    if (!m_.trusses.empty()) TrussCellsByElement(false);
    if (!m_.members.empty()) MemberStressesByElement();
    if (!m_.trusses.empty()) TrussCellsByElement(true);
    if (!m_.walls.empty()) WallForcesByElement();
    if (!m_.springs.empty()) DistSpringsByElement();
    if (SpringNodes() > 0) NodeReactionsByElement(true);
    if (SupportNodes() > 0) NodeReactionsByElement(false);
  }

 private:
  int SupportNodes() const {
    int n = 0;
    for (const Node& node : m_.nodes) n += node.supportFlag != 0;
    return n;
  }
  int SpringNodes() const {
    int n = 0;
    for (const Node& node : m_.nodes) n += node.supportFlag == 2;
    return n;
  }

  void Six(Row& row, const Values6& v, bool displacement) const {
    for (int k = 0; k < 6; ++k) row.Num(v[At(k)] * (displacement ? (k < 3 ? s_.translation : 1) : s_.force));
  }
  void Forces(Row& row, const double* v, int n) const {
    for (int k = 0; k < n; ++k) row.Num(v[k] * s_.force);
  }
  int32_t NodeNo(int32_t index) const { return index >= 0 ? m_.nodes[At(index)].number : 0; }

  static std::string SixHeadings(std::string_view item, bool displacement) {
    return ListHeadings({{item, 6}}) +
           (displacement ? ListHeadingsOf({"δX", "δY", "δZ", "θX", "θY", "θZ"}, 12)
                         : ListHeadingsOf({"RX", "RY", "RZ", "MX", "MY", "MZ"}, 12));
  }
  std::vector<std::string> SixColumns(std::string_view item, bool displacement) const {
    return Block({"", SixHeadings(item, displacement), "", SixUnits(displacement)});
  }
  std::string SixUnits(bool displacement) const {
    return displacement ? "  (" + u_.disp + ")" : "  (" + u_.force + ", " + u_.moment + ")";
  }

  // -- nodes --
  void Displacements(const std::string& caseLine, const CaseResult& cr) {
    PrintHeadingBlockWrite(out_, kDisplacement, caseLine,
                           SixColumns("節点", true));
    std::vector<Peak> peaks(6);
    for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
      Row row;
      row.Int(m_.nodes[i].number, 6);
      Six(row, cr.displacement[i], true);
      row.To(out_);
      for (int k = 0; k < 6; ++k)
        peaks[At(k)].Take(m_.nodes[i].number, cr.displacement[i][At(k)] * (k < 3 ? s_.translation : 1));
    }
    Line(out_, kMaxDisplacement);
    PeaksLine(out_, peaks);
    Line(out_, kSeparator);
  }

  void DisplacementsByElement() {
    Line(out_, kDisplacement);
    for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
      Row item;
      item.Int(m_.nodes[i].number, 6);
      PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(item.Str(), SixHeadings("ケース", true) + SixUnits(true)));
      for (const CaseResult& cr : r_.cases) {
        const UnknownValues unknown(cr.status == CaseNotComputed);
        Row row;
        row.Int(cr.number, 6);
        Six(row, cr.displacement[i], true);
        row.To(out_);
      }
    }
    Line(out_, kSeparator);
  }

  // The by-element block: a blank line, the item line, the column headings
  // and the rule.
  static std::vector<std::string> ItemBlock(std::string_view item, const std::string& columns) {
    return {"", std::string(item), columns, Rule(100)};
  }

  void NodeReactions(const std::string& caseLine, const CaseResult& cr, bool springs) {
    PrintHeadingBlockWrite(out_, springs ? kSpringReaction : kReaction, caseLine,
                           SixColumns("節点", false));
    Values6 total{};
    for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
      const Node& node = m_.nodes[i];
      if (springs ? node.supportFlag != 2 : node.supportFlag == 0) continue;
      const Values6& v = springs ? cr.springForce[i] : cr.reaction[i];
      Row row;
      row.Int(node.number, 6);
      Six(row, v, false);
      row.To(out_);
      for (int k = 0; k < 6; ++k) total[At(k)] += v[At(k)];
    }
    if (!springs) {
      Line(out_, kReactionTotal);
      Row row;
      row.Text("   SUM");
      Six(row, total, false);
      row.To(out_);
    }
    Line(out_, kSeparator);
  }

  void NodeReactionsByElement(bool springs) {
    Line(out_, springs ? kSpringReaction : kReaction);
    for (std::size_t i = 0; i < m_.nodes.size(); ++i) {
      const Node& node = m_.nodes[i];
      if (springs ? node.supportFlag != 2 : node.supportFlag == 0) continue;
      Row item;
      item.Int(node.number, 6);
      PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(item.Str(), SixHeadings("ケース", false) + SixUnits(false)));
      for (const CaseResult& cr : r_.cases) {
        const UnknownValues unknown(cr.status == CaseNotComputed);
        Row row;
        row.Int(cr.number, 6);
        Six(row, springs ? cr.springForce[i] : cr.reaction[i], false);
        row.To(out_);
      }
    }
    Line(out_, kSeparator);
  }

  // -- frame members --
  const IntermediateRecord* Records(std::size_t c, std::size_t i, int32_t& count) const {
    const CaseResult& cr = r_.cases[c];
    count = i < cr.recordCount.size() ? cr.recordCount[i] : 0;
    const std::size_t at = c == offsetsCase_ ? caseOffsets_[i] : offsets_[c][i];
    if (count <= 0 || at + At(count) > cr.records.size()) {
      count = 0;
      return nullptr;
    }
    return &cr.records[at];
  }

  // The three lines of a member's end forces: I end (after `lead`, six
  // characters: the member or case number), J end, middle.
  void EndLines(const FrameMember& f, const CaseResult& cr, std::size_t i, int32_t lead, const std::string& section) {
    const auto& e = cr.memberEnd[i];
    Row first;
    first.Int(lead, 6).Int(NodeNo(f.nodeI), nodeCell).Blank(1).Left(section, 7);
    Forces(first, &e[0], 6);
    first.To(out_);
    Row j;
    j.Blank(6).Int(NodeNo(f.nodeJ), nodeCell).Blank(8);
    Forces(j, &e[6], 6);
    j.To(out_);
    Row mid;
    mid.Blank(6).Blank(nodeCell - 3).Text("MID").Blank(8).Blank(36);
    Forces(mid, cr.memberMiddle[i].data(), 3);
    mid.To(out_);
  }

  void PointLine(const IntermediateRecord& rec) {
    Row row;
    row.Int(rec.member, 14).Num(rec.position, 14);
    for (int k = 6; k < 12; ++k) row.Num(rec.values[At(k)] * s_.force);
    row.To(out_);
  }

  static std::string ForceHeadings() { return ListHeadingsOf({"N", "Qy", "Qz", "Mx", "My", "Mz"}, 12); }
  // The title of a member's intermediate points (ASCII: a body line).
  static std::string PointsTitle() { return ListHeadings({{"POINTS MEMBER", 14}, {"POSITION", 14}}) + ForceHeadings(); }
  std::string ForceUnits() const { return "  (" + u_.force + ", " + u_.moment + ", 部材座標系, 材端が節点から受ける力)"; }

  void MemberForces(const std::string& caseLine, std::size_t c) {
    const CaseResult& cr = r_.cases[c];
    PrintHeadingBlockWrite(out_, kMemberForce, caseLine,
                           Block({"", ListHeadings({{"部材", 6}, {"I端", nodeCell}, {"", 1}, {"断面", -7}}) + ForceHeadings(),
                                  ListHeadings({{"", 6}, {"J端", nodeCell}}),
                                  ListHeadings({{"", 6}, {"中央", nodeCell}, {"", 44}, {"Mx", 12}, {"My", 12}, {"Mz", 12}}) +
                                      ForceUnits()}));
    std::vector<Peak> peaks(6);
    bool points = false;
    for (std::size_t i = 0; i < m_.members.size(); ++i) {
      const FrameMember& f = m_.members[i];
      EndLines(f, cr, i, f.number, SectionName(f.number));
      const auto& e = cr.memberEnd[i];
      for (int k = 0; k < 6; ++k) {
        peaks[At(k)].Take(f.number, e[At(k)] * s_.force);
        peaks[At(k)].Take(f.number, e[At(k + 6)] * s_.force);
      }
      points = points || !f.stressPoints.empty();
    }
    if (points) {
      Line(out_, PointsTitle());
      for (std::size_t i = 0; i < m_.members.size(); ++i) {
        int32_t count = 0;
        const IntermediateRecord* recs = Records(c, i, count);
        for (int32_t k = 0; k + 1 < count; ++k) PointLine(recs[k]);
      }
    }
    Line(out_, kMaxMemberForce);
    PeaksLine(out_, peaks);
    Line(out_, kSeparator);
  }

  void MemberForcesByElement() {
    Line(out_, kMemberForce);
    for (std::size_t i = 0; i < m_.members.size(); ++i) {
      const FrameMember& f = m_.members[i];
      const std::string columns =
          ListHeadings({{"ケース", 6}, {"節点", nodeCell}, {"", 8}}) + ForceHeadings() + ForceUnits();
      PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(MemberItem(f), columns));
      for (std::size_t c = 0; c < r_.cases.size(); ++c) {
        const CaseResult& cr = r_.cases[c];
        const UnknownValues unknown(cr.status == CaseNotComputed);
        // The stress points of the case before are a table of their own:
        // the next case's rows get their headings back, so that they are
        // not read as points.
        if (c > 0 && !f.stressPoints.empty()) Line(out_, columns);
        EndLines(f, cr, i, cr.number, "");
        const std::size_t p = f.stressPoints.size();
        if (p == 0) continue;
        Line(out_, PointsTitle());
        int32_t count = 0;
        const IntermediateRecord* recs = Records(c, i, count);
        for (std::size_t k = 0; k < p; ++k) {
          if (recs != nullptr && At(count) > k) {
            PointLine(recs[k]);
          } else {
            IntermediateRecord blank;
            blank.member = f.number;
            blank.position = f.stressPoints[k];
            PointLine(blank);
          }
        }
      }
    }
    Line(out_, kSeparator);
  }

  // The member's section symbol for a result line, which must stay ASCII so
  // that the lists' character positions are byte positions: a symbol with
  // other characters shows as its row in the section data ("#12").
  std::string SectionName(int32_t member) const {
    if (!model::UserNumberInRange(member)) return {};
    const int32_t row = model::MemberIndexByNumber[At(member)];
    if (row < 1 || row > model::ModelHeader.FrameMemberCount) return {};
    const std::string symbol = Trimmed(model::FrameMemberTable[At(row)].SectionName);
    for (unsigned char ch : symbol)
      if (ch >= 0x80) return "#" + std::to_string(model::SectionRowOf(symbol));
    return symbol;
  }

  std::string MemberItem(const FrameMember& f) const {
    Row item;
    item.Int(f.number, 6).Int(NodeNo(f.nodeI), nodeCell).Int(NodeNo(f.nodeJ), nodeCell).Blank(2);
    item.Left(SectionName(f.number), 7);
    return std::string(item.Str());
  }

  std::vector<std::string> StressColumns(bool byElement) const {
    const std::string cols = ListHeadingsOf({"N/A", "My/Zy", "Mz/Zz", "σ(+)", "σ(-)"}, 12);
    if (byElement) return {ListHeadings({{"ケース", 6}, {"端", nodeCell}}) + cols + "  (" + u_.stress + ")"};
    return Block({"", ListHeadings({{"部材", 6}, {"節点", nodeCell}}) + cols, "  (" + u_.stress + ", 上段 I端, 中段 J端, 下段 中央)"});
  }

  void StressLines(const FrameMember& f, const CaseResult& cr, std::size_t i, const Row& first,
                   std::vector<Peak>* peaks) {
    const auto& e = cr.memberEnd[i];
    const auto& mid = cr.memberMiddle[i];
    // At J the end forces act on the member end; as section forces they change sign.
    const StressValues sI = Stresses(f, e[0], e[4], e[5], s_.stress);
    const StressValues sJ = Stresses(f, -e[6], -e[10], -e[11], s_.stress);
    const StressValues sM = Stresses(f, (e[0] - e[6]) / 2, mid[1], mid[2], s_.stress);
    const StressValues* values[3] = {&sI, &sJ, &sM};
    for (int k = 0; k < 3; ++k) {
      Row row;
      if (k == 0) row.Text(first.Str());
      if (k == 1) row.Blank(6).Int(NodeNo(f.nodeJ), nodeCell);
      if (k == 2) row.Blank(6).Blank(nodeCell - 3).Text("MID");
      for (int q = 0; q < 5; ++q) {
        row.Num((*values[k])[At(q)]);
        if (peaks != nullptr) (*peaks)[At(q)].Take(f.number, (*values[k])[At(q)]);
      }
      row.To(out_);
    }
  }

  void MemberStresses(const std::string& caseLine, const CaseResult& cr) {
    PrintHeadingBlockWrite(out_, kMemberStress, caseLine, StressColumns(false));
    std::vector<Peak> peaks(5);
    for (std::size_t i = 0; i < m_.members.size(); ++i) {
      const FrameMember& f = m_.members[i];
      Row first;
      first.Int(f.number, 6).Int(NodeNo(f.nodeI), nodeCell);
      StressLines(f, cr, i, first, &peaks);
    }
    Line(out_, kMaxMemberStress);
    PeaksLine(out_, peaks);
    Line(out_, kSeparator);
  }

  void MemberStressesByElement() {
    Line(out_, kMemberStress);
    for (std::size_t i = 0; i < m_.members.size(); ++i) {
      const FrameMember& f = m_.members[i];
      std::vector<std::string> block = StressColumns(true);
      block.push_back(MemberItem(f));
      block.push_back(Rule(100));
      PrintHeadingBlockWrite(out_, nullptr, "", block);
      for (const CaseResult& cr : r_.cases) {
        const UnknownValues unknown(cr.status == CaseNotComputed);
        Row first;
        first.Int(cr.number, 6).Blank(nodeCell - 1).Text("I");
        StressLines(f, cr, i, first, nullptr);
      }
    }
    Line(out_, kSeparator);
  }

  // -- trusses: two to a line by case, four cases to a line by element --
  void TrussCell(Row& cell, std::size_t t, double value, bool stress) const {
    const Truss& tr = m_.trusses[t];
    cell.Int(tr.number, 6).Int(NodeNo(tr.nodeI), nodeCell).Int(NodeNo(tr.nodeJ), nodeCell).Num(value, stress ? 13 : 11);
  }

  double TrussValue(std::size_t t, const CaseResult& cr, bool stress) const {
    const double n = cr.trussN[t] * s_.force;
    if (!stress) return n;
    const double A = AreaOf(t);
    return A != 0 ? cr.trussN[t] / A * s_.stress : 0;
  }

  // Section area of a truss (consistent units), found once per truss.
  double AreaOf(std::size_t t) const {
    if (trussA_.empty()) {
      trussA_.assign(m_.trusses.size(), 0);
      const model::SectionLookup sections;
      for (int32_t r = 1; r <= model::ModelHeader.TrussCount && At(r - 1) < trussA_.size(); ++r) {
        SectionQuantities q;
        const int32_t row = sections.Find(model::TrussTable[At(r)].SectionName);
        if (row != 0 && SectionQuantitiesOf(row, true, q)) trussA_[At(r - 1)] = q.A;
      }
    }
    return trussA_[t];
  }

  void TrussSection(const std::string& caseLine, const CaseResult& cr, bool stress) {
    const std::string unit = stress ? u_.stress : u_.force;
    const std::string cols =
        ListHeadings({{"部材", 6}, {"I端", nodeCell}, {"J端", nodeCell}, {stress ? "σ=N/A" : "N", stress ? 13 : 11}});
    std::vector<std::string> block =
        stress ? Block({"", cols + "    " + cols, "  (" + unit + ", 圧縮を正)"})
               : Block({"", cols + "    " + cols, "", "  (" + unit + ", 圧縮を正)"});
    PrintHeadingBlockWrite(out_, stress ? kTrussStress : kTrussForce, caseLine, block);
    Peak peak;
    std::size_t peakAt = 0;
    const std::size_t n = m_.trusses.size();
    for (std::size_t t = 0; t < n; t += 2) {
      double values[2] = {TrussValue(t, cr, stress), 0};
      Row row;
      TrussCell(row, t, values[0], stress);
      if (t + 1 < n) {
        values[1] = TrussValue(t + 1, cr, stress);
        TrussCell(row.Blank(4), t + 1, values[1], stress);
      }
      row.To(out_);
      for (std::size_t q = t; q < std::min(n, t + 2); ++q) {
        const double v = values[q - t];
        if (peak.item == 0 || std::fabs(v) > std::fabs(peak.value)) {
          peak.Take(m_.trusses[q].number, v);
          peakAt = q;
        }
      }
    }
    // The member's number ends under the heading's words, its nodes under
    // its "I" and "J", the value after them.
    const std::string_view peakHeading = stress ? kMaxTrussStress : kMaxTrussForce;
    Line(out_, peakHeading);
    const int numberCell = text::AnsiByteLength(peakHeading) - 12;  // before "     I     J"
    const Truss& peakTruss = m_.trusses[peakAt];
    Row peakRow;
    peakRow.Int(peakTruss.number, numberCell).Int(NodeNo(peakTruss.nodeI), nodeCell);
    peakRow.Int(NodeNo(peakTruss.nodeJ), nodeCell);
    peakRow.Num(peak.value, stress ? 13 : 12).To(out_);
    Line(out_, kSeparator);
  }
  void TrussForces(const std::string& caseLine, const CaseResult& cr) { TrussSection(caseLine, cr, false); }
  void TrussStresses(const std::string& caseLine, const CaseResult& cr) { TrussSection(caseLine, cr, true); }

  void TrussCellsByElement(bool stress) {
    Line(out_, stress ? kTrussStress : kTrussForce);
    const std::string unit = stress ? u_.stress : u_.force;
    for (std::size_t t = 0; t < m_.trusses.size(); ++t) {
      const Truss& tr = m_.trusses[t];
      Row item;
      item.Int(tr.number, 6).Int(NodeNo(tr.nodeI), nodeCell).Int(NodeNo(tr.nodeJ), nodeCell);
      // The cells' headings over the four cases of a line (the case in its
      // cell's first four characters), then the truss.
      std::string columns;
      for (int k = 0; k < 4; ++k) columns += ListHeadings({{"ｹｰｽ", 4}, {stress ? "σ=N/A" : "N", stress ? 16 : 15}});
      PrintHeadingBlockWrite(out_, nullptr, "",
                             {columns + "  (" + unit + ", 圧縮を正, 1行に4ケース)", std::string(item.Str()), Rule(80)});
      std::string line;
      int cells = 0;
      for (const CaseResult& cr : r_.cases) {
        const UnknownValues unknown(cr.status == CaseNotComputed);
        Row cell;
        cell.Int(cr.number, 4).Num(TrussValue(t, cr, stress), stress ? 16 : 15);
        line += cell.Str();
        if (++cells == 4) {
          Line(out_, line);
          line.clear();
          cells = 0;
        }
      }
      if (cells > 0) Line(out_, line);
    }
    Line(out_, kSeparator);
  }

  // -- walls and distributed springs --
  static std::string WallHeadings(std::string_view item) {
    return ListHeadings({{item, 6}}) + ListHeadingsOf({"N_I", "Qy_I", "Mz_I", "N_J", "Qy_J", "Mz_J", "Mz_中央"}, 12);
  }
  std::string WallUnits() const { return "  (" + u_.force + ", " + u_.moment + ", 壁の軸: 下辺中点 → 上辺中点)"; }

  void WallLine(Row& row, const CaseResult& cr, std::size_t w) {
    const auto& e = cr.wallEnd[w];
    const double v[7] = {e[0], e[1], e[5], e[6], e[7], e[11], cr.wallMiddle[w][2]};
    Forces(row, v, 7);
    row.To(out_);
  }

  void WallForces(const std::string& caseLine, const CaseResult& cr) {
    PrintHeadingBlockWrite(out_, kWallForce, caseLine,
                           Block({"", WallHeadings("壁"), "", WallUnits()}));
    std::vector<Peak> peaks(3);
    for (std::size_t w = 0; w < m_.walls.size(); ++w) {
      Row row;
      row.Int(m_.walls[w].number, 6);
      WallLine(row, cr, w);
      const auto& e = cr.wallEnd[w];
      const int terms[3][2] = {{0, 6}, {1, 7}, {5, 11}};
      for (int k = 0; k < 3; ++k)
        for (int end : terms[k]) peaks[At(k)].Take(m_.walls[w].number, e[At(end)] * s_.force);
    }
    Line(out_, kMaxWallForce);
    PeaksLine(out_, peaks);
    Line(out_, kSeparator);
  }

  void WallForcesByElement() {
    Line(out_, kWallForce);
    for (std::size_t w = 0; w < m_.walls.size(); ++w) {
      const Wall& wall = m_.walls[w];
      Row item;
      item.Int(wall.number, 6);
      for (int32_t n : wall.nodes) item.Int(NodeNo(n), nodeCell);
      PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(item.Str(), WallHeadings("ケース") + WallUnits()));
      for (const CaseResult& cr : r_.cases) {
        const UnknownValues unknown(cr.status == CaseNotComputed);
        Row row;
        row.Int(cr.number, 6);
        WallLine(row, cr, w);
      }
    }
    Line(out_, kSeparator);
  }

  static std::string SpringHeadings(std::string_view item) {
    return ListHeadings({{item, 6}, {"", 2}}) + ListHeadingsOf({"Rx", "Ry", "Rz", "Mx"}, 12);
  }
  std::string SpringUnits() const { return "  (" + u_.force + ", " + u_.moment + ", 部材座標系)"; }

  void DistSpringReactions(const std::string& caseLine, const CaseResult& cr) {
    PrintHeadingBlockWrite(out_, kDistSpringReaction, caseLine,
                           Block({"", SpringHeadings("部材"), SpringUnits()}));
    double total[4] = {};
    for (std::size_t s = 0; s < m_.springs.size(); ++s) {
      Row row;
      row.Int(m_.springs[s].memberNumber, 6).Blank(2);
      Forces(row, cr.springReaction[s].data(), 4);
      row.To(out_);
      for (int k = 0; k < 4; ++k) total[k] += cr.springReaction[s][At(k)];
    }
    Line(out_, kDistSpringTotal);
    Row row;
    row.Text("   SUM").Blank(2);
    Forces(row, total, 4);
    row.To(out_);
    Line(out_, kSeparator);
  }

  void DistSpringsByElement() {
    Line(out_, kDistSpringReaction);
    for (std::size_t s = 0; s < m_.springs.size(); ++s) {
      Row item;
      item.Int(m_.springs[s].memberNumber, 6);
      PrintHeadingBlockWrite(out_, nullptr, "", ItemBlock(item.Str(), SpringHeadings("ケース") + SpringUnits()));
      for (const CaseResult& cr : r_.cases) {
        const UnknownValues unknown(cr.status == CaseNotComputed);
        Row row;
        row.Int(cr.number, 6).Blank(2);
        Forces(row, cr.springReaction[s].data(), 4);
        row.To(out_);
      }
    }
    Line(out_, kSeparator);
  }

  std::string& out_;
  const AnalysisModel& m_;
  const StaticResults& r_;
  Scales s_;
  Units u_;
  // Where each member's records begin among a case's records: of every
  // case (the by-element order), or of the case being written.
  void OffsetsFind(const CaseResult& cr, std::vector<std::size_t>& at) const {
    const std::size_t members = m_.members.size();
    at.assign(members + 1, 0);
    for (std::size_t i = 0; i < members; ++i)
      at[i + 1] = at[i] + (i < cr.recordCount.size() ? At(std::max(cr.recordCount[i], 0)) : 0);
  }
  std::vector<std::vector<std::size_t>> offsets_;
  std::vector<std::size_t> caseOffsets_;
  std::size_t offsetsCase_ = SIZE_MAX;
  mutable std::vector<double> trussA_;
};

// Why a case is out of balance when equal-displacement groups tie the
// translations of nodes lying apart: each passes a force between its nodes
// without the force's moment. A rigid floor keeps the balance in plan only,
// so it is named only for the groups whose lost moment is about Z.
void CoupleGroupsNoteWrite(std::string& out, const AnalysisModel& m, const StaticResults& r) {
  if (m.coupleGroups.empty()) return;
  if (std::all_of(r.cases.begin(), r.cases.end(), [](const CaseResult& c) { return c.equilibriumOk; })) return;
  std::string inPlan, vertical;
  for (const AnalysisModel::CoupleGroup& g : m.coupleGroups) {
    std::string& list = g.vertical ? vertical : inPlan;
    list += (list.empty() ? "" : "、") + std::to_string(g.group) + "（代表節点 " + std::to_string(g.representative) + "）";
  }
  if (!inPlan.empty()) {
    Line(out, "");
    Line(out, "  注: 同一変位グループ " + inPlan + "は、離れた位置にある節点どうしの並進変位を等しくしています。");
    Line(out, "      この拘束は剛体としての動きではないため、節点の間で力をそのモーメントなしに伝えます。");
    Line(out, "      釣合いの残差 (NG) はこのモーメントによるもので、水平面内で釣合いを保つ拘束は剛床");
    Line(out, "      （代表節点を負とするグループ）です。");
  }
  if (!vertical.empty()) {
    Line(out, "");
    Line(out, "  注: 同一変位グループ " + vertical +
                  "は、高さの異なる節点どうしの水平変位、または水平に離れた節点どうしの鉛直変位を等しくしています。");
    Line(out, "      この拘束は節点の間で力を伝えますが、その力が高さや位置の差によって鉛直面内につくるモーメントは");
    Line(out, "      伝えません。釣合いの残差 (NG) はこのモーメントによるもので、剛床に替えても残ります。");
  }
}

void ParametersWrite(std::string& out, const AnalysisModel& m, const StaticResults& r) {
  const Scales s = ScalesOf(m);
  Line(out, kParameters);
  Line(out, "  方程式の数               " + std::to_string(r.equations));
  Line(out, "  剛性行列の非零要素数     " + std::to_string(r.upperNonZeros) + "  (上三角)");
  Line(out, "  分解後の非零要素数       " + std::to_string(r.factorNonZeros));
  Line(out, "  分解の回数               " + std::to_string(r.factorizations));
  for (const std::string& note : m.notes) Line(out, "  注: " + note);
  for (const std::string& note : r.notes) Line(out, "  注: " + note);
  Line(out, "");
  // Per case its solves (the iterations) and the factorizations it needed
  // beyond the one above shared by every case.
  Line(out, ListHeadings({{"", 2}, {"解析ケース", 10}, {"求解回数", 10}, {"分解回数", 10}, {"", 2}, {"状態", -10},
                          {"釣合いの残差 (荷重 + 反力, 原点回り)", 0}}));
  Line(out, ListHeadings({{"", 42}}) + ListHeadingsOf({"X", "Y", "Z", "MX", "MY", "MZ"}, 12));
  for (std::size_t c = 0; c < r.cases.size(); ++c) {
    const CaseResult& cr = r.cases[c];
    const char* status = cr.status == CaseConverged ? "収束    " : cr.status == CaseNotConverged ? "未収束  " : "未計算  ";
    Row row;
    row.Blank(2).Int(cr.number, 10).Int(cr.solves, 10).Int(cr.factorizations, 10).Blank(2).Text(status);
    // An uncomputed case has no residual to judge.
    const UnknownValues unknown(cr.status == CaseNotComputed);
    for (int k = 0; k < 6; ++k) row.Num(cr.residual[At(k)] * s.force);
    row.Text(cr.status == CaseNotComputed ? "   -" : cr.equilibriumOk ? "  OK" : "  NG");
    row.To(out);
    for (const std::string& note : cr.notes) Line(out, "      注: " + note);
  }
  CoupleGroupsNoteWrite(out, m, r);
  Line(out, kSeparator);
}

void BannerWrite(std::string& out, const PrintRun& run) {
  std::string date = run.dateTime;
  if (date.empty()) {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y/%m/%d %H:%M:%S", &tm);
    date = buf;
  }
  const std::string frame = "        " + std::string(60, '=');
  const std::string lines[17] = {"",
                                 frame,
                                 "",
                                 "            ZELK/3D   立体骨組の静的線形解析   解析結果",
                                 "",
                                 frame,
                                 "",
                                 "    データファイル   " + run.dataFileName,
                                 "    タイトル         " + Trimmed(model::ModelHeader.ModelTitle),
                                 "    単位系           " + model::UnitSystemCaption,
                                 "",
                                 "    解析プログラム   zelk3d-solve",
                                 "",
                                 "",
                                 "    解析日時",
                                 "    " + date,
                                 ""};
  for (const std::string& l : lines) Line(out, l);
}

}  // namespace

void PrintResultSectionsWrite(std::string& out, const AnalysisModel& model, const StaticResults& results,
                              PrintOrder order) {
  ResultWriter w(out, model, results);
  if (order == PrintOrder::ByCase)
    w.ByCase();
  else
    w.ByElement();
}

namespace {

// The node cells' width for the file being written, on this thread (the
// cases' formatting threads take it from the thread that starts them).
// Lines written as CP932 bytes (see cp932Lines) while it lives.
struct Cp932Lines {
  Cp932Lines() { cp932Lines = true; }
  ~Cp932Lines() { cp932Lines = false; }
  Cp932Lines(const Cp932Lines&) = delete;
  Cp932Lines& operator=(const Cp932Lines&) = delete;
};

struct NodeCellScope {
  explicit NodeCellScope(int width) { nodeCell = width; }
  ~NodeCellScope() { nodeCell = 6; }
  NodeCellScope(const NodeCellScope&) = delete;
  NodeCellScope& operator=(const NodeCellScope&) = delete;
};

int NodeCellWidth() { return NeedsWideNodeCells() ? 7 : 6; }

// What lies between the banner and the summary of the cases: the model's
// control data, input and loads.
void HeadMiddleBuild(std::string& out, const PrintRun& run) {
  ControlWrite(out, run.order);
  PrintInputSectionsWrite(out);
  if (run.model != nullptr && run.results != nullptr) PrintLoadSectionsWrite(out, *run.model);
}

// Everything before the results' sections.
void PrintFileHeadBuild(std::string& out, const PrintRun& run) {
  BannerWrite(out, run);
  HeadMiddleBuild(out, run);
  if (run.model != nullptr && run.results != nullptr) ParametersWrite(out, *run.model, *run.results);
}

// Lines of the input and load sections: about one a row of input, more for
// members and loads.
std::size_t InputRows() {
  const auto& h = H();
  return static_cast<std::size_t>(std::max(0, h.NodeCount + 8 * h.FrameMemberCount + h.TrussCount + h.WallCount +
                                                  h.DistributedSpringCount + h.NodeLoadTotal + 2 * h.CmqLoadTotal +
                                                  3 * h.MemberLoadTotal + h.ExpandedNodeLoadCount +
                                                  3 * h.ExpandedMemberLoadCount));
}

// Room for the head at once (about 110 characters a line), so that it is
// not moved while it grows.
std::size_t HeadRoom() { return 1024 + 110 * InputRows(); }

void PrintFileBuild(std::string& out, const PrintRun& run) {
  const NodeCellScope cells(NodeCellWidth());
  PrintFileHeadBuild(out, run);
  if (run.model != nullptr && run.results != nullptr) {
    PrintResultSectionsWrite(out, *run.model, *run.results, run.order);
  } else {
    Line(out, kErrors);
    for (const std::string& e : run.errors) Line(out, "  " + e);
    Line(out, kSeparator);
  }
}

}  // namespace

// The by-case sections of a run's cases. They are formatted on worker
// threads, a few cases ahead of the one being written, while the writing
// thread writes: formatting the numbers is most of the work of a large run,
// and the file's text is the same as written case after case (each case's
// sections depend on nothing before them, and the CP932 of a text cut at
// line ends is that of the whole). A case is formatted once it is solved.
//
// Written as they come (a path given), the cases follow room kept for the
// head, whose parameter section sums up every case and is known only at the
// end: the room is the head as it stands when the first case is solved, the
// later cases counted as the usual ones (converged, no notes). Its lines
// are of fixed width, so the head of the end has the same length unless a
// later case brought a note or a count of more digits; then the cases are
// copied behind it into a new file.
struct PrintCasesAhead::Work {
  Work(const AnalysisModel& model, const StaticResults& results)
      : model(model), results(results), shared(none, model, results), cases(model.cases.size()), cell(NodeCellWidth()) {
    shared.Prime();
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::clamp<std::size_t>(cores - 1, 1, 4);
    // Cases formatted and not yet written: each holds its text (about 15 MB
    // a case for the largest models), so only a few go ahead.
    ahead = workers + 1;
    formatted.resize(cases);
    for (std::size_t k = 0; k < std::min(workers, cases); ++k) threads.emplace_back([this] { Format(); });
  }

  ~Work() {
    {
      const std::lock_guard lock(mutex);
      stop = true;
    }
    changed.notify_all();
    for (std::thread& t : threads) t.join();
    if (writer.joinable()) writer.join();
  }

  // Writes the cases to `path` as they are formatted (see above).
  void WriteAsSolved(const std::string& path, const PrintRun& run, std::function<void(std::size_t)> written) {
    early.emplace(path);
    early->BypassCache();
    asSolved = true;
    earlyPath = path;
    banner = run;
    banner.model = nullptr;
    banner.results = nullptr;
    onWritten = std::move(written);
    writer = std::thread([this] { WriteEarly(); });
  }

  // The run's summary as it stands with `n` cases solved, the rest counted
  // as usual ones. On the analysing thread, between its cases.
  void HeadStandIn(std::size_t n) {
    StaticResults& s = standIn;
    s.equations = results.equations;
    s.upperNonZeros = results.upperNonZeros;
    s.factorNonZeros = results.factorNonZeros;
    s.factorizations = results.factorizations;
    s.notes = results.notes;
    s.cases.assign(cases, {});
    for (std::size_t c = 0; c < cases; ++c) {
      CaseResult& to = s.cases[c];
      if (c < n && c < results.cases.size()) {
        to = CaseSummary(results.cases[c]);
      } else {
        to.number = model.cases[c].number;
        to.status = CaseConverged;
        to.solves = 1;
      }
    }
  }

  void Solved(std::size_t n) {
    n = std::min(n, cases);
    // Read here, on the thread that fills the results, not on the writer's.
    const bool first = asSolved && !standInTaken && n > 0;
    if (first) HeadStandIn(n);
    {
      const std::lock_guard lock(mutex);
      solved = std::max(solved, n);
      standInTaken = standInTaken || first;
    }
    changed.notify_all();
  }

  // A case's text is formatted as CP932 bytes into a buffer that, once
  // written, comes back for a later case: no case converts or copies its
  // text as a whole, nor takes fresh memory for it.
  void Format() {
    try {
      const NodeCellScope cells(cell);
      const Cp932Lines bytesOut;
      std::string text;
      ResultWriter writer(text, shared);
      std::size_t largest = 0;
      for (;;) {
        std::size_t c = 0;
        {
          std::unique_lock lock(mutex);
          changed.wait(lock, [&] { return stop || next >= cases || (next < solved && next < written + ahead); });
          if (stop || next >= cases) return;
          c = next++;
        }
        text.clear();
        // With room to spare: cases differ a little in length (their names
        // head every section), and a case that outgrew its buffer by a line
        // would copy its megabytes into fresh memory twice its size.
        text.reserve(std::max(largest + largest / 16, CaseRoom(c)));
        writer.Case(c);
        largest = std::max(largest, text.size());
        {
          const std::lock_guard lock(mutex);
          formatted[c] = std::move(text);
          text = std::string();
          if (!spare.empty()) {
            text = std::move(spare.back());
            spare.pop_back();
          }
        }
        changed.notify_all();
      }
    } catch (...) {
      Failed();
    }
  }

  // Room for case `c`'s text at once (about a line of 110 characters per
  // item and per record of its results), so that the first case a thread
  // formats is not moved while it grows either. Pages of it never written
  // take no memory.
  std::size_t CaseRoom(std::size_t c) const {
    const std::size_t items = 2 * model.nodes.size() + 7 * model.members.size() + model.trusses.size() +
                              model.walls.size() + model.springs.size();
    return 1024 + 110 * (items + (c < results.cases.size() ? results.cases[c].records.size() : 0));
  }

  void Failed() {
    {
      const std::lock_guard lock(mutex);
      if (!failure) failure = std::current_exception();
    }
    changed.notify_all();
  }

  // Case `c`'s text once formatted; nothing when the work stops first.
  std::optional<std::string> Take(std::size_t c, bool untilStop) {
    std::string bytes;
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return (untilStop && stop) || failure || formatted[c].has_value(); });
      if (!formatted[c]) {
        if (untilStop && stop) return std::nullopt;
        std::rethrow_exception(failure);
      }
      bytes = std::move(*formatted[c]);
      formatted[c].reset();
    }
    return bytes;
  }

  // Case `c` is written; its buffer `bytes` may take a later case.
  void Written(std::size_t c, std::string&& bytes) {
    {
      const std::lock_guard lock(mutex);
      written = c + 1;
      // Kept for the cases to come, whose pages are then written already:
      // fresh memory costs the clearing of each page first, and a buffer
      // given back to the heap came back as fresh pages. A buffer is made
      // only when none is kept, so no more are ever kept than were in use
      // at once.
      if (spare.size() <= ahead) spare.push_back(std::move(bytes));
    }
    changed.notify_all();
  }

  // The first `count` cases to `file`, in order (all of them solved).
  void WriteTo(platform::AtomicFileWriter& file, std::size_t count) {
    count = std::min(count, cases);
    Solved(count);
    for (std::size_t c = 0; c < count; ++c) {
      std::string bytes = *Take(c, false);
      file.Write(bytes);
      Written(c, std::move(bytes));
    }
  }

  void WriteEarly() {
    try {
      const NodeCellScope cells(cell);
      PrintRun run = banner;
      run.model = &model;
      run.results = &standIn;
      // Put down as CP932 line by line (no conversion of the whole), and
      // where its two changing parts lie: the banner's date at the front,
      // the summary of the cases at the end. All but the summary describes
      // the model alone, so it is made while the first case is solved.
      std::string head;
      head.reserve(HeadRoom());
      {
        const Cp932Lines bytesOut;
        BannerWrite(head, run);
        bannerRoom = head.size();
        HeadMiddleBuild(head, run);
        summaryAt = head.size();
      }
      {
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return stop || standInTaken; });
        if (stop) return;
      }
      {
        const Cp932Lines bytesOut;
        ParametersWrite(head, *run.model, *run.results);
      }
      room = head.size();
      early->Write(head);
      head = std::string();
      for (std::size_t c = 0; c < cases; ++c) {
        std::optional<std::string> text = Take(c, true);
        if (!text) return;
        early->Write(*text);
        // Before the case counts as written: the end waits for that, and
        // the head must not be read while the case is let go.
        if (onWritten) onWritten(c);
        Written(c, std::move(*text));
      }
    } catch (...) {
      Failed();
    }
  }

  // Ends a file written as solved: waits for its first `count` cases, puts
  // the head of `run` in front of them and commits.
  void Finish(const PrintRun& run, std::size_t count) {
    count = std::min(count, cases);
    Solved(count);
    {
      std::unique_lock lock(mutex);
      changed.wait(lock, [&] { return failure || written >= count; });
      if (failure && written < count) std::rethrow_exception(failure);
      stop = true;
    }
    changed.notify_all();
    writer.join();
    if (failure) std::rethrow_exception(failure);
    // Only the banner (its date) and the summary differ from the head
    // written first: the rest of it describes the model, which the run does
    // not change. Where both keep their lengths they are put in place.
    if (count == cases) {
      std::string front, summary;
      {
        const Cp932Lines bytesOut;
        BannerWrite(front, run);
        ParametersWrite(summary, *run.model, *run.results);
      }
      if (front.size() == bannerRoom && summary.size() == room - summaryAt) {
        early->Overwrite(0, front);
        early->Overwrite(summaryAt, summary);
        early->Commit();
        return;
      }
    }
    std::string head;
    head.reserve(HeadRoom());
    {
      const Cp932Lines bytesOut;
      PrintFileHeadBuild(head, run);
    }
    platform::AtomicFileWriter file(earlyPath);
    file.BypassCache();
    file.Write(head);
    early->CopyInto(file, room);
    file.Commit();
    early->Discard();
  }

  const AnalysisModel& model;
  const StaticResults& results;
  std::string none;
  const ResultWriter shared;
  const std::size_t cases;
  const int cell;
  std::size_t ahead = 1;
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::optional<std::string>> formatted;
  std::vector<std::string> spare;  // buffers of written cases, for later ones
  std::size_t next = 0, written = 0, solved = 0;
  bool stop = false;
  std::exception_ptr failure;
  std::vector<std::thread> threads;
  // Written as solved.
  bool asSolved = false;
  std::optional<platform::AtomicFileWriter> early;
  std::string earlyPath;
  PrintRun banner;
  std::function<void(std::size_t)> onWritten;
  StaticResults standIn;
  bool standInTaken = false;
  std::size_t room = 0;  // bytes kept for the head
  std::size_t bannerRoom = 0;  // of them the banner's
  std::size_t summaryAt = 0;   // where the summary of the cases begins
  std::thread writer;
};

PrintCasesAhead::PrintCasesAhead(const AnalysisModel& model, const StaticResults& results)
    : work_(std::make_unique<Work>(model, results)) {}

PrintCasesAhead::PrintCasesAhead(const AnalysisModel& model, const StaticResults& results, const std::string& path,
                                 const PrintRun& run, std::function<void(std::size_t)> written)
    : work_(std::make_unique<Work>(model, results)) {
  work_->WriteAsSolved(path, run, std::move(written));
}

PrintCasesAhead::~PrintCasesAhead() = default;

void PrintCasesAhead::Solved(std::size_t n) { work_->Solved(n); }

bool PrintCasesAhead::Failed() const {
  const std::lock_guard lock(work_->mutex);
  return work_->failure != nullptr;
}

namespace {

// Sends the lines of `out` to `file` while it lives.
class BlockSinkScope {
 public:
  BlockSinkScope(const std::string& out, platform::AtomicFileWriter& file) : previous_(blockSink) {
    blockSink = {&out, &file};
  }
  ~BlockSinkScope() { blockSink = previous_; }
  BlockSinkScope(const BlockSinkScope&) = delete;
  BlockSinkScope& operator=(const BlockSinkScope&) = delete;

 private:
  BlockSink previous_;
};

}  // namespace

std::string PrintFileText(const PrintRun& run) {
  std::string out;
  // Room for the whole text at once (about a line of 110 characters per row
  // of input and per item and case of the results): the text is never moved
  // while it grows.
  std::size_t rows = InputRows();
  if (run.model != nullptr && run.results != nullptr) {
    std::size_t items = 2 * run.model->nodes.size() + 7 * run.model->members.size() + run.model->trusses.size() +
                        run.model->walls.size() + run.model->springs.size();
    for (const CaseResult& c : run.results->cases) rows += items + c.records.size();
  }
  out.reserve(1024 + 110 * rows);
  PrintFileBuild(out, run);
  return out;
}

bool PrintFileWrite(const std::string& path, const PrintRun& run, std::string& error) {
  return PrintFileWrite(path, run, error, nullptr);
}

bool PrintFileWrite(const std::string& path, const PrintRun& run, std::string& error, PrintCasesAhead* ahead) {
  try {
    const NodeCellScope cells(NodeCellWidth());
    if (ahead != nullptr && ahead->work_->asSolved && ahead->work_->earlyPath == path && run.model != nullptr &&
        run.results != nullptr && run.order == PrintOrder::ByCase) {
      ahead->work_->Finish(run, std::min(run.results->cases.size(), run.model->cases.size()));
      return true;
    }
    platform::AtomicFileWriter file(path);
    // Hundreds of megabytes for the largest runs, read back in pieces.
    file.BypassCache();
    std::string out;
    // A block and the longest line that can end it.
    out.reserve(kBlockSize + 4096);
    if (run.model != nullptr && run.results != nullptr && run.order == PrintOrder::ByCase) {
      {
        const BlockSinkScope sink(out, file);
        PrintFileHeadBuild(out, run);
      }
      file.Write(text::Utf8ToCp932(out));
      out.clear();
      std::optional<PrintCasesAhead> own;
      if (ahead == nullptr) ahead = &own.emplace(*run.model, *run.results);
      ahead->work_->WriteTo(file, std::min(run.results->cases.size(), run.model->cases.size()));
    } else {
      {
        const BlockSinkScope sink(out, file);
        PrintFileBuild(out, run);
      }
      file.Write(text::Utf8ToCp932(out));
    }
    file.Commit();
    return true;
  } catch (const std::exception& e) {
    error = e.what();
    return false;
  }
}

}  // namespace zelk::engine
