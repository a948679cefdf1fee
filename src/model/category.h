#pragma once
// TCategory: one group of properties, shown as one category row. Made by
// TCategories::Add. Its setters only store: a change reaches the grid at the
// next rebuild.
#include <cstdint>
#include <memory>
#include <string>

#include "model/property_type.h"
#include "model/row_writes.h"
#include "platform/base/object.h"
#include "platform/values/variant.h"

namespace propsheet {

class SheetLink;
class TProperties;

class TCategory : public propsheet::Object {
 public:
  // A detached category with an empty property list whose parent it is.
  TCategory();
  std::string TypeName() const override { return "TCategory"; }

  // Makes `sheet` the parent; an object that is no sheet is a type mismatch
  // (13), a null object is 91, and either leaves the link unchanged.
  void Init(const ObjectRef& sheet);
  // The sheet as an object, or null while detached.
  ObjectRef Parent() const;
  // The sheet's handle, 0 while detached.
  uint32_t ParentHandle() const { return parent_; }
  // The same sheet through the interface the model talks to, or null.
  std::shared_ptr<SheetLink> Sheet() const;

  uint32_t Handle() const { return HandleOf(*this); }
  int32_t Row() const { return row_; }
  void SetRow(int32_t row) {
    row_ = row;
    ++RowWrites::count;
  }
  const std::string& TooltipText() const { return tooltipText_; }
  void SetTooltipText(std::string text) { tooltipText_ = std::move(text); }
  bool Selected() const { return selected_; }
  void SetSelected(bool selected) { selected_ = selected; }
  psBorderStyle SelBorderStyle() const { return selBorderStyle_; }
  void SetSelBorderStyle(psBorderStyle style) { selBorderStyle_ = style; }
  // Never null.
  const std::shared_ptr<TProperties>& Properties() const { return properties_; }
  // Stores the list and makes this category the parent of the list and of
  // the properties in it; null is refused (91). The list it replaces leaves the category: it loses its parent and its
  // properties are detached, as removed ones are, since no row shows them
  // after the next rebuild.
  void SetProperties(std::shared_ptr<TProperties> list);
  const Variant& Image() const { return image_; }
  void SetImage(const Variant& image) { image_ = image; }
  int32_t MaskColor() const { return maskColor_; }
  void SetMaskColor(int32_t color) { maskColor_ = color; }
  const std::string& Key() const { return key_; }
  void SetKey(std::string key) { key_ = std::move(key); }
  int32_t Index() const { return index_; }
  void SetIndex(int32_t index) { index_ = index; }
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t color) { foreColor_ = color; }
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded) { expanded_ = expanded; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption) { caption_ = std::move(caption); }
  psBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(psBorderStyle style) { borderStyle_ = style; }
  int32_t BackColor() const { return backColor_; }
  void SetBackColor(int32_t color) { backColor_ = color; }
  std::shared_ptr<TCategory> Object();
  void EnsureVisible() {}
  // Whether a categories list holds it: a host may remove it while it is added.
  bool Filed() const { return filed_; }

 private:
  friend class TCategories;
  void Detach() {
    parent_ = 0;
    filed_ = false;
  }

  uint32_t parent_ = 0;
  // The sheet as Sheet last found it, and its sheet interface: kept so that
  // every Add does not look the handle up and cross-cast again.
  mutable std::weak_ptr<propsheet::Object> linked_;
  mutable SheetLink* link_ = nullptr;
  bool filed_ = false;  // in a TCategories
  std::string caption_;
  bool expanded_ = false;
  int32_t index_ = 0;
  std::string key_;
  Variant image_;
  std::string tooltipText_;
  int32_t backColor_ = 0;
  int32_t foreColor_ = 0;
  int32_t maskColor_ = 0;
  bool selected_ = false;
  psBorderStyle borderStyle_ = psBorderNone;
  psBorderStyle selBorderStyle_ = psBorderNone;
  std::shared_ptr<TProperties> properties_;
  int32_t row_ = 0;
};

}  // namespace propsheet
