#pragma once
// A sheet in a Qt window wears the application's colours: its initial colour
// settings are system colours, which follow the palette, and its built-in
// pictures are drawn in the palette's text colours when the palette is dark.
#include <QPalette>

namespace propsheet {

class TPropertySheet;

// The colour settings of a newly placed sheet become system colours: the
// window colour behind properties, the button face and text on category
// rows, light 3-D lines between cells. Text and highlight colours are
// system colours already.
void UseSystemColorSettings(TPropertySheet& sheet);

// Draws the built-in pictures (expanders, check boxes, swatch frame, button
// glyphs, view buttons) for the palette: in their own colours on a light
// palette, in its text and base colours on a dark one. Rows painted before
// keep their pictures until they are painted again.
void DrawBuiltInPicturesFor(TPropertySheet& sheet, const QPalette& palette);

}  // namespace propsheet
