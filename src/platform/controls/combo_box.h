#pragma once
// A drop-down list: a closed box that shows the current entry and opens a
// list to choose from; there is no typing. Entries, ListIndex and Click work
// as in a list box; the box keeps the height it is given.
#include <string>

#include "platform/controls/list_box.h"

namespace propsheet {

class ComboBox : public ListBox {
 public:
  ComboBox(std::string name, Window& parent);

  std::string Kind() const override { return "ComboBox"; }

  // The current entry's text, "" while there is none.
  std::string Text() const;
};

}  // namespace propsheet
