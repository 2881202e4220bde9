#pragma once
// Test double of an outside result converter: records every "results are
// stale" notice; installs itself as the result or eigenvalue converter and
// puts the previous one back when destroyed.
#include <memory>
#include <string>
#include <vector>

#include "analysis/ExternalComponents.h"

namespace zelk::testsupport {

class RecordingResultConverter : public analysis::ResultConverterComponent {
 public:
  struct Notice {
    std::string dataFolder;
    int code;
    int count;
  };
  struct Conversion {
    std::string dataFolder;
    std::string stem;
    std::string workFolder;
    int code;
    int count;
  };
  void ResultsStale(const std::string& dataFolder, int code, int count) override {
    notices.push_back({dataFolder, code, count});
  }
  bool Convert(const std::string& dataFolder, const std::string& stem, const std::string& workFolder, int code,
               int count) override {
    conversions.push_back({dataFolder, stem, workFolder, code, count});
    return convertSucceeds;
  }
  std::vector<Notice> notices;
  std::vector<Conversion> conversions;
  bool convertSucceeds = true;
};

// Installs two recorders (result converter and eigenvalue converter) for the
// lifetime of the object.
class ConvertersInstalled {
 public:
  ConvertersInstalled()
      : result(std::make_shared<RecordingResultConverter>()),
        eigen(std::make_shared<RecordingResultConverter>()),
        oldResult_(analysis::SetResultConverter(result)),
        oldEigen_(analysis::SetEigenConverter(eigen)) {}
  ~ConvertersInstalled() {
    analysis::SetResultConverter(oldResult_);
    analysis::SetEigenConverter(oldEigen_);
  }
  ConvertersInstalled(const ConvertersInstalled&) = delete;
  ConvertersInstalled& operator=(const ConvertersInstalled&) = delete;

  std::shared_ptr<RecordingResultConverter> result;
  std::shared_ptr<RecordingResultConverter> eigen;

 private:
  std::shared_ptr<analysis::ResultConverterComponent> oldResult_;
  std::shared_ptr<analysis::ResultConverterComponent> oldEigen_;
};

}  // namespace zelk::testsupport
