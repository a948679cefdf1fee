/*
 * Formats a value by one of the predefined format names. FormatNamed finds the name in a table,
 * then reads the value as a number or as a date according to the kind. Numbers go to NumberNamed,
 * and dates are turned into a pattern for FormatDateTime. A value that cannot be read as the kind
 * needs comes back as its plain text.
 */
#include "platform/format_named.h"

#include "platform/format_datetime.h"
#include "platform/format_number.h"
#include "platform/format_operands.h"
#include "platform/format_pattern.h"

#include <unicode/decimfmt.h>
#include <unicode/locid.h>
#include <unicode/numfmt.h>

#include <map>
#include <memory>
#include <mutex>

namespace propsheet::format_detail {

namespace {

// The order matters: FormatNamed treats every kind before GeneralDate as numeric and the rest as
// dates, so a new kind must be added on the right side of it.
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

// Whether ICU's currency pattern for the locale puts the symbol first.
bool IcuCurrencyLeads(const std::string& name) {
  UErrorCode status = U_ZERO_ERROR;
  const icu::Locale icuLocale = icu::Locale::forLanguageTag(name, status);
  // Each failure answers true, which agrees with the default of the locale's own flag.
  if (U_FAILURE(status)) return true;
  std::unique_ptr<icu::NumberFormat> format(icu::NumberFormat::createCurrencyInstance(icuLocale, status));
  auto* decimal = dynamic_cast<icu::DecimalFormat*>(format.get());
  if (U_FAILURE(status) || !decimal) return true;
  icu::UnicodeString pattern;
  decimal->toPattern(pattern);
  // U+00A4 is the placeholder for the currency symbol in ICU patterns. In "#,##0.00 ¤" the digit
  // is at 4 and the symbol at 9, so the symbol does not lead.
  const int32_t symbol = pattern.indexOf(static_cast<char16_t>(0x00A4));
  const int32_t digit = pattern.indexOf(static_cast<char16_t>('0'));
  return symbol < 0 || digit < 0 || symbol < digit;
}

// Whether the currency symbol comes before the amount. The locale's flag
// defaults to "before", so a locale that does not say otherwise is asked
// through ICU, once per locale name (opening a number format is costly).
bool CurrencySymbolLeads(const Locale& locale) {
  if (!locale.currencySymbolFirst) return false;
  static std::mutex mutex;
  static std::map<std::string, bool> leads;
  // The lock also covers the ICU query, so two threads cannot both work out the same locale.
  std::lock_guard lock(mutex);
  auto found = leads.find(locale.Name());
  if (found == leads.end()) found = leads.emplace(locale.Name(), IcuCurrencyLeads(locale.Name())).first;
  return found->second;
}

std::string Currency(const DecimalNumber& n, const Locale& locale) {
  // The amount is formatted without its sign, because the sign's form depends on where the symbol
  // goes: parentheses around a leading symbol, a minus before a trailing one.
  std::string amount = FormatNumberSection("#,##0.00", n, false, locale);
  DecimalNumber rounded = n;
  rounded.RoundToFraction(2);
  // The sign is decided after rounding, so -0.004 shows as a plain zero amount, while -1234.5
  // still counts as negative.
  const bool negative = n.negative && !rounded.IsZero();
  if (CurrencySymbolLeads(locale)) {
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
    case Named::YesNo: return n.IsZero() ? "No" : "Yes";
    case Named::TrueFalse: return n.IsZero() ? "False" : "True";
    // Only OnOff gets here, since FormatNamed sends no date kinds to this function.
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
    case Named::MediumTime: return "hh:nn AMPM";
    default: return "hh:nn";
  }
}

}  // namespace

std::optional<std::string> FormatNamed(const Variant& value, std::string_view name, const Locale& locale) {
  for (const NamedFormat& f : kNamedFormats) {
    if (!EqualsAsciiIgnoreCase(f.name, name)) continue;
    // Null gives empty text only once the name has matched; an unknown name gives nullopt whatever
    // the value is, so the caller can tell the two apart.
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
