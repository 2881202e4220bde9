#include "output/ResultList.h"

#include <algorithm>
#include <cmath>
#include <string_view>
#include <utility>

#include "engine/PrintFileHeadings.h"
#include "model/ElementTables.h"
#include "model/ModelHeader.h"
#include "model/SupportCounts.h"
#include "model/TextUtil.h"
#include "output/OutputSelection.h"
#include "platform/text/Cp932.h"
#include "platform/Error.h"
#include "platform/FileAccess.h"
#include "platform/Files.h"
#include "platform/text/LineFile.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::output {

namespace {

namespace headings = engine::headings;

using model::ModelHeader;

// ---- Heading vocabulary ------------------------------------------------------

constexpr std::string_view kControlHeading = headings::kControl;
constexpr std::string_view kParameterHeading = headings::kParameters;
constexpr std::string_view kSectionSub1 = headings::kSectionStiffness;
constexpr std::string_view kSectionSub2 = headings::kSectionModulus;

struct InputHeading {
  std::string_view text;
  ListSection box;
  int h;
};

// Input-data sections: heading, box, lines of the heading block less one.
constexpr InputHeading kInputHeadings[] = {
    {headings::kMaterial, ListMATERIAL, 3},
    {headings::kNode, ListNODE, 3},
    {headings::kInclined, ListIREG_NODE, 3},
    {headings::kBoundary, ListBOUNDARY, 4},
    {headings::kSameMove, ListSAME_MOVE, 3},
    {headings::kSpring, ListSPRING, 4},
    {headings::kSection, ListSECTION, 4},
    {headings::kRigidZone, ListRIGID_ZONE, 4},
    {headings::kEndSpring, ListMEM1_SPRING, 2},
    {headings::kMember, ListMEMBER, 3},
    {headings::kMemberAxis, ListMEMBER, 3},
    {headings::kMemberCosine, ListMEM_COSINE, 3},
    {headings::kTruss, ListTRUSS, 3},
    {headings::kWall, ListWALL, 4},
    {headings::kDistSpring, ListMEM2_SPRING, 3},
    {headings::kWeight, ListWEIGHT, 2},
    {headings::kPointsDirect, ListSTRESS_POINT, 4},
    {headings::kPointsExpanded, ListSTRESS_POINT, 4},
    {headings::kDefinition, ListLOAD, 0},
    {headings::kUnitLoad, ListLOAD, 3},
    {headings::kSelfWeightCmq, ListLOAD, 3},
};

// Load sections whose heading is followed by the load definition's line.
constexpr std::string_view kLoadHeadings[] = {
    headings::kNodeLoads[0], headings::kNodeLoads[1], headings::kCmqLoads,
    headings::kMemberLoads[0], headings::kMemberLoadCmq[0], headings::kMemberLoads[1],
    headings::kMemberLoadCmq[1]};
constexpr std::string_view kLoadSumHeadings[] = {headings::kNodeLoadSum[0], headings::kNodeLoadSum[1]};

enum class ItemKind { Nodes, Frames, Trusses, Walls, DistSprings, SpringNodes, Supports };

struct ResultHeading {
  std::string_view text;
  ListSection box;
  ItemKind kind;
  int hByCase;
  int linesByCase;  // per item; 0 for the truss sections (cells)
  int hByElement;
  int linesByElement;  // per case; 0: the member's stress points decide; trusses: cells
  int cellByCase;      // truss cell width by case (0: not a truss section)
  int cell2ByCase;     // position of the right cell
  int cellByElement;   // truss cell width by element
};

constexpr ResultHeading kResultHeadings[] = {
    {headings::kDisplacement, ListDISPLACEMENT, ItemKind::Nodes, 4, 1, 3, 1, 0, 0, 0},
    {headings::kMemberForce, ListMEMBERFORCE, ItemKind::Frames, 4, 3, 3, 0, 0, 0, 0},
    {headings::kTrussForce, ListTRUSSFORCE, ItemKind::Trusses, 4, 0, 2, 0, 29, 34, 19},
    {headings::kMemberStress, ListMEMBERSTRESS, ItemKind::Frames, 3, 3, 2, 3, 0, 0, 0},
    {headings::kTrussStress, ListTRUSSSTRESS, ItemKind::Trusses, 3, 0, 2, 0, 31, 36, 20},
    {headings::kWallForce, ListWALLFORCE, ItemKind::Walls, 4, 1, 3, 1, 0, 0, 0},
    {headings::kDistSpringReaction, ListMEM2_SPRINGREACTION, ItemKind::DistSprings, 3, 1, 3, 1, 0, 0, 0},
    {headings::kSpringReaction, ListSPRINGREACTION, ItemKind::SpringNodes, 4, 1, 3, 1, 0, 0, 0},
    {headings::kReaction, ListREACTION, ItemKind::Supports, 4, 1, 3, 1, 0, 0, 0},
};

// Maximum and total parts after a by-case block: heading, box, room needed
// on the page.
struct MaximumHeading {
  std::string_view text;
  ListSection box;
  int room;
};
constexpr MaximumHeading kMaximumHeadings[] = {
    {headings::kMaxDisplacement, ListDISPLACEMENT, 3},
    {headings::kMaxMemberForce, ListMEMBERFORCE, 5},
    {headings::kMaxTrussForce, ListTRUSSFORCE, 3},
    {headings::kMaxMemberStress, ListMEMBERSTRESS, 5},
    {headings::kMaxTrussStress, ListTRUSSSTRESS, 3},
    {headings::kMaxWallForce, ListWALLFORCE, 3},
    {headings::kDistSpringTotal, ListMEM2_SPRINGREACTION, 6},
    {headings::kReactionTotal, ListREACTION, 8},
};

const std::string kSeparator(72, '*');

// The start of the title line of a table of stress points, after blanks.
constexpr std::string_view kPointsTitleStart = "POINTS MEMBER";
// The start of the heading line of the analysis parameters' table of cases.
constexpr std::string_view kParameterCasesStart = "解析ケース  求解回数";

// The section scan's shorter vocabulary: only headings that stand for a
// section of their own.
struct ScanHeading {
  std::string_view text;
  ListSection box;
};
constexpr ScanHeading kScanHeadings[] = {
    {headings::kControl, ListCONTROL},
    {headings::kMaterial, ListMATERIAL},
    {headings::kNode, ListNODE},
    {headings::kInclined, ListIREG_NODE},
    {headings::kBoundary, ListBOUNDARY},
    {headings::kSameMove, ListSAME_MOVE},
    {headings::kSpring, ListSPRING},
    {headings::kSection, ListSECTION},
    {headings::kRigidZone, ListRIGID_ZONE},
    {headings::kEndSpring, ListMEM1_SPRING},
    {headings::kMember, ListMEMBER},
    {headings::kMemberCosine, ListMEM_COSINE},
    {headings::kTruss, ListTRUSS},
    {headings::kWall, ListWALL},
    {headings::kDistSpring, ListMEM2_SPRING},
    {headings::kWeight, ListWEIGHT},
    {headings::kPointsDirect, ListSTRESS_POINT},
    {headings::kPointsExpanded, ListSTRESS_POINT},
    {headings::kSelfWeightCmq, ListLOAD},
    {headings::kNodeLoads[0], ListLOAD},
    {headings::kNodeLoads[1], ListLOAD},
    {headings::kCmqLoads, ListLOAD},
    {headings::kMemberLoads[0], ListLOAD},
    {headings::kMemberLoads[1], ListLOAD},
    {headings::kParameters, ListCALC_PARAMETER},
    {headings::kDisplacement, ListDISPLACEMENT},
    {headings::kMemberForce, ListMEMBERFORCE},
    {headings::kTrussForce, ListTRUSSFORCE},
    {headings::kMemberStress, ListMEMBERSTRESS},
    {headings::kTrussStress, ListTRUSSSTRESS},
    {headings::kWallForce, ListWALLFORCE},
    {headings::kDistSpringReaction, ListMEM2_SPRINGREACTION},
    {headings::kSpringReaction, ListSPRINGREACTION},
    {headings::kReaction, ListREACTION},
};

// The leading number of a text as a whole number (0 when there is none or it
// is out of range).
int32_t NumberAt(std::string_view text) {
  const double v = vb::Val(text);
  if (!(v > -2147483648.0 && v < 2147483648.0)) return 0;
  return static_cast<int32_t>(std::trunc(v));
}

// The item number in characters 1 to 6 of an entry's first line.
int32_t ItemNumberAt(std::string_view line) {
  // Six single-byte characters are six bytes: no need to count characters.
  const std::size_t n = std::min<std::size_t>(line.size(), 6);
  for (std::size_t i = 0; i < n; ++i)
    if (static_cast<unsigned char>(line[i]) >= 0x80) return NumberAt(vb::Mid(line, 1, 6));
  return NumberAt(std::string_view(line).substr(0, n));
}

// Thrown when the print file ends where the conventions promise more lines.
struct PrintFileEnded {};

class ListBuilder {
 public:
  ListBuilder(text::LineFileReader& in, int out, long pageLength, const ListChoices& c, std::string_view dateText,
              int order, const std::function<long(std::string_view)>& rowsOf)
      : in_(in),
        out_(out),
        pageLength_(pageLength),
        c_(c),
        header_(ListHeaderText(c, dateText)),
        title_(ListHeaderTitle(c)),
        date_(c.date ? std::string(dateText) : std::string()),
        order_(order),
        rowsOf_(rowsOf) {}

