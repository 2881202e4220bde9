#pragma once
// A frame model ready for a whole section-design run: the small frame of
// FrameFixtureBuild with design sections of the RC and SRC kinds (user
// table units), and the stress work file of one long-term case written by
// hand in the data folder. The run's own stress-file step is not installed,
// so these files are the ones the member designs read; the long-term node
// displacements come from the table given.
#include <array>
#include <functional>
#include <map>
#include <string>

#include "model/DesignTables.h"

namespace zelk::testsupport {

// Forces of a frame member at its I end in the long-term case (kN, kN m):
// N compression positive, the shears along the section's axes, the moments
// about them; the J end carries -N's sign as the files do, -Q and M.
struct DesignRunEndForces {
  double N = 0, Q1 = 0, Q2 = 0, M1 = 0, M2 = 0;
  // The torsion (the J end carries -T) and the moments at the centre.
  double T = 0, centreM1 = 0, centreM2 = 0;
};
// Forces by member number, and the analysis cases beyond the long-term one
// (case number to their forces), written to their own stress files.
using DesignRunCaseForces = std::map<int32_t, std::map<int32_t, DesignRunEndForces>>;

// Columns 1-4 carry the SRC column section "SC1", 5-8 the RC column "C1",
// beams 9 and 10 the SRC beam "SG1", 11 and 12 the RC beam "G1"; member 13
// has none. Layout 1, check mode, kN and m, pages of 60 lines, the listing
// at `dataPath` with "LST". `forces` by member number (others carry 0);
// `displacementsZ` by node number (m) for the beams' member angles.
// `changeFrame`, when given, changes the frame (renumbers it, say) before
// the stress file is written from it; `otherCases` are written as the stress
// files of their case numbers (the design conditions name them).
void DesignRunModelBuild(const std::string& dataPath, const std::map<int32_t, DesignRunEndForces>& forces,
                         const std::map<int32_t, double>& displacementsZ,
                         const std::function<void()>& changeFrame = {}, const DesignRunCaseForces& otherCases = {});

// A steel-tube concrete column section of the user table at `row` (the
// table grown first): a box 300 x 300 x 9 (shape 4) or a pipe 300 x 9
// (shape 3) of SS400 with Fc 24 concrete; kinds 61 and 62 inside 800 x 800
// with 8-D25 a face and D10 stirrups of 2 legs at 100, b' 250.
design::DesignSectionRecord& TubeUserSection(int32_t row, const char* symbol, design::DesignKindCode kind, int32_t shape);

// Puts back what the build changed outside the model: the stress-file and
// displacement steps of the run, the design tables.
void DesignRunModelRelease();

}  // namespace zelk::testsupport
