// OK pressed in the dialog with a radius that is not a number, on requests
// of 10^3 to 10^6 entities: the dialog decides that nothing would be drawn,
// and which edit is at fault, by running the construction on a copy of what
// it reads of the request (the indicated points and the axis angle), which
// does not grow with the drawing.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "app/Form1.h"
#include "app/headless_view.h"
#include "request_generator.h"

namespace {

namespace fs = std::filesystem;

// A folder with a request of `entities` entities beside the executable's
// name, removed at the end.
class DialogFolder {
 public:
  explicit DialogFolder(int64_t entities)
      : dir_(fs::temp_directory_path() /
             ("tavik-dialog-bench-" + std::to_string(::getpid()) + "-" + std::to_string(entities))) {
    fs::create_directories(dir_);
    const std::string bytes = MakeRequest({entities, RequestEncoding::Cp932, 1});
    std::ofstream(dir_ / "JWC_TEMP.TXT", std::ios::binary)
        .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }
  ~DialogFolder() {
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  std::u16string Exe() const { return (dir_ / "Tavik.exe").u16string(); }

 private:
  fs::path dir_;
};

void BM_OkOnAWrongRadius(benchmark::State& state) {
  const DialogFolder folder(state.range(0));
  HeadlessView view;
  TForm1 form(view, {u"7", u"6"}, folder.Exe());
  form.FormShow();  // reads the request; the dialog stays open
  form.EditA1.Text = u"abc";
  for (auto _ : state) {
    form.Button1Click();
    benchmark::DoNotOptimize(form.Tip.Edit);
  }
  if (form.Closed() || form.Tip.Edit != &TForm1::EditA1) state.SkipWithError("OK closed");
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_OkOnAWrongRadius)
    ->RangeMultiplier(10)
    ->Range(1000, 1000000)
    ->Unit(benchmark::kMillisecond);

}  // namespace
