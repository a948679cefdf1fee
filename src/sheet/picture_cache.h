#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/base/errors.h"
#include "platform/controls/image_list.h"
#include "platform/system/colors.h"
#include "sheet/property_sheet.h"

namespace propsheet {

// Bitmaps already drawn for (list, image, background, masking), so cells
// showing the same picture share one bitmap instead of each holding a copy.
// An entry is known by the list's revision, which any change of its
// pictures renews: a hit reads nothing of the list. BM_SheetRebuildPictures/100000
// on a loaded machine: 35 to 60 ms and 1.2 kB a property with it, 250 to 440
// ms and 2.7 kB without.
struct TPropertySheet::PictureCache {
  static constexpr size_t kMaxEntries = 4096;

  struct Key {
    uint32_t list = 0;
    uint64_t revision = 0;
    int32_t background = 0;
    int32_t mask = 0;
    bool useMask = false;
    bool byName = false;
    int32_t number = 0;
    std::string name;
    friend bool operator==(const Key&, const Key&) = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t seed = std::hash<std::string>{}(k.name);
      for (const uint64_t part : {uint64_t{k.list}, k.revision, uint64_t(uint32_t(k.background)), uint64_t(uint32_t(k.mask)),
                                  uint64_t(k.useMask) << 1 | uint64_t(k.byName), uint64_t(uint32_t(k.number))}) {
        seed ^= std::hash<uint64_t>{}(part) + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
      }
      return seed;
    }
  };
  std::unordered_map<Key, PictureRef, KeyHash> bitmaps;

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
    Key key;
    key.list = list.ObjectHandle();
    key.revision = list.Revision();
    key.background = ShownColor(list.BackColor());
    key.mask = list.MaskColor();
    key.useMask = list.UseMaskColor();
    key.byName = image.IsString();
    if (key.byName) {
      key.name = image.AsString();
    } else {
      key.number = image.ToLong();
    }
    if (auto found = bitmaps.find(key); found != bitmaps.end()) return found->second;
    PictureRef bitmap = list.Overlay(image);  // null for an image the list does not have
    if (!bitmap) return nullptr;
    if (bitmaps.size() >= kMaxEntries) bitmaps.clear();
    bitmaps.emplace(std::move(key), bitmap);
    return bitmap;
  }
};

}  // namespace propsheet
