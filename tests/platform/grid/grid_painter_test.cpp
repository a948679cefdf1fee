// The painter's writes: the grid's setters where a cell differs, nothing
// where it does not.
#include "platform/grid/internal/grid_painter.h"

#include <gtest/gtest.h>

#include <string>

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

}  // namespace
}  // namespace propsheet
