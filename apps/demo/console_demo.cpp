// A console host for the value system: how typed conversion, standard texts
// and format expressions come out in two locales.
#include <cstdio>
#include <string>
#include <vector>

#include "model/property_type.h"
#include "model/value_conversion.h"
#include "platform/date_serial.h"
#include "platform/errors.h"
#include "platform/locale.h"
#include "platform/value_format.h"
#include "platform/variant.h"

namespace {

using namespace propsheet;

// The label is written by hand and not derived from the other fields, so it must be changed
// together with the input and the type.
struct Conversion {
  const char* label;
  Variant input;
  psPropertyType type;
};

struct Formatted {
  Variant value;
  const char* format;
};

// A value as the demo shows it: its standard text, or what stands in for one.
std::string Shown(const Variant& value, const Locale& locale) {
  // Null gets its text before ToString is tried. An Error from ToString becomes its number, so a
  // value without a standard text fills its row and the listing goes on.
  if (value.IsNull()) return "(Null)";
  try {
    return value.ToString(&locale);
  } catch (const Error& e) {
    return "(error " + std::to_string(e.Number()) + ")";
  }
}

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

void Heading(const char* title) { std::printf("\n  %s\n", title); }

void Row(const std::string& left, const std::string& right) {
  // The left text is padded to 46 bytes, which lines up the right column; a longer one is not cut
  // but pushes the right text along.
  std::printf("    %-46s %s\n", left.c_str(), right.c_str());
}

void ShowConversions(const Locale& locale) {
  Heading("Conversion to a property type");
  // The first six inputs are strings and the last two are doubles, so both reading text and
  // changing a number's type are exercised.
  const std::vector<Conversion> conversions = {
      {"\"12abc\" as psInteger", "12abc", psInteger},
      {"\"2.5\" as psLong (halves to even)", "2.5", psLong},
      {"\"1E3\" as psDouble", "1E3", psDouble},
      {"\"12.34567\" as psCurrency", "12.34567", psCurrency},
      {"\"300\" as psByte (overflow)", "300", psByte},
      {"\"true\" as psBoolean", "true", psBoolean},
      {"1234.5 as psDecimal", 1234.5, psDecimal},
      {"46013.5 as psDate", 46013.5, psDate},
  };
  for (const Conversion& c : conversions) Row(c.label, Shown(ConvertValue(c.input, c.type, locale), locale));
}

void ShowStandardTexts(const Locale& locale, double evening) {
  Heading("Standard text");
  // Currency is built from a count of ten-thousandths: 123400 stands for 12.3400. The colour
  // 0x8000000D is too large for a positive int32_t, so the cast keeps its bits and yields
  // -2147483635.
  const std::vector<std::pair<const char*, Variant>> values = {
      {"Double 1234.5", 1234.5},
      {"Double 1.5E+20", 1.5e20},
      {"Currency 12.3400", Variant(Currency{123400})},
      {"Boolean True", Variant(true)},
      {"Date and time", Variant::Date(evening)},
      {"System colour 0x8000000D", Variant(static_cast<int32_t>(0x8000000D))},
      {"Null", Variant::Null()},
  };
  for (const auto& [label, value] : values) Row(label, Shown(value, locale));
}

void ShowFormats(const Locale& locale, double evening) {
  Heading("Format expressions");
  const Variant when = Variant::Date(evening);
  const std::vector<Formatted> formats = {
      {1234.5, "##,##0.00"},     {1234.5, "$ #,##0.00"},     {5, "0.00"},
      {-1234.5, "0.00;(0.00)"},  {0.256, "0.0%"},            {1234.5, "0.00E+00"},
      {1234.5, "Currency"},      {1234.5, "Standard"},       {0, "Yes/No"},
      {when, "hh:mm:ss"},        {when, "General Date"},     {when, "Long Date"},
      {when, "Medium Date"},     {when, "Short Date"},       {when, "Medium Time"},
      {when, "dddd d mmmm yyyy, \"week\" ww"},               {"propsheet", ">@"},
  };
  for (const Formatted& f : formats) {
    std::string text;
    try {
      // The error is caught inside the loop, so a format that fails costs only its own row.
      text = Quoted(FormatValue(f.value, f.format, locale));
    } catch (const Error& e) {
      text = "(error " + std::to_string(e.Number()) + ")";
    }
    // The value's standard text stands on the left, so the effect of the format can be read
    // against it. Quotes make spaces at the ends visible and set a real result apart from the
    // unquoted error text.
    Row(Shown(f.value, locale) + "  " + Quoted(f.format), text);
  }
}

}  // namespace

int main() {
  // The result of DateFromYmd is dereferenced untested, which fits only a date known to exist, as
  // 22 December 2026 does. The hour lies after noon and the minute and second have one digit, so
  // 12-hour clocks and zero padding make a difference.
  const double evening = CombineDateAndTime(*DateFromYmd(2026, 12, 22), TimeFromHms(17, 4, 9));
  // Both passes use the same values, so the two blocks can be compared row by row.
  for (const char* name : {"en-US", "de-DE"}) {
    const Locale locale = Locale::FromName(name);
    std::printf("== %s ==\n", name);
    ShowConversions(locale);
    ShowStandardTexts(locale, evening);
    ShowFormats(locale, evening);
    std::printf("\n");
  }
  return 0;
}
