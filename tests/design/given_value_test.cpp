// Whether a typed value is given, asked by the model's rules and by the
// design alike: a blank, a residue too small to be a size (0.00005), a
// signed value and a text that is not a number are passed over the same way
// by every reader; the least given value (0.0001) and a size are taken.
#include <gtest/gtest.h>

#include <string>

#include "design/SectionReading.h"
#include "model/DesignBlankRules.h"
#include "model/DesignTables.h"
#include "model/DesignValueRules.h"
#include "model/GivenValue.h"
#include "support/ModelInvariants.h"

namespace zelk::design {
namespace {

struct Typed {
  const char* text;
  bool given;
};
const Typed TypedValues[] = {{"", false},      {"0", false},       {"0.00005", false}, {"-5", false},
                             {"abc", false},   {"0.0001", true},   {"300", true}};

// The cover refusal reads the depth by the rule: a depth that is not given
// leaves dt unrefused, as a blank one does; a given depth under twice dt
// refuses it.
TEST(GivenValue, TheCoverRefusalReadsADepthByTheOneRule) {
  testsupport::StartNewModel();
  for (const Typed& t : TypedValues) {
    SCOPED_TRACE(t.text);
    EXPECT_EQ(model::IsGiven(t.text), t.given);
    EXPECT_EQ(IsGiven(t.text), t.given) << "the design asks the model's rule";
    DesignSectionRecord beam;
    beam.MemberKind = KindRcBeam;
    beam.RcDt = "50";
    beam.RcDepth = t.text;
    const bool refused = t.given && 50 >= vb::Val(t.text) / 2;
    EXPECT_EQ(!DesignSectionCoverRefusal(beam).empty(), refused) << "beam depth";
    DesignSectionRecord column;
    column.MemberKind = KindRcColumn;
    column.RcDt = "50";
    column.RcWidth = t.text;  // no depth: the width is the diameter
    EXPECT_EQ(!DesignSectionCoverRefusal(column).empty(), refused) << "column diameter";
    // dt itself: not given, the conditions' dt applies and nothing is refused.
    DesignSectionRecord shallow;
    shallow.MemberKind = KindRcBeam;
    shallow.RcDepth = "0.0002";
    shallow.RcDt = t.text;
    EXPECT_EQ(!DesignSectionCoverRefusal(shallow).empty(), t.given) << "dt";
  }
}

// A blank the design fills from its defaults is every value not given.
TEST(GivenValue, ADefaultTakesEveryValueNotGiven) {
  testsupport::StartNewModel();
  DesignMaterial.ConcreteFc = "24";
  for (const Typed& t : TypedValues) {
    SCOPED_TRACE(t.text);
    DesignSectionRecord r;
    r.MemberKind = KindRcBeam;
    r.ConcreteFc = t.text;
    SectionBlankDefaultsTake(r);
    EXPECT_EQ(r.ConcreteFc, t.given ? std::string(t.text) : "24");
  }
}

}  // namespace
}  // namespace zelk::design
