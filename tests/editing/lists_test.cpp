// The drop-down list and the check list, type-ahead and the next list value,
// driven through the grid's, the editor's and the lists' input.
#include <string>

#include "platform/system/font.h"
#include "popup_fixture.h"

namespace propsheet::testing {
namespace {

using namespace std::string_literals;

class ListTest : public PopupTest {
 protected:
  // "Green" and "Grey" share a first letter so that type-ahead has a choice to make. The numeric
  // values differ from the captions, which shows whether a test stored the value or the shown
  // text.
  std::shared_ptr<TProperty> Colours(psPropertyType type = psDropDownList) {
    return Listed("Colour", type, Variant(int32_t{1}),
                  {{"Red", Variant(int32_t{1})}, {"Green", Variant(int32_t{2})}, {"Grey", Variant(int32_t{3})}});
  }
};

TEST_F(ListTest, TypeAheadShowsTheFirstCaptionAndAFocusLossStoresItsValue) {
  auto colour = Colours();
  auto other = Add("Other", Variant("x"));
  Select(colour);
  // The second "g" does not go on to "Grey": the search starts from the top each time.
  for (int i = 0; i < 2; ++i) {
    grid().UserKeyPress('g');
    EXPECT_EQ(box().Text(), "Green");  // the same first entry again
  }
  box().UserKeyPress('x');  // no entry: nothing changes, the key is swallowed
  EXPECT_EQ(box().Text(), "Green");
  // Type-ahead changes only the editor's text; the property keeps 1 until the text is committed.
  EXPECT_EQ(colour->Value().ToLong(), 1);
  // The entries have no keys: the caption names the entry whose value is stored.
  grid().UserClick(other->Row(), ValueColumn);
  // The type is checked too, because storing the shown caption would leave a string here.
  EXPECT_EQ(colour->Value().Type(), VarType::Long);
  EXPECT_EQ(colour->Value().ToLong(), 2);
}

TEST_F(ListTest, TypeAheadOnABooleanStoresTrueWhenTheRowIsLeft) {
  auto flag = Add("Flag", Variant(false), psBoolean);
  auto other = Add("Other", Variant("x"));
  Select(flag);
  // No list entries were added, yet the letter is completed to a caption, so a Boolean brings its
  // own entries.
  grid().UserKeyPress('t');
  EXPECT_EQ(box().Text(), "True");
  grid().UserClick(other->Row(), ValueColumn);
  EXPECT_TRUE(flag->Value().ToBoolean());
}

TEST_F(ListTest, OpenListShowsTheCurrentEntryAndItsHeightFollowsItemHeight) {
  auto colour = Colours();
  Open(colour);
  ASSERT_TRUE(list().Visible());
  EXPECT_TRUE(sheet->PopupOpen());
  EXPECT_EQ(list().ListCount(), 3);
  EXPECT_EQ(list().ListIndex(), 0);
  EXPECT_TRUE(list().HasFocus());
  EXPECT_EQ(list().VisibleLines(), 4);  // three entries and one blank line
  list().UserPressKey(kKeyEscape);
  // Adds 17 entries to the three there are. With 20 the list stops growing at eight lines, where
  // one line per entry plus a blank would need 21.
  for (int i = 4; i <= 20; ++i) colour->ListValues()->Add(Variant(i), "Entry " + std::to_string(i));
  Open(colour);
  EXPECT_EQ(list().VisibleLines(), 8);
}

// Lines of a huge font need more than a 16-bit height holds: both lists
// still open, as tall as a height can be, and keep their keys.
TEST_F(ListTest, ListsOfAHugeFontOpenAtTheTallestHeight) {
  // A font this large makes a few lines taller than 32767, the most a signed 16-bit height can
  // hold.
  sheet->SetFont(std::make_shared<Font>("Sans Serif", 400, true));
  for (psPropertyType type : {psDropDownList, psDropDownCheckList}) {
    SCOPED_TRACE(type);
    // Both properties stay in the same category, so each needs its own caption.
    auto prop = Listed(type == psDropDownList ? "List" : "Checks", type, Variant(int32_t{1}),
                       {{"One", Variant(int32_t{1})}, {"Two", Variant(int32_t{2})}, {"Three", Variant(int32_t{3})}});
    // The cast gives both branches of the conditional the common type Control&, so one set of
    // checks serves both kinds of list.
    Control& popup = type == psDropDownList ? static_cast<Control&>(list()) : checks();
    EXPECT_NO_THROW(Open(prop));
    // Three entries and the blank line make four lines. If they fitted into 32767, the checks
    // below would pass without reaching the limit.
    ASSERT_GT(4 * popup.TextHeight("A"), 32767) << "the font is not large enough to show the fault";
    EXPECT_TRUE(popup.Visible());
    EXPECT_LE(popup.Height(), 32767);
    EXPECT_GE(popup.Height(), popup.TextHeight("A"));
    popup.UserPressKey(kKeyEscape);
    EXPECT_FALSE(popup.Visible());
  }
}

TEST_F(ListTest, ListKeysMoveTheEditorTextAndEnterOrEscapeEndTheList) {
  auto colour = Colours();
  Open(colour);
  // Enter on an entry that was not moved to starts the edit again instead of committing, which is
  // why the last event is EnterEditMode and the list stays open.
  list().UserPressKey(kKeyReturn);  // not moved: nothing to store
  EXPECT_TRUE(list().Visible());
  EXPECT_EQ(editHost.log.back(), "EnterEditMode:Colour");
  list().UserPressKey(kKeyDown);
  // The list opens on Red at index 0, so two steps down reach Grey at index 2. Each step is shown
  // in the editor but not stored yet.
  list().UserPressKey(kKeyDown);
  EXPECT_EQ(box().Text(), "Grey");
  list().UserPressKey(kKeyDown);  // at the last entry nothing changes
  EXPECT_EQ(box().Text(), "Grey");
  list().UserPressKey(kKeyUp);
  EXPECT_EQ(box().Text(), "Green");
  list().UserPressKey(kKeyReturn);
  EXPECT_EQ(colour->Value().ToLong(), 2);
  EXPECT_FALSE(list().Visible());
  EXPECT_FALSE(sheet->PopupOpen());
  EXPECT_EQ(ValueText(*colour), "Green");

  Open(colour);
  list().UserPressKey(kKeyDown);
  // Down had already put "Grey" into the editor. Escape must close the list without committing
  // that text, so Green's value 2 remains.
  list().UserPressKey(kKeyEscape);
  EXPECT_FALSE(list().Visible());
  EXPECT_FALSE(sheet->PopupOpen());
  EXPECT_EQ(colour->Value().ToLong(), 2);
}

TEST_F(ListTest, AClickOnAnEntryStoresItsValueAndClosesTheList) {
  auto colour = Colours(psCombo);
  Select(colour);
  PressButton();
  ASSERT_TRUE(list().Visible());
  // Items count from 0, so this is Grey, whose value is 3. Unlike the keys, a click stores at once
  // and needs no Enter.
  list().UserClickItem(2);
  EXPECT_EQ(colour->Value().ToString(), "3");
  EXPECT_FALSE(list().Visible());
  EXPECT_TRUE(box().Visible());
}

TEST_F(ListTest, AComboStoresTheTextTypedIntoItsEditor) {
  auto colour = Colours(psCombo);
  // "Teal" is in no entry. A combo takes the text itself as the value, where a plain drop-down
  // list looks for a matching entry.
  Enter(colour, "Teal");
  EXPECT_EQ(colour->Value().ToString(), "Teal");
}

TEST_F(ListTest, DoubleClickStoresTheEntryAfterTheShownCaption) {
  struct Case {
    std::string shown;
    std::string stored;
  };
  // The next entry is found from the caption in the editor and wraps at the end: "Z" leads to "x"
  // and "X" to "y". A text that matches no caption starts at the first entry.
  for (const Case& c : {Case{"Z", "x"}, Case{"X", "y"}, Case{"nothing like it", "x"}}) {
    sheet->Clear();
    // Clearing the sheet takes the category with it, so a new one is needed before the next
    // property can be added.
    general = AddCategory("General");
    auto prop = Listed("Letter", psDropDownList, Variant(c.shown),
                       {{"X", Variant("x")}, {"Y", Variant("y")}, {"Z", Variant("z")}});
    Select(prop);
    // Sets the shown text directly, so that the step depends on the caption under test and not on
    // how the stored value is displayed.
    box().SetText(c.shown);
    grid().UserDblClick(prop->Row(), ValueColumn);
    EXPECT_EQ(prop->Value().ToString(), c.stored) << c.shown;
  }
}

class CheckListTest : public PopupTest {
 protected:
  // The value is the set of ticked entries, given by their values and not their captions, joined
  // with NUL characters when there is more than one.
  std::shared_ptr<TProperty> Letters(const std::string& value) {
    return Listed("Letters", psDropDownCheckList, Variant(value),
                  {{"Alpha", Variant("a")}, {"Beta", Variant("b")}, {"Gamma", Variant("c")}});
  }
  // Reads the ticks from the open list in entry order, so a result can be compared with the whole
  // set at once.
  std::vector<bool> Ticks() {
    std::vector<bool> ticks;
    for (int32_t i = 0; i < checks().ListCount(); ++i) ticks.push_back(checks().Selected(i));
    return ticks;
  }
};

TEST_F(CheckListTest, TicksAreStoredAsTheNulJoinedValuesAndTickTheListAgain) {
  auto letters = Letters("");
  Open(letters);
  ASSERT_TRUE(checks().Visible());
  EXPECT_EQ(checks().ListIndex(), -1);
  checks().UserTick(1);
  checks().UserTick(2);
  // The s suffix builds a std::string of the full length. As a plain literal the expected text
  // would end at the NUL and compare as "b". Each tick commits the whole set, in list order.
  EXPECT_EQ(letters->Value().ToString(), "b\0c"s);
  EXPECT_TRUE(checks().Visible());  // the check list stays open while it commits
  checks().UserPressKey(kKeyEscape);
  EXPECT_FALSE(checks().Visible());
  EXPECT_FALSE(sheet->PopupOpen());

  Open(letters);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
  checks().UserPressKey(kKeyEscape);
  // A capital "B" still ticks the entry whose value is "b": the match ignores case.
  letters->SetValue(Variant("B"));
  Open(letters);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, false}));
  checks().UserPressKey(kKeyEscape);
  // Blanks name no entry, so they count as an empty set.
  letters->SetValue(Variant("   "));
  Open(letters);
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, false, false}));
}

