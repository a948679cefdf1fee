#pragma once
// Pictures of the formats Qt reads (PNG, JPEG, GIF, ...), from a file's bytes.
#include <string_view>

#include "platform/system/picture.h"

namespace propsheet {

// The picture the bytes hold, or null when Qt cannot read them.
PictureRef ReadPictureWithQt(std::string_view bytes);

}  // namespace propsheet
