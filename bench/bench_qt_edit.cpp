// One typed commit through a shown sheet: key events into the line edit over
// the value cell, Enter, and the event loop run until the grid view has
// painted the new value.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <memory>
#include <string>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/grid/grid.h"
#include "platform/values/locale.h"
#include "qt/grid_view.h"
#include "qt/property_sheet_widget.h"
#include "qt_bench_input.h"
#include "round_robin_fill.h"

namespace {

using namespace propsheet;

void BM_QtEditCommit(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  auto widget = std::make_unique<PropertySheetWidget>();
  widget->resize(600, 800);
  TPropertySheet& sheet = widget->Sheet();
  FillRoundRobin(sheet, n);
  widget->show();
  QApplication::processEvents();
  widget->PaintNow();
  QApplication::processEvents();

  // A property of the first category in view, selected by a click.
  const auto prop = sheet.Properties(Variant("p10"));
  sheet.fGrid()->UserClick(prop->Row(), ValueColumn);
  QApplication::processEvents();
  auto* edit = qobject_cast<QLineEdit*>(widget->ViewOf("txtBox"));
  if (!edit || !edit->isVisible()) {
    state.SkipWithError("no editor");
    return;
  }
  PaintCounter counter;
  widget->Grid()->installEventFilter(&counter);
  int32_t typed = 0;
  for (auto _ : state) {
    const QString text = QString::number(++typed % 100000);
    for (const QChar c : text) Key(edit, Qt::Key_0 + (c.unicode() - '0'), QString(c));
    Key(edit, Qt::Key_Return, QStringLiteral("\r"));
    const int before = counter.paints;
    for (int turn = 0; counter.paints == before && turn < 100; ++turn) QApplication::processEvents();
    if (counter.paints == before) {
      state.SkipWithError("the cell was not repainted");
      break;
    }
  }
  if (prop->Value().ToLong() != typed % 100000) state.SkipWithError("the typed value was not stored");
  state.counters["rows"] = sheet.fGrid()->Rows();
}
BENCHMARK(BM_QtEditCommit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

}  // namespace

