// Whether a section's RC outline is defined, read by the preparation, the run
// and the listings alike: a listing marks 「断面形状の定義が不正です」 on exactly
// the sections the run did not check.
//
// Inventory. The kinds with an RC outline: the RC beam and column, the SRC
// beam and column, the two encased tube columns. The outline is the row's
// width B and depth D, or, left blank, the model section of the same symbol
// (a rectangle, a round bar, or one whose depth is 0); a blank depth makes a
// circle, which only a column may be. Every value kind of B: given, blank,
// a slip below the least given value (0.00005 mm). The consumers: the
// preparation's refusal of an encased tube without an outline, the run's note
// on a section it does not check, and the section tables of the RC beam, RC
// column, SRC beam, SRC column and tube listings.
//
// Oracle (independent of the code): a beam needs a width and a depth; an RC
// or SRC column a width and either a depth or a round outline; a tube column
// checks its casing as a rectangle and needs both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "design/DesignSectionsPrepare.h"
#include "design/ListingFileLines.h"
#include "design/members/DesignedMembers.h"
#include "design/members/RcBeamListing.h"
#include "design/members/RcColumnListing.h"
#include "design/members/SrcBeamListing.h"
#include "design/members/SrcColumnListing.h"
#include "design/members/TubeColumnListing.h"
#include "model/DataFilePath.h"
#include "model/DesignTables.h"
#include "model/ModelHeader.h"
#include "model/PropertyTables.h"
#include "model/UnitSystem.h"
#include "platform/vb/Channels.h"
#include "support/ModelInvariants.h"
#include "support/ScriptedHooks.h"

namespace zelk::design {
namespace {

constexpr const char* Undefined = "断面形状の定義が不正です";

struct Outline {
  const char* name;
  const char* width;
  const char* depth;
  int modelShape;  // the model section of the same symbol: 0 none
  const char* modelP1;
  const char* modelP2;
  bool round;      // the outline is a circle: only a column is defined by it
  bool sized;      // a width given, and a depth or a circle
  bool widthShown;  // a width given (the model section's or the row's)
};

// Model section sizes in metres (unit system 2).
const Outline Outlines[] = {
    {"given", "400", "600", 0, "", "", false, true, true},
    {"depth blank: round", "500", "", 0, "", "", true, true, true},
    {"model rectangle", "", "", 1, "0.4", "0.6", false, true, true},
    {"model round bar", "", "", 2, "0.5", "", true, true, true},
    {"model rectangle of no depth", "", "", 1, "0.4", "0", false, false, true},
    {"no width", "", "600", 0, "", "", false, false, false},
    {"width a slip", "0.00005", "600", 0, "", "", false, false, false},
};

const DesignKindCode Kinds[] = {KindRcBeam, KindRcColumn, KindSrcBeam, KindSrcColumn, KindEncasedTube,
                                KindFilledEncasedTube};

bool Defined(const Outline& o, DesignKindCode kind) {
  const bool roundChecked = kind == KindRcColumn || kind == KindSrcColumn;
  return o.sized && (!o.round || roundChecked);
}

class SectionOutlineWalk : public ::testing::Test {
 protected:
  void SetUp() override {
    testsupport::StartNewModel();
    model::UnitSystemSet(2, "9.80665");
    model::DataFilePath = "/d/FRAME.ZLK";
    model::UnitLabelsRecord.UnitResultForce = "kN        ";
    model::UnitLabelsRecord.UnitResultMoment = "kN*m      ";
    WorkDesignSections.assign(static_cast<std::size_t>(DesignSectionCapacity) + 1, DesignSectionRecord{});
    path_ = std::string(ZELK_TEST_OUTPUT_DIR) + "/section_outline_walk_" + std::to_string(::getpid()) + ".lst";
  }
  void TearDown() override {
    vb::Discard(1);
    std::remove(path_.c_str());
    WorkDesignSections.clear();
    DesignControlDefaultsSet();
    model::DataFilePath.clear();
  }

