// Format expressions: a pattern against a value of every kind, in two locales.
// Invariants: only the documented numbers escape, the same call gives the
// same text, well-formed text in gives well-formed text out, an empty
// pattern gives the standard text, and the text stays in proportion to its
// pattern.
#include "fuzz_values.h"
#include "platform/values/value_format.h"
#include "platform/values/value_text.h"

using namespace propsheet;
using namespace propsheet::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const Locale& locale = PickLocale(in);
  const Variant value = AnyValue(in);
  const std::string pattern = in.Rest();
  const std::string call = "FormatValue(" + Describe(value) + ", " + Quoted(pattern) + ", " + locale.Name() + ")";

  std::string text;
  try {
    text = FormatValue(value, pattern, locale);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrOverflow, kErrTypeMismatch, kErrObjectNotSet, kErrInvalidUseOfNull}, call);
    return 0;
  }
  FUZZ_CHECK(FormatValue(value, pattern, locale) == text, call);
  const bool utf8In = IsUtf8(pattern) && (!value.IsString() || IsUtf8(value.AsString()));
  FUZZ_CHECK(!utf8In || IsUtf8(text), call + " gave " + Quoted(text));
  const size_t valueText = value.IsString() ? value.AsString().size() : 0;
  FUZZ_CHECK(text.size() <= 40 * pattern.size() + 2 * valueText + 400, call + " gave " + std::to_string(text.size()) + " bytes");
  if (pattern.empty()) {
    const std::string standard = value.IsNull() ? "" : StandardText(value, locale);
    FUZZ_CHECK(text == standard, call + " gave " + Quoted(text) + ", standard text " + Quoted(standard));
  }
  return 0;
}
