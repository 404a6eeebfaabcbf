// Reading generated requests of 10^3 to 10^6 entities, writing their drawing
// back with S_EntAll and S_EntAllp, saving the answer, and the two number
// conversions every field and every written number goes through.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "conversions/codepage.h"
#include "conversions/text.h"
#include "exchange/JwwGaibu.h"
#include "reemission.h"
#include "request_generator.h"

namespace {

namespace fs = std::filesystem;

// The folder of this run's request files, removed at exit.
class BenchFolder {
 public:
  BenchFolder() {
    // The process id keeps two runs at the same time from sharing, and at exit deleting, each
    // other's files.
    dir_ = fs::temp_directory_path() / ("tavik-bench-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  ~BenchFolder() {
    // The overload with an error code reports a failed removal instead of throwing, which matters
    // in a destructor: an exception leaving it would end the program.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The request of `entities` entities in `encoding`, written once.
  std::u16string Request(int64_t entities, RequestEncoding encoding) {
    const fs::path path = dir_ / ((encoding == RequestEncoding::Cp932 ? "cp932-" : "utf8-") +
                                  std::to_string(entities) + ".txt");
    // The library may call a benchmark function several times while it settles the number of
    // iterations, and several benchmarks ask for the same request. The name holds both encoding
    // and count, so a file found here has the right content and a million entities are generated
    // only once per encoding.
    if (!fs::exists(path)) {
      const std::string bytes = MakeRequest({entities, encoding, 1});
      // The stream is a temporary, so the file is flushed and closed at the end of this statement,
      // before a benchmark opens it.
      std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<long>(bytes.size()));
    }
    return Utf8ToUtf16(path.string());
  }
  // Kept under a name that Request never builds, so saving an answer cannot overwrite a request
  // that later benchmarks reuse.
  std::u16string Answer() const { return Utf8ToUtf16((dir_ / "answer.txt").string()); }

 private:
  fs::path dir_;
};

BenchFolder& Folder() {
  // Built on the first call, so the folder appears only once a benchmark needs it, and destroyed
  // at normal exit, which removes the files.
  static BenchFolder folder;
  return folder;
}

void SetBytes(benchmark::State& state, const std::u16string& path) {
  // The size is read from the disk, so the file must exist by now: benchmarks that pass the answer
  // call this after the loop that saves it.
  state.SetBytesProcessed(state.iterations() *
                          static_cast<int64_t>(fs::file_size(fs::path(Utf16ToUtf8(path)))));
}

template <RequestEncoding kEncoding>
void BM_OpenTempFile(benchmark::State& state) {
  const std::u16string path = Folder().Request(state.range(0), kEncoding);
  for (auto _ : state) {
    // A new model each round, so its construction and the freeing of all its entities are timed
    // along with the reading. Reusing one would measure something else.
    TJGdata jg;
    jg.OpenTempFile(path);
    benchmark::DoNotOptimize(jg.EntN);
  }
  SetBytes(state, path);
  // Counts the entities asked for. The request can hold up to five more, when its last entity is a
  // long polyline.
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OpenTempFile<RequestEncoding::Cp932>)
    ->Name("BM_OpenTempFile/cp932")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OpenTempFile<RequestEncoding::Utf8WithSignature>)
    ->Name("BM_OpenTempFile/utf8")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

template <bool kGrouped>
void BM_EntAll(benchmark::State& state) {
  QuietEscape quiet;
  TJGdata jg;
  // Reading happens before the timed loop. The model is then reused, with TimeReemission emptying
  // its output between rounds.
  jg.OpenTempFile(Folder().Request(state.range(0), RequestEncoding::Cp932));
  TimeReemission<kGrouped>(state, jg);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_EntAll<false>)
    ->Name("BM_S_EntAll")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EntAll<true>)
    ->Name("BM_S_EntAllp")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

template <RequestEncoding kEncoding>
void BM_SaveTempFile(benchmark::State& state) {
  QuietEscape quiet;
  TJGdata jg;
  jg.OpenTempFile(Folder().Request(state.range(0), kEncoding));
  jg.S_Init();
  // The output lines are made once, outside the timing, so the loop below measures saving alone.
  // An argument of -1 keeps the entity's own value.
  jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
  const std::u16string answer = Folder().Answer();
  for (auto _ : state) benchmark::DoNotOptimize(jg.SaveTempFile(answer));
  state.counters["lines"] = jg.t_MemN;
  SetBytes(state, answer);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_SaveTempFile<RequestEncoding::Cp932>)
    ->Name("BM_SaveTempFile/cp932")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SaveTempFile<RequestEncoding::Utf8WithSignature>)
    ->Name("BM_SaveTempFile/utf8")
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

// Values as the drawing holds them: short decimals (range 0) or any double
// of a drawing's size (range 1).
std::vector<double> Values(bool full) {
  // A fixed seed gives both conversion benchmarks the same numbers in each run, so their results
  // can be compared.
  std::mt19937_64 random(7);
  // The size must stay a power of two: the loops below wrap their index with & 4095, which is
  // cheaper than a division and would skip or overrun entries with another size.
  std::vector<double> v(4096);
  for (double& x : v) {
    const double whole = static_cast<double>(random() % 200000) - 100000.0;
    // The short form ends in .0, .25, .5 or .75: a whole part of 12 and a remainder of 3 give
    // 12.75. The full form adds a fraction in steps of 1/1000000007, which usually needs all the
    // digits that FloatToText writes.
    x = full ? whole + static_cast<double>(random() % 1000000007) / 1000000007.0
             : whole + static_cast<double>(random() % 4) * 0.25;
  }
  return v;
}

void BM_FloatToText(benchmark::State& state) {
  const std::vector<double> values = Values(state.range(0) != 0);
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(FloatToText(values[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FloatToText)->Arg(0)->Arg(1);

void BM_TextToFloat(benchmark::State& state) {
  std::vector<std::u16string> texts;
  // The texts are prepared before the loop, so only the parsing is timed, on the spelling that
  // FloatToText produces.
  for (double x : Values(state.range(0) != 0)) texts.push_back(FloatToText(x));
  size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(TextToFloat(texts[i++ & 4095]));
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TextToFloat)->Arg(0)->Arg(1);

}  // namespace

namespace {

// What a run that re-emits the host's whole drawing does: read the request,
// write every entity back, save the answer.
void BM_ReadEntAllSave(benchmark::State& state) {
  QuietEscape quiet;
  const std::u16string path = Folder().Request(state.range(0), RequestEncoding::Cp932);
  const std::u16string answer = Folder().Answer();
  for (auto _ : state) {
    // Unlike the benchmarks above, nothing is prepared or paused here: the model's whole life,
    // from construction to destruction, falls within the timed round.
    TJGdata jg;
    jg.OpenTempFile(path);
    jg.S_Init();
    jg.S_EntAll(-1, -1, -1, -1, -1, -1, -1, -1);
    benchmark::DoNotOptimize(jg.SaveTempFile(answer));
  }
  // The rate is based on the request's bytes, not on those of the answer.
  SetBytes(state, path);
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ReadEntAllSave)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
