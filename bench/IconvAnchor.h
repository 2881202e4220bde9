#pragma once
// The anchor of the file benchmarks: UTF-8 text converted to CP932 by iconv
// alone, the floor any writer of the same bytes stands on.
#include <benchmark/benchmark.h>
#include <iconv.h>

#include <string>

namespace zelk::bench {

inline void IconvAnchorRun(benchmark::State& state, const std::string& text) {
  iconv_t cd = iconv_open("CP932", "UTF-8");
  std::string bytes(text.size() + 16, '\0');
  for (auto _ : state) {
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(text.data());
    std::size_t inLeft = text.size();
    char* out = bytes.data();
    std::size_t outLeft = bytes.size();
    iconv(cd, &in, &inLeft, &out, &outLeft);
    benchmark::DoNotOptimize(out);
  }
  iconv_close(cd);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}

}  // namespace zelk::bench
