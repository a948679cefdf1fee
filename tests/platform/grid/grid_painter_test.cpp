// The painter's writes: the grid's setters where a cell differs, nothing
// where it does not.
#include "platform/grid/internal/grid_painter.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "platform/base/errors.h"
#include "platform/system/window.h"

namespace propsheet {
namespace {

namespace paint_writes {

struct CellState {
  CellStyle style;
  std::string text;
  int32_t row, col, rowSel, colSel;
  uint32_t updates;
  friend bool operator==(const CellState&, const CellState&) = default;
};

CellState StateOf(const Grid& grid, uint32_t updates) {
  return {grid.CellStyleAt(2, 1), grid.TextMatrix(2, 1), grid.Row(), grid.Col(), grid.RowSel(), grid.ColSel(), updates};
}

}  // namespace paint_writes

// A painter's write of a cell leaves the grid as SetRow, SetCol and the
// setter do when the cell's setting differs, and changes nothing (not the
// current cell, no update) when the cell has it already; with redraw on and
// with the updates held back.
TEST(GridPaintWrites, MatchTheSettersOrLeaveTheGridAlone) {
  using paint_writes::StateOf;
  enum Setting { kBack, kFore, kAlign, kText };
  struct Case {
    Setting setting;
    int32_t value;
    bool differs;
  };
  // The cell starts with back colour 5, fore colour 6, alignment 3, text "7".
  const Case cases[] = {{kBack, 5, false}, {kBack, 0xFF, true}, {kFore, 6, false}, {kFore, 0, true},
                        {kAlign, 3, false}, {kAlign, 1, true}, {kText, 7, false},  {kText, 8, true}};
  for (const bool redraw : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "setting " << c.setting << " value " << c.value << " redraw " << redraw);
      struct Side {
        WindowSystem system;
        Window form{system};
        Grid grid{"fGrid", form};
        uint32_t updates = 0;
        Side() {
          grid.Move(0, 0, 4000, 3000);
          grid.SetCols(3);
          for (int i = 0; i < 4; ++i) grid.AddItem("a\tb\tc");
          grid.SetRow(2);
          grid.SetCol(1);
          grid.SetCellBackColor(5);
          grid.SetCellForeColor(6);
          grid.SetCellAlignment(3);
          grid.SetTextMatrix(2, 1, "7");
          grid.SetRow(0);
          grid.SetCol(2);
          grid.SetRowSel(3);  // a selection block that a move collapses
          grid.Updated.Connect([this](const GridUpdate& u) { updates |= u.what; });
        }
      } painted, set;
      painted.grid.SetRedraw(redraw);
      set.grid.SetRedraw(redraw);
      const std::string text = std::to_string(c.value);
      switch (c.setting) {
        case kBack: GridPainter(painted.grid).BackColor(2, 1, c.value); break;
        case kFore: GridPainter(painted.grid).ForeColor(2, 1, c.value); break;
        case kAlign: GridPainter(painted.grid).Alignment(2, 1, static_cast<int16_t>(c.value)); break;
        case kText: GridPainter(painted.grid).Text(2, 1, std::string_view(text)); break;
      }
      if (c.differs) {
        if (c.setting != kText) {
          set.grid.SetRow(2);
          set.grid.SetCol(1);
        }
        switch (c.setting) {
          case kBack: set.grid.SetCellBackColor(c.value); break;
          case kFore: set.grid.SetCellForeColor(c.value); break;
          case kAlign: set.grid.SetCellAlignment(static_cast<int16_t>(c.value)); break;
          case kText: set.grid.SetTextMatrix(2, 1, text); break;
        }
      }
      painted.grid.SetRedraw(true);
      set.grid.SetRedraw(true);
      EXPECT_EQ(StateOf(painted.grid, painted.updates), StateOf(set.grid, set.updates));
      EXPECT_EQ(painted.updates != 0, c.differs);
    }
  }
  // The text taken over is written like a copied one.
  WindowSystem system;
  Window form{system};
  Grid grid{"fGrid", form};
  grid.AddItem("a\tb");
  GridPainter(grid).Text(0, 1, std::string("moved"));
  EXPECT_EQ(grid.TextMatrix(0, 1), "moved");
  EXPECT_THROW(GridPainter(grid).Alignment(1, 0, 1), Error);
  EXPECT_THROW(GridPainter(grid).Alignment(0, 0, 12), Error);
  // A second cell painted alike takes the style the first one's edit made.
  grid.AddItem("c\td");
  GridPainter(grid).Alignment(0, 1, 4);
  GridPainter(grid).Alignment(1, 1, 4);
  EXPECT_EQ(grid.CellStyleAt(1, 1).alignment, 4);
  EXPECT_EQ(grid.CellStyleAt(0, 1), grid.CellStyleAt(1, 1));
  EXPECT_EQ(grid.Row(), 1);
  EXPECT_EQ(grid.Col(), 1);
  GridPainter(grid).Alignment(0, 1, 9);  // back to the default: the shared style survives its other use
  EXPECT_EQ(grid.CellStyleAt(1, 1).alignment, 4);
}

