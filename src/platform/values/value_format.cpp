/*
 * Turns a value into display text by choosing a formatter from the format expression. FormatValue
 * first replaces an object by its default text, then tries the named formats, and otherwise splits
 * the expression into sections and lets the first non-empty one decide whether the value is
 * treated as a date, a text or a number. The chosen helper then picks the section that fits the
 * value; number and date patterns fall back to the value's own text when it cannot be read as what
 * they need.
 */
#include "platform/values/value_format.h"

#include <vector>

#include "platform/base/errors.h"
#include "platform/values/format_datetime.h"
#include "platform/values/format_named.h"
#include "platform/values/format_number.h"
#include "platform/values/format_operands.h"
#include "platform/values/format_pattern.h"
#include "platform/values/format_text.h"

namespace propsheet {

using namespace format_detail;

namespace {

// An object stands for the text of its default member.
Variant Operand(const Variant& value) {
  if (value.IsArray() || value.IsMissing()) throw Error(kErrTypeMismatch);
  if (!value.IsObject()) return value;
  const ObjectRef& object = value.AsObject();
  if (!object) throw Error(kErrObjectNotSet);
  std::optional<std::string> text = object->DefaultText();
  if (!text) throw Error(kErrTypeMismatch);
  return Variant(std::move(*text));
}

// Sections: positive; negative; zero; Null. A missing or empty section
// borrows the first, which then shows negative numbers with a minus sign.
std::string FormatNumber(const Variant& value, const std::vector<std::string_view>& sections,
                         const Locale& locale) {
  if (value.IsNull()) return sections.size() >= 4 ? SectionLiterals(sections[3]) : std::string();
  const std::optional<DecimalNumber> n = NumberOf(value, locale);
  if (!n) return TextOf(value, locale);
  // With "0;(0)", -5 takes section 1 and is passed without its sign, since that section shows
  // negatives its own way; 0 finds no section 2 and uses the first.
  const size_t index = n->IsZero() ? 2 : n->negative ? 1 : 0;
  if (index < sections.size() && !sections[index].empty())
    return FormatNumberSection(sections[index], *n, false, locale);
  // With ";(0)" a positive number has no pattern of its own, so it is shown in the general form.
  if (sections[0].empty()) return GeneralNumberText(value, *n, locale);
  return FormatNumberSection(sections[0], *n, n->negative, locale);
}

std::string FormatDate(const Variant& value, const std::vector<std::string_view>& sections,
                       std::string_view pattern, const Locale& locale) {
  if (value.IsNull()) return sections.size() >= 4 ? SectionLiterals(sections[3]) : std::string();
  const std::optional<double> date = DateOf(value, locale);
  return date ? FormatDateTime(*date, pattern, locale) : TextOf(value, locale);
}

// Sections: text; Null and zero-length text.
std::string FormatString(const Variant& value, const std::vector<std::string_view>& sections,
                         const Locale& locale) {
  const std::string text = TextOf(value, locale);
  if (text.empty() && sections.size() >= 2) return FormatText("", sections[1], locale);
  // With a single section Null gives nothing, while a zero-length text still runs through the
  // pattern.
  if (value.IsNull()) return {};
  return FormatText(text, sections[0], locale);
}

}  // namespace

std::string FormatValue(const Variant& input, std::string_view format, const Locale& locale) {
  const Variant value = Operand(input);
  if (format.empty()) return value.IsNull() ? std::string() : value.ToString(&locale);
  if (std::optional<std::string> named = FormatNamed(value, format, locale)) return *named;

  const std::vector<std::string_view> sections = SplitSections(format);
  // If every section is empty, as in ";;", lead stays the empty first section.
  std::string_view lead = sections[0];
  for (std::string_view s : sections)
    if (!s.empty()) {
      lead = s;
      break;
    }
  switch (KindOf(lead)) {
    case PatternKind::DateTime: return FormatDate(value, sections, lead, locale);
    case PatternKind::Text: return FormatString(value, sections, locale);
    case PatternKind::Number: break;
  }
  return FormatNumber(value, sections, locale);
}

}  // namespace propsheet
