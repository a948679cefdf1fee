#pragma once
// TListValue: one entry (caption and value) that the list editors offer.
// While attached to a property its setters ask the sheet to redraw that
// property's value cell.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/object.h"
#include "platform/values/variant.h"

namespace propsheet {

class TListValues;
class TProperty;

class TListValue : public propsheet::Object {
 public:
  std::string TypeName() const override { return "TListValue"; }

  // Makes `property` the parent; anything but a TProperty is a type mismatch
  // (13), a null object is 91, and either leaves the link unchanged.
  void Init(const ObjectRef& property);
  // The parent property, or null.
  std::shared_ptr<TProperty> Parent() const;

  // Objects are shared, plain values copied.
  Variant Value() const { return value_; }
  // Both setters store first, then send "ValueChanged" for the parent; an
  // entry of a property that never reached its category raises 91 instead.
  void SetValue(const Variant& value);
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

 private:
  friend class TListValues;
  void AttachTo(uint32_t property) { parent_ = property; }
  uint32_t ParentHandle() const { return parent_; }
  void Send(const Variant& third);

  uint32_t parent_ = 0;
  // The lists that hold it: their order hangs on its caption, and they are
  // told when it changes.
  std::vector<TListValues*> filedIn_;
  std::string caption_;
  Variant value_;
};

}  // namespace propsheet
