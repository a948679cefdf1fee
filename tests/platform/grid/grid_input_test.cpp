/*
 * Plays a user's clicks, keys, pointer moves and scrolling on a 30-row grid and checks the events
 * raised, their order and the cell the grid ends on. The fixture's handlers append to one shared
 * list, and a test takes the list after an action to compare it with the expected sequence. Moves
 * made through the setters log nothing, so tests place the current cell with them first and then
 * see just the user's action.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/container.h"
#include "platform/grid/grid_fixture.h"

namespace propsheet {
namespace {

using testing::GridTest;

// Records the grid's events, and the focus loss of another control.
class GridInputTest : public GridTest {
 protected:
  GridInputTest() {
    grid.SetCols(4);
    grid.SetFixedRows(0);
    grid.SetFixedCols(1);
    for (int i = 0; i < 30; ++i) grid.AddItem("\trow " + std::to_string(i));
    for (int i = 0; i < 30; ++i) grid.SetRowHeight(i, 300);  // 9.9 rows visible
    // The handlers read the grid while the event is being raised, so an entry such as
    // "RowColChange 4" also proves that the row had moved by then.
    grid.RowColChange.Connect([this] { Log("RowColChange " + std::to_string(grid.Row())); });
    grid.Click.Connect([this] { Log("Click"); });
    grid.DblClick.Connect([this] { Log("DblClick"); });
    grid.Scroll.Connect([this] { Log("Scroll " + std::to_string(grid.TopRow())); });
    grid.LostFocus.Connect([this] { Log("grid LostFocus"); });
    grid.MouseDown.Connect([this](int16_t, int16_t, float, float) { Log("MouseDown"); });
    grid.MouseUp.Connect([this](int16_t, int16_t, float, float) { Log("MouseUp"); });
    other.LostFocus.Connect([this] { Log("other LostFocus"); });
  }
  void Log(std::string entry) { events.push_back(std::move(entry)); }
  // Hands over the entries and leaves the list empty, so the next call returns just what came
  // after this one.
  std::vector<std::string> Take() { return std::exchange(events, {}); }

  Window other{system, &form};
  std::vector<std::string> events;
};

TEST_F(GridInputTest, MovesByCodeRaiseNoEvents) {
  grid.SetRow(7);
  grid.SetCol(2);
  grid.SetRowSel(9);
  grid.SetTopRow(5);
  grid.SetSort(Grid::kSortStringNoCaseAscending);
  EXPECT_TRUE(Take().empty());
}

TEST_F(GridInputTest, ClickOnAnotherRowMovesFocusThenCellThenClick) {
  // The focus has to be elsewhere first. With the grid focused already, a click logs no "other
  // LostFocus", as the second click below shows.
  system.SetFocus(&other);
  grid.SetRow(1);
  grid.SetCol(2);
  grid.UserClick(4, 2);
  EXPECT_EQ(Take(), (std::vector<std::string>{"other LostFocus", "MouseDown", "RowColChange 4", "Click", "MouseUp"}));
  EXPECT_TRUE(grid.HasFocus());
  EXPECT_EQ(grid.Row(), 4);
  EXPECT_EQ(grid.MouseRow(), 4);
  EXPECT_EQ(grid.MouseCol(), 2);

  grid.UserClick(4, 2);  // the same cell again: no change
  EXPECT_EQ(Take(), (std::vector<std::string>{"MouseDown", "Click", "MouseUp"}));
}

TEST_F(GridInputTest, ClickOnTheFixedColumnPicksTheRowKeepsAScrollableColumn) {
  grid.SetRow(0);
  grid.SetCol(2);
  grid.UserClick(3, 0);
  EXPECT_EQ(grid.Row(), 3);
  EXPECT_EQ(grid.Col(), 2);
  EXPECT_EQ(grid.MouseCol(), 0);  // where the user clicked, for the handler
  // With the current column itself in the fixed part there is no scrollable one to keep, so the
  // click picks column 1, the first after the fixed column.
  grid.SetCol(0);
  grid.UserClick(5, 0);
  EXPECT_EQ(grid.Col(), 1);
}

TEST_F(GridInputTest, ClickAtAPointAndDoubleClick) {
  grid.SetColWidth(0, 300);
  grid.UserClickAt(15 + 300 + 10, 15 + 2 * 300 + 10);
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.Col(), 1);
  Take();
  grid.UserDblClick(2, 1);
  // The second press of a double click brings DblClick in place of MouseDown and Click, yet ends
  // in a MouseUp of its own. No RowColChange appears, since the cell is current already.
  EXPECT_EQ(Take(), (std::vector<std::string>{"MouseDown", "Click", "MouseUp", "DblClick", "MouseUp"}));
  grid.UserClickAt(15 + 100, 15 + 100000);  // below the rows: a click, no move
  EXPECT_EQ(Take(), (std::vector<std::string>{"MouseDown", "Click", "MouseUp"}));
  EXPECT_EQ(grid.Row(), 2);
  EXPECT_EQ(grid.MouseRow(), -1);
}

TEST_F(GridInputTest, CursorKeysMoveOverVisibleRowsAndRaiseRowColChange) {
  grid.SetRow(2);
  grid.SetCol(1);
  grid.SetRowHeight(3, 0);
  grid.SetRowHeight(4, 0);
  struct Step {
    KeyCode key;
    int expectedRow;
  };
  const Step steps[] = {
      {kKeyDown, 5},  {kKeyUp, 2},  {kKeyUp, 1}, {kKeyHome, 0},
      {kKeyUp, 0},    // nothing above the first row
      {kKeyEnd, 29},  {kKeyDown, 29},
  };
  for (const Step& step : steps) {
    grid.UserKeyDown(step.key);
    EXPECT_EQ(grid.Row(), step.expectedRow) << "key " << step.key;
  }
  const std::vector<std::string> log = Take();
  const auto count = [&](const std::string& e) { return std::count(log.begin(), log.end(), e); };
  EXPECT_EQ(count("RowColChange 5"), 1);
  EXPECT_EQ(count("RowColChange 0"), 1);
  EXPECT_EQ(count("RowColChange 29"), 1);  // End, then Down at the last row: no change
  EXPECT_EQ(grid.TopRow(), grid.MaxTopRow());
}

TEST_F(GridInputTest, KeyMoveOutOfViewScrollsFirst) {
  grid.SetRow(9);
  grid.SetCol(1);
  // Row 10 ends 330 twips below the view: two rows scroll out, then the change.
  grid.UserKeyDown(kKeyDown);
  EXPECT_EQ(Take(), (std::vector<std::string>{"Scroll 2", "RowColChange 10"}));
  // A page is the 9 whole rows the view holds.
  grid.UserKeyDown(kKeyPageDown);
  // Row 10 plus 9 is 19, which ends at 6000 twips. From top row 11 the view reaches 3300 + 2970 =
  // 6270, from top row 10 just 5970.
  EXPECT_EQ(grid.Row(), 19);
  EXPECT_EQ(grid.TopRow(), 11);
  grid.UserKeyDown(kKeyPageUp);
  EXPECT_EQ(grid.Row(), 10);
  EXPECT_EQ(grid.TopRow(), 10);
  grid.SetRow(3);
  grid.UserKeyDown(kKeyPageUp);
  EXPECT_EQ(grid.Row(), 0);
  EXPECT_EQ(grid.TopRow(), 0);
}

TEST_F(GridInputTest, KeyDownSwallowedByAHandlerDoesNotMove) {
  grid.SetRow(2);
  // The handler takes the key by reference, and the grid goes on with the zero written there, so
  // Down moves nothing, while Up passes unchanged and moves.
  grid.KeyDown.Connect([](KeyCode& key, int16_t) {
    if (key == kKeyDown) key = 0;
  });
  grid.UserKeyDown(kKeyDown);
  EXPECT_EQ(grid.Row(), 2);
  grid.UserKeyDown(kKeyUp);
  EXPECT_EQ(grid.Row(), 1);
}

TEST_F(GridInputTest, KeyPressSwallowedByZero) {
  std::vector<KeyAscii> seen;
  grid.KeyPress.Connect([&](KeyAscii& ascii) {
    seen.push_back(ascii);
    ascii = 0;
  });
  grid.UserKeyPress('a');
  EXPECT_EQ(seen, (std::vector<KeyAscii>{'a'}));
}

TEST_F(GridInputTest, LeftAndRightSkipHiddenColumns) {
  grid.SetColWidth(3, 0);
  grid.SetRow(0);
  grid.SetCol(1);
  grid.UserKeyDown(kKeyRight);
  EXPECT_EQ(grid.Col(), 2);
  grid.UserKeyDown(kKeyRight);
  EXPECT_EQ(grid.Col(), 2);
  grid.UserKeyDown(kKeyLeft);
  grid.UserKeyDown(kKeyLeft);  // the fixed column is not reachable
  EXPECT_EQ(grid.Col(), 1);
}

TEST_F(GridInputTest, UserScrollClampsAndRaisesScrollOnlyOnChange) {
  grid.UserScroll(3);
  grid.UserScroll(3);
  grid.UserScroll(500);
  // The second scroll to 3 changes nothing and logs nothing; 500 stops at 21, the top row from
  // which the last nine rows fill the view.
  EXPECT_EQ(Take(), (std::vector<std::string>{"Scroll 3", "Scroll 21"}));
  EXPECT_EQ(grid.TopRow(), 21);
}

TEST_F(GridInputTest, MouseMoveTracksTheCellUnderThePointer) {
  grid.SetColWidth(0, 300);
  std::vector<std::pair<int, int>> seen;
  // Reads the cell inside the handler, so the grid must have set MouseRow and MouseCol before it
  // raises the event.
  grid.MouseMove.Connect([&](int16_t, int16_t, float, float) { seen.emplace_back(grid.MouseRow(), grid.MouseCol()); });
  grid.UserScroll(2);
  grid.UserMouseMove(0, 0, 15 + 310, 15 + 310);
  grid.UserMouseMove(0, 0, 15 + 10, 15 + 10);
  grid.UserMouseMove(0, 0, -5, 15);
  EXPECT_EQ(seen, (std::vector<std::pair<int, int>>{{3, 1}, {2, 0}, {-1, -1}}));
}

TEST_F(GridInputTest, DisabledGridIgnoresInput) {
  grid.SetEnabled(false);
  grid.UserClick(3, 1);
  grid.UserKeyDown(kKeyDown);
  grid.UserScroll(4);
  EXPECT_TRUE(Take().empty());
  EXPECT_EQ(grid.Row(), 0);
}

}  // namespace
}  // namespace propsheet
