#pragma once
// Moved to support/ReaderModel.h (shared by the model tests and the tests above the
// model); this name stays for tests written before the move.
#include "support/ReaderModel.h"
