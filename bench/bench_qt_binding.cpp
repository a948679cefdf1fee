// What a host pays for binding many QObjects (the demo's labels) to a shown
// sheet at once: binding them until the grid has painted, one object's change
// and every object's change reaching the row, and one commit written to every
// object.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <memory>
#include <string>
#include <vector>

#include "bound_sample.h"
#include "model/property.h"
#include "platform/grid/grid.h"
#include "qt/object_binding.h"
#include "qt/property_sheet_widget.h"

namespace {

using namespace propsheet;

struct Bound {
  std::unique_ptr<PropertySheetWidget> widget = std::make_unique<PropertySheetWidget>();
  std::vector<std::unique_ptr<demo::Label>> items;
  QList<QObject*> objects;

  // n labels of one text and serial numbers of their own, bound or not yet.
  Bound(int n, bool bound) {
    for (int i = 0; i < n; ++i) {
      items.push_back(std::make_unique<demo::Label>(QStringLiteral("L-%1").arg(i), QStringLiteral("Label")));
      objects.append(items.back().get());
    }
    widget->resize(600, 800);
    widget->show();
    if (bound) bindObjects(*widget, objects);
    Paint();
  }
  void Paint() {
    QApplication::processEvents();
    widget->PaintNow();
    QApplication::processEvents();
  }
};

void BM_QtBindObjects(benchmark::State& state) {
  Bound bound(static_cast<int>(state.range(0)), false);
  for (auto _ : state) {
    bindObjects(*bound.widget, bound.objects);
    bound.Paint();
    state.PauseTiming();
    unbindObjects(*bound.widget);
    bound.Paint();
    state.ResumeTiming();
  }
  state.SetComplexityN(state.range(0));
}

// One object changing (the shared row blank, then shared again), or every
// object in a loop, as a host changes them (the row shared at the end).
void BM_QtBoundObjectsChange(benchmark::State& state) {
  Bound bound(static_cast<int>(state.range(0)), true);
  const size_t changing = state.range(1) ? bound.items.size() : 1;
  int width = 0;
  for (auto _ : state) {
    width = width % 1000 + 1;
    for (size_t i = 0; i < changing; ++i) bound.items[i]->setProperty("width", width);
    bound.Paint();
  }
  const bool shared = bound.widget->Sheet().Properties(Variant("width"))->Value().ToString() == std::to_string(width);
  if (shared != (changing == bound.items.size())) state.SkipWithError("the row does not show what the objects share");
  state.SetComplexityN(state.range(0));
}

void BM_QtBoundCommit(benchmark::State& state) {
  Bound bound(static_cast<int>(state.range(0)), true);
  TPropertySheet& sheet = bound.widget->Sheet();
  sheet.fGrid()->UserClick(sheet.Properties(Variant("width"))->Row(), NameColumn);
  // Within the width's range of 0 to 1000.
  int32_t width = 0;
  for (auto _ : state) {
    width = width % 1000 + 1;
    sheet.UpdateProperty(Variant(width), true);
    bound.Paint();
  }
  if (bound.items.back()->property("width").toInt() != width) state.SkipWithError("the edit did not reach every object");
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_QtBindObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtBoundObjectsChange)
    ->ArgsProduct({{1000, 10000, 100000}, {0, 1}})
    ->ArgNames({"objects", "all"})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtBoundCommit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
