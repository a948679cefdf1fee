/*
 * Converts between text and numbers, dates and Booleans, in both directions. Number texts are
 * first cut into sign, digits and exponent, and a double or a Decimal is built from those parts,
 * so ParseNumberText and ParseDecimalText share one grammar. Date texts are cut into tokens,
 * sorted into date numbers, a month and time fields, and then assembled into a serial date in the
 * order the locale sets. Going the other way, StandardText picks a writer by the value's type. The
 * Parse functions give an empty result for text they cannot read, while LeadingNumber gives 0.
 */
#include "platform/values/value_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/values/date_serial.h"
#include "platform/values/decimal_math.h"
#include "platform/base/errors.h"

namespace propsheet {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

std::string_view Trim(std::string_view s) {
  while (!s.empty() && IsBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && IsBlank(s.back())) s.remove_suffix(1);
  return s;
}

// An empty prefix never matches. The scanning loops depend on this: an empty grouping string would
// otherwise match without moving the index forward.
bool StartsWith(std::string_view s, std::string_view prefix) {
  return !prefix.empty() && s.substr(0, prefix.size()) == prefix;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool EqualsAsciiNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (Lower(a[i]) != Lower(b[i])) return false;
  return true;
}

int HexDigit(char c) {
  if (IsDigit(c)) return c - '0';
  c = Lower(c);
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// &H and &O values: up to 16 bits read as a signed Integer, up to 32 bits as
// a signed Long, larger ones as they are.
int64_t RadixValue(uint64_t v) {
  // &HFFFF becomes -1 and &H8000 becomes -32768, while &H10000 no longer fits 16 bits and stays
  // 65536.
  if (v <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(v));
  if (v <= 0xFFFFFFFF) return static_cast<int32_t>(static_cast<uint32_t>(v));
  return static_cast<int64_t>(v);
}

struct RadixNumber {
  int64_t value = 0;
  size_t used = 0;        // characters read, prefix included
  bool overflow = false;  // a further digit would have passed 2^63 - 1
};

// Reads hex or octal digits after "&H" / "&O", as long as the number stays
// within 2^63 - 1.
std::optional<RadixNumber> ReadRadix(std::string_view s) {
  if (s.size() < 3 || s[0] != '&') return std::nullopt;
  char kind = Lower(s[1]);
  const uint64_t radix = kind == 'h' ? 16 : kind == 'o' ? 8 : 0;
  if (!radix) return std::nullopt;
  uint64_t v = 0;
  size_t i = 2;
  bool overflow = false;
  for (; i < s.size(); ++i) {
    int d = HexDigit(s[i]);
    if (d < 0 || static_cast<uint64_t>(d) >= radix) break;
    // The limit is divided instead of multiplying v, so the test itself cannot wrap; it holds
    // exactly when v * radix + d would pass INT64_MAX.
    if (v > (static_cast<uint64_t>(INT64_MAX) - static_cast<uint64_t>(d)) / radix) {
      overflow = true;
      break;
    }
    v = v * radix + static_cast<uint64_t>(d);
  }
  // A prefix without a valid digit, such as "&HG", is no number.
  if (i == 2) return std::nullopt;
  return RadixNumber{RadixValue(v), i, overflow};
}

// A decimal number split into its parts, ready for double or Decimal.
struct NumberParts {
  bool negative = false;
  std::string whole, fraction;
  int exponent = 0;

  // Builds the spelling std::from_chars reads: a "." whatever the locale, a digit before it, and
  // no leading plus sign.
  std::string Canonical() const {
    std::string s = negative ? "-" : "";
    s += whole.empty() ? "0" : whole;
    if (!fraction.empty()) s += "." + fraction;
    if (exponent) s += "e" + std::to_string(exponent);
    return s;
  }
  // Beyond the double range: an infinity; below it: zero.
  double ToDouble() const {
    std::string s = Canonical();
    double v = 0;
    auto r = std::from_chars(s.data(), s.data() + s.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
      // On result_out_of_range from_chars leaves v untouched and does not say which end was
      // passed, so the parts have to tell.
      const double magnitude = TooSmall() ? 0.0 : HUGE_VAL;
      return negative ? -magnitude : magnitude;
    }
    return v;
  }
  // Whether the first significant digit lies below the units digit.
  bool TooSmall() const {
    const std::string digits = whole + fraction;
    const size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) return true;
    // This is the power of ten of the first significant digit. "0.001" has one whole digit and its
    // first significant digit at index 3: 1 - 3 - 1 = -3, so it is small. "123e400" gives 3 - 0 -
    // 1 + 400 = 402.
    return static_cast<long>(whole.size()) - static_cast<long>(first) - 1 + exponent < 0;
  }
  // The digits with the point moved by the exponent.
  std::string PlainDigits() const {
    std::string digits = whole + fraction;
    // The point's index within digits; it may fall outside them on either side. "1.5e3" gives "15"
    // with point 4, padded to "1500".
    long point = static_cast<long>(whole.size()) + exponent;
    if (point < 0) {
      // "1.5e-3" gives point 1 - 3 = -2, so two zeros go in front, and "0015" after the point
      // reads 0.0015.
      digits.insert(0, static_cast<size_t>(-point), '0');
      point = 0;
    }
    if (point > static_cast<long>(digits.size())) digits.append(static_cast<size_t>(point) - digits.size(), '0');
    std::string s = negative ? "-" : "";
    s += digits.substr(0, static_cast<size_t>(point));
    if (s.empty() || s == "-") s += "0";
    if (static_cast<size_t>(point) < digits.size()) s += "." + digits.substr(static_cast<size_t>(point));
    return s;
  }
};

// Reads an exponent "E[+-]digits" or "D[+-]digits" at s[i]; advances i only
// when complete.
bool ReadExponent(std::string_view s, size_t& i, int& exponent) {
  if (i >= s.size()) return false;
  char c = Lower(s[i]);
  if (c != 'e' && c != 'd') return false;
  size_t j = i + 1;
  bool negative = false;
  if (j < s.size() && (s[j] == '+' || s[j] == '-')) negative = s[j++] == '-';
  // i still stands on the letter here, so "12e" leaves an unread rest: ReadWholeNumber then
  // rejects the text, while LeadingNumber returns 12.
  if (j >= s.size() || !IsDigit(s[j])) return false;
  long v = 0;
  // The cap keeps v from overflowing on long digit runs, and 100000 is already far outside what a
  // double's exponent can hold.
  for (; j < s.size() && IsDigit(s[j]); ++j) v = std::min(v * 10 + (s[j] - '0'), 100000L);
  exponent = static_cast<int>(negative ? -v : v);
  i = j;
  return true;
}

// When radixValue is set, parts stays at its defaults, so callers have to test radixValue first.
struct WholeNumber {
  std::optional<int64_t> radixValue;  // from &H / &O
  NumberParts parts;
};

// Reads a text that must be a number from end to end. Parentheses, currency symbol and sign are
// peeled off the outside first; then digits, decimal separator and exponent are scanned, and a
// leftover character makes the result empty.
std::optional<WholeNumber> ReadWholeNumber(std::string_view text, const Locale& locale) {
  std::string_view s = Trim(text);
  bool negative = false;
  // Accounting style: "(5)" is -5.
  if (s.size() >= 2 && s.front() == '(' && s.back() == ')') {
    negative = true;
    s = Trim(s.substr(1, s.size() - 2));
  }
  WholeNumber out;
  if (auto radix = ReadRadix(s)) {
    // Raised before the check for leftovers, so a number too long for 64 bits is an overflow
    // whatever follows it.
    if (radix->overflow) throw Error(kErrOverflow);
    if (radix->used != s.size()) return std::nullopt;
    // ReadRadix gives nothing below -2^31, so the negation cannot overflow.
    out.radixValue = negative ? -radix->value : radix->value;
    return out;
  }
  auto skipCurrency = [&](std::string_view& t) {
    if (StartsWith(t, locale.currencySymbol)) t = Trim(t.substr(locale.currencySymbol.size()));
  };
  auto stripTrailingCurrency = [&](std::string_view& t) {
    const std::string& sym = locale.currencySymbol;
    if (!sym.empty() && t.size() >= sym.size() && t.substr(t.size() - sym.size()) == sym)
      t = Trim(t.substr(0, t.size() - sym.size()));
  };
  // The symbol is looked for both before and after the sign is taken off, so with "$" as the
  // symbol "$-5" and "-$5" both read as -5.
  skipCurrency(s);
  stripTrailingCurrency(s);
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = negative != (s.front() == '-');
    s = Trim(s.substr(1));
    skipCurrency(s);
  } else if (!s.empty() && (s.back() == '-' || s.back() == '+')) {
    negative = s.back() == '-';
    s = Trim(s.substr(0, s.size() - 1));
    stripTrailingCurrency(s);
  }
  NumberParts& p = out.parts;
  p.negative = negative;
  size_t i = 0;
  while (i < s.size()) {
    if (IsDigit(s[i])) {
      // Grouping counts only after a first digit, and the size of the groups is not checked: with
      // "," as grouping "1,2,3" reads as 123. Where grouping and decimal are the same string, it
      // is taken as the decimal separator.
      p.whole += s[i++];
    } else if (!p.whole.empty() && StartsWith(s.substr(i), locale.grouping) && locale.grouping != locale.decimal) {
      i += locale.grouping.size();
    } else {
      break;
    }
  }
  if (StartsWith(s.substr(i), locale.decimal)) {
    i += locale.decimal.size();
    while (i < s.size() && IsDigit(s[i])) p.fraction += s[i++];
  }
  // "5." and ".5" are numbers, but a separator alone is not.
  if (p.whole.empty() && p.fraction.empty()) return std::nullopt;
  ReadExponent(s, i, p.exponent);
  if (i != s.size()) return std::nullopt;
  return out;
}

}  // namespace

