/*
 * Checks that decimal values are rounded once, from the exact value, when they are converted,
 * added or read from text. The inputs are digit strings turned into decimals by D, and most
 * results are compared as text, so reading and printing take part in those checks. Exact halves go
 * to the even neighbour. Several inputs sit next to 2^96 - 1, the largest coefficient, where a
 * rounding can leave the range.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "error_number.h"
#include "platform/values/decimal_math.h"
#include "platform/values/variant.h"

namespace propsheet {
namespace {

// Dereferences the optional without a test, so it may be given only text that DecimalFromDigits
// accepts.
Decimal D(const char* text) { return *DecimalFromDigits(text); }

TEST(DecimalMath, ConversionsRoundOnceOnTheExactValue) {
  // Rounding digit by digit would turn 440.52 into 440.5 and then, half to
  // even, into 440.
  struct Case {
    const char* in;
    int64_t whole;
    // The amount times 10,000, rounded half to even: 0.00045 is 4.5 units and gives 4, while
    // 0.00055 is 5.5 units and gives 6.
    int64_t currencyScaled;
  } cases[] = {
      {"440.52", 441, 4405200},      {"2.51", 3, 25100},         {"2.5", 2, 25000},
      {"3.5", 4, 35000},             {"-2.51", -3, -25100},      {"0.000451", 0, 5},
      {"0.00045", 0, 4},             {"0.00055", 0, 6},      {"-0.000451", 0, -5},
      {"1.49999999999999999999999", 1, 15000},                   {"0.5000000000000000000000000001", 1, 5000},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalToInt64(D(c.in)), c.whole) << c.in;
    EXPECT_EQ(DecimalToCurrencyScaled(D(c.in)), c.currencyScaled) << c.in;
    // The Variant conversions must give the same answers as the direct functions.
    EXPECT_EQ(Variant(D(c.in)).ToLong(), c.whole) << c.in;
    EXPECT_EQ(Variant(D(c.in)).ToCurrency().scaled, c.currencyScaled) << c.in;
  }
}

TEST(DecimalMath, SumsRoundOnce) {
  struct Case {
    const char* a;
    const char* b;
    const char* sum;
  } cases[] = {
      // The fraction is cut while the two are brought to one scale; the cut
      // must not round a second time.
      {"10000000000000000000000000000", "0.5000000000000000000000000001", "10000000000000000000000000001"},
      {"10000000000000000000000000000", "0.4999999999999999999999999999", "10000000000000000000000000000"},
      {"10000000000000000000000000000", "0.5", "10000000000000000000000000000"},
      {"10000000000000000000000000001", "0.5", "10000000000000000000000000002"},
      {"10000000000000000000000000000", "-0.5000000000000000000000000001", "9999999999999999999999999999"},
      {"-10000000000000000000000000000", "0.5000000000000000000000000001", "-9999999999999999999999999999"},
      {"79228162514264337593543950334", "0.5", "79228162514264337593543950334"},
      {"79228162514264337593543950334", "0.5000001", "79228162514264337593543950335"},
      {"0.1", "-0.35", "-0.25"},
  };
  // The sum 10^28 + 0.5 is an exact half and stays at the even 10^28, whereas one more unit in the
  // 28th decimal place tips it upwards. Both operand orders are tried, since either one may need
  // its scale changed.
  for (const auto& c : cases) {
    EXPECT_EQ(DecimalToText(DecimalAdd(D(c.a), D(c.b))), c.sum) << c.a << " + " << c.b;
    EXPECT_EQ(DecimalToText(DecimalAdd(D(c.b), D(c.a))), c.sum) << c.b << " + " << c.a;
  }
  // The largest value is odd, so adding an exact half rounds up to 2^96, which no longer fits.
  EXPECT_EQ(ErrorNumberOf([] { (void)DecimalAdd(D("79228162514264337593543950335"), D("0.5")); }), kErrOverflow);
  EXPECT_EQ(ErrorNumberOf([] { (void)DecimalAdd(D("79228162514264337593543950335"), D("1")); }), kErrOverflow);
}

TEST(DecimalMath, TwentyNineDigitsReadBackFromTheirText) {
  for (const char* text : {"7.9228162514264337593543950335", "-7.9228162514264337593543950335",
                           "0.0000000000000000000000000001", "7922816251426.4337593543950335",
                           "79228162514264337593543950335"}) {
    EXPECT_EQ(DecimalToText(D(text)), text);
  }
  // More digits than fit round once, half to even; a rounding that reaches
  // 2^96 takes one digit more from the exact value.
  EXPECT_EQ(DecimalToText(D("7.92281625142643375935439503355")), "7.922816251426433759354395034");
  // The dropped 5 is an exact half and the digit before it, 4, is even, so it stays; the next case
  // is just above the half and rounds up to 5.
  EXPECT_EQ(DecimalToText(D("7.92281625142643375935439503345")), "7.9228162514264337593543950334");
  EXPECT_EQ(DecimalToText(D("7.922816251426433759354395033450001")), "7.9228162514264337593543950335");
  // At most 28 decimals are kept: this is 1.5 units of the last place and gives 2, and the 0.49
  // units of the next case give 0.
  EXPECT_EQ(DecimalToText(D("0.00000000000000000000000000015")), "0.0000000000000000000000000002");
  EXPECT_EQ(DecimalToText(D("0.000000000000000000000000000049")), "0");
  // This rounds to 2^96 too, but has no decimals left to give up, so the result is empty.
  EXPECT_FALSE(DecimalFromDigits("79228162514264337593543950335.5").has_value());
  EXPECT_FALSE(DecimalFromDigits("123456789012345678901234567890123456789012345").has_value());
}

}  // namespace
}  // namespace propsheet
