/*
 * Tests for regular files and turns picture files into 32-bit ARGB pixels, top row first.
 * LoadPicture checks that the file exists, reads it whole, and gives it either to the bitmap
 * decoder here or to the installed format loader. The decoder works through header, masks, palette
 * and pixel rows in that order, as each step depends on values from the one before. Failures leave
 * as Error exceptions, so no partly read picture is returned.
 */
#include "platform/system/file_system.h"

#include <sys/stat.h>

#include <cerrno>
#include <fstream>
#include <iterator>

#include "platform/base/errors.h"

namespace propsheet {

bool FileExists(std::string_view path) {
  if (path.empty()) return false;
  // c_str() would end at an inner NUL, and stat would then test a different, shorter path.
  if (path.find('\0') != std::string_view::npos) throw Error(kErrBadFileName, "Bad file name or number", "FileExists");
  struct stat info {};
  if (stat(std::string(path).c_str(), &info) != 0) {
    // Other failures, such as a missing entry or a folder that may not be searched, count as "does
    // not exist".
    if (errno == ENAMETOOLONG) throw Error(kErrBadFileName, "Bad file name or number", "FileExists");
    return false;
  }
  return S_ISREG(info.st_mode);
}

namespace {

[[noreturn]] void Invalid(const std::string& origin) {
  throw Error(kErrInvalidPicture, "Invalid picture", origin.empty() ? "LoadPicture" : "LoadPicture " + origin);
}

// Bounds-checked little-endian reading of the file's bytes.
class Reader {
 public:
  // Both arguments are kept by reference or view, so they must outlive the reader.
  Reader(std::string_view bytes, const std::string& origin) : bytes_(bytes), origin_(origin) {}
  uint32_t U32(size_t at) const { return U16(at) | (static_cast<uint32_t>(U16(at + 2)) << 16); }
  int32_t I32(size_t at) const { return static_cast<int32_t>(U32(at)); }
  uint16_t U16(size_t at) const { return static_cast<uint16_t>(U8(at) | (U8(at + 1) << 8)); }
  int16_t I16(size_t at) const { return static_cast<int16_t>(U16(at)); }
  // The wider reads are all built from this one, so its bounds check covers them too.
  uint8_t U8(size_t at) const {
    if (at >= bytes_.size()) Invalid(origin_);
    return static_cast<uint8_t>(bytes_[at]);
  }
  size_t Size() const { return bytes_.size(); }

