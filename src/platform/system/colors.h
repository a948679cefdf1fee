#pragma once
// Colour values: 0x00BBGGRR for an explicit colour, 0x800000nn for system
// colour nn. Translation turns either into the explicit colour it shows now.
#include <cstdint>

namespace propsheet {

// The system colours the control names (the index is the low byte).
enum SystemColorIndex : int {
  kColorScrollBar = 0,
  kColorDesktop = 1,
  kColorActiveCaption = 2,
  kColorInactiveCaption = 3,
  kColorMenu = 4,
  kColorWindow = 5,
  kColorWindowFrame = 6,
  kColorMenuText = 7,
  kColorWindowText = 8,
  kColorCaptionText = 9,
  kColorActiveBorder = 10,
  kColorInactiveBorder = 11,
  kColorAppWorkspace = 12,
  kColorHighlight = 13,
  kColorHighlightText = 14,
  kColorButtonFace = 15,
  kColorButtonShadow = 16,
  kColorGrayText = 17,
  kColorButtonText = 18,
  kColorInactiveCaptionText = 19,
  kColorButtonHighlight = 20,
  kColor3DDarkShadow = 21,
  kColor3DLight = 22,
  kColorInfoText = 23,
  kColorInfoBackground = 24,
  kColorHotLight = 26,
  kColorGradientActiveCaption = 27,
  kColorGradientInactiveCaption = 28,
  kColorMenuHighlight = 29,
  kColorMenuBar = 30,
};
inline constexpr int kSystemColorCount = 31;

// 0x800000nn for system colour nn.
inline constexpr int32_t SystemColorValue(int index) {
  return static_cast<int32_t>(0x80000000u | static_cast<uint32_t>(index));
}
inline constexpr bool IsSystemColor(int32_t color) {
  return (static_cast<uint32_t>(color) & 0xFF000000u) == 0x80000000u;
}

// The explicit colour (0x00BBGGRR) of system colour index; raises 5 for an
// index that names no system colour.
uint32_t SystemColor(int index);
// A front end may put the real palette in place; tests may too.
void SetSystemColor(int index, uint32_t bgr);
void ResetSystemColors();

// The explicit colour a colour value shows: system colours are looked up,
// explicit ones pass unchanged. Any other value (-1 "no colour" included)
// raises 5.
uint32_t TranslateColor(int32_t color);

}  // namespace propsheet
