#pragma once
// The system colours (0x800000nn) take the colours of a Qt palette, so that
// a control in the default colours looks like the rest of the application.
#include <QPalette>

namespace propsheet {

void ApplyPaletteToSystemColors(const QPalette& palette);

}  // namespace propsheet
