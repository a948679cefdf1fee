/*
 * Keeps the list of categories and tells the sheet when one is added or the list is cleared. The
 * parent is stored as a handle and looked up again on each use, so Init has to run before Add can
 * succeed. Add files the category before notifying the sheet, and attaches it only if it is still
 * filed afterwards.
 */
#include "model/categories.h"

#include "model/category.h"
#include "model/sheet_link.h"
#include "platform/base/errors.h"

namespace propsheet {

void TCategories::Init(const ObjectRef& sheet) {
  if (!sheet) throw Error(kErrObjectNotSet);
  if (!dynamic_cast<const SheetLink*>(sheet.get())) throw Error(kErrTypeMismatch);
  parent_ = HandleOf(*sheet);
}

ObjectRef TCategories::Parent() const { return ObjectFromHandle(parent_); }

std::shared_ptr<SheetLink> TCategories::Sheet() const {
  ObjectRef sheet = Parent();
  auto* link = dynamic_cast<SheetLink*>(sheet.get());
  // The result shares ownership with the looked-up object while pointing at its SheetLink part, so
  // holding it keeps the sheet alive.
  return link ? std::shared_ptr<SheetLink>(std::move(sheet), link) : nullptr;
}

std::shared_ptr<TCategory> TCategories::Add(const std::string& caption, const Variant& image,
                                            const std::string& tooltipText, bool expanded) {
  auto category = std::make_shared<TCategory>();
  category->SetCaption(caption);
  category->SetExpanded(expanded);
  // Taken before filing: with two entries present the new one gets 3.
  category->SetIndex(Count() + 1);
  category->SetKey(caption);
  category->SetImage(image.IsMissing() ? Variant() : image);
  category->SetTooltipText(tooltipText);
  category->SetBackColor(-1);
  category->SetForeColor(-1);
  category->SetMaskColor(-1);
  category->SetSelected(false);
  category->SetBorderStyle(psBorderSingle);
  category->SetSelBorderStyle(psBorderSingle);

  if (entries_.ContainsKey(caption)) throw Error(kErrKeyInUse);
  ObjectRef sheetObject = Parent();
  std::shared_ptr<SheetLink> sheet = Sheet();
  if (!sheet) throw Error(kErrObjectNotSet);
  // An empty caption files without a key, so any number of them may exist.
  entries_.Add(category, caption);
  // Set before the sheet is told, so that a removal during the notification can clear it through
  // Detach.
  category->filed_ = true;

  VariantArray arguments{Variant(category)};
  try {
    sheet->Notify("AddNewCategory", arguments);
  } catch (...) {
    // A refused add leaves the list as it was.
    for (int32_t i = 1; i <= entries_.Count(); ++i) {
      // Matched by identity, since positions may have shifted during the call.
      if (entries_.At(i) == category) {
        entries_.RemoveAt(i);
        break;
      }
    }
    category->Detach();
    throw;
  }
  // The sheet pumps events while it adds the row; a host that removed the
  // category meanwhile keeps it detached.
  if (category->filed_) category->Init(sheetObject);
  return category;
}

void TCategories::Remove(const Variant& index) { entries_.Remove(index)->Detach(); }

void TCategories::Clear() {
  Entries removed;
  // Swapped out first, so the list is already empty when the sheet hears "Clear".
  removed.swap(entries_);
  for (const auto& category : removed) category->Detach();
  removed.Clear();
  VariantArray arguments;
  if (std::shared_ptr<SheetLink> sheet = Sheet()) sheet->Notify("Clear", arguments);
}

}  // namespace propsheet
