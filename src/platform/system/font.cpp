/*
 * Holds the checked setters, copying and comparison of the shared font object.
 */
#include "platform/system/font.h"

#include <cmath>

#include "platform/base/errors.h"

namespace propsheet {

Font::Font() = default;

// Size and bold go through their setters, so a bad size throws from the constructor too.
Font::Font(std::string name, double size, bool bold, bool italic, bool underline, bool strikethrough)
    : name_(std::move(name)), italic_(italic), underline_(underline), strikethrough_(strikethrough) {
  SetSize(size);
  SetBold(bold);
}

// The finite test also stops NaN, which would pass both comparisons. 9.87654 is stored as 9.8765.
void Font::SetSize(double points) {
  if (!std::isfinite(points) || points < 0 || points > 1e9) {
    throw Error(kErrInvalidPropertyValue, "Invalid property value", "Font.Size");
  }
  // Sizes are held like currency amounts: four decimals.
  size_ = std::nearbyint(points * 10000.0) / 10000.0;
}

void Font::SetWeight(int16_t weight) {
  if (weight < 0 || weight > 1000) {
    throw Error(kErrInvalidPropertyValue, "Invalid property value", "Font.Weight");
  }
  weight_ = weight;
}

std::shared_ptr<Font> Font::Clone() const { return std::make_shared<Font>(*this); }

// Weights are compared, not Bold(), so 600 and 700 differ though both are bold. Exact comparison
// of sizes works because SetSize rounds them alike.
bool Font::SameAttributes(const Font& other) const {
  return name_ == other.name_ && size_ == other.size_ && weight_ == other.weight_ &&
         italic_ == other.italic_ && underline_ == other.underline_ &&
         strikethrough_ == other.strikethrough_ && charset_ == other.charset_;
}

}  // namespace propsheet
