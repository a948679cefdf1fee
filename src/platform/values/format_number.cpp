/*
 * Applies one section of a number pattern to a number held as decimal digits. Parse turns the
 * section into tokens plus totals: placeholders, scaling, grouping and exponent.
 * FormatNumberSection then scales and rounds the digits by those totals, and only afterwards walks
 * the tokens to write digits, separators and literals. Scaling has to come before rounding,
 * because percent signs and trailing commas move the point. The DecimalNumber operations keep the
 * digits normalized, which the zero test and the rounding depend on.
 */
#include "platform/values/format_number.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "platform/base/errors.h"
#include "platform/values/format_pattern.h"

namespace propsheet::format_detail {

namespace {

// Restores the form IsZero relies on: no zeros at either end, and "" with point 0 for zero.
// Dropping a leading zero moves the point, dropping a trailing one does not: "00120" with pointPos
// 3 becomes "12" with pointPos 1, still 1.2. The sign is left alone, so a value rounded to zero
// may keep its negative flag.
void Normalize(DecimalNumber& n) {
  size_t lead = n.digits.find_first_not_of('0');
  if (lead == std::string::npos) {
    n.digits.clear();
    n.pointPos = 0;
    return;
  }
  n.digits.erase(0, lead);
  n.pointPos -= static_cast<int>(lead);
  n.digits.erase(n.digits.find_last_not_of('0') + 1);
}

// Nothing marks a comma that Parse has already counted as grouping or scaling; it stays in the
// list but writes no text.
enum class TokenKind { Digit, Point, Comma, Percent, Exponent, Literal, Nothing };

struct Token {
  TokenKind kind;
  char placeholder = 0;  // '0' or '#' for digits; 'E' or 'e' for the exponent
  std::string text;      // literal text
  bool exponentPlus = false;
  int exponentMinDigits = 0;
};

struct Section {
  std::vector<Token> tokens;
  int integerPlaceholders = 0;
  std::string fractionPlaceholders;  // in order, '0' or '#'
  bool grouping = false;
  int thousandsScale = 0;
  int percents = 0;
  bool scientific = false;
};

Section Parse(std::string_view s) {
  Section sec;
  bool seenPoint = false, seenDigit = false;
  size_t i = 0;
  while (i < s.size()) {
    std::string literal;
    if (ReadQuotedOrEscaped(s, i, literal)) {
      sec.tokens.push_back({TokenKind::Literal, 0, std::move(literal)});
      continue;
    }
    char c = s[i];
    if (c == '0' || c == '#') {
      sec.tokens.push_back({TokenKind::Digit, c, {}});
      seenDigit = true;
      ++i;
    } else if (c == '.' && !seenPoint && !sec.scientific) {
      sec.tokens.push_back({TokenKind::Point, 0, {}});
      seenPoint = true;
      ++i;
    } else if (c == ',' && !seenPoint && !sec.scientific) {
      sec.tokens.push_back({TokenKind::Comma, 0, {}});
      ++i;
    } else if (c == '%') {
      sec.tokens.push_back({TokenKind::Percent, 0, {}});
      ++sec.percents;
      // E starts an exponent only after a digit placeholder and directly before a sign; otherwise
      // it is literal text. A # after the sign is consumed but asks for no minimum digit.
      ++i;
    } else if ((c == 'E' || c == 'e') && seenDigit && !sec.scientific && i + 1 < s.size() &&
               (s[i + 1] == '+' || s[i + 1] == '-')) {
      Token t{TokenKind::Exponent, c, {}};
      t.exponentPlus = s[i + 1] == '+';
      i += 2;
      for (; i < s.size() && (s[i] == '0' || s[i] == '#'); ++i)
        if (s[i] == '0') ++t.exponentMinDigits;
      sec.tokens.push_back(t);
      sec.scientific = true;
    } else {
      size_t n = CodePointLength(s, i);
      sec.tokens.push_back({TokenKind::Literal, 0, std::string(s.substr(i, n))});
      i += n;
    }
  }

  // Commas between integer placeholders group thousands; commas right after
  // the last one scale by a thousand each; any other comma is plain text.
  size_t integerEnd = sec.tokens.size();
  // Integer placeholders end at the point or the exponent, whichever comes first, or at the end of
  // the section.
  for (size_t k = 0; k < sec.tokens.size(); ++k)
    if (sec.tokens[k].kind == TokenKind::Point || sec.tokens[k].kind == TokenKind::Exponent) {
      integerEnd = k;
      break;
    }
  auto digitIn = [&](size_t from, size_t to) {
    for (size_t k = from; k < to; ++k)
      if (sec.tokens[k].kind == TokenKind::Digit) return true;
    return false;
  };
  for (size_t k = 0; k < sec.tokens.size(); ++k) {
    Token& t = sec.tokens[k];
    if (t.kind == TokenKind::Digit) {
      if (k < integerEnd) ++sec.integerPlaceholders;
      else sec.fractionPlaceholders += t.placeholder;
    }
    if (t.kind != TokenKind::Comma) continue;
    // Under "#,##0,," the first comma has digits on both sides and turns grouping on; the other
    // two have digits only before them and scale by a million, so 1234567 shows as 1. Literals in
    // between make no difference.
    bool before = digitIn(0, k), after = digitIn(k + 1, integerEnd);
    if (before && after) {
      sec.grouping = true;
      t.kind = TokenKind::Nothing;
    } else if (before) {
      ++sec.thousandsScale;
      t.kind = TokenKind::Nothing;
    } else {
      t = {TokenKind::Literal, 0, ","};
    }
  }
  return sec;
}

}  // namespace

DecimalNumber DecimalNumber::FromInteger(int64_t value) {
  bool negative = value < 0;
  // Adding 1 before negating and again afterwards keeps the smallest int64, whose magnitude does
  // not fit the signed type, from overflowing.
  unsigned __int128 magnitude = negative ? static_cast<unsigned __int128>(-(value + 1)) + 1
                                         : static_cast<unsigned __int128>(value);
  return FromScaled(magnitude, 0, negative);
}

DecimalNumber DecimalNumber::FromScaled(unsigned __int128 mantissa, int scale, bool negative) {
  DecimalNumber n;
  while (mantissa > 0) {
    n.digits.insert(n.digits.begin(), static_cast<char>('0' + static_cast<int>(mantissa % 10)));
    mantissa /= 10;
  }
  // Mantissa 12345 with scale 2 has five digits, so the point goes to 3: 0.12345 * 10^3 = 123.45.
  n.pointPos = static_cast<int>(n.digits.size()) - scale;
  n.negative = negative;
  Normalize(n);
  if (n.IsZero()) n.negative = false;
  return n;
}

DecimalNumber DecimalNumber::FromDouble(double value, int significantDigits) {
  if (!std::isfinite(value)) throw Error(kErrOverflow);
  DecimalNumber n;
  if (value == 0) return n;
  char buf[64];
  // Rounding to the visible digits first hides binary noise: 2.675 is stored slightly lower, but
  // 15 digits read 2.67500000000000, so two decimals later give 2.68.
  std::snprintf(buf, sizeof buf, "%.*e", significantDigits - 1, std::fabs(value));
  // buf: d.ddddde[+-]xx
  std::string text(buf);
  size_t e = text.find('e');
  for (size_t k = 0; k < e; ++k)
    if (text[k] != '.') n.digits += text[k];
  // The text has one digit before its point while DecimalNumber has none, hence the + 1.
  n.pointPos = std::atoi(text.c_str() + e + 1) + 1;
  n.negative = value < 0;
  Normalize(n);
  return n;
}

double DecimalNumber::ToDouble() const {
  if (IsZero()) return 0;
  const std::string text = (negative ? "-0." : "0.") + digits + "e" + std::to_string(pointPos);
  return std::strtod(text.c_str(), nullptr);
}

void DecimalNumber::Scale(int power) {
  // Zero must keep pointPos 0, its normalized form.
  if (!IsZero()) pointPos += power;
}

void DecimalNumber::RoundToFraction(int fractionDigits) {
  // keep is the number of stored digits that survive. For 0.996 to two places it is 2; the 6
  // rounds up, both nines turn to 0, and a new leading 1 moves the point, giving 1. With keep 0
  // the first digit alone decides: 0.006 becomes 0.01. Below 0 even that digit lies past the
  // rounding place, so the result is zero.
  long keep = static_cast<long>(pointPos) + fractionDigits;
  if (keep >= static_cast<long>(digits.size())) return;
  if (keep < 0) {
    digits.clear();
    Normalize(*this);
    return;
  }
  bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (up) {
    long k = keep - 1;
    while (k >= 0 && digits[k] == '9') digits[k--] = '0';
    if (k >= 0) {
      ++digits[k];
    } else {
      digits.insert(digits.begin(), '1');
      ++pointPos;
    }
  }
  Normalize(*this);
}

std::string DecimalNumber::IntegerDigits() const {
  if (pointPos <= 0) return {};
  std::string out = digits.substr(0, std::min<size_t>(digits.size(), pointPos));
  // Restores the trailing zeros that normalizing removed: "12" with pointPos 4 gives "1200".
  out.append(pointPos - out.size(), '0');
  return out;
}

std::string DecimalNumber::FractionDigits(int count) const {
  std::string out;
  for (int j = 0; j < count; ++j) {
    // A negative index is a zero between the point and the first stored digit, as in 0.05. Digits
    // past count are cut off, so rounding must come first.
    long index = static_cast<long>(pointPos) + j;
    out += (index >= 0 && index < static_cast<long>(digits.size())) ? digits[index] : '0';
  }
  return out;
}

std::string FormatNumberSection(std::string_view pattern, DecimalNumber number, bool withMinus,
                                const Locale& locale) {
  const Section sec = Parse(pattern);
  number.negative = false;
  // A percent sign multiplies by 100 and a scaling comma divides by 1000.
  number.Scale(2 * sec.percents - 3 * sec.thousandsScale);
  const int fractionCount = static_cast<int>(sec.fractionPlaceholders.size());

  int exponent = 0;
  if (sec.scientific && !number.IsZero()) {
    // As many digits before the point as the pattern has placeholders there.
    const int leading = std::max(1, sec.integerPlaceholders);
    // Under "0.00E+00", 12345 has pointPos 5, so the exponent is 4 and 1.2345 is left to round to
    // 1.23.
    exponent = number.pointPos - leading;
    number.pointPos = leading;
    number.RoundToFraction(fractionCount);
    exponent += number.pointPos - leading;  // 9.99 rounded up to 10.0 moves the point
    number.pointPos = leading;
  } else {
    number.RoundToFraction(fractionCount);
  }

  const std::string integer = number.IntegerDigits();
  const std::string fraction = number.FractionDigits(fractionCount);
  // Optional placeholders at the end of the fraction drop their zeros.
  size_t fractionShown = fraction.size();
  while (fractionShown > 0 && sec.fractionPlaceholders[fractionShown - 1] == '#' &&
         fraction[fractionShown - 1] == '0')
    --fractionShown;

  std::string out;
  // A section without placeholders shows no number, so no sign either.
  const bool showsNumber = sec.integerPlaceholders > 0 || fractionCount > 0;
  if (withMinus && showsNumber && !number.IsZero()) out += '-';
  const int integerLength = static_cast<int>(integer.size());
  // Writes the integer digit at `position` (1 = units) and a group separator after it.
  auto emitDigit = [&](int position, char digit) {
    out += digit;
    // Position 4 gets a separator after it, then 7, and so on. Padding zeros come through here
    // too, so 5 under "0,000" gives 0,005.
    if (sec.grouping && position > 1 && (position - 1) % 3 == 0) out += locale.grouping;
  };
  auto emitOverflowDigits = [&](int above) {
    for (int position = integerLength; position > above; --position)
      emitDigit(position, integer[integerLength - position]);
  };

  int integerIndex = 0;
  size_t fractionIndex = 0;
  for (const Token& t : sec.tokens) {
    switch (t.kind) {
      case TokenKind::Digit:
        if (integerIndex < sec.integerPlaceholders) {
          const int position = sec.integerPlaceholders - integerIndex;
          // Digits beyond the placeholders are written at the first one, so no leading digits are
          // lost. Literals keep their place among the rest: 5551234 under "000-0000" gives
          // 555-1234.
          if (integerIndex == 0) emitOverflowDigits(sec.integerPlaceholders);
          if (position <= integerLength) emitDigit(position, integer[integerLength - position]);
          else if (t.placeholder == '0') emitDigit(position, '0');
          ++integerIndex;
        } else {
          if (fractionIndex < fractionShown) out += fraction[fractionIndex];
          ++fractionIndex;
        }
        break;
      case TokenKind::Point:
        // With no integer placeholder the whole integer part is written just before the point:
        // 12.5 under ".00" gives 12.50.
        if (sec.integerPlaceholders == 0) emitOverflowDigits(0);
        // The point stays even when the optional digits after it are all dropped: 2 under "0.##"
        // gives "2.".
        out += locale.decimal;
        break;
      case TokenKind::Percent:
        out += '%';
        break;
      case TokenKind::Exponent: {
        out += t.placeholder;
        // E- shows a sign for negative exponents only; E+ shows one for zero and positive ones as
        // well.
        if (exponent < 0) out += '-';
        else if (t.exponentPlus) out += '+';
        std::string digits = std::to_string(std::abs(exponent));
        if (static_cast<int>(digits.size()) < t.exponentMinDigits)
          digits.insert(0, t.exponentMinDigits - digits.size(), '0');
        out += digits;
        break;
      }
      case TokenKind::Literal:
        out += t.text;
        break;
      case TokenKind::Comma:
      case TokenKind::Nothing:
        break;
    }
  }
  return out;
}

// Placeholder characters are copied as plain text here, so a section 0.0 yields "0.0".
std::string SectionLiterals(std::string_view pattern) {
  std::string out;
  size_t i = 0;
  while (i < pattern.size()) {
    if (ReadQuotedOrEscaped(pattern, i, out)) continue;
    size_t n = CodePointLength(pattern, i);
    out.append(pattern.substr(i, n));
    i += n;
  }
  return out;
}

}  // namespace propsheet::format_detail
