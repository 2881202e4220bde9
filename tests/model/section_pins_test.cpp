// A frame member whose section gives it no bending or torsion stiffness is
// pinned at both ends by every step that links members to their sections: a
// section with stiffness leaves its member's ends as its end codes set them,
// one without pins both, and a member whose section has no row (none found,
// none made) counts as one without stiffness.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "model/ElementTables.h"
#include "model/MemberRenumber.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/MemberReindex.h"
#include "platform/vb/Vb.h"
#include "support/EditModel.h"
#include "support/ReaderModel.h"

namespace zelk::model::reader_test {
namespace {

using namespace zelk::testsupport;

std::size_t At(int32_t k) { return static_cast<std::size_t>(k); }

// Members 1 on a section with stiffness, 2 on one without, 3 naming a section
// the table lacks (no row).
void ThreeMembers() {
  EditModelStart(1);
  for (int n = 1; n <= 4; ++n) NodeAdd(n, 4000.0 * n, 0, 0);
  const int32_t stiff = SectionAdd("G1", 2);
  SectionRecord& g1 = SectionTable[At(stiff)];
  g1.P1Text = g1.P2Text = g1.P3Text = g1.P4Text = "100";
  SectionDerivedSet(g1);
  const int32_t bare = SectionAdd("S0", 2);
  MemberAdd(1, 1, 2, stiff);
  MemberAdd(2, 2, 3, bare);
  const int32_t none = MemberAdd(3, 3, 4, 0);
  FrameMemberTable[At(none)].SectionName = vb::FixedWidth("ZZ", 7);
}

// Both pin flags of the member numbered `number`.
bool Pinned(int32_t number) {
  const auto r = At(MemberIndexByNumber[At(number)]);
  EXPECT_EQ(MemberPinI[r], MemberPinJ[r]) << "member " << number;
  return MemberPinI[r] == 1;
}

TEST(SectionPins, EveryStepThatLinksASectionPinsAMemberWithoutStiffness) {
  struct Step {
    const char* name;
    std::function<void()> link;
  };
  const Step steps[] = {
      {"the file read",
       [] {
         Folder folder("section_pins");
         const std::string path = folder.File("pins.dat");
         WriteBytes(path, WrittenBytes());
         EmptyModel();
         ReadV75(path);
       }},
      {"the links rebuilt after the section table is stored", [] { MemberTableReindex(); }},
      {"the members renumbered", [] { MemberRenumber(); }},
      {"a member stored by its dialog",
       [] {
         for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) MemberPinsFromSection(r);
       }},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    ThreeMembers();
    for (int32_t r = 1; r <= ModelHeader.FrameMemberCount; ++r) MemberPinI[At(r)] = MemberPinJ[At(r)] = 0;
    step.link();
    EXPECT_FALSE(Pinned(1)) << "a section with stiffness";
    EXPECT_TRUE(Pinned(2)) << "a section without stiffness";
    EXPECT_TRUE(Pinned(3)) << "a section without a row";
  }
}

}  // namespace
}  // namespace zelk::model::reader_test
