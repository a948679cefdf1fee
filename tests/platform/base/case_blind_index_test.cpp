// The one-pass key folding must make the key the locale's folding makes, with
// a hash that depends on the key alone, whichever path folded it.
#include "platform/base/case_blind_index.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/values/locale.h"

namespace propsheet {
namespace {

TEST(CaseBlindIndexTest, FoldsAsTheLocaleDoesAndHashesTheKeyAlone) {
  const char* const captions[] = {
      "",                      // no bytes
      "A",                     // shorter than a word
      "Property 000000",       // a word and a padded tail
      "ABCDEFGH",              // exactly one word
      "ABCDEFGHI",             // one byte past a word
      "@[`{ AZaz09_~\x7f",     // the bytes around A-Z and a-z
      "MixedCase Caption Of Three Words",
      "\xC3\x84rger",          // "Ärger": not ASCII from the first byte
      "Stra\xC3\x9F" "e",      // "Straße": folds to "strasse"
      "\xE2\x84\xAA",          // Kelvin sign: folds to ASCII "k"
      "ASCII first, then \xC3\x89",
  };
  std::string key = "left over from an earlier, longer caption";
  for (const char* caption : captions) {
    const uint32_t hash = FoldKey(caption, key);
    EXPECT_EQ(key, Locale::FoldCaseFast(caption)) << caption;
    EXPECT_EQ(hash, HashFoldedKey(key)) << caption;
  }
  // Equal keys hash alike, whatever path folded them.
  std::string kelvin, k;
  EXPECT_EQ(FoldKey("\xE2\x84\xAA", kelvin), FoldKey("K", k));
  EXPECT_EQ(kelvin, k);
}

}  // namespace
}  // namespace propsheet
