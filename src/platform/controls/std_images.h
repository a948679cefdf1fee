#pragma once
// The control's built-in pictures: expander boxes, check boxes, the colour
// swatch frame and the two browse-button glyphs, drawn on silver (0xC0C0C0),
// the list's mask colour, so that the cell background shows through; and the
// two view-button pictures of the toolbar.
#include "platform/controls/image_list.h"

namespace propsheet {

// Keys in index order (1-based): "plus", "minus", "check_off", "check_on",
// "frame", "dots", "drop".
inline constexpr const char* kStdImageKeys[] = {"plus", "minus", "check_off", "check_on",
                                                "frame", "dots", "drop"};
inline constexpr int kStdImageCount = 7;

// The colours the pictures are drawn in (0xAARRGGBB): black ink, white paper
// (the inside of the expander boxes, the edge of the swatch frame) and the
// silver mask colour inside the check boxes. A dark theme draws them in its
// own text and base colours instead.
struct StdImageColors {
  uint32_t ink = 0xFF000000;
  uint32_t paper = 0xFFFFFFFF;
  uint32_t checkInside = 0xFFC0C0C0;
};

// A new list holding the seven pictures (9 x 9 boxes, 16 x 16 check boxes and
// frame, 13 x 13 glyphs).
ImageListRef CreateStdImages(const StdImageColors& colors = {});

// The view buttons' pictures, "prop" (a categorised list: bars under a
// header) and "sort" (a sorted list: bars of falling length), in ink on silver.
ImageListRef CreateViewImages(uint32_t ink = 0xFF000000);

// Draws a list's pictures again in other colours, keys and order kept. The
// lists made above only.
void RedrawStdImages(ImageList& list, const StdImageColors& colors);
void RedrawViewImages(ImageList& list, uint32_t ink);

}  // namespace propsheet
