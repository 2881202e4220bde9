/*
 * Checks a printed result list against its layout rules and against the model tables, and returns
 * the first broken rule as text, or an empty string. PrintFileConventionsCheck splits the bytes
 * into lines, decodes them from CP932 and gives them to a Checker. Its Run first lets Header find
 * the start and the output order, then walks from section to section: the heading table says how
 * many lines a heading block has, and ByCase or ByElement compares result items with the rows of
 * the model. The tables must therefore still hold the model the file was printed from.
 */
#include "support/PrintFileConventions.h"

#include <map>
#include <optional>
#include <vector>

#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "platform/text/Cp932.h"

namespace zelk::testsupport {
namespace {

std::size_t At(int64_t k) { return static_cast<std::size_t>(k); }

// Tells whether some node number needs six digits, which widens the truss cells in ByCase. Rows
// count from 1, and the walk also stops at the end of the table.
bool WideNodeNumbers() {
  for (int32_t r = 1; r <= model::ModelHeader.NodeCount && At(r) < model::NodeNumber.size(); ++r)
    if (model::NodeNumber[At(r)] > 99999) return true;
  return false;
}

// Takes off ASCII blanks alone; tabs and full-width blanks stay. A blank line gives an empty
// string.
std::string Trim(const std::string& s) {
  const std::size_t a = s.find_first_not_of(' ');
  if (a == std::string::npos) return {};
  return s.substr(a, s.find_last_not_of(' ') - a + 1);
}

bool IsAscii(const std::string& s) {
  // The unsigned type matters: where char is signed, the bytes of a multi-byte character are
  // negative and would pass the test below.
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool IsRule(const std::string& trimmed) {
  return !trimmed.empty() && trimmed.find_first_not_of('-') == std::string::npos;
}

// Run tests for the full separator first, so what this finds there is a line of asterisks of the
// wrong length.
bool AllAsterisks(const std::string& trimmed) {
  return !trimmed.empty() && trimmed.find_first_not_of('*') == std::string::npos;
}

// The kind decides how Run steps over the lines after a heading: a block, a body line and then a
// block, a body line alone, or none. SubHeading and MaxPart do not open a section; they stand
// inside one.
enum class Kind { Control, Input, SubHeading, Definition, LoadWithLine, LoadSum, Parameters, Result, MaxPart };
enum class Items { None, Nodes, Members, Trusses, Walls, DistSprings, SpringNodes, SupportNodes };
// Lines per item: OneLine takes one for each case, ThreeLines and MemberForces three, and
// MemberForces more in by-element order when the member has stress points. The truss layouts put
// several cells on a line: two trusses by case, up to four cases by element.
enum class Layout { OneLine, ThreeLines, MemberForces, TrussForceCells, TrussStressCells };

struct Heading {
  const char* text;
  Kind kind;
  // The number of the block's last line, counting from 0, which is its rule: 3 means four lines.
  int h = 0;           // input and load sections; by case for results
  int hElement = 0;    // results by element
  Items items = Items::None;
  Layout layout = Layout::OneLine;
  // Must be spelled exactly like the text of the result heading it belongs to, because Run
  // compares the two strings.
  const char* owner = nullptr;  // a maximum part: its result section
};

// The heading vocabulary of the result lists, with the block sizes they use.
const std::vector<Heading>& Headings() {
  // A text must equal the whole trimmed line, inner blanks included. A heading that differs in one
  // blank is not recognised and is then judged as ordinary text.
  static const std::vector<Heading> table = {
      {"*** コントロールデータ", Kind::Control},
      {"*** 材料特性データ", Kind::Input, 3},
      {"*** 節点データ", Kind::Input, 3},
      {"*** 傾斜座標データ", Kind::Input, 3},
      {"*** 境界条件・既知変位データ", Kind::Input, 4},
      {"*** 同一変位・剛床変位データ", Kind::Input, 3},
      {"*** 弾性支持データ", Kind::Input, 4},
      {"*** 断面性能データ", Kind::Input, 4},
      {"** 断面        断面積          断面２次モーメント               形状係数 軸変形", Kind::SubHeading, 4},
      {"** 断面     断面係数", Kind::SubHeading, 3},
      {"*** 剛域データ", Kind::Input, 4},
      {"*** 材端バネデータ", Kind::Input, 2},
      {"*** 骨組部材データ", Kind::Input, 3},
      {"** 部材軸指定データ", Kind::Input, 3},
      {"** 部材軸の方向余弦", Kind::Input, 3},
      {"*** トラス部材データ", Kind::Input, 3},
      {"*** 壁エレメントデータ", Kind::Input, 4},
      {"*** 部材分布バネデータ", Kind::Input, 3},
      {"*** 全部材の重量、体積、表面積合計", Kind::Input, 2},
      {"*** 中間点応力計算位置データ（直接入力）", Kind::Input, 4},
      {"*** 中間点応力計算位置データ（自動展開）", Kind::Input, 4},
      {"*** 荷重定義データ", Kind::Definition, 0},
      {"*** 設計用単位荷重", Kind::Input, 3},
      {"** 部材自重によるＣＭＱ", Kind::Input, 3},
      {"*** 節点荷重データ（直接入力）", Kind::LoadWithLine, 3},
      {"*** 節点荷重データ（自動展開）", Kind::LoadWithLine, 3},
      {"*** ＣＭＱ荷重データ", Kind::LoadWithLine, 3},
      {"*** 部材荷重データ（直接入力）", Kind::LoadWithLine, 3},
      {"** 部材荷重によるＣＭＱ（直接入力）", Kind::LoadWithLine, 3},
      {"*** 部材荷重データ（自動展開）", Kind::LoadWithLine, 3},
      {"** 部材荷重によるＣＭＱ（自動展開）", Kind::LoadWithLine, 3},
      {"** 節点荷重の合計（直接入力）", Kind::LoadSum, 3},
      {"** 節点荷重の合計（自動展開）", Kind::LoadSum, 3},
      {"*** 解析パラメータ", Kind::Parameters},
      {"*** 節点変位", Kind::Result, 4, 3, Items::Nodes, Layout::OneLine},
      {"*** 骨組部材の部材端力", Kind::Result, 4, 3, Items::Members, Layout::MemberForces},
      {"*** トラス部材の軸力", Kind::Result, 4, 2, Items::Trusses, Layout::TrussForceCells},
      {"*** 骨組部材の応力度", Kind::Result, 3, 2, Items::Members, Layout::ThreeLines},
      {"*** トラス部材の応力度", Kind::Result, 3, 2, Items::Trusses, Layout::TrussStressCells},
      {"*** 壁エレメントの応力", Kind::Result, 4, 3, Items::Walls, Layout::OneLine},
      {"*** 部材分布バネ支持反力", Kind::Result, 3, 3, Items::DistSprings, Layout::OneLine},
      {"*** 弾性支持反力", Kind::Result, 4, 3, Items::SpringNodes, Layout::OneLine},
      {"*** 支点反力", Kind::Result, 4, 3, Items::SupportNodes, Layout::OneLine},
      {"* 最大変位節点番号", Kind::MaxPart, 0, 0, Items::None, Layout::OneLine, "*** 節点変位"},
      {"* 最大部材端力部材番号", Kind::MaxPart, 0, 0, Items::None, Layout::OneLine, "*** 骨組部材の部材端力"},
      {"* 最大軸力部材番号     I     J", Kind::MaxPart, 0, 0, Items::None, Layout::OneLine, "*** トラス部材の軸力"},
      {"* 最大応力度部材番号", Kind::MaxPart, 0, 0, Items::None, Layout::OneLine, "*** 骨組部材の応力度"},
      {"* 最大応力部材番号     I     J", Kind::MaxPart, 0, 0, Items::None, Layout::OneLine, "*** トラス部材の応力度"},
      {"* 最大応力エレメント番号", Kind::MaxPart, 0, 0, Items::None, Layout::OneLine, "*** 壁エレメントの応力"},
      {"* 部材分布バネ支持反力の合計", Kind::MaxPart, 0, 0, Items::None, Layout::OneLine, "*** 部材分布バネ支持反力"},
      {"* 支点反力の合計", Kind::MaxPart, 0, 0, Items::None, Layout::OneLine, "*** 支点反力"},
  };
  return table;
}

// The pointer stays valid, since the table is static and constant. Null means the line is no known
// heading.
const Heading* Lookup(const std::string& trimmed) {
  for (const Heading& h : Headings())
    if (trimmed == h.text) return &h;
  return nullptr;
}

// One item of the model: its number and, for frame members, its stress points.
struct Item {
  int32_t number = 0;
  int points = 0;
};

// Gives the items in the order of the table rows, which is also the order the file must list them
// in. When fault comes back filled, the callers stop and do not use the list.
std::vector<Item> ItemsOf(Items kind, std::string& fault) {
  const auto& h = model::ModelHeader;
  std::vector<Item> items;
  auto nodesWhere = [&](auto pick, int32_t count, const char* what) {
    for (int32_t r = 1; r <= h.NodeCount; ++r)
      if (pick(model::NodeBoundaryTable[At(r)])) items.push_back({model::NodeNumber[At(r)], 0});
    // The header's count is compared with the nodes really found, so a model at odds with itself
    // is reported as such and not as a bad file.
    if (static_cast<int32_t>(items.size()) != count)
      fault = std::string("the model's ") + what + " count " + std::to_string(count) + " differs from its " +
              std::to_string(items.size()) + " nodes";
  };
  switch (kind) {
    case Items::Nodes:
      for (int32_t r = 1; r <= h.NodeCount; ++r) items.push_back({model::NodeNumber[At(r)], 0});
      break;
    case Items::Members:
      for (int32_t r = 1; r <= h.FrameMemberCount; ++r) {
        const int32_t no = model::FrameMemberTable[At(r)].MemberNo;
        const int32_t row = model::UserNumberInRange(no) ? model::MemberIndexByNumber[At(no)] : 0;
        // The geometry row is found through the number map. A number out of range or without a row
        // counts as having no stress points, and ByElement then expects three lines a case.
        items.push_back({no, row > 0 ? model::MemberGeometryTable[At(row)].StressPointTotal : 0});
      }
      break;
    case Items::Trusses:
      for (int32_t r = 1; r <= h.TrussCount; ++r) items.push_back({model::TrussTable[At(r)].TrussNo, 0});
      break;
    case Items::Walls:
      for (int32_t r = 1; r <= h.WallCount; ++r) items.push_back({model::WallTable[At(r)].WallNo, 0});
      break;
    // One item for each row, so a member with two spring rows is expected twice.
    case Items::DistSprings:
      for (int32_t r = 1; r <= h.DistributedSpringCount; ++r)
        items.push_back({model::DistributedSpringTable[At(r)].MemberNo, 0});
      break;
    case Items::SupportNodes:
      nodesWhere(
          [](const model::NodeBoundaryRecord& b) {
            for (int k = 1; k <= 6; ++k)
              if (b.BoundaryCode(k) != 0) return true;
            return false;
          },
          h.SupportNodeCount, "support node");
      break;
    case Items::SpringNodes:
      nodesWhere(
          [](const model::NodeBoundaryRecord& b) {
            // Code 4 is a spring in any direction (as code 2 off Z).
            bool spring = false;
            for (int k = 1; k <= 6; ++k) spring = spring || b.BoundaryCode(k) == 2 || b.BoundaryCode(k) == 4;
            return spring;
          },
          h.SpringNodeCount, "spring node");
      break;
    case Items::None:
      break;
  }
  return items;
}

// A number right-aligned in `width` characters starting at `from` (0-based
// character index): blanks, then an optional minus and digits up to the last
// character of the field.
std::optional<int64_t> FieldNumber(const std::u32string& line, std::size_t from, std::size_t width) {
  // Positions count characters, not bytes, which is why callers convert the line to UTF-32 first.
  if (line.size() < from + width) return std::nullopt;
  std::size_t k = from;
  while (k < from + width && line[k] == U' ') ++k;
  bool negative = false;
  if (k < from + width && line[k] == U'-') {
    negative = true;
    ++k;
  }
  // A field of blanks, or one that ends in its minus sign, holds no number.
  if (k == from + width) return std::nullopt;
  int64_t v = 0;
  for (; k < from + width; ++k) {
    // A blank after the digits fails here, so the number must end on the field's last character: "
    // -12" in width 5 gives -12, "-12  " gives nothing.
    if (line[k] < U'0' || line[k] > U'9') return std::nullopt;
    v = v * 10 + (line[k] - U'0');
  }
  return negative ? -v : v;
}

// Serves one file and one Run: the fault, the output order and the case counters stay in the
// object and are not reset.
class Checker {
 public:
  explicit Checker(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  std::string Run(PrintFileFacts& facts) {
    // Has to come first, since it sets control_, where the walk begins, and order_, which chooses
    // between the two result layouts.
    if (!Header()) return fault_;
    facts.order = order_;
    std::size_t pos = control_;
    bool inSection = false;
    // Each pass looks at one line that no heading block has consumed, and moves pos past what it
    // has checked. The helpers record a fault, which ends the loop.
    while (pos < lines_.size() && fault_.empty()) {
      const std::string t = Trim(lines_[pos]);
      if (t == kSeparator) {
        // A separator closes exactly one section, so two in a row are a fault. Closing also ends
        // the result state, so a maximum part can no longer follow.
        if (!inSection) return Fault(pos, "a separator closes no section");
        inSection = false;
        inResult_ = false;
        maxOwner_ = nullptr;
        ++pos;
        continue;
      }
      if (AllAsterisks(t)) return Fault(pos, "a line of " + std::to_string(t.size()) + " asterisks");
      // Block steps past its own rule, so a rule met here belongs to no block.
      if (IsRule(t)) return Fault(pos, "a rule outside a heading block");
      const Heading* h = Lookup(t);
      if (h == nullptr) {
        if (!inSection) {
          // The analysis error text is not in the heading table, yet it may open a section. Its
          // further lines pass as plain body text until the separator.
          if (t != "*** 解析エラー") return Fault(pos, "text outside any section: \"" + t + "\"");
          inSection = true;
        } else if (inResult_ && !IsAscii(lines_[pos])) {
          return Fault(pos, "a body line of a result section is not ASCII");
        }
        ++pos;
        continue;
      }
      if (h->kind == Kind::SubHeading) {
        if (!inSection || sectionHeading_ != std::string("*** 断面性能データ"))
          return Fault(pos, "a section-property sub-heading outside the section data");
        // The sub-heading is the block's line 1: lines 2..H follow it.
        if (!Block(pos + 1, h->h - 2)) return fault_;
        pos += At(h->h);
        continue;
      }
      if (h->kind == Kind::MaxPart) {
        // The owner must be the result section that ByCase has just read, so the totals of one
        // list cannot stand under another.
        if (!inResult_ || order_ != 1 || maxOwner_ == nullptr || std::string(h->owner) != maxOwner_)
          return Fault(pos, "a maximum part outside its by-case result block");
        if (pos + 2 >= lines_.size()) return Fault(pos, "the file ends in a maximum part");
        if (!BodyLine(pos + 1, true)) return fault_;
        if (Trim(lines_[pos + 2]) != kSeparator) return Fault(pos + 2, "no separator after a maximum part");
        // Stops on the separator and not behind it, so that the next pass closes the section in
        // the usual way.
        pos += 2;
        continue;
      }
      // Sub-headings and maximum parts were dealt with above; any other heading needs the previous
      // section closed.
      if (inSection) return Fault(pos, "heading \"" + t + "\" before the previous section's separator");
      inSection = true;
      sectionHeading_ = h->text;
      switch (h->kind) {
        case Kind::Control:
        case Kind::Parameters:
          // No block of fixed size follows these; their lines pass one by one as body text until
          // the separator.
          ++pos;
          break;
        case Kind::Input:
        case Kind::LoadSum:
          if (!Block(pos + 1, h->h)) return fault_;
          // With h = 3 the block covers pos + 1 to pos + 4, so reading goes on at pos + 5.
          pos += At(h->h) + 2;
          break;
        case Kind::Definition:
          if (!BodyLine(pos + 1, false)) return fault_;
          pos += 2;
          break;
        case Kind::LoadWithLine:
          if (!BodyLine(pos + 1, false)) return fault_;
          if (!Block(pos + 2, h->h)) return fault_;
          // One more than for an input section, because of the line between heading and block:
          // with h = 3 the rule is at pos + 5 and reading goes on at pos + 6.
          pos += At(h->h) + 3;
          break;
        case Kind::Result:
          // Adds to the value the caller passed in, while order is overwritten. After a fault it
          // holds the sections begun so far.
          ++facts.resultSections;
          pos = order_ == 1 ? ByCase(*h, pos) : ByElement(*h, pos);
          inResult_ = true;
          // By element, the separator must follow the last item at once. By case, further ASCII
          // lines or a maximum part may come before it.
          if (order_ == 2 && fault_.empty() && (pos >= lines_.size() || Trim(lines_[pos]) != kSeparator))
            return Fault(pos, "lines after the items of a by-element section");
          break;
        default:
          break;
      }
    }
    if (!fault_.empty()) return fault_;
    if (inSection) return Fault(lines_.size() - 1, "the file ends inside a section");
    // ByCase alone fills this map, so by-element files skip the loop. With three analysis cases, a
    // list that stops after case 2 is caught here; a heading that did not occur has no entry.
    for (const auto& [heading, last] : lastCase_)
      if (last != model::ModelHeader.AnalysisCaseCount)
        return "section " + heading + " ends at case " + std::to_string(last) + " of " +
               std::to_string(model::ModelHeader.AnalysisCaseCount);
    return {};
  }

 private:
  static inline const std::string kSeparator = std::string(72, '*');

  // Keeps the first fault and ignores later ones. The text returned is not empty, so callers write
  // Fault(...).empty() to record a fault and return false in one step. Lines count from 0 inside
  // and from 1 in the message.
  std::string Fault(std::size_t pos, const std::string& what) {
    if (fault_.empty()) fault_ = "line " + std::to_string(pos + 1) + ": " + what;
    return fault_;
  }

  bool Header() {
    // The number of lines stands for "not found" until the heading turns up.
    control_ = lines_.size();
    for (std::size_t i = 0; i < lines_.size(); ++i)
      if (Trim(lines_[i]) == "*** コントロールデータ") {
        control_ = i;
        break;
      }
    if (control_ == lines_.size()) return Fault(0, "no control data heading").empty();
    // Also guarantees that the sixteenth line, read next, exists.
    if (control_ < 16) return Fault(control_, "fewer than 16 lines before the control data").empty();
    const std::string date = Trim(lines_[15]);
    // A "d" stands for one digit; other characters must match as they are. Ranges are not checked,
    // so month 13 passes.
    static const char pattern[] = "dddd/dd/dd dd:dd:dd";
    bool ok = date.size() == 19;
    for (std::size_t k = 0; ok && k < 19; ++k)
      ok = pattern[k] == 'd' ? (date[k] >= '0' && date[k] <= '9') : date[k] == pattern[k];
    if (!ok) return Fault(15, "line 16 is not the date and time: \"" + date + "\"").empty();
    for (std::size_t i = 0; i < lines_.size(); ++i) {
      const std::string t = Trim(lines_[i]);
      if (t.rfind("結果の出力順", 0) != 0) continue;
      // The value starts at the thirtieth character of the trimmed line. Counting must be in
      // characters, because the six of the label alone take 18 bytes in UTF-8.
      const std::u32string u = text::Utf8ToU32(t);
      const std::string rest = u.size() > 29 ? Trim(text::U32ToUtf8(u.substr(29))) : std::string();
      // 1 is by analysis case; any other wording, or a line too short to hold a value, gives 2, by
      // element.
      order_ = rest == "解析ケース毎" ? 1 : 2;
      return true;
    }
    return Fault(0, "no order line").empty();
  }

  // A line that must be there and be neither a heading, a separator nor a rule.
  bool BodyLine(std::size_t pos, bool ascii) {
    // Passing the end of the file is reported as a fault here, so callers may ask for a line
    // without checking pos first. A blank line counts as a body line.
    if (pos >= lines_.size()) return Fault(pos, "the file ends early").empty();
    const std::string t = Trim(lines_[pos]);
    if (Lookup(t) != nullptr) return Fault(pos, "heading \"" + t + "\" where a body line belongs").empty();
    if (t == kSeparator) return Fault(pos, "separator where a body line belongs").empty();
    if (IsRule(t)) return Fault(pos, "rule where a body line belongs").empty();
    if (ascii && !IsAscii(lines_[pos])) return Fault(pos, "a result line is not ASCII").empty();
    return true;
  }

  // Heading-block lines from `pos`, `h` + 1 of them (lines 0..h), the last a
  // rule and no other.
  bool Block(std::size_t pos, int h) {
    for (int k = 0; k <= h; ++k) {
      const std::size_t at = pos + At(k);
      if (at >= lines_.size()) return Fault(at, "the file ends in a heading block").empty();
      const std::string t = Trim(lines_[at]);
      // Tested before the rule, so a block that runs into the next heading or separator is
      // reported as too short with the line it had reached.
      if (Lookup(t) != nullptr || t == kSeparator)
        return Fault(at, "heading block too short (line " + std::to_string(k) + " of " + std::to_string(h) + ")")
            .empty();
      if (IsRule(t) != (k == h))
        return Fault(at, k == h ? "heading block does not end with its rule" : "heading block too short").empty();
    }
    return true;
  }

  // The line at pos must exist; callers have passed it through BodyLine or Block before. The
  // message gives the columns counted from 1.
  bool ItemNumber(std::size_t pos, std::size_t from, std::size_t width, int64_t expected, const char* what) {
    const std::u32string u = text::Utf8ToU32(lines_[pos]);
    const std::optional<int64_t> v = FieldNumber(u, from, width);
    if (!v || *v != expected)
      return Fault(pos, std::string(what) + " " + std::to_string(expected) + " expected in characters " +
                            std::to_string(from + 1) + "-" + std::to_string(from + width))
          .empty();
    return true;
  }

  // Reads one case of one result section: heading, case line, block, then the items. Returns the
  // line after the last item. On a fault it returns the number of lines, which is past the end,
  // and the recorded fault stops Run.
  std::size_t ByCase(const Heading& h, std::size_t pos) {
    // The case line.
    const std::size_t caseAt = pos + 1;
    if (caseAt >= lines_.size()) return Fault(caseAt, "no case line"), lines_.size();
    const std::u32string c = text::Utf8ToU32(lines_[caseAt]);
    // Two blanks, five characters and four blanks make 11, so the case number fills characters 12
    // to 15.
    if (c.substr(0, 11) != U"  解析ケース    ") return Fault(caseAt, "case line does not begin \"  解析ケース    \""), lines_.size();
    const std::optional<int64_t> number = FieldNumber(c, 11, 4);
    if (!number || (c.size() > 15 && c.substr(15, 2) != U"  "))
      return Fault(caseAt, "no case number in characters 12-15"), lines_.size();
    // Each result heading has its own counter, which starts at 0. Its cases must therefore run 1,
    // 2, 3 without a gap or a repeat.
    int& last = lastCase_[h.text];
    if (*number != last + 1 || *number > model::ModelHeader.AnalysisCaseCount)
      return Fault(caseAt, "case " + std::to_string(*number) + " after case " + std::to_string(last)), lines_.size();
    last = static_cast<int>(*number);
    if (!Block(caseAt + 1, h.h)) return lines_.size();
    // With h = 4 the block takes the five lines after the case line, and the items begin six lines
    // below it.
    std::size_t at = caseAt + At(h.h) + 2;
    std::string fault;
    const std::vector<Item> items = ItemsOf(h.items, fault);
    if (!fault.empty()) return Fault(pos, fault), lines_.size();
    if (h.layout == Layout::TrussForceCells || h.layout == Layout::TrussStressCells) {
      // A truss cell holds its two node numbers in cells of six characters,
      // seven when some node number of the model has six digits.
      const std::size_t w = (h.layout == Layout::TrussForceCells ? 29 : 31) + (WideNodeNumbers() ? 2 : 0);
      // Two trusses share a line, so five trusses take three lines, the last with a single cell.
      for (std::size_t k = 0; k < items.size(); k += 2, ++at) {
        if (!BodyLine(at, true)) return lines_.size();
        const std::u32string u = text::Utf8ToU32(lines_[at]);
        const bool two = k + 1 < items.size();
        // Width is exact, trailing blanks included: two force cells of 29 characters with four
        // blanks between make 62, a single one 29.
        if (u.size() != (two ? 2 * w + 4 : w))
          return Fault(at, "truss line of " + std::to_string(u.size()) + " characters"), lines_.size();
        if (two && u.substr(w, 4) != U"    ") return Fault(at, "no blanks between the truss cells"), lines_.size();
        if (!ItemNumber(at, 0, 6, items[k].number, "truss")) return lines_.size();
        if (two && !ItemNumber(at, w + 4, 6, items[k + 1].number, "truss")) return lines_.size();
      }
    } else {
      const std::size_t per = h.layout == Layout::OneLine ? 1 : 3;
      for (const Item& item : items) {
        for (std::size_t k = 0; k < per; ++k)
          if (!BodyLine(at + k, true)) return lines_.size();
        // The number is looked for on the item's first line alone; the other lines of a three-line
        // item need only be ASCII body lines.
        if (!ItemNumber(at, 0, 6, item.number, "item")) return lines_.size();
        at += per;
      }
    }
    // Lets Run accept the maximum part of this same section, until the separator clears it.
    maxOwner_ = h.text;
    return at;
  }

  // Reads a whole result section: for each item a heading block, then the lines of its cases.
  // Faults return the number of lines, as in ByCase.
  std::size_t ByElement(const Heading& h, std::size_t pos) {
    // In this order a section holds all its items at once, so its heading may occur just once. The
    // counter is 0 on the first visit and is raised by the test itself.
    if (lastCase_.count(h.text) != 0 || elementSeen_[h.text]++ > 0)
      return Fault(pos, std::string("a second ") + h.text + " in by-element order"), lines_.size();
    std::string fault;
    const std::vector<Item> items = ItemsOf(h.items, fault);
    if (!fault.empty()) return Fault(pos, fault), lines_.size();
    const int cases = model::ModelHeader.AnalysisCaseCount;
    std::size_t at = pos + 1;
    for (const Item& item : items) {
      const std::size_t block = at;  // a blank line, the item, the column headings, a rule
      if (!Block(at, h.hElement)) return lines_.size();
      if (!ItemNumber(at + 1, 0, 6, item.number, "item")) return lines_.size();
      at += At(h.hElement) + 1;
      if (h.layout == Layout::TrussForceCells || h.layout == Layout::TrussStressCells) {
        const std::size_t w = h.layout == Layout::TrussForceCells ? 19 : 20;
        // Four cases share a line. With six cases the first line holds cases 1 to 4 and the second
        // min(4, 6 - 5 + 1) = 2 cells, 38 characters at a width of 19.
        for (int first = 1; first <= cases; first += 4, ++at) {
          if (!BodyLine(at, true)) return lines_.size();
          const std::size_t cells = At(std::min(4, cases - first + 1));
          const std::u32string u = text::Utf8ToU32(lines_[at]);
          if (u.size() != cells * w)
            return Fault(at, "line of " + std::to_string(cells) + " truss cells has " + std::to_string(u.size()) +
                                 " characters"),
                   lines_.size();
          // Each cell begins with its case number in four characters, so the second force cell has
          // it in characters 20 to 23.
          for (std::size_t k = 0; k < cells; ++k)
            if (!ItemNumber(at, k * w, 4, first + static_cast<int>(k), "case")) return lines_.size();
        }
        continue;
      }
      std::size_t per = h.layout == Layout::OneLine ? 1 : 3;
      const bool points = h.layout == Layout::MemberForces && item.points > 0;
      // A member with five stress points takes nine lines a case; one without any keeps to three.
      if (points) per = At(item.points) + 4;
      // The column headings of the block stand again over each case that
      // follows a case's stress points.
      const std::string columns = block + 2 < lines_.size() ? Trim(lines_[block + 2]) : std::string();
      for (int c = 0; c < cases; ++c) {
        if (points && c > 0) {
          // The headings are compared with those of this item's own block, not with a fixed text.
          // The first case has them in the block itself and is not tested.
          if (at >= lines_.size() || Trim(lines_[at]) != columns)
            return Fault(at, "the case after the stress points has no headings"), lines_.size();
          ++at;
        }
        for (std::size_t k = 0; k < per; ++k, ++at)
          if (!BodyLine(at, true)) return lines_.size();
      }
    }
    return at;
  }

  std::vector<std::string> lines_;
  std::string fault_;
  std::size_t control_ = 0;
  int order_ = 0;
  bool inResult_ = false;
  // Points to the text of a table entry; null outside a by-case result section.
  const char* maxOwner_ = nullptr;
  // Keeps its value after the section closes, so it says something about the current line only
  // together with inSection.
  std::string sectionHeading_;
  std::map<std::string, int> lastCase_;
  std::map<std::string, int> elementSeen_;
};

}  // namespace

std::string PrintFileConventionsCheck(const std::string& path, PrintFileFacts* facts) {
  const auto bytes = text::ReadFileBytes(path);
  if (!bytes) return path + ": cannot be read";
  const std::string raw(bytes->begin(), bytes->end());
  // Tested before the split, so an empty file and a last line without its ending are both refused
  // here.
  if (raw.size() < 2 || raw.compare(raw.size() - 2, 2, "\r\n") != 0) return "the file does not end with CR LF";
  std::vector<std::string> lines;
  std::size_t at = 0;
  while (at < raw.size()) {
    const std::size_t lf = raw.find('\n', at);
    // When lf equals at, the line holds nothing before its LF, and the byte before would belong to
    // the previous line or lie outside the file.
    if (lf == std::string::npos || lf == at || raw[lf - 1] != '\r')
      return "line " + std::to_string(lines.size() + 1) + " does not end with CR LF";
    // Leaves out the CR: for "ab" with CR LF at the start of the file, lf is 3 and the length is
    // 2. Splitting bytes before decoding works because the second byte of a CP932 character is not
    // a CR or LF.
    const std::string cp932 = raw.substr(at, lf - 1 - at);
    if (cp932.find('\r') != std::string::npos) return "line " + std::to_string(lines.size() + 1) + " holds a CR";
    std::string utf8;
    if (!text::Cp932ToUtf8(cp932, utf8)) return "line " + std::to_string(lines.size() + 1) + " is not CP932";
    lines.push_back(std::move(utf8));
    at = lf + 1;
  }
  PrintFileFacts local;
  Checker checker(std::move(lines));
  // Without a place for the facts they go to a local object, so Run need not test for null.
  return checker.Run(facts != nullptr ? *facts : local);
}

}  // namespace zelk::testsupport
