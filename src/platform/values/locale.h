#pragma once
// The user's regional settings as values and texts need them: separators,
// date order, names, and collation and case folding through ICU.
#include <array>
#include <memory>
#include <string>
#include <string_view>

namespace propsheet {

enum class DateOrder { MDY, DMY, YMD };

class Locale {
 public:
  // A locale by BCP-47 / ICU name, e.g. "en-US", "de-DE" (or "de_DE"); an
  // unknown name gives the en-US data under that name.
  static Locale FromName(std::string_view name);
  // From the process environment (LC_ALL, LC_NUMERIC, LANG), else en-US.
  static Locale FromEnvironment();
  // The locale that value conversions use when none is passed.
  static const Locale& Current();
  static void SetCurrent(const Locale& locale);

  const std::string& Name() const { return name_; }

  std::string decimal = ".";
  std::string grouping = ",";
  std::string dateSeparator = "/";
  std::string timeSeparator = ":";
  DateOrder dateOrder = DateOrder::MDY;
  bool shortDateFourDigitYear = true;   // short date shows yyyy
  bool shortDateLeadingZeros = false;   // short date shows dd/mm
  bool time24Hour = false;              // standard time text without AM/PM
  std::string am = "AM";
  std::string pm = "PM";
  std::string currencySymbol = "$";
  bool currencySymbolFirst = true;
  std::array<std::string, 12> monthNames{"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
  std::array<std::string, 12> monthAbbrevs{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                           "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
  std::array<std::string, 7> dayNames{"Sunday",   "Monday", "Tuesday", "Wednesday",
                                      "Thursday", "Friday", "Saturday"};  // Sunday first
  std::array<std::string, 7> dayAbbrevs{"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
  std::string longDatePattern = "dddd, mmmm d, yyyy";  // a format pattern
  std::string mediumDatePattern = "dd-mmm-yy";

  // A default-constructed Locale has the en-US fields and collation.
  // Case-insensitive collation order: <0, 0, >0.
  int CompareIgnoreCase(std::string_view a, std::string_view b) const;
  // A text with the way CompareIgnoreCase goes about it found once, for a
  // text compared many times (the last key of a list kept in order). Only
  // good for this locale's collation.
  struct CaseBlindText {
    std::string_view text;
    bool byRanks = false;  // every character has a rank here (no ICU needed)
  };
  CaseBlindText PrepareCaseBlind(std::string_view s) const;
  int CompareIgnoreCase(const CaseBlindText& a, const CaseBlindText& b) const;
  // Collation order with case as a tie-breaker only (A before a, before b).
  int Compare(std::string_view a, std::string_view b) const;
  bool EqualsIgnoreCase(std::string_view a, std::string_view b) const;
  // A byte string whose plain order is the CompareIgnoreCase order, for sorting
  // many texts with one collation pass each.
  std::string SortKeyIgnoreCase(std::string_view s) const;
  // Case folding for keys.
  std::string FoldCase(std::string_view s) const;
  std::string ToUpper(std::string_view s) const;
  std::string ToLower(std::string_view s) const;
  // The same results as FoldCase and ToLower, cheaper for plain ASCII text
  // (the usual key or caption), which they change byte by byte without the
  // round trip through ICU. Folding depends on no locale, so keys fold
  // without asking for the current one.
  static std::string FoldCaseFast(std::string_view s);
  std::string ToLowerFast(std::string_view s) const;
  // Both of one text, for callers that need both: plain ASCII text, outside
  // the languages that lower I otherwise, lowers as it folds, so once.
  // Returns the lowered text prepared for CompareIgnoreCase: `folded` itself
  // when that is the same text (then `lowered` is left alone), else `lowered`.
  CaseBlindText LowerAndFoldFast(std::string_view s, std::string& lowered, std::string& folded) const;
  // Whether plain ASCII text lowers as it folds here (A-Z to a-z and nothing
  // else): everywhere but in the languages that lower I otherwise.
  bool LowersAsciiAsFolded() const;
  // Whether a text of ASCII letters, digits and spaces alone compares by
  // ranks here (PrepareCaseBlind finds it byRanks).
  bool RanksLettersDigitsSpaces() const;

 private:
  struct Collators;
  const Collators& Collation() const;
  std::string name_ = "en-US";
  std::shared_ptr<Collators> collators_;
};

}  // namespace propsheet
