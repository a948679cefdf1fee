// Filling and rebuilding sheets: properties added one by one (a rebuild after
// each), many added inside one update batch, and one rebuild of a large sheet.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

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

constexpr int kPropertiesPerCategory = 1000;

struct Host {
  Host() {
    Locale::SetCurrent(Locale::FromName("en-US"));
    container = std::make_shared<HeadlessContainer>();
    sheet = TPropertySheet::Create(container);
    container->Site(*sheet);
    container->InitNew();
    container->ResizeControl(4800, 6000);
  }
  // n properties in categories of a thousand, captions in caption order,
  // numbers and texts alternating. The host's captions and values are made
  // before the clock runs: the figures are the sheet's work.
  void Prepare(int n) {
    captions.clear();
    values.clear();
    captions.reserve(n);
    values.reserve(n);
    char caption[32];
    for (int i = 0; i < n; ++i) {
      std::snprintf(caption, sizeof caption, "Property %06d", i);
      captions.emplace_back(caption);
      values.push_back(i % 2 ? Variant(int32_t{i}) : Variant("text " + std::to_string(i)));
    }
  }
  void Fill() {
    std::shared_ptr<TCategory> category;
    for (size_t i = 0; i < captions.size(); ++i) {
      if (i % kPropertiesPerCategory == 0) {
        category = sheet->Categories()->Add("Category " + std::to_string(i / kPropertiesPerCategory));
      }
      category->Properties()->Add(captions[i], values[i]);
    }
  }
  std::vector<std::string> captions;
  std::vector<Variant> values;
  std::shared_ptr<HeadlessContainer> container;
  std::shared_ptr<TPropertySheet> sheet;
};

// Bytes allocated: from the heap and in chunks of their own (large vectors).
size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

// Fills the sheet, or stops the benchmark with the error the sheet raised.
bool FillOrSkip(benchmark::State& state, Host& host, bool batched) {
  try {
    if (batched) host.sheet->BeginUpdate();
    host.Fill();
    if (batched) host.sheet->EndUpdate();
    return true;
  } catch (const Error& e) {
    state.SkipWithError((e.Source() + ": " + e.Description()).c_str());
    return false;
  }
}

void BM_SheetAddOneByOne(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<Host>();
    host->Prepare(n);
    state.ResumeTiming();
    if (!FillOrSkip(state, *host, false)) break;
    benchmark::DoNotOptimize(host->sheet->PropertyCount());
    state.PauseTiming();
    host.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SheetAddOneByOne)->Arg(1000)->Unit(benchmark::kMillisecond);

void BM_SheetAddBatched(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  double bytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    auto host = std::make_unique<Host>();
    host->Prepare(n);
    const size_t before = HeapInUse();
    state.ResumeTiming();
    if (!FillOrSkip(state, *host, true)) break;
    state.PauseTiming();
    bytes = static_cast<double>(HeapInUse() - before) / n;
    host.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_property"] = bytes;
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SheetAddBatched)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_SheetRebuild(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  Host host;
  host.Prepare(n);
  if (!FillOrSkip(state, host, true)) return;
  for (auto _ : state) host.sheet->Refresh();
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_SheetRebuild)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace propsheet
