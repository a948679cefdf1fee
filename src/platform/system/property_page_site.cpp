/*
 * Stores the selection before telling the page, and clears the flag only once ApplyChanges returns
 * without throwing.
 */
#include "platform/system/property_page_site.h"

#include <utility>

namespace propsheet {

void HeadlessPageSite::Select(PropertyPage& page, std::vector<ObjectRef> controls) {
  selected_ = std::move(controls);
  page.SelectionChanged();
}

void HeadlessPageSite::Apply(PropertyPage& page) {
  page.ApplyChanges();
  changed_ = false;
}

}  // namespace propsheet
