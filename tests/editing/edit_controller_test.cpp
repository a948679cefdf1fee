// When the selected property gets its editor and how the grid's and the
// editor's keys and clicks are routed, through the controls' input only.
#include <gtest/gtest.h>

#include <utility>

#include "editing_fixture.h"
#include "platform/system/font.h"

namespace propsheet::testing {
namespace {

// Gives the tests two neighbouring rows below the General category row, Alpha above Beta, and an
// empty log, so that each expected event list starts with the test's own input.
class EditControllerTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    width = Add("Alpha", Variant(int32_t{120}), psLong);
    height = Add("Beta", Variant(int32_t{80}), psLong);
    log().clear();
  }
  // The log names these two by their captions, Alpha and Beta.
  std::shared_ptr<TProperty> width, height;
};

TEST_F(EditControllerTest, SelectingAPropertyOpensItsEditorWithTheFocus) {
  Select(width);
  EXPECT_EQ(log(), (std::vector<std::string>{"SelectionChanged:Alpha", "EnterEditMode:Alpha"}));
  EXPECT_TRUE(box().Visible());
  EXPECT_TRUE(box().HasFocus());
  EXPECT_EQ(box().Text(), "120");
  EXPECT_EQ(box().SelLength(), 3) << "AutoSelect selects the whole text";
  EXPECT_EQ(sheet->EditRow(), width->Row());
  EXPECT_FALSE(sheet->EditDirty());
}

// The text was not changed, so Enter commits nothing and no PropertyChanged is logged. It still
// runs the whole selection again, which also selects the text anew.
TEST_F(EditControllerTest, EnterRaisesSelectionChangedAndEnterEditModeAgain) {
  Select(width);
  log().clear();
  box().UserPressKey(kKeyReturn);
  EXPECT_EQ(log(), (std::vector<std::string>{"SelectionChanged:Alpha", "EnterEditMode:Alpha"}));
  EXPECT_EQ(box().SelLength(), 3);
}

TEST_F(EditControllerTest, ACancelledEnterEditModeOrAReadOnlyRowLeavesNoEditor) {
  Select(width);
  editHost.onEnterEditMode = [](const PropertyRef&, bool& cancel) { cancel = true; };
  grid().UserClick(height->Row(), ValueColumn);
  EXPECT_FALSE(box().Visible());
  // The handler has to go before the next step, or the missing editor there would be due to the
  // cancel and not to the read-only row.
  editHost.onEnterEditMode = nullptr;

  Select(width);
  height->SetReadOnly(true);
  // Moving onto a read-only row still selects it; just the editor is left out, and the grid takes
  // the focus so that the keys keep working.
  box().UserPressKey(kKeyDown);
  EXPECT_EQ(sheet->SelectedItem(), height);
  EXPECT_FALSE(box().Visible());
  EXPECT_TRUE(grid().HasFocus());
}

TEST_F(EditControllerTest, TypingOnTheGridOpensTheEditorWithThatKey) {
  Select(width);
  box().UserPressKey(kKeyEscape);
  ASSERT_TRUE(grid().HasFocus());
  // Opening the editor selects its whole text, so the key replaces "120" instead of being added to
  // it, and the caret ends up behind it.
  grid().UserKeyPress('7');
  EXPECT_EQ(box().Text(), "7");
  EXPECT_EQ(box().SelStart(), 1);
  EXPECT_TRUE(box().HasFocus());

  sheet->SetAutoSelect(false);
  box().UserPressKey(kKeyEscape);
  // Reopening fills the editor from the stored value, so the uncommitted "7" is gone as well.
  grid().UserKeyPress('8');
  EXPECT_EQ(box().Text(), "120") << "without AutoSelect the key is not put in";
  EXPECT_EQ(box().SelLength(), 0);
}

TEST_F(EditControllerTest, EscapeKeepsTheTextUncommittedAndEnterOnTheGridRefills) {
  Select(width);
  box().UserType("5");
  // Escape just moves the focus to the grid. The typed "5" stays in the editor, neither stored nor
  // dropped, until something refills or commits it.
  box().UserPressKey(kKeyEscape);
  EXPECT_TRUE(grid().HasFocus());
  EXPECT_EQ(box().Text(), "5");
  EXPECT_EQ(width->Value().ToLong(), 120);
  grid().UserPressKey(kKeyReturn);
  EXPECT_EQ(box().Text(), "120");
  EXPECT_EQ(width->Value().ToLong(), 120);

  box().UserPressKey(kKeyEscape);
  grid().UserPressKey(kKeyF2);
  EXPECT_TRUE(box().HasFocus()) << "F2 edits the value";
  EXPECT_EQ(box().SelLength(), 3);
}

