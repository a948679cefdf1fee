// What a user of a shown sheet pays for the Qt face's actions: switching the
// application between a light and a dark palette (the rows are painted
// again on the new colours) and a double click on the column divider (the
// name column is fitted to every name), through the real event pump.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QMouseEvent>
#include <algorithm>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"
#include "qt/column_divider.h"
#include "qt/grid_view.h"
#include "qt/property_sheet_widget.h"
#include "qt/quiet_start.h"

namespace {

using namespace propsheet;

// A shown sheet of `count` properties, a thousand to a category, captions of
// differing lengths in no special order.
std::unique_ptr<PropertySheetWidget> ShownSheet(benchmark::State& state, int count) {
  auto widget = std::make_unique<PropertySheetWidget>();
  widget->resize(400, 600);
  widget->show();
  QApplication::processEvents();
  std::vector<std::string> captions;
  captions.reserve(count);
  for (int i = 0; i < count; ++i) captions.push_back("Property " + std::string(i % 17, 'x') + std::to_string(i));
  std::shuffle(captions.begin(), captions.end(), std::mt19937(7));
  TPropertySheet& sheet = widget->Sheet();
  try {
    sheet.BeginUpdate();
    std::shared_ptr<TCategory> category;
    for (int i = 0; i < count; ++i) {
      if (i % 1000 == 0) category = sheet.Categories()->Add("Group " + std::to_string(i / 1000));
      category->Properties()->Add(captions[i], Variant(int32_t{i}));
    }
    sheet.EndUpdate();
  } catch (const Error& e) {
    state.SkipWithError(e.Description().c_str());
    return nullptr;
  }
  QApplication::processEvents();
  widget->PaintNow();
  QApplication::processEvents();
  return widget;
}

QPalette Dark() {
  QPalette p(QColor(53, 53, 53));
  p.setColor(QPalette::Base, QColor(35, 35, 35));
  p.setColor(QPalette::Text, QColor(224, 224, 224));
  p.setColor(QPalette::WindowText, QColor(224, 224, 224));
  p.setColor(QPalette::ButtonText, QColor(224, 224, 224));
  return p;
}

void BM_QtPaletteSwitch(benchmark::State& state) {
  auto widget = ShownSheet(state, static_cast<int>(state.range(0)));
  if (!widget) return;
  const QPalette palettes[] = {Dark(), QPalette()};
  int next = 0;
  for (auto _ : state) {
    widget->setPalette(palettes[next]);
    next = 1 - next;
    // The switch is done when the rows have been painted again.
    QApplication::processEvents();
    widget->PaintNow();
    QApplication::processEvents();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QtPaletteSwitch)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

void BM_QtFitNameColumn(benchmark::State& state) {
  auto widget = ShownSheet(state, static_cast<int>(state.range(0)));
  if (!widget) return;
  GridView& view = *widget->Grid();
  const ColumnDivider* divider = view.findChild<ColumnDivider*>();
  for (auto _ : state) {
    state.PauseTiming();
    widget->Sheet().SetNameWidth(900);  // the fit below changes something each time
    QApplication::processEvents();
    const QPoint at(divider->DividerX(), 40);
    state.ResumeTiming();
    QMouseEvent click(QEvent::MouseButtonDblClick, at, view.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QApplication::sendEvent(&view, &click);
    QApplication::processEvents();
  }
  state.counters["name_width"] = widget->Sheet().NameWidth();
  state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_QtFitNameColumn)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  PrepareQuietStart();
  QApplication app(argc, argv);
  Locale::SetCurrent(Locale::FromName("en-US"));
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
