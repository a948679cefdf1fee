/*
 * Checks the order in which controls raise focus, mouse and click events, and when a surface
 * counts as having lost the focus. The fixture connects the events of three controls and the
 * surface to one shared log; a test then acts through SetFocus or the User calls and compares the
 * whole log. Tests that move the focus only as preparation clear the log before the step under
 * test. The last test uses no fixture and follows a control's geometry, parent and z-order down to
 * its window and its observers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/controls/command_button.h"
#include "platform/system/container.h"
#include "platform/controls/list_box.h"
#include "platform/controls/text_box.h"

namespace propsheet {
namespace {

// A control surface on a form with a text editor, a browse button and a
// drop-down list that is parked on the form and owned by the surface.
class FocusClickTest : public ::testing::Test {
 protected:
  FocusClickTest()
      : form(system), surface(system, &form), text("txtBox", surface), browse("cmdBrowse", surface), list("lstBox", form) {
    // The list's window is a child of the form, not of the surface, so parentage alone would make
    // a move of the focus from the editor to the list a loss for the surface. This link puts the
    // list in the surface's focus group.
    list.GetWindow().SetFocusOwner(&surface);
    surface.FocusLeft.Connect([this] { log.push_back("surface.FocusLeft"); });
    Watch(text);
    Watch(browse);
    Watch(list);
  }
  // Each handler keeps its own copy of the name, because the local is gone once Watch returns and
  // the events come later. Putting the name before the event lets one log show the order across
  // several controls.
  void Watch(Control& control) {
    const std::string name = control.Name();
    control.GotFocus.Connect([this, name] { log.push_back(name + ".GotFocus"); });
    control.LostFocus.Connect([this, name] { log.push_back(name + ".LostFocus"); });
    control.MouseDown.Connect([this, name](MouseButton, ShiftState, float, float) { log.push_back(name + ".MouseDown"); });
    control.Click.Connect([this, name] { log.push_back(name + ".Click"); });
    control.DblClick.Connect([this, name] { log.push_back(name + ".DblClick"); });
    control.MouseUp.Connect([this, name](MouseButton, ShiftState, float, float) { log.push_back(name + ".MouseUp"); });
  }
  WindowSystem system;
  Window form;
  Window surface;
  TextBox text;
  CommandButton browse;
  ListBox list;
  std::vector<std::string> log;
};

// LostFocus handlers of the editor have finished by the time the button's Click runs. The log has
// no "surface.FocusLeft", since both controls sit on the surface.
TEST_F(FocusClickTest, TheOldControlsLostFocusComesBeforeTheButtonsClickAndClickBeforeMouseUp) {
  text.SetFocus();
  log.clear();
  browse.UserClick();
  EXPECT_EQ(log, (std::vector<std::string>{"txtBox.LostFocus", "cmdBrowse.GotFocus", "cmdBrowse.MouseDown",
                                           "cmdBrowse.Click", "cmdBrowse.MouseUp"}));
  EXPECT_TRUE(browse.HasFocus());
}

// The log is not cleared here, so it also holds the two moves before the click. Without a parent,
// the list is tied to the surface by its focus owner alone, and still "surface.FocusLeft" appears
// at neither crossing.
TEST_F(FocusClickTest, ClickingTheButtonWhileTheOwnedPopupHasTheFocusIsNoFocusLossOfTheSurface) {
  list.AddItem("x");
  text.SetFocus();
  list.GetWindow().SetParent(nullptr);  // shown as a top-level pop-up
  list.SetFocus();
  browse.UserClick();
  EXPECT_EQ(log, (std::vector<std::string>{"txtBox.GotFocus", "txtBox.LostFocus", "lstBox.GotFocus", "lstBox.LostFocus",
                                           "cmdBrowse.GotFocus", "cmdBrowse.MouseDown", "cmdBrowse.Click",
                                           "cmdBrowse.MouseUp"}));
}

// The editor already has the focus, so no focus events mix in. The second press raises DblClick in
// place of another MouseDown and Click.
TEST_F(FocusClickTest, ADoubleClickIsAClickThenDblClickAndASecondMouseUp) {
  text.SetFocus();
  log.clear();
  text.UserDblClick();
  EXPECT_EQ(log, (std::vector<std::string>{"txtBox.MouseDown", "txtBox.Click", "txtBox.MouseUp", "txtBox.DblClick",
                                           "txtBox.MouseUp"}));
}

// The key raises Click without MouseDown or MouseUp, so code that must also serve the keyboard
// belongs in Click.
TEST_F(FocusClickTest, SpaceOnTheFocusedButtonClicksIt) {
  browse.SetFocus();
  log.clear();
  browse.UserPressKey(kKeySpace);
  EXPECT_EQ(log, (std::vector<std::string>{"cmdBrowse.Click"}));
}

// The empty log also shows that the click did not move the focus, as GotFocus would have been
// recorded.
TEST_F(FocusClickTest, ADisabledControlIgnoresTheUser) {
  browse.SetEnabled(false);
  browse.UserClick();
  text.SetEnabled(false);
  text.UserType("a");
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(text.Text(), "");
}

TEST_F(FocusClickTest, ADisabledSurfaceKeepsTheUserFromTheControlsInsideIt) {
  surface.SetEnabled(false);
  browse.UserClick();
  text.UserType("a");
  EXPECT_TRUE(log.empty());
  EXPECT_TRUE(browse.Enabled());  // its own setting is unchanged
  list.AddItem("x");
  // Disabling follows the window's parent, not the focus owner: the list belongs to the surface's
  // focus group, yet it still takes the click. The log is checked before this because the click
  // fills it.
  list.UserClickItem(0);  // parked on the form, outside the surface
  EXPECT_EQ(list.ListIndex(), 0);
}

// The other window is a sibling of the surface with no focus owner set, so the focus really leaves
// the group. The control hears of it before the surface does.
TEST_F(FocusClickTest, LeavingTheControlForAnotherWindowIsTheSurfacesFocusLoss) {
  Window elsewhere(system, &form);
  text.SetFocus();
  log.clear();
  system.SetFocus(&elsewhere);
  EXPECT_EQ(log, (std::vector<std::string>{"txtBox.LostFocus", "surface.FocusLeft"}));
}

// No SetFocusOwner call is made for this box: being created on the surface is enough, and neither
// later change of parent undoes it.
TEST_F(FocusClickTest, AControlMadeOnTheSurfaceStaysInItsFocusGroupWhereverItsWindowGoes) {
  TextBox memo("txtList", surface, true);
  text.SetFocus();
  memo.GetWindow().SetParent(&form);
  memo.GetWindow().SetParent(nullptr);  // shown as a top-level pop-up
  memo.SetFocus();
  text.SetFocus();
  EXPECT_EQ(std::count(log.begin(), log.end(), "surface.FocusLeft"), 0);
}

TEST(ControlGeometryTest, TwipsSetTheWindowsPixelsAndObserversHearEachKindOfChange) {
  WindowSystem system;
  Window form(system);
  TextBox box("txtBox", form);
  Window other(system, &form);
  std::vector<ControlChange> heard;
  box.AddObserver([&](const Control&, ControlChange change) { heard.push_back(change); });

  box.Move(150, 300, 1500, 22.5);
  EXPECT_EQ(box.GetWindow().Position(), (PixelPoint{10, 20}));
  EXPECT_EQ(box.GetWindow().WidthPx(), 100);
  // 22.5 twips are 1.5 pixels, and the window takes 2. Reading the height back from the pixels
  // would give 30, which is why the control keeps the twips itself.
  EXPECT_EQ(box.GetWindow().HeightPx(), 2);
  EXPECT_DOUBLE_EQ(box.Height(), 22.5);  // the twips asked for are kept

  box.SetVisible(false);
  box.GetWindow().SetParent(nullptr);
  box.ZOrder(0);  // top-level: no siblings to reorder
  box.GetWindow().SetParent(&form);
  box.ZOrder(1);
  // ZOrder(1) puts the window last among the form's children; the sibling window gives it
  // something to be ordered against.
  EXPECT_EQ(form.Children().back(), &box.GetWindow());
  EXPECT_FALSE(box.Visible());
  // Move changes four values but is heard once, and ZOrder on the parentless window is not heard
  // at all, which leaves five changes from six calls.
  EXPECT_EQ(heard, (std::vector<ControlChange>{ControlChange::Geometry, ControlChange::Visibility, ControlChange::Parent, ControlChange::Parent,
                                               ControlChange::ZOrder}));
}

}  // namespace
}  // namespace propsheet
