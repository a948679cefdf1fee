#pragma once
// The one exception type of propsheet: a numbered error with a description and
// the procedure that raised it, as hosts of the control expect to receive them.
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>

namespace propsheet {

// The standard error numbers that the model and the sheet raise.
enum ErrorNumber : int32_t {
  kErrInvalidCall = 5,           // missing key, invalid procedure call or argument
  kErrOverflow = 6,
  kErrSubscriptOutOfRange = 9,
  kErrTypeMismatch = 13,
  kErrObjectNotSet = 91,
  kErrInvalidUseOfNull = 94,
  kErrInvalidPropertyValue = 380,  // a setting outside its range
  kErrKeyInUse = 457,
};

// The platform's usual description for a standard error number ("" if unknown).
std::string StandardErrorDescription(int32_t number);

class Error : public std::runtime_error {
 public:
  Error(int32_t number, std::string description, std::string source = "");
  // An error with the standard description of its number.
  explicit Error(int32_t number);

  int32_t Number() const noexcept { return number_; }
  const std::string& Description() const noexcept { return description_; }
  const std::string& Source() const noexcept { return source_; }

  // The same error re-raised by another procedure: number and description kept.
  Error WithSource(std::string source) const;
  // Re-raised with a description prefix, e.g. "Unexpected Error: ".
  Error WithPrefix(const std::string& prefix, std::string source) const;

 private:
  int32_t number_;
  std::string description_;
  std::string source_;
};

// Runs `body` as the procedure `source`: an error it raises is raised again
// with that source, number and description kept. The scope guards inside
// `body` have let go before the error leaves.
template <class Body>
decltype(auto) RaisingAs(const char* source, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const Error& e) {
    throw e.WithSource(source);
  }
}
// The same, with the description led by "Unexpected Error: ".
template <class Body>
decltype(auto) RaisingUnexpectedAs(const char* source, Body&& body) {
  try {
    return std::forward<Body>(body)();
  } catch (const Error& e) {
    throw e.WithPrefix("Unexpected Error: ", source);
  }
}

// Runs a step whose failure the caller has decided to pass over (a setting
// that cannot be read or applied keeps its value): a propsheet::Error it
// raises is swallowed. Returns whether the step ran through.
template <class Step>
bool IgnoringErrors(Step&& step) {
  try {
    step();
    return true;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace propsheet
