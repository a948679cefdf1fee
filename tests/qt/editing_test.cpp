// Editing in a shown sheet through the real widgets: the line edit over the
// value cell, its keys, the spin arrows and the check box.
#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QToolButton>

#include "platform/controls/text_box.h"
#include "qt/editor_views.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Drives real mouse and key events through a shown sheet and checks three places for the outcome:
// the property's value, the grid's text and the Qt editor. Three rows of one category (a 16-bit
// integer, a ranged long and a boolean drawn as a check box) are the shared state. A click on a
// value cell opens the editor, typed text waits there, and Return, Down or the loss of focus
// writes it to the property, while Escape and scrolling do not. Tests that need more rows add them
// after the form is shown, and one of them destroys the sheet itself.
class QtEditingTest : public QtSheetTest {
 protected:
  // The rows are in place before ShowForm, so the first click already finds them. Count starts at
  // 3 and Level at 9, one below the top of its range of 0 to 10, which leaves room for one step up
  // before the limit holds.
  void SetUp() override {
    QtSheetTest::SetUp();
    general = AddCategory("General");
    count = general->Properties()->Add("Count", Variant(int16_t{3}), psInteger);
    level = general->Properties()->Add("Level", Variant(int32_t{9}), psLong);
    level->SetRange(Variant(int16_t{0}), Variant(int16_t{10}));
    visible = general->Properties()->Add("Visible", Variant(true), psBoolean);
    visible->SetFormat("checkbox");
    ShowForm();
  }
  // Looks the view up by its core control's name on each call. The cast gives null if that view is
  // not a line edit.
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(widget->ViewOf("txtBox")); }
  void Click(const std::shared_ptr<TProperty>& prop) {
    // The row is asked for at the moment of the click, because adding rows can move a property to
    // another one.
    QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(prop->Row(), ValueColumn));
  }
  std::shared_ptr<TCategory> general;
  std::shared_ptr<TProperty> count, level, visible;
};

TEST_F(QtEditingTest, ClickingAValueOpensTheLineEditWithTheFocusAndTextSelected) {
  Click(count);
  QLineEdit* edit = Editor();
  ASSERT_TRUE(edit->isVisible());
  EXPECT_TRUE(edit->hasFocus());
  EXPECT_EQ(edit->text(), QStringLiteral("3"));
  EXPECT_EQ(edit->selectedText(), QStringLiteral("3"));
  // The editor's geometry is relative to its parent, so the cell's corner is mapped from the grid
  // to the sheet widget before the tops are compared. The 3 pixels of tolerance leave room for
  // borders.
  const QRect cell(gridView().CellOrigin(count->Row(), ValueColumn), QSize(1, 1));
  EXPECT_NEAR(edit->geometry().top(), gridView().mapTo(widget, cell.topLeft()).y(), 3) << "over its own row";
}

TEST_F(QtEditingTest, TypingAndEnterCommitAndRepaintTheCell) {
  Click(count);
  // The opening click left the 3 selected, so typing replaces it. The x does not survive: after
  // Return the value, the cell and the editor agree on 12.
  QTest::keyClicks(Editor(), "12x");
  QTest::keyClick(Editor(), Qt::Key_Return);
  EXPECT_EQ(count->Value().ToLong(), 12);
  EXPECT_EQ(grid().TextMatrix(count->Row(), ValueColumn), "12");
  EXPECT_EQ(Editor()->text(), QStringLiteral("12"));
  EXPECT_TRUE(Editor()->hasFocus());

  std::vector<std::string> errors;
  // The signal passes a pointer, so the handler copies the text during the call instead of keeping
  // the pointer.
  QObject::connect(widget->Signals(), &SheetSignals::editError, [&](std::string* m) { errors.push_back(*m); });
  // Count is a 16-bit integer and 40000 is above its maximum of 32767. The commit must report one
  // error and leave the earlier 12 in the property.
  QTest::keyClicks(Editor(), "40000");
  QTest::keyClick(Editor(), Qt::Key_Return);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0], "Can't update. Count property has invalid data for its type");
  EXPECT_EQ(count->Value().ToLong(), 12);
}

