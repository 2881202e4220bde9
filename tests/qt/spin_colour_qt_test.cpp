// The spin button, the colour chooser, the offered font faces and a button
// that shows its colour, as the Qt host renders them.
#include <QApplication>
#include <QColorDialog>
#include <QImage>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <algorithm>

#include "platform/Hooks.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

// Drives the real widgets the Qt host builds for a form and checks the values that come back
// through the platform layer. One test clicks the arrows of a spin button tied to a text box and
// samples a coloured button's pixels; the others answer the modal colour chooser from a scheduled
// callback and read the screen's font list.
class SpinColourTest : public testing::QtProgramTest {};

struct SpinForm : forms::Form {
  SpinForm() : Form("frmSpin") {
    SetClientSize(3000, 1500);
    box.Move(120, 120, 900, 330);
    spin.Move(1020, 120, 255, 330);
    spin.SetBuddy(&box);
    spin.SetMin(0);
    spin.SetMax(10);
    box.SetText("9");
    swatch.Move(120, 600, 900, 450);
    // Colours here keep red in the lowest byte, so 0x0000FF is the pure red that the grabbed
    // button must show as QColor(255, 0, 0).
    swatch.SetBackColor(0x0000FF);
  }
  // Declared before spin, so the box outlives the spin button that holds its address as buddy.
  forms::TextBox box{*this, "box"};
  forms::UpDown spin{*this, "spin"};
  forms::CommandButton swatch{*this, "swatch"};
};

TEST_F(SpinColourTest, TheArrowsStepTheBuddyAndTheButtonShowsItsColour) {
  SpinForm f;
  f.Show();
  ASSERT_NE(host_->WindowOf(f), nullptr);
  auto arrows = host_->WindowOf(f)->findChildren<QToolButton*>();
  ASSERT_EQ(arrows.size(), 2);
  QToolButton* up = *std::find_if(arrows.begin(), arrows.end(), [](QToolButton* b) { return b->arrowType() == Qt::UpArrow; });
  QToolButton* down = *std::find_if(arrows.begin(), arrows.end(), [](QToolButton* b) { return b->arrowType() == Qt::DownArrow; });
  up->click();
  // From 9 the first click reaches the maximum of 10 and this one must stay there, neither
  // wrapping to 0 nor counting on unseen: one click down then gives 9.
  up->click();
  EXPECT_EQ(f.box.Text(), "10");
  down->click();
  EXPECT_EQ(f.box.Text(), "9");

  auto* button = host_->WindowOf(f)->findChild<QPushButton*>();
  ASSERT_NE(button, nullptr);
  QApplication::processEvents();
  const QImage face = button->grab().toImage();
  const QColor centre = face.pixelColor(face.width() / 2, face.height() / 2);
  EXPECT_EQ(centre, QColor(255, 0, 0));
  f.Hide();
}

TEST_F(SpinColourTest, TheChooserGivesItsColourAndCancelGivesNothing) {
  const auto up = [] { return testing::ModalOf<QColorDialog>() != nullptr; };
  // Scheduled before the chooser opens, because ColorDialog returns only once its dialog has been
  // closed.
  testing::WhenReady(up, [] {
    auto* dialog = testing::ModalOf<QColorDialog>();
    dialog->setCurrentColor(QColor(0, 128, 255));
    dialog->accept();
  });
  // Blue 255, green 128 and red 0 pack from the high byte down into 0xFF8000.
  EXPECT_EQ(platform::ColorDialog(0xC0C0C0), std::optional<long>(0xFF8000));
  testing::WhenReady(up, [] { testing::ModalOf<QColorDialog>()->reject(); });
  EXPECT_EQ(platform::ColorDialog(0xC0C0C0), std::nullopt);
}

TEST_F(SpinColourTest, TheScreenOffersTheProgramsTwoFacesFirstThenTheInstalledOnes) {
  const auto& fonts = forms::Screen().Fonts;
  ASSERT_GE(fonts.size(), 3u);
  EXPECT_EQ(fonts[0], "ＭＳ ゴシック");
  EXPECT_EQ(fonts[1], "ＭＳ 明朝");
  // The first installed face must not be listed twice.
  EXPECT_EQ(std::count(fonts.begin(), fonts.end(), fonts[2]), 1);
}

}  // namespace
}  // namespace zelk
