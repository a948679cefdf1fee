// A filter keystroke through a shown sheet: key events into the filter field
// in the toolbar (a letter, or Backspace), and the event loop run until the
// grid view has painted the filtered rows. The letters go "p", "1", "2" and
// back, so the steps show every row, about one in nine and about one in
// ninety, and the last Backspace brings back the view from before filtering.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <array>
#include <memory>

#include "platform/grid/grid.h"
#include "qt/grid_view.h"
#include "qt/property_sheet_widget.h"
#include "qt_bench_input.h"
#include "round_robin_fill.h"

namespace {

using namespace propsheet;

struct Keystroke {
  int key;
  const char* text;
};
constexpr std::array<Keystroke, 6> kKeystrokes = {{{Qt::Key_P, "p"},
                                                   {Qt::Key_1, "1"},
                                                   {Qt::Key_2, "2"},
                                                   {Qt::Key_Backspace, "\b"},
                                                   {Qt::Key_Backspace, "\b"},
                                                   {Qt::Key_Backspace, "\b"}}};

void BM_QtFilterKeystroke(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto widget = std::make_unique<PropertySheetWidget>();
  widget->resize(600, 800);
  TPropertySheet& sheet = widget->Sheet();
  sheet.SetShowFilter(true);
  FillRoundRobin(sheet, n);
  widget->show();
  QApplication::processEvents();
  widget->PaintNow();
  QApplication::processEvents();
  auto* field = qobject_cast<QLineEdit*>(widget->ViewOf("txtFilter"));
  if (!field || !field->isVisible()) {
    state.SkipWithError("no filter field");
    return;
  }
  field->setFocus();
  PaintCounter counter;
  widget->Grid()->installEventFilter(&counter);
  size_t step = 0;
  for (auto _ : state) {
    const Keystroke& stroke = kKeystrokes[step++ % kKeystrokes.size()];
    const int before = counter.paints;
    Key(field, stroke.key, QString::fromLatin1(stroke.text));
    for (int turn = 0; counter.paints == before && turn < 100; ++turn) QApplication::processEvents();
    if (counter.paints == before) {
      state.SkipWithError("the grid was not repainted");
      break;
    }
  }
  if (sheet.FilterText() != field->text().toStdString()) state.SkipWithError("the field and the filter differ");
  state.counters["rows"] = sheet.fGrid()->Rows();
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_QtFilterKeystroke)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
