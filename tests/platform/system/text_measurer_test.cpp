#include <gtest/gtest.h>

#include "platform/system/text_measurer.h"

namespace propsheet {

namespace {

TEST(FixedTextMeasurer, WidthAddsCharacterWidthsAndScalesWithSize) {
  FixedTextMeasurer measurer;  // 15 twips per pixel
  Font eight("Any", 8);
  // "Wil ": 8 + 2 + 2 + 3 pixels at 8 points.
  EXPECT_EQ(measurer.TextWidth("Wil ", eight), 15 * 15);
  Font sixteen("Any", 16);
  EXPECT_EQ(measurer.TextWidth("Wil ", sixteen), 30 * 15);
  Font bold("Any", 8, true);
  EXPECT_GT(measurer.TextWidth("Wil ", bold), measurer.TextWidth("Wil ", eight));
  EXPECT_EQ(measurer.TextWidth("", eight), 0);
}

TEST(FixedTextMeasurer, CountsCodePointsNotBytes) {
  FixedTextMeasurer measurer;
  Font font("Any", 8);
  EXPECT_EQ(measurer.TextWidth("\xC3\xA9", font), 6 * 15);      // one e-acute
  EXPECT_EQ(measurer.TextWidth("\xE2\x82\xAC" "a", font), 11 * 15);  // euro sign, then a
  EXPECT_EQ(measurer.TextWidth("\xC3", font), 6 * 15);          // a broken sequence is one mark
}

TEST(FixedTextMeasurer, MeasuresLinesForWidthAndHeight) {
  FixedTextMeasurer measurer(12);
  Font font("Any", 8.25);  // line: round(13.2) = 13 pixels
  EXPECT_EQ(measurer.TextHeight("", font), 13 * 12);
  EXPECT_EQ(measurer.TextHeight(" ", font), 13 * 12);
  EXPECT_EQ(measurer.TextHeight("a\r\nb\rc\nd", font), 4 * 13 * 12);
  // The widest line counts: "mm" beside "a".
  Font eight("Any", 8);
  EXPECT_EQ(measurer.TextWidth("a\r\nmm", eight), 16 * 12);
}

}  // namespace
}  // namespace propsheet
