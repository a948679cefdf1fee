/*
 * Estimates text size without a real font: each character has a fixed width in units, and one unit
 * is an eighth of the font size in pixels. Width takes the widest line, height counts the lines,
 * and both results are in twips.
 */
#include "platform/system/text_measurer.h"

#include <algorithm>
#include <cmath>
#include <string_view>

namespace propsheet {

namespace {

// Decodes one UTF-8 code point at text[i] and advances i; a malformed byte
// counts as one code point of its own.
char32_t NextCodePoint(std::string_view text, size_t& i) {
  const auto byte = [&](size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char lead = byte(i);
  const int extra = lead < 0x80 ? 0 : (lead >> 5) == 0x6 ? 1 : (lead >> 4) == 0xE ? 2 : (lead >> 3) == 0x1E ? 3 : -1;
  if (extra == 0) {
    ++i;
    return lead;
  }
  // A sequence cut off by the end of the text advances one byte only, so its remaining bytes are
  // counted too.
  if (extra < 0 || i + extra >= text.size()) {
    ++i;
    return 0xFFFD;
  }
  // Keeps the lead byte's payload bits: E2 82 AC starts with 2, becomes 0x82, then 0x20AC.
  char32_t c = lead & (0x3F >> extra);
  for (int k = 1; k <= extra; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) {
      ++i;
      return 0xFFFD;
    }
    c = (c << 6) | (byte(i + k) & 0x3F);
  }
  i += extra + 1;
  return c;
}

// The lines of a text: CR LF, CR and LF each end one.
template <class F>
void ForEachLine(std::string_view text, F&& f) {
  size_t start = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '\r' || text[i] == '\n') {
      f(text.substr(start, i - start));
      if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
      start = i + 1;
    }
  }
  // Runs even when nothing follows, so an empty text is one line and "a\n" is two.
  f(text.substr(start));
}

}  // namespace

int FixedTextMeasurer::CharacterUnits(char32_t c) {
  if (c >= 0x80) return 6;
  switch (c) {
    case 'i': case 'l': case 'j': case '.': case ',': case ':': case ';': case '!': case '|': case '\'':
      return 2;
    case ' ': case 'f': case 't': case 'r': case 'I': case '(': case ')': case '[': case ']':
      return 3;
    case 'm': case 'w': case 'M': case 'W':
      return 8;
    default:
      return (c >= 'A' && c <= 'Z') ? 6 : 5;
  }
}

double FixedTextMeasurer::TextWidth(std::string_view text, const Font& font) const {
  int widest = 0;
  ForEachLine(text, [&](std::string_view line) {
    int units = 0;
    for (size_t i = 0; i < line.size();) units += CharacterUnits(NextCodePoint(line, i));
    widest = std::max(widest, units);
  });
  // At size 8, "Will" is 8 + 2 + 2 + 2 = 14 units, so 14 pixels, or 210 twips at 15 per pixel.
  const double pixels = widest * font.Size() / 8.0 * (font.Bold() ? 1.1 : 1.0);
  return std::round(pixels * twipsPerPixel_);
}

double FixedTextMeasurer::TextHeight(std::string_view text, const Font& font) const {
  int lines = 0;
  ForEachLine(text, [&](std::string_view) { ++lines; });
  // Rounded per line: size 8 gives 12.8, so 13 pixels, and two lines at 15 twips per pixel make
  // 390.
  const double linePixels = std::round(font.Size() * 1.6);
  return lines * linePixels * twipsPerPixel_;
}

}  // namespace propsheet
