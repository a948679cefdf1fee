#pragma once
// A text box, single-line or multi-line. Positions and lengths count code
// points; a line break in a multi-line box is "\r\n" (two of them).
#include <cstdint>
#include <string>

#include "platform/controls/colored_control.h"

namespace propsheet {

// Its colours are the window's at first.
class TextBox : public BorderedControl {
 public:
  TextBox(std::string name, Window& parent, bool multi_line = false);

  std::string Kind() const override { return multi_line_ ? "MultiLineTextBox" : "TextBox"; }
  bool MultiLine() const { return multi_line_; }

  const std::string& Text() const { return text_; }
  // Raises Change at once, whether or not the text differs and also while
  // the box is locked. The caret goes to the start. MaxLength does not cut
  // text set from code.
  void SetText(std::string text);
  // What the box shows: the text, or one password character per code point.
  std::string DisplayText() const;

  int32_t SelStart() const { return sel_start_; }
  // Clamped to the text; clears the selection.
  void SetSelStart(int32_t start);
  int32_t SelLength() const { return sel_length_; }
  // Clamped to the text after SelStart.
  void SetSelLength(int32_t length);
  std::string SelText() const;
  // Replaces the selection (raises Change); the caret follows the new text.
  void SetSelText(const std::string& text);

  // 0 = no limit. Negative lengths raise 380 (invalid property value).
  int32_t MaxLength() const { return max_length_; }
  void SetMaxLength(int32_t length);
  // One character or empty; ignored by a multi-line box.
  const std::string& PasswordChar() const { return password_char_; }
  void SetPasswordChar(std::string character);
  // A locked box refuses the user's edits; code may still set Text.
  bool Locked() const { return locked_; }
  void SetLocked(bool locked);

  // 0 none (the default), 1 horizontal, 2 vertical, 3 both; other values
  // raise 380. A front end shows them on a multi-line box only.
  int16_t ScrollBars() const { return scroll_bars_; }
  void SetScrollBars(int16_t bars);

  Event<> Change;

  // Types each code point of text as one key press (KeyPress, then the box's
  // own handling of the character).
  void UserType(const std::string& text);

 protected:
  void HandleKeyDown(KeyCode& key, int16_t shift) override;
  void HandleKeyPress(KeyAscii ascii) override;

 private:
  int32_t Length() const;
  // Replaces the selection with text typed by the user, within MaxLength.
  void ReplaceSelectionByUser(const std::u32string& inserted);
  void ReplaceRange(int32_t start, int32_t length, const std::u32string& inserted);

  bool multi_line_;
  std::string text_;
  int32_t sel_start_ = 0;
  int32_t sel_length_ = 0;
  int32_t max_length_ = 0;
  std::string password_char_;
  bool locked_ = false;
  int16_t scroll_bars_ = 0;
};

}  // namespace propsheet