TEST_F(CheckListTest, SpaceCommitsTheSetBeforeAndAfterItsTick) {
  auto letters = Letters("a");
  Open(letters);
  // Makes Beta the current entry without ticking it, so that Space has something to tick.
  checks().SetListIndex(1);
  editHost.log.clear();
  checks().UserPressKey(kKeySpace);
  // Space commits twice: first the set as it was, "a", then the set with the new tick. A host that
  // acts on each PropertyChanged must expect the unchanged one.
  EXPECT_EQ(editHost.log, (std::vector<std::string>{"PropertyChanged:Letters=a", "PropertyChanged:Letters=a\0b"s}));
  EXPECT_EQ(letters->Value().ToString(), "a\0b"s);
  // Enter leaves the check list parked, not closed, and gives the grid the focus; Escape closes
  // it.
  checks().UserPressKey(kKeyReturn);
  EXPECT_TRUE(grid().HasFocus());
  EXPECT_TRUE(Parked(checks()));
}

TEST_F(CheckListTest, AHostThatCancelsKeepsTheStoredSet) {
  auto letters = Letters("a");
  editHost.onPropertyChanged = [](const PropertyRef&, Variant&, bool& cancel) { cancel = true; };
  Open(letters);
  checks().UserTick(2);
  EXPECT_EQ(letters->Value().ToString(), "a");
  // The cell must show the stored set again, not the tick the host refused.
  EXPECT_EQ(ValueText(*letters), sheet->GetPropertyDisplayString(letters));
}

TEST_F(CheckListTest, ADoubleClickOpensTheCheckListInsteadOfReplacingTheSet) {
  auto letters = Letters("b\0c"s);
  Select(letters);
  // On a plain drop-down list this gesture stores the next entry, which here would overwrite two
  // ticked values with a single one. Opening the list leaves the set as it is.
  grid().UserDblClick(letters->Row(), ValueColumn);
  EXPECT_EQ(letters->Value().ToString(), "b\0c"s);
  EXPECT_TRUE(checks().Visible());
  EXPECT_EQ(Ticks(), (std::vector<bool>{false, true, true}));
}

}  // namespace
}  // namespace propsheet::testing