TEST_F(QtEditingTest, EscapeLeavesTheTextUncommittedAndFocusesTheGrid) {
  Click(count);
  QTest::keyClicks(Editor(), "7");
  // Escape takes the focus out of the editor without the commit that other focus losses bring. The
  // property keeps 3 while the editor still shows the typed 7.
  QTest::keyClick(Editor(), Qt::Key_Escape);
  EXPECT_TRUE(gridView().hasFocus());
  EXPECT_EQ(Editor()->text(), QStringLiteral("7"));
  EXPECT_EQ(count->Value().ToLong(), 3);
  // Return on the grid goes back into the editor and reloads it from the property, which is what
  // finally discards the 7.
  QTest::keyClick(&gridView(), Qt::Key_Return);
  EXPECT_EQ(Editor()->text(), QStringLiteral("3"));
}

TEST_F(QtEditingTest, DeleteUpAndDownWorkInTheEditor) {
  Click(count);
  // The whole text is selected after the click, so one Delete empties the editor.
  QTest::keyClick(Editor(), Qt::Key_Delete);
  EXPECT_EQ(Editor()->text(), QString());
  QTest::keyClicks(Editor(), "5");
  // Down without a modifier does two things: it commits the 5 to Count, then selects the next row.
  // The editor now holds Level's 9, so its text must be read after the move.
  QTest::keyClick(Editor(), Qt::Key_Down);
  EXPECT_EQ(count->Value().ToLong(), 5);
  EXPECT_EQ(sheet().SelectedItem(), level);
  EXPECT_EQ(Editor()->text(), QStringLiteral("9"));
  QTest::keyClick(Editor(), Qt::Key_Up);
  EXPECT_EQ(sheet().SelectedItem(), count);
}

TEST_F(QtEditingTest, AltArrowsAndTheSpinButtonsStepWithinTheRange) {
  // Level runs 9, 10, 10, 9, 8 through this test: Alt+Up, an up click stopped by the range, a down
  // click, then Alt+Down. Keys and buttons share one value, so mixing them shows that they step
  // from the same place.
  Click(level);
  auto* spin = qobject_cast<UpDownView*>(widget->ViewOf("UpDown"));
  // Both the cast and the visibility are required here, since the lines below use the pointer and
  // click its buttons.
  ASSERT_TRUE(spin && spin->isVisible());
  EXPECT_TRUE(spin->UpButton()->autoRepeat()) << "held down, the arrows repeat";
  QTest::keyClick(Editor(), Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(level->Value().ToLong(), 10);
  QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
  EXPECT_EQ(level->Value().ToLong(), 10) << "clamped at MaxValue";
  QTest::mouseClick(spin->DownButton(), Qt::LeftButton);
  QTest::keyClick(Editor(), Qt::Key_Down, Qt::AltModifier);
  EXPECT_EQ(level->Value().ToLong(), 8);
  EXPECT_EQ(grid().TextMatrix(level->Row(), ValueColumn), "8");
  EXPECT_TRUE(Editor()->hasFocus()) << "the arrows leave the focus in the editor";
}

TEST_F(QtEditingTest, TheCaretTheUserPlacesChoosesTheTimeUnit) {
  auto alarm = general->Properties()->Add("Alarm", Variant::Date(0.5), psTime);  // 12:00:00
  // The click selects the whole text, so the caret has to be placed after it. Position 4 in
  // 12:00:00 lies behind the first minute digit.
  Click(alarm);
  Editor()->setCursorPosition(4);  // as a click between the minute digits places it
  // Moving the caret in the Qt widget must reach the core box, because the step reads its unit
  // from there. With the caret in the minutes, one step up gives 12:01:00 and selects the 01,
  // ready for the next step.
  EXPECT_EQ(sheet().txtBox()->SelStart(), 4);
  auto* spin = qobject_cast<UpDownView*>(widget->ViewOf("UpDown"));
  QTest::mouseClick(spin->UpButton(), Qt::LeftButton);
  EXPECT_EQ(Editor()->text(), QStringLiteral("12:01:00"));
  EXPECT_EQ(Editor()->selectedText(), QStringLiteral("01"));
}

TEST_F(QtEditingTest, TheCheckBoxTogglesByAClickOnItsPictureAndBySpace) {
  // The picture sits near the cell's top left corner, so this point is 8 pixels in from there
  // instead of the cell's centre that Click uses.
  const QPoint box = gridView().CellOrigin(visible->Row(), ValueColumn) + QPoint(8, 8);
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, box);
  // One click both toggles the value, from True to False, and opens the editor, which then takes
  // the Space that toggles it back.
  EXPECT_FALSE(visible->Value().ToBoolean());
  EXPECT_TRUE(Editor()->isVisible());
  QTest::keyClick(Editor(), Qt::Key_Space);
  EXPECT_TRUE(visible->Value().ToBoolean());
  EXPECT_EQ(Editor()->text(), QStringLiteral("True"));
}

