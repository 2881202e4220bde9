#pragma once
// Result lists: the analysis print file (PRN) filtered to the sections,
// analysis cases and output-selected nodes and members the engineer chose,
// written as a text file and, for the printer, cut into pages that each begin
// with a page header and repeat the column headings of the section in
// progress.
//
// The builder never interprets the numbers in the print file: it recognises
// section headings by their exact trimmed text, counts lines, and reads node,
// member and case numbers from fixed character positions (a double-byte
// character counting one position). The conventions it relies on are written
// by the engine's print file and checked by the tests on both sides.
//
// This is the computing half of the result list dialog: the choices are
// handed over as a `ListChoices` taken from the dialog's controls, so the
// builder runs without any form.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/Files.h"

namespace zelk::output {

// The section boxes of the result list dialog, in the dialog's order.
enum ListSection : int {
  ListCONTROL,
  ListMATERIAL,
  ListNODE,
  ListIREG_NODE,
  ListBOUNDARY,
  ListSAME_MOVE,
  ListSPRING,
  ListSECTION,
  ListRIGID_ZONE,
  ListMEM1_SPRING,
  ListMEMBER,
  ListMEM_COSINE,
  ListTRUSS,
  ListWALL,
  ListMEM2_SPRING,
  ListWEIGHT,
  ListSTRESS_POINT,
  ListLOAD,
  ListCALC_PARAMETER,
  ListDISPLACEMENT,
  ListMEMBERFORCE,
  ListTRUSSFORCE,
  ListMEMBERSTRESS,
  ListTRUSSSTRESS,
  ListWALLFORCE,
  ListMEM2_SPRINGREACTION,
  ListSPRINGREACTION,
  ListREACTION,
  ListSectionCount
};

// The dialog's box of each section.
inline constexpr std::array<const char*, ListSectionCount> ListSectionBoxNames = {
    "chkCONTROL",       "chkMATERIAL",     "chkNODE",          "chkIREG_NODE",    "chkBOUNDARY",
    "chkSAME_MOVE",     "chkSPRING",       "chkSECTION",       "chkRIGID_ZONE",   "chkMEM1_SPRING",
    "chkMEMBER",        "chkMEM_COSINE",   "chkTRUSS",         "chkWALL",         "chkMEM2_SPRING",
    "chkWEIGHT",        "chkSTRESS_POINT", "chkLOAD",          "chkCALC_PARAMETER", "chkDISPLACEMENT",
    "chkMEMBERFORCE",   "chkTRUSSFORCE",   "chkMEMBERSTRESS",  "chkTRUSSSTRESS",  "chkWALLFORCE",
    "chkMEM2_SPRINGREACTION", "chkSPRINGREACTION", "chkREACTION"};

using ListSectionFlags = std::array<bool, ListSectionCount>;

// Lists shorter than this many lines are cut into pages; the screen and file
// destinations pass the print file's line count plus this, so that their
// lists never carry a page header, break or fill.
inline constexpr long ListUnpagedLength = 10000;

// One output-selection list (nodes, frame members, trusses or wall elements):
// the numbers as their file holds them, with a set for the membership test.
struct ListSelection {
  std::vector<int32_t> numbers;
  std::unordered_set<int32_t> set;
  bool Empty() const { return numbers.empty(); }
  bool Contains(int32_t n) const { return set.count(n) != 0; }
};

// Reads a selection file: a count, then that many numbers separated by line
// ends, commas or blanks. A missing file gives an empty list; a file that
// ends before its count is reached gives the numbers it holds. The list holds
// exactly what the file holds, whatever the model's counts.
ListSelection ListSelectionRead(const std::string& path);

// What the result list dialog and its print settings hold at the moment the
// list is made.
struct ListChoices {
  // Per section: its box is enabled and checked.
  ListSectionFlags sections{};
  bool kanban = false;       // chkKanban: the banner before the control data
  bool outMem = false;       // chkOutMem: only the output-selected items
  std::vector<bool> cases;   // entry i - 1: analysis case i selected
  bool header = false;       // chkHeader of the print settings
  bool date = false;         // chkDate
  bool page = false;         // chkPage
  std::string inputName;     // the data file's name without folder (lblInput)
  // The output selection: nodes, frame members, trusses, wall elements (read
  // from the selection files by the caller when outMem is on).
  ListSelection nodes, frames, trusses, walls;
};

// The output-selection files of the program folder, read into `choices`.
void ListSelectionsLoad(ListChoices& choices);

// The page header text: "ZELK/3D  ", with the header switch the data file's
// name up to its last dot (the whole name when it has none) padded with
// blanks to 49 bytes in the file code page, then two blanks and the date text
// (19 blanks without the date switch).
std::string ListHeaderText(const ListChoices& choices, std::string_view dateText);
// Its title: "ZELK/3D  " and, with the header switch, the name, unpadded.
std::string ListHeaderTitle(const ListChoices& choices);

enum class ListMakeResult {
  Made,          // the list file is written
  NoPrintFile,   // the print file cannot be opened: nothing written
  EndedEarly,    // the print file ends inside a block or counted entry: nothing written
  WriteFailed,   // the list file could not be written: an existing one is kept
};

// Builds the list of the print file at `printPath` into `listPath` (replaced
// atomically) with the page length given (ListUnpagedLength or more: unpaged).
// The model's counts (nodes, supports, springs, members, trusses, walls,
// distributed springs, analysis cases, stress points) give the entries of
// each result section. A file the engineer keeps is forced to disk; the work
// file behind the screen and the printer (Scratch) only replaced.
//
// A page holds `pageLength` rows: a line counts the rows `rowsOf` gives it
// (the rows the printer will print it in), one each without it.
// A list that could not be written (WriteFailed) leaves in `fault`, when
// given, what the system said: the file and the cause.
ListMakeResult ListMake(const std::string& printPath, const std::string& listPath, long pageLength,
                        const ListChoices& choices,
                        platform::Durability durability = platform::Durability::Durable,
                        const std::function<long(std::string_view)>& rowsOf = {}, std::string* fault = nullptr);

// The section scan of the print file: the number of its lines and, per
// section, whether its heading occurs. False (count 0, nothing found) when
// the file cannot be opened. Only the headings that stand for a section of
// their own count: a print file whose only load headings are the load
// definitions, the design unit loads or the load sub-headings finds no loads.
bool ListItemScan(const std::string& printPath, long& lineCount, ListSectionFlags& found);

// The result list's message for a print file that ends before its last block.
inline constexpr std::string_view ListEndedEarlyMessage = "結果ファイルが途中で終わっています。";

}  // namespace zelk::output
