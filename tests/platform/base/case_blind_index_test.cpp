// The one-pass key folding must make the key the locale's folding makes, with
// a hash that depends on the key alone, whichever path folded it.
#include "platform/base/case_blind_index.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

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

// Adds and removals checked against a plain map after every step: keys that
// share a home, a seven-bit tag or a whole hash, runs that wrap round the end
// of the table, removals at the start, inside and past the wrap of a run, and
// growth. A key is its text with the hash given to it.
TEST(CaseBlindIndexTest, FindsEveryKeyFiledAndNoOtherThroughAddsRemovalsAndGrowth) {
  struct Op {
    std::string text;
    uint32_t hash;
    bool remove = false;
  };
  constexpr uint32_t kTag = 1u << 25;  // the lowest bit of the tag
  std::vector<Op> growth;
  for (uint32_t i = 0; i < 3000; ++i) growth.push_back({"k" + std::to_string(i), HashFoldedKey("k" + std::to_string(i))});
  for (uint32_t i = 0; i < 3000; i += 3) growth.push_back({"k" + std::to_string(i), HashFoldedKey("k" + std::to_string(i)), true});
  for (uint32_t i = 0; i < 3000; i += 6) growth.push_back({"k" + std::to_string(i), HashFoldedKey("k" + std::to_string(i))});
  const struct {
    const char* what;
    std::vector<Op> ops;
  } cases[] = {
      {"homes at the last slot run round to the first, and are removed across the wrap",
       {{"a", 7}, {"b", 15}, {"c", 7}, {"d", 6}, {"e", 23}, {"b", 15, true}, {"a", 7, true}, {"f", 7}, {"c", 7, true}}},
      {"one hash for several texts", {{"a", 3}, {"b", 3}, {"c", 3}, {"b", 3, true}, {"d", 3}, {"a", 3, true}}},
      {"tags one bit apart at one home",
       {{"a", 2 + 5 * kTag}, {"b", 2 + 4 * kTag}, {"c", 2 + 5 * kTag}, {"a", 2 + 5 * kTag, true}, {"d", 2 + 4 * kTag}}},
      {"a run past a word of slots, removed from its start",
       {{"a", 1}, {"b", 1}, {"c", 1}, {"d", 1}, {"e", 2}, {"f", 1}, {"g", 3}, {"h", 1}, {"i", 1}, {"j", 1},
        {"a", 1, true}, {"e", 2, true}, {"k", 2}, {"j", 1, true}}},
      {"growth with removals and adds again", growth},
  };
  for (const auto& c : cases) {
    CaseBlindIndex index;
    std::vector<std::string> entries;
    std::map<std::string, std::pair<uint32_t, uint32_t>> filed;  // text -> hash, entry
    std::map<std::string, uint32_t> removed;
    const auto keyOf = [&](uint32_t entry) -> std::string_view { return entries[entry]; };
    int step = 0;
    for (const Op& op : c.ops) {
      ++step;
      if (op.remove) {
        const CaseBlindIndex::Place place = index.Probe(FoldedKey(op.text, op.hash), keyOf);
        ASSERT_TRUE(place.found) << c.what << ", step " << step;
        index.Erase(place);
        filed.erase(op.text);
        removed[op.text] = op.hash;
      } else {
        index.MakeRoom();
        const CaseBlindIndex::Place place = index.Probe(FoldedKey(op.text, op.hash), keyOf);
        ASSERT_FALSE(place.found) << c.what << ", step " << step;
        index.Fill(place, op.hash, static_cast<uint32_t>(entries.size()));
        filed[op.text] = {op.hash, static_cast<uint32_t>(entries.size())};
        removed.erase(op.text);
        entries.push_back(op.text);
      }
      ASSERT_EQ(index.Count(), filed.size()) << c.what << ", step " << step;
      if (c.ops.size() > 100 && step % 97 != 0 && step != static_cast<int>(c.ops.size())) continue;
      for (const auto& [text, what] : filed) {
        const CaseBlindIndex::Place place = index.Probe(FoldedKey(text, what.first), keyOf);
        ASSERT_TRUE(place.found) << c.what << ", step " << step << ": " << text;
        EXPECT_EQ(index.EntryAt(place), what.second) << c.what << ", step " << step << ": " << text;
      }
      for (const auto& [text, hash] : removed)
        ASSERT_FALSE(index.Probe(FoldedKey(text, hash), keyOf).found) << c.what << ", step " << step << ": " << text;
    }
  }
}

}  // namespace
}  // namespace propsheet
