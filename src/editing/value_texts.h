#pragma once
// The text of a value as the editors show and compare it.
#include <string>

#include "platform/values/variant.h"

namespace propsheet {

// In the current locale; a value without a text form (an object, Null) is "".
std::string TextOrEmpty(const Variant& value);

}  // namespace propsheet
