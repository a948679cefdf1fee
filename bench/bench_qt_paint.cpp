// One frame of a sheet with many rows, rendered offscreen: the grid view
// paints only the rows in view, so the cost must not grow with the rows.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <memory>
#include <string>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "platform/grid/grid.h"
#include "platform/controls/image_list.h"
#include "qt/property_sheet_widget.h"

namespace {

using namespace propsheet;

// A shown sheet whose grid holds `count` rows laid out as the sheet lays out
// its rows: a category row (merged caption, expander, category colours) every
// 1,000 rows, property rows between. The rows go straight into the grid: the
// object model numbers rows in 16 bits and stops at 32,767.
std::unique_ptr<PropertySheetWidget> BuildSheet(int count) {
  auto widget = std::make_unique<PropertySheetWidget>();
  widget->resize(400, 600);
  TPropertySheet& sheet = widget->Sheet();
  sheet.SetNameWidth(1500);
  // The first paint's rebuild empties a grid without categories: run it first.
  widget->show();
  QApplication::processEvents();
  widget->PaintNow();
  Grid& grid = *sheet.fGrid();
  const PictureRef minus = sheet.StdImages()->PictureOf(Variant("minus"));
  grid.SetRedraw(false);
  for (int row = 0; row < count; ++row) {
    const std::string key = std::to_string(row);
    if (row % 1000 == 0) {
      const std::string caption = "Group " + std::to_string(row / 1000 + 1);
      grid.AddItem("  \t" + caption + "\t" + caption + "\t" + key);
      grid.SetMergeRow(row, true);
      grid.SetRow(row);
      grid.SetCol(MarginColumn);
      grid.SetCellPictureAlignment(4);
      grid.SetCellPicture(minus);
      grid.SetCol(NameColumn);
      grid.SetColSel(ValueColumn);
      grid.SetCellBackColor(sheet.CatBackColor());
      grid.SetCellForeColor(sheet.CatForeColor());
    } else {
      grid.AddItem("\tProperty " + key + "\t" + key + "\t" + key);
    }
  }
  grid.SetRow(0);
  grid.SetCol(MarginColumn);
  grid.SetRowSel(count - 1);
  grid.SetCellBackColor(sheet.CatBackColor());
  grid.SetRow(0);
  grid.SetRedraw(true);
  sheet.Grid_Resize();
  QApplication::processEvents();
  return widget;
}

void BM_QtPaintFrame(benchmark::State& state) {
  auto widget = BuildSheet(static_cast<int>(state.range(0)));
  QImage frame(widget->size(), QImage::Format_ARGB32_Premultiplied);
  // Scroll to the middle so that the frame is not the first rows' special case.
  Grid& grid = *widget->Sheet().fGrid();
  grid.SetTopRow(grid.Rows() / 2);
  for (auto _ : state) {
    widget->render(&frame);
    benchmark::DoNotOptimize(frame.constBits());
  }
  state.counters["rows"] = grid.Rows();
}
BENCHMARK(BM_QtPaintFrame)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace
