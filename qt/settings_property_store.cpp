#include "qt/settings_property_store.h"

#include <limits>

#include "platform/font.h"

namespace propsheet {

namespace {

FontRef FontOf(const Variant& value) {
  return value.IsObject() ? std::dynamic_pointer_cast<Font>(value.AsObject()) : nullptr;
}

QVariant ToSetting(const Variant& value) {
  switch (value.Type()) {
    case VarType::Boolean: return value.AsBoolean();
    case VarType::Integer:
    case VarType::Long:
    case VarType::Byte: return static_cast<qlonglong>(value.ToLong());
    case VarType::Single:
    case VarType::Double:
    case VarType::Currency:
    case VarType::Decimal:
    case VarType::Date: return value.ToDouble();
    case VarType::Empty: return QVariant();
    default: return QString::fromStdString(value.ToString());
  }
}

// A stored setting as a value of the default's kind; nothing when it does not read as one.
std::optional<Variant> FromSetting(const QVariant& stored, const Variant& defaultValue) {
  bool ok = true;
  // A Boolean reads back as one whatever the default's kind: settings read
  // with a numeric default convert it themselves.
  const QString text = stored.toString().trimmed().toLower();
  if (text == QLatin1String("true")) return Variant(true);
  if (text == QLatin1String("false")) return Variant(false);
  switch (defaultValue.Type()) {
    case VarType::Boolean: {
      const int number = text.toInt(&ok);
      return ok ? std::optional<Variant>(Variant(number != 0)) : std::nullopt;
    }
    case VarType::Integer: {
      const int number = stored.toInt(&ok);
      if (!ok || number < std::numeric_limits<int16_t>::min() || number > std::numeric_limits<int16_t>::max()) {
        return std::nullopt;
      }
      return Variant(static_cast<int16_t>(number));
    }
    case VarType::Long: {
      const qlonglong number = stored.toLongLong(&ok);
      if (!ok || number < std::numeric_limits<int32_t>::min() || number > std::numeric_limits<int32_t>::max()) {
        return std::nullopt;
      }
      return Variant(static_cast<int32_t>(number));
    }
    case VarType::Byte: {
      const int number = stored.toInt(&ok);
      if (!ok || number < 0 || number > 255) return std::nullopt;
      return Variant(static_cast<uint8_t>(number));
    }
    case VarType::Single: {
      const float number = stored.toFloat(&ok);
      return ok ? std::optional<Variant>(Variant(number)) : std::nullopt;
    }
    case VarType::Double: {
      const double number = stored.toDouble(&ok);
      return ok ? std::optional<Variant>(Variant(number)) : std::nullopt;
    }
    case VarType::Date: {
      const double number = stored.toDouble(&ok);
      return ok ? std::optional<Variant>(Variant::Date(number)) : std::nullopt;
    }
    default: return Variant(stored.toString().toStdString());
  }
}

}  // namespace

QString SettingsPropertyStore::Key(std::string_view name) const {
  const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  return group_.isEmpty() ? key : group_ + QLatin1Char('/') + key;
}

Variant SettingsPropertyStore::ReadProperty(std::string_view name, const Variant& defaultValue) const {
  const QString key = Key(name);
  if (defaultValue.IsObject() || settings_.contains(key + QStringLiteral("/Name"))) {
    if (!settings_.contains(key + QStringLiteral("/Name"))) {
      const FontRef fallback = FontOf(defaultValue);
      return fallback ? Variant(fallback->Clone()) : defaultValue;
    }
    auto font = std::make_shared<Font>();
    font->SetName(settings_.value(key + QStringLiteral("/Name")).toString().toStdString());
    bool ok = false;
    const double size = settings_.value(key + QStringLiteral("/Size")).toDouble(&ok);
    if (ok && size >= 0) font->SetSize(size);
    auto flag = [&](const char* attribute) {
      return settings_.value(key + QLatin1Char('/') + QLatin1String(attribute)).toString() == QLatin1String("true");
    };
    font->SetBold(flag("Bold"));
    font->SetItalic(flag("Italic"));
    font->SetUnderline(flag("Underline"));
    font->SetStrikethrough(flag("Strikethrough"));
    return Variant(font);
  }
  if (!settings_.contains(key)) return defaultValue;
  return FromSetting(settings_.value(key), defaultValue).value_or(defaultValue);
}

void SettingsPropertyStore::WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) {
  const QString key = Key(name);
  settings_.remove(key);
  if (const FontRef font = FontOf(value)) {
    settings_.setValue(key + QStringLiteral("/Name"), QString::fromStdString(font->Name()));
    settings_.setValue(key + QStringLiteral("/Size"), font->Size());
    settings_.setValue(key + QStringLiteral("/Bold"), font->Bold());
    settings_.setValue(key + QStringLiteral("/Italic"), font->Italic());
    settings_.setValue(key + QStringLiteral("/Underline"), font->Underline());
    settings_.setValue(key + QStringLiteral("/Strikethrough"), font->Strikethrough());
    return;
  }
  if (MemoryPropertyStore::EqualsDefault(value, defaultValue)) return;
  settings_.setValue(key, ToSetting(value));
}

}  // namespace propsheet
