/*
 * Does exact decimal arithmetic on digit strings. Of scales a Variant's value through Make, and
 * Compare and Add settle the signs before handing the digits to the magnitude helpers. These
 * depend on one form for each value: no leading zeros, and zero as an empty string that is not
 * negative.
 */
#include "exact_number.h"

#include <algorithm>

namespace propsheet::fuzz {

namespace {

// Equals the largest Decimal scale in use, so scaling appends zeros and drops no digit.
constexpr int kScale = 28;

std::string Trimmed(std::string s) {
  const size_t first = s.find_first_not_of('0');
  return first == std::string::npos ? "" : s.substr(first);
}

// The scale says how many decimals the magnitude already holds, and must not exceed kScale.
// Currency 1.5 arrives as 15000 with scale 4 and gains 24 zeros.
ExactNumber Make(bool negative, std::string magnitude, int scale) {
  ExactNumber n;
  n.digits = Trimmed(magnitude + std::string(static_cast<size_t>(kScale - scale), '0'));
  n.negative = negative && !n.digits.empty();
  return n;
}

std::string U128Text(unsigned __int128 v) {
  std::string s;
  // The loop body runs once even for 0, giving "0".
  do {
    s.push_back(static_cast<char>('0' + static_cast<int>(v % 10)));
    v /= 10;
  } while (v);
  std::reverse(s.begin(), s.end());
  return s;
}

int CompareMagnitude(const std::string& a, const std::string& b) {
  // Without leading zeros the longer number is the larger, so "99" sorts below "100" although its
  // text sorts after.
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : c > 0 ? 1 : 0;
}

std::string AddMagnitude(const std::string& a, const std::string& b) {
  std::string out;
  int carry = 0;
  // A carry left at the end needs one more round: 95 + 7 writes 2, 0, then 1, reversed to 102.
  for (size_t i = 0; i < std::max(a.size(), b.size()) || carry; ++i) {
    int d = carry;
    if (i < a.size()) d += a[a.size() - 1 - i] - '0';
    if (i < b.size()) d += b[b.size() - 1 - i] - '0';
    out.push_back(static_cast<char>('0' + d % 10));
    carry = d / 10;
  }
  std::reverse(out.begin(), out.end());
  return Trimmed(out);
}

// a - b for a >= b.
std::string SubtractMagnitude(const std::string& a, const std::string& b) {
  std::string out;
  int borrow = 0;
  for (size_t i = 0; i < a.size(); ++i) {
    int d = a[a.size() - 1 - i] - '0' - borrow;
    if (i < b.size()) d -= b[b.size() - 1 - i] - '0';
    borrow = d < 0;
    // Adding 10 turns a borrowed digit positive: in 102 - 7, the -5 becomes 5 and the next -1
    // becomes 9, giving 095 before trimming.
    out.push_back(static_cast<char>('0' + (d + 10) % 10));
  }
  std::reverse(out.begin(), out.end());
  return Trimmed(out);
}

}  // namespace

std::optional<ExactNumber> ExactNumber::Of(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty: return ExactNumber{};
    case VarType::Byte: return Make(false, std::to_string(value.AsByte()), 0);
    case VarType::Integer: return Make(value.AsInteger() < 0, std::to_string(std::abs(value.AsInteger())), 0);
    // True counts as -1.
    case VarType::Boolean: return Make(value.AsBoolean(), value.AsBoolean() ? "1" : "0", 0);
    case VarType::Long: {
      const int64_t v = value.AsLong();
      return Make(v < 0, std::to_string(v < 0 ? -v : v), 0);
    }
    case VarType::Currency: {
      const int64_t v = value.AsCurrency().scaled;
      // Widened before negating, since the lowest 64-bit value has no positive counterpart in 64
      // bits.
      const unsigned __int128 magnitude = v < 0 ? -static_cast<__int128>(v) : v;
      return Make(v < 0, U128Text(magnitude), 4);
    }
    case VarType::Decimal: {
      const Decimal& d = value.AsDecimal();
      const unsigned __int128 mantissa = (static_cast<unsigned __int128>(d.hi) << 64) | d.lo;
      return Make(d.negative, U128Text(mantissa), d.scale);
    }
    default: return std::nullopt;
  }
}

int ExactNumber::Compare(const ExactNumber& a, const ExactNumber& b) {
  if (a.negative != b.negative) return a.negative ? -1 : 1;
  const int magnitude = CompareMagnitude(a.digits, b.digits);
  // Among negatives the larger magnitude is the smaller number, so -3 compares below -2.
  return a.negative ? -magnitude : magnitude;
}

ExactNumber ExactNumber::Add(const ExactNumber& a, const ExactNumber& b) {
  ExactNumber out;
  if (a.negative == b.negative) {
    out.digits = AddMagnitude(a.digits, b.digits);
    out.negative = a.negative;
  } else if (CompareMagnitude(a.digits, b.digits) >= 0) {
    out.digits = SubtractMagnitude(a.digits, b.digits);
    out.negative = a.negative;
  } else {
    // The larger magnitude gives the sign: 5 + -8 becomes 8 - 5 with b's sign.
    out.digits = SubtractMagnitude(b.digits, a.digits);
    out.negative = b.negative;
  }
  // -5 + 5 would otherwise leave a negative zero, which Compare puts below zero.
  out.negative = out.negative && !out.digits.empty();
  return out;
}

bool ExactNumber::HasScale(int scale) const {
  const size_t tail = static_cast<size_t>(kScale - scale);
  // Fewer digits than the tail means a value below 10^-scale, which fits if it is zero.
  if (digits.size() < tail) return digits.empty();
  return digits.find_first_not_of('0', digits.size() - tail) == std::string::npos;
}

std::string ExactNumber::Text() const {
  // Padding to 29 digits keeps one digit before the point, so zero has a leading 0 too.
  std::string padded = std::string(kScale + 1 > static_cast<int>(digits.size()) ? kScale + 1 - digits.size() : 0, '0') + digits;
  padded.insert(padded.size() - kScale, ".");
  return (negative ? "-" : "") + padded;
}

}  // namespace propsheet::fuzz
