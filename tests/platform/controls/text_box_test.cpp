/*
 * Drives text boxes through their setters and through simulated typing and key presses, then
 * compares text, caret, events and beeps. Setters act on the text directly, while user input
 * passes the KeyDown and KeyPress handlers, the lock and the length limit first. The fixture puts
 * a single-line and a multi-line box on one form and counts Change for the single-line box alone.
 * Tests that set text beforehand reset that count so that later events stand out.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/container.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/controls/text_box.h"

namespace propsheet {
namespace {

class TextBoxTest : public ::testing::Test {
 protected:
  // The third argument makes memo multi-line. Members are built in declaration order, so the
  // system and the form exist before the boxes placed on them, and changes is already 0 when the
  // handler is connected.
  TextBoxTest() : form(system), box("txtBox", form), memo("txtList", form, true) {
    box.Change.Connect([this] { ++changes; });
  }
  WindowSystem system;
  Window form;
  TextBox box;
  TextBox memo;
  int changes = 0;
};

TEST_F(TextBoxTest, SettingTextRaisesChangeAtOnceAlsoWhenLockedOrUnchanged) {
  std::string seen;
  box.Change.Connect([&] { seen = box.Text(); });
  box.SetLocked(true);
  box.SetText("abc");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(seen, "abc");  // the new text is in place when Change runs
  box.SetText("abc");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(box.SelStart(), 0);
}

TEST_F(TextBoxTest, TypingReplacesTheSelectionAndRaisesChangePerCharacter) {
  box.SetText("hello");
  changes = 0;
  box.SetSelStart(1);
  box.SetSelLength(3);
  EXPECT_EQ(box.SelText(), "ell");
  // E replaces "ell", giving "hEo" with the caret at 2; Y is then inserted, giving "hEYo" and
  // caret 3. Replacing a selection counts as one Change, hence two in all.
  box.UserType("EY");
  EXPECT_EQ(box.Text(), "hEYo");
  EXPECT_EQ(box.SelStart(), 3);
  EXPECT_EQ(changes, 2);
}

TEST_F(TextBoxTest, KeyPressHandlersCanSwallowOrReplaceCharacters) {
  // The handler receives the character by reference: 0 drops it, another value is typed in its
  // place. So "axb" arrives as A, nothing, b.
  box.KeyPress.Connect([](KeyAscii& ascii) {
    if (ascii == 'x') ascii = 0;
    if (ascii == 'a') ascii = 'A';
  });
  box.UserType("axb");
  EXPECT_EQ(box.Text(), "Ab");
}

TEST_F(TextBoxTest, LockedBoxRefusesTypingBackspaceAndDelete) {
  box.SetText("keep");
  box.SetLocked(true);
  changes = 0;
  // With the caret in the middle, Backspace and Delete both have a character to remove, so
  // unchanged text proves the lock and not an empty side.
  box.SetSelStart(2);
  box.UserType("z");
  box.UserPressKey(kKeyBack);
  box.UserPressKey(kKeyDelete);
  EXPECT_EQ(box.Text(), "keep");
  EXPECT_EQ(changes, 0);
}

TEST_F(TextBoxTest, MaxLengthLimitsTypingButNotCodeAndNegativeIsRefused) {
  box.SetMaxLength(3);
  // The first three characters fit; the fourth is refused with a single beep.
  box.UserType("abcd");
  EXPECT_EQ(box.Text(), "abc");
  EXPECT_EQ(system.BeepCount(), 1);
  box.SetText("longer than three");
  EXPECT_EQ(box.Text(), "longer than three");

  try {
    box.SetMaxLength(-1);
    FAIL() << "negative MaxLength accepted";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kErrInvalidPropertyValue);
  }
  EXPECT_EQ(box.MaxLength(), 3);
}

TEST_F(TextBoxTest, PositionsAndLimitsCountCodePoints) {
  box.SetMaxLength(3);
  // Five bytes but two code points, so the caret is at 2 and the limit of 3 leaves room for z but
  // not for the exclamation mark. The two Backspaces then remove z and the whole three-byte euro
  // sign.
  box.UserType("\xC3\xA9\xE2\x82\xAC");  // e-acute, euro sign
  EXPECT_EQ(box.SelStart(), 2);
  box.UserType("z!");
  EXPECT_EQ(box.Text(), "\xC3\xA9\xE2\x82\xAC" "z");
  box.UserPressKey(kKeyBack);
  box.UserPressKey(kKeyBack);
  EXPECT_EQ(box.Text(), "\xC3\xA9");
}

TEST_F(TextBoxTest, PasswordCharacterMasksEachCodePointOfTheDisplayOnly) {
  box.SetPasswordChar("*");
  box.SetText("p\xC3\xA4ss");
  EXPECT_EQ(box.DisplayText(), "****");
  EXPECT_EQ(box.Text(), "p\xC3\xA4ss");
}

TEST_F(TextBoxTest, EnterBreaksTheLineOfAMultiLineBoxAndBeepsInASingleLineBox) {
  struct Case {
    ShiftState shift;
    const char* name;
  };
  for (Case c : {Case{0, "Enter"}, Case{kCtrlMask, "Ctrl+Enter"}}) {
    SCOPED_TRACE(c.name);
    memo.SetText("ab");
    memo.SetSelStart(1);
    memo.UserPressKey(kKeyReturn, c.shift);
    // The line break is stored as two characters, which is why the caret moves from 1 to 3.
    EXPECT_EQ(memo.Text(), "a\r\nb");
    EXPECT_EQ(memo.SelStart(), 3);
  }
  box.SetText("ab");
  box.UserPressKey(kKeyReturn);
  EXPECT_EQ(box.Text(), "ab");
  // Both boxes share the system's beep count, so a total of 1 also shows that the multi-line box
  // did not beep.
  EXPECT_EQ(system.BeepCount(), 1);
}

TEST_F(TextBoxTest, ASheetThatSwallowsPlainEnterStillGetsCtrlEnterLineBreaks) {
  // Plain Enter types 13, Ctrl+Enter types a line feed (10).
  memo.KeyPress.Connect([](KeyAscii& ascii) {
    if (ascii == 13) ascii = 0;
  });
  memo.SetText("ab");
  memo.SetSelStart(2);
  memo.UserPressKey(kKeyReturn);
  EXPECT_EQ(memo.Text(), "ab");
  memo.UserPressKey(kKeyReturn, kCtrlMask);
  EXPECT_EQ(memo.Text(), "ab\r\n");
}

TEST_F(TextBoxTest, BackspaceAndDeleteRemoveAWholeLineBreak) {
  memo.SetText("a\r\nb");
  memo.SetSelStart(3);
  memo.UserPressKey(kKeyBack);
  EXPECT_EQ(memo.Text(), "ab");
  memo.SetText("a\r\nb");
  memo.SetSelStart(1);
  memo.UserPressKey(kKeyDelete);
  EXPECT_EQ(memo.Text(), "ab");
}

TEST_F(TextBoxTest, KeyDownRunsBeforeTheBoxsOwnKeysAndCanCancelThem) {
  box.SetText("abc");
  box.SetSelStart(1);
  std::vector<int32_t> caret_seen;
  // The handler sees the caret before the key acts: 1 for Home, then 0 for End, because Home has
  // moved it by then.
  box.KeyDown.Connect([&](KeyCode& key, ShiftState) {
    caret_seen.push_back(box.SelStart());
    if (key == kKeyEnd) key = 0;
  });
  box.UserKeyDown(kKeyHome);
  box.UserKeyDown(kKeyEnd);
  EXPECT_EQ(caret_seen, (std::vector<int32_t>{1, 0}));
  EXPECT_EQ(box.SelStart(), 0);  // End was cancelled
}

TEST_F(TextBoxTest, BorderAndScrollBarSettingsRefuseUnknownValues) {
  memo.SetBorderStyle(0);
  memo.SetScrollBars(2);
  // These values lie just outside the accepted ranges, 0 to 1 here and 0 to 3 for the scroll bars.
  for (int16_t bad : {-1, 2}) {
    EXPECT_THROW(memo.SetBorderStyle(bad), Error) << bad;
  }
  for (int16_t bad : {-1, 4}) {
    EXPECT_THROW(memo.SetScrollBars(bad), Error) << bad;
  }
  EXPECT_EQ(memo.BorderStyle(), 0);
  EXPECT_EQ(memo.ScrollBars(), 2);
}

TEST_F(TextBoxTest, SelectionIsClampedToTheText) {
  box.SetText("abc");
  box.SetSelStart(10);
  EXPECT_EQ(box.SelStart(), 3);
  box.SetSelStart(1);
  // From position 1 only two characters remain, so a length of 10 becomes 2 and the replacement
  // covers "bc".
  box.SetSelLength(10);
  EXPECT_EQ(box.SelLength(), 2);
  box.SetSelText("Z");
  EXPECT_EQ(box.Text(), "aZ");
}

TEST_F(TextBoxTest, ObserversHearTextAndSelectionChanges) {
  std::vector<ControlChange> heard;
  box.AddObserver([&](const Control& control, ControlChange change) {
    EXPECT_EQ(&control, &box);
    heard.push_back(change);
  });
  box.SetText("x");
  EXPECT_EQ(heard, (std::vector<ControlChange>{ControlChange::Text, ControlChange::Selection}));
}

}  // namespace
}  // namespace propsheet
