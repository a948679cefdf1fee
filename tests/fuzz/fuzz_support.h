#pragma once
// What every fuzz target shares: a reader that turns the fuzzer's bytes into
// the arguments of a call, the invariant check that stops the run with a
// message, and the test of which error numbers a call may raise.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <string_view>

#include "platform/base/errors.h"

namespace propsheet::fuzz {

// Reads the input from the front; past its end every read gives zeros or "".
class Bytes {
 public:
  Bytes(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Empty() const { return pos_ >= size_; }
  uint8_t Byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  bool Bool() { return (Byte() & 1) != 0; }
  // A number below `bound` (bound > 0).
  uint32_t Below(uint32_t bound) { return U32() % bound; }
  uint16_t U16() { return static_cast<uint16_t>(Byte() | (Byte() << 8)); }
  uint32_t U32() { return static_cast<uint32_t>(U16()) | (static_cast<uint32_t>(U16()) << 16); }
  uint64_t U64() { return static_cast<uint64_t>(U32()) | (static_cast<uint64_t>(U32()) << 32); }
  double Double() {
    const uint64_t bits = U64();
    double d;
    std::memcpy(&d, &bits, sizeof d);
    return d;
  }
  // Up to the next 0 byte (or the end), at most `max` bytes.
  std::string Text(size_t max = 256) {
    std::string out;
    while (pos_ < size_ && data_[pos_] != 0 && out.size() < max) out.push_back(static_cast<char>(data_[pos_++]));
    if (pos_ < size_ && data_[pos_] == 0) ++pos_;
    return out;
  }
  std::string Rest() {
    std::string out(reinterpret_cast<const char*>(data_ + pos_), pos_ < size_ ? size_ - pos_ : 0);
    pos_ = size_;
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

[[noreturn]] inline void Fail(const char* file, int line, const char* what, const std::string& detail) {
  std::fprintf(stderr, "%s:%d: invariant broken: %s\n  %s\n", file, line, what, detail.c_str());
  std::abort();
}

// Stops the run when `cond` is false, printing what failed and `detail`.
#define FUZZ_CHECK(cond, detail)                                                       \
  do {                                                                                 \
    if (!(cond)) ::propsheet::fuzz::Fail(__FILE__, __LINE__, #cond, (detail));       \
  } while (0)

// Stops the run when `error` is not one of the numbers a caller was told to expect.
inline void ExpectNumber(const Error& error, std::initializer_list<int32_t> allowed, std::string_view call) {
  for (int32_t n : allowed)
    if (error.Number() == n) return;
  Fail(__FILE__, __LINE__, "only documented error numbers escape",
       std::string(call) + " raised " + std::to_string(error.Number()) + " " + error.Description() + " (" +
           error.Source() + ")");
}

// Whether the text is well-formed UTF-8 (no overlong forms, no surrogates).
bool IsUtf8(std::string_view s);

// The bytes as a C++ string literal, for messages that name an input.
std::string Quoted(std::string_view s);

// Makes en-US the current locale on the first call, so that a target reads
// and writes numbers as its seeds were written; later calls do nothing.
void PinUsEnglishOnce();

}  // namespace propsheet::fuzz