  void Run();

 private:
  // ---- Reading ----
  // A line of the print file: the view outlives the few lines read after it
  // that a block needs (a heading and its column lines).
  std::string_view ReadLine() {
    if (in_.Eof()) throw PrintFileEnded{};
    return in_.Next();
  }
  void ReadBlock() {
    for (int i = 0; i <= h_; ++i) heading_[static_cast<std::size_t>(i)] = ReadLine();
  }
  // Reads a heading block and, when kept, writes it with its heading line.
  void Block(std::string_view first) {
    ReadBlock();
    if (keep_) ListBlockOut(first, second_, 0);
    second_.clear();
  }

  // ---- Writing ----
  // The rows a line takes on the page: more than one where the printer
  // goes on in the rows below it.
  long Rows(std::string_view line) const { return rowsOf_ ? std::max(1L, rowsOf_(line)) : 1; }
  void Write(std::string_view line) {
    vb::PrintLine(out_, line);
    count_ += Rows(line);
  }
  bool Paged() const { return pageLength_ < ListUnpagedLength; }
  // The page header, in one form on every page: the header text with the
  // page number right-aligned in four characters, then a blank line. On a
  // sheet too narrow for it the header is never broken by the sheet (the
  // page number alone in a row of its own, the date apart from its time):
  // it loses its padding, and failing that goes on two lines, the title
  // above the date and the page number.
  void PageHeader() {
    const std::string number = c_.page ? " " + model::FormatRight(++pageNo_, "###0") : std::string();
    std::vector<std::string> lines{header_ + number};
    if (Rows(lines[0]) > 1) {
      const std::string compact = title_ + (date_.empty() ? "" : "  " + date_) + number;
      lines = {compact};
      if (Rows(compact) > 1) lines = {title_, date_.empty() ? vb::Trim(number) : date_ + number};
    }
    count_ = 1;
    for (const std::string& line : lines) {
      vb::PrintLine(out_, line);
      count_ += Rows(line);
    }
    vb::PrintLine(out_);
  }
  void PageFill() {
    for (long i = count_ + 1; i <= pageLength_; ++i) vb::PrintLine(out_);
    if (count_ < pageLength_) count_ = pageLength_;
  }
  void ListLineOut(std::string_view line);
  void ListBlockOut(std::string_view first, std::string_view second, int start);

