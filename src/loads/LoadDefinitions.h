#pragma once
// The table of load definitions: deleting one with all its loads, and what
// the load-definition dialogs need of the main window above them.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelk::loads {

// What the load-definition dialogs reach above their layer (installed by the
// composition root; a hook not installed does nothing).
struct LoadDefinitionLink {
  // The main window's load-definition items 1..20 follow the table: item i
  // shown exactly when i <= LoadDefinitionCount, captioned "荷重定義 i : name",
  // checked exactly when it is the current definition; item 0 shown while any
  // definition exists; lblLoadCase "荷重定義" and the current number.
  std::function<void()> MenusFollow;
  // lblLoadCase shows this text.
  std::function<void(const std::string& text)> LoadCaseLabelSet;
  // The results on the screen give way to the model (view mode 1, item 9,
  // work label "モデル", the result switch and check boxes reset) and the view
  // is redrawn.
  std::function<void()> ResultsViewLeave;
  // The results of the current analysis case loaded when they are current.
  std::function<void()> ResultFilesCheck;
};
inline LoadDefinitionLink LoadDefinitionWindow;

// "荷重定義 i : name" (the stored 36-character name, trailing blanks kept).
std::string LoadDefinitionItemCaption(int32_t row);

// Deletes the definition CurrentLoadDefinition (nothing when it is not a row
// 1..LoadDefinitionCount) with every nodal, CMQ, member and floor load of it:
// the later definitions and their loads move down by one, the freed rows are
// cleared, the totals are the sums of the remaining counts and the floor-load
// number map names the remaining rows only. Analysis cases keep naming the
// same definitions: a pair naming the deleted one is removed (later pairs move
// up), pairs naming later ones are lowered by one. Definition 1 becomes
// current (0 when none is left) and the menus follow.
void LoadDefDelete();

// What the load-definition dialog's OK does: the operation is chosen by
// value, never by a caption.
enum class LoadDefinitionOp { Add, Delete, Rename };

// What the dialog reads once on OK: the operation, the definition it acts on
// (the current one; an add ignores it) and the comment box as typed.
struct LoadDefinitionRequest {
  LoadDefinitionOp Op = LoadDefinitionOp::Add;
  int32_t Definition = 0;
  std::string Name;
};

// Why `name` cannot be a definition's name, in the dialog's words
// ("コメントの" and the refusal of a double quote, which would end the name in
// the file), or empty.
std::string LoadDefinitionNameRefusal(const std::string& name);

// Each operation changes the table and lets the menus follow; the
// model-changed step is the caller's, once per command.
// A new definition named `name` (cut or padded to 36 characters), made
// current; its row, or 0 (nothing changed) when the table is full or the name
// is refused.
int32_t LoadDefinitionAdd(const std::string& name);
// Definition `row` renamed; false (nothing changed) when it names no
// definition or the name is refused.
bool LoadDefinitionRename(int32_t row, const std::string& name);
// Definition `row` deleted with its loads, as LoadDefDelete; returns the
// analysis cases that named a definition before and name none now, in order
// (they are solved as no load). Nothing when `row` names no definition.
std::vector<int32_t> LoadDefinitionDelete(int32_t row);

}  // namespace zelk::loads
