#pragma once
// A host object with nothing but its type name, for the value tests: it has
// no default text, so it converts to nothing.
#include <string>

#include "platform/base/object.h"

namespace propsheet {

struct Plain : Object {
  std::string TypeName() const override { return "Plain"; }
};

}  // namespace propsheet
