#pragma once
// Adding a load definition at the model's level, and a file that holds no
// load definition: the read ends with definition 1.
#include <cstdint>
#include <string>

namespace zelk::model {

// The name a new definition n is offered and a read without definitions
// gives definition 1: "荷重定義n".
std::string LoadDefinitionDefaultName(int32_t n);

// Appends a definition named `name` (stored cut or padded to 36 characters)
// and makes it the current one; returns its row, 0 (nothing changed) when the
// table is full. The model-changed step is the caller's.
int32_t LoadDefinitionAppend(const std::string& name);

// Adds load definition 1 through the load-definition dialog (the hook
// LoadDefinitionFirstAdd); without the dialog, as its OK would: definition 1
// named "荷重定義1", current, and the model-changed step run.
void LoadDefinitionFirstAdd();

}  // namespace zelk::model
