// A filter keystroke through the core: the filter text typed one letter at a
// time and taken back again ("" -> "p" -> "p1" -> "p12" -> "p1" -> "p" -> ""),
// each step one keystroke, over a sheet filled as a host fills it. The steps
// show every row, about one in nine and about one in ninety, and the last
// one brings back the view from before filtering.
#include <benchmark/benchmark.h>

#include <array>

#include "headless_sheet.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "round_robin_fill.h"

namespace propsheet {
namespace {

constexpr std::array<const char*, 6> kKeystrokes = {"p", "p1", "p12", "p1", "p", ""};

void BM_FilterKeystroke(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  HeadlessSheet host;
  FillRoundRobin(*host.sheet, n);
  size_t step = 0;
  for (auto _ : state) {
    try {
      host.sheet->SetFilterText(kKeystrokes[step++ % kKeystrokes.size()]);
    } catch (const Error& e) {
      state.SkipWithError((e.Source() + ": " + e.Description()).c_str());
      break;
    }
    benchmark::DoNotOptimize(host.sheet->fGrid()->RowHeight(0));
  }
  state.counters["rows"] = host.sheet->fGrid()->Rows();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_FilterKeystroke)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace propsheet
