// Linked into every test binary above the model: the composition root's
// hooks are installed before the first test, as main installs them.
#include <gtest/gtest.h>

#include "app/CompositionRoot.h"

namespace {

class CompositionRootEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { zelk::app::CompositionRootInstall(); }
};

[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new CompositionRootEnvironment);

}  // namespace
