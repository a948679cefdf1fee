// The widget's Qt face: the object model in Qt types, and the Qt-typed
// signals beside the host events.
#include "model/categories.h"
#include "model/properties.h"
#include "platform/base/errors.h"
#include "qt/property_sheet_widget.h"
#include "qt/qt_values.h"

namespace propsheet {

namespace {

std::string Utf8(const QString& text) { return text.toStdString(); }

}  // namespace

// Runs a model call for the Qt-typed methods, whose callers get a result instead of an exception.
// An Error becomes false with its description in errorString_, and success clears the text.
// Exceptions of other types pass through.
template <class F>
bool PropertySheetWidget::Attempt(F&& call) {
  try {
    call();
    errorString_.clear();
    return true;
  } catch (const Error& error) {
    errorString_ = QString::fromStdString(error.Description());
    return false;
  }
}

void PropertySheetWidget::ConnectQtSignals() {
  // The model announces shown values here, but propertyChanged goes out only when TakeApprovedEdit
  // accepts the property.
  valueToken_ = sheet_->ValueShown.Connect([this](const std::shared_ptr<TProperty>& prop) {
    if (prop && signals_->TakeApprovedEdit(*prop)) {
      emit propertyChanged(QString::fromStdString(prop->Caption()), PropertyValueToQVariant(*prop));
    }
  });
  connect(signals_, &SheetSignals::selectionChanged, this, [this](const PropertyRef& prop) {
    if (prop) emit selectionChanged(QString::fromStdString(prop->Caption()));
  });
}

// Returns null on failure, with the reason in errorString_.
std::shared_ptr<TCategory> PropertySheetWidget::addCategory(const QString& name, bool expanded) {
  std::shared_ptr<TCategory> added;
  Attempt([&] { added = sheet_->Categories()->Add(Utf8(name), Variant::Missing(), "", expanded); });
  return added;
}

std::shared_ptr<TProperty> PropertySheetWidget::addProperty(const QString& category, const QString& name,
                                                            const QVariant& value, psPropertyType type,
                                                            const QString& description) {
  std::shared_ptr<TProperty> added;
  Attempt([&] {
    // psNone lets the value pick the type; this must precede the conversion, which needs a
    // definite type.
    if (type == psNone) type = SuggestedType(value);
    // Converted first: a refused value leaves no new category behind.
    const Variant converted = ToPropertyValue(value, type);
    std::shared_ptr<TCategory> owner;
    // Finds the category by caption and creates it on first use. Other errors are rethrown, so
    // Attempt reports them and the result stays null.
    try {
      owner = sheet_->Categories()->Item(Variant(Utf8(category)));
    } catch (const Error& error) {
      if (error.Number() != kErrInvalidCall) throw;  // 5: no category has that caption
      owner = sheet_->Categories()->Add(Utf8(category));
    }
    added = owner->Properties()->Add(Utf8(name), converted, type, false, Variant(int16_t{0}), "", Utf8(description));
  });
  return added;
}

// Runs outside Attempt, so errorString_ keeps its earlier text. A name without a property gives an
// invalid QVariant.
QVariant PropertySheetWidget::property(const QString& name) const {
  const std::shared_ptr<TProperty> prop = sheet_->Properties(Variant(Utf8(name)));
  return prop ? PropertyValueToQVariant(*prop) : QVariant();
}

bool PropertySheetWidget::setValue(const QString& name, const QVariant& value) {
  return Attempt([&] {
    const std::shared_ptr<TProperty> prop = sheet_->Properties(Variant(Utf8(name)));
    // Thrown so that Attempt reports a missing name like any other failure.
    if (!prop) throw Error(kErrInvalidCall, "No property is named \"" + Utf8(name) + "\"");
    // Converts to the type the property already has, so setting a value does not change its type.
    prop->SetValue(ToPropertyValue(value, prop->ValueType()));
  });
}

}  // namespace propsheet
