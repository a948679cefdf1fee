#pragma once
// The words of a property's Format that the sheet acts on ("CustomDisplay",
// "Password", "checkbox") and message names compare without regard to case.
#include <string_view>

namespace propsheet {

// The words are ASCII; other bytes compare as they are.
inline bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  for (size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace propsheet
