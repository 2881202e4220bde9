#pragma once
// The one place where the layers are wired: every hook that a lower layer
// declares (the model's ModelHooks, the view's program mode) is installed here
// with the upper layer's procedure. The program calls it once at start-up;
// the test binaries above the model call it before their tests.

namespace zelk::app {

// Installs every hook; calling it again installs the same ones.
void CompositionRootInstall();

}  // namespace zelk::app
