// The record field lists that the readers and the writer share: every field
// reaches storage of its own, by one accessor, and a text field keeps the
// width its record's blank default has.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/RecordFields.h"

namespace zelk::model {
namespace {

// The storage a field reaches in `record`, with its size.
template <class R>
std::pair<const void*, std::size_t> StorageOf(const RecordField<R>& f, R& record) {
  // The accessors are tried in turn and the last return calls Real without a test, so the caller
  // must first make sure that exactly one accessor is set. Each accessor returns a reference into
  // the record, which is why its address can be taken here.
  if (f.Text != nullptr) return {&f.Text(record), sizeof(std::string)};
  if (f.Integer != nullptr) return {&f.Integer(record), sizeof(int16_t)};
  if (f.Long != nullptr) return {&f.Long(record), sizeof(int32_t)};
  return {&f.Real(record), sizeof(double)};
}

// R and N are deduced from the list, so one check serves every record type. Fields are visited in
// list order, and the trace names the list and the field's 1-based position.
template <class R, std::size_t N>
void FieldsCheck(const char* name, const std::array<RecordField<R>, N>& fields) {
  SCOPED_TRACE(name);
  R record{};
  // A second, untouched record supplies the default texts, while `record` serves only for
  // addresses.
  const R blank{};
  std::set<const void*> seen;
  for (std::size_t k = 0; k < N; ++k) {
    const RecordField<R>& f = fields[k];
    SCOPED_TRACE(std::string(f.Name) + " (field " + std::to_string(k + 1) + ")");
    // Each comparison counts as 0 or 1, so the sum is the number of accessors set: Text and Long
    // together would give 2.
    const int accessors = (f.Text != nullptr) + (f.Integer != nullptr) + (f.Long != nullptr) +
                          (f.Real != nullptr);
    // This has to be fatal: with no accessor set, StorageOf would call a null Real. It ends only
    // this list's check, and the test goes on with the next list.
    ASSERT_EQ(accessors, 1);
    EXPECT_STRNE(f.Name, "");
    const auto [address, size] = StorageOf(f, record);
    // insert reports false when the address is already in the set, which happens when an accessor
    // was copied to a second field.
    EXPECT_TRUE(seen.insert(address).second) << "two fields of the list reach the same storage";
    EXPECT_GE(static_cast<const char*>(address), reinterpret_cast<const char*>(&record));
    // The end may equal the address just past the record, as it does for a last member without
    // padding behind it.
    EXPECT_LE(static_cast<const char*>(address) + size, reinterpret_cast<const char*>(&record + 1));

    if (f.Text != nullptr) {
      EXPECT_TRUE(f.Read == FieldRead::Trimmed || f.Read == FieldRead::NumberText || f.Read == FieldRead::Padded ||
                  f.Read == FieldRead::Free || f.Read == FieldRead::FreeNumber);
      EXPECT_TRUE(f.Write == FieldWrite::Trimmed || f.Write == FieldWrite::Key ||
                  f.Write == FieldWrite::Quoted || f.Write == FieldWrite::Stored);
      // Free and FreeNumber texts have no fixed width, so neither the width nor the default's
      // length is checked for them.
      if (f.Read != FieldRead::Free && f.Read != FieldRead::FreeNumber) {
        EXPECT_GT(f.Width, 0);
        // A record's default text of a fixed-width field is that many characters.
        const std::string& initial = f.Text(const_cast<R&>(blank));
        // An empty default says nothing about the width. Otherwise the lengths must agree: with
        // Width 12, a default of 11 characters fails.
        if (!initial.empty()) {
          EXPECT_EQ(initial.size(), static_cast<std::size_t>(f.Width));
        }
      }
    } else if (f.Real != nullptr) {
      EXPECT_EQ(f.Read, FieldRead::Number);
      EXPECT_TRUE(f.Write == FieldWrite::Significant || f.Write == FieldWrite::Decimal);
    } else {
      // Integer and Long fields share this branch, since the accessor count has already ruled out
      // the other kinds.
      EXPECT_TRUE(f.Read == FieldRead::Number || f.Read == FieldRead::NumberOfText);
      EXPECT_TRUE(f.Write == FieldWrite::Right || f.Write == FieldWrite::Plain);
      if (f.Write == FieldWrite::Right) {
        EXPECT_GT(f.Width, 0);
      }
    }
  }
}

TEST(RecordFields, EveryFieldHasItsOwnStorageAndItsRecordsWidth) {
  FieldsCheck("TITLE", TitleFields);
  FieldsCheck("CONTROL", ControlFields);
  FieldsCheck("NODE", NodeAttributeFields);
  FieldsCheck("BOUNDARY codes", BoundaryCodeFields);
  FieldsCheck("BOUNDARY values", SupportValueFields);
  FieldsCheck("IREG-NODE", InclinedNodeFields);
  FieldsCheck("MATERIAL", MaterialFields);
  FieldsCheck("SECTION", SectionFields);
  FieldsCheck("old SECTION", OldSectionFields);
  FieldsCheck("RIGID-ZONE", RigidZoneFields);
  FieldsCheck("MEM1-SPRING", EndSpringFields);
  FieldsCheck("MEMBER", FrameMemberFields);
  FieldsCheck("TRUSS", TrussFields);
  FieldsCheck("WALL", WallFields);
  FieldsCheck("MEM2-SPRING", DistributedSpringFields);
  FieldsCheck("STRESS-POINT", StressPointFields);
  FieldsCheck("DESIGN-LOAD", UnitLoadFields);
  FieldsCheck("AI-LOAD", SeismicBasicDataFields);
  FieldsCheck("AI-LOAD group", SeismicGroupFields);
  FieldsCheck("LOAD-DEFINITION", LoadDefinitionFields);
  FieldsCheck("LOAD-CASE", OldLoadCaseFields);
  FieldsCheck("F-NODE", NodeLoadFields);
  FieldsCheck("F-CMQ", CmqLoadFields);
  FieldsCheck("F-MEMBER", MemberLoadFields);
  FieldsCheck("PLANE-LOAD", PlaneLoadFields);
  FieldsCheck("CALCULATION-CASE", AnalysisCaseFields);
  FieldsCheck("COMBI-LOAD", OldCombinationFields);
  FieldsCheck("M-CONTROL", design::DesignControlFields);
  FieldsCheck("M-MATERIAL", design::DesignMaterialFields);
}

// The positions the readers and the writer name stand where the lists say.
TEST(RecordFields, NamedPositionsPointAtTheirFields) {
  // One constant indexes both section lists, so a field inserted ahead of this position in just
  // one of them breaks the pair.
  EXPECT_STREQ(SectionFields[OldSectionWeightAdjustField].Name, "WeightAdjustText");
  EXPECT_STREQ(OldSectionFields[OldSectionWeightAdjustField].Name, "WeightAdjustText");
  EXPECT_STREQ(FrameMemberFields[FrameMemberEndNodesAfter].Name, "EndCode");
  // The count is one more than the last old field's zero-based position, so a field added before
  // DrawJText must raise it.
  EXPECT_STREQ(FrameMemberFields[FrameMemberOldFieldCount - 1].Name, "DrawJText");
  EXPECT_STREQ(TrussFields[TrussOldFieldCount - 1].Name, "DrawJText");
  EXPECT_STREQ(MemberLoadFields[MemberLoadPTextField - 2].Name, "UnitLoadSymbol");
  EXPECT_STREQ(MemberLoadFields[MemberLoadPTextField].Name, "MemberLoadPText");
  // The name alone does not tell which element is meant, as fields can share a name and differ in
  // Index.
  EXPECT_EQ(MemberLoadFields[MemberLoadPTextField].Index, 1);
  // The file's order of the five design symbols.
  std::string order;
  // Indexes are appended in list order, so "15324" means symbol 1 comes first, then 5, 3, 2 and 4.
  for (const auto& f : FrameMemberFields)
    if (std::string(f.Name) == "DesignSymbol") order += std::to_string(f.Index);
  EXPECT_EQ(order, "15324");
}

}  // namespace
}  // namespace zelk::model
