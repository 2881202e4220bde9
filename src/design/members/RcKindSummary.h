#pragma once
// What the RC beam and column designs write after the members of a section
// type and at the end of their kind: the short table of the members not
// listed in full, the NG counts, the distribution of the main-bar counts per
// section type, and the blank lines that complete the last page.
#include <cstdint>
#include <string>
#include <vector>

#include "model/DesignKind.h"

namespace zelk::design {

// Four members a line ("  " number, pt and pw maxima), under one heading
// line; each line is counted once, when it starts.
void RcShortListWrite(const std::vector<int32_t>& memberRows, int32_t pageLength, int32_t& lineCount);

// The lines that count the members whose bending (shear) ratio is above 1.
std::string RcBendingNgLine(int32_t count);
std::string RcShearNgLine(int32_t count);

// The NG count lines: on the listing for a count above 0; on the progress
// picture both, then an empty line. Design mode writes none, unless the kind
// shows them (a column's picture shows the zero counts too).
void RcNgCountsWrite(int32_t bendingNg, int32_t shearNg, int32_t& lineCount, bool shownInDesignMode);

// Three blank lines, the title, the bucket heading and two lines per working
// section of the kind (1, 5 beams: sides U and B; 2, 6 columns: directions X and Y)
// from BarCountDistribution; the same block on the progress picture.
void RcBarDistributionWrite(DesignKindCode memberKind, int32_t& lineCount);

// Blank lines up to the end of the page.
void ListingPageEnd(int32_t pageLength, int32_t& lineCount);

}  // namespace zelk::design