TEST_F(EditControllerTest, UpAndDownMoveBetweenRowsCommittingOnTheWay) {
  Select(width);
  box().UserType("5");
  // The commit comes before the move, so the value belongs to the row being left.
  box().UserPressKey(kKeyDown);
  EXPECT_EQ(width->Value().ToLong(), 5);
  EXPECT_EQ(sheet->SelectedItem(), height);
  EXPECT_TRUE(box().HasFocus());
  box().UserPressKey(kKeyDown);
  EXPECT_EQ(sheet->SelectedItem(), height) << "no row below";
  // The first Up returns to Alpha, the second reaches the category row, which is selected but has
  // no editor.
  box().UserPressKey(kKeyUp);
  box().UserPressKey(kKeyUp);
  EXPECT_EQ(sheet->SelectedItem(), general);
  EXPECT_FALSE(box().Visible());
}

TEST_F(EditControllerTest, RequiresEnterBeepsOnUpAndDownAndRestoresOnARowChange) {
  sheet->SetRequiresEnter(true);
  Select(width);
  box().UserType("5");
  // The counter runs on, so the test compares with its value before the key.
  const int beeps = container->Windows().BeepCount();
  box().UserPressKey(kKeyDown);
  EXPECT_EQ(container->Windows().BeepCount(), beeps + 1);
  EXPECT_EQ(sheet->SelectedItem(), width);

  // A host that refuses once leaves the grid focused with the text pending;
  // the grid's own Down then changes the row.
  bool refuse = true;
  // std::exchange returns true once and leaves false behind: the commit by Enter is cancelled, and
  // later ones pass.
  editHost.onPropertyChanged = [&](const PropertyRef&, Variant&, bool& cancel) { cancel = std::exchange(refuse, false); };
  box().UserPressKey(kKeyReturn);
  ASSERT_TRUE(grid().HasFocus());
  log().clear();
  grid().UserPressKey(kKeyDown);
  // The pending "5" is not what gets committed. The old value is sent through the normal commit
  // instead, so the host hears PropertyChanged for the restoring too.
  EXPECT_EQ(log().front(), "PropertyChanged:Alpha=120") << "the value it had when its editor opened";
  EXPECT_EQ(width->Value().ToLong(), 120);
  EXPECT_EQ(sheet->SelectedItem(), height);

  box().UserType("6");
  // RequiresEnter holds back Up, Down and changes of row, but not this: typed text is stored when
  // the focus leaves the control.
  container->Windows().SetFocus(nullptr);
  EXPECT_EQ(height->Value().ToLong(), 6) << "a focus loss before any row change still commits";
}

TEST_F(EditControllerTest, KeysOnACategoryRow) {
  grid().UserClick(general->Row(), NameColumn);
  grid().UserKeyPress('x');
  EXPECT_FALSE(box().Visible());
  grid().UserPressKey(kKeyLeft);
  EXPECT_FALSE(general->Expanded());
  // The category has to be open again before Down, since the property rows below it can be reached
  // only while it is expanded.
  grid().UserPressKey(kKeyRight);
  EXPECT_TRUE(general->Expanded());
  grid().UserPressKey(kKeyDown);
  EXPECT_EQ(sheet->SelectedItem(), width);
  EXPECT_TRUE(box().Visible());
}

TEST_F(EditControllerTest, ScrollingHidesTheEditorAndCommitsNothing) {
  // Enough rows that the grid can scroll at all.
  for (int i = 0; i < 40; ++i) Add("More" + std::to_string(i), Variant(int32_t{i}), psLong);
  Select(width);
  box().UserType("5");
  // The editor is hidden with its text still pending, so being invisible does not mean there is
  // nothing to commit.
  grid().UserScroll(5);
  EXPECT_FALSE(box().Visible());
  EXPECT_EQ(width->Value().ToLong(), 120);
  container->Windows().SetFocus(nullptr);
  EXPECT_EQ(width->Value().ToLong(), 5) << "the typed text waits for the focus loss";
}

