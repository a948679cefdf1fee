/*
 * Keeps an ordered list of pictures with optional keys and paints them with transparency. Lookups
 * by number or key go through IndexOf, which yields a 1-based position or nothing; Find turns that
 * into an entry pointer that is good only until the entries next change. Draw skips masked and
 * fully transparent pixels and blends the rest over the target, and Overlay uses it on a bitmap
 * filled with the background colour. Add and Remove call Changed once the entries are altered,
 * which gives the list a fresh revision.
 */
#include "platform/controls/image_list.h"

#include <atomic>

#include "platform/system/colors.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"

namespace propsheet {

namespace {

// src drawn over dst with src's alpha.
uint32_t Blend(uint32_t src, uint32_t dst) {
  const uint32_t a = src >> 24;
  if (a == 0xFF) return src;
  const auto channel = [&](int shift) {
    const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    // A weighted mean, rounded by the added 127: with a = 128, s = 200 and d = 100 it is (25600 +
    // 12700 + 127) / 255 = 150.
    return ((s * a + d * (255 - a) + 127) / 255) << shift;
  };
  // Over an opaque target the two parts sum to 255 whatever a is (128 + 127, say), so the result
  // stays opaque.
  const uint32_t outAlpha = a + (((dst >> 24) * (255 - a) + 127) / 255);
  return (outAlpha << 24) | channel(16) | channel(8) | channel(0);
}

// Revisions of all lists from one count, so that no two lists share one.
std::atomic<uint64_t> revisions{0};

}  // namespace

ImageList::ImageList(int imageWidth, int imageHeight)
    : imageWidth_(0), imageHeight_(0), backColor_(SystemColorValue(kColorWindow)) {
  Changed();
  // Goes through the setter for its check of negative sizes; the list is still empty, so the check
  // for held images passes.
  SetImageSize(imageWidth, imageHeight);
}

// fetch_add returns the old count, so the first revision handed out is 1, not 0; relaxed order is
// enough because only the uniqueness of the number matters.
void ImageList::Changed() { revision_ = revisions.fetch_add(1, std::memory_order_relaxed) + 1; }

void ImageList::SetImageSize(int width, int height) {
  if (width < 0 || height < 0) throw Error(kErrInvalidCall, "Invalid image size", "ImageList.ImageSize");
  if (!images_.empty()) {
    throw Error(kErrInvalidCall, "The image size cannot change while the list holds images", "ImageList.ImageSize");
  }
  imageWidth_ = width;
  imageHeight_ = height;
}

int ImageList::Add(PictureRef picture, std::string key, int index) {
  if (!picture) throw Error(kErrObjectNotSet, "Object variable not set", "ImageList.Add");
  // With 3 images, 1 to 4 are accepted as positions, and 4 appends just as 0 does.
  if (index < 0 || index > Count() + 1) throw Error(kErrSubscriptOutOfRange, "Index out of bounds", "ImageList.Add");
  // Entries without a key skip the uniqueness check, so several may have none.
  if (!key.empty() && Find(Variant(key))) throw Error(kErrKeyInUse, "Key is not unique in collection", "ImageList.Add");
  if (images_.empty() && imageWidth_ == 0 && imageHeight_ == 0) {
    imageWidth_ = picture->Width();
    imageHeight_ = picture->Height();
  }
  const int position = index == 0 ? Count() + 1 : index;
  images_.insert(images_.begin() + (position - 1), Entry{std::move(key), std::move(picture)});
  Changed();
  return position;
}

void ImageList::Remove(const Variant& indexOrKey) {
  const std::optional<int> index = IndexOf(indexOrKey);
  if (!index) {
    if (indexOrKey.IsString()) throw Error(kErrInvalidCall, "Element not found", "ImageList.Remove");
    // Also covers a Variant that is neither a string nor a number, for which IndexOf yields
    // nothing.
    throw Error(kErrSubscriptOutOfRange, "Index out of bounds", "ImageList.Remove");
  }
  images_.erase(images_.begin() + (*index - 1));
  Changed();
}

const ImageList::Entry* ImageList::Find(const Variant& indexOrKey) const {
  const std::optional<int> index = IndexOf(indexOrKey);
  return index ? &images_[*index - 1] : nullptr;
}

std::optional<int> ImageList::IndexOf(const Variant& indexOrKey) const {
  if (indexOrKey.IsString()) {
    const std::string& key = indexOrKey.AsString();
    if (key.empty()) return std::nullopt;
    const Locale& locale = Locale::Current();
    for (size_t i = 0; i < images_.size(); ++i) {
      if (!images_[i].key.empty() && locale.EqualsIgnoreCase(images_[i].key, key)) return static_cast<int>(i) + 1;
    }
    return std::nullopt;
  }
  if (!indexOrKey.IsNumber()) return std::nullopt;
  int32_t index = 0;
  try {
    index = indexOrKey.ToLong();
  } catch (const Error&) {
    return std::nullopt;  // beyond any 32-bit index
  }
  if (index < 1 || index > Count()) return std::nullopt;
  return index;
}

PictureRef ImageList::PictureOf(const Variant& indexOrKey) const {
  const Entry* entry = Find(indexOrKey);
  return entry ? entry->picture : nullptr;
}

std::string ImageList::KeyAt(int index) const {
  if (index < 1 || index > Count()) return "";
  return images_[index - 1].key;
}

std::optional<uint32_t> ImageList::MaskRgb() const {
  if (!useMaskColor_) return std::nullopt;
  try {
    return TranslateColor(maskColor_);
  } catch (const Error&) {
    return std::nullopt;
  }
}

PictureRef ImageList::Overlay(const Variant& indexOrKey) const {
  const Entry* entry = Find(indexOrKey);
  if (!entry) return nullptr;
  const uint32_t background = ArgbFromColorRef(TranslateColor(backColor_));
  auto picture = std::make_shared<Picture>(entry->picture->Width(), entry->picture->Height(), background);
  Draw(indexOrKey, picture.get(), 0, 0);
  return picture;
}

bool ImageList::Draw(const Variant& indexOrKey, Picture* target, int x, int y) const {
  const Entry* entry = Find(indexOrKey);
  if (!entry || !target) return false;
  const Picture& source = *entry->picture;
  const std::optional<uint32_t> mask = MaskRgb();
  for (int row = 0; row < source.Height(); ++row) {
    for (int col = 0; col < source.Width(); ++col) {
      const uint32_t pixel = source.PixelAt(col, row);
      if ((pixel >> 24) == 0 || (mask && ColorRefFromArgb(pixel) == *mask)) continue;
      // x and y may be negative or run past the target: no bounds are checked here, so clipping
      // relies on PixelAt and SetPixel.
      target->SetPixel(x + col, y + row, Blend(pixel, target->PixelAt(x + col, y + row)));
    }
  }
  return true;
}

}  // namespace propsheet
