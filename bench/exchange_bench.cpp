// Building a drawing of a million entities with the builders, and writing it
// back with and without polylines grouped.
#include <benchmark/benchmark.h>

#include <string>

#include "exchange/JwwGaibu.h"
#include "reemission.h"

namespace {

constexpr int kEntities = 1'000'000;

// Ten entities per step: a polyline of four lines, a circle, an arc, a text,
// a point or a mark, a solid and a dimension; the colour and layer change
// every fifty steps so that the output carries attribute lines too.
void BuildDrawing(TJGdata& jg) {
  const std::u16string text = u"平面図 A";
  for (int step = 0; step < kEntities / 10; ++step) {
    const double x = step % 1000, y = step / 1000;
    if (step % 50 == 0) {
      jg.A_Col(1 + step / 50 % 9, 0);
      jg.A_Lay(step / 50 % 16);
    }
    for (int k = 0; k < 4; ++k) {
      jg.A_Line(x + k, y, x + k + 1, y + 1);
      jg.EntLine[static_cast<size_t>(jg.EntLineN) - 1].CrvNo = step + 1;
    }
    jg.A_Circle(x, y, 2.5);
    jg.A_Arc(x, y, 3, 0.5, 2.5, 0.75, 0.1);
    jg.A_Text(step % 10, x, y, 1, 0, text);
    if (step % 2 == 0) {
      jg.A_Ten(x, y);
    } else {
      jg.A_Mark(x, y, 1, 45, 3);
    }
    if (step % 2 == 0) {
      jg.A_Solid4(x, y, x + 1, y, x + 1, y + 1, x, y + 1);
    } else {
      jg.A_SolidD(x, y, 2, 0.5, 0.3, 0, 6.283185307179586, 100);
    }
    jg.A_Dim(x, y, x + 3, y + 4, x, y - 1, 1, 0, u"");
  }
}

void BM_BuildMillionEntities(benchmark::State& state) {
  for (auto _ : state) {
    TJGdata jg;
    BuildDrawing(jg);
    benchmark::DoNotOptimize(jg.EntN);
  }
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_BuildMillionEntities)->Unit(benchmark::kMillisecond);

template <bool kGrouped>
void BM_Reemit(benchmark::State& state) {
  QuietEscape quiet;
  TJGdata jg;
  BuildDrawing(jg);
  jg.WidF = true;
  TimeReemission<kGrouped>(state, jg);
  state.SetItemsProcessed(state.iterations() * kEntities);
}
BENCHMARK(BM_Reemit<false>)->Name("BM_ReemitAll")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Reemit<true>)->Name("BM_ReemitAllGrouped")->Unit(benchmark::kMillisecond);

}  // namespace