  // ---- Sections ----
  bool Kept(ListSection s) const { return c_.sections[static_cast<std::size_t>(s)]; }
  bool CaseSelected(int32_t n) const {
    return n >= 1 && n <= ModelHeader.AnalysisCaseCount && static_cast<std::size_t>(n) <= c_.cases.size() &&
           c_.cases[static_cast<std::size_t>(n - 1)];
  }
  bool Heading(std::string_view line, std::string_view trimmed);
  void ResultSection(const ResultHeading& r, std::string_view line);
  void ResultByCase(const ResultHeading& r, std::string_view line);
  void ResultByElement(const ResultHeading& r, std::string_view line);
  int32_t ItemCount(ItemKind k) const;
  const ListSelection& Selection(ItemKind k) const;
  int StressPoints(int32_t memberNo) const;
  void TrussCells(const ResultHeading& r, int& width, int& second) const;

  text::LineFileReader& in_;
  int out_;
  long pageLength_;
  const ListChoices& c_;
  std::string header_;
  std::string title_;  // "ZELK/3D  " and the data file's name, unpadded
  std::string date_;   // the date text, empty without the date switch
  int order_;
  const std::function<long(std::string_view)>& rowsOf_;
  long count_ = 0;
  long pageNo_ = 0;
  int h_ = 0;
  std::array<std::string, 6> heading_;
  bool keep_ = false;
  std::string second_;
  // The title of the stress points' table while its lines are written: a
  // page break inside them repeats it, not the headings of the member
  // forces above it. Empty outside that table.
  std::string pointsTitle_;
  // In the analysis parameters, whose table of cases has headings of its own.
  bool parameters_ = false;
  // The chosen members while the stress points of a case's member forces
  // follow them (by case, chosen members only): each row carries its own
  // member, and the table's title waits for the first row kept.
  const ListSelection* pointMembers_ = nullptr;
  std::string pointsTitleHeld_;
  // Whether a body line of the stress points' table is kept.
  bool PointLineKept(std::string_view line);
};

bool ListBuilder::PointLineKept(std::string_view line) {
  if (pointMembers_ == nullptr) return true;
  if (vb::Trim(line).rfind(kPointsTitleStart, 0) == 0) {
    pointsTitleHeld_ = line;
    return false;
  }
  const int32_t member = NumberAt(vb::Mid(line, 1, 14));
  if (member == 0) return true;
  if (!pointMembers_->Contains(member)) return false;
  if (!pointsTitleHeld_.empty()) {
    ListLineOut(pointsTitleHeld_);
    pointsTitleHeld_.clear();
  }
  return true;
}

void ListBuilder::ListLineOut(std::string_view line) {
  const bool title = vb::Trim(line).rfind(kPointsTitleStart, 0) == 0;
  if (title) pointsTitle_ = line;
  if (count_ + Rows(line) <= pageLength_) {
    Write(line);
    return;
  }
  // A line whose rows do not fit the rest of the page starts the next: the
  // rest is filled, so that the printer's sheet ends with the page.
  PageFill();
  if (c_.header)
    PageHeader();
  else
    count_ = 0;
  if (vb::Trim(line).empty()) return;
  // A section's heading starts a table: no headings of the one before it.
  if (vb::Trim(line).rfind('*', 0) == 0) {
    Write(line);
    return;
  }
  if (!pointsTitle_.empty()) {
    if (!title) Write(pointsTitle_);
    Write(line);
    return;
  }
  // A line of the headings themselves (written again over a later case)
  // follows only the headings above it.
  for (int i = 1; i <= h_ && line != heading_[static_cast<std::size_t>(i)]; ++i)
    Write(heading_[static_cast<std::size_t>(i)]);
  Write(line);
}

void ListBuilder::ListBlockOut(std::string_view first, std::string_view second, int start) {
  pointsTitle_.clear();
  // The block's lines and one line of its table.
  long room = count_ + Rows(first) + 1;
  if (!second.empty()) room += Rows(second);
  for (int i = start; i <= h_; ++i) room += Rows(heading_[static_cast<std::size_t>(i)]);
  if (room > pageLength_) {
    for (long i = count_ + 1; i <= pageLength_; ++i) vb::PrintLine(out_);
    count_ = 0;
    if (c_.header) PageHeader();
  }
  if (!vb::Trim(first).empty()) Write(first);
  if (!vb::Trim(second).empty()) Write(second);
  for (int i = start; i <= h_; ++i) Write(heading_[static_cast<std::size_t>(i)]);
}

int32_t ListBuilder::ItemCount(ItemKind k) const {
  switch (k) {
    case ItemKind::Nodes: return ModelHeader.NodeCount;
    case ItemKind::Frames: return ModelHeader.FrameMemberCount;
    case ItemKind::Trusses: return ModelHeader.TrussCount;
    case ItemKind::Walls: return ModelHeader.WallCount;
    case ItemKind::DistSprings: return ModelHeader.DistributedSpringCount;
    // From the codes, by the rule the print file's writer counts its
    // reaction lines with, not from a count an editor may have kept.
    case ItemKind::SpringNodes: return model::SupportCountsOfNodes().springs;
    case ItemKind::Supports: return model::SupportCountsOfNodes().supports;
  }
  return 0;
}

const ListSelection& ListBuilder::Selection(ItemKind k) const {
  switch (k) {
    case ItemKind::Frames:
    case ItemKind::DistSprings: return c_.frames;
    case ItemKind::Trusses: return c_.trusses;
    case ItemKind::Walls: return c_.walls;
    default: return c_.nodes;
  }
}

int ListBuilder::StressPoints(int32_t memberNo) const {
  if (memberNo < 1 || static_cast<std::size_t>(memberNo) >= model::MemberIndexByNumber.size()) return 0;
  const int32_t row = model::MemberIndexByNumber[static_cast<std::size_t>(memberNo)];
  if (row < 1 || static_cast<std::size_t>(row) >= model::MemberGeometryTable.size()) return 0;
  return model::MemberGeometryTable[static_cast<std::size_t>(row)].StressPointTotal;
}

// The width of a truss cell and where the right cell of a line begins, read
// from the headings over them: the truss column is six characters with
// "部材" at its end, and four blanks part the two cells. The node cells of a
// model with a six-digit node number are a character wider, so the cells are
// those of the table only as long as every node number has five digits or
// fewer; a file of either layout reads right.
void ListBuilder::TrussCells(const ResultHeading& r, int& width, int& second) const {
  width = r.cellByCase;
  second = r.cell2ByCase;
  constexpr std::string_view kItem = "部材";
  for (int i = 0; i <= h_; ++i) {
    const std::string& row = heading_[static_cast<std::size_t>(i)];
    const std::size_t first = row.find(kItem);
    if (first == std::string::npos) continue;
    const std::size_t next = row.find(kItem, first + kItem.size());
    if (next == std::string::npos) continue;
    const int start = text::AnsiByteLength(std::string_view(row).substr(0, next)) - 1;
    if (start - 5 == r.cellByCase + 2) {
      width = start - 5;
      second = start;
    }
    return;
  }
}

void ListBuilder::ResultByCase(const ResultHeading& r, std::string_view line) {
  second_ = ReadLine();
  if (!CaseSelected(NumberAt(vb::Mid(second_, 12, 4)))) {
    keep_ = false;
    return;
  }
  keep_ = true;
  h_ = r.hByCase;
  const ListSelection& sel = Selection(r.kind);
  Block(line);
  // Without a selection the entries are ordinary body lines, all copied.
  if (!c_.outMem || sel.Empty()) return;
  const int32_t count = ItemCount(r.kind);
  if (r.cellByCase == 0) {
    for (int32_t item = 0; item < count; ++item) {
      std::array<std::string_view, 3> entry;
      for (int i = 0; i < r.linesByCase; ++i) entry[static_cast<std::size_t>(i)] = ReadLine();
      if (!sel.Contains(ItemNumberAt(entry[0]))) continue;
      for (int i = 0; i < r.linesByCase; ++i) ListLineOut(entry[static_cast<std::size_t>(i)]);
    }
    // The members' stress points follow as a table of their own rows.
    if (r.box == ListMEMBERFORCE) pointMembers_ = &sel;
    return;
  }
  // Trusses, two to a line: the chosen cells are packed two to a line again.
  int width = 0;
  int second = 0;
  TrussCells(r, width, second);
  std::string pending;
  bool held = false;
  const int32_t lines = (count + 1) / 2;
  for (int32_t j = 0; j < lines; ++j) {
    const std::string_view text = ReadLine();
    for (int p : {1, second}) {
      const std::string cell = vb::Mid(text, p, width);
      if (vb::Trim(cell).empty() || !sel.Contains(ItemNumberAt(cell))) continue;
      if (held) {
        ListLineOut(pending + "    " + cell);
        held = false;
      } else {
        pending = cell;
        held = true;
      }
    }
  }
  if (held) ListLineOut(pending);
}

void ListBuilder::ResultByElement(const ResultHeading& r, std::string_view line) {
  keep_ = false;
  // Held as text: the first chosen item may come many lines later.
  std::string first(line);
  const bool truss = r.cellByElement != 0;
  if (truss) {
    ListLineOut(line);
    first.clear();
  }
  h_ = r.hByElement;
  const ListSelection& sel = Selection(r.kind);
  const int32_t count = ItemCount(r.kind);
  const int32_t cases = ModelHeader.AnalysisCaseCount;
  for (int32_t item = 0; item < count; ++item) {
    ReadBlock();
    const int32_t number = ItemNumberAt(heading_[1]);
    const bool chosen = !c_.outMem || sel.Contains(number);
    if (chosen) {
      ListBlockOut(first, second_, 0);
      first.clear();
      second_.clear();
    }
    if (!truss) {
      const int points = r.linesByElement == 0 ? StressPoints(number) : 0;
      const int perCase = r.linesByElement != 0 ? r.linesByElement : points > 0 ? points + 4 : 3;
      // The column headings of the block, which stand again over the rows
      // of a case that follows a case's stress points.
      const std::string columns = heading_[2];
      bool written = false;
      for (int32_t cs = 1; cs <= cases; ++cs) {
        const bool out = chosen && CaseSelected(cs);
        int left = perCase;
        if (points > 0 && cs > 1) {
          // Files written since the points were made a table of their own
          // repeat the headings before the case; older files go straight on.
          const std::string_view text = ReadLine();
          const bool repeated = vb::Trim(text) == vb::Trim(columns);
          pointsTitle_.clear();
          if (out && written) ListLineOut(columns);
          if (!repeated) {
            if (out) ListLineOut(text);
            --left;
          }
        }
        for (; left > 0; --left) {
          const std::string_view text = ReadLine();
          if (out) ListLineOut(text);
        }
        written = written || out;
      }
      pointsTitle_.clear();
      continue;
    }
    // Four cases to a line: the chosen cases' cells are packed four to a line.
    std::string joined;
    int taken = 0;
    const int32_t lines = (cases + 3) / 4;
    for (int32_t j = 0; j < lines; ++j) {
      const std::string_view text = ReadLine();
      for (int p = 1; p <= 4; ++p) {
        const int pos = 1 + (p - 1) * r.cellByElement;
        if (!chosen || !CaseSelected(4 * j + p) || pos > vb::Len(text)) continue;
        joined += vb::Mid(text, pos, r.cellByElement);
        if (++taken == 4) {
          ListLineOut(joined);
          joined.clear();
          taken = 0;
        }
      }
    }
    if (taken > 0) ListLineOut(joined);
  }
}

void ListBuilder::ResultSection(const ResultHeading& r, std::string_view line) {
  if (!Kept(r.box)) {
    second_.clear();
    keep_ = false;
    return;
  }
  if (order_ == 1)
    ResultByCase(r, line);
  else
    ResultByElement(r, line);
}

// Handles a heading line; false when the line is a body line.
bool ListBuilder::Heading(std::string_view line, std::string_view trimmed) {
  pointsTitle_.clear();
  parameters_ = false;
  pointMembers_ = nullptr;
  pointsTitleHeld_.clear();
  if (trimmed == kSeparator) {
    keep_ = false;
    return true;
  }
  for (const InputHeading& ih : kInputHeadings) {
    if (trimmed != ih.text) continue;
    keep_ = Kept(ih.box);
    h_ = ih.h;
    Block(line);
    return true;
  }
  if (trimmed == kSectionSub1 || trimmed == kSectionSub2) {
    // The column headings inside the section properties: the sub-heading is
    // the first line repeated on a new page.
    keep_ = Kept(ListSECTION);
    h_ = trimmed == kSectionSub1 ? 4 : 3;
    heading_[1] = line;
    for (int i = 2; i <= h_; ++i) heading_[static_cast<std::size_t>(i)] = ReadLine();
    if (keep_) ListBlockOut("", "", 1);
    second_.clear();
    return true;
  }
  for (std::string_view lh : kLoadHeadings) {
    if (trimmed != lh) continue;
    keep_ = Kept(ListLOAD);
    if (keep_) second_ = ReadLine();
    h_ = 3;
    Block(line);
    return true;
  }
  for (std::string_view sh : kLoadSumHeadings) {
    if (trimmed != sh) continue;
    keep_ = Kept(ListLOAD);
    if (keep_ && count_ + 6 > pageLength_) PageFill();
    h_ = 3;
    Block(line);
    return true;
  }
  if (trimmed == kParameterHeading) {
    keep_ = Kept(ListCALC_PARAMETER);
    // The lines of the parameters stand under no headings until those of
    // the cases' table.
    h_ = 0;
    parameters_ = true;
    if (keep_) ListLineOut(line);
    return true;
  }
  for (const ResultHeading& r : kResultHeadings) {
    if (trimmed != r.text) continue;
    ResultSection(r, line);
    return true;
  }
  for (const MaximumHeading& m : kMaximumHeadings) {
    if (trimmed != m.text) continue;
    second_.clear();
    if (Kept(m.box) && count_ + m.room > pageLength_) PageFill();
    h_ = 0;
    Block(line);
    return true;
  }
  return false;
}

void ListBuilder::Run() {
  count_ = 0;
  if (Paged() && c_.header) PageHeader();
  h_ = 0;
  keep_ = false;
  // Banner: everything before the control data.
  bool control = false;
  while (!in_.Eof()) {
    const std::string_view line = in_.Next();
    if (vb::Trim(line) == kControlHeading) {
      keep_ = Kept(ListCONTROL);
      if (keep_) ListLineOut(line);
      h_ = 0;
      control = true;
      break;
    }
    if (c_.kanban) ListLineOut(line);
  }
  if (!control) return;
  while (!in_.Eof()) {
    const std::string_view line = in_.Next();
    // Every heading begins with "*" once the leading blanks are passed.
    const std::size_t first = line.find_first_not_of(' ');
    if (first != std::string_view::npos && line[first] == '*' && Heading(line, vb::Trim(line))) continue;
    if (parameters_ && vb::Trim(line).rfind(kParameterCasesStart, 0) == 0) {
      // The cases' table of the parameters: its two heading lines stand
      // again over its rows after a page break.
      heading_[1] = line;
      heading_[2] = ReadLine();
      h_ = 2;
      if (keep_) {
        ListLineOut(heading_[1]);
        ListLineOut(heading_[2]);
      }
      continue;
    }
    if (keep_ && PointLineKept(line)) ListLineOut(line);
  }
}

// The print file's date text (line 16, trimmed) and result order, read from
// the start of the file open in `in`.
void PrintFileFacts(text::LineFileReader& in, std::string& dateText, int& order) {
  for (int i = 1; i <= 16; ++i) {
    if (in.Eof()) throw PrintFileEnded{};
    dateText = in.Next();
  }
  dateText = vb::Trim(dateText);
  order = 2;
  while (!in.Eof()) {
    const std::string t = vb::Trim(in.Next());
    if (t.rfind("結果の出力順", 0) == 0) {
      if (vb::Trim(vb::Mid(t, 30)) == "解析ケース毎") order = 1;
      break;
    }
  }
}

}  // namespace

