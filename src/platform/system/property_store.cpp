/*
 * Keeps named values in a vector and finds them by a linear search on the case-folded name. A
 * write first weighs the value against its default, and a name that is absent reads back as
 * whatever default the reader passes. Fonts are cloned on the way in and again on the way out
 * through ReadProperty, so the caller and the store do not share one.
 */
#include "platform/system/property_store.h"

#include <algorithm>

#include "platform/system/font.h"
#include "platform/values/locale.h"

namespace propsheet {

namespace {

bool IsNumeric(const Variant& v) { return v.IsNumber() || v.Type() == VarType::Boolean; }

double NumericValue(const Variant& v) {
  return v.Type() == VarType::Boolean ? static_cast<double>(v.AsBooleanRaw()) : v.ToDouble();
}

// What the store keeps, and hands back, for a value: fonts as their own copy.
Variant StoredForm(const Variant& value) {
  if (value.IsObject()) {
    if (auto font = std::dynamic_pointer_cast<Font>(value.AsObject())) return Variant(font->Clone());
  }
  return value;
}

}  // namespace

bool MemoryPropertyStore::EqualsDefault(const Variant& value, const Variant& defaultValue) {
  // Empty is settled first, so it equals only another Empty and never a 0 or an empty string.
  if (value.IsEmpty() || defaultValue.IsEmpty()) return value.IsEmpty() && defaultValue.IsEmpty();
  if (IsNumeric(value) && IsNumeric(defaultValue)) {
    if (value.Type() == VarType::Decimal || defaultValue.Type() == VarType::Decimal) {
      // Doubles lose digits of large decimals; compare decimals as decimals.
      return value.ToDecimal() == defaultValue.ToDecimal();
    }
    return NumericValue(value) == NumericValue(defaultValue);
  }
  if (value.Type() == VarType::Date && defaultValue.Type() == VarType::Date) {
    return value.AsDate() == defaultValue.AsDate();
  }
  if (value.IsString() && defaultValue.IsString()) return value.AsString() == defaultValue.AsString();
  // Mixed kinds, such as a String against a number, count as different and so are stored.
  return false;
}

const MemoryPropertyStore::Entry* MemoryPropertyStore::Find(std::string_view name) const {
  const std::string folded = Locale::Current().FoldCase(name);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.folded == folded; });
  return it == entries_.end() ? nullptr : &*it;
}

Variant MemoryPropertyStore::ReadProperty(std::string_view name, const Variant& defaultValue) const {
  const Entry* entry = Find(name);
  return entry ? StoredForm(entry->value) : defaultValue;
}

void MemoryPropertyStore::WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) {
  const std::string folded = Locale::Current().FoldCase(name);
  auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.folded == folded; });
  // Writing the default erases an earlier entry; otherwise a later read would still return the old
  // value.
  if (EqualsDefault(value, defaultValue)) {
    if (it != entries_.end()) entries_.erase(it);
    return;
  }
  if (it != entries_.end()) {
    // Only the value changes: after writing Width and then WIDTH, Names still gives Width in its
    // first place.
    it->value = StoredForm(value);
  } else {
    entries_.push_back({std::string(name), folded, StoredForm(value)});
  }
}

bool MemoryPropertyStore::Contains(std::string_view name) const { return Find(name) != nullptr; }

std::optional<Variant> MemoryPropertyStore::Stored(std::string_view name) const {
  const Entry* entry = Find(name);
  if (!entry) return std::nullopt;
  return entry->value;
}

std::vector<std::string> MemoryPropertyStore::Names() const {
  std::vector<std::string> names;
  for (const Entry& e : entries_) names.push_back(e.name);
  return names;
}

}  // namespace propsheet
