#pragma once
// What a section-design run was computed from, kept beside its listing
// ("LST") and check-ratio file ("PLM") in a small record file of its own
// ("DSR"): the bytes of the data file and of the analysis result file it
// read, and the bytes of the listing and the check-ratio file it wrote.
//
// The listing and the check-ratio file keep their layout byte for byte
// (other programs read them line by line, and the listing is printed as it
// stands), so the record is a file of its own, written whole by a rename
// after both of them. A copy of the folder (cp -r, an archive, another
// machine) keeps the design results with their model; other data, other
// analysis results, or a listing or check-ratio file other than the ones the
// run wrote never pass for them, whatever the files' times say.
#include <optional>
#include <string>

#include "platform/FileStamp.h"

namespace zelk::model {

// The base of the design outputs' names: the data file path up to and
// including the last "." of its file name, or the path and "." when the
// file name has none ("a.b/model" gives "a.b/model.").
std::string DesignOutputBase(const std::string& dataPath);

// The design outputs beside the data file.
enum class DesignOutput { Listing, Ratios };
std::string DesignOutputPath(const std::string& dataPath, DesignOutput which);
std::string DesignRecordPath(const std::string& dataPath);

// What a run reads, taken before it reads anything: the data file's bytes
// and the analysis result file's bytes. A run of a model with changes not
// saved yet describes no file's content: its outputs are taken as current
// only by this process, until the model changes or another is read
// (DesignRunOfMemoryForget); after the program ends they are never taken.
struct DesignSources {
  std::optional<platform::FileStamp> data;
  std::optional<platform::FileStamp> results;
  bool saved = true;
};
DesignSources DesignSourcesTake(const std::string& dataPath, bool modelSaved);

// A run begins: a record that describes no outputs (so that listing or
// check-ratio files of a run that stops in the middle never pass for
// current). False when it could not be written.
bool DesignRecordBegin(const std::string& dataPath);
// A run ended with both outputs written: the record of its sources and of
// the two files as they now stand. False when it could not be written (the
// outputs are then never taken as current).
bool DesignRecordFinish(const std::string& dataPath, const DesignSources& sources);

// The model in memory changed, or another was read: a run of it before its
// changes were saved no longer describes it.
void DesignRunOfMemoryForget();

// The output is the one the last run wrote from the data the program holds
// and the analysis results as they now stand: a run of the saved data counts
// while the program holds those bytes (read or saved, no change of the model
// or of the design data since) and the file on disk still holds them. A record that names other bytes for any of the
// four, or a run that never finished, says no. An output without a record
// (written before records were kept) is judged by its time: current when it
// is not older than `timeSource` nor than the analysis result file beside
// the data (none there: not current).
bool DesignOutputCurrent(const std::string& dataPath, DesignOutput which, const std::string& timeSource);

}  // namespace zelk::model
