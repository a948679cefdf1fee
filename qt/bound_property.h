#pragma once
// How one meta-property of a bound QObject shows in the sheet: the property
// type it takes, its list entries and range, and its value both ways.
//
// A class gives hints for a property in a class info named after it, items
// separated by semicolons:
//
//   Q_CLASSINFO("width", "min=0;max=1000;step=10")
//   Q_CLASSINFO("path", "file")          // or "folder": a QString browsed for
//   Q_CLASSINFO("speed", "description=Metres a second")
#include <QMetaEnum>
#include <QMetaObject>
#include <QMetaProperty>
#include <QMetaType>
#include <QVariant>
#include <optional>
#include <string>

#include "model/property_type.h"
#include "platform/values/variant.h"

namespace propsheet {

class TProperty;

struct PropertyHint {
  std::optional<double> min;
  std::optional<double> max;
  std::optional<double> step;
  bool file = false;
  bool folder = false;
  std::string description;
};

// The hint a class (or a class it derives from) gives for a property; items
// it cannot read are left out with a warning.
PropertyHint HintOf(const QMetaObject& meta, const char* propertyName);

class BoundProperty {
 public:
  // How the property shows, or nothing when the sheet has no editor for its type.
  static std::optional<BoundProperty> Of(const QMetaProperty& property, const PropertyHint& hint);

  psPropertyType Type() const { return type_; }
  // The same kind of value: one edit can be written to both.
  bool SameKind(const BoundProperty& other) const;
  // Gives a property just added for it its list entries, range, format and description.
  void Dress(TProperty& prop, const PropertyHint& hint) const;
  // The value the sheet shows for an object's value; an empty text when there
  // is none to show (values that differ, an invalid date).
  Variant ToSheet(const QVariant& value) const;
  // A sheet value (already in the property's type) for the object; raises 380
  // when it is none the property takes.
  QVariant ToObject(const Variant& value) const;

 private:
  BoundProperty(psPropertyType type, const QMetaProperty& property);
  // The flag keys a check list offers: each bit of its own, and the keys
  // whose bits no single-bit key covers (zero and combinations left out).
  std::vector<int> FlagKeys() const;

  psPropertyType type_;
  QMetaType metaType_;
  QMetaEnum enumerator_;
  bool isEnum_ = false;
};

}  // namespace propsheet
