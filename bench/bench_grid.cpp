// The grid at 100,000 rows: filling, cell writes, sorting, geometry queries.
#include <benchmark/benchmark.h>

#include <string>

#include "platform/grid/grid.h"
#include "platform/values/locale.h"
#include "platform/system/window.h"

namespace propsheet {
namespace {

constexpr int kRows = 100000;

struct Fixture {
  WindowSystem system;
  Window form{system};
  Grid grid{"fGrid", form};
  Fixture() {
    grid.Move(0, 0, 6000, 8000);
    grid.SetCols(4);
    grid.SetFixedRows(0);
    grid.SetFillStyle(Grid::kFillRepeat);
    grid.SetMergeCells(Grid::kMergeFree);
    grid.SetMergeCol(0, true);
  }
  // Rows in descending key order, names in a scrambled order.
  void Fill() {
    for (int i = 0; i < kRows; ++i) {
      grid.AddItem("\tProperty " + std::to_string((i * 7919) % kRows) + "\tvalue\t" + std::to_string(kRows - i));
    }
  }
};

void BM_AddItem(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto f = std::make_unique<Fixture>();
    state.ResumeTiming();
    f->Fill();
    benchmark::DoNotOptimize(f->grid.Rows());
    state.PauseTiming();
    f.reset();
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_AddItem)->Unit(benchmark::kMillisecond);

// What painting a row costs the sheet: colours, alignment and text of the
// name and value cells, a row height and RowData.
void BM_CellWrites(benchmark::State& state) {
  Fixture f;
  f.Fill();
  f.grid.SetRedraw(false);
  int32_t color = 0;
  for (auto _ : state) {
    ++color;
    for (int r = 0; r < kRows; ++r) {
      f.grid.SetRow(r);
      f.grid.SetCol(1);
      f.grid.SetColSel(2);
      f.grid.SetCellBackColor(color & 0xFF);
      f.grid.SetCellForeColor(0x80000008);
      f.grid.SetCellAlignment(1);
      f.grid.SetTextMatrix(r, 2, "value");
      f.grid.SetRowHeight(r, 255);
      f.grid.SetRowData(r, r);
    }
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}
BENCHMARK(BM_CellWrites)->Unit(benchmark::kMillisecond);

void SortBy(benchmark::State& state, int col, int16_t mode) {
  Locale::SetCurrent(Locale::FromName("en-US"));
  Fixture f;
  f.Fill();
  for (auto _ : state) {
    state.PauseTiming();
    // Reverse the order again so that every run sorts the same input.
    f.grid.SetRow(0);
    f.grid.SetCol(3);
    f.grid.SetRowSel(kRows - 1);
    f.grid.SetSort(Grid::kSortNumericDescending);
    f.grid.SetRow(0);
    f.grid.SetCol(col);
    f.grid.SetRowSel(kRows - 1);
    state.ResumeTiming();
    f.grid.SetSort(mode);
  }
  state.SetItemsProcessed(state.iterations() * kRows);
}

void BM_SortNumeric(benchmark::State& state) { SortBy(state, 3, Grid::kSortNumericAscending); }
BENCHMARK(BM_SortNumeric)->Unit(benchmark::kMillisecond);

void BM_SortTextNoCase(benchmark::State& state) { SortBy(state, 1, Grid::kSortStringNoCaseAscending); }
BENCHMARK(BM_SortTextNoCase)->Unit(benchmark::kMillisecond);

// A painter's queries for one screen of rows somewhere in the middle.
void BM_GeometryAndMerging(benchmark::State& state) {
  Fixture f;
  f.Fill();
  int32_t top = 0;
  for (auto _ : state) {
    top = (top + 997) % (kRows - 40);
    f.grid.SetTopRow(top);
    for (int r = top; r < top + 40; ++r) {
      f.grid.SetRow(r);
      benchmark::DoNotOptimize(f.grid.CellTop());
      benchmark::DoNotOptimize(f.grid.MergedRange(r, 0));
      benchmark::DoNotOptimize(f.grid.HitTest(100, 100));
    }
    f.grid.SetTextMatrix(top, 0, "");  // invalidates the merge runs
  }
}
BENCHMARK(BM_GeometryAndMerging)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace propsheet
