#pragma once
// What the eigenvalue and stiffness-ratio condition dialogs share: header
// entries above a grid of fixed-column rows, the shared grid editor with its
// Edit and mode menus, a File menu ("放棄終了", "データ更新"), OK and Cancel,
// and a working copy in the program folder that every activation reloads
// while a condition file is named.
//
// The files are read line by line and cut at the same character columns they
// are written in, so an empty field never shifts the fields after it; data
// the columns cannot hold are refused before anything is written, and the
// working copy is replaced whole or not at all.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/forms/Controls.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/GridDialogForm.h"
#include "platform/forms/TableGridEditor.h"

namespace zelk::analysis {

// Refusals of data the fixed columns cannot hold (wording ours): the heading
// of the entry or column comes first.
inline constexpr const char* ConditionTooLongMessage = " の値が桁数を超えています。";
inline constexpr const char* ConditionRowsShortMessage = "行数が不足しています。";
inline constexpr const char* ConditionWriteFailedMessage = " を書き込めませんでした。";
// Refusal of an entry or cell that is not one finite number (wording ours):
// the entry's name, or the row, column and column heading, come first.
inline constexpr const char* ConditionNotANumberMessage = " は有効な数値ではありません。";

class ConditionDialog : public forms::GridDialogForm {
 public:
  forms::TextBox txtn{*this, "txtn"};
  // Fixed captions: the entries' names (Label1) and what their codes mean (Label2).
  forms::ControlArray<forms::Label> Label1;
  forms::ControlArray<forms::Label> Label2;
  forms::Label lblInp;
  forms::FlexGrid msgTable{*this, "msgTable"};
  forms::TextBox txtEdit{*this, "txtEdit"};
  forms::CommandButton cmdOK{*this, "cmdOK"};
  forms::CommandButton cmdCansel{*this, "cmdCansel"};
  forms::CommandButton cmdAddLine{*this, "cmdAddLine"};
  forms::CommandButton cmdDB{*this, "cmdDB"};

  forms::TableGridEditor Editor;

  // File menu: 0 "放棄終了" hides without writing; 2 "データ更新" checks the
  // grid, marks the data modified and writes the working copy, and hides the
  // dialog only when that was written.
  void mnuFileItem_Click(int index);
  void cmdOK_Click() { mnuFileItem_Click(2); }
  void cmdCansel_Click() { mnuFileItem_Click(0); }

 public:
  // Lines of a condition file, decoded; false when it cannot be read.
  static bool FileLines(const std::string& path, std::vector<std::string>& lines);
  // Writes the lines (CP932, CR LF after each) atomically; false, with a
  // message naming the file, when it cannot be written.
  static bool FileLinesWrite(const std::string& path, const std::vector<std::string>& lines);

 protected:
  struct Layout {
    const char* labelPrefix;                   // "E用入力ﾃﾞｰﾀ："
    std::vector<forms::TextBox*> headers;      // in file order
    std::vector<const char*> headerNames;      // for the refusal message
    std::vector<int> headerMaxLength;
    std::vector<const char*> columnNames;      // data columns 1.., for the refusal message
    std::vector<int> columnMaxLength;          // cell editor, columns 0..
    int32_t rowLimit;
    const char* helpPage;                      // F1 in the grid: "\E75-03.mht"
  };
  // The layout's header entries may be members of the derived dialog: they
  // are only remembered here, and set up by HeadersSetUp once they exist.
  ConditionDialog(const std::string& name, const std::string& labelName, Layout layout);
  // Once the derived dialog's entries exist: each header entry beside its
  // caption (Label1), one a line, with its input length and select-all focus.
  void HeaderEntriesLay(float labelWidth, float boxLeft, float boxWidth);
  // The grid: one fixed row of titles, one fixed column, the column widths in
  // widths of "W", data rows 1.5 "W" high and the title row `titleRows` times
  // that; the titles centred, the data right-aligned when asked. Returns the
  // grid's natural width (the columns with their lines).
  float GridLay(const std::vector<std::string>& titles, const std::vector<float>& widthsW, int rows,
                float titleRows, bool dataRight);
  float LetterWidth() const;
  float LetterHeight() const;

  // The grid shows at least `rows` rows (title row included).
  void RowsAtLeast(int rows);
  // Empties the header entries and every data cell; the grid keeps its rows.
  void EntriesClear();
  // Shows a refusal with the current cell (row > 0) or entry selected.
  void Refuse(const std::string& message, int row, int col, forms::TextBox* entry);
  // Every header entry and every data cell of rows 1..`lastRow` is empty or
  // one number a Double can hold; the first that is not is refused (with
  // its entry or cell selected), naming it.
  bool NumbersValid(int lastRow);
  // Every header entry is given, and in rows 1..`lastRow` every cell that
  // `needed(row, column)` names; the first blank is refused (with its entry
  // or cell selected), naming it: a value the computation needs is never
  // written blank for the program to take as 0.
  bool BlanksRefused(int lastRow, const std::function<bool(int row, int col)>& needed);
  // Cuts the text of an entry box or a cell.
  std::string HeaderText(int i) const;
  std::string Cell(int row, int col) const;

  // The named condition file, the working copy's path, and the mode's hooks.
  virtual const std::string& NamedFile() const = 0;
  virtual std::string WorkingCopy() const = 0;
  virtual void ModifiedSet() = 0;
  virtual void Read(const std::string& path) = 0;
  // False (refused, with its message) keeps the dialog open.
  virtual bool Write(const std::string& path) = 0;

  Layout layout_;

 private:
  void Form_Activate();
};

}  // namespace zelk::analysis
