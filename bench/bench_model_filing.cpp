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
  // Reporting no caption as taken lets the adds through without a search over the sheet. The
  // captions made here are distinct, so no duplicate goes unnoticed.
  bool PropertyCaptionInUse(const std::string&, const FoldedKey&) const override { return false; }
};

enum class Order { Ascending, Descending, Random };

std::vector<std::string> Captions(int64_t count, Order order) {
  std::vector<std::string> captions;
  char text[32];
  for (int64_t i = 0; i < count; ++i) {
    // Seven digits with leading zeros make text order equal number order: 9 becomes 0000009 and
    // files before 0000010. Without the padding, 10 would come before 9.
    std::snprintf(text, sizeof text, "Property %07lld", static_cast<long long>(i));
    captions.emplace_back(text);
  }
  if (order == Order::Descending) std::reverse(captions.begin(), captions.end());
  // The fixed seed repeats the same order on each run, so timings stay comparable.
  if (order == Order::Random) std::shuffle(captions.begin(), captions.end(), std::mt19937(42));
  return captions;
}

// Times only the adds: each iteration builds an empty category with the clock paused, files all
// captions, and tears the model down with the clock paused again. The captions are made once
// beforehand, so their cost is left out, unlike in AddMadeCaptions().
void AddProperties(benchmark::State& state, Order order) {
  // Set before any filing, so that caption order does not follow the machine's environment.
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
    // Both pointers are dropped while the clock is stopped. Left to the end of the loop body,
    // category would be released after ResumeTiming() and its destruction could be measured too.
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

// Of these three, only the ascending run goes up to 100000 and is fitted to n log n.
BENCHMARK(BM_AddAscending)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_AddDescending)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_AddRandom)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// Captions made as a host makes them, inside the timed region, from numbers
// `numberAt(i)` and filed into `categoryCount` categories round-robin.
template <class NumberAt>
void AddMadeCaptions(benchmark::State& state, int categoryCount, const char* prefix, NumberAt numberAt) {
  Locale::SetCurrent(Locale::FromName("en-US"));
  const int64_t n = state.range(0);
  auto sheet = std::make_shared<IdleSheet>();
  for (auto _ : state) {
    state.PauseTiming();
    auto categories = std::make_shared<TCategories>();
    categories->Init(sheet);
    std::vector<std::shared_ptr<TProperties>> lists;
    for (int c = 0; c < categoryCount; ++c)
      lists.push_back(categories->Add("Category " + std::to_string(c))->Properties());
    state.ResumeTiming();
    // Building the string is timed along with the filing. With ten categories, i = 23 goes to
    // lists[3].
    for (int64_t i = 0; i < n; ++i) lists[static_cast<size_t>(i % categoryCount)]->Add(prefix + std::to_string(numberAt(i)));
    benchmark::DoNotOptimize(lists.front()->Count());
    state.PauseTiming();
    lists.clear();
    categories.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

// One category, its captions in random order: nearly every add files far
// from the one before.
void BM_AddRandomOneCategory(benchmark::State& state) {
  // The numbers 0 to n - 1 are shuffled before AddMadeCaptions() starts timing, so the lambda only
  // looks them up.
  std::vector<int64_t> numbers(static_cast<size_t>(state.range(0)));
  for (size_t i = 0; i < numbers.size(); ++i) numbers[i] = static_cast<int64_t>(i);
  std::shuffle(numbers.begin(), numbers.end(), std::mt19937(42));
  AddMadeCaptions(state, 1, "Property ", [&](int64_t i) { return numbers[static_cast<size_t>(i)]; });
}
// "p<i>" into ten categories round-robin: every category files out of
// caption order ("p100" between "p10" and "p11").
void BM_AddRoundRobin(benchmark::State& state) {
  // The first list gets p0, p10 and so on up to p90, then p100, which has to go back between p10
  // and p20.
  AddMadeCaptions(state, 10, "p", [](int64_t i) { return i; });
}
BENCHMARK(BM_AddRandomOneCategory)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);
BENCHMARK(BM_AddRoundRobin)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oNLogN);

}  // namespace
}  // namespace propsheet
