#include "platform/locale.h"

#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <optional>

namespace propsheet {

// Collators are costly to open and safe to share for comparing, so every copy
// of a Locale points at the same pair.
struct Locale::Collators {
  icu::Locale icu;
  std::unique_ptr<icu::Collator> ignoreCase;  // secondary strength
  std::unique_ptr<icu::Collator> withCase;    // tertiary strength
};

namespace {

std::string ToUtf8(const icu::UnicodeString& s) {
  std::string out;
  s.toUTF8String(out);
  return out;
}

icu::UnicodeString FromUtf8(std::string_view s) {
  return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

std::unique_ptr<icu::Collator> OpenCollator(const icu::Locale& loc, icu::Collator::ECollationStrength strength) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Collator> c(icu::Collator::createInstance(loc, status));
  if (U_FAILURE(status) || !c) {
    status = U_ZERO_ERROR;
    c.reset(icu::Collator::createInstance(icu::Locale::getRoot(), status));
  }
  if (c) c->setStrength(strength);
  return c;
}

std::string PatternOf(icu::DateFormat* format) {
  auto* simple = dynamic_cast<icu::SimpleDateFormat*>(format);
  if (!simple) return {};
  icu::UnicodeString pattern;
  simple->toPattern(pattern);
  return ToUtf8(pattern);
}

std::string IcuPattern(icu::DateFormat::EStyle dateStyle, icu::DateFormat::EStyle timeStyle, const icu::Locale& loc) {
  std::unique_ptr<icu::DateFormat> format(
      dateStyle == icu::DateFormat::kNone ? icu::DateFormat::createTimeInstance(timeStyle, loc)
                                          : icu::DateFormat::createDateInstance(dateStyle, loc));
  return format ? PatternOf(format.get()) : std::string();
}

// Translates an ICU date pattern into our format-expression letters
// (d, dd, ddd, dddd, m..mmmm, yy, yyyy); literal text is quoted.
std::string ToFormatPattern(const std::string& icu) {
  std::string out;
  size_t i = 0;
  while (i < icu.size()) {
    char c = icu[i];
    if (c == '\'') {
      size_t end = icu.find('\'', i + 1);
      if (end == std::string::npos) end = icu.size();
      std::string literal = icu.substr(i + 1, end - i - 1);
      if (literal.empty()) {
        out += '\'';
      } else {
        out += '"' + literal + '"';
      }
      i = end + 1;
      continue;
    }
    size_t run = 1;
    while (i + run < icu.size() && icu[i + run] == c) ++run;
    switch (c) {
      case 'E': case 'c': out += run >= 4 ? "dddd" : "ddd"; break;
      case 'M': case 'L': out += run >= 4 ? "mmmm" : run == 3 ? "mmm" : run == 2 ? "mm" : "m"; break;
      case 'd': out += run >= 2 ? "dd" : "d"; break;
      case 'y': out += run == 2 ? "yy" : "yyyy"; break;
      case 'G': break;  // era: not shown
      default:
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) break;
        out.append(run, c);
    }
    i += run;
  }
  // An era dropped at the end can leave a trailing blank.
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// Whether the locale's currency pattern puts the symbol before the amount.
bool CurrencySymbolLeads(const icu::Locale& loc) {
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(loc, status));
  auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
  if (U_FAILURE(status) || !decimal) return true;
  icu::UnicodeString pattern;
  decimal->toPattern(pattern);
  const int32_t symbol = pattern.indexOf(static_cast<char16_t>(0x00A4));
  const int32_t digit = pattern.indexOf(static_cast<char16_t>('0'));
  return symbol < 0 || digit < 0 || symbol < digit;
}

void FillFromIcu(Locale& l, const icu::Locale& loc) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DecimalFormatSymbols numbers(loc, status);
  if (U_SUCCESS(status)) {
    l.decimal = ToUtf8(numbers.getSymbol(icu::DecimalFormatSymbols::kDecimalSeparatorSymbol));
    l.grouping = ToUtf8(numbers.getSymbol(icu::DecimalFormatSymbols::kGroupingSeparatorSymbol));
    l.currencySymbol = ToUtf8(numbers.getSymbol(icu::DecimalFormatSymbols::kCurrencySymbol));
  }
  l.currencySymbolFirst = CurrencySymbolLeads(loc);

