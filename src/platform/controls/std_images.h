#pragma once
// The control's built-in pictures: expander boxes, check boxes, the colour
// swatch frame and the two browse-button glyphs, drawn on silver (0xC0C0C0),
// the list's mask colour, so that the cell background shows through.
#include "platform/controls/image_list.h"

namespace propsheet {

// Keys in index order (1-based): "plus", "minus", "check_off", "check_on",
// "frame", "dots", "drop".
inline constexpr const char* kStdImageKeys[] = {"plus", "minus", "check_off", "check_on",
                                                "frame", "dots", "drop"};
inline constexpr int kStdImageCount = 7;

// A new list holding the seven pictures (9 x 9 boxes, 16 x 16 check boxes and
// frame, 13 x 13 glyphs).
ImageListRef CreateStdImages();

}  // namespace propsheet
