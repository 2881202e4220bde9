#pragma once
// A file that holds no load definition: the read ends with definition 1.

namespace zelk::model {

// Adds load definition 1 through the load-definition dialog (the hook
// LoadDefinitionFirstAdd); without the dialog, as its OK would: definition 1
// named "荷重定義1", current, and the model-changed step run.
void LoadDefinitionFirstAdd();

}  // namespace zelk::model
