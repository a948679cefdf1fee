#pragma once
// PropertyHandles: the handle of every property added to the sheet since the
// last clear, in order of addition, keyed by its caption at the time (without
// regard to case).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/variant.h"
#include "model/property.h"
#include "sheet/property_sheet.h"

namespace propsheet {

struct TPropertySheet::PropertyIndex {
  // Entries hold the property weakly: it resolves without a registry look-up
  // and never keeps a property alive.
  std::vector<std::weak_ptr<TProperty>> entries;  // position - 1 -> property
  std::unordered_map<std::string, uint32_t> byCaption;  // folded caption -> position - 1

  int32_t Count() const { return static_cast<int32_t>(entries.size()); }
  void Clear() {
    entries.clear();
    byCaption.clear();
  }

  // The property at a 1-based position (any number) or under a caption (a
  // string), while it exists; null otherwise.
  std::shared_ptr<TProperty> Lookup(const Variant& index) const {
    if (index.IsString()) {
      auto found = byCaption.find(Fold(index.AsString()));
      return found == byCaption.end() ? nullptr : entries[found->second].lock();
    }
    switch (index.Type()) {
      case VarType::Integer: case VarType::Long: case VarType::Single: case VarType::Double:
      case VarType::Currency: case VarType::Decimal: case VarType::Byte: case VarType::Boolean:
      case VarType::Date: {
        const int32_t position = index.ToLong();
        if (position < 1 || position > Count()) return nullptr;
        return entries[static_cast<size_t>(position - 1)].lock();
      }
      default:
        return nullptr;
    }
  }

  // Files a handle under its caption; a caption already filed raises 457. A
  // caption held by an entry that no longer shows a live property is taken
  // over: the old entry keeps its position, so numbers still count additions.
  void File(const std::shared_ptr<TProperty>& prop, const std::string& caption,
            const std::function<bool(const std::shared_ptr<TProperty>&)>& isLive) {
    const size_t position = entries.size();
    if (!caption.empty()) {
      std::string key = Fold(caption);
      auto found = byCaption.find(key);
      if (found != byCaption.end()) {
        if (isLive(entries[found->second].lock())) throw Error(kErrKeyInUse);
        found->second = static_cast<uint32_t>(position);
      } else {
        byCaption.emplace(std::move(key), static_cast<uint32_t>(position));
      }
    }
    entries.push_back(prop);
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
