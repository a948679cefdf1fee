/*
 * Pins the numbers behind the named colours, messages and grid-line styles, and the order of the
 * colour list, so that a mistyped, repeated or misplaced member fails a test.
 */
#include "sheet/enums.h"

#include <gtest/gtest.h>

#include <set>

namespace propsheet {
namespace {

TEST(ColorEnum, EveryValueIsAnExplicitColour) {
  std::set<std::string_view> names;
  for (const NamedColor& c : ColorEnumMembers()) {
    EXPECT_GE(c.value, 0) << c.name;
    EXPECT_LE(c.value, 0x00FFFFFF) << c.name;
    EXPECT_TRUE(names.insert(c.name).second) << "duplicate " << c.name;
  }
}

TEST(ColorEnum, ByteOrderIsBlueGreenRed) {
  // Red is the low byte: clGold is 55295, which is 215 * 256 + 255, for red 255, green 215 and
  // blue 0.
  const struct {
    clColorEnum member;
    int32_t value;
  } cases[] = {
      {clBlack, 0},           {clRed, 255},          {clGreen, 32768},
      {clBlue, 16711680},     {clYellow, 65535},     {clLime, 65280},
      {clGold, 55295},        {clOrange, 42495},     {clAliceBlue, 16775408},
      {clWhite, 16777215},    {clDarkseagreen, 9157775},
      {clCornflower, RgbColor(100, 149, 237)},
  };
  for (const auto& c : cases) EXPECT_EQ(c.member, c.value);
  EXPECT_EQ(clAqua, clCyan);
  EXPECT_EQ(clFuchsia, clMagenta);
}

TEST(ColorEnum, MembersListKeepsDeclaredOrder) {
  const auto& members = ColorEnumMembers();
  EXPECT_EQ(members.front().name, "clAliceBlue");
  EXPECT_EQ(members.back().name, "clYellowgreen");
  // A position inside the list catches a member added or dropped before it, which the two ends
  // would not show.
  EXPECT_EQ(members[33].name, "clDarkseagreen");
  EXPECT_EQ(members[33].value, clDarkseagreen);
}

TEST(NamedConstants, MessageAndGridLineValues) {
  EXPECT_EQ(PLM_GETTOOLTIP, 4096);
  EXPECT_EQ(PLM_GETEDITWND, 4097);
  EXPECT_EQ(psGridRaised, 3);
  EXPECT_EQ(psSmooth, 1);
  EXPECT_EQ(ps3D, 1);
}

}  // namespace
}  // namespace propsheet