  // The user's row 1 of the kind with the outline, the rest of it complete.
  static void SectionSet(DesignKindCode kind, const Outline& o) {
    DesignControl.DesignSectionCount = 1;
    DesignSectionRecord& r = UserDesignSections[1];
    r = DesignSectionRecord{};
    r.Symbol = "C1";
    r.MemberKind = kind;
    r.RcWidth = o.width;
    r.RcDepth = o.depth;
    r.RcDt = "60";
    r.ConcreteKind = 1;
    r.ConcreteFc = "24";
    r.MainBarGrade = 4;
    r.MainBarDiameter = 19;
    r.MainBarCount1 = r.MainBarCount2 = 3;
    r.ShearBarGrade = 5;
    r.ShearBarDiameter = 10;
    r.ShearBarCountX = r.ShearBarCountY = 2;
    r.ShearBarPitch = "100";
    if (kind != KindRcBeam && kind != KindRcColumn) {
      // A steel of its own in an outline of 400 or more: an H in the SRC
      // kinds (a box would make an SRC column a tube column), a box in the
      // tube columns.
      const bool tube = IsTubeKind(kind);
      r.ShapeX = model::ShapeCode(tube ? model::SectionShape::Box : model::SectionShape::StrongH);
      r.ShapeXH = r.ShapeXB = "250";
      r.ShapeXT1 = "9";
      r.ShapeXT2 = tube ? "9" : "14";
      r.FlangeSteelGrade = r.WebSteelGrade = "1";
    }
    model::ModelHeader.SectionCount = o.modelShape == 0 ? 0 : 1;
    model::SectionRecord& s = model::SectionTable[1];
    s = model::SectionRecord{};
    if (o.modelShape != 0) {
      s.Symbol = "C1     ";
      s.Shape = static_cast<int16_t>(o.modelShape);
      s.P1Text = o.modelP1;
      s.P2Text = o.modelP2;
    }
  }

  // The section table of the kind's listing: does the section's line carry
  // the mark? The line is found by its symbol.
  bool ListingMarks(DesignKindCode kind) {
    vb::Open(path_, vb::OpenMode::Output, 1);
    int32_t count = 0;
    switch (kind) {
      case KindRcBeam: RcBeamListingHeader(500, count, 2); break;
      case KindRcColumn: RcColumnListingHeader(500, count, 2); break;
      case KindSrcBeam: SrcBeamListingHeader(500, count, 2); break;
      case KindSrcColumn: SrcColumnListingHeader(500, count, 2); break;
      default: TubeListingHeader(kind, 500, count, 2); break;
    }
    vb::Close(1);
    int lines = 0;
    bool marked = false;
    for (const std::string& line : ListingFileLines(path_)) {
      // The symbol stands left or right in its 7 columns. The SRC and tube
      // listings give the steel part a table of its own: the RC part's line
      // is the one that names the concrete.
      if (line.substr(0, 8).find("C1 ") == std::string::npos || line.find("普通") == std::string::npos) continue;
      ++lines;
      marked = marked || line.find(Undefined) != std::string::npos;
    }
    EXPECT_EQ(lines, 1) << "the section's RC line is listed once";
    return marked;
  }

  std::string path_;
  testing::ScriptedHooks hooks_;
};

TEST_F(SectionOutlineWalk, AListingMarksTheSectionsTheRunDoesNotCheck) {
  for (const DesignKindCode kind : Kinds) {
    for (const Outline& o : Outlines) {
      SCOPED_TRACE(::testing::Message() << "kind " << DesignKindNumber(kind) << ", " << o.name);
      SectionSet(kind, o);
      const bool defined = Defined(o, kind);
      int32_t errors = -1;
      if (IsTubeKind(kind) && !defined)
        hooks_.ExpectMsgBox(std::string(" 1番のデータ") + (o.widthShown ? "ＲＣ丈" : "ＲＣ幅") +
                                "が未入力です。必要なデータはすべて入力してください。",
                            platform::vbOK);
      DesignSectionsPrepare(errors);
      hooks_.VerifyAllConsumed();
      if (IsTubeKind(kind)) {
        // The preparation refuses a tube column without its casing's outline:
        // the run stops before any listing.
        EXPECT_EQ(errors, defined ? 0 : 1);
        if (!defined) continue;
      } else {
        ASSERT_EQ(errors, 0);
        const std::string note = SectionNotDesignableNote(WorkDesignSections[1]);
        EXPECT_EQ(note.empty(), defined) << note;
      }
      EXPECT_EQ(ListingMarks(kind), !defined);
    }
  }
}

}  // namespace
}  // namespace zelk::design
