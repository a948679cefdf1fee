#pragma once
// A property store in a QSettings file, so that a Qt host saves and loads
// the control's settings with the rest of its own. Values go under a group
// (the control's name); a value equal to its default is left out, as the
// container's own store does. Fonts are kept as a group of their attributes.
#include <QSettings>
#include <QString>

#include "platform/system/property_store.h"

namespace propsheet {

class SettingsPropertyStore : public PropertyStore {
 public:
  SettingsPropertyStore(QSettings& settings, QString group) : settings_(settings), group_(std::move(group)) {}

  // The stored value as the kind of `defaultValue`; the default when absent
  // or unreadable as that kind.
  Variant ReadProperty(std::string_view name, const Variant& defaultValue) const override;
  void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) override;

 private:
  QString Key(std::string_view name) const;
  QSettings& settings_;
  QString group_;
};

}  // namespace propsheet