ListSelection ListSelectionRead(const std::string& path) {
  ListSelection sel;
  sel.numbers = SelectionFileRead(path).numbers;
  sel.set.insert(sel.numbers.begin(), sel.numbers.end());
  return sel;
}

void ListSelectionsLoad(ListChoices& choices) {
  choices.nodes = ListSelectionRead(SelectionFilePath(SelectionNodes));
  choices.frames = ListSelectionRead(SelectionFilePath(SelectionFrames));
  choices.trusses = ListSelectionRead(SelectionFilePath(SelectionTrusses));
  choices.walls = ListSelectionRead(SelectionFilePath(SelectionWalls));
}

std::string ListHeaderTitle(const ListChoices& choices) {
  std::string title = "ZELK/3D  ";
  if (choices.header) {
    const std::string name = vb::Trim(choices.inputName);
    if (!name.empty()) title += platform::PathBeforeLastDot(name);
  }
  return title;
}

std::string ListHeaderText(const ListChoices& choices, std::string_view dateText) {
  std::string header = ListHeaderTitle(choices);
  if (choices.header) {
    const int bytes = model::AnsiByteLength(header);
    if (bytes < 49) header += std::string(static_cast<std::size_t>(49 - bytes), ' ');
  }
  header += "  ";
  header += choices.date ? std::string(dateText) : std::string(19, ' ');
  return header;
}

