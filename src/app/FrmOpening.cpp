/*
 * Runs a borderless, screen-centred window on a 500 ms timer that acts as a small state machine.
 * Loading zeroes the tick counter and starts the timer; later ticks first build the main window
 * and then, one tick on, reveal it and dispose of this one. The counter is the only state carried
 * from tick to tick.
 */
#include "app/FrmOpening.h"

#include "app/Backup.h"
#include "app/Form1.h"
#include "platform/Hooks.h"

namespace zelk::app {

namespace {
forms::FormSlot<FrmOpening> slot;
}

FrmOpening& frmOpening() { return slot(); }
bool frmOpeningLoaded() { return slot.IsLoaded(); }

FrmOpening::FrmOpening() : Form("frmOpening") {
  SetBorderStyle(forms::vbBSNone);
  SetFont("ＭＳ ゴシック", 9);
  SetClientSize(6000, 2700);
  Label1.SetCaption("ＺＥＬＫ／３Ｄ");
  Label1.SetFont("ＭＳ ゴシック", 24);
  Label1.SetAlignment(2);
  Label1.Move(300, 450, 5400, 720);
  Label2.SetCaption("立体骨組解析プログラム　Version 7.50");
  Label2.SetAlignment(2);
  Label2.Move(300, 1350, 5400, 300);
  Label3.SetCaption("起動しています…");
  Label3.SetAlignment(2);
  Label3.Move(300, 1950, 5400, 300);
  Timer1.SetEnabled(false);
  Timer1.SetInterval(500);
  Timer1.OnTimer = [this] { Timer1_Timer(); };
  Load = [this] { Form_Load(); };
}

void FrmOpening::Form_Load() {
  Move(forms::Screen().Width() / 2 - Width() / 2, forms::Screen().Height() / 2 - Height() / 2);
  forms::Screen().SetMousePointer(forms::vbHourglass);
  SplashTickCount = 0;
  Timer1.SetEnabled(true);
  platform::DoEvents();
}

void FrmOpening::Timer1_Timer() {
  ++SplashTickCount;
  // At 500 ms a tick, this is reached about 1.5 s after loading, and the branch below no sooner
  // than 2 s.
  if (SplashTickCount == 3) {
    // Loading runs the main window's whole loading sequence in this tick.
    Form1();
  } else if (SplashTickCount == 4) {
    // The timer stops before the hand-over: left running, the zeroed counter would reach 3 and 4
    // again and repeat it.
    SplashTickCount = 0;
    Timer1.SetEnabled(false);
    Form1().Show();
    Form1().SetFocus();
    forms::Screen().SetMousePointer(forms::vbDefault);
    forms::UnloadForm(*this);
    // Work a run left in the backup is offered before anything can back up
    // over it.
    BackupOfferAtStart();
  }
}

}  // namespace zelk::app
