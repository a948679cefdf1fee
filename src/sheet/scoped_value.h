#pragma once
// A variable set for as long as a call runs and put back however it ends:
// the sheet's marks of work in progress, which host code it raises may meet.
#include <utility>

namespace propsheet {

template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value) : variable_(variable), old_(std::exchange(variable, std::move(value))) {}
  ~ScopedValue() { variable_ = std::move(old_); }
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;

 private:
  T& variable_;
  T old_;
};

}  // namespace propsheet
