// Costs of the value conversions that every painted or committed cell pays.
#include <benchmark/benchmark.h>

#include "model/value_conversion.h"
#include "platform/values/date_serial.h"
#include "platform/values/value_format.h"
#include "platform/values/value_text.h"

namespace propsheet {
namespace {

// The benchmarks share this one object, made on the first call, so that finding the locale by name
// does not count in each pass.
const Locale& EnUs() {
  static const Locale l = Locale::FromName("en-US");
  return l;
}

void BM_ConvertTextToInteger(benchmark::State& state) {
  // The digits end in letters, so the text is not a plain number from end to end.
  const Variant typed("12345abc");
  for (auto _ : state) benchmark::DoNotOptimize(ConvertValue(typed, psInteger, EnUs()));
}
BENCHMARK(BM_ConvertTextToInteger);

void BM_ConvertDoubleToCurrency(benchmark::State& state) {
  // Binary floating point cannot hold this fraction exactly, so the conversion starts from a value
  // slightly off the four decimals written here.
  const Variant number(1234.5678);
  for (auto _ : state) benchmark::DoNotOptimize(ConvertValue(number, psCurrency, EnUs()));
}
BENCHMARK(BM_ConvertDoubleToCurrency);

void BM_ConvertTextToDate(benchmark::State& state) {
  // Month first, as en-US writes it, with a time and PM: both halves of a date text are read.
  const Variant typed("12/22/2026 3:04:05 PM");
  for (auto _ : state) benchmark::DoNotOptimize(ConvertValue(typed, psDate, EnUs()));
}
BENCHMARK(BM_ConvertTextToDate);

void BM_StandardTextDouble(benchmark::State& state) {
  const Variant number(1234.5678);
  for (auto _ : state) benchmark::DoNotOptimize(StandardText(number, EnUs()));
}
BENCHMARK(BM_StandardTextDouble);

void BM_StandardTextDate(benchmark::State& state) {
  // Day and time of day are summed into one value, so the text has to show both.
  const Variant date = Variant::Date(*DateFromYmd(2026, 12, 22) + TimeFromHms(15, 4, 5));
  for (auto _ : state) benchmark::DoNotOptimize(StandardText(date, EnUs()));
}
BENCHMARK(BM_StandardTextDate);

void BM_FormatGroupedNumber(benchmark::State& state) {
  // Seven whole digits need two group separators, and the third decimal has to be rounded away:
  // 1,234,567.89.
  const Variant number(1234567.891);
  for (auto _ : state) benchmark::DoNotOptimize(FormatValue(number, "##,##0.00", EnUs()));
}
BENCHMARK(BM_FormatGroupedNumber);

}  // namespace
}  // namespace propsheet
