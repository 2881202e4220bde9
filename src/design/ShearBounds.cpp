/*
 * Stateless arithmetic for hoop-carried shear: the caller caps HoopRatioGiven at HoopRatioMost
 * when forming the allowable that HoopShearCheckRatio then takes as QA.
 */
#include "design/ShearBounds.h"

#include <algorithm>

#include "design/CheckRatios.h"

namespace zelk::design {

double ShearSpanFactor(double M, double Q, double d, ShearSpan member) {
  if (Q * d == 0) return 1;
  const double most = member == ShearSpan::Column ? ColumnShearSpanMost : BeamShearSpanMost;
  // M / (Q d) = 1 gives 4 / 2 = 2, which a column cuts to 1.5; from 3 upward the factor stays 1.
  return std::clamp(4 / (M / (Q * d) + 1), 1.0, most);
}

double HoopRatioMost(int32_t term) { return term == 1 ? 0.006 : 0.012; }

double HoopRatioGiven(double legsArea, double b, double pitch) {
  return legsArea > 0 && b > 0 && pitch > 0 ? legsArea / (b * pitch) : 0;
}

double HoopShearCheckRatio(double QD, double QA, double pwLeast, double pwGiven) {
  const double force = CheckRatioOf(QD, QA);
  // With no least ratio the force alone decides.
  const double least = pwLeast > 0 ? CheckRatioOf(pwLeast, pwGiven) : 0;
  return std::max(force, least);
}

std::string HoopRatioBeyondNote(double pwMost) {
  // 0.01 lies between the two bounds, 0.006 and 0.012, so no exact comparison is needed.
  return "  必要な pw が上限 " + std::string(pwMost > 0.01 ? "1.2" : "0.6") + "% を超えるため算定できません";
}

}  // namespace zelk::design
