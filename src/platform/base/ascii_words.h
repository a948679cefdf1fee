#pragma once
// Texts read eight bytes to a word: keys and captions are mostly plain
// ASCII, and these tests and changes of whole words let the folding, ranking
// and counting paths skip ICU and byte loops for them.
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace propsheet::ascii_words {

static_assert(std::endian::native == std::endian::little, "the first byte of a text is a word's lowest");

constexpr uint64_t kOnes = 0x0101010101010101ULL;
constexpr uint64_t kHigh = 0x80 * kOnes;

// Per byte of a word of ASCII bytes, the high bit: set for the bytes in
// [lo, hi]. Adding keeps within each byte (nothing reaches 0x100), and the
// high bits of b + (0x80 - lo) and b + (0x80 - hi - 1) differ just there.
constexpr uint64_t BytesInRange(uint64_t word, unsigned lo, unsigned hi) {
  return ((word + (0x80 - lo) * kOnes) ^ (word + (0x80 - hi - 1) * kOnes)) & kHigh;
}

// A-Z to a-z in a word of bytes below 0x80: 0x20 turns A-Z into a-z. Zero
// bytes stay zero, so a padded word lowers to a padded word.
constexpr uint64_t LowerWord(uint64_t word) { return word | BytesInRange(word, 'A', 'Z') >> 2; }

// Whether every byte of the word is an ASCII letter, digit or space.
constexpr bool WordOfLettersDigitsSpaces(uint64_t word) {
  if (word & kHigh) return false;
  const uint64_t letters = BytesInRange(word | 0x20 * kOnes, 'a', 'z');  // | 0x20 lowers A-Z only into a-z
  return (letters | BytesInRange(word, '0', '9') | BytesInRange(word, ' ', ' ')) == kHigh;
}

// Per byte, 1 where it is 10xxxxxx: a byte that continues a UTF-8 character.
constexpr uint64_t ContinuationMarks(uint64_t word) { return (word >> 7) & ~(word >> 6) & kOnes; }
// The sum of the marks' bytes.
constexpr int32_t SumOfBytes(uint64_t marks) { return static_cast<int32_t>((marks * kOnes) >> 56); }

// Bytes [i, i + 8) of `text`, the last word padded with zero bytes.
inline uint64_t WordAt(std::string_view text, size_t i) {
  uint64_t word = 0;
  const size_t left = text.size() - i;
  if (left >= 8) {
    std::memcpy(&word, text.data() + i, 8);
  } else if (text.size() >= 8) {
    // The last eight bytes, shifted down to the ones past i.
    std::memcpy(&word, text.data() + text.size() - 8, 8);
    word >>= (8 - left) * 8;
  } else if (left > 0) {
    std::memcpy(&word, text.data() + i, left);
  }
  return word;
}

// The first position where the texts' bytes differ, or the shorter's length.
inline size_t FirstDifference(std::string_view a, std::string_view b) {
  const size_t common = std::min(a.size(), b.size());
  if (common < 8) {
    size_t i = 0;
    while (i < common && a[i] == b[i]) ++i;
    return i;
  }
  for (size_t i = 0;; i += 8) {
    const size_t at = std::min(i, common - 8);  // the last word overlaps the one before
    uint64_t wa, wb;
    std::memcpy(&wa, a.data() + at, 8);
    std::memcpy(&wb, b.data() + at, 8);
    if (wa != wb) return at + static_cast<size_t>(std::countr_zero(wa ^ wb)) / 8;
    if (at == common - 8) return common;
  }
}

}  // namespace propsheet::ascii_words
