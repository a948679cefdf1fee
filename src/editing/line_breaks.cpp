/*
 * Turns an array of values into one text with a CR LF between lines, and splits such a text back
 * into an array.
 */
#include "editing/line_breaks.h"

#include "editing/value_texts.h"

namespace propsheet {

namespace {
constexpr std::string_view kLineBreak = "\r\n";
}  // namespace

std::string StripTrailingLineBreak(std::string text) {
  if (text.ends_with(kLineBreak)) text.resize(text.size() - kLineBreak.size());
  return text;
}

std::string JoinLines(const VariantArray& lines) {
  std::string text;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) text += kLineBreak;
    text += TextOrEmpty(lines[i]);
  }
  return text;
}

// An empty text gives no lines, but a break at the end gives a last empty one: "a\r\n" becomes "a"
// and "".
VariantArray SplitLines(std::string_view text) {
  VariantArray lines;
  if (text.empty()) return lines;
  size_t start = 0;
  for (size_t brk; (brk = text.find(kLineBreak, start)) != std::string_view::npos; start = brk + kLineBreak.size()) {
    lines.emplace_back(std::string(text.substr(start, brk - start)));
  }
  lines.emplace_back(std::string(text.substr(start)));
  return lines;
}

}  // namespace propsheet
