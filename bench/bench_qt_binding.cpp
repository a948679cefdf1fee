// What a host pays for binding many QObjects to a shown sheet at once:
// binding them until the grid has painted, one object's change reaching its
// row, and one commit written to every object.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QColor>
#include <QObject>
#include <QString>
#include <memory>
#include <vector>

#include "model/property.h"
#include "platform/grid/grid.h"
#include "qt/object_binding.h"
#include "qt/property_sheet_widget.h"

namespace {

using namespace propsheet;

class Item : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString name MEMBER name_ NOTIFY nameChanged)
  Q_PROPERTY(int width MEMBER width_ NOTIFY widthChanged)
  Q_PROPERTY(double ratio MEMBER ratio_ NOTIFY ratioChanged)
  Q_PROPERTY(bool visible MEMBER visible_ NOTIFY visibleChanged)
  Q_PROPERTY(QColor colour MEMBER colour_ NOTIFY colourChanged)

 public:
  explicit Item(int i) : name_(QStringLiteral("item %1").arg(i)) {}

 signals:
  void nameChanged();
  void widthChanged();
  void ratioChanged();
  void visibleChanged();
  void colourChanged();

 private:
  QString name_;
  int width_ = 10;
  double ratio_ = 0.5;
  bool visible_ = true;
  QColor colour_{Qt::darkCyan};
};

struct Bound {
  std::unique_ptr<PropertySheetWidget> widget = std::make_unique<PropertySheetWidget>();
  std::vector<std::unique_ptr<Item>> items;
  QList<QObject*> objects;

  explicit Bound(int n) {
    for (int i = 0; i < n; ++i) {
      items.push_back(std::make_unique<Item>(i));
      objects.append(items.back().get());
    }
    widget->resize(600, 800);
    widget->show();
    Paint();
  }
  void Paint() {
    QApplication::processEvents();
    widget->PaintNow();
    QApplication::processEvents();
  }
};

void BM_QtBindObjects(benchmark::State& state) {
  Bound bound(static_cast<int>(state.range(0)));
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

void BM_QtBoundObjectChange(benchmark::State& state) {
  Bound bound(static_cast<int>(state.range(0)));
  bindObjects(*bound.widget, bound.objects);
  bound.Paint();
  int width = 0;
  for (auto _ : state) {
    // One object changing makes the shared row blank, then shared again.
    bound.items.front()->setProperty("width", ++width % 2 ? 11 : 10);
    bound.Paint();
  }
  state.SetComplexityN(state.range(0));
}

void BM_QtBoundCommit(benchmark::State& state) {
  Bound bound(static_cast<int>(state.range(0)));
  bindObjects(*bound.widget, bound.objects);
  bound.Paint();
  TPropertySheet& sheet = bound.widget->Sheet();
  sheet.fGrid()->UserClick(sheet.Properties(Variant("width"))->Row(), NameColumn);
  int32_t width = 0;
  for (auto _ : state) {
    sheet.UpdateProperty(Variant(++width), true);
    bound.Paint();
  }
  if (bound.items.back()->property("width").toInt() != width) state.SkipWithError("the edit did not reach every object");
  state.SetComplexityN(state.range(0));
}

BENCHMARK(BM_QtBindObjects)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtBoundObjectChange)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_QtBoundCommit)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

#include "bench_qt_binding.moc"
