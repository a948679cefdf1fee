#include "qt/filter_field_view.h"

#include "platform/controls/text_box.h"

namespace propsheet {

FilterFieldView::FilterFieldView(TextBox& box, const WidgetHosts& hosts, QWidget* parent)
    : TextBoxView(box, hosts, parent) {
  setFrame(true);
  setPlaceholderText(tr("Filter"));
  setClearButtonEnabled(true);
  // The clear button empties the line edit itself, past the box: the box
  // takes it as the user's clearing.
  connect(this, &QLineEdit::textEdited, this, [this](const QString& text) {
    if (text.isEmpty() && !box_.Text().empty()) Binding().Guard([&] { box_.SetText(""); });
  });
}

}  // namespace propsheet
