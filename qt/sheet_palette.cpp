#include "qt/sheet_palette.h"

#include "platform/controls/std_images.h"
#include "platform/controls/toolbar.h"
#include "platform/system/colors.h"
#include "qt/qt_system_colors.h"
#include "sheet/property_sheet.h"

namespace propsheet {

void UseSystemColorSettings(TPropertySheet& sheet) {
  sheet.SetBackColor(SystemColorValue(kColorWindow));
  sheet.SetCatBackColor(SystemColorValue(kColorButtonFace));
  sheet.SetCatForeColor(SystemColorValue(kColorButtonText));
  sheet.SetGridColor(SystemColorValue(kColor3DLight));
}

void DrawBuiltInPicturesFor(TPropertySheet& sheet, const QPalette& palette) {
  StdImageColors colors;
  uint32_t viewInk = colors.ink;
  if (IsDarkPalette(palette)) {
    colors.ink = palette.color(QPalette::Text).rgb();
    colors.paper = palette.color(QPalette::Base).rgb();
    // An opaque check box: readable on the white the selected row gives it, too.
    colors.checkInside = colors.paper;
    viewInk = palette.color(QPalette::ButtonText).rgb();
  }
  RedrawStdImages(*sheet.StdImages(), colors);
  RedrawViewImages(*sheet.tbrImages(), viewInk);
  sheet.tbrSort()->SetImageList(sheet.tbrImages());  // the buttons take the new pictures
}

}  // namespace propsheet
