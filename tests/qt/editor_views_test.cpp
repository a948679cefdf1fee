// The editor widgets follow their core controls, and hand the user's input
// to the controls' input entry points rather than acting on it themselves.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>

#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/image_list.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/text_box.h"
#include "platform/controls/up_down.h"
#include "qt/editor_views.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Takes core controls straight from the sheet, makes them visible and compares them with the Qt
// views found under the same names. Changes run in both directions: a setter on the core control
// must show in the widget, and a key or click on the widget must arrive as core state and core
// events. Counters and lists connected to those events show how often they fire as well as that
// they do. The property added in the setup merely gives the sheet something to show, since the
// tests work on the controls directly.
class EditorViewsTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    AddProperty(AddCategory("General"), "Name", Variant("x"));
    ShowForm();
  }
  template <class W>
  W* View(const char* name) {
    // Gives null when the view is missing or is of another widget class, so a test that checks the
    // result also checks the kind of widget.
    return qobject_cast<W*>(widget->ViewOf(name));
  }
};

TEST_F(EditorViewsTest, TextBoxTypingGoesThroughTheCoreBox) {
  TextBox& box = *sheet().txtBox();
  // Core positions are in twips and the widget's in pixels. At 15 twips per pixel, 300 becomes 20
  // and 2000 becomes 133, the fraction being dropped.
  box.Move(300, 300, 2000, 300);
  box.SetVisible(true);
  box.SetText("ab");
  auto* edit = View<QLineEdit>("txtBox");
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->isVisible());
  EXPECT_EQ(edit->geometry(), QRect(20, 20, 133, 20));
  int changes = 0;
  // Connected after SetText, so the count covers the user's edits alone: two typed letters and one
  // Backspace make 3.
  box.Change.Connect([&] { ++changes; });

  edit->setFocus();
  // End puts the caret behind "ab", so the typed letters are appended wherever the caret was
  // before.
  QTest::keyClick(edit, Qt::Key_End);
  QTest::keyClicks(edit, "cd");
  QTest::keyClick(edit, Qt::Key_Backspace);
  EXPECT_EQ(box.Text(), "abc");
  EXPECT_EQ(edit->text(), QStringLiteral("abc"));
  EXPECT_EQ(changes, 3);
  EXPECT_TRUE(box.HasFocus());

  // From here on it is the core's properties that change, and the shown widget has to follow at
  // once: a password character hides the text, and a lock makes the widget read-only.
  box.SetPasswordChar("*");
  EXPECT_EQ(edit->echoMode(), QLineEdit::Password);
  box.SetLocked(true);
  EXPECT_TRUE(edit->isReadOnly());
  QTest::keyClicks(edit, "z");
  EXPECT_EQ(box.Text(), "abc");  // the core refuses the edit of a locked box
}

TEST_F(EditorViewsTest, TextBoxSelectionFollowsBothWays) {
  TextBox& box = *sheet().txtBox();
  box.SetVisible(true);
  box.SetText("h\xC3\xA9llo w\xF0\x9F\x98\x80rld");  // a two-unit character in Qt's text
  auto* edit = View<QLineEdit>("txtBox");
  // The core counts characters while Qt counts UTF-16 units, so the emoji is one position here and
  // two in the widget. Characters 6 to 8 are the w, the emoji and the r, which Qt holds as four
  // units.
  box.SetSelStart(6);
  box.SetSelLength(3);
  EXPECT_EQ(edit->selectedText(), QString::fromUtf8("w\xF0\x9F\x98\x80r"));
  // The way back: Qt's unit 9 lies behind the emoji's two units at 7 and 8, so the core must
  // report 8. The length stays 2, as neither selected letter needs a second unit.
  edit->setSelection(9, 2);  // "rl", as a mouse drag would select it
  EXPECT_EQ(box.SelStart(), 8);
  EXPECT_EQ(box.SelLength(), 2);
}

TEST_F(EditorViewsTest, MultiLineTextShowsLinesAndKeepsCorePositions) {
  TextBox& box = *sheet().txtList();
  box.SetVisible(true);
  // The line break is two characters in the core and one in the widget. The t of "two" is
  // therefore at core position 5 but at widget position 4, and without a conversion the selection
  // would start one letter late.
  box.SetText("one\r\ntwo");
  auto* edit = View<QPlainTextEdit>("txtList");
  ASSERT_NE(edit, nullptr);
  EXPECT_EQ(edit->toPlainText(), QStringLiteral("one\ntwo"));
  box.SetSelStart(5);
  box.SetSelLength(3);
  EXPECT_EQ(edit->textCursor().selectedText(), QStringLiteral("two"));
}

