#include "app/BackupTimerState.h"

#include "app/Form1.h"

namespace zelk::app {

namespace {
constexpr int32_t kOneMinute = 60000;
}

void BackupTimerStart() {
  if (BackupTimerRunning()) return;
  if (Form1Loaded()) {
    Form1().Timer1.SetInterval(kOneMinute);
    Form1().Timer1.SetEnabled(true);
  } else {
    BackupTimerInterval = kOneMinute;
    BackupTimerEnabled = true;
  }
  BackupMinuteCount = 0;
}

void BackupTimerStop() {
  if (Form1Loaded()) Form1().Timer1.SetEnabled(false);
  BackupTimerEnabled = false;
}

bool BackupTimerRunning() { return Form1Loaded() ? Form1().Timer1.Enabled() : BackupTimerEnabled; }

}  // namespace zelk::app