ListMakeResult ListMake(const std::string& printPath, const std::string& listPath, long pageLength,
                        const ListChoices& choices, platform::Durability durability,
                        const std::function<long(std::string_view)>& rowsOf, std::string* fault) {
  const auto failed = [fault](const platform::PlatformError& e) {
    if (fault != nullptr) *fault = e.what();
    return ListMakeResult::WriteFailed;
  };
  // The print file is read a line at a time, never held whole: it may be
  // hundreds of megabytes.
  text::LineFileReader in;
  if (printPath.empty() || !in.Open(printPath)) return ListMakeResult::NoPrintFile;
  // The facts come from the file's head; the list is then made from its
  // first line again, without reading the file a second time.
  std::string dateText;
  int order = 2;
  try {
    PrintFileFacts(in, dateText, order);
  } catch (const PrintFileEnded&) {
    return ListMakeResult::EndedEarly;
  } catch (const platform::PlatformError&) {
    return ListMakeResult::EndedEarly;
  }
  try {
    in.Rewind();
  } catch (const platform::PlatformError&) {
    return ListMakeResult::EndedEarly;
  }
  // The list holds what the print file holds (the model echoed, its
  // results): no more readable than it, as a whole copy of it is not.
  const platform::FileAccessCeiling ceiling(printPath);
  int out = 0;
  try {
    out = vb::FreeFile();
    vb::Open(listPath,
             durability == platform::Durability::Durable ? vb::OpenMode::OutputAtomic : vb::OpenMode::OutputScratch,
             out);
  } catch (const platform::PlatformError& e) {
    return failed(e);
  }
  ListBuilder builder(in, out, pageLength, choices, dateText, order, rowsOf);
  try {
    builder.Run();
  } catch (const PrintFileEnded&) {
    vb::Discard(out);
    return ListMakeResult::EndedEarly;
  } catch (const platform::PlatformError& e) {
    vb::Discard(out);
    return e.Number() == platform::ErrInputPastEnd ? ListMakeResult::EndedEarly : failed(e);
  }
  try {
    vb::Close(out);
  } catch (const platform::PlatformError& e) {
    return failed(e);
  }
  return ListMakeResult::Made;
}

bool ListItemScan(const std::string& printPath, long& lineCount, ListSectionFlags& found) {
  lineCount = 0;
  text::LineFileReader in;
  if (printPath.empty() || !in.Open(printPath)) return false;
  try {
    while (!in.Eof()) {
      const std::string_view line = in.Next();
      ++lineCount;
      // Only headings begin with "**" once the leading blanks are passed.
      const std::size_t first = line.find_first_not_of(' ');
      if (first == std::string_view::npos || line.substr(first, 2) != "**") continue;
      const std::string t = vb::Trim(line);
      for (const ScanHeading& s : kScanHeadings)
        if (t == s.text) found[static_cast<std::size_t>(s.box)] = true;
    }
  } catch (const platform::PlatformError&) {
    // A byte that is not CP932: the lines before it are counted.
  }
  return true;
}

}  // namespace zelk::output
