// SIGTERM and SIGHUP reach the program's event loop instead of ending it at
// once: the program then writes its backup and ends its own way.
#include <gtest/gtest.h>

#include <signal.h>

#include <QCoreApplication>

#include "mainwindow_qt_support.h"
#include "qt/TerminationSignals.h"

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

// A second start's call (SIGUSR1) reaches its own step each time, never the
// end; once the end has begun it is not answered any more.
TEST(TerminationSignals, ASecondStartsCallBringsTheWindowForwardAndNeverEnds) {
  zelk::testing::EnsureQApplication();
  int ended = 0, called = 0;
  {
    TerminationSignals watch([&ended] { ++ended; }, [&called] { ++called; });
    for (int expected = 1; expected <= 2; ++expected) {
      ASSERT_EQ(::raise(SIGUSR1), 0);
      EXPECT_TRUE(zelk::testing::RunUntil([&] { return called == expected; }));
      zelk::testing::Settle();
      EXPECT_EQ(ended, 0);
    }
    ASSERT_EQ(::raise(SIGTERM), 0);
    EXPECT_TRUE(zelk::testing::RunUntil([&] { return ended == 1; }));
    ASSERT_EQ(::raise(SIGUSR1), 0);
    zelk::testing::Settle();
    EXPECT_EQ(called, 2);
  }
  struct sigaction now {};
  ASSERT_EQ(::sigaction(SIGUSR1, nullptr, &now), 0);
  EXPECT_EQ(now.sa_handler, SIG_DFL);
}

}  // namespace
}  // namespace zelk::qt
