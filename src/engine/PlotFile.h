#pragma once
// The analysis result file (PLT): binary, little-endian, written last by the
// solver and read by the result converter and the stiffness-ratio program.
#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/AnalysisModel.h"
#include "engine/StaticAnalysis.h"
#include "platform/FileStamp.h"

namespace zelk::engine {

inline constexpr char PlotFileMagic[8] = {'Z', 'E', 'L', 'K', 'P', 'L', 'T', '1'};
// Version 2 records the data file's time to the nanosecond and a digest of
// its bytes; version 1 (size and whole seconds) is still read.
inline constexpr int32_t PlotFileVersion = 2;

struct PlotData {
  int32_t version = PlotFileVersion;
  int32_t unitSystem = 0;
  double gravity = 0;
  // The data file analysed, as the engine read it (a version-1 file has no
  // nanoseconds and no digest: both 0).
  platform::FileStamp dataFile;
  std::vector<int32_t> nodeNumbers;
  std::vector<int32_t> memberNumbers;
  std::vector<std::array<int32_t, 2>> memberNodes;  // node numbers at I and J
  std::vector<double> memberLengths;
  std::vector<int32_t> trussNumbers;
  std::vector<int32_t> wallNumbers;
  std::vector<int32_t> springMembers;
  std::vector<int32_t> supportFlags;
  std::vector<CaseResult> cases;
};

// The tables of `model` and the cases of `results`; the stamp of the data
// file at `dataPath` as it stands (zeros when it cannot be read).
PlotData PlotDataMake(const AnalysisModel& model, const StaticResults& results, const std::string& dataPath);
// The same without the cases (what the file holds before them).
PlotData PlotHeaderMake(const AnalysisModel& model, const std::string& dataPath);
// The same with the stamp the data file had when it was read: the analysis
// describes those bytes, whatever the file holds by the time it is written.
PlotData PlotHeaderMake(const AnalysisModel& model, const platform::FileStamp& dataFile);

// The data file stamped `now` holds the bytes a result file of `version`
// records as `recorded`: size and digest agree, whatever the times (version 1,
// which has no digest: size and seconds).
bool PlotStampMatches(int32_t version, const platform::FileStamp& recorded, const platform::FileStamp& now);

// The version and the data file's stamp from the header of the result file
// at `pltPath`; false for a missing, foreign or short file or another version.
bool PlotFileStampRead(const std::string& pltPath, int32_t& version, platform::FileStamp& dataFile);

// The result file at `pltPath` records the data file at `dataPath` as the one
// it analysed: the stamp in its header is that of the file now. Reads the
// header only; false for a missing or foreign file.
bool PlotFileOfDataFile(const std::string& pltPath, const std::string& dataPath);

// Writes atomically, in blocks; false with `error` on failure.
bool PlotFileWrite(const std::string& path, const PlotData& data, std::string& error);
// The same with the cases given apart from the tables of `header` (whose own
// cases are not written), so that the run's results need no copy.
bool PlotFileWrite(const std::string& path, const PlotData& header, const std::vector<CaseResult>& cases,
                   std::string& error);
// A result file written case by case while the cases are solved: the head
// and tables of `header` (not its cases) at once, counting `cases` cases,
// then each case as it is given, in blocks. The file takes its name at
// Commit, which throws unless exactly `cases` cases were given (a head that
// counts cases the file does not hold must never stand); left uncommitted, it
// is dropped and the file under the name stays as it was. The bytes are those
// PlotFileWrite writes for the same cases. Throws std::exception when the
// disk refuses.
class PlotFileStream {
 public:
  PlotFileStream(const std::string& path, const PlotData& header, std::size_t cases);
  ~PlotFileStream();
  PlotFileStream(const PlotFileStream&) = delete;
  PlotFileStream& operator=(const PlotFileStream&) = delete;
  void Case(const CaseResult& c);
  void Commit();

 private:
  struct Open;
  std::unique_ptr<Open> open_;
};

// Reads a whole file; false with `error` for a missing file, a wrong magic or
// version, or a file that ends early.
bool PlotFileRead(const std::string& path, PlotData& data, std::string& error);
// The tables and, whole, the cases at the 1-based positions `wanted`; every
// other case holds its number, status, solve count and record counts only
// (read in place, so that one case of a large file costs one case). False
// with `error` as PlotFileRead, and for a file whose record counts do not
// add up to a case's records.
bool PlotFileReadCases(const std::string& path, const std::vector<int32_t>& wanted, PlotData& data,
                       std::string& error);

}  // namespace zelk::engine
