/*
 * Checks UTF-8 by decoding each sequence, quotes bytes for messages and fixes the process's
 * locale.
 */
#include "fuzz_support.h"

#include "driver/host_script.h"
#include "platform/values/locale.h"

namespace propsheet::fuzz {

bool IsUtf8(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    const auto c = static_cast<unsigned char>(s[i]);
    int extra;
    uint32_t cp;
    if (c < 0x80) {
      ++i;
      continue;
    } else if ((c & 0xE0) == 0xC0) {
      extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
      extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
      extra = 3, cp = c & 0x07;
    } else {
      return false;
    }
    // The index of the sequence's last byte must lie inside the text, or the loop would read past
    // it.
    if (i + extra >= s.size()) return false;
    for (int k = 1; k <= extra; ++k) {
      const auto cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3F);
    }
    // The least code point for each count of continuation bytes. C0 80 decodes to 0, below 0x80,
    // and is refused as overlong.
    static constexpr uint32_t kLeast[] = {0, 0x80, 0x800, 0x10000};
    if (cp < kLeast[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return false;
    i += extra + 1;
  }
  return true;
}

std::string Quoted(std::string_view s) { return testing::CppLiteral(s); }

void PinUsEnglishOnce() {
  // The static's initialiser runs once, even with several threads.
  static const bool pinned = [] {
    Locale::SetCurrent(Locale::FromName("en-US"));
    return true;
  }();
  (void)pinned;
}

}  // namespace propsheet::fuzz
