#pragma once
// A label: a caption drawn in the label's font, optionally sized to its text
// (AutoSize) and wrapped at blanks within its width (WordWrap).
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/colored_control.h"

namespace propsheet {

class Label : public ColoredControl {
 public:
  Label(std::string name, Window& parent);

  std::string Kind() const override { return "Label"; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

  // With AutoSize the label takes the size of its caption: one line per
  // explicit line break, as wide as the widest; with WordWrap as well, the
  // width stays and the height fits the wrapped lines.
  bool AutoSize() const { return auto_size_; }
  void SetAutoSize(bool on);
  bool WordWrap() const { return word_wrap_; }
  void SetWordWrap(bool on);

  // 0 transparent, 1 opaque; other values raise 380.
  int16_t BackStyle() const { return back_style_; }
  void SetBackStyle(int16_t style);
  // 0 left, 1 right, 2 centre; other values raise 380.
  int16_t Alignment() const { return alignment_; }
  void SetAlignment(int16_t alignment);

  // The caption as it is laid out: split at line breaks and, with WordWrap,
  // at blanks so that each line fits the width (a word wider than the label
  // keeps a line of its own).
  std::vector<std::string> Lines() const;

 protected:
  bool TakesFocusOnClick() const override { return false; }
  void AdjustSize(double& width, double& height) override;

 private:
  std::vector<std::string> LinesWithin(double width) const;

  std::string caption_;
  bool auto_size_ = false;
  bool word_wrap_ = false;
  int16_t back_style_ = 1;
  int16_t alignment_ = 0;
};

}  // namespace propsheet
