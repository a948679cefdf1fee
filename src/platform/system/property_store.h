#pragma once
// The container's store of a control's saved settings: named values that a
// control reads back with a default for any name the store does not hold.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/values/variant.h"

namespace propsheet {

class PropertyStore {
 public:
  virtual ~PropertyStore() = default;
  // The value stored under name, else defaultValue.
  virtual Variant ReadProperty(std::string_view name, const Variant& defaultValue) const = 0;
  // Stores value under name; a store may leave out a value equal to defaultValue.
  virtual void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) = 0;
};

// An in-memory store. Names compare without regard to case.
//
// Its rule for defaults: a value is left out (and anything stored before under
// that name is dropped) when it equals its default, which is when
//   - both are Empty, or
//   - both are numbers, Booleans counting as -1 and 0 (so False equals an
//     Integer 0 and True never equals an Integer 1), and they are equal, or
//   - both are Dates of the same moment, or
//   - both are Strings with the same bytes (letter case counts).
// Null, objects and arrays are always stored. A font object is stored as a
// copy, as a saved form would hold it, and each read gives a new copy, so a
// change to a font read or written never reaches the saved value.
class MemoryPropertyStore : public PropertyStore {
 public:
  Variant ReadProperty(std::string_view name, const Variant& defaultValue) const override;
  void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) override;

  // Inspection, for hosts and tests.
  bool Contains(std::string_view name) const;
  std::optional<Variant> Stored(std::string_view name) const;
  // The stored names in the order they were first written.
  std::vector<std::string> Names() const;
  void Clear() { entries_.clear(); }

  // The rule above.
  static bool EqualsDefault(const Variant& value, const Variant& defaultValue);

 private:
  struct Entry {
    std::string name;
    std::string folded;
    Variant value;
  };
  const Entry* Find(std::string_view name) const;

  std::vector<Entry> entries_;
};

}  // namespace propsheet
