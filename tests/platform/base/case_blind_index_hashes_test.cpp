#include "platform/base/case_blind_index.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <unordered_map>
#include <vector>

namespace propsheet {
namespace {

// An owner as the index expects one: it numbers the entries and keeps their
// keys; each key is filed under the hash a case gives it, whatever its text.
struct Owner {
  std::function<uint32_t(uint32_t i)> hashOf;
  std::vector<std::string> keys;
  std::vector<uint32_t> hashes;
  CaseBlindIndex index;

  auto KeyOf() const {
    return [this](uint32_t entry) { return std::string_view(keys[entry]); };
  }
  CaseBlindIndex::Place Probe(uint32_t i) const {
    return index.Probe(FoldedKey(keys[i], hashes[i]), KeyOf());
  }
  void Add(uint32_t i) {
    keys.push_back("k" + std::to_string(i));
    hashes.push_back(hashOf(i));
    CaseBlindIndex::Place place = Probe(i);
    ASSERT_FALSE(place.found) << keys[i];
    if (index.MakeRoom()) place = Probe(i);
    index.Fill(place, hashes[i], i);
  }
};

struct HashCase {
  const char* name;
  std::function<uint32_t(uint32_t i)> hashOf;
};
void PrintTo(const HashCase& c, std::ostream* os) { *os << c.name; }

class CaseBlindIndexHashesTest : public ::testing::TestWithParam<HashCase> {};

// Every key filed is found under its entry through every growth, and keys
// sharing a hash, a home word or a tag are told apart by their text.
TEST_P(CaseBlindIndexHashesTest, FindsWhatItFiledAsAMapDoes) {
  Owner owner{GetParam().hashOf, {}, {}, {}};
  std::unordered_map<std::string, uint32_t> expected;
  constexpr uint32_t kKeys = 700;  // several growths, and more keys than one word's tags
  for (uint32_t i = 0; i < kKeys; ++i) {
    owner.Add(i);
    expected.emplace(owner.keys[i], i);
  }
  EXPECT_EQ(owner.index.Count(), expected.size());
  for (uint32_t i = 0; i < kKeys; ++i) {
    const CaseBlindIndex::Place place = owner.Probe(i);
    ASSERT_TRUE(place.found) << owner.keys[i];
    EXPECT_EQ(owner.index.EntryAt(place), expected.at(owner.keys[i]));
  }
  // Keys never filed, under the same hashes as filed ones.
  for (uint32_t i = 0; i < 50; ++i) {
    const std::string absent = "absent" + std::to_string(i);
    EXPECT_FALSE(owner.index.Probe(FoldedKey(absent, owner.hashes[i]), owner.KeyOf()).found) << absent;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Hashes, CaseBlindIndexHashesTest,
    ::testing::Values(
        HashCase{"Spread", [](uint32_t i) { return HashFoldedKey("k" + std::to_string(i)); }},
        // Home at the last slot whatever the size: probes wrap to the first.
        HashCase{"OneHashAtTheEnd", [](uint32_t) { return UINT32_MAX; }},
        HashCase{"OneHashTagZero", [](uint32_t) { return 5u; }},
        HashCase{"OneHomeManyTags", [](uint32_t i) { return (i % 128) << 25; }},
        HashCase{"OneTagManyHomes", [](uint32_t i) { return (0x55u << 25) | (i % 7); }}),
    [](const ::testing::TestParamInfo<HashCase>& info) { return info.param.name; });

TEST(CaseBlindIndexRefileTest, RefilesAKeyAndClears) {
  Owner owner{[](uint32_t i) { return HashFoldedKey("k" + std::to_string(i)); }, {}, {}, {}};
  EXPECT_FALSE(owner.index.Probe(FoldedKey("k0"), owner.KeyOf()).found) << "no table yet";
  for (uint32_t i = 0; i < 3; ++i) owner.Add(i);
  // The same key taken over by a later entry of the owner's.
  owner.keys.push_back("k1");
  owner.hashes.push_back(owner.hashes[1]);
  const CaseBlindIndex::Place place = owner.Probe(3);
  ASSERT_TRUE(place.found);
  owner.index.Fill(place, owner.hashes[3], 3);
  EXPECT_EQ(owner.index.EntryAt(owner.Probe(1)), 3u);
  EXPECT_EQ(owner.index.Count(), 3u);
  owner.index.Clear();
  EXPECT_EQ(owner.index.Count(), 0u);
  EXPECT_FALSE(owner.Probe(0).found);
}

}  // namespace
}  // namespace propsheet