// The writes of one row leave the grid as the same writes cell by cell:
// announced one by one with redraw on, held back as one changed row with it
// off. A write refused midway keeps what the row's earlier writes held back.
TEST(GridPaintWrites, ARowPaintedAtOnceIsAnnouncedAsCellByCell) {
  struct Side {
    WindowSystem system;
    Window form{system};
    Grid grid{"fGrid", form};
    std::vector<GridUpdate> updates;
    Side() {
      grid.Move(0, 0, 4000, 3000);
      grid.SetCols(3);
      for (int i = 0; i < 3; ++i) grid.AddItem("a\tb\tc");
      grid.Updated.Connect([this](const GridUpdate& u) { updates.push_back(u); });
    }
  };
  const auto same = [](const Side& a, const Side& b) {
    ASSERT_EQ(a.updates.size(), b.updates.size());
    for (size_t i = 0; i < a.updates.size(); ++i) {
      const GridUpdate &x = a.updates[i], &y = b.updates[i];
      EXPECT_EQ(std::tie(x.what, x.firstRow, x.lastRow, x.layoutFrom), std::tie(y.what, y.firstRow, y.lastRow, y.layoutFrom));
    }
    for (int32_t col = 0; col < 3; ++col) {
      EXPECT_EQ(a.grid.CellStyleAt(1, col), b.grid.CellStyleAt(1, col));
      EXPECT_EQ(a.grid.TextMatrix(1, col), b.grid.TextMatrix(1, col));
    }
    EXPECT_EQ(std::make_pair(a.grid.Row(), a.grid.Col()), std::make_pair(b.grid.Row(), b.grid.Col()));
  };
  for (const bool redraw : {true, false}) {
    SCOPED_TRACE(redraw);
    Side painted, single;
    painted.grid.SetRedraw(redraw);
    single.grid.SetRedraw(redraw);
    {
      RowPainter row(painted.grid, 1);
      row.BackColor(0, 5);
      row.Alignment(1, 1);
      row.Text(1, std::string_view("name"));
      row.ForeColor(2, 6);
      row.Text(2, std::string("value"));
      row.Text(0, std::string_view("a"));  // as it is: no write
    }
    GridPainter cells(single.grid);
    cells.BackColor(1, 0, 5);
    cells.Alignment(1, 1, 1);
    cells.Text(1, 1, std::string_view("name"));
    cells.ForeColor(1, 2, 6);
    cells.Text(1, 2, std::string("value"));
    painted.grid.SetRedraw(true);
    single.grid.SetRedraw(true);
    same(painted, single);
    EXPECT_EQ(painted.updates.size(), redraw ? 8u : 1u);  // with redraw on: three moves and five writes
  }
  Side refused;
  refused.grid.SetRedraw(false);
  {
    RowPainter row(refused.grid, 2);
    row.Text(1, std::string_view("kept"));
    EXPECT_THROW(row.Alignment(1, 12), Error);
    EXPECT_THROW(row.Text(3, std::string_view("x")), Error);
  }
  refused.grid.SetRedraw(true);
  ASSERT_EQ(refused.updates.size(), 1u);
  EXPECT_TRUE(refused.updates[0].what & GridUpdate::kCells);
  EXPECT_EQ(std::tie(refused.updates[0].firstRow, refused.updates[0].lastRow), std::make_tuple(2, 2));
  EXPECT_EQ(refused.grid.TextMatrix(2, 1), "kept");
}

}  // namespace
}  // namespace propsheet
