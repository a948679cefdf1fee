// Filling and rebuilding sheets: properties added one by one (a rebuild after
// each), many added inside one update batch, and one rebuild of a large sheet.
// Captions are made as hosts make them, inside the timed region: "p<i>" added
// round-robin into ten categories, so that every category files its
// properties out of caption order ("p100" sorts between "p10" and "p11").
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

#include "headless_sheet.h"
#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/system/container.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"

namespace propsheet {
namespace {

constexpr int kCategories = 10;

struct Host : HeadlessSheet {
  // n properties, numbers and texts alternating.
  void Fill(int n) {
    std::vector<std::shared_ptr<TCategory>> categories;
    for (int c = 0; c < kCategories; ++c) categories.push_back(sheet->Categories()->Add("Category " + std::to_string(c)));
    for (int i = 0; i < n; ++i) {
      const Variant value = i % 2 ? Variant(int32_t{i}) : Variant("text " + std::to_string(i));
      categories[i % kCategories]->Properties()->Add("p" + std::to_string(i), value);
    }
  }
};

// Bytes allocated: from the heap and in chunks of their own (large vectors).
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Fills the sheet, or stops the benchmark with the error the sheet raised.
bool FillOrSkip(benchmark::State& state, Host& host, int n, bool batched) {
  try {
    if (batched) host.sheet->BeginUpdate();
    host.Fill(n);
    if (batched) host.sheet->EndUpdate();
    return true;
  } catch (const Error& e) {
    state.SkipWithError((e.Source() + ": " + e.Description()).c_str());
    return false;
  }
}

void Fill(benchmark::State& state, bool batched) {
  const int n = static_cast<int>(state.range(0));
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<Host>();
    const size_t before = HeapInUse();
    state.ResumeTiming();
    if (!FillOrSkip(state, *host, n, batched)) break;
    benchmark::DoNotOptimize(host->sheet->PropertyCount());
    state.PauseTiming();
    bytes = static_cast<double>(HeapInUse() - before) / n;
    host.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_property"] = bytes;
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_SheetAddOneByOne(benchmark::State& state) { Fill(state, false); }
BENCHMARK(BM_SheetAddOneByOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

void BM_SheetAddBatched(benchmark::State& state) { Fill(state, true); }
BENCHMARK(BM_SheetAddBatched)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

void BM_SheetRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Host host;
  if (!FillOrSkip(state, host, n, true)) return;
  for (auto _ : state) host.sheet->Refresh();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SheetRebuild)->Arg(100000)->Unit(benchmark::kMillisecond);

// Check boxes and colour swatches in eight colours, added in one batch and
// then rebuilt: every row's value cell shows a picture.
void BM_SheetRebuildPictures(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  HeadlessSheet host;
  const size_t before = HeapInUse();
  host.sheet->BeginUpdate();
  auto category = host.sheet->Categories()->Add("Pictures");
  for (int i = 0; i < n; ++i) {
    if (i % 2) {
      category->Properties()->Add("c" + std::to_string(i), Variant(int32_t{i % 8 * 0x202020}), psColor);
    } else {
      category->Properties()->Add("b" + std::to_string(i), Variant(i % 4 == 0))->SetFormat("checkbox");
    }
  }
  host.sheet->EndUpdate();
  state.counters["bytes_per_property"] = static_cast<double>(HeapInUse() - before) / n;
  for (auto _ : state) host.sheet->Refresh();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SheetRebuildPictures)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace propsheet
