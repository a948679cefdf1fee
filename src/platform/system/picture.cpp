/*
 * Keeps a bitmap as one row-major vector whose length is fixed at width times height on
 * construction, so the pixel at (x, y) sits at y * width + x. Both constructors enforce that
 * invariant, and the accessors check or clip coordinates before touching the vector.
 */
#include "platform/system/picture.h"

#include <algorithm>

#include "platform/base/errors.h"

namespace propsheet {

namespace {
void CheckSize(int width, int height) {
  if (width < 0 || height < 0) throw Error(kErrInvalidCall, "Invalid picture size", "Picture");
}
}  // namespace

Picture::Picture(int width, int height, uint32_t argb) : width_(width), height_(height) {
  // Must run before the casts below: a negative size would turn into a huge size_t.
  CheckSize(width, height);
  pixels_.assign(static_cast<size_t>(width) * static_cast<size_t>(height), argb);
}

Picture::Picture(int width, int height, std::vector<uint32_t> pixels)
    : width_(width), height_(height), pixels_(std::move(pixels)) {
  CheckSize(width, height);
  if (pixels_.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    throw Error(kErrInvalidCall, "Pixel count does not match the picture size", "Picture");
  }
}

uint32_t Picture::PixelAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

void Picture::SetPixel(int x, int y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  pixels_[static_cast<size_t>(y) * width_ + x] = argb;
}

void Picture::FillRect(int x, int y, int width, int height, uint32_t argb) {
  // Far corners in 64 bits: a rectangle reaching past INT_MAX is only clipped.
  const int x0 = std::max(x, 0), y0 = std::max(y, 0);
  // On a bitmap 10 wide, x = -2 with width 5 gives x0 = 0 and x1 = 3, so columns 0 to 2 are
  // filled; a zero or negative width fills nothing.
  const int x1 = static_cast<int>(std::min<int64_t>(int64_t{x} + width, width_));
  const int y1 = static_cast<int>(std::min<int64_t>(int64_t{y} + height, height_));
  for (int row = y0; row < y1; ++row) {
    for (int col = x0; col < x1; ++col) pixels_[static_cast<size_t>(row) * width_ + col] = argb;
  }
}

}  // namespace propsheet
