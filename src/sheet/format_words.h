#pragma once
// The words of a property's Format that the sheet acts on ("CustomDisplay",
// "Password", "checkbox") and message names compare without regard to case.
#include <cctype>
#include <string_view>

namespace propsheet {

inline bool SameWord(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) {
      return false;
    }
  }
  return true;
}

}  // namespace propsheet
