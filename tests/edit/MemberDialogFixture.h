#pragma once
// A small model for the element dialogs: nodes 1..12 on a 4 x 3 grid in the
// XZ plane (6 apart, storeys 3.5), sections G1 (with stiffness) and C1 (a
// shape without stiffness values), two load definitions, the view started
// on a recording canvas so that every node is displayed, scripted message boxes, a fresh
// set of forms and the pending editor steps recording.
#include <gtest/gtest.h>

#include <string>

#include "edit/EditHooks.h"
#include "edit/EditPending.h"
#include "model/ElementTables.h"
#include "model/ListAccess.h"
#include "model/ModelHeader.h"
#include "model/ModelLists.h"
#include "model/ModelLookups.h"
#include "model/PropertyTables.h"
#include "platform/draw/RecordingTarget.h"
#include "platform/forms/Form.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ModelFixtures.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"
#include "view/draw/DrawDevice.h"
#include "view/draw/ViewRedraw.h"
#include "view/draw/ViewState.h"
#include "view/interact/PickRequesters.h"

namespace zelk::edit::test {

class ElementDialogFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    forms::DiscardAllForms();
    testsupport::EditModelStart(2);
    for (int n = 1; n <= 12; ++n) testsupport::NodeAdd(n, (n - 1) % 4 * 6.0, 0, (n - 1) / 4 * 3.5);
    g1 = testsupport::SectionAdd("G1", 2);
    model::SectionTable[static_cast<std::size_t>(g1)].SectionAuxValue = {0, 1, 1, 1, 1};
    c1 = testsupport::SectionAdd("C1", 1, 1);
    model::ModelExtentSet();
    testsupport::ViewStart(&canvas);
    model::ListAssign(model::SelectedNodeList, {});
    model::ListAssign(model::SelectedElementList, {});
    model::ListAssign(model::SavedElementList, {});
    view::ElementDialogMode = view::ElementStep::None;
    view::PickedElementNumber = 0;
    view::ReferencePickOver();
    view::MouseModesReset();
    view::ProgramModeOf = nullptr;
    pending::TableEditorAsked.clear();
    pending::MemberLoadEditAsked.clear();
    pending::TableEditorShowStep = nullptr;
    pending::MemberLoadEditStep = nullptr;
  }
  void TearDown() override {
    hooks.VerifyAllConsumed();
    pending::TableEditorShowStep = nullptr;
    pending::MemberLoadEditStep = nullptr;
    view::ProgramModeOf = nullptr;
    forms::DiscardAllForms();
    view::Canvas = nullptr;
  }

  static std::size_t Row(int32_t number) {
    return static_cast<std::size_t>(model::MemberIndexByNumber[static_cast<std::size_t>(number)]);
  }
  static model::FrameMemberRecord& Member(int32_t number) { return model::FrameMemberTable[Row(number)]; }
  static std::string Symbol(int32_t sectionRow) {
    return vb::Trim(model::SectionTable[static_cast<std::size_t>(sectionRow)].Symbol);
  }

  int32_t g1 = 0, c1 = 0;
  draw::RecordingTarget canvas{1000, 800};
  testing::ScriptedHooks hooks;
};

}  // namespace zelk::edit::test
