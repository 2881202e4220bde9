#pragma once
// The result sections of the analysis print file: the writer of a run's
// results by case or by element, which the cases formatted ahead share, the
// analysis parameters and the banner. Included by the parts of the print
// file alone.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/PrintRun.h"

namespace zelk::engine::printfile {

class Row;
struct Peak;

// Scales of the result units: unit system 1 shows translations in cm;
// systems 10 to 12 show forces and moments times g. Stresses are in result
// force per section length unit squared.
struct Scales {
  double translation = 1, force = 1, stress = 1;
};

struct Units {
  std::string disp, force, moment, stress;
};

class ResultWriter {
 public:
  ResultWriter(std::string& out, const AnalysisModel& m, const StaticResults& r);

  // The same model and results written to `out`: what `from` has found
  // once (record offsets, truss areas) is not found again.
  ResultWriter(std::string& out, const ResultWriter& from);

  // Cases whose sections are written in order one after another.
  std::size_t Cases() const;

  // Finds now what the sections find on first use, so that copies of this
  // writer share it and find nothing on their own.
  void Prime() const;

  void ByCase();

  // The sections of case `c` (the by-case order), which depend on nothing
  // written before them, nor on any other case (later ones may still be
  // being solved).
  void Case(std::size_t c);

  void ByElement();

 private:
  int SupportNodes() const;
  int SpringNodes() const;
  void Six(Row& row, const Values6& v, bool displacement) const;
  void Forces(Row& row, const double* v, int n) const;
  int32_t NodeNo(int32_t index) const;
  std::vector<std::string> SixColumns(std::string_view item, bool displacement) const;
  std::string SixUnits(bool displacement) const;
  // -- nodes --
  void Displacements(const std::string& caseLine, const CaseResult& cr);
  void DisplacementsByElement();
  void NodeReactions(const std::string& caseLine, const CaseResult& cr, bool springs);
  void NodeReactionsByElement(bool springs);
  // -- frame members --
  const IntermediateRecord* Records(std::size_t c, std::size_t i, int32_t& count) const;
  void EndLines(const FrameMember& f, const CaseResult& cr, std::size_t i, int32_t lead, const std::string& section);
  void PointLine(const IntermediateRecord& rec);
  std::string ForceUnits() const;
  void MemberForces(const std::string& caseLine, std::size_t c);
  void MemberForcesByElement();
  std::string SectionName(int32_t member) const;
  std::string MemberItem(const FrameMember& f) const;
  std::vector<std::string> StressColumns(bool byElement) const;
  void StressLines(const FrameMember& f, const CaseResult& cr, std::size_t i, const Row& first,
                   std::vector<Peak>* peaks);
  void MemberStresses(const std::string& caseLine, const CaseResult& cr);
  void MemberStressesByElement();
  // -- trusses: two to a line by case, four cases to a line by element --
  void TrussCell(Row& cell, std::size_t t, double value, bool stress) const;
  double TrussValue(std::size_t t, const CaseResult& cr, bool stress) const;
  double AreaOf(std::size_t t) const;
  void TrussSection(const std::string& caseLine, const CaseResult& cr, bool stress);
  void TrussForces(const std::string& caseLine, const CaseResult& cr);
  void TrussStresses(const std::string& caseLine, const CaseResult& cr);
  void TrussCellsByElement(bool stress);
  // -- walls and distributed springs --
  std::string WallUnits() const;
  void WallLine(Row& row, const CaseResult& cr, std::size_t w);
  void WallForces(const std::string& caseLine, const CaseResult& cr);
  void WallForcesByElement();
  std::string SpringUnits() const;
  void DistSpringReactions(const std::string& caseLine, const CaseResult& cr);
  void DistSpringsByElement();

  std::string& out_;
  const AnalysisModel& m_;
  const StaticResults& r_;
  Scales s_;
  Units u_;
  void OffsetsFind(const CaseResult& cr, std::vector<std::size_t>& at) const;
  std::vector<std::vector<std::size_t>> offsets_;
  std::vector<std::size_t> caseOffsets_;
  std::size_t offsetsCase_ = SIZE_MAX;
  mutable std::vector<double> trussA_;
};

// The analysis parameters: equations, factor size, notes, the cases' solves.
void ParametersWrite(std::string& out, const AnalysisModel& m, const StaticResults& r);
// The banner, its date and time on line 16.
void BannerWrite(std::string& out, const PrintRun& run);

}  // namespace zelk::engine::printfile