  status = U_ZERO_ERROR;
  icu::DateFormatSymbols dates(loc, status);
  if (U_SUCCESS(status)) {
    int32_t n = 0;
    const icu::UnicodeString* months = dates.getMonths(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    for (int32_t i = 0; i < n && i < 12; ++i) l.monthNames[i] = ToUtf8(months[i]);
    months = dates.getMonths(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    for (int32_t i = 0; i < n && i < 12; ++i) {
      std::string abbrev = ToUtf8(months[i]);
      if (!abbrev.empty() && abbrev.back() == '.') abbrev.pop_back();  // de: "Jan." -> "Jan"
      l.monthAbbrevs[i] = abbrev;
    }
    // ICU's weekday arrays are 1-based, Sunday = 1.
    const icu::UnicodeString* days = dates.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::WIDE);
    for (int32_t i = 1; i < n && i <= 7; ++i) l.dayNames[i - 1] = ToUtf8(days[i]);
    days = dates.getWeekdays(n, icu::DateFormatSymbols::FORMAT, icu::DateFormatSymbols::ABBREVIATED);
    for (int32_t i = 1; i < n && i <= 7; ++i) {
      std::string abbrev = ToUtf8(days[i]);
      if (!abbrev.empty() && abbrev.back() == '.') abbrev.pop_back();
      l.dayAbbrevs[i - 1] = abbrev;
    }
    const icu::UnicodeString* ampm = dates.getAmPmStrings(n);
    if (n >= 2) {
      l.am = ToUtf8(ampm[0]);
      l.pm = ToUtf8(ampm[1]);
    }
  }

  // The short date pattern, e.g. "M/d/yy" or "dd.MM.yy", gives order,
  // separator and leading zeros. Years are always shown with four digits, as
  // the desktop's short date does.
  std::string shortDate = IcuPattern(icu::DateFormat::kShort, icu::DateFormat::kNone, loc);
  size_t d = shortDate.find('d'), m = shortDate.find('M'), y = shortDate.find('y');
  if (d != std::string::npos && m != std::string::npos && y != std::string::npos) {
    if (y < m && m < d) l.dateOrder = DateOrder::YMD;
    else if (d < m) l.dateOrder = DateOrder::DMY;
    else l.dateOrder = DateOrder::MDY;
    size_t first = std::min({d, m, y});
    size_t sep = first;
    while (sep < shortDate.size() && shortDate[sep] == shortDate[first]) ++sep;
    size_t sepEnd = sep;
    while (sepEnd < shortDate.size() && std::string("dMy").find(shortDate[sepEnd]) == std::string::npos) ++sepEnd;
    if (sepEnd > sep) {
      l.dateSeparator = shortDate.substr(sep, sepEnd - sep);
      while (l.dateSeparator.size() > 1 && l.dateSeparator.back() == ' ') l.dateSeparator.pop_back();
    }
    l.shortDateLeadingZeros = shortDate.find("dd") != std::string::npos;
  }
  l.shortDateFourDigitYear = true;

  std::string time = IcuPattern(icu::DateFormat::kNone, icu::DateFormat::kMedium, loc);
  l.time24Hour = time.find('H') != std::string::npos;
  size_t hour = time.find_first_of("hHkK");
  if (hour != std::string::npos) {
    size_t sep = time.find_first_not_of("hHkK", hour);
    if (sep != std::string::npos && time[sep] != 'm') l.timeSeparator = time.substr(sep, 1);
  }

  std::string full = ToFormatPattern(IcuPattern(icu::DateFormat::kFull, icu::DateFormat::kNone, loc));
  std::string medium = ToFormatPattern(IcuPattern(icu::DateFormat::kMedium, icu::DateFormat::kNone, loc));
  if (!full.empty()) l.longDatePattern = full;
  if (!medium.empty()) l.mediumDatePattern = medium;
}

// Whether ICU holds data for the locale's language rather than falling back
// to its root data (which has no currency sign and a 24-hour clock).
bool HasLanguageData(const icu::Locale& loc) {
  UErrorCode status = U_ZERO_ERROR;
  icu::DateFormatSymbols symbols(loc, status);
  if (U_FAILURE(status)) return false;
  const icu::Locale valid = symbols.getLocale(ULOC_VALID_LOCALE, status);
  return U_SUCCESS(status) && std::string(valid.getLanguage()) == loc.getLanguage();
}

std::string NameFromPosix(std::string value) {
  // "de_DE.UTF-8@euro" -> "de-DE"
  size_t cut = value.find_first_of(".@");
  if (cut != std::string::npos) value.resize(cut);
  for (char& c : value)
    if (c == '_') c = '-';
  return value;
}

std::mutex& CurrentMutex() {
  static std::mutex m;
  return m;
}

Locale& CurrentSlot() {
  static Locale current = Locale::FromEnvironment();
  return current;
}

}  // namespace

Locale Locale::FromName(std::string_view name) {
  Locale l;
  UErrorCode status = U_ZERO_ERROR;
  std::string tag(name);
  for (char& c : tag)
    if (c == '_') c = '-';
  icu::Locale loc = icu::Locale::forLanguageTag(tag, status);
  if (U_FAILURE(status) || loc.isBogus() || std::string(loc.getLanguage()).empty() || !HasLanguageData(loc))
    loc = icu::Locale("en", "US");
  l.name_ = tag;
  FillFromIcu(l, loc);
  auto collators = std::make_shared<Collators>();
  collators->icu = loc;
  collators->ignoreCase = OpenCollator(loc, icu::Collator::SECONDARY);
  collators->withCase = OpenCollator(loc, icu::Collator::TERTIARY);
  l.collators_ = std::move(collators);
  return l;
}

Locale Locale::FromEnvironment() {
  for (const char* var : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(var);
    if (!value || !*value) continue;
    std::string name = NameFromPosix(value);
    if (name == "C" || name == "POSIX") break;
    return FromName(name);
  }
  return FromName("en-US");
}

