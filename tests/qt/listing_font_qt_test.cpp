// Listings are fixed-column text: the list viewer and the result-list window
// show them in IPAGothic, where every half-width character takes one cell and
// every full-width one (δ, θ, Ｘ) two, so headings stand over their numbers.
#include <QFontInfo>
#include <QFontMetrics>
#include <QWidget>

#include <gtest/gtest.h>

#include "output/ListPrinting.h"
#include "output/ResultListOut.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class ListingFontTest : public testing::QtProgramTest {};

TEST_F(ListingFontTest, ListingsShowInAFontOfHalfAndFullWidthCells) {
  struct Viewer {
    forms::Form* form;
    forms::Control* text;
  };
  const Viewer viewers[] = {{&output::frmListShow(), &output::frmListShow().rtb1},
                            {&output::frm3DOutCRT(), &output::frm3DOutCRT().rtb1}};
  for (const Viewer& v : viewers) {
    SCOPED_TRACE(v.form->Name());
    v.form->Show(forms::vbModeless);
    testing::Settle();
    QWidget* w = host_->WidgetOf(*v.text);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(QFontInfo(w->font()).family(), QStringLiteral("IPAGothic"));
    const QFontMetrics fm(w->font());
    const int cell = fm.horizontalAdvance(QStringLiteral("0"));
    for (const QString& half : {QStringLiteral("W"), QStringLiteral("i"), QStringLiteral("-"), QStringLiteral(" ")})
      EXPECT_EQ(fm.horizontalAdvance(half), cell) << half.toStdString();
    for (const QString& full : {QStringLiteral("δ"), QStringLiteral("θ"), QStringLiteral("Ｘ"), QStringLiteral("節")})
      EXPECT_EQ(fm.horizontalAdvance(full), 2 * cell) << full.toStdString();
    v.form->Hide();
  }
}

}  // namespace
}  // namespace zelk
