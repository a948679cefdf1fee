#pragma once
// A typed character code as UTF-8 text.
#include <cstdint>
#include <string>

namespace propsheet {

// Negative codes are 16-bit codes read unsigned.
std::string CharacterText(int32_t code);

}  // namespace propsheet
