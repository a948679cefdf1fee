#include "platform/values/decimal_math.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "platform/base/errors.h"

namespace propsheet {

namespace {

using u128 = unsigned __int128;

constexpr u128 kMantissaLimit = u128(1) << 96;
constexpr int kMaxScale = 28;

struct Wide {
  u128 mantissa = 0;
  int scale = 0;
  bool negative = false;
};

Wide Widen(const Decimal& d) { return {(u128(d.hi) << 64) | d.lo, d.scale, d.negative}; }

Decimal Narrow(const Wide& w) {
  Decimal d;
  d.hi = static_cast<uint32_t>(w.mantissa >> 64);
  d.lo = static_cast<uint64_t>(w.mantissa);
  d.scale = static_cast<uint8_t>(w.scale);
  d.negative = w.negative && w.mantissa != 0;
  return d;
}

// Drops `count` decimal digits and rounds once, half to even, on the exact
// value: `sticky` says that digits below the mantissa were already dropped
// and were not all zero (then a dropped half is more than half).
void DropDigits(Wide& w, int count, bool sticky = false) {
  if (count <= 0) return;
  unsigned last = 0;
  for (int i = 0; i < count; ++i) {
    if (last) sticky = true;
    last = static_cast<unsigned>(w.mantissa % 10);
    w.mantissa /= 10;
  }
  w.scale -= count;
  if (last > 5 || (last == 5 && (sticky || (w.mantissa & 1)))) ++w.mantissa;
}

// Rounds once to the fewest dropped digits that fit the mantissa in 96 bits
// and the scale in 28; false when even scale 0 does not fit.
bool FitMantissa(Wide& w, bool sticky = false) {
  int count = std::max(w.scale - kMaxScale, 0);
  u128 truncated = w.mantissa;
  for (int i = 0; i < count; ++i) truncated /= 10;
  while (truncated >= kMantissaLimit) {
    truncated /= 10;
    ++count;
  }
  if (count > w.scale) return false;
  Wide rounded = w;
  DropDigits(rounded, count, sticky);
  if (rounded.mantissa >= kMantissaLimit) {  // rounded up to the limit: one digit more, from the exact value
    if (count == w.scale) return false;
    rounded = w;
    DropDigits(rounded, count + 1, sticky);
  }
  w = rounded;
  return true;
}

// Brings both to one scale, raising the coarser one where the mantissa has
// room and otherwise cutting the finer one; true when the cut dropped
// digits that were not zero. Digits are cut only from a number far smaller
// than the other, so a sum still rounds once, in FitMantissa.
bool Align(Wide& a, Wide& b) {
  constexpr u128 kRoom = (~u128(0)) / 100;
  bool sticky = false;
  while (a.scale != b.scale) {
    Wide& coarse = a.scale < b.scale ? a : b;
    Wide& fine = a.scale < b.scale ? b : a;
    if (coarse.mantissa <= kRoom) {
      coarse.mantissa *= 10;
      ++coarse.scale;
    } else {
      if (fine.mantissa % 10) sticky = true;
      fine.mantissa /= 10;
      --fine.scale;
    }
  }
  return sticky;
}

std::optional<int64_t> RoundToScale(const Decimal& d, int scale) {
  Wide w = Widen(d);
  DropDigits(w, w.scale - scale);
  while (w.scale < scale) {
    if (w.mantissa > (u128(1) << 100)) return std::nullopt;
    w.mantissa *= 10;
    ++w.scale;
  }
  const u128 limit = w.negative ? u128(1) << 63 : (u128(1) << 63) - 1;
  if (w.mantissa > limit) return std::nullopt;
  if (w.negative) return static_cast<int64_t>(-static_cast<__int128>(w.mantissa));
  return static_cast<int64_t>(w.mantissa);
}

}  // namespace

Decimal DecimalFromInt64(int64_t v) {
  Wide w;
  w.negative = v < 0;
  w.mantissa = w.negative ? u128(-(v + 1)) + 1 : u128(v);
  return Narrow(w);
}

Decimal DecimalFromDouble(double v, int digits) {
  if (!std::isfinite(v) || std::fabs(v) >= 7.9228162514264337593543950335e28) throw Error(kErrOverflow);
  char buf[64];
  auto written = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, digits - 1);
  *written.ptr = '\0';
  // buf: [-]d.ddddde[+-]xx
  std::string text(buf);
  size_t e = text.find('e');
  int exponent = std::stoi(text.substr(e + 1));
  std::string mantissa;
  bool negative = text[0] == '-';
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') mantissa += text[i];
  // mantissa holds `digits` digits; value = mantissa * 10^(exponent - digits + 1)
  int shift = exponent - (digits - 1);
  Wide w;
  w.negative = negative;
  for (char c : mantissa) w.mantissa = w.mantissa * 10 + static_cast<unsigned>(c - '0');
  if (shift >= 0) {
    while (shift-- > 0) w.mantissa *= 10;
  } else {
    w.scale = -shift;
  }
  while (w.scale > 0 && w.mantissa % 10 == 0) {
    w.mantissa /= 10;
    --w.scale;
  }
  if (!FitMantissa(w)) throw Error(kErrOverflow);
  return Narrow(w);
}

