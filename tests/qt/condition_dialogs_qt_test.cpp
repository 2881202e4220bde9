// The eigenvalue and stiffness-ratio condition dialogs as real windows
// (offscreen), with the grid titles in the units of the model: saved as
// pictures for a person to look at.
#include <QWidget>

#include <gtest/gtest.h>

#include "analysis/forms/FrmEjouken.h"
#include "analysis/forms/FrmFjouken.h"
#include "model/ModelHeader.h"
#include "model/UnitSystem.h"
#include "platform/vb/Vb.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

// Two condition dialogs are filled with sample values under two unit systems, their grid titles
// are compared with the current unit labels, and each window is saved as a picture. Save shows the
// form, lets it settle, grabs its window and hides it again, so the cells must be filled before it
// is called.
class ConditionDialogsQtTest : public testing::QtProgramTest {
 protected:
  void Save(forms::Form& form, const std::string& file) {
    form.Show(forms::vbModeless);
    testing::Settle();
    QWidget* window = host_->WindowOf(form);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(window->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/") + QString::fromStdString(file)));
    form.Hide();
  }
};

TEST_F(ConditionDialogsQtTest, BothDialogsInTwoUnitSystems) {
  for (int system : {1, 6}) {
    SCOPED_TRACE(system);
    model::UnitSystemSet(system, "");
    // The forms are discarded after the unit system changes, so that the dialogs fetched below are
    // built anew with its labels.
    forms::DiscardAllForms();
    analysis::FrmEjouken& e = analysis::frmEjouken();
    e.txtn.SetText("2");
    e.txtMD.SetText("3");
    e.msgTable.SetTextMatrix(1, 1, "12");
    e.msgTable.SetTextMatrix(1, 8, "250.5");
    const std::string force = vb::Trim(model::UnitLabelsRecord.UnitForce);
    // The carriage return breaks the title into two lines within its cell.
    EXPECT_EQ(e.msgTable.TextMatrix(0, 8), "重量\r(" + force + ")");
    Save(e, "frmEjouken_units" + std::to_string(system) + ".png");
    analysis::FrmFjouken& f = analysis::frmFjouken();
    f.txtn.SetText("3");
    f.msgTable.SetTextMatrix(1, 1, "0");
    const std::string length = vb::Trim(model::UnitLabelsRecord.UnitCoordinate);
    EXPECT_EQ(f.msgTable.TextMatrix(0, 1), "基準高さＺ(" + length + ")");
    Save(f, "frmFjouken_units" + std::to_string(system) + ".png");
  }
  // The unit system is global, so the test leaves system 1 set for those that follow.
  model::UnitSystemSet(1, "");
}

}  // namespace
}  // namespace zelk
