#pragma once
#include <string>
#include <unordered_map>

#include "platform/base/errors.h"
#include "platform/controls/image_list.h"
#include "platform/system/colors.h"
#include "sheet/property_sheet.h"

namespace propsheet {

// Bitmaps already drawn for (list, image, background, masking), so cells
// showing the same picture share one bitmap instead of each holding a copy.
// Each entry keeps the list picture it was drawn from: a host may replace a
// picture without changing the count, and the held source cannot be freed
// and its address reused while the entry lives. BM_SheetRebuildPictures/100000:
// about 80 ms and 1.2 kB a property with it, 300 ms and 2.6 kB without.
struct TPropertySheet::PictureCache {
  static constexpr size_t kMaxEntries = 4096;
  struct Drawn {
    PictureRef source;
    PictureRef bitmap;
  };
  std::unordered_map<std::string, Drawn> bitmaps;

  // A system colour by the colour it shows now: after the system colours
  // change, a picture on it is drawn again.
  static int32_t ShownColor(int32_t color) {
    if (!IsSystemColor(color)) return color;
    try {
      return static_cast<int32_t>(TranslateColor(color));
    } catch (const Error&) {
      return color;
    }
  }

  PictureRef Get(const ImageList& list, const Variant& image) {
    std::string key = std::to_string(list.ObjectHandle()) + '|' + std::to_string(ShownColor(list.BackColor())) + '|' +
                      std::to_string(list.Count()) + '|' + (list.UseMaskColor() ? 'm' : '-') +
                      std::to_string(list.MaskColor()) + '|';
    if (image.IsString()) {
      key += 's';
      key += image.AsString();
    } else {
      key += 'n';
      key += std::to_string(image.ToLong());
    }
    PictureRef source = list.PictureOf(image);
    if (!source) return nullptr;
    auto found = bitmaps.find(key);
    if (found != bitmaps.end() && found->second.source == source) return found->second.bitmap;
    PictureRef bitmap = list.Overlay(image);
    if (!bitmap) return nullptr;
    if (found != bitmaps.end()) {
      found->second = {std::move(source), bitmap};
      return bitmap;
    }
    if (bitmaps.size() >= kMaxEntries) bitmaps.clear();
    bitmaps.emplace(std::move(key), Drawn{std::move(source), bitmap});
    return bitmap;
  }
};

}  // namespace propsheet
