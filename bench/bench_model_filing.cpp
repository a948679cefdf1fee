// Filing properties into one category: the caption-order search, the insert
// and the Index renumbering, against a sheet that does no work of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/sheet_link.h"
#include "platform/values/locale.h"

namespace propsheet {
namespace {

class IdleSheet : public Object, public SheetLink {
 public:
  std::string TypeName() const override { return "TPropertySheet"; }
  void Notify(const std::string&, VariantArray&) override {}
  void Refresh() override {}
  bool PropertyCaptionInUse(const std::string&, const FoldedKey&) const override { return false; }
};

enum class Order { Ascending, Descending, Random };

std::vector<std::string> Captions(int64_t count, Order order) {
  std::vector<std::string> captions;
  char text[32];
  for (int64_t i = 0; i < count; ++i) {
    std::snprintf(text, sizeof text, "Property %07lld", static_cast<long long>(i));
    captions.emplace_back(text);
  }
  if (order == Order::Descending) std::reverse(captions.begin(), captions.end());
  if (order == Order::Random) std::shuffle(captions.begin(), captions.end(), std::mt19937(42));
  return captions;
}

void AddProperties(benchmark::State& state, Order order) {
  Locale::SetCurrent(Locale::FromName("en-US"));
  const std::vector<std::string> captions = Captions(state.range(0), order);
  auto sheet = std::make_shared<IdleSheet>();
  for (auto _ : state) {
    state.PauseTiming();
    auto categories = std::make_shared<TCategories>();
    categories->Init(sheet);
    auto category = categories->Add("General");
    state.ResumeTiming();
    for (const std::string& caption : captions) category->Properties()->Add(caption);
    benchmark::DoNotOptimize(category->Properties()->Count());
    state.PauseTiming();
    categories.reset();
    category.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
  state.SetComplexityN(state.range(0));
}

void BM_AddAscending(benchmark::State& state) { AddProperties(state, Order::Ascending); }
void BM_AddDescending(benchmark::State& state) { AddProperties(state, Order::Descending); }
void BM_AddRandom(benchmark::State& state) { AddProperties(state, Order::Random); }

BENCHMARK(BM_AddAscending)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_AddDescending)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRandom)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace propsheet
