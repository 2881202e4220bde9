// SIGTERM and SIGHUP reach the program's event loop instead of ending it at
// once: the program then writes its backup and ends its own way.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>

#include "mainwindow_qt_support.h"
#include "platform/qt/TerminationSignals.h"

namespace zelk::qt {
namespace {

TEST(TerminationSignals, EachSignalReachesTheEventLoopAndEndsTheProgramOnce) {
  zelk::testing::EnsureQApplication();
  for (const int signal : {SIGTERM, SIGHUP}) {
    SCOPED_TRACE(signal);
    int called = 0;
    {
      TerminationSignals watch([&called] { ++called; });
      ASSERT_EQ(::raise(signal), 0);
      ASSERT_EQ(::raise(signal), 0);
      EXPECT_TRUE(zelk::testing::RunUntil([&called] { return called != 0; }));
      zelk::testing::Settle();
      EXPECT_EQ(called, 1);
    }
    // The watcher gone, the signal's own handling is back.
    struct sigaction now {};
    ASSERT_EQ(::sigaction(signal, nullptr, &now), 0);
    EXPECT_EQ(now.sa_handler, SIG_DFL);
  }
}

}  // namespace
}  // namespace zelk::qt
