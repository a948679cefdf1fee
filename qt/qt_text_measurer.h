#pragma once
// Text measuring with the real metrics of the faces Qt draws with.
#include "platform/system/text_measurer.h"

namespace propsheet {

class QtTextMeasurer : public TextMeasurer {
 public:
  // Twips per pixel of the screen the text is drawn on (horizontally and vertically).
  QtTextMeasurer(double twipsPerPixelX, double twipsPerPixelY)
      : twipsPerPixelX_(twipsPerPixelX), twipsPerPixelY_(twipsPerPixelY) {}
  double TextWidth(std::string_view text, const Font& font) const override;
  double TextHeight(std::string_view text, const Font& font) const override;

 private:
  double twipsPerPixelX_;
  double twipsPerPixelY_;
};

}  // namespace propsheet
