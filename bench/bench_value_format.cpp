// Format expressions as a painted value cell pays for them.
#include <benchmark/benchmark.h>

#include "platform/values/date_serial.h"
#include "platform/values/value_format.h"

namespace propsheet {
namespace {

// Built on the first call and kept, so a loop does not pay for finding the locale on every pass.
const Locale& EnUs() {
  static const Locale l = Locale::FromName("en-US");
  return l;
}

void BM_FormatTime(benchmark::State& state) {
  // Minute and second have one digit each, against the two places that the pattern gives them.
  const Variant time = Variant::Date(TimeFromHms(15, 4, 5));
  for (auto _ : state) benchmark::DoNotOptimize(FormatValue(time, "hh:mm:ss", EnUs()));
}
BENCHMARK(BM_FormatTime);

void BM_FormatCurrencyPattern(benchmark::State& state) {
  const Variant amount(Currency{12345678900});
  for (auto _ : state) benchmark::DoNotOptimize(FormatValue(amount, "$ #,##0.00", EnUs()));
}
BENCHMARK(BM_FormatCurrencyPattern);

void BM_FormatNamedCurrency(benchmark::State& state) {
  // Negative and with a fraction, so the named format has a sign, a group and decimals to lay out.
  const Variant amount(-1234.5);
  for (auto _ : state) benchmark::DoNotOptimize(FormatValue(amount, "Currency", EnUs()));
}
BENCHMARK(BM_FormatNamedCurrency);

void BM_FormatLongDate(benchmark::State& state) {
  // The result is dereferenced unchecked, so the constants must name a day that exists.
  const Variant date = Variant::Date(*DateFromYmd(2026, 12, 22));
  for (auto _ : state) benchmark::DoNotOptimize(FormatValue(date, "Long Date", EnUs()));
}
BENCHMARK(BM_FormatLongDate);

void BM_FormatTextPattern(benchmark::State& state) {
  // Ten digits for the ten placeholders, so none is left over or unfilled: (555) 123-4567.
  const Variant text("5551234567");
  for (auto _ : state) benchmark::DoNotOptimize(FormatValue(text, "(@@@) @@@-@@@@", EnUs()));
}
BENCHMARK(BM_FormatTextPattern);

}  // namespace
}  // namespace propsheet
