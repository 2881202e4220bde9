// The tabbed container: its pages, the page shown, and the page of each
// control placed on it.
#include <gtest/gtest.h>

#include "platform/Error.h"
#include "platform/forms/Form.h"

namespace zelk::forms {
namespace {

class TabForm : public Form {
 public:
  TabForm() : Form("TabForm") {
    tab.SetTabs(3);
    tab.SetTabCaption(0, "一");
    tab.SetTabCaption(2, "三");
    tab.PageSet(onTwo, 2);
  }
  SSTab tab{*this, "tab"};
  TextBox onZero{*this, "onZero", &tab};
  TextBox onTwo{*this, "onTwo", &tab};
};

TEST(SSTabTest, PagesCaptionsAndTheShownPage) {
  TabForm f;
  EXPECT_EQ(f.tab.Tabs(), 3);
  EXPECT_EQ(f.tab.Tab(), 0);
  EXPECT_EQ(f.tab.TabCaption(0), "一");
  EXPECT_EQ(f.tab.TabCaption(1), "");
  EXPECT_EQ(f.tab.TabCaption(7), "");
  EXPECT_EQ(f.tab.PageOf(f.onZero), 0);
  EXPECT_EQ(f.tab.PageOf(f.onTwo), 2);
  f.tab.SetTab(2);
  EXPECT_EQ(f.tab.Tab(), 2);
  for (int bad : {-1, 3}) {
    SCOPED_TRACE(bad);
    EXPECT_THROW(f.tab.SetTab(bad), platform::PlatformError);
    EXPECT_EQ(f.tab.Tab(), 2);
  }
  f.tab.SetTabs(2);  // fewer pages: the shown one stays within them
  EXPECT_EQ(f.tab.Tab(), 1);
}

}  // namespace
}  // namespace zelk::forms
