#include "model/category.h"

#include "model/properties.h"
#include "model/sheet_link.h"
#include "platform/base/errors.h"

namespace propsheet {

TCategory::TCategory() : properties_(std::make_shared<TProperties>()) {
  properties_->InitParent(*this);
}

void TCategory::Init(const ObjectRef& sheet) {
  if (!sheet) throw Error(kErrObjectNotSet);
  if (!dynamic_cast<const SheetLink*>(sheet.get())) throw Error(kErrTypeMismatch);
  parent_ = HandleOf(*sheet);
}

ObjectRef TCategory::Parent() const { return ObjectFromHandle(parent_); }

std::shared_ptr<SheetLink> TCategory::Sheet() const {
  // A live object kept from before with the parent's handle is the one the
  // handle names (handles are never reused); else it is looked up again.
  ObjectRef sheet = linked_.lock();
  if (!sheet || HandleOf(*sheet) != parent_) {
    sheet = Parent();
    linked_ = sheet;
    link_ = sheet ? dynamic_cast<SheetLink*>(sheet.get()) : nullptr;
  }
  return link_ ? std::shared_ptr<SheetLink>(std::move(sheet), link_) : nullptr;
}

void TCategory::SetProperties(std::shared_ptr<TProperties> list) {
  if (!list) throw Error(kErrObjectNotSet);
  if (list != properties_) properties_->LeaveParent(*this);
  properties_ = std::move(list);
  properties_->InitParent(*this);
}

std::shared_ptr<TCategory> TCategory::Object() {
  return std::static_pointer_cast<TCategory>(shared_from_this());
}

}  // namespace propsheet
