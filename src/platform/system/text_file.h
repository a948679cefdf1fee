#pragma once
// Whole-file reading and writing for settings files: a read bounded in size,
// and a replacement that never leaves a truncated or half-written file.
// Texts pass through as bytes (the system's narrow code page is UTF-8 here).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace propsheet {

// Error numbers of file reading and writing (besides 52 and 53 of
// file_system.h), with the platform's usual descriptions.
inline constexpr int32_t kErrOutOfMemory = 7;         // "Out of memory"
inline constexpr int32_t kErrDeviceIO = 57;           // "Device I/O error"
inline constexpr int32_t kErrDiskFull = 61;           // "Disk full"
inline constexpr int32_t kErrPermissionDenied = 70;   // "Permission denied"
inline constexpr int32_t kErrPathFileAccess = 75;     // "Path/File access error"
inline constexpr int32_t kErrPathNotFound = 76;       // "Path not found"

// The bytes of the regular file at path. A missing file raises 53, a folder
// or device 75, a file that may not be read 70, a file of more than maxBytes
// 7, a failing read 57. `source` names the caller in the errors.
std::string ReadFileBytes(const std::string& path, size_t maxBytes, const std::string& source);

// Makes `bytes` the whole content of the file at path, creating it if need
// be, in one step: the bytes go to a new file created exclusively in the
// target's folder, are flushed to the disk, and only then is that file
// renamed over the target. Any failure removes the new file and leaves the
// target as it was. A symbolic link is followed: the file it names is
// replaced. An existing file keeps its permission bits; one without any write
// permission (read-only) raises 75, one the user may not write 70.
// A folder that does not exist raises 76, a folder that may not be written
// 70, a full disk or a file beyond the size limit 61, a failing write 57.
void ReplaceFileContents(const std::string& path, std::string_view bytes, const std::string& source);

}  // namespace propsheet
