#pragma once
// PropertyHandles: the handle of every property added to the sheet since the
// last clear, in order of addition, keyed by its caption at the time (without
// regard to case).
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/variant.h"
#include "sheet/property_sheet.h"

namespace propsheet {

struct TPropertySheet::PropertyIndex {
  std::vector<uint32_t> handles;  // position - 1 -> handle
  std::unordered_map<std::string, uint32_t> byCaption;

  int32_t Count() const { return static_cast<int32_t>(handles.size()); }
  void Clear() {
    handles.clear();
    byCaption.clear();
  }

  // The handle at a 1-based position (any number) or under a caption (a
  // string); 0 when there is none.
  uint32_t Lookup(const Variant& index) const {
    if (index.IsString()) {
      auto found = byCaption.find(Fold(index.AsString()));
      return found == byCaption.end() ? 0 : found->second;
    }
    switch (index.Type()) {
      case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
      case VarType::Currency: case VarType::Decimal: case VarType::Byte: case VarType::Boolean:
      case VarType::Date: {
        const int32_t position = index.ToLong();
        return position >= 1 && position <= Count() ? handles[static_cast<size_t>(position - 1)] : 0;
      }
      default:
        return 0;
    }
  }

  // Files a handle under its caption; a caption already filed raises 457. A
  // caption held by an entry that no longer shows a live property is taken
  // over: the old entry keeps its position, so numbers still count additions.
  void File(uint32_t handle, const std::string& caption, const std::function<bool(uint32_t)>& isLive) {
    if (caption.empty()) {
      handles.push_back(handle);
      return;
    }
    std::string key = Fold(caption);
    auto found = byCaption.find(key);
    if (found != byCaption.end()) {
      if (isLive(found->second)) throw Error(kErrKeyInUse);
      found->second = handle;
    } else {
      byCaption.emplace(std::move(key), handle);
    }
    handles.push_back(handle);
  }

  // Case folding; plain ASCII, the usual caption, folds without ICU.
  static std::string Fold(std::string_view text) {
    for (unsigned char c : text) {
      if (c >= 0x80) return Locale::Current().FoldCase(text);
    }
    std::string folded(text);
    for (char& c : folded) {
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return folded;
  }
};

}  // namespace propsheet
