#include "model/ReaderV75.h"

#include <algorithm>
#include <array>
#include <string>
#include <unordered_map>
#include <vector>

#include "model/DataFilePath.h"
#include "model/DerivedValues.h"
#include "model/DesignTables.h"
#include "model/ElementTables.h"
#include "model/LoadTables.h"
#include "model/ModelChanged.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelHooks.h"
#include "model/NodeTables.h"
#include "model/PropertyTables.h"
#include "model/ReadStop.h"
#include "model/ReaderV75LoadCase.h"
#include "model/ReaderV75Rows.h"
#include "model/RecordFieldRead.h"
#include "model/RecordFields.h"
#include "model/SectionLinks.h"
#include "model/SupportCounts.h"
#include "model/PrintSettings.h"
#include "platform/Error.h"
#include "platform/MsgBox.h"
#include "platform/vb/Channels.h"
#include "platform/vb/Vb.h"

namespace zelk::model {

using namespace zelk::design;

namespace {

constexpr int kChannel = 1;
constexpr int32_t kStopCode = 22;
// M-PANEL: its rows have no handler and are skipped field by field.
constexpr int32_t kSkippedSectionCode = 31;

struct KeywordCode {
  std::string_view keyword;
  int32_t code;
};

// The 31 keywords the reader knows, "STOP" included.
constexpr std::array<KeywordCode, 31> kKeywords{{
    {"TITLE", 1},        {"CONTROL", 2},         {"NODE", 3},          {"IREG-NODE", 4},
    {"BOUNDARY", 5},     {"SAME-MOVE", 7},       {"MATERIAL", 8},      {"SECTION", 9},
    {"RIGID-ZONE", 10},  {"MEM1-SPRING", 11},    {"MEMBER", 12},       {"TRUSS", 13},
    {"WALL", 14},        {"MEM2-SPRING", 15},    {"STRESS-POINT", 16}, {"LOAD-DEFINITION", 17},
    {"F-NODE", 18},      {"F-CMQ", 19},          {"F-MEMBER", 20},     {"CALCULATION-CASE", 21},
    {"STOP", 22},        {"DESIGN-LOAD", 23},    {"AI-LOAD", 24},      {"PLANE-LOAD", 25},
    {"F-NODE2", 26},     {"F-MEMBER2", 27},      {"M-CONTROL", 28},    {"M-MATERIAL", 29},
    {"M-SECTION", 30},   {"M-PANEL", 31},        {"STRESS-POINT2", 32},
}};
static_assert(std::all_of(kKeywords.begin(), kKeywords.end(), [](const KeywordCode& k) {
  return !k.keyword.empty() && k.keyword[0] >= 'A' && k.keyword[0] <= 'Z';
}));

// Stores a comment line. The model keeps 100: a further one is read, counted
// and dropped, and the reader tells the user once at its end.
void CommentKeep(ReaderState& s, const std::string& text, int32_t code) {
  const int16_t n = CommentSections[0];
  if (n >= CommentBound) {
    ++s.commentsDropped;
    return;
  }
  CommentLines[static_cast<std::size_t>(n + 1)] = text;
  CommentSections[static_cast<std::size_t>(n + 1)] = static_cast<int16_t>(code);
  CommentSections[0] = static_cast<int16_t>(n + 1);
}

void KeywordAction(ReaderState& s, int32_t code) {
  switch (code) {
    case 1:
      RecordFieldsRead<TitleFields>(ModelHeader);
      output::PrintSettings.PrintComment = ModelHeader.ModelTitle;
      break;
    case 2: ControlRead(); break;
    case 17: LoadDefinitionRead(s); break;
    case 28: DesignControlRead(); break;
    case 29: DesignMaterialRead(); break;
    default: SectionStart(s, code); break;
  }
}

// Rows beyond the counts hold no item (after a stopped read the tables count
// as empty, but for a node or member table that grew): number-map entries
// that name such rows are cleared, so that no lookup finds them.
void NumberMapsTrim() {
  const ModelHeaderRecord& h = ModelHeader;
  auto trim = [](std::vector<int32_t>& map, int32_t count) {
    for (int32_t& row : map)
      if (row > count) row = 0;
  };
  trim(NodeIndexByNumber, h.NodeCount);
  trim(MemberIndexByNumber, h.FrameMemberCount);
  trim(TrussIndexByNumber, h.TrussCount);
  trim(WallIndexByNumber, h.WallCount);
  trim(PlaneLoadIndexByNumber, h.PlaneLoadCount);
}

void CountsCommit(const ReaderState& s) {
  ModelHeaderRecord& h = ModelHeader;
  h.NodeCount = s.nodes;
  h.InclinedNodeCount = s.inclinedNodes;
  h.SameMoveGroupCount = s.sameMoveGroup;
  h.MaterialCount = s.materials;
  h.SectionCount = s.sections;
  h.RigidZoneCount = s.rigidZones;
  h.EndSpringCount = s.endSprings;
  h.FrameMemberCount = s.members;
  h.TrussCount = s.trusses;
  h.WallCount = s.walls;
  h.DistributedSpringCount = s.distributedSprings;
  h.StressPointCount = s.stressPoints;
  h.UnitLoadCount = s.unitLoads;
  h.LoadDefinitionCount = s.loadDefinition;
  h.AnalysisCaseCount = s.cases;
  h.NodeLoadTotal = s.loadTotals[LoadNodes];
  h.CmqLoadTotal = s.loadTotals[LoadCmq];
  h.MemberLoadTotal = s.loadTotals[LoadMembers];
  h.PlaneLoadCount = s.loadTotals[LoadPlanes];
  h.ExpandedNodeLoadCount = s.loadTotals[LoadExpandedNodes];
  h.ExpandedMemberLoadCount = s.loadTotals[LoadExpandedMembers];
  DesignControl.DesignSectionCount = s.designSections;
}

// What the file does not carry, derived once every row is in.
void Finish(ReaderState& s) {
  s.code = kStopCode;
  s.keyword = "STOP";
  // The trailer: every further line as it stands (quotes, commas and blanks
  // kept, so that each save writes it back unchanged), until 100 comment
  // lines are kept. The records of what the derived values were made from
  // stand there too, where every reader of the format keeps them; they are
  // taken, not kept as text.
  bool pastKept = false;
  while (!vb::Eof(kChannel)) {
    const std::string line = vb::LineInput(kChannel);
    if (DerivedRecordRead(line)) continue;
    if (CommentSections[0] < CommentBound)
      CommentKeep(s, line, kStopCode);
    else
      pastKept = true;
  }
  if (pastKept) ++s.commentsDropped;  // trailer text past the 100 kept
  vb::Close(kChannel);

  CountsCommit(s);
  NumberMapsTrim();

  ModelHeaderRecord& h = ModelHeader;
  // Counted from the codes, not from the rows: a row that restrains nothing
  // is no support.
  SupportCountsStore();

  if (h.LoadDefinitionCount == 0) LoadDefinitionFirstAdd();

  if (h.SameMoveGroupCount != 0)
    SameMoveTable[static_cast<std::size_t>(h.SameMoveGroupCount)].DependentCount() =
        s.sameMoveDependents;

  LoadDefinitionCountsStore(s, s.loadDefinition);

  SectionLookup sections;
  for (int32_t i = 1; i <= h.FrameMemberCount; ++i) {
    const auto r = static_cast<std::size_t>(i);
    FrameMemberRecord& m = FrameMemberTable[r];
    m.SectionRow = sections.FindOrAppend(m.SectionName, MemberSectionFallback);
    MemberPinsFromSection(i);
  }
  for (int32_t i = 1; i <= h.TrussCount; ++i) {
    TrussRecord& t = TrussTable[static_cast<std::size_t>(i)];
    t.SectionRow = sections.FindOrAppend(t.SectionName, TrussSectionFallback);
  }
  for (int32_t i = 1; i <= h.WallCount; ++i) {
    WallRecord& w = WallTable[static_cast<std::size_t>(i)];
    w.SectionRow = w.WallMethod == 1 ? sections.Find(w.WallPText[1]) : 0;
  }

  EndCodeListsRefresh();

  // Values the file holds without a record of what they were made from.
  const std::vector<std::string> unread = DerivedRecordsUnread();
  DerivedValuesSettle();

  // The dropped comment lines are not in the model: a save would leave them
  // out of the file, so the model counts as changed and a save asks first.
  if (s.commentsDropped > 0) {
    platform::MsgBox(std::string(CommentsDroppedNote), platform::vbOKOnly);
    ModelChanged();
  }
  // Records that do not read are dropped like the comment lines past the
  // 100 kept: the user is told once which, and a save would not keep them.
  if (!unread.empty()) {
    platform::MsgBox(DerivedRecordsUnreadNote(unread), platform::vbOKOnly);
    ModelChanged();
  }
}

}  // namespace

std::string DerivedRecordsUnreadNote(const std::vector<std::string>& lines) {
  std::string note(DerivedRecordsUnreadHead);
  for (const std::string& l : lines) note += "\r" + l;
  return note;
}

std::string ReadErrorMessage(std::string_view keyword) {
  return std::string(keyword) + std::string(ReadErrorMessageTail);
}

std::string ReadStopMessage(const std::string& keyword, const std::string& reading,
                            const std::exception& stop) {
  int line = 0;
  std::string note;
  const auto* e = dynamic_cast<const platform::PlatformError*>(&stop);
  if (const auto* at = dynamic_cast<const ReadStopAtLine*>(&stop)) {
    line = at->Line();
    note = at->Note();
  } else if (!vb::IsOpen(kChannel)) {
    return ReadErrorMessage(reading.empty() ? keyword : reading);
  } else {
    line = vb::LastFieldLine(kChannel);
    if (e != nullptr && e->Number() == platform::ErrInvalidCharacter) {
      note = NotShiftJisNote;
    } else if (e != nullptr && e->Number() == platform::ErrOverflow) {
      // A number field whose value no Double (or no field of its kind) holds.
      note = NumberOutOfRangeNote;
    } else if (e != nullptr && e->Number() == platform::ErrInputPastEnd) {
      note = RowCutNote;
    } else {
      note = UnreadableRowNote;
    }
  }
  // The section, or the line alone before the first keyword.
  std::string place = reading.empty() ? keyword : reading;
  if (line > 0) place += (place.empty() ? "" : "の") + std::to_string(line) + "行目";
  return ReadErrorMessage(place) + "\n" + note;
}

bool KeywordInOtherCase(std::string_view field) {
  if (field.empty() || field.size() > 16) return false;
  // Every keyword begins with a letter; a row's leading number never does.
  const char lead = field[0];
  if (!((lead >= 'A' && lead <= 'Z') || (lead >= 'a' && lead <= 'z'))) return false;
  const std::string upper = vb::UCase(field);
  return upper != field && SectionCodeOfKeyword(upper) >= 0;
}

int32_t SectionCodeOfKeyword(std::string_view keyword) {
  // Every keyword begins with a capital letter; a row's leading number never does.
  if (keyword.empty() || keyword[0] < 'A' || keyword[0] > 'Z') return -1;
  for (const KeywordCode& k : kKeywords)
    if (k.keyword == keyword) return k.code;
  return -1;
}

std::vector<std::string_view> SectionKeywords() {
  std::vector<std::string_view> all;
  for (const KeywordCode& k : kKeywords) all.push_back(k.keyword);
  return all;
}

void InputFileReadV75() {
  ReaderState s;
  // The keyword whose fields are being read, for messages that name a line
  // (the plain message names s.keyword, which some keywords set only after
  // their fields).
  std::string reading;
  std::string message;
  try {
    for (;;) {
      // A file without "STOP" was cut short: what was read is not the model.
      if (vb::Eof(kChannel)) throw ReadStopAtLine(vb::LastFieldLine(kChannel), std::string(MissingStopNote));
      std::string field = vb::InputText(kChannel);
      // Only a quoted field can still have blanks at its ends.
      if (!field.empty() && (field.front() == ' ' || field.back() == ' ')) field = vb::Trim(field);
      const int32_t code = SectionCodeOfKeyword(field);
      if (code == kStopCode) {
        Finish(s);
        return;
      }
      if (code >= 0) {
        // The keyword names the section in messages from its first field on.
        reading = field;
        s.code = code;
        s.keyword = field;
        KeywordAction(s, code);
        continue;
      }
      if (!field.empty() && field[0] == '<') {
        CommentKeep(s, vb::InputText(kChannel), s.code);
        continue;
      }
      // A keyword in lower case would be skipped or read as a row, and every
      // row after it would vanish; only M-PANEL is skipped on purpose.
      if (s.code != kSkippedSectionCode && KeywordInOtherCase(field))
        throw ReadStopAtLine(vb::LastFieldLine(kChannel), "「" + field + "」" + std::string(KeywordCaseNoteTail));
      // A section without rows (TITLE, CONTROL, …) takes no further field:
      // a word there is a keyword this program does not know, whose rows
      // would be dropped without a word.
      if (!RowRead(s, field) && s.code != kSkippedSectionCode && KeywordLike(field)) UnknownKeywordRefuse(field);
    }
  } catch (const std::exception& stop) {
    // Bad data, a field past the end, a number too large, bytes that are not
    // CP932, no "STOP": the read stops where it is.
    message = ReadStopMessage(s.keyword, reading, stop);
  }
  vb::Discard(kChannel);
  NumberMapsTrim();
  platform::MsgBox(message, platform::vbOKOnly);
  DataFilePath.clear();
}

void ReaderCommentKeep(ReaderState& s, const std::string& text, int32_t code) { CommentKeep(s, text, code); }
void ReaderNumberMapsTrim() { NumberMapsTrim(); }
void ReaderFinish(ReaderState& s) { Finish(s); }

}  // namespace zelk::model
