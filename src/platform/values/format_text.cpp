/*
 * Parses the pattern into literal and placeholder pieces, applies the case change to the text,
 * cuts it into code points and deals these out to the placeholders. Parsing finishes before any
 * output, because the fill offset needs the total number of placeholders and a case or fill mark
 * counts wherever it stands in the pattern.
 */
#include "platform/values/format_text.h"

#include <algorithm>
#include <vector>

#include "platform/values/format_pattern.h"

namespace propsheet::format_detail {

namespace {

struct Piece {
  char placeholder = 0;  // '@' (a character or a blank) or '&' (a character or nothing); 0 for literal text
  std::string text;
};

}  // namespace

std::string FormatText(std::string_view text, std::string_view pattern, const Locale& locale) {
  std::vector<Piece> pieces;
  bool leftToRight = false;
  char caseChange = 0;
  size_t i = 0;
  while (i < pattern.size()) {
    std::string literal;
    if (ReadQuotedOrEscaped(pattern, i, literal)) {
      pieces.push_back({0, std::move(literal)});
      continue;
    }
    const char c = pattern[i];
    if (c == '@' || c == '&') {
      pieces.push_back({c, {}});
    } else if (c == '<' || c == '>') {
      caseChange = c;
    } else if (c == '!') {
      leftToRight = true;
    } else {
      const size_t n = CodePointLength(pattern, i);
      pieces.push_back({0, std::string(pattern.substr(i, n))});
      i += n;
      continue;
    }
    ++i;
  }

  // The case is mapped before the text is cut up, since mapping can change the number of
  // characters (German sharp s becomes SS).
  std::string value = caseChange == '<'   ? locale.ToLower(text)
                      : caseChange == '>' ? locale.ToUpper(text)
                                          : std::string(text);
  std::vector<std::string> chars;
  for (size_t k = 0; k < value.size();) {
    const size_t n = CodePointLength(value, k);
    chars.push_back(value.substr(k, n));
    k += n;
  }

  int placeholders = 0;
  for (const Piece& p : pieces) placeholders += p.placeholder != 0;
  // With nothing to fill, the literals go in front of the whole text.
  if (placeholders == 0) {
    std::string out;
    for (const Piece& p : pieces) out += p.text;
    return out + value;
  }

  // Characters fill the placeholders from the right, or from the left after
  // "!"; characters beyond the placeholders go to the outermost one.
  const int count = static_cast<int>(chars.size());
  const int offset = leftToRight ? 0 : count - placeholders;
  auto charsFor = [&](int index) {
    // "12345" in "@-@@" has offset 2: index 0 takes characters 0 to 2, giving "123-45". A short
    // text makes the offset negative, so leading placeholders get nothing: "7" in "@@@" gives two
    // blanks and "7".
    int from = index + offset, to = from + 1;
    if (!leftToRight && index == 0) from = 0;
    if (leftToRight && index == placeholders - 1) to = count;
    std::string s;
    for (int k = std::max(from, 0); k < std::min(to, count); ++k) s += chars[k];
    return s;
  };

  std::string out;
  int index = 0;
  for (const Piece& p : pieces) {
    if (!p.placeholder) {
      out += p.text;
      continue;
    }
    std::string s = charsFor(index++);
    out += s.empty() && p.placeholder == '@' ? " " : s;
  }
  return out;
}

}  // namespace propsheet::format_detail
