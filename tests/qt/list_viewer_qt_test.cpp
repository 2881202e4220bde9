// The result-list viewer on screen: a list far longer than a screen opens on
// its first page while its lines are still being counted, scrolls to its last
// line, and copies the lines chosen.
#include <QApplication>
#include <QClipboard>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <string>

#include "output/ResultListOut.h"
#include "platform/Files.h"
#include "qt/LineListView.h"
#include "qt_program_fixture.h"

namespace zelk {
namespace {

class ListViewerTest : public testing::QtProgramTest {};

TEST_F(ListViewerTest, ALongListOpensOnItsFirstPageAndScrollsToItsLastLine) {
  // More than one counting step, so that the window opens before the count
  // ends: lines of 100 bytes.
  const long count = static_cast<long>(output::Frm3DOutCRT::kLoadStepBytes / 100) * 2 + 7;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(count) * 100);
  for (long i = 1; i <= count; ++i) {
    std::string line = "LINE " + std::to_string(i);
    line.resize(98, ' ');
    bytes += line + "\r\n";
  }
  const std::string path = platform::PathJoin(folder_, "long.txt");
  ASSERT_TRUE(platform::WriteFileAtomic(path, bytes));

  output::Frm3DOutCRT& viewer = output::frm3DOutCRT();
  ASSERT_TRUE(viewer.rtb1.OpenFile(path));
  viewer.LoadBegin();
  EXPECT_FALSE(viewer.rtb1.Lines()->Complete());
  EXPECT_TRUE(viewer.tmrLoad.Enabled());
  EXPECT_EQ(viewer.lblStatus.Caption().rfind("結果リストを読み込んでいます… ", 0), 0u) << viewer.lblStatus.Caption();
  viewer.Show(forms::vbModeless);
  auto* view = dynamic_cast<qt::LineListView*>(host_->WidgetOf(viewer.rtb1));
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(testing::RunUntil([&] { return !viewer.tmrLoad.Enabled(); }));
  EXPECT_EQ(viewer.lblStatus.Caption(), output::ListStatusText(count, 1, true));
  EXPECT_EQ(view->TopLine(), 0);

  view->setFocus();
  QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
  testing::Settle();
  EXPECT_EQ(view->TopLine(), count - view->LinesInSight());
  EXPECT_EQ(view->verticalScrollBar()->maximum(), count - view->LinesInSight());

  // The last line chosen by a click on it, and copied.
  const int row = QFontMetrics(view->font()).lineSpacing();
  QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                    QPoint(10, (view->LinesInSight() - 1) * row + row / 2));
  EXPECT_EQ(view->ChosenFrom(), count - 1);
  QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
  QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
  const QString copied = QApplication::clipboard()->text();
  EXPECT_TRUE(copied.startsWith(QStringLiteral("LINE %1 ").arg(count - 1))) << copied.left(20).toStdString();
  EXPECT_TRUE(copied.contains(QStringLiteral("\nLINE %1 ").arg(count))) << copied.toStdString().substr(0, 240);

  // The view's picture: the last lines, for a person to look at.
  EXPECT_TRUE(host_->WindowOf(viewer)->grab().save(QString::fromUtf8(ZELK_TEST_OUTPUT_DIR "/list_viewer_end.png")));
  forms::UnloadForm(viewer);
}

}  // namespace
}  // namespace zelk
