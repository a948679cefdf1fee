// Keys, shift states, colours, fonts and text positions between Qt and the core.
#include <QFontDatabase>

#include "platform/system/colors.h"
#include "qt/qt_convert.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Checks the conversions between Qt's values and the core's against fixed numbers: key codes,
// modifier and button masks, packed colours, font faces, text indexes and pictures. Each test
// stands alone, and the one that overrides a system colour resets it again.
TEST(QtConvertTest, KeysBecomeVirtualKeyCodes) {
  const std::pair<int, KeyCode> cases[] = {
      {Qt::Key_Return, 13}, {Qt::Key_Enter, 13}, {Qt::Key_Escape, 27}, {Qt::Key_Space, 32},
      {Qt::Key_Left, 37},   {Qt::Key_Up, 38},    {Qt::Key_Right, 39},  {Qt::Key_Down, 40},
      {Qt::Key_Delete, 46}, {Qt::Key_A, 65},     {Qt::Key_Z, 90},      {Qt::Key_F4, 115},
      {Qt::Key_Shift, 0},   {Qt::Key_Eacute, 0},
  };
  // Return and keypad Enter share 13, while a key without a code, such as a bare Shift, gives 0.
  for (const auto& [qt, vk] : cases) EXPECT_EQ(VirtualKeyOf(qt), vk) << qt;
}

TEST(QtConvertTest, ModifiersAndButtonsBecomeBitMasks) {
  EXPECT_EQ(ShiftStateOf(Qt::NoModifier), 0);
  EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier), 1);
  // Shift is 1, Control 2 and Alt 4, so this pair gives 2 + 4 = 6. Meta adds no bit.
  EXPECT_EQ(ShiftStateOf(Qt::ControlModifier | Qt::AltModifier), 6);
  EXPECT_EQ(ShiftStateOf(Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier), 7);
  EXPECT_EQ(ButtonStateOf(Qt::LeftButton | Qt::MiddleButton), 5);
  EXPECT_EQ(ButtonStateOf(Qt::RightButton), 2);
}

TEST(QtConvertTest, ColourValuesAndSystemColours) {
  // Red sits in the low byte: 0x80 is 128 red, 0xC0 is 192 green and 0xFF is 255 blue.
  EXPECT_EQ(ToQColor(0x00FFC080), QColor(128, 192, 255));
  SetSystemColor(kColorHighlight, 0x00336699);
  EXPECT_EQ(ToQColor(SystemColorValue(kColorHighlight)), QColor(0x99, 0x66, 0x33));
  ResetSystemColors();
  // A negative value that names no colour yields the second argument.
  EXPECT_EQ(ToQColor(-1, Qt::magenta), QColor(Qt::magenta));
}

TEST(QtConvertTest, MissingFacesFallBackToAPresentSansSerif) {
  const QStringList present = QFontDatabase::families();
  for (const char* name : {"Verdana", "MS Sans Serif", ""}) {
    const QString family = ResolveFontFamily(name);
    EXPECT_TRUE(present.contains(family)) << name << " -> " << family.toStdString();
  }
  const QFont bold = ToQFont(Font("MS Sans Serif", 8.25, true, true));
  EXPECT_TRUE(bold.bold());
  EXPECT_TRUE(bold.italic());
  EXPECT_DOUBLE_EQ(bold.pointSizeF(), 8.25);
}

TEST(QtConvertTest, TextPositionsCountCodePoints) {
  const QString text = QString::fromUtf8("a\xF0\x9F\x98\x80" "b");  // a, one astral character, b
  // The astral character takes two UTF-16 units, at 1 and 2, so code point 2 (the b) starts at
  // unit 3.
  EXPECT_EQ(Utf16IndexOf(text, 2), 3);
  EXPECT_EQ(CodePointIndexOf(text, 3), 2);
  EXPECT_EQ(Utf16IndexOf(text, 9), 4);  // clamped to the end
}

TEST(QtConvertTest, PicturesKeepPixelsAndDropTheMaskColour) {
  Picture picture(2, 1, 0xFFC0C0C0);
  picture.SetPixel(1, 0, 0xFF102030);
  const QImage image = ToQImage(picture, 0x00C0C0C0);
  // Pixel 0 has the mask's RGB and turns transparent, while pixel 1 keeps its exact ARGB value.
  EXPECT_EQ(qAlpha(image.pixel(0, 0)), 0);
  EXPECT_EQ(image.pixel(1, 0), 0xFF102030u);
}

}  // namespace
}  // namespace propsheet::testing