TEST_F(EditControllerTest, TheEditorFollowsItsPropertyAfterAResort) {
  auto zeta = AddCategory("A")->Properties()->Add("Zeta", Variant(int32_t{1}), psLong);
  auto aleph = AddCategory("B")->Properties()->Add("Aleph", Variant(int32_t{2}), psLong);
  Select(zeta);
  const int32_t before = zeta->Row();
  // Without category rows the properties are sorted together and Zeta moves, while the grid's
  // current row number stays and now stands for another property.
  sheet->SetShowCategories(false);  // Aleph now sorts before Zeta
  ASSERT_NE(zeta->Row(), before);
  ASSERT_EQ(grid().Row(), before) << "the grid keeps the row number";
  // The commit must go by the property being edited, not by the grid's row number. Checking
  // Aleph's text as well shows that the 9 did not land in another row.
  sheet->UpdateProperty(Variant(int32_t{9}), true);
  EXPECT_EQ(zeta->Value().ToLong(), 9);
  EXPECT_EQ(ValueText(*zeta), "9");
  EXPECT_EQ(ValueText(*aleph), "2");
  EXPECT_EQ(sheet->EditRow(), zeta->Row());
  // One unit of tolerance leaves room for rounding in the conversion to pixels.
  EXPECT_NEAR(box().Top(), sheet->Metrics().EditTop + container->TwipsPerPixelY(), 1);

  // A click on the row the grid still calls current selects what it shows.
  grid().UserClick(before, ValueColumn);
  EXPECT_EQ(sheet->SelectedItem(), sheet->GetRowObject(before));
}

TEST_F(EditControllerTest, TextTypedIntoALockedEditorIsNoValue) {
  auto font = Add("Font", Variant(std::make_shared<Font>()), psFont);
  Select(font);
  box().UserPressKey(kKeyEscape);
  grid().UserKeyPress('q');
  ASSERT_EQ(box().Text(), "q") << "the letter replaces the locked editor's text";
  // Leaving the row would commit pending text, but here it would replace the font with the string
  // "q". The property must still hold its object.
  grid().UserClick(width->Row(), ValueColumn);
  EXPECT_TRUE(font->Value().IsObject());

  auto align = Add("Align", Variant(int32_t{1}), psDropDownList);
  align->ListValues()->Add(Variant(int32_t{1}), "Left", "L");
  align->ListValues()->Add(Variant(int32_t{2}), "Right", "R");
  Select(align);
  box().UserPressKey(kKeyEscape);
  grid().UserKeyPress(' ');  // reopens; a blank is no type-ahead
  // The lower-case text still finds the entry captioned "Right", so the match ignores case, and
  // what is stored is that entry's value, 2.
  box().SetText("right");    // as the type-ahead shows an entry
  container->Windows().SetFocus(nullptr);
  EXPECT_EQ(align->Value().ToLong(), 2) << "committed through the entry whose caption matches";
}

TEST_F(EditControllerTest, TheCheckBoxTogglesBySpaceAndByAClickOnItsPicture) {
  auto visible = Add("Visible", Variant(true), psBoolean);
  visible->SetFormat("checkbox");
  Select(visible);
  // The toggle is stored at once, without Enter or leaving the row.
  box().UserPressKey(kKeySpace);
  EXPECT_FALSE(visible->Value().ToBoolean());
  const double cellLeft = sheet->Metrics().EditLeft;
  // The point lies a little inside the cell's left and top edges, where the picture is drawn. A
  // click given by row and column could not aim at it.
  grid().UserClickAt(cellLeft + 60, grid().RowPos(visible->Row()) + 60);
  EXPECT_TRUE(visible->Value().ToBoolean());
  grid().UserClick(visible->Row(), NameColumn);
  EXPECT_TRUE(visible->Value().ToBoolean()) << "a click elsewhere on the row toggles nothing";
}

TEST_F(EditControllerTest, PopUpListAndBrowseGesturesOpenNothingYet) {
  auto when = Add("When", Variant::Date(45000), psDate);
  Select(when);
  EXPECT_TRUE(sheet->cmdBrowse()->Visible());
  log().clear();
  // The browse action runs (the calendar is not there yet): the second
  // gesture finds the mark set and only clears it.
  sheet->cmdBrowse()->UserClick();
  EXPECT_TRUE(sheet->PopupOpen());
  box().UserPressKey(kKeyDown, kAltMask);
  EXPECT_FALSE(sheet->PopupOpen());
  grid().UserDblClick(when->Row(), ValueColumn);
  EXPECT_EQ(when->Value().ToDate(), 45000);
  EXPECT_EQ(std::count(log().begin(), log().end(), "DblClick"), 1);
  EXPECT_EQ(std::count(log().begin(), log().end(), "PropertyChanged:When=1/15/2023"), 0);
}

}  // namespace
}  // namespace propsheet::testing
