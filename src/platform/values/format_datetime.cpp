/*
 * Turns a date serial into text under a date/time pattern. The serial is range-checked and split
 * once into a Moment, the pattern is cut into tokens, and Render walks those tokens, appending
 * calendar numbers, locale names or literal text. Tokenizing ends with a second pass that settles
 * which m tokens are minutes, so Render can act on a token's field and width alone. A long-date
 * token makes Render call itself with the locale's own pattern.
 */
#include "platform/values/format_datetime.h"

#include <vector>

#include "platform/values/date_serial.h"
#include "platform/base/errors.h"
#include "platform/values/format_pattern.h"
#include "platform/values/value_text.h"

namespace propsheet::format_detail {

namespace {

struct Moment {
  double serial;
  DateParts parts;
  int week;      // the week holding 1 January is week 1; weeks start on Sunday
};

Moment MomentOf(double serial) {
  // Raises before SplitDate runs, so parts are only taken from a serial in the valid range.
  if (!IsValidDate(serial)) throw Error(kErrOverflow);
  Moment m{serial, SplitDate(serial), 1};
  const DateParts& p = m.parts;
  // Steps back dayOfYear - 1 days from the date's own weekday (1 is Sunday) to get the weekday of
  // 1 January; the + 7 lifts the negative remainder C++ can give. For weekday 4 on day 10, (3 - 9)
  // % 7 is -6, which becomes 1, so the year began on weekday 2 and the week is (9 + 1) / 7 + 1 =
  // 2.
  const int newYearWeekday = ((p.weekday - 1 - (p.dayOfYear - 1)) % 7 + 7) % 7 + 1;
  m.week = (p.dayOfYear - 1 + newYearWeekday - 1) / 7 + 1;
  return m;
}

// Month is provisional during tokenizing: a short one may still become Minute, the field that n
// yields directly.
enum class Field {
  Literal, Day, Weekday, Week, Month, Minute, Quarter, Year, Hour, Second,
  GeneralDate, LongTime, AmPm, DateSeparator, TimeSeparator
};

struct Token {
  Field field;
  int width = 1;
  std::string text{};         // literal text
  std::string am{}, pm{};     // the designators an AM/PM token writes
  bool localeAmPm = false;    // AMPM: the locale's designators
};

char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

size_t RunLength(std::string_view s, size_t i) {
  size_t n = 1;
  while (i + n < s.size() && Lower(s[i + n]) == Lower(s[i])) ++n;
  return n;
}

bool At(std::string_view s, size_t i, std::string_view word) {
  return s.size() - i >= word.size() && EqualsAsciiIgnoreCase(s.substr(i, word.size()), word);
}

std::vector<Token> Tokenize(std::string_view s) {
  std::vector<Token> tokens;
  // Neighbouring literals are merged, so a stretch of plain characters ends up as one token.
  auto literal = [&](std::string text) {
    if (!tokens.empty() && tokens.back().field == Field::Literal) tokens.back().text += text;
    else tokens.push_back({Field::Literal, 1, std::move(text)});
  };
  size_t i = 0;
  while (i < s.size()) {
    std::string quoted;
    if (ReadQuotedOrEscaped(s, i, quoted)) {
      literal(std::move(quoted));
      continue;
    }
    const char c = Lower(s[i]);
    const size_t run = RunLength(s, i);
    // Consumes only the width taken, not the whole run, and the rest starts a new field. Seven d's
    // give a token of width 6 and one of width 1; yyy gives a two-digit year followed by the day
    // of the year.
    auto field = [&](Field f, size_t width) {
      tokens.push_back({f, static_cast<int>(width)});
      i += width;
    };
    if (s[i] == '/') {
      field(Field::DateSeparator, 1);
    } else if (s[i] == ':') {
      field(Field::TimeSeparator, 1);
    } else if (c == 'd') {
      field(Field::Day, std::min<size_t>(run, 6));
    } else if (c == 'w') {
      field(run >= 2 ? Field::Week : Field::Weekday, std::min<size_t>(run, 2));
    } else if (c == 'm') {
      field(Field::Month, std::min<size_t>(run, 4));
    } else if (c == 'q') {
      field(Field::Quarter, 1);
    } else if (c == 'y') {
      field(Field::Year, run >= 4 ? 4 : run >= 2 ? 2 : 1);
    } else if (c == 'h') {
      field(Field::Hour, std::min<size_t>(run, 2));
    } else if (c == 'n') {
      field(Field::Minute, std::min<size_t>(run, 2));
    } else if (c == 's') {
      field(Field::Second, std::min<size_t>(run, 2));
    } else if (c == 'c') {
      field(Field::GeneralDate, 1);
    } else if (c == 't' && run >= 5) {
      // Fewer than five t's are no field and end up as plain text.
      field(Field::LongTime, 5);
    } else if (At(s, i, "am/pm")) {
      // The designators keep the case typed in the pattern: am/PM writes "am" before noon and "PM"
      // from noon on.
      tokens.push_back({Field::AmPm, 1, {}, std::string(s.substr(i, 2)), std::string(s.substr(i + 3, 2))});
      i += 5;
    } else if (At(s, i, "ampm")) {
      tokens.push_back({Field::AmPm, 1, {}, {}, {}, true});
      i += 4;
    } else if (At(s, i, "a/p")) {
      tokens.push_back({Field::AmPm, 1, {}, std::string(s.substr(i, 1)), std::string(s.substr(i + 2, 1))});
      i += 3;
    } else {
      // Takes a whole UTF-8 character, so a multi-byte one is not split and its later bytes are
      // not tested as pattern letters.
      const size_t n = CodePointLength(s, i);
      literal(std::string(s.substr(i, n)));
      i += n;
    }
  }

  // m and mm mean minutes right after an hour or right before a second.
  for (size_t k = 0; k < tokens.size(); ++k) {
    if (tokens[k].field != Field::Month || tokens[k].width > 2) continue;
    // Text and separators are skipped in the search for neighbours, so the hour in h:mm still
    // counts as directly before. Any other field ends the search: in "h d m" the m stays a month.
    auto isField = [](const Token& t) {
      return t.field != Field::Literal && t.field != Field::DateSeparator && t.field != Field::TimeSeparator;
    };
    bool afterHour = false, beforeSecond = false;
    // Earlier tokens are already settled here. In h:m:m the first m has become Minute and hides
    // the hour from the second, which stays Month.
    for (size_t j = k; j-- > 0;)
      if (isField(tokens[j])) {
        afterHour = tokens[j].field == Field::Hour;
        break;
      }
    for (size_t j = k + 1; j < tokens.size(); ++j)
      if (isField(tokens[j])) {
        beforeSecond = tokens[j].field == Field::Second;
        break;
      }
    if (afterHour || beforeSecond) tokens[k].field = Field::Minute;
  }
  return tokens;
}

std::string TwoDigits(long v) { return (v < 10 ? "0" : "") + std::to_string(v); }

std::string Render(const Moment& m, std::string_view pattern, const Locale& locale, int depth) {
  const DateParts& p = m.parts;
  const std::vector<Token> tokens = Tokenize(pattern);
  bool twelveHour = false;
  // An AM/PM token anywhere, even after the hour, selects the 12-hour clock, so this must be known
  // before the first token is written.
  for (const Token& t : tokens) twelveHour = twelveHour || t.field == Field::AmPm;

  std::string out;
  for (const Token& t : tokens) {
    switch (t.field) {
      case Field::Literal: out += t.text; break;
      case Field::DateSeparator: out += locale.dateSeparator; break;
      case Field::TimeSeparator: out += locale.timeSeparator; break;
      case Field::Day:
        switch (t.width) {
          case 1: out += std::to_string(p.day); break;
          case 2: out += TwoDigits(p.day); break;
          // Weekday and month numbers start at 1, the locale's name tables at 0.
          case 3: out += locale.dayAbbrevs[p.weekday - 1]; break;
          case 4: out += locale.dayNames[p.weekday - 1]; break;
          case 5: out += ShortDateText(m.serial, locale); break;
          // At depth 1 the token writes nothing, which keeps a long date pattern that itself
          // contains dddddd from recursing without end.
          default:
            // The locale's long date is itself a pattern; one level of nesting is enough.
            if (depth == 0) out += Render(m, locale.longDatePattern, locale, depth + 1);
            break;
        }
        break;
      case Field::Weekday: out += std::to_string(p.weekday); break;
      case Field::Week: out += std::to_string(m.week); break;
      case Field::Month:
        switch (t.width) {
          case 1: out += std::to_string(p.month); break;
          case 2: out += TwoDigits(p.month); break;
          case 3: out += locale.monthAbbrevs[p.month - 1]; break;
          default: out += locale.monthNames[p.month - 1]; break;
        }
        break;
      case Field::Minute: out += t.width == 1 ? std::to_string(p.minute) : TwoDigits(p.minute); break;
      case Field::Second: out += t.width == 1 ? std::to_string(p.second) : TwoDigits(p.second); break;
      case Field::Quarter: out += std::to_string((p.month - 1) / 3 + 1); break;
      case Field::Year:
        // A single y is the day of the year, not a short year; yy writes 1905 as 05.
        out += t.width == 1 ? std::to_string(p.dayOfYear) : t.width == 2 ? TwoDigits(p.year % 100)
                                                                         : std::to_string(p.year);
        break;
      case Field::Hour: {
        // Hours 0 and 12 both leave remainder 0 and show as 12, while 13 shows as 1.
        int hour = twelveHour ? (p.hour % 12 == 0 ? 12 : p.hour % 12) : p.hour;
        out += t.width == 1 ? std::to_string(hour) : TwoDigits(hour);
        break;
      }
      case Field::AmPm:
        if (t.localeAmPm) out += p.hour < 12 ? locale.am : locale.pm;
        else out += p.hour < 12 ? t.am : t.pm;
        break;
      case Field::LongTime: out += TimeText(m.serial, locale); break;
      case Field::GeneralDate: out += StandardText(Variant::Date(m.serial), locale); break;
    }
  }
  return out;
}

}  // namespace

// The range check comes first, so a bad date raises even when the pattern holds nothing but
// literal text.
std::string FormatDateTime(double date, std::string_view pattern, const Locale& locale) {
  return Render(MomentOf(date), pattern, locale, 0);
}

}  // namespace propsheet::format_detail
