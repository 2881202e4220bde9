#pragma once
// A small model for the node dialogs: nodes 1..12 on a 4 x 3 grid in the XZ plane (6 apart, storeys 3.5), two load
// definitions (the first current), the view started headless so that every
// node is displayed, scripted message boxes and a fresh set of forms.
#include <gtest/gtest.h>

#include <string>

#include "edit/FrmNodeInf.h"
#include "model/LoadDefinitionState.h"
#include "model/ListAccess.h"
#include "model/LoadTables.h"
#include "model/ModelLookups.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/NodeTables.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/ViewState.h"

namespace zelk::edit::test {

class NodeDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    testsupport::EditModelStart(2);
    for (int n = 1; n <= 12; ++n) testsupport::NodeAdd(n, (n - 1) % 4 * 6.0, 0, (n - 1) / 4 * 3.5);
    ViewOfWholeModel();
    model::ListAssign(model::SelectedNodeList, {});
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    forms::DiscardAllForms();
  }

  // The whole model displayed, as after opening a file.
  static void ViewOfWholeModel() {
    model::ModelExtentSet();
    testsupport::ViewStart(nullptr);
  }
  // A node row's stored texts, trimmed.
  static std::string XText(int32_t number) { return vb::Trim(model::NodeXText[Row(number)]); }
  static std::size_t Row(int32_t number) {
    return static_cast<std::size_t>(model::NodeIndexByNumber[static_cast<std::size_t>(number)]);
  }
  static int16_t Code(int32_t number, int dof) { return model::NodeBoundaryTable[Row(number)].BoundaryCode(dof); }
  static std::string Value(int32_t number, int dof) {
    return model::NodeSupportValueTable[Row(number)].SupportValueText[static_cast<std::size_t>(dof)];
  }
  // The trimmed components of a nodal-load row.
  static std::vector<std::string> LoadTexts(int32_t row) {
    std::vector<std::string> out;
    for (std::size_t k = 1; k <= 6; ++k)
      out.push_back(vb::Trim(model::NodeLoadTable[static_cast<std::size_t>(row)].LoadValueText[k]));
    return out;
  }

  testing::ScriptedHooks hooks;
};

}  // namespace zelk::edit::test
