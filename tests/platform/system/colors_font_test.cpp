/*
 * Checks how colour numbers become RGB values and how a font keeps its attributes in range. A
 * colour is either plain RGB with red in the lowest byte, or a system colour: the top bit set plus
 * an index into a palette held outside any object. Refused values are recognised by their error
 * number.
 */
#include <gtest/gtest.h>

#include "platform/system/colors.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "error_number.h"

namespace propsheet {
namespace {

TEST(TranslateColor, ExplicitColoursPassAndSystemColoursAreLookedUp) {
  struct Case {
    int32_t color;
    uint32_t expected;
  };
  const Case cases[] = {
      {0x000000FF, 0x000000FF},                  // red stays red
      {0x00C0FFEE, 0x00C0FFEE},
      {int32_t(0x80000005), 0x00FFFFFF},         // window: white
      {int32_t(0x80000008), 0x00000000},         // window text: black
      {int32_t(0x8000000D), 0x00D77800},         // highlight: RGB(0, 120, 215)
      {int32_t(0x8000000E), 0x00FFFFFF},         // highlight text
      {int32_t(0x8000000F), 0x00F0F0F0},         // button face
  };
  for (const Case& c : cases) EXPECT_EQ(TranslateColor(c.color), c.expected) << std::hex << c.color;
}

TEST(TranslateColor, RefusesValuesThatNameNoColour) {
  // Index 0x1F is not in the palette. 0x80000105 shows that stray bits above the index are
  // refused, not masked off, which would make it index 5, window white. 0x01000000 is one more
  // than the largest RGB value.
  for (int32_t bad : {-1, int32_t(0x8000001F), int32_t(0x80000105), 0x01000000}) {
    EXPECT_EQ(ErrorNumberOf([&] { TranslateColor(bad); }), kErrInvalidCall) << std::hex << bad;
  }
}

TEST(TranslateColor, FollowsAPaletteThatAFrontEndPutsInPlace) {
  SetSystemColor(kColorHighlight, 0x00123456);
  EXPECT_EQ(TranslateColor(SystemColorValue(kColorHighlight)), 0x00123456u);
  // Without this reset the changed palette would outlast the test and break the highlight case
  // above.
  ResetSystemColors();
  EXPECT_EQ(TranslateColor(SystemColorValue(kColorHighlight)), 0x00D77800u);
}

TEST(Font, BoldAndWeightAreOneAttribute) {
  Font font;
  EXPECT_FALSE(font.Bold());
  font.SetBold(true);
  EXPECT_EQ(font.Weight(), 700);
  // The bold flag follows the weight: 550 clears it and 600 sets it again, though SetBold itself
  // writes 700.
  font.SetWeight(550);
  EXPECT_FALSE(font.Bold());
  font.SetWeight(600);
  EXPECT_TRUE(font.Bold());
  EXPECT_EQ(ErrorNumberOf([&] { font.SetWeight(1001); }), kErrInvalidPropertyValue);
}

TEST(Font, SizeKeepsFourDecimalsAcceptsZeroAndRefusesNegatives) {
  Font font;
  font.SetSize(8.123456);
  // Rounded, not cut off, which would give 8.1234.
  EXPECT_DOUBLE_EQ(font.Size(), 8.1235);
  font.SetSize(0);
  EXPECT_EQ(font.Size(), 0);
  EXPECT_EQ(ErrorNumberOf([&] { font.SetSize(-1); }), kErrInvalidPropertyValue);
  // A refused size leaves the earlier one in place.
  EXPECT_EQ(font.Size(), 0);
}

TEST(Font, CloneIsANewObjectWithTheSameAttributes) {
  auto font = std::make_shared<Font>("Arial", 10, true, false, true);
  auto copy = font->Clone();
  EXPECT_TRUE(copy->SameAttributes(*font));
  EXPECT_NE(copy->ObjectHandle(), font->ObjectHandle());
  copy->SetItalic(true);
  EXPECT_FALSE(font->Italic());
  EXPECT_EQ(font->TypeName(), "StdFont");
  EXPECT_EQ(font->DefaultText(), "Arial");
}

}  // namespace
}  // namespace propsheet