// Reads as much of the start as forms a number and ignores the rest: "12abc" gives 12. Blanks are
// dropped everywhere first, so "1 2 3" gives 123. The decimal separator is "." in every locale,
// and grouping is not accepted.
double LeadingNumber(std::string_view text) {
  std::string s;
  s.reserve(text.size());
  for (char c : text)
    if (c != ' ' && c != '\t' && c != '\n') s += c;
  if (auto radix = ReadRadix(s)) return static_cast<double>(radix->value);  // the largest number read, should it go on
  NumberParts p;
  size_t i = 0;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) p.negative = s[i++] == '-';
  while (i < s.size() && IsDigit(s[i])) p.whole += s[i++];
  if (i < s.size() && s[i] == '.') {
    ++i;
    while (i < s.size() && IsDigit(s[i])) p.fraction += s[i++];
  }
  // No digit at the start, as in "abc" or "-", counts as 0 and not as an error.
  if (p.whole.empty() && p.fraction.empty()) return 0;
  ReadExponent(s, i, p.exponent);
  return p.ToDouble();
}

std::optional<double> ParseNumberText(std::string_view text, const Locale& locale) {
  auto n = ReadWholeNumber(text, locale);
  if (!n) return std::nullopt;
  if (n->radixValue) return static_cast<double>(*n->radixValue);
  const double value = n->parts.ToDouble();
  if (std::isinf(value)) throw Error(kErrOverflow);
  return value;
}

