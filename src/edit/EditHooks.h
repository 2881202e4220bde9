#pragma once
// What the editing dialogs need of the main window above them, installed by
// the application's composition root (none installed: nothing happens).
#include <functional>
#include <optional>
#include <string>

namespace zelk::edit {

struct EditWindowLink {
  // Opens a help page of the help folder by its file name.
  std::function<void(const std::string& page)> HelpPageOpen;
  // Shows a text in the main window's work label.
  std::function<void(const std::string& text)> WorkLabelSet;
  // Enables the menus and file items of a model, as a new model does (the
  // grid generated into a model that never held a material).
  std::function<void()> NewModelMenusEnable;
  // The file dialog of a list file ("nod" or "mem"): the chosen path, or
  // nothing when it was cancelled. None installed: cancelled.
  std::function<std::optional<std::string>(const std::string& ext)> ListFileChoose;
};
inline EditWindowLink EditWindow;

// Registers the node dialogs with the view's picking registry, so that the
// picks that ask for them (and the double-click on a node) show them.
void NodeDialogsRegister();
// Registers the frame member, truss and wall dialogs with the picking
// registry, fills the click-to-add entry points and ends their picks on Esc.
void ElementDialogsRegister();
// Registers the delete, copy and node-move dialogs the same way.
void DeleteCopyMoveDialogsRegister();
// Registers the member division, member join and grid generation dialogs.
void DivideJoinGridDialogsRegister();
// Registers the batch change of sections and the node and member list file dialogs.
void BatchAndListFileDialogsRegister();
// Registers the node and member attribute copy dialogs.
void PropertyCopyDialogsRegister();

}  // namespace zelk::edit
