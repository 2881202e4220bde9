#pragma once
// Allowable stresses and check ratios of steel members at one check (one
// member, one check position, one load combination): beams with lateral
// buckling, columns and truss braces with flexural buckling and combined
// stresses. N, mm and N/mm2 throughout; a ratio above 1 fails.
//
// A ratio whose divisor is missing or not positive (a section value of 0, an
// allowable stress that cannot be formed) is 0 when its force is 0, else
// RatioNotANumber with `unformable` set: such a check never passes.
#include <cstdint>

namespace zelk::design {

// The note the listing prints in place of the ratios of an unformable check.
inline constexpr const char* SteelUnformableNote = "  断面性能が不足のため検定できません";
// The note of a frame member whose section is flagged as a tension member
// (section values of the net area alone) while it carries compression or
// bending.
inline constexpr const char* TensionFlagNotCheckedNote = "  引張材に圧縮・曲げが生じるため検定していません";

// Lateral bracing of frame row `memberRow` as a steel beam: a member-level
// BracingX above 0, rounded half to even, is the kind and BracingY the spacing
// (model length units); otherwise the design conditions' kind and spacing (mm,
// turned into model units). A member-level kind outside 0..3 becomes 2 (no
// intermediate restraint); the function then gives false and `given` holds
// the rounded value.
bool SteelBeamBracingGet(int32_t memberRow, int32_t& kind, double& spacing, double& given);

// Allowable bending stress fb of the H section of working row `sectionRow`
// for the lateral-buckling length lb (mm), radius i (mm), plain allowable ft
// and the end moments M1 (the larger), M2 and centre moment Mc; C is the
// moment-gradient factor. term 1 long-term, 2 short-term. Gives false (fb 0)
// when fb cannot be formed (H, B or t2 not positive, or a radius below 1e-8
// or a critical slenderness of 0 where the second formula is needed).
bool LateralBucklingStress(int32_t term, int32_t sectionRow, double lb, double ft, double i, double M1, double M2,
                           double Mc, double& fb, double& C);

// Steel beam check of frame row `memberRow` with working row `sectionRow`.
// Term 0 (a horizontal load alone) computes nothing: RM = RS = 0. lb is the
// lateral-buckling length used (mm), 0 when none.
void SteelBeamCheck(int32_t memberRow, int32_t term, int32_t sectionRow, double ft, double fs, double ZX, double iLb,
                    double AWY, double BMX, double M1, double M2, double Mc, double SFY, double& RM, double& RS,
                    double& fb, double& C, double& lb, bool& unformable);

// Steel column check; memberType 1 a frame member, 2 a truss (no RS). Fa =
// F/1.5 and F of the flange, fw the web shear allowable of the term (a
// presence test). lkx comes back as the governing buckling length. Term 0
// changes nothing. A force whose section value is missing (a moment without
// Z, a shear without AW or fw, compression without a radius of gyration)
// leaves its ratio unformed.
void SteelColumnCheck(int32_t memberType, int32_t term, int32_t sectionRow, int32_t shape, double Fa, double F,
                      double fw, double A, double ZX, double ZY, double AWX, double AWY, double iX, double iY,
                      double iLbY, double iLbX, double L, double& lkx, double lky, double Lambda, double N, double BMX,
                      double BMY, double SFX, double SFY, double& RM, double& RS, double& fc, double& fcS, double MX1,
                      double MX2, double MXc, double MY1, double MY2, double MYc, double& fbx, double& fby, double& C,
                      bool& unformable);

// Allowable compressive stress for slenderness lambda (critical slenderness
// Lambda, design strength F), long-term.
double BucklingAllowable(double lambda, double Lambda, double F);

}  // namespace zelk::design
