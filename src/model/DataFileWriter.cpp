// The writer of the input data file: every section from the header line to
// "STOP" and the kept trailer, built in memory and written atomically.
#include "model/DataFileWriter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <optional>

#include "model/DataFilePath.h"
#include "model/DerivedValues.h"
#include "model/DesignSectionFields.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelHeader.h"
#include "model/NodeTables.h"
#include "model/NumberRule.h"
#include "model/PropertyTables.h"
#include "model/RecordFields.h"
#include "model/SupportCounts.h"
#include "model/TextUtil.h"
#include "platform/Error.h"
#include "platform/FileStampRead.h"
#include "platform/Files.h"
#include "platform/MsgBox.h"
#include "platform/text/Cp932.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

using design::DesignControl;
using design::DesignControlFields;
using design::DesignControlLineEnds;
using design::DesignMaterialFields;
using design::DesignControlRecord;
using design::DesignSectionField;
using design::DesignSectionFieldCount;
using design::DesignSectionFields;
using design::DesignMaterial;
using design::DesignMaterialRecord;
using design::DesignSectionRecord;
using design::UserDesignSections;

namespace {

// Every keyword a reader of this or an older format takes as the start of a
// section. The first ten are the ones the table editor has always refused.
constexpr std::array<std::string_view, 34> kSectionKeywords = {
    "TITLE",         "CONTROL",     "NODE",          "SECTION",          "MEMBER",
    "TRUSS",         "WALL",        "F-NODE",        "F-CMQ",            "STOP",
    "M-CONTROL",     "IREG-NODE",   "BOUNDARY",      "SAME-MOVE",        "MATERIAL",
    "M-MATERIAL",    "M-SECTION",   "RIGID-ZONE",    "MEM1-SPRING",      "MEM2-SPRING",
    "STRESS-POINT",  "STRESS-POINT2", "DESIGN-LOAD", "AI-LOAD",          "LOAD-DEFINITION",
    "F-MEMBER",      "PLANE-LOAD",  "F-NODE2",       "F-MEMBER2",        "CALCULATION-CASE",
    "M-PANEL",       "SPRING",      "LOAD-CASE",     "COMBI-LOAD",
};

// The symbol, trimmed and upper-cased, when a reader would take it for a
// keyword or a comment marker; empty otherwise.
std::string ReservedForm(std::string_view symbol) {
  std::string s = vb::UCase(vb::Trim(symbol));
  if (!s.empty() && s[0] == '<') return s;
  for (std::string_view keyword : kSectionKeywords) {
    if (s == keyword) return s;
  }
  return {};
}

std::string_view TrimView(std::string_view s) {
  std::size_t b = 0;
  std::size_t e = s.size();
  while (b < e && s[b] == ' ') ++b;
  while (e > b && s[e - 1] == ' ') --e;
  return s.substr(b, e - b);
}

bool HoldsLineBreak(std::string_view s) {
  return s.find_first_of("\r\n") != std::string_view::npos;
}

// A text that a reader would not take back as the one field it stands for.
bool SplitsField(std::string_view written) {
  if (written.find_first_of(",\r\n") != std::string_view::npos) return true;
  std::string_view lead = written;
  while (!lead.empty() && (lead.front() == ' ' || lead.front() == '\t')) lead.remove_prefix(1);
  return !lead.empty() && lead.front() == '"';
}

// Digits of an integer field placed so that they end at `end`: the "#…#0"
// pattern of `width` characters as FormatRight fills it (right-aligned), or the
// plain form with its sign place when the number is wider. Returns the start.
inline char* IntegerFieldBefore(char* end, int64_t value, int width) {
  char* p = end;
  uint64_t magnitude =
      value < 0 ? static_cast<uint64_t>(-(value + 1)) + 1 : static_cast<uint64_t>(value);
  do {
    *--p = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (value < 0) *--p = '-';
  const auto length = static_cast<int>(end - p);
  if (length <= width) {
    for (int k = length; k < width; ++k) *--p = ' ';
  } else if (value >= 0) {
    *--p = ' ';
  }
  return p;
}

// Builds the lines of the file into one growing buffer. Fields are put with
// their separator; the first field of a line gets none.
class FileText {
 public:
  // `expected` is a first guess at the file's length; the buffer grows past it.
  // The text goes to the front of `out`, whatever its length was.
  FileText(std::string& out, std::size_t expected) : out_(out) {
    if (out_.size() < expected) out_.resize(expected);
    cur_ = out_.data();
    limit_ = cur_ + out_.size();
  }
  // The length of the text; the buffer keeps its length.
  std::size_t Finish() const { return Used(); }

  void Keyword(std::string_view keyword) {
    keyword_ = keyword;
    row_ = 0;
    Put(keyword);
    Put("\r\n");
  }
  // Starts a data line of table row `row` (for messages).
  void Line(int32_t row, std::string_view separator = ",") {
    row_ = row;
    first_ = true;
    separator_ = separator;
  }
  void EndLine() { Put("\r\n"); }
  void RawLine(std::string_view text) {
    Put(text);
    Put("\r\n");
  }

  // I(p) for the patterns "0", "#0", "##0", "####0", "#####0".
  void I(int64_t value, int width) {
    Sep();
    if (value >= 0 && value < 10 && width >= 1 && width <= 8) {
      // Codes and flags: blanks and one digit.
      static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
      Put(std::string_view(kBlanks, static_cast<std::size_t>(width - 1)));
      const char digit = static_cast<char>('0' + value);
      Put(std::string_view(&digit, 1));
      return;
    }
    char buf[48];
    char* end = buf + sizeof buf;
    const char* p = IntegerFieldBefore(end, value, std::min(width, 24));
    Put(std::string_view(p, static_cast<std::size_t>(end - p)));
  }
  // T: trimmed text. One pass finds the ends and anything that would split it;
  // fixed-width fields end in runs of blanks, skipped eight at a time.
  void T(std::string_view text) {
    Sep();
    const char* b = text.data();
    const char* e = b + text.size();
    static constexpr char kBlanks[8] = {' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
    while (e - b >= 8 && std::memcmp(e - 8, kBlanks, 8) == 0) e -= 8;
    while (e > b && e[-1] == ' ') --e;
    while (b < e && *b == ' ') ++b;
    const std::string_view t(b, static_cast<std::size_t>(e - b));
    bool splits = b < e && (*b == '"' || (*b == '\t' && SplitsField(t)));
    unsigned high = 0;
    for (const char* p = b; p < e; ++p) {
      const char c = *p;
      splits = splits || c == ',' || c == '\r' || c == '\n';
      high |= static_cast<unsigned char>(c);
    }
    if (splits) Fault(t);
    if (high >= 0x80) CheckEncodable(t);
    Put(t);
  }
  // T in the first field of a line: it must not read as a keyword or a marker.
  void Key(std::string_view text) {
    if (!ReservedForm(text).empty()) Fault(TrimView(text));
    T(text);
  }
  // Q: quoted, trimmed. A double quote inside would end the field early:
  // refused, never dropped without a word.
  void Q(std::string_view text) {
    Sep();
    std::string q(TrimView(text));
    if (q.find('"') != std::string::npos) Fault(q, false, true);
    if (HoldsLineBreak(q)) Fault(q);
    CheckEncodable(q);
    Put("\"");
    Put(q);
    Put("\"");
  }
  // R: SignificantFormat. The last few values formatted are kept: zero
  // weights and a repeated unit-load value are formatted once.
  void R(double value) {
    Sep();
    for (const RealText& k : realTexts_) {
      if (k.set && std::memcmp(&value, &k.value, sizeof value) == 0) {
        Put(k.text);
        return;
      }
    }
    RealText& slot = realTexts_[nextRealText_];
    nextRealText_ = (nextRealText_ + 1) % realTexts_.size();
    slot.set = true;
    slot.value = value;
    slot.text = SignificantFormat(value);
    // Twelve columns hold a small number to few digits ("0.0000123457" for
    // 1.23456789012E-05): one they would cut is written in its general
    // form, so the file keeps the number the model holds.
    if (std::isfinite(value) && !(std::fabs(vb::Val(slot.text) - value) <= 1e-9 * std::fabs(value)))
      slot.text = vb::Str(value);
    Put(slot.text);
  }
  // F(p): FormatRight with a decimal pattern.
  void F(double value, std::string_view pattern) {
    Sep();
    Put(FormatRight(value, pattern));
  }
  // E: empty.
  void E() { Sep(); }
  // A literal field.
  void Raw(std::string_view text) {
    Sep();
    Put(text);
  }
  // N: free-form integer with sign place and trailing blank.
  void N(int64_t value) {
    Sep();
    char buf[48];
    char* end = buf + sizeof buf;
    *--end = ' ';
    const char* p = IntegerFieldBefore(end, value, 0);  // plain form: " 5" or "-3"
    Put(std::string_view(p, static_cast<std::size_t>(buf + sizeof buf - p)));
  }
  // S: the stored text unchanged.
  void S(std::string_view text) {
    Sep();
    if (SplitsField(text)) Fault(text);
    CheckEncodable(text);
    Put(text);
  }
  // S in the first field of a line.
  void SKey(std::string_view text) {
    if (!ReservedForm(text).empty()) Fault(text);
    S(text);
  }

  void Comments(int32_t code) {
    std::string lines;
    SectionCommentsWrite(lines, code);
    Put(lines);
  }
  // Whole lines, CR LF ended, as they stand.
  void Lines(std::string_view lines) { Put(lines); }

  bool Failed() const { return failed_; }
  const DataFileFieldFault& FirstFault() const { return fault_; }

 private:
  [[gnu::always_inline]] void Sep() {
    if (first_) {
      first_ = false;
    } else {
      Put(separator_);
    }
  }
  std::size_t Used() const { return static_cast<std::size_t>(cur_ - out_.data()); }
  // Most pieces are a few bytes: they are copied byte by byte, without a call.
  [[gnu::always_inline]] void Put(std::string_view piece) {
    const std::size_t n = piece.size();
    if (static_cast<std::size_t>(limit_ - cur_) < n) Grow(n);
    if (n <= 16) {
      for (std::size_t k = 0; k < n; ++k) cur_[k] = piece[k];
    } else {
      std::memcpy(cur_, piece.data(), n);
    }
    cur_ += n;
  }
  [[gnu::noinline]] void Grow(std::size_t n) {
    const std::size_t used = Used();
    out_.resize(std::max(out_.size() * 2, used + n + 65536));
    cur_ = out_.data() + used;
    limit_ = out_.data() + out_.size();
  }
  void Fault(std::string_view text, bool notEncodable = false, bool quote = false) {
    if (failed_) return;
    failed_ = true;
    fault_.keyword = std::string(keyword_);
    fault_.row = row_;
    fault_.text = std::string(text);
    fault_.notEncodable = notEncodable;
    fault_.quote = quote;
  }
  // A character without a CP932 form would be written as "?": refused.
  void CheckEncodable(std::string_view text) {
    bool ascii = true;
    for (char c : text) ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    if (ascii || failed_) return;
    bool lossy = false;
    text::Utf8ToCp932(text, &lossy);
    if (lossy) Fault(text, true);
  }

  std::string& out_;
  char* cur_ = nullptr;    // where the next byte goes
  char* limit_ = nullptr;  // end of the buffer
  std::string_view keyword_;
  std::string_view separator_ = ",";
  int32_t row_ = 0;
  bool first_ = true;
  bool failed_ = false;
  DataFileFieldFault fault_;
  struct RealText {
    bool set = false;
    double value = 0;
    std::string text;
  };
  std::array<RealText, 4> realTexts_;
  std::size_t nextRealText_ = 0;
};

// Fields From..To-1 of `Fields` from `record`, each by its list's rule.
template <const auto& Fields, std::size_t From = 0,
          std::size_t To = std::tuple_size_v<std::remove_cvref_t<decltype(Fields)>>, class R>
void RecordFieldsWrite(FileText& w, const R& record) {
  // The accessors give references for the reader's sake; nothing is stored
  // through them here.
  R& r = const_cast<R&>(record);
  RecordFieldsVisit<Fields, From, To>([&](auto i) {
    constexpr const auto& f = Fields[decltype(i)::value];
    if constexpr (f.Text != nullptr) {
      const std::string& t = f.Text(r);
      if constexpr (f.Write == FieldWrite::Trimmed) {
        w.T(t);
      } else if constexpr (f.Write == FieldWrite::Key) {
        w.Key(t);
      } else if constexpr (f.Write == FieldWrite::Quoted) {
        w.Q(t);
      } else {
        static_assert(f.Write == FieldWrite::Stored, "a text field is written as text");
        w.S(t);
      }
    } else if constexpr (f.Real != nullptr) {
      if constexpr (f.Write == FieldWrite::Significant) {
        w.R(f.Real(r));
      } else {
        static_assert(f.Write == FieldWrite::Decimal, "a Double is written as a real number");
        w.F(f.Real(r), f.Pattern);
      }
    } else {
      int64_t v = 0;
      if constexpr (f.Integer != nullptr) {
        v = f.Integer(r);
      } else {
        v = f.Long(r);
      }
      if constexpr (f.Write == FieldWrite::Right) {
        w.I(v, f.Width);
      } else {
        static_assert(f.Write == FieldWrite::Plain, "a whole number is written as a whole number");
        w.N(v);
      }
    }
  });
}

// Rows 1..count of a table, never past what the table holds.
template <typename Table>
int32_t RowsOf(const Table& table, int32_t count) {
  if (count <= 0 || table.empty()) return 0;
  return std::min<int32_t>(count, static_cast<int32_t>(table.size()) - 1);
}

// The line of table row `row` from the table's field list.
template <const auto& Fields, class R>
void RowLineWrite(FileText& w, const R& record, int32_t row) {
  w.Line(row);
  RecordFieldsWrite<Fields>(w, record);
  w.EndLine();
}

// One line a row for rows 1..count of a table (never past what it holds).
template <const auto& Fields, class Table>
void TableLinesWrite(FileText& w, const Table& table, int32_t count) {
  const int32_t n = RowsOf(table, count);
  for (int32_t i = 1; i <= n; ++i) RowLineWrite<Fields>(w, table[static_cast<std::size_t>(i)], i);
}

int32_t NodeRows() {
  int32_t n = ModelHeader.NodeCount;
  if (n <= 0) return 0;
  std::size_t limit = std::min({NodeNumber.size(), NodeXText.size(), NodeYText.size(),
                                NodeZText.size(), NodeTemperatureText.size(),
                                NodeAttributeTable.size(), NodeBoundaryTable.size(),
                                NodeSupportValueTable.size()});
  if (limit == 0) return 0;
  return std::min<int32_t>(n, static_cast<int32_t>(limit) - 1);
}

// ---- Model sections ----------------------------------------------------------------

void WriteTitleAndControl(FileText& w) {
  const ModelHeaderRecord& h = ModelHeader;
  w.Keyword("TITLE");
  w.Line(1);
  RecordFieldsWrite<TitleFields>(w, h);
  w.EndLine();
  w.Comments(CommentTitle);

  w.Keyword("CONTROL");
  w.Line(1);
  RecordFieldsWrite<ControlFields>(w, h);
  w.EndLine();
  w.Comments(CommentControl);
}

void WriteNodes(FileText& w) {
  const int32_t rows = NodeRows();
  w.Keyword("NODE");
  w.Comments(CommentNode);
  for (int32_t i = 1; i <= rows; ++i) {
    const NodeAttributeRecord& a = NodeAttributeTable[i];
    w.Line(i);
    w.I(NodeNumber[i], 5);
    w.T(NodeXText[i]);
    w.T(NodeYText[i]);
    w.T(NodeZText[i]);
    w.T(NodeTemperatureText[i]);
    RecordFieldsWrite<NodeAttributeFields>(w, a);
    w.EndLine();
  }

  if (ModelHeader.InclinedNodeCount != 0) {
    w.Keyword("IREG-NODE");
    w.Comments(CommentInclinedNode);
    TableLinesWrite<InclinedNodeFields>(w, InclinedNodeTable, ModelHeader.InclinedNodeCount);
  }

  w.Keyword("BOUNDARY");
  w.Comments(CommentBoundary);
  for (int32_t i = 1; i <= rows; ++i) {
    const NodeBoundaryRecord& b = NodeBoundaryTable[i];
    bool any = false;
    for (int d = 1; d <= 6; ++d) any = any || b.BoundaryCode(d) != 0;
    if (!any) continue;
    w.Line(i);
    w.I(NodeNumber[i], 5);
    RecordFieldsWrite<BoundaryCodeFields>(w, b);
    const NodeSupportValueRecord& v = NodeSupportValueTable[i];
    RecordFieldsVisit<SupportValueFields>([&](auto k) {
      constexpr std::size_t field = decltype(k)::value;
      const int d = SupportValueFields[field].Index;
      if (HoldsSupportValue(b, d)) {
        RecordFieldsWrite<SupportValueFields, field, field + 1>(w, v);
      } else {
        w.E();
      }
    });
    w.EndLine();
  }

  if (ModelHeader.SameMoveGroupCount != 0) {
    w.Keyword("SAME-MOVE");
    w.Comments(CommentSameMove);
    const int32_t n = RowsOf(SameMoveTable, ModelHeader.SameMoveGroupCount);
    for (int32_t g = 1; g <= n; ++g) {
      const SameMoveGroupRecord& r = SameMoveTable[g];
      const int32_t count = std::clamp<int32_t>(r.DependentCount(), 0, SameMoveDependentBound);
      int32_t k = 1;
      do {
        w.Line(g);
        w.I(r.RepresentativeNode(), 6);
        for (int d = 1; d <= 6; ++d) {
          if (r.RepresentativeNode() < 0) {
            w.Raw(" ");  // a rigid floor has no direction flags: one blank each
          } else {
            w.I(r.DirectionFlag(d), 1);
          }
        }
        for (int slot = 0; slot < 12; ++slot, ++k) {
          if (k <= count) {
            w.I(r.DependentNode(k), 5);
          } else {
            w.E();
          }
        }
        w.EndLine();
      } while (k <= count);
    }
  }
}

void WriteMaterials(FileText& w) {
  w.Keyword("MATERIAL");
  w.Comments(CommentMaterial);
  TableLinesWrite<MaterialFields>(w, MaterialTable, ModelHeader.MaterialCount);
}

void WriteSections(FileText& w, int32_t omit9998, int32_t omit9999) {
  w.Keyword("SECTION");
  w.Comments(CommentSection);
  const int32_t n = RowsOf(SectionTable, ModelHeader.SectionCount);
  for (int32_t i = 1; i <= n; ++i) {
    const SectionRecord& r = SectionTable[i];
    const std::string_view symbol = TrimView(r.Symbol);
    if ((omit9998 == 1 && symbol == "9998") || (omit9999 == 1 && symbol == "9999")) continue;
    w.Line(i);
    RecordFieldsWrite<SectionFields>(w, r);
    w.EndLine();
  }
}

void WriteRigidZonesAndSprings(FileText& w) {
  if (ModelHeader.RigidZoneCount > 0) {
    w.Keyword("RIGID-ZONE");
    w.Comments(CommentRigidZone);
    TableLinesWrite<RigidZoneFields>(w, RigidZoneTable, ModelHeader.RigidZoneCount);
  }
  if (ModelHeader.EndSpringCount != 0) {
    w.Keyword("MEM1-SPRING");
    w.Comments(CommentEndSpring);
    TableLinesWrite<EndSpringFields>(w, EndSpringTable, ModelHeader.EndSpringCount);
  }
}

void WriteMembers(FileText& w) {
  if (ModelHeader.FrameMemberCount != 0) {
    w.Keyword("MEMBER");
    w.Comments(CommentMember);
    int32_t n = RowsOf(FrameMemberTable, ModelHeader.FrameMemberCount);
    n = std::min({n, RowsOf(MemberNodeI, n), RowsOf(MemberNodeJ, n)});
    for (int32_t i = 1; i <= n; ++i) {
      const FrameMemberRecord& r = FrameMemberTable[i];
      w.Line(i);
      RecordFieldsWrite<FrameMemberFields, 0, FrameMemberEndNodesAfter>(w, r);
      w.I(MemberNodeI[i], 5);
      w.I(MemberNodeJ[i], 5);
      RecordFieldsWrite<FrameMemberFields, FrameMemberEndNodesAfter>(w, r);
      w.EndLine();
    }
  }
  if (ModelHeader.TrussCount != 0) {
    w.Keyword("TRUSS");
    w.Comments(CommentTruss);
    TableLinesWrite<TrussFields>(w, TrussTable, ModelHeader.TrussCount);
  }
  if (ModelHeader.WallCount != 0) {
    w.Keyword("WALL");
    w.Comments(CommentWall);
    TableLinesWrite<WallFields>(w, WallTable, ModelHeader.WallCount);
  }
  if (ModelHeader.DistributedSpringCount != 0) {
    w.Keyword("MEM2-SPRING");
    w.Comments(CommentDistributedSpring);
    TableLinesWrite<DistributedSpringFields>(w, DistributedSpringTable, ModelHeader.DistributedSpringCount);
  }
}

void WriteStressPoints(FileText& w, std::string_view keyword, int32_t code,
                       const std::vector<StressPointRecord>& table, int32_t count) {
  if (count == 0) return;
  w.Keyword(keyword);
  w.Comments(code);
  TableLinesWrite<StressPointFields>(w, table, count);
}

// ---- Section-design blocks ---------------------------------------------------------

void WriteDesignControl(FileText& w) {
  w.Keyword("M-CONTROL");
  // One list, six lines.
  [&]<std::size_t... L>(std::index_sequence<L...>) {
    ((w.Line(static_cast<int32_t>(L) + 1),
      RecordFieldsWrite<DesignControlFields, DesignControlLineEnds[L], DesignControlLineEnds[L + 1]>(
          w, DesignControl),
      w.EndLine()),
     ...);
  }(std::make_index_sequence<DesignControlLineEnds.size() - 1>{});
  w.Comments(CommentDesignControl);
}

void WriteDesignMaterial(FileText& w) {
  w.Keyword("M-MATERIAL");
  w.Line(1);
  RecordFieldsWrite<DesignMaterialFields>(w, DesignMaterial);
  w.EndLine();
  w.Comments(CommentDesignMaterial);
}

void WriteDesignSections(FileText& w) {
  if (DesignControl.DesignSectionCount <= 0) return;
  w.Keyword("M-SECTION");
  w.Comments(CommentDesignSection);
  const int32_t n = RowsOf(UserDesignSections, DesignControl.DesignSectionCount);
  for (int32_t i = 1; i <= n; ++i) {
    const DesignSectionRecord& r = UserDesignSections[i];
    w.Line(i, ", ");
    w.SKey(r.Symbol);
    for (int32_t c = 2; c <= DesignSectionFieldCount; ++c) {
      const DesignSectionField& f = DesignSectionFields[static_cast<std::size_t>(c)];
      if (f.Text) {
        w.S(r.*f.Text);
      } else {
        w.N(f.Whole(r));
      }
    }
    w.EndLine();
  }
}

// ---- Loads, cases, end ------------------------------------------------------------------

void WriteUnitLoadsAndSeismic(FileText& w) {
  if (ModelHeader.UnitLoadCount != 0) {
    w.Keyword("DESIGN-LOAD");
    w.Comments(CommentUnitLoad);
    TableLinesWrite<UnitLoadFields>(w, UnitLoadTable, ModelHeader.UnitLoadCount);
  }

  w.Keyword("AI-LOAD");
  w.Comments(CommentSeismic);
  w.Line(0);
  RecordFieldsWrite<SeismicBasicDataFields>(w, SeismicBasicData);
  w.I(ModelHeader.SeismicGroupCount, SeismicGroupCountWidth);
  w.EndLine();
  TableLinesWrite<SeismicGroupFields>(w, SeismicGroupTable, ModelHeader.SeismicGroupCount);
}

// Rows of one load table grouped by definition, in table order.
std::vector<std::vector<int32_t>> RowsByDefinition(int32_t definitions, int32_t rows,
                                                   auto&& definitionOf) {
  std::vector<std::vector<int32_t>> by(static_cast<std::size_t>(definitions) + 1);
  for (int32_t j = 1; j <= rows; ++j) {
    const int32_t d = definitionOf(j);
    if (d >= 1 && d <= definitions) by[static_cast<std::size_t>(d)].push_back(j);
  }
  return by;
}

// The rows in ascending order of their keys, ties as the selection sort leaves them.
std::vector<int32_t> SortedByKey(const std::vector<int32_t>& rows, auto&& keyOf) {
  const int32_t n = static_cast<int32_t>(rows.size());
  std::vector<int32_t> keys(static_cast<std::size_t>(n) + 1);
  std::vector<int32_t> order(static_cast<std::size_t>(n) + 1);
  for (int32_t k = 1; k <= n; ++k) {
    order[static_cast<std::size_t>(k)] = rows[static_cast<std::size_t>(k - 1)];
    keys[static_cast<std::size_t>(k)] = keyOf(rows[static_cast<std::size_t>(k - 1)]);
  }
  PairSortAscendingFast(n, keys, order);
  order.erase(order.begin());
  return order;
}

// The lines of `rows` of a load table. A definition's rows may lie far
// apart in the table (loads added definition by definition over time): the
// records a few rows ahead are fetched while the current one is written.
template <const auto& Fields, class Table>
void LoadRowsWrite(FileText& w, const Table& table, const std::vector<int32_t>& rows) {
  constexpr std::size_t kAhead = 4;
  using Record = typename Table::value_type;
  for (std::size_t k = 0; k < rows.size(); ++k) {
    if (k + kAhead < rows.size()) {
      const char* next = reinterpret_cast<const char*>(&table[static_cast<std::size_t>(rows[k + kAhead])]);
      for (std::size_t at = 0; at < sizeof(Record); at += 64) __builtin_prefetch(next + at);
    }
    const int32_t j = rows[k];
    RowLineWrite<Fields>(w, table[static_cast<std::size_t>(j)], j);
  }
}

void WriteLoadDefinitions(FileText& w) {
  const ModelHeaderRecord& h = ModelHeader;
  const int32_t defs = RowsOf(LoadDefinitionTable, h.LoadDefinitionCount);
  if (defs <= 0) return;

  const auto nodeRows = RowsByDefinition(defs, RowsOf(NodeLoadTable, h.NodeLoadTotal),
                                         [](int32_t j) { return NodeLoadTable[j].LoadDef; });
  const auto cmqRows = RowsByDefinition(defs, RowsOf(CmqLoadTable, h.CmqLoadTotal),
                                        [](int32_t j) { return CmqLoadTable[j].LoadDef; });
  const auto memberRows =
      RowsByDefinition(defs, RowsOf(MemberLoadTable, h.MemberLoadTotal),
                       [](int32_t j) { return MemberLoadTable[j].LoadDef; });
  const auto planeRows = RowsByDefinition(defs, RowsOf(PlaneLoadTable, h.PlaneLoadCount), [](int32_t j) {
    return PlaneLoadTable[j].PlaneLoadNo != 0 ? PlaneLoadTable[j].LoadDef : 0;
  });
  const auto expandedNodeRows =
      RowsByDefinition(defs, RowsOf(ExpandedNodeLoadTable, h.ExpandedNodeLoadCount),
                       [](int32_t j) { return ExpandedNodeLoadTable[j].LoadDef; });
  const auto expandedMemberRows = RowsByDefinition(
      defs, RowsOf(ExpandedMemberLoadTable, h.ExpandedMemberLoadCount), [](int32_t j) {
        return ExpandedMemberLoadTable[j].MemberNo != 0 ? ExpandedMemberLoadTable[j].LoadDef : 0;
      });

  // A load section's comments go with the first block that writes it.
  bool commented[6] = {false, false, false, false, false, false};
  auto sectionStart = [&](int which, std::string_view keyword, int32_t code) {
    w.Keyword(keyword);
    if (!commented[which]) {
      commented[which] = true;
      w.Comments(code);
    }
  };

  for (int32_t i = 1; i <= defs; ++i) {
    const LoadDefinitionRecord& d = LoadDefinitionTable[i];
    const auto di = static_cast<std::size_t>(i);
    w.Keyword("LOAD-DEFINITION");
    w.Line(i);
    w.I(i, LoadDefinitionNumberWidth);
    RecordFieldsWrite<LoadDefinitionFields>(w, d);
    w.EndLine();
    if (i == 1) w.Comments(CommentLoadDefinition);

    if (d.NodeLoadCount != 0) {
      sectionStart(0, "F-NODE", CommentNodeLoad);
      LoadRowsWrite<NodeLoadFields>(w, NodeLoadTable, nodeRows[di]);
    }
    if (d.CmqLoadCount != 0) {
      sectionStart(1, "F-CMQ", CommentCmqLoad);
      LoadRowsWrite<CmqLoadFields>(w, CmqLoadTable, cmqRows[di]);
    }
    if (d.MemberLoadCount != 0) {
      sectionStart(2, "F-MEMBER", CommentMemberLoad);
      LoadRowsWrite<MemberLoadFields>(w, MemberLoadTable, memberRows[di]);
    }
    if (d.PlaneLoadCountOfDef != 0) {
      sectionStart(3, "PLANE-LOAD", CommentPlaneLoad);
      LoadRowsWrite<PlaneLoadFields>(w, PlaneLoadTable, planeRows[di]);
    }
    if (d.ExpandedNodeLoadCountOfDef != 0) {
      sectionStart(4, "F-NODE2", CommentExpandedNodeLoad);
      const auto sorted = SortedByKey(expandedNodeRows[di],
                                      [](int32_t j) { return ExpandedNodeLoadTable[j].LoadNode; });
      LoadRowsWrite<NodeLoadFields>(w, ExpandedNodeLoadTable, sorted);
    }
    if (d.ExpandedMemberLoadCountOfDef != 0) {
      sectionStart(5, "F-MEMBER2", CommentExpandedMemberLoad);
      const auto sorted = SortedByKey(expandedMemberRows[di],
                                      [](int32_t j) { return ExpandedMemberLoadTable[j].MemberNo; });
      LoadRowsWrite<MemberLoadFields>(w, ExpandedMemberLoadTable, sorted);
    }
  }
}

void WriteCasesAndEnd(FileText& w) {
  if (ModelHeader.AnalysisCaseCount > 0) {
    w.Keyword("CALCULATION-CASE");
    w.Comments(CommentAnalysisCase);
    TableLinesWrite<AnalysisCaseFields>(w, AnalysisCaseTable, ModelHeader.AnalysisCaseCount);
  }
  w.Keyword("STOP");
  w.Comments(CommentTrailer);
  // What the derived values were made from: lines every reader of the
  // format keeps after "STOP" and the analysis does not read.
  std::string records;
  for (const std::string& line : DerivedRecordLines()) records += line + "\r\n";
  w.Lines(records);
}

}  // namespace

namespace {

// The CP932 bytes of `text` handed to `put` piece by piece: runs of ASCII as
// they stand, each run of other characters converted.
template <class Put>
void Cp932Pieces(std::string_view text, Put&& put) {
  const char* p = text.data();
  const char* end = p + text.size();
  while (p < end) {
    const char* ascii = p;
    while (p < end && static_cast<unsigned char>(*p) < 0x80) ++p;
    put(std::string_view(ascii, static_cast<std::size_t>(p - ascii)));
    if (p == end) break;
    // A run of non-ASCII characters, ended at a character boundary.
    const char* other = p;
    while (p < end && static_cast<unsigned char>(*p) >= 0x80) ++p;
    put(text::Utf8ToCp932(std::string_view(other, static_cast<std::size_t>(p - other))));
  }
}

}  // namespace

std::string DataFileEncode(const std::string& text) {
  std::string bytes;
  bytes.reserve(text.size());
  Cp932Pieces(text, [&bytes](std::string_view piece) { bytes.append(piece); });
  return bytes;
}

// ---- Pieces -----------------------------------------------------------------------------

void AppendIntegerField(std::string& out, int64_t value, int width) {
  char buf[48];
  char* end = buf + sizeof buf;
  const char* p = IntegerFieldBefore(end, value, std::min(width, 24));
  out.append(p, static_cast<std::size_t>(end - p));
}

void PairSortAscendingFast(int32_t count, std::vector<int32_t>& keys, std::vector<int32_t>& rows) {
  // Selection sort picks, for each position i, the first smallest key among
  // positions i..count and exchanges it with position i. A segment tree over
  // the positions answers "first smallest from i" in O(log n), so the same
  // exchanges happen, in the same order, without the quadratic scan.
  if (count < 2) return;
  int32_t size = 1;
  while (size < count + 1) size <<= 1;
  std::vector<int32_t> tree(static_cast<std::size_t>(2 * size), 0);  // best position, 0 = none
  auto better = [&](int32_t a, int32_t b) {
    if (a == 0) return b;
    if (b == 0) return a;
    const int32_t ka = keys[static_cast<std::size_t>(a)];
    const int32_t kb = keys[static_cast<std::size_t>(b)];
    if (kb < ka) return b;
    if (ka < kb) return a;
    return a < b ? a : b;
  };
  auto leaf = [](int32_t p) { return p; };
  for (int32_t p = 1; p <= count; ++p) tree[static_cast<std::size_t>(size + p)] = leaf(p);
  for (int32_t v = size - 1; v >= 1; --v) {
    tree[static_cast<std::size_t>(v)] =
        better(tree[static_cast<std::size_t>(2 * v)], tree[static_cast<std::size_t>(2 * v + 1)]);
  }
  auto update = [&](int32_t p) {
    int32_t v = size + p;
    tree[static_cast<std::size_t>(v)] = leaf(p);
    for (v >>= 1; v >= 1; v >>= 1) {
      tree[static_cast<std::size_t>(v)] =
          better(tree[static_cast<std::size_t>(2 * v)], tree[static_cast<std::size_t>(2 * v + 1)]);
    }
  };
  auto query = [&](int32_t lo, int32_t hi) {  // first smallest in [lo, hi]
    int32_t left = 0;
    int32_t right = 0;
    int32_t l = lo + size;
    int32_t r = hi + size + 1;
    while (l < r) {
      if (l & 1) left = better(left, tree[static_cast<std::size_t>(l++)]);
      if (r & 1) right = better(tree[static_cast<std::size_t>(--r)], right);
      l >>= 1;
      r >>= 1;
    }
    return better(left, right);
  };
  for (int32_t i = 1; i < count; ++i) {
    const int32_t m = query(i, count);
    if (m == 0 || m == i) continue;
    std::swap(keys[static_cast<std::size_t>(i)], keys[static_cast<std::size_t>(m)]);
    std::swap(rows[static_cast<std::size_t>(i)], rows[static_cast<std::size_t>(m)]);
    update(i);
    update(m);
  }
}

std::string QuotedFieldRefusal(std::string_view text) {
  if (text.find('"') == std::string_view::npos) return {};
  return QuotedText(BlankTrimmed(text)) + "の「\"」はデータファイルに書けません。「\"」を使わずに入力して下さい。";
}

std::string CommentFieldText(std::string_view text) {
  if (!SplitsField(text)) return std::string(text);
  std::string s;
  s.reserve(text.size() + 2);
  s.push_back('"');
  for (char c : text) {
    if (c == '"') continue;
    // A quoted field ends at its line: a line break becomes a blank.
    s.push_back(c == '\r' || c == '\n' ? ' ' : c);
  }
  s.push_back('"');
  return s;
}

void SectionCommentsWrite(std::string& out, int32_t code) {
  const int32_t kept = std::min<int32_t>(
      CommentSections.empty() ? 0 : CommentSections[0],
      static_cast<int32_t>(std::min(CommentSections.size(), CommentLines.size())) - 1);
  for (int32_t k = 1; k <= kept; ++k) {
    if (CommentSections[static_cast<std::size_t>(k)] != code) continue;
    // A trailer line is kept as it was read, whole: it is written back as it
    // stands. A section comment is the field after "<,".
    if (code == CommentTrailer) {
      out.append(CommentLines[static_cast<std::size_t>(k)]);
    } else {
      out.append("<,");
      out.append(CommentFieldText(CommentLines[static_cast<std::size_t>(k)]));
    }
    out.append("\r\n");
  }
}

int32_t SectionSymbolReservedCheck(std::string_view symbol) {
  const std::string reserved = ReservedForm(symbol);
  if (reserved.empty()) return 0;
  platform::MsgBox(reserved + std::string(ReservedSymbolMessageTail), platform::vbOKOnly);
  return 1;
}

std::string DataFileFieldFaultMessage(const DataFileFieldFault& fault) {
  const std::string line = fault.row > 0 ? " の " + std::to_string(fault.row) + " 行目" : " ";
  const std::string where = fault.keyword + line + "のデータ「" + fault.text + "」";
  if (fault.notEncodable) {
    return where +
           "には、データファイル（Shift-JIS）に書けない文字が含まれています。"
           "データを修正してから保存して下さい。";
  }
  if (fault.quote) {
    return where +
           "は「\"」を含むため、データファイルに書き込めません（「\"」は文字列の区切りです）。"
           "データを修正してから保存して下さい。";
  }
  return where +
         "は、区切りの「,」、改行、先頭の「\"」またはキーワードを含むため、"
         "データファイルに書き込めません。データを修正してから保存して下さい。";
}

namespace {

// The text at the front of `buffer`, its length in `used`. The buffer is only
// ever lengthened: one kept from an earlier build of about the same model is
// neither cleared nor grown again.
bool TextBuildInto(int32_t omit9998, int32_t omit9999, std::string& buffer, std::size_t& used,
                   DataFileFieldFault* fault) {
  const std::size_t expected = static_cast<std::size_t>(4096) +
              static_cast<std::size_t>(std::max(0, ModelHeader.NodeCount)) * 64 +
              static_cast<std::size_t>(std::max(0, ModelHeader.FrameMemberCount)) * 120 +
              static_cast<std::size_t>(std::max(0, ModelHeader.TrussCount + ModelHeader.WallCount)) * 64 +
              static_cast<std::size_t>(std::max(0, ModelHeader.NodeLoadTotal + ModelHeader.CmqLoadTotal +
                                                       ModelHeader.MemberLoadTotal)) * 80;
  FileText w(buffer, expected);
  w.RawLine(DataFileHeaderLine);
  w.Comments(CommentBeforeFirstSection);
  WriteTitleAndControl(w);
  WriteDesignControl(w);
  WriteNodes(w);
  WriteMaterials(w);
  WriteDesignMaterial(w);
  WriteSections(w, omit9998, omit9999);
  WriteDesignSections(w);
  WriteRigidZonesAndSprings(w);
  WriteMembers(w);
  WriteStressPoints(w, "STRESS-POINT", CommentStressPoint, StressPointTable,
                    ModelHeader.StressPointCount);
  WriteStressPoints(w, "STRESS-POINT2", CommentStressPoint2, StressPoint2Table,
                    ModelHeader.StressPoint2Count);
  WriteUnitLoadsAndSeismic(w);
  WriteLoadDefinitions(w);
  WriteCasesAndEnd(w);
  used = w.Finish();
  if (w.Failed()) {
    if (fault != nullptr) *fault = w.FirstFault();
    return false;
  }
  return true;
}

// The file about to be replaced is the one this program last read or saved,
// or the user, asked, lets it go: what another program saved in it since
// (another window on the same file, an editor) would be lost without a word.
// Only the content counts: a file touched, or saved again with the same
// bytes, loses nothing. A file that is gone loses nothing either.
bool ChangedOnDiskAccepted() {
  if (DataFileLastSeen.path != DataFilePath) return true;
  const std::optional<platform::FileStamp> now = platform::FileStampRead(DataFilePath);
  if (!now || now->SameContent(DataFileLastSeen.stamp)) return true;
  const int answer = platform::MsgBox(ChangedOnDiskQuestion(DataFilePath),
                                      platform::vbYesNo + platform::vbExclamation + platform::vbDefaultButton2);
  return answer == platform::vbYes;
}

}  // namespace

std::string ChangedOnDiskQuestion(const std::string& path) {
  return path + "\n" +
         "このファイルは、読み込んだ後（または保存した後）に他のプログラムで変更されています。"
         "上書き保存すると、他のプログラムで保存された内容は失われます。\n"
         "上書き保存しますか。\n"
         "（「いいえ」では保存しません。修正したデータはこのまま残ります。別の名前で保存することもできます。）";
}

bool DataFileTextBuild(int32_t omit9998, int32_t omit9999, std::string& out,
                       DataFileFieldFault* fault) {
  std::size_t used = 0;
  const bool built = TextBuildInto(omit9998, omit9999, out, used, fault);
  out.resize(used);
  return built;
}

void DataFileWrite(int32_t omit9998, int32_t omit9999, int32_t& result) {
  result = AnswerDone;
  const int32_t sections = RowsOf(SectionTable, ModelHeader.SectionCount);
  for (int32_t i = 1; i <= sections; ++i) {
    if (SectionSymbolReservedCheck(SectionTable[i].Symbol) == 1) {
      result = AnswerStop;
      return;
    }
  }

  // The text's buffer is kept from one save to the next, at its full length:
  // a large model's file is megabytes, and a fresh buffer (or one shortened
  // and lengthened again) is cleared and paged in anew.
  static std::string buffer;
  std::size_t used = 0;
  DataFileFieldFault fault;
  if (!TextBuildInto(omit9998, omit9999, buffer, used, &fault)) {
    platform::MsgBox(DataFileFieldFaultMessage(fault), platform::vbOKOnly + platform::vbExclamation);
    result = AnswerStop;
    return;
  }

  if (!ChangedOnDiskAccepted()) {
    result = AnswerStop;
    return;
  }
  try {
    platform::AtomicFileWriter file(DataFilePath);
    // Encoded straight into the writer's buffer: no second copy of the file.
    const std::string_view text(buffer.data(), used);
    std::uint64_t digest = platform::FileDigestStart;
    Cp932Pieces(text, [&file, &digest](std::string_view piece) {
      file.Write(piece);
      digest = platform::FileDigest(piece, digest);
    });
    file.Commit();
    platform::FileStamp written = file.Committed();
    written.digest = digest;
    DataFileLastSeen = {DataFilePath, written};
  } catch (const std::exception& e) {
    platform::MsgBox(DataFilePath + "\n" +
                         "このファイルに保存できませんでした。元のファイルは変更されていません。"
                         "保存先のフォルダとファイルを確認して下さい。\n" +
                         e.what(),
                     platform::vbOKOnly + platform::vbCritical);
    result = AnswerStop;
  }
}

}  // namespace zelk::model
