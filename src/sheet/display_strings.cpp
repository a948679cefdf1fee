// The text a property row shows for its value.
#include <charconv>
#include <vector>

#include "model/list_value.h"
#include "model/list_values.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/values/locale.h"
#include "platform/values/value_compare.h"
#include "platform/values/value_format.h"
#include "platform/values/value_text.h"
#include "sheet/format_words.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

size_t CodePoints(std::string_view text) {
  size_t count = 0;
  for (unsigned char c : text) count += (c & 0xC0) != 0x80;
  return count;
}

// The standard text, or "" for a value that has none (Null, an object
// without a default text): a row never fails to paint because of its value.
std::string ShownText(const Variant& value, const Locale& locale) {
  if (value.IsNull()) return "";
  try {
    return StandardText(value, locale);
  } catch (const Error&) {
    return "";
  }
}

// A format expression that cannot be applied to the value shows the value's
// standard text instead.
std::string Formatted(const Variant& value, std::string_view format, const Locale& locale) {
  try {
    return FormatValue(value, format, locale);
  } catch (const Error&) {
    return ShownText(value, locale);
  }
}

// "Password" shows one "*" per character. In place, and inline for the
// usual property without a format: every painted row's text passes here.
inline void Mask(const TProperty& prop, std::string& text) {
  const std::string& format = prop.Format();
  if (!format.empty() && SameWord(format, "Password")) text.assign(CodePoints(text), '*');
}

// The caption of the first list entry whose value equals `value`.
const std::string* MatchingCaptionIn(const TListValues& list, const Variant& value, const Locale& locale) {
  for (const auto& entry : list) {
    if (ValuesEqual(entry->Value(), value, locale)) return &entry->Caption();
  }
  return nullptr;
}

// A Boolean's entries while they are implied: read without making its list.
const std::string* MatchingImpliedCaption(const Variant& value, const Locale& locale) {
  for (const auto& entry : TProperty::kBooleanEntries) {
    if (ValuesEqual(entry.value, value, locale)) return &entry.caption;
  }
  return nullptr;
}

// Inline for the usual property without a list.
inline const std::string* MatchingCaption(const TProperty& prop, const Variant& value, const Locale& locale) {
  if (prop.ImpliesBooleanList()) return MatchingImpliedCaption(value, locale);
  const TListValues* list = prop.ExistingListValues();
  return list ? MatchingCaptionIn(*list, value, locale) : nullptr;
}

}  // namespace

bool TPropertySheet::AsksHostForDisplay(const TProperty& prop) {
  return prop.ValueType() == psCustom || SameWord(prop.Format(), "CustomDisplay");
}

std::string TPropertySheet::GetPropertyDisplayString(const std::shared_ptr<TProperty>& prop) {
  if (!AsksHostForDisplay(*prop)) {
    std::string text = GetDefaultDisplayString(*prop);
    Mask(*prop, text);
    return text;
  }
  // The host's handler may change the model; `prop` can be an entry of the
  // list it grows, so the property is held until the call ends.
  const std::shared_ptr<TProperty> held = prop;
  std::string hostText;
  bool useDefault = false;
  container_->EventRaised(5);
  {
    // While the host answers, a change it makes to this property is not
    // redrawn (ValueChanged): the answer it gives is what the row shows.
    std::vector<const TProperty*>& displaying = reentry_.displaying;
    displaying.push_back(held.get());
    struct Done {
      std::vector<const TProperty*>& list;
      ~Done() { list.pop_back(); }
    } done{displaying};
    Events().GetDisplayString(held, hostText, useDefault);
  }
  // A handler that changes the format so that the property no longer asks it
  // has given up the answer: the row shows the property's own text.
  const bool ownText = useDefault || !AsksHostForDisplay(*held);
  std::string text = ownText ? GetDefaultDisplayString(*held) : std::move(hostText);
  Mask(*held, text);
  return text;
}

std::optional<std::string_view> TPropertySheet::PlainDisplayText(const TProperty& prop, NumberDigits& digits) {
  // The types whose text is not the value's standard one.
  switch (prop.ValueType()) {
    case psCustom: case psObject: case psFont: case psPicture: case psColor: case psDropDownList: case psCombo:
    case psTime: case psLongText: case psDropDownCheckList:
      return std::nullopt;
    default:
      break;
  }
  if (!prop.Format().empty() || prop.HasListValues()) return std::nullopt;
  const auto number = [&digits](int32_t n) {
    const char* end = std::to_chars(digits.data(), digits.data() + digits.size(), n).ptr;
    return std::string_view(digits.data(), static_cast<size_t>(end - digits.data()));
  };
  const Variant& value = prop.ValueRef();
  switch (value.Type()) {
    case VarType::Empty: return std::string_view();
    case VarType::String: return std::string_view(value.AsString());
    case VarType::Boolean: return std::string_view(value.AsBoolean() ? "True" : "False");
    case VarType::Integer: return number(value.AsInteger());
    case VarType::Long: return number(value.AsLong());
    case VarType::Byte: return number(value.AsByte());
    default: return std::nullopt;
  }
}

std::string TPropertySheet::GetDefaultDisplayString(const TProperty& prop) const {
  return RaisingAs("TPropertySheet.GetDefaultDisplayString", [&]() -> std::string {
    const Locale& locale = Locale::Current();
    const Variant& value = prop.ValueRef();
    const std::string& format = prop.Format();
    switch (prop.ValueType()) {
      case psObject:
        return "(Object)";
      case psFont: {
        if (!value.IsObject()) return "";
        const ObjectRef& object = value.AsObject();
        if (!object) return "(None)";
        auto* font = dynamic_cast<const Font*>(object.get());
        if (!font) return object->DefaultText().value_or("");
        return format.empty() ? font->Name() : FormatFontText(*font, format);
      }
      case psPicture:
        return "(Picture)";
      case psColor: {
        if (format.empty()) return ShownText(value, locale);
        try {
          return FormatColorText(value.ToLong(&locale), format);
        } catch (const Error&) {
          return ShownText(value, locale);  // not a colour number: its own text
        }
      }
      case psDropDownList: {
        const std::string* caption = MatchingCaption(prop, value, locale);
        return caption ? *caption : "";
      }
      case psCombo: {
        const std::string* caption = MatchingCaption(prop, value, locale);
        return caption ? *caption : ShownText(value, locale);
      }
      case psTime:
        return Formatted(value, "hh:mm:ss", locale);
      case psLongText:
        return "(Text)";
      case psDropDownCheckList:
        return "(List)";
      default:
        break;
    }
    if (value.IsArray()) return "(Array)";
    if (!format.empty() && !SameWord(format, "CustomDisplay") && !SameWord(format, "Password") &&
        !SameWord(format, "checkbox")) {
      return Formatted(value, format, locale);
    }
    if (const std::string* caption = MatchingCaption(prop, value, locale)) return *caption;
    return ShownText(value, locale);
  });
}

}  // namespace propsheet