const Locale& Locale::Current() {
  std::lock_guard lock(CurrentMutex());
  return CurrentSlot();
}

void Locale::SetCurrent(const Locale& locale) {
  std::lock_guard lock(CurrentMutex());
  CurrentSlot() = locale;
}

namespace {

int Sign(int v) { return v < 0 ? -1 : v > 0 ? 1 : 0; }

int CollatorCompare(const icu::Collator* c, std::string_view a, std::string_view b) {
  if (!c) return Sign(a.compare(b));
  UErrorCode status = U_ZERO_ERROR;
  UCollationResult r = c->compareUTF8(icu::StringPiece(a.data(), static_cast<int32_t>(a.size())),
                                      icu::StringPiece(b.data(), static_cast<int32_t>(b.size())), status);
  if (U_FAILURE(status)) return Sign(a.compare(b));
  return r == UCOL_LESS ? -1 : r == UCOL_GREATER ? 1 : 0;
}

}  // namespace

const Locale::Collators& Locale::Collation() const {
  if (collators_) return *collators_;
  // A default-constructed Locale collates as en-US.
  static const Locale usEnglish = FromName("en-US");
  return *usEnglish.collators_;
}

int Locale::CompareIgnoreCase(std::string_view a, std::string_view b) const {
  return CollatorCompare(Collation().ignoreCase.get(), a, b);
}

int Locale::Compare(std::string_view a, std::string_view b) const {
  return CollatorCompare(Collation().withCase.get(), a, b);
}

std::string Locale::SortKeyIgnoreCase(std::string_view s) const {
  const icu::Collator* c = Collation().ignoreCase.get();
  if (!c) return FoldCase(s);
  const icu::UnicodeString text = FromUtf8(s);
  std::string key(static_cast<size_t>(text.length()) * 2 + 8, '\0');
  int32_t needed = c->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), static_cast<int32_t>(key.size()));
  if (needed > static_cast<int32_t>(key.size())) {
    key.resize(static_cast<size_t>(needed));
    needed = c->getSortKey(text, reinterpret_cast<uint8_t*>(key.data()), needed);
  }
  key.resize(needed > 0 ? static_cast<size_t>(needed - 1) : 0);  // drop the terminating 0
  return key;
}

bool Locale::EqualsIgnoreCase(std::string_view a, std::string_view b) const {
  return CompareIgnoreCase(a, b) == 0;
}

std::string Locale::FoldCase(std::string_view s) const {
  return ToUtf8(FromUtf8(s).foldCase());
}

namespace {

// A-Z to a-z; nothing when the text is not plain ASCII. Eight bytes at a
// time: keys and captions are folded at every add.
std::optional<std::string> AsciiLower(std::string_view s) {
  constexpr uint64_t kOnes = 0x0101010101010101ULL;
  constexpr uint64_t kHigh = 0x80 * kOnes;
  std::string lowered(s);
  char* const text = lowered.data();
  const size_t size = lowered.size();
  size_t i = 0;
  for (; i + 8 <= size; i += 8) {
    uint64_t word;
    std::memcpy(&word, text + i, 8);
    if (word & kHigh) return std::nullopt;
    // Per byte b < 0x80: the high bit of b + (0x80 - 'A') is set from 'A' on,
    // that of b + (0x80 - 'Z' - 1) from past 'Z'; they differ just for A-Z.
    const uint64_t upper = ((word + (0x80 - 'A') * kOnes) ^ (word + (0x80 - 'Z' - 1) * kOnes)) & kHigh;
    word |= upper >> 2;  // 0x20 turns A-Z into a-z
    std::memcpy(text + i, &word, 8);
  }
  for (; i < size; ++i) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x80) return std::nullopt;
    if (static_cast<unsigned>(byte - 'A') < 26) text[i] = static_cast<char>(byte + ('a' - 'A'));
  }
  return lowered;
}

}  // namespace

// Case folding maps ASCII A-Z to a-z and leaves every other ASCII byte alone;
// it is the same in every locale (FoldCase uses the default folding).
std::string Locale::FoldCaseFast(std::string_view s) {
  if (std::optional<std::string> lowered = AsciiLower(s)) return std::move(*lowered);
  return ToUtf8(FromUtf8(s).foldCase());
}

// Lower-casing is locale-dependent for ASCII only in Turkish and Azeri, where
// I lowers to a dotless i; Lithuanian's rules need combining marks, which are
// not ASCII.
std::string Locale::ToLowerFast(std::string_view s) const {
  const std::string_view language = Collation().icu.getLanguage();
  if (language != "tr" && language != "az") {
    if (std::optional<std::string> lowered = AsciiLower(s)) return std::move(*lowered);
  }
  return ToLower(s);
}

std::string Locale::ToUpper(std::string_view s) const { return ToUtf8(FromUtf8(s).toUpper(Collation().icu)); }

std::string Locale::ToLower(std::string_view s) const { return ToUtf8(FromUtf8(s).toLower(Collation().icu)); }

}  // namespace propsheet
