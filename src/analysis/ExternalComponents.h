#pragma once
// The outside result-converter components are reached through an interface so
// that the program can run against our own engine and tests against doubles.
#include <memory>
#include <string>

namespace zelk::analysis {

// One outside result converter (the frame-result converter or the eigenvalue
// converter). Only the notice that results went stale is needed here; the
// conversion itself is added by the analysis runs.
class ResultConverterComponent {
 public:
  virtual ~ResultConverterComponent() = default;
  // Results no longer match the model: discard the result work files of
  // `dataFolder`. `code` is always 4; `count` is the number of analysis cases
  // (frame results) or of modes (eigenvalue results).
  virtual void ResultsStale(const std::string& dataFolder, int code, int count) = 0;
};

// A converter that does nothing: the program-wide default until the engine's
// converters are installed.
class NullResultConverter final : public ResultConverterComponent {
 public:
  void ResultsStale(const std::string&, int, int) override {}
};

// The installed converters. Never null: installing nullptr restores the
// do-nothing default. Each setter returns the previous instance.
ResultConverterComponent& ResultConverter();
ResultConverterComponent& EigenConverter();
std::shared_ptr<ResultConverterComponent> SetResultConverter(std::shared_ptr<ResultConverterComponent> c);
std::shared_ptr<ResultConverterComponent> SetEigenConverter(std::shared_ptr<ResultConverterComponent> c);

// Number of modes the eigenvalue converter is told about; set by the
// eigenvalue conditions, 0 until then.
inline int EigenModeCount = 0;

// Tells both outside converters that results are stale: the result converter
// with the data folder, code 4 and the number of analysis cases, the eigenvalue
// converter with the data folder, code 4 and the number of modes. Nothing is
// called while there is no data folder.
void ExternalComponentsCall();

}  // namespace zelk::analysis
