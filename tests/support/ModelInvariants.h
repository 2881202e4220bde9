#pragma once
// Consistency checks of the model tables, for tests to run after any operation
// that changes the model.
#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zelk::testsupport {

// Puts the model in the state File→New leaves: counts 0, first tiers, ModelNew.
void StartNewModel();

// Every broken rule, one line each; empty when the model is consistent:
// - each table count lies within its table;
// - each load total of the header equals the sum of its per-definition counts;
// - every number-map entry names a row 1..count that holds that number;
// - every load row's LoadDef names a definition 1..LoadDefinitionCount.
std::vector<std::string> ModelInvariantViolations();

// Success, or a failure listing the violations.
::testing::AssertionResult ModelInvariantsHold();

}  // namespace zelk::testsupport
