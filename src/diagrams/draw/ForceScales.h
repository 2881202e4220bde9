#pragma once
// What a member force diagram covers and how large it is drawn: the title
// maker of each kind writes the kind's word and the tags of the chosen element
// classes and marks the elements whose component is drawn; the scale finds
// turn the largest chosen value into the value drawn one length unit long.
#include <cstdint>
#include <string>
#include <vector>

namespace zelk::diagrams {

// Element flags by element identifier (1 = draw), sized by the diagram.
using ElementFlags = std::vector<int32_t>;

void AxialTitleMake(ElementFlags& flags, std::string& title);
void TorsionTitleMake(ElementFlags& flags, std::string& title);
void MomentTitleMake(ElementFlags& flagsY, ElementFlags& flagsZ, std::string& title);
void ShearTitleMake(ElementFlags& flagsY, ElementFlags& flagsZ, std::string& title);

// u: in, the start of the largest magnitude (0); out, the value drawn one
// length unit long (1 when nothing chosen is non-zero). f: the kind's factor.
void AxialScaleFind(double& u, double f);
void ShearScaleFind(double& u, double f);
// s: out, the inverse of the moment drawn one length unit long.
void MomentScaleFind(double& s, double f);

// What the solver leaves where a force is zero in exact arithmetic: a value
// no larger than a billionth of the largest force or moment of the loaded
// case (frames, trusses, walls), times |f|. Below it a value neither fixes
// an automatic scale nor is written with significant digits on a label.
double ForceRoundOff(double f);

// A note for the heading of the bending-moment (or shear) diagram: for each
// member category drawn in one component only, whose other component
// reaches more than twice the drawn one's largest value over the category's
// members, "　※鉛直材のＭｚは最大 45.07（表示はＭｙ）" (the category's name,
// the value as a label writes it: ResultValueText with `roundOff`). A column
// of a frame swaying in X is bent about the axis the default settings do not
// draw: without the note the diagram reads as if it carried almost nothing.
// Empty when no category is drawn about its lesser axis.
std::string MomentAxisNote(double f, double roundOff);
std::string ShearAxisNote(double f, double roundOff);

// The view's display scale the automatic diagram scales follow: the fixed
// scale, or the fitted one to two decimals; the unrounded fit when that reads
// 0 or less (a large model whose fit is below 0.005).
double DiagramDisplayScale();

}  // namespace zelk::diagrams
