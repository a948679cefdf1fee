// The demo's window with --rows N, offscreen, scrolled as a user scrolls it:
// Page Down from the top to the last row, then the mouse wheel back to the
// top in spins of ten notches (30 rows), each step until the grid has
// painted it. The time is the whole scroll; worst_step_ms is the longest
// single step (a pause a user sees is over ~50 ms) and open_ms what the
// window took to open with its rows (made, shown and painted once).
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QElapsedTimer>
#include <QWheelEvent>
#include <algorithm>

#include "demo_window.h"
#include "platform/grid/grid.h"
#include "qt/grid_view.h"
#include "qt_bench_input.h"

namespace {

using namespace propsheet;

constexpr int kNotchesPerSpin = 10;

void Spin(QWidget* target, int notches) {
  const QPointF at(target->width() / 2.0, target->height() / 2.0);
  QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier,
                    Qt::NoScrollPhase, false);
  QApplication::sendEvent(target, &wheel);
}

class ScrollSteps {
 public:
  ScrollSteps(GridView& view, PaintCounter& paints) : view_(view), grid_(view.GetGrid()), paints_(paints) {}
  // Runs one step of the user's until the grid shows it; false when the
  // view did not move (an end of the list).
  template <class F>
  bool Step(F&& act) {
    const int32_t top = grid_.TopRow();
    const int paintsBefore = paints_.paints;
    QElapsedTimer clock;
    clock.start();
    act();
    const bool moved = grid_.TopRow() != top;
    while (moved && paints_.paints == paintsBefore) QApplication::processEvents();
    worstMs = std::max(worstMs, static_cast<double>(clock.nsecsElapsed()) / 1e6);
    ++steps;
    return moved;
  }
  double worstMs = 0;
  int steps = 0;

 private:
  GridView& view_;
  Grid& grid_;
  PaintCounter& paints_;
};

void BM_QtDemoScroll(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  QElapsedTimer opening;
  opening.start();
  demo::DemoWindow window(false, n);
  window.show();
  QApplication::processEvents();
  QApplication::processEvents();
  const double openMs = static_cast<double>(opening.nsecsElapsed()) / 1e6;
  GridView& view = *window.Sheet().Grid();
  PaintCounter paints;
  view.installEventFilter(&paints);
  ScrollSteps scroll(view, paints);
  for (auto _ : state) {
    Key(&view, Qt::Key_Home, QString());
    while (scroll.Step([&] { Key(&view, Qt::Key_PageDown, QString()); })) {
    }
    while (scroll.Step([&] { Spin(&view, kNotchesPerSpin); })) {
    }
  }
  view.removeEventFilter(&paints);
  state.counters["open_ms"] = openMs;
  state.counters["worst_step_ms"] = scroll.worstMs;
  state.counters["steps"] = scroll.steps / static_cast<double>(state.iterations());
  state.SetComplexityN(n);
}
BENCHMARK(BM_QtDemoScroll)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Complexity();

}  // namespace
