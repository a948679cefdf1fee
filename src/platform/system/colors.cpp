#include "platform/system/colors.h"

#include <array>

#include "platform/base/errors.h"

namespace propsheet {

namespace {

constexpr uint32_t Rgb(uint32_t r, uint32_t g, uint32_t b) { return r | (g << 8) | (b << 16); }

// The desktop's standard palette.
constexpr std::array<uint32_t, kSystemColorCount> kStandardPalette = {
    Rgb(200, 200, 200),  // scroll bar
    Rgb(0, 0, 0),        // desktop
    Rgb(153, 180, 209),  // active caption
    Rgb(191, 205, 219),  // inactive caption
    Rgb(240, 240, 240),  // menu
    Rgb(255, 255, 255),  // window
    Rgb(100, 100, 100),  // window frame
    Rgb(0, 0, 0),        // menu text
    Rgb(0, 0, 0),        // window text
    Rgb(0, 0, 0),        // caption text
    Rgb(180, 180, 180),  // active border
    Rgb(244, 247, 252),  // inactive border
    Rgb(171, 171, 171),  // application workspace
    Rgb(0, 120, 215),    // highlight
    Rgb(255, 255, 255),  // highlight text
    Rgb(240, 240, 240),  // button face
    Rgb(160, 160, 160),  // button shadow
    Rgb(109, 109, 109),  // grey text
    Rgb(0, 0, 0),        // button text
    Rgb(0, 0, 0),        // inactive caption text
    Rgb(255, 255, 255),  // button highlight
    Rgb(105, 105, 105),  // 3D dark shadow
    Rgb(227, 227, 227),  // 3D light
    Rgb(0, 0, 0),        // tooltip text
    Rgb(255, 255, 225),  // tooltip background
    Rgb(0, 0, 0),        // (unused)
    Rgb(0, 102, 204),    // hot-tracked item
    Rgb(185, 209, 234),  // gradient of the active caption
    Rgb(215, 228, 242),  // gradient of the inactive caption
    Rgb(0, 120, 215),    // menu highlight
    Rgb(240, 240, 240),  // menu bar
};

std::array<uint32_t, kSystemColorCount>& Palette() {
  static std::array<uint32_t, kSystemColorCount> palette = kStandardPalette;
  return palette;
}

void CheckIndex(int index) {
  if (index < 0 || index >= kSystemColorCount) {
    throw Error(kErrInvalidCall, "Invalid system colour", "TranslateColor");
  }
}

}  // namespace

uint32_t SystemColor(int index) {
  CheckIndex(index);
  return Palette()[index];
}

void SetSystemColor(int index, uint32_t bgr) {
  CheckIndex(index);
  Palette()[index] = bgr & 0x00FFFFFFu;
}

void ResetSystemColors() { Palette() = kStandardPalette; }

uint32_t TranslateColor(int32_t color) {
  const uint32_t bits = static_cast<uint32_t>(color);
  if ((bits & 0xFF000000u) == 0) return bits;
  if (IsSystemColor(color) && (bits & 0x00FFFF00u) == 0) return SystemColor(static_cast<int>(bits & 0xFFu));
  throw Error(kErrInvalidCall, "Invalid colour value", "TranslateColor");
}

}  // namespace propsheet
