/*
 * Gives each dialog test empty catalogue tables, a new edit model and a program folder of its own.
 * The tables, the folder path and the forms are global, so SetUp and TearDown both reset them.
 * Forms are discarded first in both, before the folder and tables they may use change. Derived
 * tests fill the tables or the folder, then drive the grids through ClickCell and compare the
 * files through ReadUtf8.
 */
#pragma once
// The catalogue dialogs played as the user plays them, with the catalogue
// files in a folder of the test's own.
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "catalog/CatalogTables.h"
#include "model/ModelHeader.h"
#include "platform/Files.h"
#include "platform/forms/FlexGrid.h"
#include "platform/forms/Form.h"
#include "platform/text/Cp932.h"
#include "support/EditModel.h"
#include "support/ScriptedHooks.h"
#include "support/TestFolder.h"

namespace zelk::catalog {

class CatalogueDialogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    forms::Screen().SetSize(1600 * 15, 1000 * 15);
    testsupport::EditModelStart();
    oldProgramFolder_ = platform::ProgramFolder;
    platform::SetProgramFolder(folder_.Path());
    Clear();
    DatabaseMode = 0;
  }
  void TearDown() override {
    forms::DiscardAllForms();
    platform::ProgramFolder = oldProgramFolder_;
    Clear();
    DatabaseMode = 0;
  }
  static void Clear() {
    MaterialDatabase.assign(DatabaseRowLimit + 1, MaterialDbRecord{});
    MaterialDatabaseCount = 0;
    for (auto& shape : SectionDatabase) shape.assign(DatabaseRowLimit + 1, SectionDbRecord{});
    SectionDatabaseCounts.fill(0);
    MaterialDatabaseComplete = SectionDatabaseComplete = true;
  }
  std::string ReadUtf8(const char* name) const {
    // The file must exist: the result is dereferenced without a check, so ask Exists first when in
    // doubt.
    return text::Cp932ToUtf8(*text::ReadFileBytes(folder_.File(name)));
  }
  bool Exists(const char* name) const { return std::ifstream(folder_.File(name)).good(); }

  // A click on a cell, as the host reports it.
  static void ClickCell(forms::FlexGrid& g, int r, int c) {
    // The cell is made current before the handler runs, because the handler takes no row or
    // column. A grid without a Click handler just moves.
    g.UserMoveTo(r, c);
    if (g.Click) g.Click();
  }
  static void Units(int16_t system, const std::string& gravity = "9.80665") {
    model::ModelHeader.UnitSystem = system;
    model::ModelHeader.SiFactorText = gravity;
  }

  testing::ScriptedHooks hooks_;
  testsupport::TestFolder folder_{"catalog-dialogs"};
  std::string oldProgramFolder_;
};

}  // namespace zelk::catalog
