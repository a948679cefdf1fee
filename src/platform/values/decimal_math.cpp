#include "platform/values/decimal_math.h"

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

// Drops one decimal digit, rounding half to even.
void DropDigit(Wide& w) {
  u128 q = w.mantissa / 10;
  unsigned r = static_cast<unsigned>(w.mantissa % 10);
  if (r > 5 || (r == 5 && (q & 1))) ++q;
  w.mantissa = q;
  --w.scale;
}

// Rounds away digits until the mantissa fits 96 bits (or the scale is 0).
bool FitMantissa(Wide& w) {
  while (w.scale > kMaxScale) DropDigit(w);
  while (w.mantissa >= kMantissaLimit && w.scale > 0) DropDigit(w);
  return w.mantissa < kMantissaLimit;
}

// Brings both to one scale, raising the smaller one where the mantissa has
// room and otherwise rounding the finer one.
void Align(Wide& a, Wide& b) {
  constexpr u128 kRoom = (~u128(0)) / 100;
  while (a.scale != b.scale) {
    Wide& coarse = a.scale < b.scale ? a : b;
    Wide& fine = a.scale < b.scale ? b : a;
    if (coarse.mantissa <= kRoom) {
      coarse.mantissa *= 10;
      ++coarse.scale;
    } else {
      DropDigit(fine);
    }
  }
}

std::optional<int64_t> RoundToScale(const Decimal& d, int scale) {
  Wide w = Widen(d);
  while (w.scale > scale) DropDigit(w);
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
  Wide w;
  size_t i = 0;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) w.negative = text[i++] == '-';
  bool anyDigit = false, point = false;
  int dropped = 0;  // fraction digits beyond the scale limit
  unsigned firstDropped = 0;
  bool restNonZero = false;
  for (; i < text.size(); ++i) {
    char c = text[i];
    if (c == '.' && !point) {
      point = true;
      continue;
    }
    if (c < '0' || c > '9') return std::nullopt;
    anyDigit = true;
    unsigned digit = static_cast<unsigned>(c - '0');
    if (point && (w.scale >= kMaxScale || w.mantissa >= kMantissaLimit / 10)) {
      if (dropped++ == 0) firstDropped = digit;
      else if (digit) restNonZero = true;
      continue;
    }
    w.mantissa = w.mantissa * 10 + digit;
    if (point) ++w.scale;
    if (w.mantissa >= (u128(1) << 120)) return std::nullopt;
  }
  if (!anyDigit) return std::nullopt;
  if (dropped && (firstDropped > 5 || (firstDropped == 5 && (restNonZero || (w.mantissa & 1))))) ++w.mantissa;
  if (!FitMantissa(w)) return std::nullopt;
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
  Align(x, y);
  int magnitude = x.mantissa < y.mantissa ? -1 : x.mantissa > y.mantissa ? 1 : 0;
  return x.negative ? -magnitude : magnitude;
}

Decimal DecimalAdd(const Decimal& a, const Decimal& b) {
  Wide x = Widen(a), y = Widen(b);
  Align(x, y);
  Wide r;
  r.scale = x.scale;
  if (x.negative == y.negative) {
    r.mantissa = x.mantissa + y.mantissa;
    r.negative = x.negative;
  } else if (x.mantissa >= y.mantissa) {
    r.mantissa = x.mantissa - y.mantissa;
    r.negative = x.negative;
  } else {
    r.mantissa = y.mantissa - x.mantissa;
    r.negative = y.negative;
  }
  if (!FitMantissa(r)) throw Error(kErrOverflow);
  return Narrow(r);
}

bool DecimalIsZero(const Decimal& d) { return d.hi == 0 && d.lo == 0; }

}  // namespace propsheet
