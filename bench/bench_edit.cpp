// One typed commit end to end in the core: text typed into the open editor
// and Enter, through PropertyChanged, the conversion, the store, the repaint
// of the value cell and the editor opened again on the stored value.
#include <benchmark/benchmark.h>

#include <string>

#include "headless_sheet.h"
#include "round_robin_fill.h"
#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/controls/text_box.h"
#include "platform/grid/grid.h"

namespace propsheet {
namespace {

void BM_EditCommit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  HeadlessSheet host;
  TPropertySheet& sheet = *host.sheet;
  FillRoundRobin(sheet, n);
  // The middle property of the first category, selected by a click.
  const auto prop = sheet.Properties(Variant("p" + std::to_string(n / 2 - (n / 2) % kRoundRobinCategories)));
  sheet.fGrid()->UserClick(prop->Row(), ValueColumn);
  TextBox& box = *sheet.txtBox();
  int32_t typed = 0;
  for (auto _ : state) {
    box.UserType(std::to_string(++typed % 100000));
    box.UserPressKey(kKeyReturn);
  }
  if (prop->Value().ToLong() != typed % 100000) state.SkipWithError("the typed value was not stored");
  state.counters["rows"] = sheet.fGrid()->Rows();
}
BENCHMARK(BM_EditCommit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace propsheet
