// The long-text pop-up: lines in and out, Enter, Ctrl+Enter and Escape, and
// arrays edited one element a line.
#include <string>

#include "editing/line_breaks.h"
#include "popup_fixture.h"

namespace propsheet::testing {
namespace {

// Only a full "\r\n" at the very end counts as a line break here. A single call takes off one
// pair, so "a\r\n\r\n" keeps its first pair, and a lone "\n" stays where it is.
TEST(StripTrailingLineBreak, RemovesOneFinalLineBreakOnly) {
  struct Case {
    const char* text;
    const char* stripped;
  };
  for (const Case& c : {Case{"a\r\nb\r\n", "a\r\nb"}, Case{"a\r\n\r\n", "a\r\n"}, Case{"a\r\nb", "a\r\nb"},
                        Case{"", ""}, Case{"\r\n", ""}, Case{"a\n", "a\n"}}) {
    EXPECT_EQ(StripTrailingLineBreak(c.text), c.stripped) << c.text;
  }
}

class LongTextTest : public PopupTest {
 protected:
  // Types the lines into the open pop-up, Ctrl+Enter between them.
  void TypeLines(const std::vector<std::string>& lines) {
    for (size_t i = 0; i < lines.size(); ++i) {
      // The break comes before each line but the first, so an empty last string types nothing
      // after its break: {"a", "b", ""} leaves "a\r\nb\r\n" in the pop-up.
      if (i > 0) longText().UserPressKey(kKeyReturn, kCtrlMask);
      longText().UserType(lines[i]);
    }
  }
  static Variant Lines(std::vector<std::string> lines) {
    VariantArray array;
    for (auto& line : lines) array.emplace_back(std::move(line));
    return Variant(std::move(array));
  }
};

// A plain click in the text box is enough to open this pop-up. Enter stores the text and gives the
// focus back to the box, which stays open on the row.
TEST_F(LongTextTest, OpensOnTheLinesAndEnterStoresWhatCtrlEnterBroke) {
  auto notes = Add("Notes", Variant("one\r\ntwo\r\nthree"), psLongText);
  Select(notes);
  box().UserClick();
  ASSERT_TRUE(longText().Visible());
  EXPECT_TRUE(longText().HasFocus());
  EXPECT_EQ(longText().Text(), "one\r\ntwo\r\nthree");
  EXPECT_EQ(longText().Height(), 8 * longText().TextHeight("A"));
  longText().SetSelStart(0);
  // A length of 100 reaches past the 15 characters of the text, so all of it is selected and the
  // first typed character replaces it.
  longText().SetSelLength(100);
  TypeLines({"a", "b", ""});  // the last Ctrl+Enter leaves a trailing line break
  longText().UserPressKey(kKeyReturn);
  // The typed text was "a\r\nb\r\n"; storing drops the one trailing break.
  EXPECT_EQ(notes->Value().ToString(), "a\r\nb");
  EXPECT_FALSE(longText().Visible());
  EXPECT_TRUE(box().Visible());
  EXPECT_TRUE(box().HasFocus());
}

// The two ways out differ although neither stores. Escape closes the pop-up at once, while a focus
// loss with nothing typed only parks it: it stays visible but lies far above the screen.
TEST_F(LongTextTest, EscapeAndAClickOutsideWithoutTypingStoreNothing) {
  auto notes = Add("Notes", Variant("kept"), psLongText);
  Open(notes);
  longText().UserType("lost");
  longText().UserPressKey(kKeyEscape);
  EXPECT_EQ(notes->Value().ToString(), "kept");
  EXPECT_FALSE(longText().Visible());
  EXPECT_FALSE(sheet->PopupOpen());

  Open(notes);
  ClickOutside();
  EXPECT_TRUE(Parked(longText()));
  EXPECT_EQ(notes->Value().ToString(), "kept");
}

// Once something has been typed, a focus loss stores and closes instead of parking. The typed
// "x\r\n" arrives as "x", so the trailing break is dropped on this path as well as on Enter.
TEST_F(LongTextTest, AClickOutsideStoresTheTypedText) {
  auto notes = Add("Notes", Variant(""), psLongText);
  Open(notes);
  TypeLines({"x", ""});
  ClickOutside();
  EXPECT_EQ(notes->Value().ToString(), "x");
  EXPECT_FALSE(longText().Visible());
}

TEST_F(LongTextTest, AnArrayIsEditedOneElementALine) {
  auto list = Add("Items", Lines({"a", "b", "c"}), psCustom);
  Open(list);
  ASSERT_TRUE(longText().Visible());
  EXPECT_EQ(longText().Text(), "a\r\nb\r\nc");
  // No SetSelStart is needed before this: the test counts on the caret standing at 0 when the
  // pop-up opens, so the length covers the whole text.
  longText().SetSelLength(100);
  // The empty line in the middle is an element of its own: "x\r\n\r\ny" must give three elements,
  // the second an empty string.
  TypeLines({"x", "", "y"});
  longText().UserPressKey(kKeyReturn);
  ASSERT_TRUE(list->Value().IsArray());
  EXPECT_EQ(list->Value().AsArray().size(), 3u);
  EXPECT_EQ(list->Value().AsArray()[1].ToString(), "");

  Open(list);
  longText().SetSelLength(100);
  // Deleting everything must give an array with no elements, not one holding a single empty
  // string.
  longText().UserPressKey(kKeyBack);
  longText().UserPressKey(kKeyReturn);
  ASSERT_TRUE(list->Value().IsArray());
  EXPECT_TRUE(list->Value().AsArray().empty());
}

// The same deletion as for an allowed empty array, but with empty values switched off it ends in
// one reported error, and the property keeps its one element.
TEST_F(LongTextTest, NoLinesAreRefusedWhenEmptyValuesAreNotAllowed) {
  sheet->SetAllowEmptyValues(false);
  auto list = Add("Items", Lines({"a"}), psCustom);
  Open(list);
  longText().SetSelLength(100);
  longText().UserPressKey(kKeyBack);
  longText().UserPressKey(kKeyReturn);
  ASSERT_EQ(editHost.errors.size(), 1u);
  EXPECT_EQ(list->Value().AsArray().size(), 1u);
}

TEST_F(LongTextTest, APasswordIsNeverShownInThePopup) {
  auto secret = Add("Secret", Variant("hunter2"), psLongText);
  secret->SetFormat("Password");
  Open(secret);
  ASSERT_TRUE(longText().Visible());
  // The pop-up opens blank instead of on the value, so a blank text that nobody typed must not be
  // taken for a new value. Otherwise just looking at the property would erase the password.
  EXPECT_EQ(longText().Text(), "");
  ClickOutside();  // nothing typed: the secret stays
  EXPECT_EQ(secret->Value().ToString(), "hunter2");
  grid().UserClick(secret->Row(), ValueColumn);
  // The focus loss above left the pop-up parked, so the first press only closes it and the second
  // opens it again.
  PressButton();
  PressButton();
  ASSERT_TRUE(longText().Visible());
  longText().UserType("new");
  longText().UserPressKey(kKeyReturn);
  EXPECT_EQ(secret->Value().ToString(), "new");
}

}  // namespace
}  // namespace propsheet::testing