double DecimalToDouble(const Decimal& d) {
  Wide w = Widen(d);
  long double v = static_cast<long double>(w.mantissa);
  v /= std::pow(10.0L, w.scale);
  return static_cast<double>(w.negative ? -v : v);
}

std::optional<int64_t> DecimalToInt64(const Decimal& d) { return RoundToScale(d, 0); }

std::optional<int64_t> DecimalToCurrencyScaled(const Decimal& d) { return RoundToScale(d, 4); }

std::optional<Decimal> DecimalFromDigits(std::string_view text) {
  // Digits past this many cannot change a number that fits, except as the
  // sign of something left over below its last digit.
  constexpr u128 kDigitRoom = u128(10000000000000000000ULL) * 1000000000000000000ULL;  // 10^37
  Wide w;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) w.negative = text[i++] == '-';
  bool anyDigit = false, point = false, sticky = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    const unsigned digit = static_cast<unsigned>(c - '0');
    if (w.mantissa >= kDigitRoom) {
      if (!point) return std::nullopt;  // a whole part this long does not fit
      if (digit) sticky = true;
      continue;
    }
    w.mantissa = w.mantissa * 10 + digit;
    if (point) ++w.scale;
  }
  if (!anyDigit) return std::nullopt;
  if (!FitMantissa(w, sticky)) return std::nullopt;
  return Narrow(w);
}

std::string DecimalToText(const Decimal& d, std::string_view point) {
  Wide w = Widen(d);
  while (w.scale > 0 && w.mantissa % 10 == 0) {
    w.mantissa /= 10;
    --w.scale;
  }
  std::string digits;
  u128 m = w.mantissa;
  do {
    digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(m % 10)));
    m /= 10;
  } while (m);
  while (static_cast<int>(digits.size()) <= w.scale) digits.insert(digits.begin(), '0');
  std::string out = w.negative && w.mantissa ? "-" : "";
  out += digits.substr(0, digits.size() - w.scale);
  if (w.scale) {
    out += point;
    out += digits.substr(digits.size() - w.scale);
  }
  return out;
}

int DecimalCompare(const Decimal& a, const Decimal& b) {
  Wide x = Widen(a), y = Widen(b);
  if (x.mantissa == 0) x.negative = false;
  if (y.mantissa == 0) y.negative = false;
  if (x.negative != y.negative) return x.negative ? -1 : 1;
  // A cut leaves the far smaller one smaller still: the order stands.
  Align(x, y);
  int magnitude = x.mantissa < y.mantissa ? -1 : x.mantissa > y.mantissa ? 1 : 0;
  return x.negative ? -magnitude : magnitude;
}

Decimal DecimalAdd(const Decimal& a, const Decimal& b) {
  Wide x = Widen(a), y = Widen(b);
  // When Align cuts digits, it cuts them from the smaller number: the exact
  // sum lies a fraction of a unit beyond the mantissa sum (or, for a
  // difference, short of it), and FitMantissa rounds that once.
  const bool sticky = Align(x, y);
  Wide r;
  r.scale = x.scale;
  if (x.negative == y.negative) {
    r.mantissa = x.mantissa + y.mantissa;
    r.negative = x.negative;
  } else {
    const Wide& larger = x.mantissa >= y.mantissa ? x : y;
    const Wide& smaller = x.mantissa >= y.mantissa ? y : x;
    r.mantissa = larger.mantissa - smaller.mantissa - (sticky ? 1 : 0);
    r.negative = larger.negative;
  }
  if (!FitMantissa(r, sticky)) throw Error(kErrOverflow);
  return Narrow(r);
}

bool DecimalIsZero(const Decimal& d) { return d.hi == 0 && d.lo == 0; }

}  // namespace propsheet
