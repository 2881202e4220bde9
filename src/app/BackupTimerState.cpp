#include "app/BackupTimerState.h"

#include "app/MainWindowControls.h"
#include "app/MainWindowStatus.h"

namespace zelk::app {

namespace {
constexpr int32_t kOneMinute = 60000;
}

void BackupTimerStart() {
  if (BackupTimerRunning()) return;
  if (MainStatusLoaded()) {
    MainControls().Timer1.SetInterval(kOneMinute);
    MainControls().Timer1.SetEnabled(true);
  } else {
    BackupTimerInterval = kOneMinute;
    BackupTimerEnabled = true;
  }
  // Reached only when the timer was off, so a repeated start does not put off the next backup.
  BackupMinuteCount = 0;
}

void BackupTimerStop() {
  if (MainStatusLoaded()) MainControls().Timer1.SetEnabled(false);
  BackupTimerEnabled = false;
}

bool BackupTimerRunning() { return MainStatusLoaded() ? MainControls().Timer1.Enabled() : BackupTimerEnabled; }

}  // namespace zelk::app
