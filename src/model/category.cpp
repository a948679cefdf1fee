#include "model/category.h"

#include "model/properties.h"
#include "model/sheet_link.h"
#include "platform/errors.h"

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
  ObjectRef sheet = Parent();
  if (!sheet) return nullptr;
  // Every Add asks; the cross-cast is costly and a handle names one object
  // for good, so its answer is kept per handle.
  if (linkedHandle_ != parent_) {
    link_ = dynamic_cast<SheetLink*>(sheet.get());
    linkedHandle_ = parent_;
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
