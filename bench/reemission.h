// What the re-emission benchmarks share: no Escape key to poll, and the timed
// loop that writes a model's whole drawing back.
#pragma once

#include <benchmark/benchmark.h>

#include "conversions/keys.h"
#include "exchange/JwwGaibu.h"

// The keyboard is never asked while a benchmark runs.
struct QuietEscape {
  QuietEscape() { SetEscKeySource([] { return false; }); }
  ~QuietEscape() { SetEscKeySource({}); }
};

// Times S_EntAll (or, grouped, S_EntAllp) of everything `jg` holds; emptying
// the output buffer between rounds is not timed.
template <bool kGrouped>
void TimeReemission(benchmark::State& state, TJGdata& jg) {
  for (auto _ : state) {
    jg.S_Init();
    if constexpr (kGrouped) {
      jg.S_EntAllp(-1, -1, -1, -1, -1, -1, -1, -1);
    } else {
      jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    }
    state.PauseTiming();
    state.counters["lines"] = jg.t_MemN;
    jg.StopJwwGaibu();
    state.ResumeTiming();
  }
}
