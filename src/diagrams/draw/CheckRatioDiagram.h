#pragma once
// The check ratios of the section design written along the members: the
// bending ratio ("Ｍ値") one text line beside the member line, the shear ratio
// ("Ｑ値") on it, ratios above 1 in red and those from the warning level up in
// magenta.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace zelk::view {
struct Device;
}

namespace zelk::diagrams {

// Diagram code 10. Title part "Ｍ値", "Ｑ値" or "Ｍ値 Ｑ値"; no unit part.
// A member whose ratio is that of a check that could not be made (99.99, or
// 999.9999 for one that was no number) shows the mark in red instead of a
// number, and the title then ends with the legend of the mark.
void CheckRatioDiagram(const view::Device& dev, std::string& title, std::string& unit);
inline constexpr const char* NotCheckedMark = "＊";
inline constexpr const char* NotCheckedLegend = "　＊：算定できなかった部材";
// True for the ratios of a check that could not be made.
bool CheckRatioNotChecked(double ratio);

// The member numbers the section design's output selection designates for
// the bending (0) or shear (1) ratios. Installed by the composition root;
// without it no member is designated.
inline std::function<std::vector<int32_t>(int)> DesignatedMembersRead;

// With the plot limited to the designated members, the displayed elements
// that are not among the frame members of list `index` are masked (made
// negative); otherwise nothing changes.
void OutputClipListRead(int index);

// MemberValueLabelPlace with a text of its own in place of the value.
void MemberTextLabelPlace(const view::Device& dev, int32_t elementId, double xI, double yI, double xJ, double yJ,
                          std::string text, double pxI, double pyI, double pxJ, double pyJ, int32_t across);

// One value written along the element from end I to end J: (xI, yI), (xJ, yJ)
// are the ends' device positions (canvas or page units), (pxI, pyI), (pxJ,
// pyJ) their projected positions. The text is centred on the member's
// midpoint (the quarter point next to end I for classes 3 and 5, and for
// class 4 drawn from right to left), turned with the member, and moved one
// text line aside when `across` is 0.
void MemberValueLabelPlace(const view::Device& dev, int32_t elementId, double xI, double yI, double xJ, double yJ,
                           double value, double pxI, double pyI, double pxJ, double pyJ, int32_t fixedWidth,
                           int32_t across);

// The text angle (tenths of a degree) of a label along the direction (dx, dy)
// in the device's units: the screen's y points up, the page's down; 0 for no
// length.
int32_t MemberLabelEscapement(bool screen, double dx, double dy);

}  // namespace zelk::diagrams
