/*
 * Builds the drop-down list on ListBox, which holds the entries and the ListIndex Text reads.
 */
#include "platform/controls/combo_box.h"

namespace propsheet {

ComboBox::ComboBox(std::string name, Window& parent) : ListBox(std::move(name), parent) {
  SetIntegralHeight(false);
}

std::string ComboBox::Text() const { return ListIndex() >= 0 ? List(ListIndex()) : std::string(); }

}  // namespace propsheet
