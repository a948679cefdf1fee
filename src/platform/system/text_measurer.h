#pragma once
// Measuring text in a font, in twips. A service: the deterministic measurer
// below serves headless tests; a front end supplies real font metrics.
#include <string_view>

#include "platform/system/font.h"
#include "platform/system/picture.h"

namespace propsheet {

class TextMeasurer {
 public:
  virtual ~TextMeasurer() = default;
  // Width of the widest line (lines end at CR LF, CR or LF).
  virtual double TextWidth(std::string_view text, const Font& font) const = 0;
  // Line height times the number of lines; "" counts as one line.
  virtual double TextHeight(std::string_view text, const Font& font) const = 0;
};

// Deterministic metrics. A line is round(1.6 x size) pixels high; a code point
// is a fixed number of pixels wide at 8 points (2 for narrow marks such as
// i l . , : ; ! | ', 3 for space and f t r I ( ) [ ], 8 for m w M W, 6 for
// other capitals and for non-ASCII code points, 5 for the rest), scaled by
// size / 8 and by 1.1 when bold. Results are pixels times twips per pixel,
// rounded to whole twips.
class FixedTextMeasurer : public TextMeasurer {
 public:
  explicit FixedTextMeasurer(int twipsPerPixel = kDefaultTwipsPerPixel) : twipsPerPixel_(twipsPerPixel) {}
  double TextWidth(std::string_view text, const Font& font) const override;
  double TextHeight(std::string_view text, const Font& font) const override;

  // Pixel width of one code point at 8 points, regular weight.
  static int CharacterUnits(char32_t c);

 private:
  int twipsPerPixel_;
};

}  // namespace propsheet
