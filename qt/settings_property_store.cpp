/*
 * Keeps property values in QSettings under group/name and reads them back with the default as a
 * guide to their kind. A plain value is one key; a font is a set of subkeys, of which Name marks
 * that a font is there. Writing clears the old entry first and leaves out a plain value equal to
 * its default, so an absent key reads as the default the caller passes.
 */
#include "qt/settings_property_store.h"

#include <limits>

#include "platform/system/font.h"

namespace propsheet {

namespace {

FontRef FontOf(const Variant& value) {
  return value.IsObject() ? std::dynamic_pointer_cast<Font>(value.AsObject()) : nullptr;
}

// Whole numbers are widened to 64 bits, fractions to double, and a date goes in as its serial, so
// that FromSetting can parse each of them from its text.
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

// A stored setting as a value. Booleans and numbers keep their own kind as
// far as the text shows it (the control converts what it reads); only text
// that is no number where the default is one counts as unreadable.
std::optional<Variant> FromSetting(const QVariant& stored, const Variant& defaultValue) {
  // Going through text covers both a value that is still typed in memory and one that a settings
  // file gives back as a string.
  const QString text = stored.toString().trimmed();
  if (text.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0) return Variant(true);
  if (text.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0) return Variant(false);
  const bool numeric = defaultValue.IsNumber() || defaultValue.Type() == VarType::Boolean ||
                       defaultValue.Type() == VarType::Date;
  // Text is returned untrimmed; the trimmed copy serves only the tests.
  if (!numeric) return Variant(stored.toString().toStdString());
  bool ok = false;
  const qlonglong whole = text.toLongLong(&ok);
  // With an Integer default, "300" comes back in 16 bits and "40000" in 32, while "3000000000"
  // falls through to the double below.
  if (ok && whole >= std::numeric_limits<int32_t>::min() && whole <= std::numeric_limits<int32_t>::max()) {
    if (defaultValue.Type() == VarType::Integer && whole >= std::numeric_limits<int16_t>::min() &&
        whole <= std::numeric_limits<int16_t>::max()) {
      return Variant(static_cast<int16_t>(whole));
    }
    return Variant(static_cast<int32_t>(whole));
  }
  const double number = text.toDouble(&ok);  // C locale, as it was written
  if (!ok) return std::nullopt;
  return defaultValue.Type() == VarType::Date ? Variant::Date(number) : Variant(number);
}

}  // namespace

QString SettingsPropertyStore::Key(std::string_view name) const {
  const QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
  return group_.isEmpty() ? key : group_ + QLatin1Char('/') + key;
}

Variant SettingsPropertyStore::ReadProperty(std::string_view name, const Variant& defaultValue) const {
  const QString key = Key(name);
  // A stored Name makes this a font even when the default is no object.
  if (defaultValue.IsObject() || settings_.contains(key + QStringLiteral("/Name"))) {
    if (!settings_.contains(key + QStringLiteral("/Name"))) {
      const FontRef fallback = FontOf(defaultValue);
      // A copy, so that changing the font read does not change the caller's default.
      return fallback ? Variant(fallback->Clone()) : defaultValue;
    }
    auto font = std::make_shared<Font>();
    font->SetName(settings_.value(key + QStringLiteral("/Name")).toString().toStdString());
    bool ok = false;
    const double size = settings_.value(key + QStringLiteral("/Size")).toDouble(&ok);
    // A missing, unreadable or negative size leaves the one a new Font starts with.
    if (ok && size >= 0) font->SetSize(size);
    // A stored bool and the word from a file both read as "true" here; a missing attribute counts
    // as false.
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
  // Removing a key also removes its subkeys, so no font attribute outlives a change to a plain
  // value, and a plain value back at its default leaves nothing behind.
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
