#pragma once
// The key a caption is filed under (its case folding) and the key's hash,
// made in one pass into a buffer the caller keeps: every add asks for one.
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/values/locale.h"

namespace propsheet {

namespace caption_key {

static_assert(std::endian::native == std::endian::little, "words are read and stored little-endian");

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHigh = 0x80 * kOnes;
constexpr uint64_t kMix = 0x9E3779B97F4A7C15ULL;

// Bytes [i, i + 8) of `text`, the last word padded with zero bytes.
inline uint64_t WordAt(std::string_view text, size_t i) {
  uint64_t word = 0;
  const size_t left = text.size() - i;
  if (left >= 8) {
    std::memcpy(&word, text.data() + i, 8);
  } else if (text.size() >= 8) {
    // The last eight bytes, shifted down to the ones past i (little-endian).
    std::memcpy(&word, text.data() + text.size() - 8, 8);
    word >>= (8 - left) * 8;
  } else {
    std::memcpy(&word, text.data() + i, left);
  }
  return word;
}

inline uint64_t Step(uint64_t hash, uint64_t word) { return std::rotl((hash ^ word) * kMix, 29); }

// Spreads every bit over the low ones that pick a slot (captions in a
// series differ in their last bytes only).
inline uint32_t Finish(uint64_t hash) {
  hash ^= hash >> 33;
  hash *= 0xFF51AFD7ED558CCDULL;
  hash ^= hash >> 33;
  hash *= 0xC4CEB9FE1A85EC53ULL;
  hash ^= hash >> 33;
  return static_cast<uint32_t>(hash);
}

}  // namespace caption_key

// The hash of a folded key, word by word.
inline uint32_t HashCaptionKey(std::string_view key) {
  using namespace caption_key;
  uint64_t hash = key.size() * kMix;
  for (size_t i = 0; i < key.size(); i += 8) hash = Step(hash, WordAt(key, i));
  return Finish(hash);
}

// Folds `caption` into `key` and returns HashCaptionKey(key). ASCII
// captions, the usual ones, are folded and hashed here in one pass, eight
// bytes at a time; folding ASCII lowers A-Z and nothing else, so the key is
// the one Locale::FoldCaseFast makes. Any other caption is folded by
// Locale::FoldCaseFast itself.
inline uint32_t FoldCaptionKey(std::string_view caption, std::string& key) {
  using namespace caption_key;
  // Whole words are stored; the padding past the caption is cut off at the end.
  key.resize((caption.size() + 7) / 8 * 8);
  uint64_t hash = caption.size() * kMix;
  for (size_t i = 0; i < caption.size(); i += 8) {
    uint64_t word = WordAt(caption, i);
    if (word & kHigh) {
      key = Locale::FoldCaseFast(caption);
      return HashCaptionKey(key);
    }
    // The high bit of b + (0x80 - 'A') is set from 'A' on, that of
    // b + (0x80 - 'Z' - 1) from past 'Z': they differ just for A-Z. Padding
    // bytes are zero and stay zero.
    word |= (((word + (0x80 - 'A') * kOnes) ^ (word + (0x80 - 'Z' - 1) * kOnes)) & kHigh) >> 2;
    std::memcpy(key.data() + i, &word, 8);
    hash = Step(hash, word);
  }
  key.resize(caption.size());
  return Finish(hash);
}

}  // namespace propsheet
