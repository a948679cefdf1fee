#pragma once
// The system colours (0x800000nn) take the colours of a Qt palette, so that
// a control in the default colours looks like the rest of the application.
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace propsheet {

// The colour system colour `index` shows in a group of the palette; an
// invalid colour for an index the palette has no counterpart of. A palette
// whose inactive highlight is its active one gets a muted inactive
// highlight, so that a selection without the focus looks different.
QColor PaletteSystemColor(const QPalette& palette, QPalette::ColorGroup group, int index);

// The colour a colour value shows in a widget of that palette and group:
// system colours from the palette, explicit ones as they are, `fallback` for
// a value that names no colour (such as -1).
QColor ShownColor(int32_t color, const QPalette& palette, QPalette::ColorGroup group, const QColor& fallback);

// The process-wide system colours (which the core translates with) become
// the active colours of the palette.
void ApplyPaletteToSystemColors(const QPalette& palette);

// Whether the palette writes light text on a dark base.
bool IsDarkPalette(const QPalette& palette);

}  // namespace propsheet