 private:
  std::string_view bytes_;
  const std::string& origin_;
};

// One colour channel of a bit-field pixel, scaled to 0..255.
uint32_t Channel(uint32_t pixel, uint32_t mask) {
  // Without this the shift loop would find no set bit to stop at, and the division below would be
  // by zero.
  if (mask == 0) return 0;
  int shift = 0;
  while (((mask >> shift) & 1u) == 0) ++shift;
  const uint32_t bits = mask >> shift;
  const uint64_t value = (pixel & mask) >> shift;
  // Rounds to nearest. Mask 0x7C00 gives bits = 31, so a value of 16 becomes (4080 + 15) / 31 =
  // 132 and 31 becomes 255. The 64-bit value keeps the product from overflowing with wide masks.
  return static_cast<uint32_t>((value * 255 + bits / 2) / bits);
}

constexpr uint32_t kBiRgb = 0, kBiBitFields = 3, kBiAlphaBitFields = 6;
constexpr int64_t kMaxPixels = int64_t{1} << 28;

}  // namespace

PictureRef LoadPictureFromBytes(std::string_view bytes, const std::string& origin) {
  const Reader in(bytes, origin);
  // 26 bytes are the 14-byte file header and the shortest (12-byte) info header.
  if (in.Size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') Invalid(origin);
  const uint32_t dataOffset = in.U32(10);
  const uint32_t headerSize = in.U32(14);
  const bool core = headerSize == 12;
  if (!core && headerSize < 40) Invalid(origin);

  int64_t width, height;
  uint16_t bitCount;
  uint32_t compression = kBiRgb, colorsUsed = 0;
  if (core) {
    width = in.U16(18);
    height = in.I16(20);
    bitCount = in.U16(24);
  } else {
    width = in.I32(18);
    height = in.I32(22);
    bitCount = in.U16(28);
    compression = in.U32(30);
    colorsUsed = in.U32(46);
  }
  const bool topDown = height < 0;
  // The 64-bit height makes negating the lowest 32-bit value safe from overflow, and the product
  // below fits as well.
  if (topDown) height = -height;
  if (width <= 0 || height <= 0 || width * height > kMaxPixels) Invalid(origin);

  // Channel masks: given after a 40-byte header (bit fields) or inside a
  // longer one; the defaults otherwise.
  uint32_t red = 0x7C00, green = 0x03E0, blue = 0x001F, alpha = 0;
  if (bitCount == 32) red = 0xFF0000, green = 0x00FF00, blue = 0x0000FF;
  if (compression == kBiBitFields || compression == kBiAlphaBitFields) {
    if (bitCount != 16 && bitCount != 32) Invalid(origin);
    // The masks sit at the same offset in both layouts: right after a 40-byte header, or as the
    // next fields of a longer one.
    const size_t at = 14 + 40;
    red = in.U32(at), green = in.U32(at + 4), blue = in.U32(at + 8);
    if (compression == kBiAlphaBitFields || headerSize >= 56) alpha = in.U32(at + 12);
  } else if (compression != kBiRgb) {
    Invalid(origin);  // run-length and embedded formats are not read
  }

  std::vector<uint32_t> palette;
  if (bitCount == 1 || bitCount == 4 || bitCount == 8) {
    const uint32_t maxColors = 1u << bitCount;
    // A count of 0 means a full palette, for example 16 entries at 4 bits.
    const uint32_t count = colorsUsed == 0 ? maxColors : colorsUsed;
    if (count > maxColors) Invalid(origin);
    const size_t entrySize = core ? 3 : 4;
    const size_t at = 14 + headerSize + (compression == kBiBitFields && headerSize == 40 ? 12 : 0);
    for (uint32_t i = 0; i < count; ++i) {
      const size_t e = at + i * entrySize;
      palette.push_back(0xFF000000u | (in.U8(e + 2) << 16) | (in.U8(e + 1) << 8) | in.U8(e));
    }
  } else if (bitCount != 16 && bitCount != 24 && bitCount != 32) {
    Invalid(origin);
  }

  // Rows are padded to 4 bytes: 5 pixels of 24 bits take 15 bytes, and (120 + 31) / 32 * 4 gives
  // 16.
  const int64_t stride = (width * bitCount + 31) / 32 * 4;
  // The offset is compared first because the unsigned subtraction would wrap for an offset past
  // the end.
  if (dataOffset > in.Size() || static_cast<int64_t>(in.Size() - dataOffset) < stride * height) Invalid(origin);

  std::vector<uint32_t> pixels(static_cast<size_t>(width * height));
  for (int64_t row = 0; row < height; ++row) {
    // Bottom-up files store the last row first: with height 3, output row 0 comes from stored row
    // 2.
    const size_t line = dataOffset + static_cast<size_t>((topDown ? row : height - 1 - row) * stride);
    uint32_t* out = &pixels[static_cast<size_t>(row * width)];
    for (int64_t x = 0; x < width; ++x) {
      uint32_t argb;
      switch (bitCount) {
        case 1: case 4: case 8: {
          const size_t bit = static_cast<size_t>(x) * bitCount;
          const uint8_t byte = in.U8(line + bit / 8);
          // The leftmost pixel is in the high bits. At 4 bits, x = 0 shifts by 4 and x = 1 by 0.
          const uint32_t index = (byte >> (8 - bitCount - bit % 8)) & ((1u << bitCount) - 1);
          // An index beyond a short palette becomes opaque black instead of failing the load.
          argb = index < palette.size() ? palette[index] : 0xFF000000u;
          break;
        }
        case 24: {
          const size_t at = line + static_cast<size_t>(x) * 3;
          argb = 0xFF000000u | (in.U8(at + 2) << 16) | (in.U8(at + 1) << 8) | in.U8(at);
          break;
        }
        default: {  // 16 and 32 bits: channel masks
          const size_t at = line + static_cast<size_t>(x) * (bitCount / 8);
          const uint32_t pixel = bitCount == 16 ? in.U16(at) : in.U32(at);
          // With no alpha mask the pixel is opaque, whatever its spare bits hold.
          const uint32_t a = alpha ? Channel(pixel, alpha) : 0xFF;
          argb = (a << 24) | (Channel(pixel, red) << 16) | (Channel(pixel, green) << 8) | Channel(pixel, blue);
        }
      }
      out[x] = argb;
    }
  }
  return std::make_shared<Picture>(static_cast<int>(width), static_cast<int>(height), std::move(pixels));
}

namespace {
PictureFormatLoader& FormatLoader() {
  static PictureFormatLoader loader;
  return loader;
}
bool IsBitmap(std::string_view bytes) { return bytes.size() >= 2 && bytes[0] == 'B' && bytes[1] == 'M'; }
}  // namespace

void SetPictureFormatLoader(PictureFormatLoader loader) { FormatLoader() = std::move(loader); }

PictureRef LoadPicture(const std::string& path) {
  if (!FileExists(path)) throw Error(kErrFileNotFound, "File not found", "LoadPicture");
  std::ifstream file(path, std::ios::binary);
  if (!file) throw Error(kErrFileNotFound, "File not found", "LoadPicture");
  const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) throw Error(kErrFileNotFound, "File not found", "LoadPicture");
  PictureRef picture;
  // A bitmap goes to the decoder here even when a loader is installed. With no loader, other files
  // go there too and fail its signature test with 481.
  if (!IsBitmap(bytes) && FormatLoader()) {
    picture = FormatLoader()(bytes);
    if (!picture) Invalid(path);
  } else {
    picture = LoadPictureFromBytes(bytes, path);
  }
  picture->SetSourcePath(path);
  return picture;
}

}  // namespace propsheet