TEST_F(QtEditingTest, AReadOnlyRowShowsNoEditor) {
  count->SetReadOnly(true);
  // Level is clicked first so that an editor is open. The click on the read-only Count then has to
  // hide it and hand the focus to the grid, not merely fail to open one.
  Click(level);
  Click(count);
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_TRUE(gridView().hasFocus());
}

TEST_F(QtEditingTest, APasswordIsNeitherCopiedNorCut) {
  auto secret = general->Properties()->Add("Secret", Variant("swordfish"), psString);
  secret->SetFormat("Password");
  Click(secret);
  EXPECT_EQ(Editor()->echoMode(), QLineEdit::Password);
  // The clipboard is seeded with a known text, so a copy or cut that got through would show as a
  // change. The unchanged core text below shows that the cut removed nothing either.
  QApplication::clipboard()->setText(QStringLiteral("before"));
  QTest::keyClick(Editor(), Qt::Key_C, Qt::ControlModifier);
  QTest::keyClick(Editor(), Qt::Key_X, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("before"));
  EXPECT_EQ(sheet().txtBox()->Text(), "swordfish");
  EXPECT_FALSE(Editor()->acceptDrops());
}

TEST_F(QtEditingTest, HidingTheFocusedEditorMovesNoFocusAndCommitsNothing) {
  // The extra rows make the sheet longer than its window, so that Count can be scrolled out of
  // view.
  for (int i = 0; i < 60; ++i) general->Properties()->Add("More" + std::to_string(i), Variant(int32_t{i}), psLong);
  Settle();
  Click(count);
  QTest::keyClicks(Editor(), "5");
  sheet().fGrid()->UserScroll(5);  // as the wheel scrolls
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_TRUE(sheet().txtBox()->HasFocus()) << "Qt moved its focus, the core did not";
  EXPECT_EQ(count->Value().ToLong(), 3) << "scrolling commits nothing";
  // Back at the top, Level's cell can be clicked again. That click is a real focus loss for the
  // core, so the pending 5 is written now, although the editor was hidden in between.
  sheet().fGrid()->UserScroll(0);
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(level->Row(), ValueColumn));
  EXPECT_EQ(count->Value().ToLong(), 5) << "the focus loss commits the typed text";
}

TEST_F(QtEditingTest, ASheetDestroyedWhileItsEditorHasTheFocusGoesQuietly) {
  Click(count);
  ASSERT_TRUE(Editor()->hasFocus());
  delete widget;  // the host's form closes with the editor open
  // The pointer is cleared because the fixture would otherwise go on holding a deleted widget.
  // Running the event loop then delivers whatever the deletion left queued. The test has no
  // further check: getting through this is the result.
  widget = nullptr;
  QApplication::processEvents();
}

}  // namespace
}  // namespace propsheet::testing
