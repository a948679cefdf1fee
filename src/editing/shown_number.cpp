#include "editing/shown_number.h"

#include <optional>

#include "model/value_conversion.h"
#include "platform/values/value_text.h"
#include "sheet/format_words.h"

namespace propsheet {

namespace {

// What a format adds to the digits it shows.
struct Decoration {
  std::string literals;      // characters shown as they are
  bool percent = false;      // the number shows a hundred times its value
  bool parentheses = false;  // a negative number may show in parentheses
};

Decoration DecorationOf(std::string_view format, const Locale& locale) {
  Decoration d;
  if (format.empty() || SameWord(format, "CustomDisplay") || SameWord(format, "Password") ||
      SameWord(format, "checkbox")) {
    return d;
  }
  if (SameWord(format, "Currency")) {
    d.literals = locale.currencySymbol;
    d.parentheses = true;
    return d;
  }
  if (SameWord(format, "Percent")) {
    d.percent = true;
    return d;
  }
  bool quoted = false;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '"') {
      quoted = !quoted;
    } else if (quoted) {
      d.literals += c;
    } else if (c == '\\' || c == '*' || c == '_') {
      // An escaped character shows; a fill or width character's next one is its argument.
      if (c == '\\' && i + 1 < format.size()) d.literals += format[i + 1];
      ++i;
    } else if (c == '%') {
      d.percent = true;
    } else if (c == '(' || c == ')') {
      d.parentheses = true;
    } else if (std::string_view("0#?.,Ee+-;").find(c) == std::string_view::npos) {
      d.literals += c;
    }
  }
  return d;
}

void EraseAll(std::string& text, std::string_view part) {
  if (part.empty()) return;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at)) text.erase(at, part.size());
}

// Drops each byte of `literals` that is no digit, sign or decimal character.
void EraseLiterals(std::string& text, const std::string& literals, const Locale& locale) {
  std::string kept;
  for (char c : text) {
    const bool literal = literals.find(c) != std::string::npos;
    const bool part = (c >= '0' && c <= '9') || c == '-' || c == '+' || locale.decimal.find(c) != std::string::npos;
    if (!literal || part) kept += c;
  }
  text.swap(kept);
}

}  // namespace

Variant ShownNumber(const Variant& value, psPropertyType type, std::string_view format, const Locale& locale) {
  if (!value.IsString() || !(IsNumericType(type) || type == psDecimal)) return value;
  const Decoration decoration = DecorationOf(format, locale);
  std::string text = value.AsString();
  EraseAll(text, locale.grouping);
  bool negative = false;
  if (decoration.parentheses) {
    const size_t open = text.find('('), close = text.rfind(')');
    if (open != std::string::npos && close != std::string::npos && open < close) {
      negative = true;
      text.erase(close, 1);
      text.erase(open, 1);
    }
  }
  EraseLiterals(text, decoration.literals, locale);
  if (decoration.percent) EraseAll(text, "%");
  if (locale.decimal != ".") {
    for (size_t at = text.find(locale.decimal); at != std::string::npos; at = text.find(locale.decimal, at + 1)) {
      text.replace(at, locale.decimal.size(), ".");
    }
  }
  if (negative) text.insert(0, "-");
  if (decoration.percent) return Variant(LeadingNumber(text) / 100);
  if (type == psDecimal) {
    // Exact when the whole text is the number; the point is read in the
    // invariant (en-US) form it now has.
    if (std::optional<Decimal> exact = ParseDecimalText(text, Locale())) return Variant(*exact);
  }
  return Variant(LeadingNumber(text));
}

}  // namespace propsheet