std::optional<Decimal> ParseDecimalText(std::string_view text, const Locale& locale) {
  auto n = ReadWholeNumber(text, locale);
  if (!n) return std::nullopt;
  if (n->radixValue) return DecimalFromInt64(*n->radixValue);
  // PlainDigits writes the exponent out as zeros, so this bounds the length of its string.
  // CompareTextWithNumber takes the empty result as the cue to try a double.
  if (n->parts.exponent > 40 || n->parts.exponent < -60) return std::nullopt;
  return DecimalFromDigits(n->parts.PlainDigits());
}

// Accepts the English words in any case, whatever the locale; numbers are not read as Booleans
// here.
std::optional<bool> ParseBooleanText(std::string_view text) {
  std::string_view s = Trim(text);
  if (EqualsAsciiNoCase(s, "true")) return true;
  if (EqualsAsciiNoCase(s, "false")) return false;
  return std::nullopt;
}

// Writes value with at most digits significant digits, dropping trailing zeros. The digits come
// from a scientific rendering, and its exponent then decides between plain and E notation.
std::string NumberText(double value, int digits, const Locale& locale) {
  if (!std::isfinite(value)) throw Error(kErrOverflow);
  // Negative zero also compares equal to 0, so it is written without a sign.
  if (value == 0) return "0";
  char buf[64];
  auto written = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
  *written.ptr = '\0';
  std::string text(buf);
  size_t e = text.find('e');
  // The exponent is taken after rounding: 9.99999999 at 7 digits is rendered as 1.000000e+01,
  // which gives "10".
  int exponent = std::stoi(text.substr(e + 1));
  bool negative = text[0] == '-';
  std::string mantissa;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (IsDigit(text[i])) mantissa += text[i];
  while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
  std::string out = negative ? "-" : "";
  // With 15 digits, 1E14 is still written out but 1E15 becomes "1E+15"; on the small side 0.0001
  // stays plain and 0.00001 becomes "1E-05".
  if (exponent < -4 || exponent >= digits) {
    out += mantissa[0];
    if (mantissa.size() > 1) out += locale.decimal + mantissa.substr(1);
    char exp[16];
    std::snprintf(exp, sizeof exp, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    return out + exp;
  }
  if (exponent < 0) {
    // 0.00123 has exponent -3 and mantissa "123": two zeros are put between the separator and the
    // digits.
    out += "0" + locale.decimal + std::string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    return out;
  }
  size_t wholeDigits = static_cast<size_t>(exponent) + 1;
  // 1500 has mantissa "15" and four whole digits, so two zeros are put back; 12.5 has "125" and
  // two whole digits, and is split below.
  if (mantissa.size() <= wholeDigits) return out + mantissa + std::string(wholeDigits - mantissa.size(), '0');
  return out + mantissa.substr(0, wholeDigits) + locale.decimal + mantissa.substr(wholeDigits);
}

namespace {

std::string Padded(int v, bool twoDigits) {
  char buf[16];
  std::snprintf(buf, sizeof buf, twoDigits ? "%02d" : "%d", v);
  return buf;
}

}  // namespace

std::string ShortDateText(double date, const Locale& locale) {
  DateParts p = SplitDate(date);
  std::string d = Padded(p.day, locale.shortDateLeadingZeros);
  std::string m = Padded(p.month, locale.shortDateLeadingZeros);
  // A short year keeps its leading zero even where day and month have none: 2005 gives "05".
  std::string y = locale.shortDateFourDigitYear ? Padded(p.year, false) : Padded(p.year % 100, true);
  const std::string& sep = locale.dateSeparator;
  switch (locale.dateOrder) {
    case DateOrder::DMY: return d + sep + m + sep + y;
    case DateOrder::YMD: return y + sep + m + sep + d;
    case DateOrder::MDY: break;
  }
  return m + sep + d + sep + y;
}

std::string TimeText(double date, const Locale& locale) {
  DateParts p = SplitDate(date);
  const std::string& sep = locale.timeSeparator;
  std::string rest = sep + Padded(p.minute, true) + sep + Padded(p.second, true);
  if (locale.time24Hour) return Padded(p.hour, true) + rest;
  // Hours 0 and 12 both show as 12, and 13 shows as 1.
  int hour12 = p.hour % 12 == 0 ? 12 : p.hour % 12;
  return Padded(hour12, false) + rest + " " + (p.hour < 12 ? locale.am : locale.pm);
}

std::string StandardText(const Variant& value, const Locale& locale) {
  switch (value.Type()) {
    case VarType::Empty: return "";
    // Null has no text; a caller that wants "" for it has to test first, as FormatValue does.
    case VarType::Null: throw Error(kErrInvalidUseOfNull);
    case VarType::Integer: return std::to_string(value.AsInteger());
    case VarType::Long: return std::to_string(value.AsLong());
    case VarType::Byte: return std::to_string(value.AsByte());
    case VarType::Boolean: return value.AsBoolean() ? "True" : "False";
    // Seven digits hide the noise a Single shows when widened: 0.1 prints as "0.1" and not as
    // 0.100000001490116.
    case VarType::Single: return NumberText(value.AsSingle(), 7, locale);
    case VarType::Double: return NumberText(value.AsDouble(), 15, locale);
    case VarType::Currency: return DecimalToText(value.ToDecimal(&locale), locale.decimal);
    case VarType::Decimal: return DecimalToText(value.AsDecimal(), locale.decimal);
    case VarType::String: return value.AsString();
    case VarType::Date: {
      double d = value.AsDate();
      if (!IsValidDate(d)) throw Error(kErrOverflow);
      DateParts p = SplitDate(d);
      // 1899-12-30 is day 0, the date part of a bare time. It is tested before midnight, so the
      // value 0 is written as a time and not as a date.
      bool dayZero = p.year == 1899 && p.month == 12 && p.day == 30;
      bool midnight = p.hour == 0 && p.minute == 0 && p.second == 0;
      if (dayZero) return TimeText(d, locale);
      if (midnight) return ShortDateText(d, locale);
      return ShortDateText(d, locale) + " " + TimeText(d, locale);
    }
    case VarType::Object: {
      const ObjectRef& obj = value.AsObject();
      if (!obj) throw Error(kErrObjectNotSet);
      if (auto text = obj->DefaultText()) return *text;
      throw Error(kErrTypeMismatch);
    }
    default: throw Error(kErrTypeMismatch);
  }
}

// ---- Dates from text ----

namespace {

// One meaningful piece of a date text. digits counts leading zeros too, which is how "0026" is
// told from "26" when a year is chosen.
struct DateToken {
  enum Kind { Number, Month, AmPm, TimeSep } kind;
  int value = 0;   // number, month 1..12, or 0 = AM / 1 = PM
  int digits = 0;  // for numbers
};

// Bytes from 0x80 up belong to UTF-8 sequences, so accented letters stay inside their word.
bool IsWordByte(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || static_cast<unsigned char>(c) >= 0x80;
}

// Counts the bytes that are not UTF-8 continuation bytes: "Mär" is four bytes but three
// characters.
size_t CodePointCount(std::string_view s) {
  size_t n = 0;
  for (char c : s) n += (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  return n;
}

// Month (1..12) when the word names or abbreviates one in the names of `l`, or 0.
int MonthOfWord(std::string_view word, const Locale& l, const Locale& locale) {
  for (size_t i = 0; i < 12; ++i)
    if (locale.EqualsIgnoreCase(word, l.monthNames[i]) || locale.EqualsIgnoreCase(word, l.monthAbbrevs[i]))
      return static_cast<int>(i) + 1;
  return 0;
}

bool IsDayWord(std::string_view word, const Locale& l, const Locale& locale) {
  for (size_t i = 0; i < 7; ++i)
    if (locale.EqualsIgnoreCase(word, l.dayNames[i]) || locale.EqualsIgnoreCase(word, l.dayAbbrevs[i])) return true;
  return false;
}

// The month whose name begins with the word's three or more letters, or 0:
// people abbreviate months that way whatever the locale writes ("Mär" for
// "März", "Sep" for "Sept").
int MonthOfPrefix(std::string_view word, const Locale& l, const Locale& locale) {
  if (CodePointCount(word) < 3) return 0;
  const std::string folded = locale.FoldCase(word);
  // Where several names share the prefix, the earliest month is taken: "jui" in French gives June,
  // not July.
  for (size_t i = 0; i < 12; ++i)
    if (locale.FoldCase(l.monthNames[i]).starts_with(folded)) return static_cast<int>(i) + 1;
  return 0;
}

enum class WordKind { Month, Weekday, Unknown };

// What a word of a date text is: the locale's own names first, then the
// English ones, then month prefixes, so that a weekday of the locale is not
// taken for an English month (French "mar" is Tuesday).
WordKind ClassifyWord(std::string_view word, const Locale& locale, int& month) {
  static const Locale english;
  // Full names and abbreviations of both languages are tried before any prefix, so a guess cannot
  // win over an exact match.
  for (const Locale* l : {&locale, &english}) {
    if ((month = MonthOfWord(word, *l, locale))) return WordKind::Month;
    if (IsDayWord(word, *l, locale)) return WordKind::Weekday;
  }
  for (const Locale* l : {&locale, &english})
    if ((month = MonthOfPrefix(word, *l, locale))) return WordKind::Month;
  return WordKind::Unknown;
}

// 0 = AM, 1 = PM, -1 = neither.
int AmPmOfWord(std::string_view word, const Locale& locale) {
  if (locale.EqualsIgnoreCase(word, locale.am) || EqualsAsciiNoCase(word, "am") || EqualsAsciiNoCase(word, "a"))
    return 0;
  if (locale.EqualsIgnoreCase(word, locale.pm) || EqualsAsciiNoCase(word, "pm") || EqualsAsciiNoCase(word, "p"))
    return 1;
  return -1;
}

// Cuts a date text into numbers, months, AM/PM marks and time separators. Blanks and date
// separators only divide and leave no token, so the order of the tokens carries the meaning. An
// unknown word or character makes the whole text unreadable.
std::optional<std::vector<DateToken>> Tokenize(std::string_view s, const Locale& locale) {
  std::vector<DateToken> tokens;
  size_t i = 0;
  while (i < s.size()) {
    char c = s[i];
    // No-break spaces (U+00A0, U+202F) separate like blanks: ICU's time texts use them.
    if (StartsWith(s.substr(i), "\xC2\xA0") || StartsWith(s.substr(i), "\xE2\x80\xAF")) {
      // This has to come before the word test, which would take these bytes for letters. U+00A0 is
      // two bytes long and U+202F three.
      i += c == '\xC2' ? 2 : 3;
      continue;
    }
    if (IsDigit(c)) {
      DateToken t{DateToken::Number};
      while (i < s.size() && IsDigit(s[i])) {
        // Nine digits fit an int; further ones are counted but not added, so value cannot
        // overflow.
        if (t.digits < 9) t.value = t.value * 10 + (s[i] - '0');
        ++t.digits;
        ++i;
      }
      tokens.push_back(t);
    } else if (IsWordByte(c)) {
      size_t start = i;
      while (i < s.size() && IsWordByte(s[i])) ++i;
      std::string_view word = s.substr(start, i - start);
      if (int ampm = AmPmOfWord(word, locale); ampm >= 0) {
        tokens.push_back({DateToken::AmPm, ampm});
      } else {
        // A weekday name says nothing the date does not.
        int month = 0;
        switch (ClassifyWord(word, locale, month)) {
          case WordKind::Month: tokens.push_back({DateToken::Month, month}); break;
          case WordKind::Weekday: break;
          case WordKind::Unknown: return std::nullopt;
        }
      }
    } else if (c == ':' || (locale.timeSeparator != locale.dateSeparator && StartsWith(s.substr(i), locale.timeSeparator))) {
      // ":" separates time fields in every locale. The locale's own separator counts too, unless
      // dates use the same one, in which case it divides date fields.
      tokens.push_back({DateToken::TimeSep});
      i += c == ':' ? 1 : locale.timeSeparator.size();
    } else if (IsBlank(c) || c == '/' || c == '-' || c == '.' || c == ',' ||
               StartsWith(s.substr(i), locale.dateSeparator)) {
      // The locale's separator may be longer than one byte and has to be skipped whole.
      i += StartsWith(s.substr(i), locale.dateSeparator) ? locale.dateSeparator.size() : 1;
    } else {
      return std::nullopt;
    }
  }
  return tokens;
}

// Years of one or two digits fall in 1930 to 2029: 29 gives 2029 and 30 gives 1930. With three or
// more digits the year is taken as written.
int FullYear(const DateToken& t) {
  if (t.digits > 2) return t.value;
  return t.value < 30 ? 2000 + t.value : 1900 + t.value;
}

// The locale's order wins whenever it gives a date. With month first, "22/12/2026" has no month
// 22, so it is read again as 22 December.
std::optional<double> DayFromFields(int year, int month, int day) {
  if (auto d = DateFromYmd(year, month, day)) return d;
  return DateFromYmd(year, day, month);  // a day and month given the other way round
}

int ThisYear() { return SplitDate(Now()).year; }

// Decides which number is the day, the month and the year, and fills a missing year from the
// clock, so the same text can give another date next year. month is 0 when no month was named; a
// count of numbers that fits no pattern gives an empty result.
std::optional<double> DayOf(const std::vector<DateToken>& nums, int month, const Locale& locale) {
  if (month) {
    if (nums.size() == 1) {
      // One number beside a month is a year if it cannot be a day: "March 2026" is 1 March 2026,
      // but "March 5" is a day in this year.
      if (nums[0].digits > 2 || nums[0].value > 31) return DateFromYmd(nums[0].value, month, 1);
      return DateFromYmd(ThisYear(), month, nums[0].value);
    }
    if (nums.size() != 2) return std::nullopt;
    // "2026 March 5" is recognised by its first number; in "5 March 26" the year comes last and
    // becomes 2026.
    bool yearFirst = nums[0].digits > 2 || nums[0].value > 31;
    const DateToken& y = yearFirst ? nums[0] : nums[1];
    const DateToken& d = yearFirst ? nums[1] : nums[0];
    return DateFromYmd(FullYear(y), month, d.value);
  }
  if (nums.size() == 2) {
    if (locale.dateOrder == DateOrder::DMY) return DayFromFields(ThisYear(), nums[1].value, nums[0].value);
    // Month before day serves both MDY and YMD, which differ only in where the year stands.
    return DayFromFields(ThisYear(), nums[0].value, nums[1].value);
  }
  if (nums.size() != 3) return std::nullopt;
  // A first number of three or more digits is the year in any locale, so "2026-12-22" reads alike
  // everywhere.
  if (nums[0].digits > 2 || locale.dateOrder == DateOrder::YMD)
    return DayFromFields(FullYear(nums[0]), nums[1].value, nums[2].value);
  if (locale.dateOrder == DateOrder::DMY) return DayFromFields(FullYear(nums[2]), nums[1].value, nums[0].value);
  return DayFromFields(FullYear(nums[2]), nums[0].value, nums[1].value);
}

}  // namespace

// Walks the tokens once, collecting date numbers, a named month, up to three time fields and an
// AM/PM mark, then builds day and time separately. Date and time may come in either order, and
// either may be missing.
std::optional<double> ParseDateText(std::string_view text, const Locale& locale) {
  auto tokens = Tokenize(Trim(text), locale);
  if (!tokens || tokens->empty()) return std::nullopt;
  std::vector<DateToken> dateNums;
  int month = 0;
  bool hasTime = false;
  int hms[3] = {0, 0, 0};
  int ampm = -1;
  const auto& t = *tokens;
  for (size_t i = 0; i < t.size(); ++i) {
    if (t[i].kind == DateToken::Number) {
      // A number starts the time when a separator or an AM/PM mark follows, so "5 PM" needs no
      // minutes. In "10:00 11:00" the 11 is not taken as a time again, and the separator after it
      // is rejected as stray.
      bool startsTime = i + 1 < t.size() && (t[i + 1].kind == DateToken::TimeSep || t[i + 1].kind == DateToken::AmPm);
      if (startsTime && !hasTime) {
        hasTime = true;
        size_t field = 0;
        hms[field++] = t[i].value;
        while (i + 2 < t.size() && t[i + 1].kind == DateToken::TimeSep && t[i + 2].kind == DateToken::Number) {
          // Hours, minutes and seconds fill the three fields; "1:2:3:4" is refused.
          if (field == 3) return std::nullopt;
          hms[field++] = t[i + 2].value;
          // Skips the separator and the number just read; the for loop then steps past the last
          // field.
          i += 2;
        }
        continue;
      }
      dateNums.push_back(t[i]);
    } else if (t[i].kind == DateToken::Month) {
      if (month) return std::nullopt;
      month = t[i].value;
    } else if (t[i].kind == DateToken::AmPm) {
      // The mark has to follow a time and may appear once.
      if (!hasTime || ampm >= 0) return std::nullopt;
      ampm = t[i].value;
    } else {
      return std::nullopt;  // a stray time separator
    }
  }
  // A time without a date keeps day 0, which StandardText writes back as a time alone.
  double day = 0;
  if (!dateNums.empty() || month) {
    auto d = DayOf(dateNums, month, locale);
    if (!d) return std::nullopt;
    day = *d;
  } else if (!hasTime) {
    return std::nullopt;
  }
  double time = 0;
  if (hasTime) {
    int h = hms[0];
    if (ampm >= 0) {
      // With a mark the clock has twelve hours, so "13:00 PM" is refused. 12 PM stays 12, 12 AM
      // becomes 0 and 5 PM becomes 17.
      if (h > 12) return std::nullopt;
      if (ampm == 1 && h < 12) h += 12;
      if (ampm == 0 && h == 12) h = 0;
    }
    if (h > 23 || hms[1] > 59 || hms[2] > 59) return std::nullopt;
    time = TimeFromHms(h, hms[1], hms[2]);
  }
  // In Automation dates the fraction counts forward from midnight even when the day is negative,
  // so the parts are not simply added: day -1 at 06:00 is -1.25.
  return CombineDateAndTime(day, time);
}

}  // namespace propsheet
