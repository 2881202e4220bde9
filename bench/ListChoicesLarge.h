#pragma once
// The result list the large-tier benchmarks make: every section and every
// case of the model read, limited to 9000 chosen frame members (every other
// one).
#include <cstddef>
#include <cstdint>

#include "model/ModelHeader.h"
#include "output/ResultList.h"

namespace zelk::bench {

inline output::ListChoices EverySectionOfHalfTheMembers() {
  output::ListChoices choices;
  choices.sections.fill(true);
  choices.cases.assign(static_cast<std::size_t>(model::ModelHeader.AnalysisCaseCount), true);
  choices.outMem = true;
  for (int32_t n = 1; n <= 18000 && choices.frames.numbers.size() < 9000; n += 2) {
    choices.frames.numbers.push_back(n);
    choices.frames.set.insert(n);
  }
  return choices;
}

}  // namespace zelk::bench
