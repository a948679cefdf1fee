#pragma once
// An image list: pictures addressed by 1-based index or by key, with a
// background colour to draw them on and a mask colour that marks the pixels
// to leave transparent.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/object.h"
#include "platform/system/picture.h"
#include "platform/values/variant.h"

namespace propsheet {

class ImageList : public Object {
 public:
  // Image size 0 x 0 means "taken from the first picture added".
  explicit ImageList(int imageWidth = 0, int imageHeight = 0);

  std::string TypeName() const override { return "ImageList"; }

  // The list's identity for a host that passes it by number: its object
  // handle (never 0). Readable on every image list.
  uint32_t hImageList() const { return ObjectHandle(); }

  int ImageWidth() const { return imageWidth_; }
  int ImageHeight() const { return imageHeight_; }
  // Raises 5 while the list holds pictures, or for a negative size.
  void SetImageSize(int width, int height);

  // Colour values (0x00BBGGRR or system colours). BackColor is what pictures
  // are drawn on; MaskColor, while UseMaskColor is on, the colour of the
  // pixels that let the background show through.
  int32_t BackColor() const { return backColor_; }
  void SetBackColor(int32_t color) { backColor_ = color; }
  int32_t MaskColor() const { return maskColor_; }
  void SetMaskColor(int32_t color) { maskColor_ = color; }
  bool UseMaskColor() const { return useMaskColor_; }
  void SetUseMaskColor(bool v) { useMaskColor_ = v; }

  // ListImages.
  int Count() const { return static_cast<int>(images_.size()); }
  // Inserts picture at 1-based position `index` (0 = at the end) and returns
  // its index. A key already in the list (any letter case) raises 457; an
  // index beyond Count + 1 raises 9; a null picture raises 91.
  int Add(PictureRef picture, std::string key = "", int index = 0);
  // By index (a number) or key (a string); a missing one raises 9 or 5.
  void Remove(const Variant& indexOrKey);
  void Clear() {
    images_.clear();
    Changed();
  }
  // Renewed by every change of the entries (Add, Remove, Clear) and never
  // the same for two lists: a bitmap drawn from the list stays what the list
  // would draw while the revision it was drawn at stands.
  uint64_t Revision() const { return revision_; }

  // The 1-based index of an entry, or nothing when the index or key does not exist.
  std::optional<int> IndexOf(const Variant& indexOrKey) const;
  // The entry's picture, or null when it does not exist.
  PictureRef PictureOf(const Variant& indexOrKey) const;
  // The key of the entry at a 1-based index ("" for none or no key).
  std::string KeyAt(int index) const;

  // A new bitmap of the entry's size: the background colour with the entry
  // drawn transparently on it. Null when the entry does not exist.
  PictureRef Overlay(const Variant& indexOrKey) const;
  // Draws the entry transparently into target with its top left at (x, y);
  // pixels outside the target are clipped. Without a target, or for an
  // entry that does not exist, nothing is drawn. Returns whether it drew.
  bool Draw(const Variant& indexOrKey, Picture* target, int x, int y) const;

 private:
  struct Entry {
    std::string key;
    PictureRef picture;
  };
  const Entry* Find(const Variant& indexOrKey) const;
  // The mask colour as 0x00BBGGRR, or nothing when masking is off or the
  // mask value names no colour.
  std::optional<uint32_t> MaskRgb() const;
  void Changed();

  int imageWidth_;
  int imageHeight_;
  int32_t backColor_;
  int32_t maskColor_ = 0x00C0C0C0;
  bool useMaskColor_ = true;
  std::vector<Entry> images_;
  uint64_t revision_;
};

using ImageListRef = std::shared_ptr<ImageList>;

}  // namespace propsheet
