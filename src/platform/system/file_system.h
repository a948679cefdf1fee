#pragma once
// File-system services the control needs: whether a plain file exists, and
// loading a picture file.
#include <functional>
#include <string>
#include <string_view>

#include "platform/system/picture.h"

namespace propsheet {

// Error numbers of the file services.
inline constexpr int32_t kErrFileNotFound = 53;
inline constexpr int32_t kErrBadFileName = 52;
inline constexpr int32_t kErrInvalidPicture = 481;

// True when path names an existing regular file (through symbolic links).
// Folders and other kinds of entries do not count; hidden (dot) files do.
// "" is false. A name the file system rejects outright (a NUL character
// inside, a name or path too long) raises 52.
bool FileExists(std::string_view path);

// Loads a picture file: a Windows bitmap (BMP: 1, 4, 8-bit palette, 16, 24
// and 32-bit, bottom-up or top-down, uncompressed or bit fields) or, when a
// loader of other formats is installed, any file that loader reads. A missing
// file raises 53, a file that is no picture it can read 481. The picture
// remembers its path.
PictureRef LoadPicture(const std::string& path);
// A reader of further formats, tried with the file's bytes when they are no
// bitmap; it returns null for bytes it cannot read. A front end installs the
// one of its toolkit; null removes it.
using PictureFormatLoader = std::function<PictureRef(std::string_view bytes)>;
void SetPictureFormatLoader(PictureFormatLoader loader);
// The same from bytes already read; `origin` names them in errors.
PictureRef LoadPictureFromBytes(std::string_view bytes, const std::string& origin = "");

}  // namespace propsheet
