/*
 * Turns a value into text for the current locale, with conversion errors becoming "".
 */
#include "editing/value_texts.h"

#include "platform/base/errors.h"
#include "platform/values/locale.h"

namespace propsheet {

std::string TextOrEmpty(const Variant& value) {
  try {
    return value.ToString(&Locale::Current());
  } catch (const Error&) {
    return {};
  }
}

}  // namespace propsheet