TEST_F(EditorViewsTest, ListClicksAndKeysMoveTheCoreEntry) {
  ListBox& list = *sheet().lstBox();
  // The entries are added before the list is made visible, and the widget must hold the same
  // three.
  for (const char* entry : {"Red", "Green", "Blue"}) list.AddItem(entry);
  list.Move(0, 0, 1500, 1200);
  list.SetVisible(true);
  auto* view = View<QListWidget>("lstBox");
  ASSERT_EQ(view->count(), 3);
  int clicks = 0;
  list.Click.Connect([&] { ++clicks; });

  // An item's rectangle is given in viewport coordinates, so the click goes to the viewport and
  // not to the list widget itself.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(view->item(1)).center());
  EXPECT_EQ(list.ListIndex(), 1);
  EXPECT_EQ(view->currentRow(), 1);
  QTest::keyClick(view, Qt::Key_Down);
  EXPECT_EQ(list.ListIndex(), 2);
  EXPECT_EQ(view->currentRow(), 2);
  // A mouse click and an arrow key each raise one core Click, which makes 2. This is checked
  // before SetListIndex moves the entry from code.
  EXPECT_EQ(clicks, 2);
  list.SetListIndex(0);
  EXPECT_EQ(view->currentRow(), 0);
}

TEST_F(EditorViewsTest, CheckListTicksGoThroughTheCore) {
  CheckListBox& list = *sheet().lstCheck();
  for (const char* entry : {"Mon", "Tue"}) list.AddItem(entry);
  list.SetVisible(true);
  auto* view = View<QListWidget>("lstCheck");
  std::vector<int32_t> checked;
  list.ItemCheck.Connect([&](int32_t index) { checked.push_back(index); });

  const QRect row = view->visualItemRect(view->item(1));
  // Six pixels in from the row's left edge is on the check mark; the later click near the right
  // edge is on the text.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.left() + 6, row.center().y()));
  EXPECT_TRUE(list.Selected(1));
  EXPECT_EQ(view->item(1)->checkState(), Qt::Checked);
  // A click on the text only makes the entry current.
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, QPoint(row.right() - 4, row.center().y()));
  EXPECT_TRUE(list.Selected(1));
  list.SetSelected(0, true);
  EXPECT_EQ(view->item(0)->checkState(), Qt::Checked);
  // ItemCheck fires for the user's tick of entry 1 and also for SetSelected on entry 0 from code.
  // The click on the text in between adds nothing.
  EXPECT_EQ(checked, (std::vector<int32_t>{1, 0}));
}

TEST_F(EditorViewsTest, CalendarShowsTheCoreDateAndReportsClicks) {
  MonthView& month = *sheet().monthView();
  month.SetValue(CalendarView::SerialOfDate(QDate(2024, 2, 29)));
  month.SetVisible(true);
  auto* view = View<QCalendarWidget>("monthView");
  EXPECT_EQ(view->selectedDate(), QDate(2024, 2, 29));
  std::vector<double> clicked;
  month.DateClick.Connect([&](double date) { clicked.push_back(date); });
  // Emitting the widget's own signal stands in for a click on a day, so the test does not depend
  // on where the calendar draws it.
  emit view->clicked(QDate(2024, 2, 3));
  EXPECT_EQ(month.Value(), CalendarView::SerialOfDate(QDate(2024, 2, 3)));
  EXPECT_EQ(clicked.size(), 1u);
  // Serial dates count days, with day 2 being 1 January 1900. The .75 is a time of day and is
  // dropped, not rounded up to the next date.
  EXPECT_EQ(CalendarView::DateOfSerial(2.75), QDate(1900, 1, 1));
}

TEST_F(EditorViewsTest, BrowseButtonAndSpinArrowsClickTheCoreControls) {
  CommandButton& button = *sheet().cmdBrowse();
  // The picture is taken from the sheet's own image list by key, and the view has to turn it into
  // an icon.
  button.SetPicture(sheet().StdImages()->PictureOf(Variant("dots")));
  button.Move(1500, 300, 255, 240);
  button.SetVisible(true);
  auto* tool = View<QToolButton>("cmdBrowse");
  ASSERT_NE(tool, nullptr);
  EXPECT_FALSE(tool->icon().isNull());
  int clicks = 0;
  button.Click.Connect([&] { ++clicks; });
  QTest::mouseClick(tool, Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  UpDown& spin = *sheet().UpDown();
  spin.Move(0, 0, 255, 300);
  spin.SetVisible(true);
  auto* arrows = static_cast<UpDownView*>(widget->ViewOf("UpDown"));
  ASSERT_NE(arrows, nullptr);
  int ups = 0, downs = 0;
  spin.UpClick.Connect([&] { ++ups; });
  spin.DownClick.Connect([&] { ++downs; });
  QTest::mouseClick(arrows->UpButton(), Qt::LeftButton);
  QTest::mouseClick(arrows->UpButton(), Qt::LeftButton);
  QTest::mouseClick(arrows->DownButton(), Qt::LeftButton);
  // Two steps up and one down leave the value at 1, while the two events are counted separately.
  EXPECT_EQ(spin.Value(), 1);
  EXPECT_EQ(ups, 2);
  EXPECT_EQ(downs, 1);
}

}  // namespace
}  // namespace propsheet::testing
