#pragma once
// The two locales the value tests pin: en-US and a comma-decimal one, de-DE.
#include "platform/values/locale.h"

namespace propsheet {

inline const Locale& EnUs() {
  static const Locale locale = Locale::FromName("en-US");
  return locale;
}

inline const Locale& DeDe() {
  static const Locale locale = Locale::FromName("de-DE");
  return locale;
}

}  // namespace propsheet
