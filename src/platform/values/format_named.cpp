/*
 * Formats a value under a predefined format name. FormatNamed looks the name up in a table and
 * reads the value as a number or a date, depending on the kind found. Numbers then go through a
 * fixed pattern, a currency layout or a pair of words, while dates are mapped to a pattern that
 * FormatDateTime renders. A text that cannot be read as the kind needs comes back unchanged.
 */
#include "platform/values/format_named.h"

#include "platform/values/format_datetime.h"
#include "platform/values/format_number.h"
#include "platform/values/format_operands.h"
#include "platform/values/format_pattern.h"

namespace propsheet::format_detail {

namespace {

// The order matters: FormatNamed treats the kinds before GeneralDate as numeric and the rest as
// dates, so a new kind has to go on the right side of it.
enum class Named {
  GeneralNumber, Currency, Fixed, Standard, Percent, Scientific, YesNo, TrueFalse, OnOff,
  GeneralDate, LongDate, MediumDate, ShortDate, LongTime, MediumTime, ShortTime
};

struct NamedFormat {
  std::string_view name;
  Named kind;
};

constexpr NamedFormat kNamedFormats[] = {
    {"General Number", Named::GeneralNumber}, {"Currency", Named::Currency},
    {"Fixed", Named::Fixed},                  {"Standard", Named::Standard},
    {"Percent", Named::Percent},              {"Scientific", Named::Scientific},
    {"Yes/No", Named::YesNo},                 {"True/False", Named::TrueFalse},
    {"On/Off", Named::OnOff},                 {"General Date", Named::GeneralDate},
    {"Long Date", Named::LongDate},           {"Medium Date", Named::MediumDate},
    {"Short Date", Named::ShortDate},         {"Long Time", Named::LongTime},
    {"Medium Time", Named::MediumTime},       {"Short Time", Named::ShortTime},
};

std::string Currency(const DecimalNumber& n, const Locale& locale) {
  std::string amount = FormatNumberSection("#,##0.00", n, false, locale);
  // The sign is decided on a rounded copy, so -0.004 shows as zero with neither minus nor
  // parentheses. With a leading $ symbol -1234.5 becomes ($1,234.50); with a trailing one it
  // becomes -1,234.50 $.
  DecimalNumber rounded = n;
  rounded.RoundToFraction(2);
  const bool negative = n.negative && !rounded.IsZero();
  if (locale.currencySymbolFirst) {
    amount = locale.currencySymbol + amount;
    return negative ? "(" + amount + ")" : amount;
  }
  return (negative ? "-" : "") + amount + " " + locale.currencySymbol;
}

std::string NumberNamed(Named kind, const Variant& value, const DecimalNumber& n, const Locale& locale) {
  auto pattern = [&](std::string_view p) { return FormatNumberSection(p, n, n.negative, locale); };
  switch (kind) {
    case Named::GeneralNumber: return GeneralNumberText(value, n, locale);
    case Named::Currency: return Currency(n, locale);
    case Named::Fixed: return pattern("0.00");
    case Named::Standard: return pattern("#,##0.00");
    case Named::Percent: return pattern("0.00%");
    case Named::Scientific: return pattern("0.00E+00");
    // The word formats test the unrounded number, so 0.001 still gives Yes.
    case Named::YesNo: return n.IsZero() ? "No" : "Yes";
    case Named::TrueFalse: return n.IsZero() ? "False" : "True";
    default: return n.IsZero() ? "Off" : "On";
  }
}

std::string DatePatternOf(Named kind, const Locale& locale) {
  switch (kind) {
    case Named::GeneralDate: return "c";
    case Named::LongDate: return locale.longDatePattern;
    case Named::MediumDate: return locale.mediumDatePattern;
    case Named::ShortDate: return "ddddd";
    case Named::LongTime: return "ttttt";
    // nn is minutes whatever stands beside it, and AMPM switches hh to the 12-hour clock; the
    // short time below has no such token and stays on 24 hours.
    case Named::MediumTime: return "hh:nn AMPM";
    default: return "hh:nn";
  }
}

}  // namespace

std::optional<std::string> FormatNamed(const Variant& value, std::string_view name, const Locale& locale) {
  for (const NamedFormat& f : kNamedFormats) {
    if (!EqualsAsciiIgnoreCase(f.name, name)) continue;
    // Null has to be caught before NumberOf and DateOf, which raise a type mismatch for it. The
    // empty string is a real result, unlike nullopt, which means the name is unknown.
    if (value.IsNull()) return std::string();
    if (f.kind < Named::GeneralDate) {
      const std::optional<DecimalNumber> n = NumberOf(value, locale);
      return n ? NumberNamed(f.kind, value, *n, locale) : TextOf(value, locale);
    }
    const std::optional<double> date = DateOf(value, locale);
    return date ? FormatDateTime(*date, DatePatternOf(f.kind, locale), locale) : TextOf(value, locale);
  }
  return std::nullopt;
}

}  // namespace propsheet::format_detail
