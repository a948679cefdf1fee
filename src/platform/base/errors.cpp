/*
 * Builds numbered errors and their re-raised copies; each copy is a new Error, so the one caught
 * stays unchanged.
 */
#include "platform/base/errors.h"

namespace propsheet {

// An unlisted number gives an empty description, not a failure.
std::string StandardErrorDescription(int32_t number) {
  switch (number) {
    case kErrInvalidCall: return "Invalid procedure call or argument";
    case kErrOverflow: return "Overflow";
    case kErrSubscriptOutOfRange: return "Subscript out of range";
    case kErrTypeMismatch: return "Type mismatch";
    case kErrObjectNotSet: return "Object variable or With block variable not set";
    case kErrInvalidUseOfNull: return "Invalid use of Null";
    case kErrInvalidPropertyValue: return "Invalid property value";
    case kErrKeyInUse: return "This key is already associated with an element of this collection";
    default: return "";
  }
}

// The base copies `description` before the member takes it by move; moving it into the base would
// leave Description() empty.
Error::Error(int32_t number, std::string description, std::string source)
    : std::runtime_error(description),
      number_(number),
      description_(std::move(description)),
      source_(std::move(source)) {}

Error::Error(int32_t number) : Error(number, StandardErrorDescription(number)) {}

Error Error::WithSource(std::string source) const {
  return Error(number_, description_, std::move(source));
}

// Prefixes add up when an error is re-raised repeatedly, the latest in front.
Error Error::WithPrefix(const std::string& prefix, std::string source) const {
  return Error(number_, prefix + description_, std::move(source));
}

}  // namespace propsheet
