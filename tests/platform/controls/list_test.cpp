/*
 * Checks how list boxes, tick lists and combo boxes keep their current entry and which events they
 * raise on the way. Each list fixture fills its list first and connects its handlers afterwards,
 * and the handlers write the list's state at that moment into a log, so an entry shows both the
 * order of events and what a handler would see. Indexes start at 0, and -1 means no current entry.
 * Calls such as SetListIndex stand for code, those beginning with User for the person at the
 * screen; both can raise Click or ItemCheck.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/controls/check_list_box.h"
#include "platform/controls/combo_box.h"
#include "platform/system/container.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/controls/list_box.h"
#include "error_number.h"

namespace propsheet {
namespace {

// The default font's line is 13 pixels (195 twips) under the fixed measurer.
constexpr double kLine = 195;

class ListBoxTest : public ::testing::Test {
 protected:
  ListBoxTest() : form(system), list("lstBox", form) {
    for (const char* entry : {"Red", "Green", "Grey", "Blue", "Black"}) list.AddItem(entry);
    list.Click.Connect([this] { log.push_back("Click " + std::to_string(list.ListIndex())); });
    // The index is read while the handler runs, so the text shows whether the list had already
    // moved when KeyDown was raised.
    list.KeyDown.Connect([this](KeyCode&, ShiftState) { log.push_back("KeyDown " + std::to_string(list.ListIndex())); });
    list.MouseUp.Connect([this](MouseButton, ShiftState, float, float) { log.push_back("MouseUp"); });
  }
  WindowSystem system;
  Window form;
  ListBox list;
  std::vector<std::string> log;
};

// The second call with 2 is silent because nothing changes, while going back to -1 counts as a
// change. The same index 5 gives different numbers: as a ListIndex it is a bad property value, as
// an argument of List a bad array index.
TEST_F(ListBoxTest, SettingListIndexRaisesClickWhenItChanges) {
  list.SetListIndex(2);
  list.SetListIndex(2);
  list.SetListIndex(-1);
  EXPECT_EQ(log, (std::vector<std::string>{"Click 2", "Click -1"}));
  EXPECT_EQ(ErrorNumberOf([&] { list.SetListIndex(5); }), kErrInvalidPropertyValue);
  EXPECT_EQ(ErrorNumberOf([&] { list.SetListIndex(-2); }), kErrInvalidPropertyValue);
  EXPECT_EQ(ErrorNumberOf([&] { list.List(5); }), kErrInvalidArrayIndex);
  EXPECT_EQ(list.List(1), "Green");
}

TEST_F(ListBoxTest, KeyDownComesBeforeTheListMovesAndCanStopIt) {
  struct Case {
    int32_t from;
    KeyCode key;
    int32_t to;
  };
  // The selection stops at both ends instead of wrapping round: Down on 4 stays at 4 and Up on 0
  // stays at 0. With no current entry, Down starts at 0.
  for (Case c : {Case{-1, kKeyDown, 0}, Case{2, kKeyDown, 3}, Case{4, kKeyDown, 4}, Case{2, kKeyUp, 1},
                 Case{0, kKeyUp, 0}, Case{2, kKeyHome, 0}, Case{1, kKeyEnd, 4}}) {
    SCOPED_TRACE(testing::Message() << c.from << " key " << c.key);
    list.SetListIndex(c.from);
    // Setting the start index may itself raise Click, which would otherwise stand at the front of
    // the log.
    log.clear();
    list.UserKeyDown(c.key);
    EXPECT_EQ(list.ListIndex(), c.to);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.front(), "KeyDown " + std::to_string(c.from));
  }
  // Handlers get the key by reference, and setting it to 0 cancels the move. This handler is
  // connected after the fixture's, so the list must read the key only when all handlers have run.
  list.KeyDown.Connect([](KeyCode& key, ShiftState) { key = 0; });
  list.SetListIndex(1);
  list.UserKeyDown(kKeyDown);
  EXPECT_EQ(list.ListIndex(), 1);
}

TEST_F(ListBoxTest, AClickOnAnEntryTakesTheFocusMakesItCurrentThenMouseUp) {
  Window other(system, &form);
  other.LostFocus.Connect([&] { log.push_back("other.LostFocus"); });
  system.SetFocus(&other);
  list.UserClickItem(3);
  EXPECT_EQ(log, (std::vector<std::string>{"other.LostFocus", "Click 3", "MouseUp"}));
  EXPECT_TRUE(list.HasFocus());
}

TEST_F(ListBoxTest, HeightShrinksToWholeLinesAndTopIndexFollowsTheCurrentEntry) {
  // 2.5 lines are 487.5 twips, which shrink to 2 lines or 390. At 10 twips the same rule would
  // leave nothing, hence the minimum of one line.
  list.SetHeight(2.5 * kLine);
  EXPECT_DOUBLE_EQ(list.Height(), 2 * kLine);
  EXPECT_EQ(list.VisibleLines(), 2);
  list.SetHeight(10);
  EXPECT_DOUBLE_EQ(list.Height(), kLine);  // never less than one line

  list.SetHeight(2 * kLine);
  list.SetListIndex(4);
  // Two lines are visible, so entry 4 is shown by starting at 3, the smallest scroll that does it.
  EXPECT_EQ(list.TopIndex(), 3);
  list.SetListIndex(0);
  EXPECT_EQ(list.TopIndex(), 0);
  list.SetTopIndex(99);
  // Five entries less two visible lines make 3 the highest top index, and 99 is pulled back to it,
  // not refused.
  EXPECT_EQ(list.TopIndex(), 3);  // the last full page

  list.SetIntegralHeight(false);
  list.SetHeight(2.5 * kLine);
  EXPECT_DOUBLE_EQ(list.Height(), 2.5 * kLine);
}

TEST_F(ListBoxTest, ClearEmptiesTheListAndForgetsTheCurrentEntry) {
  list.SetListIndex(3);
  log.clear();
  list.Clear();
  EXPECT_EQ(list.ListCount(), 0);
  EXPECT_EQ(list.ListIndex(), -1);
  EXPECT_TRUE(log.empty());  // clearing raises no Click
  // On an empty list the Down key has no entry 0 to go to, so the index stays at -1.
  list.UserKeyDown(kKeyDown);
  EXPECT_EQ(list.ListIndex(), -1);
}

class CheckListTest : public ::testing::Test {
 protected:
  CheckListTest() : form(system), list("lstCheck", form) {
    for (const char* entry : {"a", "b", "c"}) list.AddItem(entry);
    // Selected is read inside the handler, so "on" or "off" proves that the tick was stored before
    // ItemCheck was raised.
    list.ItemCheck.Connect([this](int32_t item) {
      log.push_back("ItemCheck " + std::to_string(item) + (list.Selected(item) ? " on" : " off"));
    });
    // Records the tick of entry 1 as it stands during KeyDown; tests that rely on this text have
    // to work with that entry.
    list.KeyDown.Connect([this](KeyCode& key, ShiftState) {
      log.push_back("KeyDown " + std::to_string(key) + (list.Selected(1) ? " b on" : " b off"));
    });
  }
  WindowSystem system;
  Window form;
  CheckListBox list;
  std::vector<std::string> log;
};

TEST_F(CheckListTest, TicksFromCodeRaiseItemCheckOnlyWhenTheyChange) {
  list.SetSelected(1, true);
  list.SetSelected(1, true);
  list.SetSelected(1, false);
  EXPECT_EQ(log, (std::vector<std::string>{"ItemCheck 1 on", "ItemCheck 1 off"}));
  EXPECT_EQ(ErrorNumberOf([&] { list.SetSelected(3, true); }), kErrInvalidArrayIndex);
}

TEST_F(CheckListTest, SpaceRaisesKeyDownWithTheOldTickThenTogglesAndRaisesItemCheck) {
  list.SetListIndex(1);
  list.UserPressKey(kKeySpace);
  EXPECT_EQ(log, (std::vector<std::string>{"KeyDown 32 b off", "ItemCheck 1 on"}));
  EXPECT_TRUE(list.Selected(1));
}

// The first press has no current entry to toggle. The second has one, but the handler sets the key
// to 0 and so stops the tick, just as it stops a move in a list box.
TEST_F(CheckListTest, SpaceWithoutACurrentEntryOrCancelledInKeyDownTicksNothing) {
  list.UserPressKey(kKeySpace);
  list.KeyDown.Connect([](KeyCode& key, ShiftState) { key = 0; });
  list.SetListIndex(0);
  list.UserPressKey(kKeySpace);
  EXPECT_FALSE(list.Selected(0));
  EXPECT_FALSE(list.Selected(1));
}

TEST_F(CheckListTest, UserTickMakesTheEntryCurrentAndToggles) {
  list.UserTick(2);
  list.UserTick(2);
  EXPECT_EQ(log, (std::vector<std::string>{"ItemCheck 2 on", "ItemCheck 2 off"}));
  EXPECT_EQ(list.ListIndex(), 2);
}

// A tick belongs to its entry, not to a position: inserting in front moves it from 2 to 3, and
// removing that entry moves it back to 2.
TEST_F(CheckListTest, TicksMoveWithInsertedAndRemovedEntriesAndClearDropsThem) {
  list.SetSelected(2, true);
  list.AddItem("first", 0);
  EXPECT_TRUE(list.Selected(3));
  list.RemoveItem(0);
  EXPECT_TRUE(list.Selected(2));
  list.Clear();
  list.AddItem("again");
  EXPECT_FALSE(list.Selected(0));
}

TEST(ComboBoxTest, ShowsTheCurrentEntryAndKeepsTheHeightItIsGiven) {
  WindowSystem system;
  Window form(system);
  ComboBox combo("cmbImageList", form);
  std::vector<std::string> clicks;
  // The handler reads Text during the event, so the new entry must already be in place when Click
  // is raised.
  combo.Click.Connect([&] { clicks.push_back(combo.Text()); });
  combo.AddItem("(None)");
  combo.AddItem("ImageList1");
  combo.Move(144, 480, 2532, 288);
  // 288 twips are not a whole number of 195-twip lines; unlike a list box, the combo box does not
  // shrink to fit.
  EXPECT_EQ(combo.Height(), 288);
  EXPECT_EQ(combo.Text(), "");

  combo.SetListIndex(0);
  combo.UserClickItem(1);
  EXPECT_EQ(clicks, (std::vector<std::string>{"(None)", "ImageList1"}));
  combo.Clear();
  EXPECT_EQ(combo.Text(), "");
}

}  // namespace
}  // namespace propsheet
