/*
 * Checks the formatting data that a Locale provides for a name, and its comparison, case mapping
 * and sort keys. The first tests pin the data for single locales and how a name is found, from the
 * environment or by fallback. The later ones run many texts through many locales and hold the fast
 * paths to the answers of the slower functions. Both routes must agree, because mixing stored sort
 * keys or folded texts with direct comparisons would otherwise give inconsistent results.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/values/locale.h"

namespace propsheet {
namespace {

TEST(Locale, UnitedStatesData) {
  Locale l = Locale::FromName("en-US");
  EXPECT_EQ(l.Name(), "en-US");
  EXPECT_EQ(l.decimal, ".");
  EXPECT_EQ(l.grouping, ",");
  EXPECT_EQ(l.dateOrder, DateOrder::MDY);
  EXPECT_EQ(l.dateSeparator, "/");
  EXPECT_EQ(l.timeSeparator, ":");
  // Month and day are written without padding, as in 1/4/2026, but the year has four digits.
  EXPECT_FALSE(l.shortDateLeadingZeros);
  EXPECT_TRUE(l.shortDateFourDigitYear);
  EXPECT_FALSE(l.time24Hour);
  EXPECT_EQ(l.am, "AM");
  EXPECT_EQ(l.pm, "PM");
  EXPECT_EQ(l.currencySymbol, "$");
  EXPECT_TRUE(l.currencySymbolFirst);
  // Months count from 0 for January and days from 0 for Sunday.
  EXPECT_EQ(l.monthNames[0], "January");
  EXPECT_EQ(l.monthAbbrevs[11], "Dec");
  EXPECT_EQ(l.dayNames[0], "Sunday");
  EXPECT_EQ(l.dayAbbrevs[6], "Sat");
  EXPECT_EQ(l.longDatePattern, "dddd, mmmm d, yyyy");
  EXPECT_EQ(l.mediumDatePattern, "mmm d, yyyy");
}

TEST(Locale, GermanData) {
  Locale l = Locale::FromName("de-DE");
  EXPECT_EQ(l.decimal, ",");
  EXPECT_EQ(l.grouping, ".");
  EXPECT_EQ(l.dateOrder, DateOrder::DMY);
  EXPECT_EQ(l.dateSeparator, ".");
  EXPECT_TRUE(l.shortDateLeadingZeros);
  EXPECT_TRUE(l.time24Hour);
  EXPECT_EQ(l.currencySymbol, "€");
  EXPECT_FALSE(l.currencySymbolFirst);
  EXPECT_EQ(l.monthNames[2], "März");
  EXPECT_EQ(l.monthAbbrevs[0], "Jan");
  EXPECT_EQ(l.dayNames[1], "Montag");
  EXPECT_EQ(l.longDatePattern, "dddd, d. mmmm yyyy");
  // The underscore form used by POSIX environments finds the same data as the hyphenated one.
  EXPECT_EQ(Locale::FromName("de_DE").decimal, ",");
}

TEST(Locale, CollationAndCase) {
  Locale l = Locale::FromName("en-US");
  EXPECT_EQ(l.CompareIgnoreCase("abc", "ABC"), 0);
  // Plain byte order would put "B" ahead of "a", as capitals have the lower codes.
  EXPECT_LT(l.CompareIgnoreCase("a", "B"), 0);
  EXPECT_GT(l.CompareIgnoreCase("résumé", "RESUME"), 0);  // accents still count
  EXPECT_TRUE(l.EqualsIgnoreCase("Ünïcode", "üNÏCODE"));
  // Case only breaks ties: "a" precedes "A", yet "A" still precedes "b" because the letters are
  // compared first.
  EXPECT_LT(l.Compare("a", "A"), 0);
  EXPECT_LT(l.Compare("A", "b"), 0);
  EXPECT_EQ(l.Compare("a", "a"), 0);
  // Case mapping can change the length of a text: one sharp s becomes two letters, so positions in
  // the result need not match those in the input.
  EXPECT_EQ(l.FoldCase("Straße"), "strasse");
  EXPECT_EQ(l.ToUpper("straße"), "STRASSE");
  EXPECT_EQ(l.ToLower("ÀB"), "àb");
  // Turkish pairs the dotted small i with a dotted capital, so case mapping has to follow the
  // locale.
  EXPECT_EQ(Locale::FromName("tr-TR").ToUpper("i"), "İ");
  EXPECT_EQ(Locale().CompareIgnoreCase("é", "E"), 1);  // a default Locale collates too
  EXPECT_LT(Locale().Compare("b", "C"), 0);
  // Copies share their collators and stay usable after the original is gone.
  Locale copy = [] { return Locale::FromName("de-DE"); }();
  EXPECT_LT(copy.CompareIgnoreCase("ä", "b"), 0);
}

TEST(Locale, EnvironmentAndCurrent) {
  const char* saved = std::getenv("LC_ALL");
  // Copied because the setenv calls below may overwrite or release the text that getenv pointed
  // to.
  std::string keep = saved ? saved : "";
  setenv("LC_ALL", "de_DE.UTF-8", 1);
  EXPECT_EQ(Locale::FromEnvironment().Name(), "de-DE");
  // "C" names no language, so the United States locale stands in for it.
  setenv("LC_ALL", "C", 1);
  EXPECT_EQ(Locale::FromEnvironment().Name(), "en-US");
  // An unset variable is removed again and not set to an empty text, which leaves the environment
  // as it was found.
  if (saved) setenv("LC_ALL", keep.c_str(), 1); else unsetenv("LC_ALL");

  Locale before = Locale::Current();
  Locale::SetCurrent(Locale::FromName("de-DE"));
  EXPECT_EQ(Locale::Current().decimal, ",");
  // The current locale outlasts this test, so the former one is put back for the tests that run
  // later.
  Locale::SetCurrent(before);
  EXPECT_EQ(Locale::Current().Name(), before.Name());
}

TEST(Locale, UnknownNameFallsBackToUsData) {
  // A malformed name, and a well-formed one of a language without data of its own.
  for (const char* name : {"not a locale!", "xx-YY"}) {
    Locale l = Locale::FromName(name);
    // The name asked for is kept even when the data come from the fallback, so Name does not tell
    // whether the locale was known.
    EXPECT_EQ(l.Name(), name);
    EXPECT_EQ(l.decimal, ".") << name;
    EXPECT_EQ(l.dateOrder, DateOrder::MDY) << name;
    EXPECT_EQ(l.currencySymbol, "$") << name;
    EXPECT_FALSE(l.time24Hour) << name;
  }
  EXPECT_EQ(Locale::FromName("de-AT").currencySymbol, "€");  // a region falls back to its language
}

TEST(LocaleCollation, SortKeysOrderAsTheComparison) {
  const Locale l = Locale::FromName("en-US");
  const std::vector<std::string> texts = {"beta", "Alpha", "gamma", "alpha", "Ärger", "zeta", "", "10", "9"};
  for (const auto& a : texts) {
    for (const auto& b : texts) {
      // Sort keys are compared byte by byte, and only the sign of the result means something.
      // "Alpha" and "alpha" are different texts but must still have equal keys.
      const int byKey = a == b ? 0 : l.SortKeyIgnoreCase(a).compare(l.SortKeyIgnoreCase(b));
      const int direct = l.CompareIgnoreCase(a, b);
      EXPECT_EQ(byKey < 0, direct < 0) << a << " vs " << b;
      EXPECT_EQ(byKey == 0, direct == 0) << a << " vs " << b;
    }
  }
}

TEST(LocaleCase, FastFoldingAndLoweringMatchIcu) {
  std::string everyAscii;
  // Starts at 1, so the null character stays out of the text.
  for (int c = 1; c < 0x80; ++c) everyAscii += static_cast<char>(c);
  const std::vector<std::string> texts = {everyAscii, "", "Property 000123", "TITLE", "Ärger IST", "ΣΊΣΥΦΟΣ",
                                          "a-b", "AB CD", "Zz9 ", "Property 00001!", "Property\t000001",
                                          "Chata Ch"};
  // cs-CZ tailors c and h, en-US-u-kn compares numbers: ranks there are
  // partial or none.
  for (const char* name : {"en-US", "de-DE", "tr-TR", "az-AZ", "lt-LT", "el-GR", "cs-CZ", "en-US-u-kn"}) {
    const Locale l = Locale::FromName(name);
    for (const auto& text : texts) {
      EXPECT_EQ(l.FoldCaseFast(text), l.FoldCase(text)) << name << ": " << text;
      EXPECT_EQ(l.ToLowerFast(text), l.ToLower(text)) << name << ": " << text;
      std::string lowered, folded;
      // One call yields both forms, each of which must equal the result of its own function. The
      // output texts are declared inside the loop, so nothing carries over from the text before.
      const Locale::CaseBlindText both = l.LowerAndFoldFast(text, lowered, folded);
      EXPECT_EQ(folded, l.FoldCase(text)) << name << ": " << text;
      EXPECT_EQ(both.text, l.ToLower(text)) << name << ": " << text;
      // The flag must match what preparing the already lowered text would report, so both ways of
      // preparing a text choose the same kind of comparison.
      EXPECT_EQ(both.byRanks, l.PrepareCaseBlind(l.ToLower(text)).byRanks) << name << ": " << text;
    }
  }
}

// Plain ASCII texts compare without ICU where the locale allows it; the
// answers must be ICU's (its sort keys) in locales whose rules tailor letters
// (contractions, letters moved, case order, Turkish i, traditional Spanish).
TEST(LocaleCollation, AsciiComparisonsMatchIcuSortKeys) {
  // Many entries differ only in a space, a zero or a letter pair such as "ch", "ll" or "aa", which
  // some languages sort as a single letter. The accented ones also pit plain ASCII against other
  // text.
  const std::vector<std::string> texts = {
      "", " ", "  ", "a", "A", "b", "aa", "Aa", "ab", "a b", "ab ", " ab", "ch", "CH", "Ch", "cz", "c",
      "h", "hz", "d", "i", "I", "j", "y", "ll", "lz", "l", "n", "o", "oe", "ss", "t", "th", "u", "v",
      "w", "x", "z", "zz", "0", "9", "10", "09", "a1", "a 1", "1a", "dz", "cs", "ny", "ij",
      "Property 000001", "property 000010", "Property 00001", "Property 000001 ", "property a",
      "å", "ä", "ö", "ø", "ı", "İ", "ł", "ñ", "l·l", "a-b", "a_b", "a.b", "A\tB"};
  for (const char* name : {"en-US", "de-DE", "da-DK", "sv-SE", "cs-CZ", "tr-TR", "lt-LT", "es-ES",
                           "es-ES-u-co-trad", "hu-HU", "fi-FI", "pl-PL", "el-GR", "ja-JP", "th-TH",
                           "de-DE-u-co-phonebk", "en-US-u-kn", "en-US-u-ka-shifted", "da-DK-u-kf-upper"}) {
    const Locale l = Locale::FromName(name);
    for (const auto& a : texts) {
      // Made once for each outer text, since it serves the whole inner loop.
      const std::string keyA = l.SortKeyIgnoreCase(a);
      for (const auto& b : texts) {
        const int byKey = keyA.compare(l.SortKeyIgnoreCase(b));
        const int direct = l.CompareIgnoreCase(a, b);
        // Reduces the key comparison to -1, 0 or 1, because CompareIgnoreCase is expected to
        // return exactly those. The assertion ends the test at the first mismatch instead of
        // reporting every pair.
        ASSERT_EQ(byKey < 0 ? -1 : byKey > 0, direct) << name << ": \"" << a << "\" vs \"" << b << "\"";
      }
    }
  }
}

}  // namespace
}  // namespace propsheet
