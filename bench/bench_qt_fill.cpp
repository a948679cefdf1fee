// What a host pays in a real window: filling a shown sheet, plainly and in one
// update batch, filling one before it is first shown, and changing one shown
// value, each until the window has painted the result. Captions are made as
// hosts make them, inside the timed region: "p<i>" added round-robin into ten
// categories, so that every category files out of caption order.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QTimer>
#include <memory>
#include <string>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "qt/grid_view.h"
#include "qt/property_sheet_widget.h"

namespace {

using namespace propsheet;

constexpr int kCategories = 10;

// Counts the grid view's paints made while the sheet has no update batch
// open: the frames that show a finished change.
class PaintWatch : public QObject {
 public:
  explicit PaintWatch(PropertySheetWidget& widget) : widget_(widget) { widget.Grid()->installEventFilter(this); }
  ~PaintWatch() override { widget_.Grid()->removeEventFilter(this); }
  // Runs the event loop until the grid has painted the state the host left.
  bool WaitForPaint() {
    const int start = paints_;
    QElapsedTimer clock;
    clock.start();
    while (paints_ == start) {
      if (clock.elapsed() > 10000) return false;
      QEventLoop loop;
      QTimer::singleShot(20, &loop, &QEventLoop::quit);
      waiting_ = &loop;
      loop.exec();
      waiting_ = nullptr;
    }
    return true;
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !widget_.Sheet().InUpdate()) {
      ++paints_;
      if (waiting_) waiting_->quit();
    }
    return false;
  }

 private:
  PropertySheetWidget& widget_;
  int paints_ = 0;
  QEventLoop* waiting_ = nullptr;
};

size_t HeapInUse() {
  const struct mallinfo2 info = mallinfo2();
  return info.uordblks + info.hblkhd;
}

std::unique_ptr<PropertySheetWidget> ShownWidget() {
  auto widget = std::make_unique<PropertySheetWidget>();
  widget->resize(600, 800);
  widget->show();
  QApplication::processEvents();
  widget->PaintNow();
  QApplication::processEvents();
  return widget;
}

// What a window takes from the heap when it is first shown and painted,
// whatever it holds: its backing store above all (600 x 800 x 4 bytes). The
// shown ways count their bytes after it; the way filled before the show
// leaves it out in the same way.
size_t FirstShowBytes() {
  PropertySheetWidget widget;
  widget.resize(600, 800);
  const size_t before = HeapInUse();
  widget.show();
  QApplication::processEvents();
  widget.PaintNow();
  QApplication::processEvents();
  return HeapInUse() - before;
}

void Fill(TPropertySheet& sheet, int n) {
  std::vector<std::shared_ptr<TCategory>> categories;
  for (int c = 0; c < kCategories; ++c) categories.push_back(sheet.Categories()->Add("Category " + std::to_string(c)));
  for (int i = 0; i < n; ++i) {
    const Variant value = i % 2 ? Variant(int32_t{i}) : Variant("text " + std::to_string(i));
    categories[i % kCategories]->Properties()->Add("p" + std::to_string(i), value);
  }
}

enum class Way { Plain, Batched, BeforeShow };

void FillUntilPainted(benchmark::State& state, Way way) {
  const int n = static_cast<int>(state.range(0));
  double bytes = 0;
  size_t windowBytes = 0;
  for (auto _ : state) {
    state.PauseTiming();
    std::unique_ptr<PropertySheetWidget> widget;
    if (way == Way::BeforeShow) {
      windowBytes = FirstShowBytes();
      widget = std::make_unique<PropertySheetWidget>();
      widget->resize(600, 800);
    } else {
      widget = ShownWidget();
    }
    const size_t before = HeapInUse();
    auto watch = std::make_unique<PaintWatch>(*widget);
    state.ResumeTiming();
    try {
      TPropertySheet& sheet = widget->Sheet();
      if (way != Way::Plain) sheet.BeginUpdate();
      Fill(sheet, n);
      if (way != Way::Plain) sheet.EndUpdate();
      if (way == Way::BeforeShow) widget->show();
    } catch (const Error& e) {
      state.SkipWithError((e.Source() + ": " + e.Description()).c_str());
      break;
    }
    if (!watch->WaitForPaint()) {
      state.SkipWithError("the window did not paint");
      break;
    }
    state.PauseTiming();
    watch.reset();
    bytes = (static_cast<double>(HeapInUse() - before) - static_cast<double>(windowBytes)) / n;
    widget.reset();
    state.ResumeTiming();
  }
  state.counters["bytes_per_property"] = bytes;
  if (way == Way::BeforeShow) state.counters["window_bytes"] = static_cast<double>(windowBytes);
  state.SetItemsProcessed(state.iterations() * n);
  state.SetComplexityN(n);
}

void BM_QtFillShown(benchmark::State& state) { FillUntilPainted(state, Way::Plain); }
void BM_QtFillShownBatched(benchmark::State& state) { FillUntilPainted(state, Way::Batched); }
void BM_QtFillBeforeShow(benchmark::State& state) { FillUntilPainted(state, Way::BeforeShow); }

// A value of a property in view, set by the host, until the window shows it.
void BM_QtSetValueShown(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto widget = ShownWidget();
  TPropertySheet& sheet = widget->Sheet();
  sheet.BeginUpdate();
  Fill(sheet, n);
  sheet.EndUpdate();
  PaintWatch watch(*widget);
  if (!watch.WaitForPaint()) state.SkipWithError("the window did not paint");
  // The first property of the first category stands in view under it.
  const std::shared_ptr<TProperty> shown = sheet.Categories()->Item(Variant(int32_t{1}))->Properties()->Item(Variant(int32_t{1}));
  int32_t value = 0;
  for (auto _ : state) {
    shown->SetValue(Variant(++value));
    if (!watch.WaitForPaint()) {
      state.SkipWithError("the window did not paint");
      break;
    }
  }
  state.SetComplexityN(n);
}

#define PROPSHEET_SIZES ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity()
BENCHMARK(BM_QtFillShown) PROPSHEET_SIZES;
BENCHMARK(BM_QtFillShownBatched) PROPSHEET_SIZES;
BENCHMARK(BM_QtFillBeforeShow) PROPSHEET_SIZES;
BENCHMARK(BM_QtSetValueShown)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond)->Complexity();

}  // namespace
