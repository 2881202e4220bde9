#pragma once
// Helpers of the floor-load tests: the temporary edge-load rows read back as
// numbers, and a compact form to compare them with the worked examples.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "model/LoadTables.h"
#include "platform/vb/Vb.h"

namespace zelk::loads::floortest {

// (edge or member, type, P1..P4), trailing zeros may be left out.
struct EdgeRow {
  int32_t edge = 0;
  int32_t type = 0;
  std::vector<double> p;
};

inline std::string Describe(const EdgeRow& r) {
  std::ostringstream s;
  s << "(" << r.edge << ", " << r.type;
  for (double v : r.p) s << ", " << v;
  s << ")";
  return s.str();
}

inline EdgeRow RowOf(const model::MemberLoadRecord& m) {
  EdgeRow r{m.MemberNo, m.LoadType, {}};
  for (std::size_t k = 1; k <= 4; ++k) r.p.push_back(vb::Val(m.MemberLoadPText[k]));
  return r;
}

// Rows 1..count of the temporary list.
inline std::vector<EdgeRow> TemporaryRows() {
  std::vector<EdgeRow> rows;
  const auto& list = model::PlaneLoadMemberLoads;
  for (int32_t t = 1; t <= list[0].MemberNo; ++t) rows.push_back(RowOf(list[static_cast<std::size_t>(t)]));
  return rows;
}

inline void ExpectRows(const std::vector<EdgeRow>& got, const std::vector<EdgeRow>& want, double tol = 6e-5) {
  std::string all;
  for (const auto& r : got) all += Describe(r) + " ";
  SCOPED_TRACE("rows: " + all);
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < want.size(); ++i) {
    SCOPED_TRACE("row " + std::to_string(i + 1) + " expected " + Describe(want[i]));
    EXPECT_EQ(got[i].edge, want[i].edge);
    EXPECT_EQ(got[i].type, want[i].type);
    for (std::size_t k = 0; k < 4; ++k)
      EXPECT_NEAR(got[i].p[k], k < want[i].p.size() ? want[i].p[k] : 0.0, tol) << "P" << k + 1;
  }
}

}  // namespace zelk::loads::floortest
