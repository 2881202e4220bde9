// Stored face names and the installed faces that draw them: matched whole,
// blanks and Latin case aside, so that a fixed-pitch face is never taken for
// its proportional sibling; the name shown is the face drawn.
#include <gtest/gtest.h>

#include <string>

#include "platform/draw/FontFaces.h"

namespace zelk::platform {
namespace {

TEST(FontFaces, NamesAreMatchedWholeToTheFaceThatDrawsThem) {
  struct Case {
    const char* name;
    const char* family;
    const char* shown;
    bool fixedPitch;
  };
  const Case cases[] = {
      {"ＭＳ ゴシック", "IPAGothic", "IPAゴシック", true},
      {"ＭＳゴシック", "IPAGothic", "IPAゴシック", true},
      {"IPAGothic", "IPAGothic", "IPAゴシック", true},
      {"ipagothic", "IPAGothic", "IPAゴシック", true},
      {"IPAゴシック", "IPAGothic", "IPAゴシック", true},
      {"", "IPAGothic", "IPAゴシック", true},
      {"ＭＳ 明朝", "IPAMincho", "IPA明朝", true},
      {"IPAPGothic", "IPAPGothic", "IPA Pゴシック", false},
      {"IPA Pゴシック", "IPAPGothic", "IPA Pゴシック", false},
      {"ＭＳ Ｐゴシック", "IPAPGothic", "IPA Pゴシック", false},
      // A part of a name names nothing: no face that merely begins so.
      {"IPAG", "IPAG", "IPAG", false},
      {" DejaVu Sans Mono ", "DejaVu Sans Mono", "DejaVu Sans Mono", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("'") + c.name + "'");
    EXPECT_EQ(FontFamilyOf(c.name), c.family);
    EXPECT_EQ(FontFaceShown(c.name), c.shown);
    EXPECT_EQ(FontFaceFixedPitch(c.name), c.fixedPitch);
  }
  EXPECT_TRUE(FontFaceFixedPitch(ListFontDefaultName));
}

}  // namespace
}  // namespace zelk::platform
