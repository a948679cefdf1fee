/*
 * Reads a whole file under a size limit, and replaces one by writing a temporary neighbour and
 * renaming it over the target. Reported system call failures are numbered from errno, and the
 * caller supplies the meaning of a missing path because a read and a write differ there. Scope
 * objects own the descriptors and the temporary file, so a thrown Error closes and removes them.
 * In a replacement, the order write, set mode, flush, close, rename is what keeps the target
 * whole.
 */
#include "platform/system/text_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <memory>

#include "platform/base/errors.h"
#include "platform/system/file_system.h"

namespace propsheet {

namespace {

std::string Describe(int32_t number) {
  switch (number) {
    case kErrOutOfMemory: return "Out of memory";
    case kErrBadFileName: return "Bad file name or number";
    case kErrFileNotFound: return "File not found";
    case kErrDiskFull: return "Disk full";
    case kErrPermissionDenied: return "Permission denied";
    case kErrPathFileAccess: return "Path/File access error";
    case kErrPathNotFound: return "Path not found";
    default: return "Device I/O error";
  }
}

[[noreturn]] void Fail(int32_t number, const std::string& source) { throw Error(number, Describe(number), source); }

// The error number of a failed system call on a file (missing: what a
// missing file or folder means to the caller).
int32_t NumberOf(int error, int32_t missing) {
  switch (error) {
    case ENOENT:
    case ENOTDIR: return missing;
    case EACCES:
    case EPERM:
    case ETXTBSY:
    case EBUSY: return kErrPermissionDenied;
    case EROFS:
    case EISDIR: return kErrPathFileAccess;
    case ENOSPC:
    case EDQUOT:
    case EFBIG: return kErrDiskFull;
    case ENAMETOOLONG:
    case ELOOP: return kErrBadFileName;
    case ENOMEM: return kErrOutOfMemory;
    default: return kErrDeviceIO;
  }
}

// Takes errno before the exception unwinds, as the close and unlink calls of the cleanup could
// overwrite it.
[[noreturn]] void FailErrno(int32_t missing, const std::string& source) { Fail(NumberOf(errno, missing), source); }

class FileDescriptor {
 public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int Get() const { return fd_; }
  // Closes now, reporting the close's own failure (a delayed write error).
  bool Close() {
    const int fd = fd_;
    // Cleared before closing, so the destructor does not close the same number again, which may by
    // then belong to another file.
    fd_ = -1;
    return ::close(fd) == 0;
  }

 private:
  int fd_;
};

void CheckName(const std::string& path, const std::string& source) {
  // An embedded NUL would cut the name short in c_str() and reach a different file.
  if (path.empty() || path.find('\0') != std::string::npos) Fail(kErrBadFileName, source);
}

// The file a symbolic link leads to, so that replacing it keeps the link.
std::string ResolvedTarget(const std::string& path, const std::string& source) {
  struct stat link {};
  if (::lstat(path.c_str(), &link) != 0 || !S_ISLNK(link.st_mode)) return path;
  std::unique_ptr<char, decltype(&std::free)> resolved(::realpath(path.c_str(), nullptr), &std::free);
  if (!resolved) FailErrno(kErrPathNotFound, source);  // a dangling link: where to write is unknown
  return resolved.get();
}

std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  // The name settings.ini gives ".", /settings.ini gives "/", and /etc/app/settings.ini gives
  // /etc/app.
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

void WriteAll(int fd, std::string_view bytes, const std::string& source) {
  while (!bytes.empty()) {
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      FailErrno(kErrDeviceIO, source);
    }
    if (written == 0) Fail(kErrDiskFull, source);
    // A write may take only part of the bytes: 10 offered and 4 taken leaves 6 for the next round.
    bytes.remove_prefix(static_cast<size_t>(written));
  }
}

// Removes the new file unless the replacement went through.
struct TemporaryFile {
  std::string path;
  bool kept = false;
  ~TemporaryFile() {
    if (!kept) ::unlink(path.c_str());
  }
};

mode_t NewFileMode() {
  // umask reports the mask only while setting a new one, so the old one has to be put back; a mask
  // of 022 gives mode 0644.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

std::string ReadFileBytes(const std::string& path, size_t maxBytes, const std::string& source) {
  CheckName(path, source);
  // O_NONBLOCK keeps the open from waiting on a FIFO that has no writer; the regular-file check
  // below then turns it down.
  const FileDescriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK));
  if (fd.Get() < 0) FailErrno(kErrFileNotFound, source);
  struct stat info {};
  if (::fstat(fd.Get(), &info) != 0) FailErrno(kErrFileNotFound, source);
  if (!S_ISREG(info.st_mode)) Fail(kErrPathFileAccess, source);
  if (static_cast<uintmax_t>(info.st_size) > maxBytes) Fail(kErrOutOfMemory, source);

  std::string bytes;
  bytes.reserve(static_cast<size_t>(info.st_size));
  char buffer[65536];
  for (;;) {
    const ssize_t got = ::read(fd.Get(), buffer, sizeof buffer);
    if (got < 0) {
      if (errno == EINTR) continue;
      FailErrno(kErrDeviceIO, source);
    }
    if (got == 0) break;
    // The file may grow while it is read.
    if (bytes.size() + static_cast<size_t>(got) > maxBytes) Fail(kErrOutOfMemory, source);
    bytes.append(buffer, static_cast<size_t>(got));
  }
  return bytes;
}

void ReplaceFileContents(const std::string& path, std::string_view bytes, const std::string& source) {
  CheckName(path, source);
  const std::string target = ResolvedTarget(path, source);

  mode_t mode = NewFileMode();
  struct stat existing {};
  if (::stat(target.c_str(), &existing) == 0) {
    if (!S_ISREG(existing.st_mode)) Fail(kErrPathFileAccess, source);
    // Tested apart from access, which can succeed for a superuser even on a read-only file.
    if ((existing.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) Fail(kErrPathFileAccess, source);
    if (::access(target.c_str(), W_OK) != 0) FailErrno(kErrPathNotFound, source);
    mode = existing.st_mode & 07777;
  } else if (errno != ENOENT) {
    FailErrno(kErrPathNotFound, source);
  }

  // Placed in the target's own folder, since rename cannot cross file systems.
  std::string name = target + ".XXXXXX";
  FileDescriptor fd(::mkostemp(name.data(), O_CLOEXEC));
  if (fd.Get() < 0) FailErrno(kErrPathNotFound, source);
  // Declared only once the file exists, with the name mkostemp filled in; from here until the
  // rename succeeds, a throw removes it.
  TemporaryFile temporary{name};
  WriteAll(fd.Get(), bytes, source);
  // mkostemp creates the file with mode 0600, so the wanted bits are set explicitly.
  if (::fchmod(fd.Get(), mode) != 0) FailErrno(kErrDeviceIO, source);
  // Without this flush, a crash after the rename could leave the target's name on missing data.
  if (::fsync(fd.Get()) != 0) FailErrno(kErrDeviceIO, source);
  if (!fd.Close()) FailErrno(kErrDeviceIO, source);
  if (::rename(temporary.path.c_str(), target.c_str()) != 0) FailErrno(kErrPathNotFound, source);
  // The temporary name is gone now, so there is nothing left to unlink.
  temporary.kept = true;

  // The rename itself reaches the disk with the folder; a failure here
  // leaves a complete file, old or new, so it is not reported.
  const FileDescriptor folder(::open(FolderOf(target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Get() >= 0) ::fsync(folder.Get());
}

}  // namespace propsheet
