/*
 * Packs a newly filed property and its category into one argument array for the sheet's own
 * Notify.
 */
#include "model/sheet_link.h"

#include "model/category.h"
#include "model/property.h"

namespace propsheet {

void SheetLink::PropertyAdded(const std::shared_ptr<TProperty>& property, const std::shared_ptr<TCategory>& category) {
  VariantArray arguments;
  arguments.reserve(2);
  // Notify's contract fixes this order: property, then category.
  arguments.emplace_back(property);
  arguments.emplace_back(category);
  Notify("AddNewProperty", arguments);
}

}  // namespace propsheet
