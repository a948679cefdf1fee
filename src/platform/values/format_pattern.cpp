/*
 * Holds the scanning rules shared by the number and date formatters: how quotes and escapes are
 * read, how characters are stepped over, how a pattern splits into sections and which kind a
 * section is. The splitting and the classifying both pass each position to ReadQuotedOrEscaped
 * first, so quoted or escaped characters never act as separators or placeholders.
 */
#include "platform/values/format_pattern.h"

namespace propsheet::format_detail {

namespace {

// Folds ASCII letters only, so the bytes of multi-byte characters stay as they are.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool StartsWithIgnoreCase(std::string_view s, size_t i, std::string_view word) {
  return s.size() - i >= word.size() && EqualsAsciiIgnoreCase(s.substr(i, word.size()), word);
}

// True when s[i] begins a date or time placeholder.
bool IsDateToken(std::string_view s, size_t i) {
  switch (Lower(s[i])) {
    case 'd': case 'w': case 'm': case 'q': case 'y':
    case 'h': case 'n': case 's': case 'c':
      return true;
    case 't':
      return StartsWithIgnoreCase(s, i, "ttttt");
    case 'a':
      return StartsWithIgnoreCase(s, i, "am/pm") || StartsWithIgnoreCase(s, i, "ampm") ||
             StartsWithIgnoreCase(s, i, "a/p");
    default:
      return false;
  }
}

}  // namespace

size_t CodePointLength(std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  // The high bits of the lead byte give the length: 0xC3 >> 5 is 6, so two bytes. A stray byte
  // counts as 1 and a truncated character is clipped to the end, so scanning loops keep moving
  // forward.
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return i + n <= s.size() ? n : s.size() - i;
}

// Needs i < s.size(). On true, i has moved past the item and its text was appended to out, not
// assigned; on false neither has changed.
bool ReadQuotedOrEscaped(std::string_view s, size_t& i, std::string& out) {
  if (s[i] == '"') {
    size_t end = s.find('"', i + 1);
    if (end == std::string_view::npos) end = s.size();  // an open quote runs to the end
    out.append(s.substr(i + 1, end - i - 1));
    i = end < s.size() ? end + 1 : end;
    return true;
  }
  if (s[i] == '\\') {
    if (i + 1 < s.size()) {
      size_t n = CodePointLength(s, i + 1);
      out.append(s.substr(i + 1, n));
      i += 1 + n;
    } else {
      i += 1;  // a trailing backslash escapes nothing
    }
    return true;
  }
  return false;
}

bool EqualsAsciiIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

// The views point into pattern, which must outlive them. "0;;x" gives "0", "" and "x", and an
// empty pattern gives one empty section.
std::vector<std::string_view> SplitSections(std::string_view pattern) {
  std::vector<std::string_view> sections;
  size_t start = 0, i = 0;
  std::string ignored;
  while (i < pattern.size()) {
    if (ReadQuotedOrEscaped(pattern, i, ignored)) continue;
    if (pattern[i] == ';') {
      sections.push_back(pattern.substr(start, i - start));
      start = i + 1;
    }
    ++i;
  }
  sections.push_back(pattern.substr(start));
  return sections;
}

PatternKind KindOf(std::string_view section) {
  bool text = false, date = false, digits = false, textModifier = false;
  std::string ignored;
  size_t i = 0;
  while (i < section.size()) {
    if (ReadQuotedOrEscaped(section, i, ignored)) continue;
    char c = section[i];
    if (c == '@' || c == '&') text = true;
    else if (c == '<' || c == '>' || c == '!') textModifier = true;
    else if (c == '0' || c == '#') digits = true;
    else if (IsDateToken(section, i)) date = true;
    ++i;
  }
  // Text wins over date, and date over digits. An unquoted 0 days is therefore a date pattern
  // because of its d, while 0 "days" is a number; a modifier such as > decides only when nothing
  // else was found.
  if (text) return PatternKind::Text;
  if (date) return PatternKind::DateTime;
  if (digits) return PatternKind::Number;
  return textModifier ? PatternKind::Text : PatternKind::Number;
}

}  // namespace propsheet::format_detail
