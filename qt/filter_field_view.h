#pragma once
// The toolbar's filter field: the sheet's filter text box as a framed line
// edit with a placeholder and a clear button.
#include "qt/editor_views.h"

namespace propsheet {

class FilterFieldView : public TextBoxView {
  Q_OBJECT
 public:
  FilterFieldView(TextBox& box, const WidgetHosts& hosts, QWidget* parent = nullptr);
};

}  // namespace propsheet
