/*
 * Answers system colour indexes from a Qt palette through one table of palette roles. ShownColor
 * resolves a single colour value for a given palette and group, falling back to ToQColor, while
 * ApplyPaletteToSystemColors copies the active colours into the core's process-wide table.
 */
#include "qt/qt_system_colors.h"

#include "platform/system/colors.h"
#include "qt/qt_convert.h"

namespace propsheet {

namespace {

struct Mapping {
  int index;
  QPalette::ColorRole role;
  bool disabled;  // taken from the disabled group
};

// Several indexes may share a role, but each index appears once, as the lookup stops at its first
// match.
constexpr Mapping kMappings[] = {
    {kColorScrollBar, QPalette::Button, false},        {kColorMenu, QPalette::Window, false},
    {kColorWindow, QPalette::Base, false},             {kColorWindowFrame, QPalette::Shadow, false},
    {kColorMenuText, QPalette::WindowText, false},     {kColorWindowText, QPalette::Text, false},
    {kColorAppWorkspace, QPalette::Dark, false},       {kColorHighlight, QPalette::Highlight, false},
    {kColorHighlightText, QPalette::HighlightedText, false}, {kColorButtonFace, QPalette::Button, false},
    {kColorButtonShadow, QPalette::Dark, false},       {kColorGrayText, QPalette::Text, true},
    {kColorButtonText, QPalette::ButtonText, false},   {kColorButtonHighlight, QPalette::Light, false},
    {kColor3DDarkShadow, QPalette::Shadow, false},     {kColor3DLight, QPalette::Midlight, false},
    {kColorInfoText, QPalette::ToolTipText, false},    {kColorInfoBackground, QPalette::ToolTipBase, false},
};

uint32_t Bgr(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
         (static_cast<uint32_t>(c.blue()) << 16);
}

// `share` is the weight of `a`, and 0.5 rounds to nearest: 0 and 255 at 0.45 give 140.75, cut to
// 140.
QColor Blend(const QColor& a, const QColor& b, double share) {
  auto mix = [share](int x, int y) { return static_cast<int>(x * share + y * (1 - share) + 0.5); };
  return QColor(mix(a.red(), b.red()), mix(a.green(), b.green()), mix(a.blue(), b.blue()));
}

}  // namespace

QColor PaletteSystemColor(const QPalette& p, QPalette::ColorGroup group, int index) {
  const bool sameHighlight =
      p.color(QPalette::Inactive, QPalette::Highlight) == p.color(QPalette::Active, QPalette::Highlight);
  // Some palettes use one highlight for active and inactive windows. The inactive one is then
  // faded towards the base colour, with ordinary text on it, so that the two states can be told
  // apart.
  if (group == QPalette::Inactive && sameHighlight) {
    if (index == kColorHighlight) return Blend(p.color(QPalette::Active, QPalette::Highlight), p.color(QPalette::Base), 0.45);
    if (index == kColorHighlightText) return p.color(QPalette::Inactive, QPalette::Text);
  }
  for (const Mapping& m : kMappings) {
    if (m.index == index) return p.color(m.disabled ? QPalette::Disabled : group, m.role);
  }
  // An invalid colour tells ShownColor that the palette has no answer.
  return QColor();
}

QColor ShownColor(int32_t color, const QPalette& palette, QPalette::ColorGroup group, const QColor& fallback) {
  if (IsSystemColor(color)) {
    // The low byte of a system colour value is its index.
    const QColor mapped = PaletteSystemColor(palette, group, color & 0xFF);
    if (mapped.isValid()) return mapped;
  }
  return ToQColor(color, fallback);
}

void ApplyPaletteToSystemColors(const QPalette& p) {
  // Uses the active group, so the faded inactive highlight does not reach the core's table.
  for (const Mapping& m : kMappings) SetSystemColor(m.index, Bgr(PaletteSystemColor(p, QPalette::Active, m.index)));
}

bool IsDarkPalette(const QPalette& p) { return p.color(QPalette::Text).lightness() > p.color(QPalette::Base).lightness(); }

}  // namespace propsheet
