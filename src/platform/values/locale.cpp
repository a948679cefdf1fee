#include "platform/values/locale.h"

#include "platform/base/ascii_words.h"

#include <unicode/coll.h>
#include <unicode/datefmt.h>
#include <unicode/decimfmt.h>
#include <unicode/dcfmtsym.h>
#include <unicode/dtfmtsym.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>
#include <unicode/smpdtfmt.h>
#include <unicode/unistr.h>
#include <unicode/uniset.h>
#include <unicode/usetiter.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>

namespace propsheet {

// Collators are costly to open and safe to share for comparing, so every copy
// of a Locale points at the same pair.
struct Locale::Collators {
  icu::Locale icu;
  std::unique_ptr<icu::Collator> ignoreCase;  // secondary strength
  std::unique_ptr<icu::Collator> withCase;    // tertiary strength
  // Per byte, the rank under ignoreCase of an ASCII letter, digit or space
  // whose texts compare rank by rank (see AsciiRanks); 0 for every other byte.
  std::array<uint8_t, 256> asciiRank{};
  bool allCandidatesRanked = false;  // every ASCII letter, digit and space has a rank
  // Whether ASCII lowers as it folds: not in Turkish and Azeri, where I lowers
  // to a dotless i. (Lithuanian's rules need combining marks, not ASCII.)
  bool asciiLowersPlainly = true;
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

std::string CharText(char c) { return std::string(1, c); }

// The comparison of texts made only of ASCII letters, digits and spaces, rank
// by rank, gives the collator's answer when each of those characters has one
// collation element of its own: the root collation gives each one, so it
// holds unless the locale's rules tailor the character (alone or in a
// contraction), numbers are compared as numbers, spaces are ignorable or case
// is a level of its own. Ranks follow the collator's own order of the
// characters (script reordering included); two characters share a rank when
// the collator finds them equal (a and A), and others must differ in their
// primary weight, or texts could differ first in a later character's primary.
// All ranks are 0 (no fast comparison) when any of that does not hold.
std::array<uint8_t, 256> AsciiRanks(const icu::Collator& collator) {
  std::array<uint8_t, 256> ranks{};
  UErrorCode status = U_ZERO_ERROR;
  if (collator.getAttribute(UCOL_NUMERIC_COLLATION, status) != UCOL_OFF ||
      collator.getAttribute(UCOL_ALTERNATE_HANDLING, status) != UCOL_NON_IGNORABLE ||
      collator.getAttribute(UCOL_CASE_LEVEL, status) != UCOL_OFF || U_FAILURE(status))
    return ranks;
  std::unique_ptr<icu::UnicodeSet> tailored(collator.getTailoredSet(status));
  std::unique_ptr<icu::Collator> primary(collator.clone());
  if (U_FAILURE(status) || !tailored || !primary) return ranks;
  primary->setStrength(icu::Collator::PRIMARY);

  std::string untailored;  // characters of tailored strings count as tailored
  icu::UnicodeString tailoredChars;
  for (int32_t i = 0; i < tailored->getRangeCount(); ++i) {
    for (UChar32 c = tailored->getRangeStart(i); c <= tailored->getRangeEnd(i) && c < 0x80; ++c)
      tailoredChars.append(c);
  }
  icu::UnicodeSetIterator strings(*tailored);
  while (strings.next()) {
    if (strings.isString()) tailoredChars.append(strings.getString());
  }
  for (int c = 0; c < 0x80; ++c) {
    const bool candidate = c == ' ' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
    if (candidate && tailoredChars.indexOf(static_cast<char16_t>(c)) < 0) untailored += static_cast<char>(c);
  }

  std::stable_sort(untailored.begin(), untailored.end(), [&](char a, char b) {
    return collator.compareUTF8(CharText(a), CharText(b), status) == UCOL_LESS;
  });
  uint8_t rank = 0;
  for (size_t i = 0; i < untailored.size(); ++i) {
    const std::string text = CharText(untailored[i]);
    if (primary->compareUTF8(text, "", status) != UCOL_GREATER) return {};  // ignorable
    if (i == 0 || collator.compareUTF8(CharText(untailored[i - 1]), text, status) != UCOL_EQUAL) {
      if (i > 0 && primary->compareUTF8(CharText(untailored[i - 1]), text, status) == UCOL_EQUAL) return {};
      ++rank;
    }
    ranks[static_cast<unsigned char>(untailored[i])] = rank;
  }
  if (U_FAILURE(status)) return {};
  return ranks;
}

using namespace ascii_words;

// Whether every character of the text has a rank. When all of the candidate
// characters have one, eight bytes are checked at a time; texts shorter
// than eight are padded with spaces.
bool AllRanked(const std::array<uint8_t, 256>& ranks, bool allCandidatesRanked, std::string_view s) {
  if (!allCandidatesRanked || s.size() < 8) {
    if (allCandidatesRanked) {
      uint64_t word = ' ' * kOnes;
      if (!s.empty()) std::memcpy(&word, s.data(), s.size());  // an empty view may have no data
      return WordOfLettersDigitsSpaces(word);
    }
    bool ranked = true;
    for (char c : s) ranked &= ranks[static_cast<unsigned char>(c)] != 0;
    return ranked;
  }
  for (size_t i = 0;; i += 8) {
    const size_t at = std::min(i, s.size() - 8);  // the last word overlaps the one before
    uint64_t word;
    std::memcpy(&word, s.data() + at, 8);
    if (!WordOfLettersDigitsSpaces(word)) return false;
    if (at == s.size() - 8) return true;
  }
}

// The comparison of two texts by their characters' ranks, for texts whose
// every character has one (AllRanked): every character is checked, not only
// up to the first difference, since one without a rank may join a
// contraction with the one before.
int CompareByRanks(const std::array<uint8_t, 256>& ranks, std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  for (size_t i = FirstDifference(a, b); i < common; ++i) {
    const uint8_t ra = ranks[static_cast<unsigned char>(a[i])];
    const uint8_t rb = ranks[static_cast<unsigned char>(b[i])];
    if (ra != rb) return ra < rb ? -1 : 1;  // bytes that differ in case only share a rank
  }
  if (a.size() == b.size()) return 0;
  return a.size() < b.size() ? -1 : 1;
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
  if (collators->ignoreCase) collators->asciiRank = AsciiRanks(*collators->ignoreCase);
  collators->allCandidatesRanked =
      std::count_if(collators->asciiRank.begin(), collators->asciiRank.end(), [](uint8_t r) { return r != 0; }) ==
      26 + 26 + 10 + 1;
  const std::string_view language = loc.getLanguage();
  collators->asciiLowersPlainly = language != "tr" && language != "az";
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

// The caller reads the slot itself, after any lock would be released, so
// reading takes none; the lock keeps two SetCurrent calls from mixing.
const Locale& Locale::Current() { return CurrentSlot(); }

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
  return CompareIgnoreCase(PrepareCaseBlind(a), PrepareCaseBlind(b));
}

Locale::CaseBlindText Locale::PrepareCaseBlind(std::string_view s) const {
  const Collators& collation = Collation();
  return {s, AllRanked(collation.asciiRank, collation.allCandidatesRanked, s)};
}

int Locale::CompareIgnoreCase(const CaseBlindText& a, const CaseBlindText& b) const {
  const Collators& collation = Collation();
  // Captions and keys are mostly plain ASCII words and numbers, which compare
  // by rank without ICU (see AsciiRanks for why the answer is the same).
  if (a.byRanks && b.byRanks) return CompareByRanks(collation.asciiRank, a.text, b.text);
  return CollatorCompare(collation.ignoreCase.get(), a.text, b.text);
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

// Writes `s` with A-Z as a-z to `lowered`; false (and `lowered` unspecified)
// when the text is not plain ASCII. Keys and captions are folded at every
// add: whole words at a time, the last one overlapping the one before
// (lowering twice changes nothing), shorter texts in one word padded as
// AllRanked pads it. With `candidatesOnly`, also tells whether every byte is
// an ASCII letter, digit or space, from the same words as AllRanked reads
// (lowering keeps a byte a candidate or not).
bool AsciiLower(std::string_view s, std::string& lowered, bool* candidatesOnly = nullptr) {
  lowered.assign(s);
  char* const text = lowered.data();
  const size_t size = lowered.size();
  uint64_t word = 0;
  if (size < 8) {
    std::memcpy(&word, text, size);
    word = LowerWord(word);
    std::memcpy(text, &word, size);
    if (candidatesOnly) *candidatesOnly = WordOfLettersDigitsSpaces(word | (' ' * kOnes & (~0ULL << (8 * size))));
    return (word & kHigh) == 0;
  }
  uint64_t high = 0;
  bool candidates = true;
  for (size_t i = 0;; i += 8) {
    const size_t at = std::min(i, size - 8);
    std::memcpy(&word, text + at, 8);
    high |= word;
    word = LowerWord(word);
    std::memcpy(text + at, &word, 8);
    if (candidatesOnly) candidates &= WordOfLettersDigitsSpaces(word);
    if (at == size - 8) break;
  }
  if (candidatesOnly) *candidatesOnly = candidates;
  return (high & kHigh) == 0;
}

}  // namespace

// Case folding maps ASCII A-Z to a-z and leaves every other ASCII byte alone;
// it is the same in every locale (FoldCase uses the default folding).
std::string Locale::FoldCaseFast(std::string_view s) {
  std::string folded;
  if (!AsciiLower(s, folded)) folded = ToUtf8(FromUtf8(s).foldCase());
  return folded;
}

std::string Locale::ToLowerFast(std::string_view s) const {
  std::string lowered;
  if (!Collation().asciiLowersPlainly || !AsciiLower(s, lowered)) lowered = ToLower(s);
  return lowered;
}

Locale::CaseBlindText Locale::LowerAndFoldFast(std::string_view s, std::string& lowered,
                                               std::string& folded) const {
  const Collators& collation = Collation();
  bool candidatesOnly = false;
  if (collation.asciiLowersPlainly && AsciiLower(s, folded, &candidatesOnly)) {
    // Where every candidate has a rank, AllRanked asks no more than that.
    if (collation.allCandidatesRanked) return {folded, candidatesOnly};
    return PrepareCaseBlind(folded);
  }
  lowered = ToLowerFast(s);
  folded = FoldCaseFast(s);
  return PrepareCaseBlind(lowered);
}

bool Locale::LowersAsciiAsFolded() const { return Collation().asciiLowersPlainly; }

bool Locale::RanksLettersDigitsSpaces() const { return Collation().allCandidatesRanked; }

std::string Locale::ToUpper(std::string_view s) const { return ToUtf8(FromUtf8(s).toUpper(Collation().icu)); }

std::string Locale::ToLower(std::string_view s) const { return ToUtf8(FromUtf8(s).toLower(Collation().icu)); }

}  // namespace propsheet
