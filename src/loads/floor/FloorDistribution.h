#pragma once
// The distributions of one sub-panel of a floor load to its edges: two-way by
// the corner bisectors, or one-way along x' or y'. Each appends edge loads to
// the temporary list (PlaneLoadMemberLoadAdd) with positions along the whole
// floor-load edge; a division line between two strips (a secondary beam,
// no model member) passes its load on as the two end shears of the beam.
//
// Arguments, the same for all six: the floor load's row; sub-panel k of n;
// the effective division direction d (0 none, 1 x', 2 y'); the floor load's
// corner count m (also the number of its edge that ends at N1); the sub-panel's
// edge lengths L1..L4 (L4 unused for three corners); x' and y' of its corners in
// elements 1..4 of u and v (corner 1 at the origin, corner 2 on the positive x'
// axis; later elements are scratch); the member chains of the floor load's edges.
#include <cstdint>

#include "loads/floor/FloorLoadState.h"

namespace zelk::loads {

void TwoWayTriangleDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2,
                              double L3, double L4, SubPanelArray& u, SubPanelArray& v,
                              const EdgeMemberTable& edgeMembers);
void TwoWayQuadDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2, double L3,
                          double L4, SubPanelArray& u, SubPanelArray& v, const EdgeMemberTable& edgeMembers);
void XDirTriangleDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2,
                            double L3, double L4, SubPanelArray& u, SubPanelArray& v,
                            const EdgeMemberTable& edgeMembers);
void XDirQuadDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2, double L3,
                        double L4, SubPanelArray& u, SubPanelArray& v, const EdgeMemberTable& edgeMembers);
void YDirTriangleDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2,
                            double L3, double L4, SubPanelArray& u, SubPanelArray& v,
                            const EdgeMemberTable& edgeMembers);
void YDirQuadDistribute(int32_t row, int32_t k, int32_t n, int32_t d, int32_t m, double L1, double L2, double L3,
                        double L4, SubPanelArray& u, SubPanelArray& v, const EdgeMemberTable& edgeMembers);

}  // namespace zelk::loads
