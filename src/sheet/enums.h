/*
 * Defines the numeric settings, message numbers and named colours that the sheet shares with its
 * hosts, all as 32-bit enumerations. The colours are computed at compile time by one packing
 * function, which puts red in the lowest byte, the layout the colour formatter takes apart again.
 * A lookup by name or a colour picker goes through the table of name and value pairs, which has to
 * be kept in step with the colour enumeration by hand. The enumerations are unscoped, so their
 * members are visible throughout the namespace and convert to plain integers without a cast.
 */
#pragma once
// The sheet's published enumerations and the class that carries them.

#include <array>
#include <cstdint>
#include <string_view>

namespace propsheet {

// The fixed underlying type makes every 32-bit number a valid value of the enumeration, so a cast
// from a stored integer is well defined even when no member has that number. Code that branches on
// such a value has to expect numbers outside the list.
enum psAppearanceSettings : int32_t { psFlat = 0, ps3D = 1 };

// Any value other than psNormal animates expand and collapse.
enum psEffectStyle : int32_t { psNormal = 0, psSmooth = 1 };

// Zero is the setting without lines, so a test for non-zero means that some kind of line is drawn.
enum psGridLinesSettings : int32_t {
  psGridNone = 0,
  // Not interchangeable with psFlat, which is 0: passed as an integer, psFlat would mean
  // psGridNone here.
  psGridFlat = 1,
  psGridInset = 2,
  psGridRaised = 3,
};

// Window message numbers reserved for the control; it neither sends nor handles them.
enum psMessages : int32_t {
  // Both numbers lie above WM_USER (0x0400) and below WM_APP (0x8000), the range Windows leaves to
  // a window class for its own messages.
  PLM_GETTOOLTIP = 0x1000,
  PLM_GETEDITWND = 0x1001,
};

// Colours as 0x00BBGGRR, so none of them can be taken for a system colour
// (0x800000nn) or for -1, "no colour of its own".
constexpr int32_t RgbColor(int red, int green, int blue) {
  // Each channel has to be within 0 to 255, as nothing is masked: a green of 256 would spill into
  // blue as 1. For orange, 255 | (165 << 8) | (0 << 16) gives 0x00A5FF, or 42495.
  return red | (green << 8) | (blue << 16);
}

// The values are not unique and not sorted, so a number does not always lead back to one name. A
// new member also needs an entry in the table behind ColorEnumMembers, in the same position, and a
// larger array size there.
enum clColorEnum : int32_t {
  clAliceBlue = RgbColor(240, 248, 255),
  clAntiqueWhite = RgbColor(250, 235, 215),
  clAqua = RgbColor(0, 255, 255),
  clAquamarine = RgbColor(127, 255, 212),
  clAzure = RgbColor(240, 255, 255),
  clBeige = RgbColor(245, 245, 220),
  clBisque = RgbColor(255, 228, 196),
  // Black is 0, so zero cannot serve as a mark for a colour that was not set.
  clBlack = RgbColor(0, 0, 0),
  clBlanchedalmond = RgbColor(255, 235, 205),
  clBlue = RgbColor(0, 0, 255),
  clBlueViolet = RgbColor(138, 43, 226),
  clBrown = RgbColor(165, 42, 42),
  clBurlyWood = RgbColor(222, 184, 135),
  clCadetBlue = RgbColor(95, 158, 160),
  clChartreuse = RgbColor(127, 255, 0),
  clChocolate = RgbColor(210, 105, 30),
  clCoral = RgbColor(255, 127, 80),
  clCornflower = RgbColor(100, 149, 237),
  clCornsilk = RgbColor(255, 248, 220),
  clCrimson = RgbColor(220, 20, 60),
  // The same number as clAqua; a switch that has a case for both does not compile.
  clCyan = RgbColor(0, 255, 255),
  clDarkblue = RgbColor(0, 0, 139),
  clDarkcyan = RgbColor(0, 139, 139),
  clDarkgoldenrod = RgbColor(184, 134, 11),
  // Lighter than clGray, which is 128 in each channel; the names follow the web colours, where
  // this is so too.
  clDarkgray = RgbColor(169, 169, 169),
  clDarkgreen = RgbColor(0, 100, 0),
  clDarkkhaki = RgbColor(189, 183, 107),
  clDarkmagenta = RgbColor(139, 0, 139),
  clDarkolivegreen = RgbColor(85, 107, 47),
  clDarkorange = RgbColor(255, 140, 0),
  clDarkorchid = RgbColor(153, 50, 204),
  clDarkred = RgbColor(139, 0, 0),
  clDarksalmon = RgbColor(233, 150, 122),
  clDarkseagreen = RgbColor(143, 188, 139),
  clDarkslateblue = RgbColor(72, 61, 139),
  clDarkslategray = RgbColor(47, 79, 79),
  clDarkturquoise = RgbColor(0, 206, 209),
  clDarkviolet = RgbColor(148, 0, 211),
  clDeeppink = RgbColor(255, 20, 147),
  clDeepskyblue = RgbColor(0, 191, 255),
  clDimgray = RgbColor(105, 105, 105),
  clDodgerblue = RgbColor(30, 144, 255),
  clFirebrick = RgbColor(178, 34, 34),
  clFloralwhite = RgbColor(255, 250, 240),
  clForestgreen = RgbColor(34, 139, 34),
  clFuchsia = RgbColor(255, 0, 255),
  clGainsboro = RgbColor(220, 220, 220),
  clGhostwhite = RgbColor(248, 248, 255),
  clGold = RgbColor(255, 215, 0),
  clGoldenrod = RgbColor(218, 165, 32),
  clGray = RgbColor(128, 128, 128),
  // Half-intensity green, as in the web colours; the full 255 is clLime.
  clGreen = RgbColor(0, 128, 0),
  clGreenyellow = RgbColor(173, 255, 47),
  clHoneydew = RgbColor(240, 255, 240),
  clHotpink = RgbColor(255, 105, 180),
  clIndianred = RgbColor(205, 92, 92),
  clIndigo = RgbColor(75, 0, 130),
  clIvory = RgbColor(255, 255, 240),
  clKhaki = RgbColor(240, 230, 140),
  clLavender = RgbColor(230, 230, 250),
  clLavenderblush = RgbColor(255, 240, 245),
  clLawngreen = RgbColor(124, 252, 0),
  clLemonchiffon = RgbColor(255, 250, 205),
  clLightblue = RgbColor(173, 216, 230),
  clLightcoral = RgbColor(240, 128, 128),
  clLightcyan = RgbColor(224, 255, 255),
  clLightgoldenrodyellow = RgbColor(250, 250, 210),
  clLightgreen = RgbColor(144, 238, 144),
  // Spelled with an e, unlike the other greys in this list, which matters to code that writes the
  // name out.
  clLightgrey = RgbColor(211, 211, 211),
  clLightpink = RgbColor(255, 182, 193),
  clLightsalmon = RgbColor(255, 160, 122),
  clLightseagreen = RgbColor(32, 178, 170),
  clLightskyblue = RgbColor(135, 206, 250),
  clLightslategray = RgbColor(119, 136, 153),
  clLightsteelblue = RgbColor(176, 196, 222),
  clLightyellow = RgbColor(255, 255, 224),
  clLime = RgbColor(0, 255, 0),
  clLimegreen = RgbColor(50, 205, 50),
  clLinen = RgbColor(250, 240, 230),
  // The same number as clFuchsia, the second such pair after clAqua and clCyan.
  clMagenta = RgbColor(255, 0, 255),
  clMaroon = RgbColor(128, 0, 0),
  clMediumaquamarine = RgbColor(102, 205, 170),
  clMediumblue = RgbColor(0, 0, 205),
  clMediumorchid = RgbColor(186, 85, 211),
  clMediumpurple = RgbColor(147, 112, 219),
  clMediumseagreen = RgbColor(60, 179, 113),
  clMediumslateblue = RgbColor(123, 104, 238),
  clMediumspringgreen = RgbColor(0, 250, 154),
  clMediumturquoise = RgbColor(72, 209, 204),
  clMediumvioletred = RgbColor(199, 21, 133),
  clMidnightblue = RgbColor(25, 25, 112),
  clMintcream = RgbColor(245, 255, 250),
  clMistyrose = RgbColor(255, 228, 225),
  clMoccasin = RgbColor(255, 228, 181),
  clNavajowhite = RgbColor(255, 222, 173),
  clNavy = RgbColor(0, 0, 128),
  clOldlace = RgbColor(253, 245, 230),
  clOlive = RgbColor(128, 128, 0),
  clOlivedrab = RgbColor(107, 142, 35),
  clOrange = RgbColor(255, 165, 0),
  clOrangered = RgbColor(255, 69, 0),
  clOrchid = RgbColor(218, 112, 214),
  clPalegoldenrod = RgbColor(238, 232, 170),
  clPalegreen = RgbColor(152, 251, 152),
  clPaleturquoise = RgbColor(175, 238, 238),
  clPalevioletred = RgbColor(219, 112, 147),
  clPapayawhip = RgbColor(255, 239, 213),
  clPeachpuff = RgbColor(255, 218, 185),
  clPeru = RgbColor(205, 133, 63),
  clPink = RgbColor(255, 192, 203),
  clPlum = RgbColor(221, 160, 221),
  clPowderblue = RgbColor(176, 224, 230),
  clPurple = RgbColor(128, 0, 128),
  // Red alone fills the lowest byte, so this is 255, whereas clBlue is 0xFF0000, or 16711680.
  // Reading the number as 0xRRGGBB would swap the two.
  clRed = RgbColor(255, 0, 0),
  clRosybrown = RgbColor(188, 143, 143),
  clRoyalblue = RgbColor(65, 105, 225),
  clSaddlebrown = RgbColor(139, 69, 19),
  clSalmon = RgbColor(250, 128, 114),
  clSandybrown = RgbColor(244, 164, 96),
  clSeagreen = RgbColor(46, 139, 87),
  clSeashell = RgbColor(255, 245, 238),
  clSienna = RgbColor(160, 82, 45),
  clSilver = RgbColor(192, 192, 192),
  clSkyblue = RgbColor(135, 206, 235),
  clSlateblue = RgbColor(106, 90, 205),
  clSlategray = RgbColor(112, 128, 144),
  clSnow = RgbColor(255, 250, 250),
  clSpringgreen = RgbColor(0, 255, 127),
  clSteelblue = RgbColor(70, 130, 180),
  clTan = RgbColor(210, 180, 140),
  clTeal = RgbColor(0, 128, 128),
  clThistle = RgbColor(216, 191, 216),
  clTomato = RgbColor(255, 99, 71),
  clTurquoise = RgbColor(64, 224, 208),
  clViolet = RgbColor(238, 130, 238),
  clWheat = RgbColor(245, 222, 179),
  // The largest number the packing gives for valid channels, 0xFFFFFF or 16777215.
  clWhite = RgbColor(255, 255, 255),
  clWhitesmoke = RgbColor(245, 245, 245),
  clYellow = RgbColor(255, 255, 0),
  clYellowgreen = RgbColor(154, 205, 50),
};

// Pairs a name with its number. Because two pairs of names share a number, a search by value that
// stops at the first hit finds clAqua and clFuchsia in declared order, not clCyan or clMagenta.
struct NamedColor {
  // A view that does not own its characters, so it has to refer to text that outlives the entry,
  // such as a string literal.
  std::string_view name;
  clColorEnum value;
};

// Carries the enumerations above as part of the library's interface; it has no
// members of its own and cannot be created.
class TEnums {
 public:
  // The aliases below name the same types as the enumerations above, so values pass between the
  // two spellings without conversion.
  TEnums() = delete;

  using AppearanceSettings = psAppearanceSettings;
  using EffectStyle = psEffectStyle;
  using GridLinesSettings = psGridLinesSettings;
  using Messages = psMessages;
  using ColorEnum = clColorEnum;
};

// Every clColorEnum member with its name, in declared order (for colour pickers
// and for hosts that look a colour up by name).
const std::array<NamedColor, 140>& ColorEnumMembers();

}  // namespace propsheet
