/*
 * Breaks a label's caption into lines and, with auto size on, derives the control's size from
 * them. LinesWithin does the breaking for both Lines and AdjustSize, splitting first at line
 * breaks and then, for a finite width, at blanks. Setters that affect the layout end in
 * ReapplySize, which reaches AdjustSize through the base class's geometry path.
 */
#include "platform/controls/label.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/system/colors.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"

namespace propsheet {

namespace {

std::vector<std::string> SplitAtLineBreaks(const std::string& text) {
  std::vector<std::string> lines(1);
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '\r' || c == '\n') {
      // Counts CR LF as one break, so the pair adds one line, not two; a text that ends in a break
      // gets an empty last line.
      if (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      lines.emplace_back();
    } else {
      lines.back().push_back(c);
    }
  }
  return lines;
}

Error InvalidValue(const char* what) {
  return Error(kErrInvalidPropertyValue, "Invalid property value", std::string("Label.") + what);
}

}  // namespace

Label::Label(std::string name, Window& parent)
    : ColoredControl(std::move(name), parent, SystemColorValue(kColorButtonFace), SystemColorValue(kColorButtonText)) {}

void Label::SetCaption(std::string caption) {
  caption_ = std::move(caption);
  NotifyChanged(ControlChange::Text);
  ReapplySize();
}

void Label::SetAutoSize(bool on) {
  auto_size_ = on;
  ReapplySize();
}

void Label::SetWordWrap(bool on) {
  word_wrap_ = on;
  NotifyChanged(ControlChange::Text);
  ReapplySize();
}

void Label::SetBackStyle(int16_t style) {
  if (style != 0 && style != 1) throw InvalidValue("BackStyle");
  back_style_ = style;
  NotifyChanged(ControlChange::Appearance);
}

void Label::SetAlignment(int16_t alignment) {
  if (alignment < 0 || alignment > 2) throw InvalidValue("Alignment");
  alignment_ = alignment;
  NotifyChanged(ControlChange::Appearance);
}

std::vector<std::string> Label::Lines() const {
  return LinesWithin(word_wrap_ ? Width() : std::numeric_limits<double>::infinity());
}

std::vector<std::string> Label::LinesWithin(double width) const {
  std::vector<std::string> result;
  for (const std::string& paragraph : SplitAtLineBreaks(caption_)) {
    if (!std::isinf(width) && !paragraph.empty()) {
      std::string line;
      size_t start = 0;
      while (start <= paragraph.size()) {
        size_t blank = paragraph.find(' ', start);
        std::string word = paragraph.substr(start, blank == std::string::npos ? std::string::npos : blank - start);
        std::string candidate = line.empty() ? word : line + " " + word;
        // Only a non-empty line wraps, so a word wider than width stands whole on its own line. At
        // 100 twips per character and width 500, "ab cd ef" gives "ab cd" (exactly 500 still fits)
        // and "ef".
        if (!line.empty() && TextWidth(candidate) > width) {
          result.push_back(line);
          line = word;
        } else {
          line = candidate;
        }
        if (blank == std::string::npos) break;
        start = blank + 1;
      }
      result.push_back(line);
    } else {
      result.push_back(paragraph);
    }
  }
  return result;
}

void Label::AdjustSize(double& width, double& height) {
  if (!auto_size_) return;
  // Uses the width passed in, since Width() holds the old one until ApplyGeometry stores the new.
  std::vector<std::string> lines = LinesWithin(word_wrap_ ? width : std::numeric_limits<double>::infinity());
  double line_height = TextHeight("A");
  if (!word_wrap_) {
    width = 0;
    for (const std::string& line : lines) width = std::max(width, TextWidth(line));
  }
  // An empty caption yields one empty line, so it still gets the height of one line.
  height = line_height * static_cast<double>(lines.size());
}

}  // namespace propsheet
