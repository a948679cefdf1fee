#pragma once
#include <string>
#include <unordered_map>

#include "platform/image_list.h"
#include "sheet/property_sheet.h"

namespace propsheet {

// Bitmaps already drawn for (list, image, background), so cells showing the
// same picture share one bitmap instead of each holding a copy.
struct TPropertySheet::PictureCache {
  static constexpr size_t kMaxEntries = 4096;
  std::unordered_map<std::string, PictureRef> bitmaps;

  PictureRef Get(const ImageList& list, const Variant& image) {
    std::string key = std::to_string(list.ObjectHandle()) + '|' + std::to_string(list.BackColor()) + '|' +
                      std::to_string(list.Count()) + '|';
    if (image.IsString()) {
      key += 's';
      key += image.AsString();
    } else {
      key += 'n';
      key += std::to_string(image.ToLong());
    }
    if (auto found = bitmaps.find(key); found != bitmaps.end()) return found->second;
    PictureRef bitmap = list.Overlay(image);
    if (!bitmap) return nullptr;
    if (bitmaps.size() >= kMaxEntries) bitmaps.clear();
    bitmaps.emplace(std::move(key), bitmap);
    return bitmap;
  }
};

}  // namespace propsheet
