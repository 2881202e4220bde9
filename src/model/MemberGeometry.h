#pragma once
// Length and direction of a line between two nodes, as the model-changed step
// and the reader keep them for every frame member and the floor loads use them.
#include <cstdint>

namespace zelk::model {

// Row of node `number` (its absolute value) in the node table, 0 when the
// number is outside 1..100000 or not in use.
int32_t NodeRowByNumber(int32_t number);

// Length and unit vector from node nI to node nJ. OperationCancelled 0, or -1
// with zero outputs when a node is missing or both give the same row; two
// distinct nodes at one place give length 0 and zero cosines.
void LengthCosinesCalc(int32_t nI, int32_t nJ, double& length, double& cx, double& cy, double& cz);

}  // namespace zelk::model
