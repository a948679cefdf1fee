#pragma once
// A picture object: a bitmap of ARGB pixels (0xAARRGGBB, row by row from the
// top left) that values can hold and cells can show.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/object.h"

namespace propsheet {

// Screen twips per pixel when no container says otherwise.
inline constexpr int kDefaultTwipsPerPixel = 15;

class Picture : public Object {
 public:
  // A width x height bitmap filled with one colour (transparent black by default).
  Picture(int width, int height, uint32_t argb = 0);
  Picture(int width, int height, std::vector<uint32_t> pixels);

  std::string TypeName() const override { return "Picture"; }
  // The file the picture was loaded from ("" for one made in memory): the
  // text form that a file dialog can start from.
  std::optional<std::string> DefaultText() const override { return sourcePath_; }

  int Width() const { return width_; }
  int Height() const { return height_; }
  int WidthTwips(int twipsPerPixel = kDefaultTwipsPerPixel) const { return width_ * twipsPerPixel; }
  int HeightTwips(int twipsPerPixel = kDefaultTwipsPerPixel) const { return height_ * twipsPerPixel; }

  // Pixels outside the bitmap read as 0 and ignore writes.
  uint32_t PixelAt(int x, int y) const;
  void SetPixel(int x, int y, uint32_t argb);
  void FillRect(int x, int y, int width, int height, uint32_t argb);
  const std::vector<uint32_t>& Pixels() const { return pixels_; }

  const std::string& SourcePath() const { return sourcePath_; }
  void SetSourcePath(std::string path) { sourcePath_ = std::move(path); }

 private:
  int width_;
  int height_;
  std::vector<uint32_t> pixels_;
  std::string sourcePath_;
};

using PictureRef = std::shared_ptr<Picture>;

// Opaque ARGB from a 0x00BBGGRR colour value.
inline constexpr uint32_t ArgbFromColorRef(uint32_t bgr) {
  return 0xFF000000u | ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}
// The 0x00BBGGRR colour value of an ARGB pixel (alpha dropped).
inline constexpr uint32_t ColorRefFromArgb(uint32_t argb) {
  return ((argb >> 16) & 0xFFu) | (argb & 0xFF00u) | ((argb & 0xFFu) << 16);
}

}  // namespace propsheet
