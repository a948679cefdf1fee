// The two pattern formatters of colour and font values.
#include <cmath>
#include <cstdio>

#include "platform/system/font.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// minDigits is a minimum: shorter values are padded with zeros and longer ones are kept whole. A
// 32-bit value needs at most eight digits, so the widths used here fit the buffer.
std::string Hex(uint32_t value, int minDigits) {
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%0*X", minDigits, value);
  return buffer;
}

}  // namespace

std::string TPropertySheet::FormatColorText(int32_t colour, const std::string& pattern) {
  // Tested before the walk, which would replace the 'm' inside this word.
  if (pattern == "CustomDisplay") return std::to_string(colour);
  // Unsigned, so a negative colour keeps its bit pattern: 'e' shows -1 as FFFFFFFF.
  const uint32_t bits = static_cast<uint32_t>(colour);
  // Channels are the stored bytes: a system colour is not translated.
  const uint32_t red = bits & 0xFF, green = (bits >> 8) & 0xFF, blue = (bits >> 16) & 0xFF;
  std::string text;
  for (char c : pattern) {
    switch (c) {
      case 'e': text += Hex(bits, 1); break;
      // Red comes first here, while 'e' prints the stored number: for 0x00A5FF, 'm' gives FFA500
      // and 'e' gives A5FF.
      case 'm': text += Hex(red, 2) + Hex(green, 2) + Hex(blue, 2); break;
      case 'r': text += std::to_string(red); break;
      case 'g': text += std::to_string(green); break;
      case 'b': text += std::to_string(blue); break;
      default: text += c;
    }
  }
  return text;
}

// A style that is off adds nothing, but literals around it stay: "c, n b" gives "Arial, 10 " for a
// plain 10-point Arial.
std::string TPropertySheet::FormatFontText(const Font& font, const std::string& pattern) {
  if (pattern == "CustomDisplay") return font.Name();
  std::string text;
  for (char c : pattern) {
    switch (c) {
      case 'n': {
        // nearbyint rounds halves to the even neighbour (8.25 -> 8, 10.5 -> 10).
        text += std::to_string(static_cast<long long>(std::nearbyint(font.Size())));
        break;
      }
      case 'c': text += font.Name(); break;
      case 'b': if (font.Bold()) text += "bold"; break;
      case 'i': if (font.Italic()) text += "italic"; break;
      case 'u': if (font.Underline()) text += "underline"; break;
      default: text += c;
    }
  }
  return text;
}

}  // namespace propsheet
