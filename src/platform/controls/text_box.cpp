/*
 * Edits text stored as UTF-8 while selection positions and lengths count code points, so methods
 * decode the text before they index into it. Typed characters pass through HandleKeyPress and
 * ReplaceSelectionByUser, which applies the length limit, to ReplaceRange, which makes the edit,
 * moves the caret and raises Change. Deletions and SetSelText go straight to ReplaceRange, and
 * SetText replaces everything without using it. Neither SetText nor SetSelText checks the limit or
 * the lock.
 */
#include "platform/controls/text_box.h"

#include <algorithm>

#include "platform/system/colors.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"

namespace propsheet {

namespace {

// Malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(const std::string& s) {
  std::u32string out;
  size_t i = 0;
  while (i < s.size()) {
    auto byte = static_cast<unsigned char>(s[i]);
    // The lead byte tells how many continuation bytes follow; -1 marks a byte that cannot start a
    // character.
    int extra = byte < 0x80 ? 0 : (byte >> 5) == 0x6 ? 1 : (byte >> 4) == 0xE ? 2 : (byte >> 3) == 0x1E ? 3 : -1;
    char32_t c = extra == 0 ? byte : extra == 1 ? (byte & 0x1F) : extra == 2 ? (byte & 0x0F) : (byte & 0x07);
    // Checks that the whole sequence is there before the loop reads ahead.
    bool ok = extra >= 0 && i + extra < s.size();
    for (int k = 1; ok && k <= extra; ++k) {
      auto next = static_cast<unsigned char>(s[i + k]);
      if ((next & 0xC0) != 0x80) ok = false;
      // Each continuation byte adds six bits: E2 82 AC goes from 0x2 to 0x82 to 0x20AC.
      c = (c << 6) | (next & 0x3F);
    }
    if (!ok) {
      out.push_back(U'\uFFFD');
      // Skips a single byte, so decoding picks up again at the next possible lead byte. A cut-off
      // E2 82 therefore gives two U+FFFD.
      ++i;
      continue;
    }
    out.push_back(c);
    i += extra + 1;
  }
  return out;
}

// Picks the shortest form for each code point: U+00E9 becomes C3 A9.
std::string EncodeUtf8(const std::u32string& s) {
  std::string out;
  for (char32_t c : s) {
    if (c < 0x80) {
      out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
      out.push_back(static_cast<char>(0xC0 | (c >> 6)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
      out.push_back(static_cast<char>(0xE0 | (c >> 12)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
      out.push_back(static_cast<char>(0xF0 | (c >> 18)));
      out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
      out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
  }
  return out;
}

constexpr KeyAscii kCharBackspace = 8;
constexpr KeyAscii kCharLineFeed = 10;
constexpr KeyAscii kCharReturn = 13;

}  // namespace

TextBox::TextBox(std::string name, Window& parent, bool multi_line)
    : BorderedControl(std::move(name), parent, SystemColorValue(kColorWindow), SystemColorValue(kColorWindowText),
                      "TextBox"),
      multi_line_(multi_line) {}

// Decodes the whole text on each call, so loops should keep the result.
int32_t TextBox::Length() const { return static_cast<int32_t>(DecodeUtf8(text_).size()); }

void TextBox::SetText(std::string text) {
  text_ = std::move(text);
  // The old selection may lie beyond the new text, so it goes back to the start.
  sel_start_ = 0;
  sel_length_ = 0;
  NotifyChanged(ControlChange::Text);
  NotifyChanged(ControlChange::Selection);
  Change();
}

std::string TextBox::DisplayText() const {
  // Masking applies to single-line boxes only.
  if (multi_line_ || password_char_.empty()) return text_;
  std::string shown;
  for (int32_t i = 0, n = Length(); i < n; ++i) shown += password_char_;
  return shown;
}

void TextBox::SetSelStart(int32_t start) {
  sel_start_ = std::clamp(start, 0, Length());
  sel_length_ = 0;
  NotifyChanged(ControlChange::Selection);
}

void TextBox::SetSelLength(int32_t length) {
  // Limited to what follows the start: with 10 characters and start 7, a length of 5 becomes 3.
  sel_length_ = std::clamp(length, 0, Length() - sel_start_);
  NotifyChanged(ControlChange::Selection);
}

std::string TextBox::SelText() const {
  std::u32string chars = DecodeUtf8(text_);
  // substr throws when the start is past the end, so code that changes text_ must keep sel_start_
  // within it.
  return EncodeUtf8(chars.substr(sel_start_, sel_length_));
}

void TextBox::SetSelText(const std::string& text) { ReplaceRange(sel_start_, sel_length_, DecodeUtf8(text)); }

void TextBox::SetMaxLength(int32_t length) {
  if (length < 0) throw Error(kErrInvalidPropertyValue, "Invalid property value", "TextBox.MaxLength");
  // 0 means no limit. Text that is already longer is not cut.
  max_length_ = length;
  NotifyChanged(ControlChange::Text);
}

void TextBox::SetPasswordChar(std::string character) {
  std::u32string chars = DecodeUtf8(character);
  // Only the first character counts; an empty string turns masking off.
  password_char_ = chars.empty() ? std::string() : EncodeUtf8(chars.substr(0, 1));
  NotifyChanged(ControlChange::Text);
}

void TextBox::SetLocked(bool locked) {
  locked_ = locked;
  NotifyChanged(ControlChange::Text);
}

void TextBox::SetScrollBars(int16_t bars) {
  if (bars < 0 || bars > 3) throw Error(kErrInvalidPropertyValue, "Invalid property value", "TextBox.ScrollBars");
  scroll_bars_ = bars;
  NotifyChanged(ControlChange::Appearance);
}

void TextBox::UserType(const std::string& text) {
  for (char32_t c : DecodeUtf8(text)) UserKeyPress(static_cast<KeyAscii>(c));
}

void TextBox::HandleKeyPress(KeyAscii ascii) {
  if (ascii == kCharReturn || ascii == kCharLineFeed) {
    // Enter, and Ctrl+Enter (a line feed), break the line of a multi-line box;
    // a single-line box has no use for either and beeps.
    if (multi_line_ && !locked_) {
      // The break takes two characters of the length limit.
      ReplaceSelectionByUser(U"\r\n");
    } else if (!multi_line_) {
      System().Beep();
    }
    return;
  }
  if (locked_) return;
  if (ascii == kCharBackspace) {
    if (sel_length_ > 0) {
      ReplaceRange(sel_start_, sel_length_, U"");
    } else if (sel_start_ > 0) {
      std::u32string chars = DecodeUtf8(text_);
      // A CR LF pair goes as one: in "a\r\nb" with the caret at 3, both characters are removed and
      // the caret lands at 1.
      bool line_break = sel_start_ >= 2 && chars.compare(sel_start_ - 2, 2, U"\r\n") == 0;
      int32_t width = line_break ? 2 : 1;
      ReplaceRange(sel_start_ - width, width, U"");
    }
    return;
  }
  if (ascii < 32 || ascii == 127) return;  // other control characters type nothing
  ReplaceSelectionByUser(std::u32string(1, static_cast<char32_t>(ascii)));
}

void TextBox::HandleKeyDown(KeyCode& key, int16_t /*shift*/) {
  int32_t caret = sel_start_ + sel_length_;
  switch (key) {
    // With a selection, Left and Right only collapse it to its start or end. Otherwise they move
    // by one, and SetSelStart clamps at the ends of the text.
    case kKeyLeft: SetSelStart(sel_length_ > 0 ? sel_start_ : sel_start_ - 1); break;
    case kKeyRight: SetSelStart(sel_length_ > 0 ? caret : caret + 1); break;
    case kKeyHome: SetSelStart(0); break;
    case kKeyEnd: SetSelStart(Length()); break;
    case kKeyDelete:
      if (locked_) break;
      if (sel_length_ > 0) {
        ReplaceRange(sel_start_, sel_length_, U"");
      } else if (sel_start_ < Length()) {
        std::u32string chars = DecodeUtf8(text_);
        // compare shortens its range at the end of the text, so this also works on the last
        // character.
        bool line_break = chars.compare(sel_start_, 2, U"\r\n") == 0;
        ReplaceRange(sel_start_, line_break ? 2 : 1, U"");
      }
      break;
    default: break;
  }
}

void TextBox::ReplaceSelectionByUser(const std::u32string& inserted) {
  // The selected characters are about to go, so they do not count: with limit 5, length 5 and 2
  // selected, 2 characters fit and 3 are refused as a whole.
  if (max_length_ > 0 && Length() - sel_length_ + static_cast<int32_t>(inserted.size()) > max_length_) {
    System().Beep();
    return;
  }
  ReplaceRange(sel_start_, sel_length_, inserted);
}

void TextBox::ReplaceRange(int32_t start, int32_t length, const std::u32string& inserted) {
  std::u32string chars = DecodeUtf8(text_);
  start = std::clamp(start, 0, static_cast<int32_t>(chars.size()));
  length = std::clamp(length, 0, static_cast<int32_t>(chars.size()) - start);
  chars.replace(start, length, inserted);
  std::string text = EncodeUtf8(chars);
  // The caret ends up after the inserted text, with nothing selected.
  sel_start_ = start + static_cast<int32_t>(inserted.size());
  sel_length_ = 0;
  NotifyChanged(ControlChange::Selection);
  // Replacing text with the same text, such as typing "a" over a selected "a", moves the caret but
  // raises no Change.
  if (text == text_) return;
  text_ = std::move(text);
  NotifyChanged(ControlChange::Text);
  Change();
}

}  // namespace propsheet
