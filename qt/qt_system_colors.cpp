#include "qt/qt_system_colors.h"

#include <utility>

#include "platform/system/colors.h"

namespace propsheet {

namespace {

uint32_t Bgr(const QColor& c) {
  return static_cast<uint32_t>(c.red()) | (static_cast<uint32_t>(c.green()) << 8) |
         (static_cast<uint32_t>(c.blue()) << 16);
}

}  // namespace

void ApplyPaletteToSystemColors(const QPalette& p) {
  const std::pair<int, QColor> mapping[] = {
      {kColorScrollBar, p.color(QPalette::Button)},
      {kColorMenu, p.color(QPalette::Window)},
      {kColorWindow, p.color(QPalette::Base)},
      {kColorWindowFrame, p.color(QPalette::Shadow)},
      {kColorMenuText, p.color(QPalette::WindowText)},
      {kColorWindowText, p.color(QPalette::Text)},
      {kColorAppWorkspace, p.color(QPalette::Dark)},
      {kColorHighlight, p.color(QPalette::Active, QPalette::Highlight)},
      {kColorHighlightText, p.color(QPalette::Active, QPalette::HighlightedText)},
      {kColorButtonFace, p.color(QPalette::Button)},
      {kColorButtonShadow, p.color(QPalette::Dark)},
      {kColorGrayText, p.color(QPalette::Disabled, QPalette::Text)},
      {kColorButtonText, p.color(QPalette::ButtonText)},
      {kColorButtonHighlight, p.color(QPalette::Light)},
      {kColor3DDarkShadow, p.color(QPalette::Shadow)},
      {kColor3DLight, p.color(QPalette::Midlight)},
      {kColorInfoText, p.color(QPalette::ToolTipText)},
      {kColorInfoBackground, p.color(QPalette::ToolTipBase)},
  };
  for (const auto& [index, colour] : mapping) SetSystemColor(index, Bgr(colour));
}

}  // namespace propsheet
