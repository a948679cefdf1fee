/*
 * Checks picture loading and file lookup against real files in a temporary folder, and against
 * bitmaps held in memory. Bitmap assembles a file byte by byte from a size, a depth, a palette and
 * pixel rows, and the tests then compare single pixels of the loaded picture. Loaded pixels are
 * written as alpha, red, green, blue from the highest byte down, so opaque red is 0xFFFF0000. A
 * loader for other formats can be installed for the whole process, so the test that does so must
 * remove it again.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/errors.h"
#include "platform/system/file_system.h"
#include "error_number.h"

namespace propsheet {
namespace {

namespace fs = std::filesystem;

// Gives each test its own folder, named after the test, and deletes it with its contents
// afterwards, so files from one test can't affect another.
class FileSystemTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("propsheet_fs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "_" +
           ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }

  std::string Write(const std::string& name, const std::string& bytes) {
    const fs::path path = dir / name;
    // Binary mode keeps line-feed bytes unchanged on each platform. The unnamed stream closes at
    // the end of this statement, so the file is complete before its path is returned.
    std::ofstream(path, std::ios::binary) << bytes;
    return path.string();
  }

  fs::path dir;
};

// Little-endian writers for building bitmap files.
void Put16(std::string& s, uint32_t v) {
  // Low byte first: 0x07E0 is written as E0 07.
  s += char(v & 0xFF);
  s += char((v >> 8) & 0xFF);
}
void Put32(std::string& s, uint32_t v) {
  Put16(s, v & 0xFFFF);
  Put16(s, v >> 16);
}

// A bitmap file with a 40-byte header; rows as given (already padded).
std::string Bitmap(int32_t width, int32_t height, uint16_t bits, const std::string& palette, const std::string& rows,
                   uint32_t compression = 0, const std::string& masks = "") {
  std::string s = "BM";
  // Pixel data starts after the 14-byte file header, the 40-byte info header, the masks and the
  // palette. A palette of two colours gives 14 + 40 + 8 = 62.
  const uint32_t offset = 14 + 40 + static_cast<uint32_t>(masks.size() + palette.size());
  Put32(s, offset + static_cast<uint32_t>(rows.size()));
  Put32(s, 0);
  Put32(s, offset);
  Put32(s, 40);
  Put32(s, static_cast<uint32_t>(width));
  // A negative height keeps its bit pattern: -2 is written as 0xFFFFFFFE, which marks rows stored
  // from the top down.
  Put32(s, static_cast<uint32_t>(height));
  Put16(s, 1);
  Put16(s, bits);
  Put32(s, compression);
  Put32(s, static_cast<uint32_t>(rows.size()));
  Put32(s, 2835);
  Put32(s, 2835);
  // A palette entry takes four bytes, so 8 bytes count as 2 colours.
  Put32(s, static_cast<uint32_t>(palette.size() / 4));
  Put32(s, 0);
  return s + masks + palette + rows;
}

TEST_F(FileSystemTest, LoadsA24BitBottomUpBitmapWithRowPadding) {
  // 3 x 2: the file's first row is the bottom one; each row pads 9 bytes to 12.
  std::string rows;
  // Pixels are stored as blue, green, red. The explicit length 9 is needed because the literal
  // contains zero bytes, at which a plain string conversion would stop.
  rows += std::string("\x00\x00\xFF" "\x00\xFF\x00" "\xFF\x00\x00", 9) + std::string(3, '\0');  // red green blue
  rows += std::string("\xFF\xFF\xFF" "\x00\x00\x00" "\x80\x80\x80", 9) + std::string(3, '\0');  // white black grey
  const std::string path = Write("rgb.bmp", Bitmap(3, 2, 24, "", rows));

  PictureRef p = LoadPicture(path);
  ASSERT_EQ(p->Width(), 3);
  ASSERT_EQ(p->Height(), 2);
  // Row 0 is the top of the picture, so it comes from the second row in the file.
  EXPECT_EQ(p->PixelAt(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(p->PixelAt(1, 0), 0xFF000000u);
  EXPECT_EQ(p->PixelAt(2, 0), 0xFF808080u);
  EXPECT_EQ(p->PixelAt(0, 1), 0xFFFF0000u);
  EXPECT_EQ(p->PixelAt(1, 1), 0xFF00FF00u);
  EXPECT_EQ(p->PixelAt(2, 1), 0xFF0000FFu);
  EXPECT_EQ(p->SourcePath(), path);
  EXPECT_EQ(p->DefaultText(), path);
  // 3 pixels at 15 twips each.
  EXPECT_EQ(p->WidthTwips(), 45);
}

TEST_F(FileSystemTest, LoadsPalettedAndThirtyTwoBitBitmaps) {
  // 8-bit, 2 x 1, palette of two: index 1 then index 0.
  const std::string palette8 = std::string("\x00\x00\xFF\x00" "\xFF\x00\x00\x00", 8);  // red, blue
  // The two index bytes are padded to four, as bitmap rows must be. Index 1 selects the second
  // palette entry, blue.
  PictureRef eight = LoadPictureFromBytes(Bitmap(2, 1, 8, palette8, std::string("\x01\x00\x00\x00", 4)));
  EXPECT_EQ(eight->PixelAt(0, 0), 0xFF0000FFu);
  EXPECT_EQ(eight->PixelAt(1, 0), 0xFFFF0000u);

  // 1-bit, 3 x 1: bits 101 from the high bit.
  const std::string palette1 = std::string("\x00\x00\x00\x00" "\xFF\xFF\xFF\x00", 8);
  // 0xA0 is 1010 0000 in binary; the first three bits are the pixels, the rest is padding.
  PictureRef one = LoadPictureFromBytes(Bitmap(3, 1, 1, palette1, std::string("\xA0\x00\x00\x00", 4)));
  EXPECT_EQ(one->PixelAt(0, 0), 0xFFFFFFFFu);
  EXPECT_EQ(one->PixelAt(1, 0), 0xFF000000u);
  EXPECT_EQ(one->PixelAt(2, 0), 0xFFFFFFFFu);

  // 32-bit top-down (negative height): the first row in the file is the top.
  std::string rows = std::string("\x01\x02\x03\x00" "\x10\x20\x30\x00", 8);
  PictureRef top = LoadPictureFromBytes(Bitmap(1, -2, 32, "", rows));
  EXPECT_EQ(top->PixelAt(0, 0), 0xFF030201u);  // the unused byte does not make it transparent
  EXPECT_EQ(top->PixelAt(0, 1), 0xFF302010u);

  // 16-bit with bit fields 5-6-5: pure green.
  std::string masks;
  Put32(masks, 0xF800);
  Put32(masks, 0x07E0);
  Put32(masks, 0x001F);
  // The pixel is 0x07E0, low byte first, then two bytes of padding. Its green field holds 63, the
  // most that six bits allow, and must be scaled to 255; a mere shift by two would give 252.
  PictureRef sixteen = LoadPictureFromBytes(Bitmap(1, 1, 16, "", std::string("\xE0\x07\x00\x00", 4), 3, masks));
  EXPECT_EQ(sixteen->PixelAt(0, 0), 0xFF00FF00u);
}

TEST_F(FileSystemTest, LoadPictureRaisesNumberedErrors) {
  const std::string rows = std::string(4, '\0');
  const std::string good = Bitmap(1, 1, 24, "", rows);
  struct Case {
    const char* what;
    std::string bytes;
  };
  // Covers damage to the signature, the length and single header fields. In the last case 12
  // palette bytes make 3 colours, where one bit per pixel can address 2.
  const Case bad[] = {
      {"not a bitmap", "\x89PNG\r\n\x1a\nrest of a png file"},
      {"empty", ""},
      {"pixel data cut short", good.substr(0, good.size() - 2)},
      {"zero width", Bitmap(0, 1, 24, "", rows)},
      {"unsupported depth", Bitmap(1, 1, 7, "", rows)},
      {"run-length compressed", Bitmap(1, 1, 8, std::string(4, '\0'), rows, 1)},
      {"palette larger than the depth allows", Bitmap(1, 1, 1, std::string(12, '\0'), rows)},
  };
  for (const Case& c : bad) {
    // Overwrites the same file for each case.
    const std::string path = Write("bad.bmp", c.bytes);
    EXPECT_EQ(ErrorNumberOf([&] { LoadPicture(path); }), kErrInvalidPicture) << c.what;
  }
  // A missing file and a folder both count as not found, which callers can tell apart from a file
  // with bad contents.
  EXPECT_EQ(ErrorNumberOf([&] { LoadPicture((dir / "missing.bmp").string()); }), kErrFileNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { LoadPicture(dir.string()); }), kErrFileNotFound);
}

TEST_F(FileSystemTest, FileExistsForRegularFilesIncludingDotFilesOnly) {
  const std::string plain = Write("settings.ini", "x");
  const std::string hidden = Write(".settings", "x");
  fs::create_directory(dir / "folder");
  fs::create_symlink(plain, dir / "link.ini");

  EXPECT_TRUE(FileExists(plain));
  EXPECT_TRUE(FileExists(hidden));
  // The link is followed to the regular file it points to.
  EXPECT_TRUE(FileExists((dir / "link.ini").string()));
  EXPECT_FALSE(FileExists((dir / "folder").string()));
  EXPECT_FALSE(FileExists((dir / "missing.ini").string()));
  EXPECT_FALSE(FileExists(plain + "/below"));  // a file used as a folder
  EXPECT_FALSE(FileExists(""));
}

TEST_F(FileSystemTest, FileExistsRaisesForNamesTheFileSystemRejects) {
  // The length 3 keeps the zero byte inside the name. Such a name, or one that is too long, raises
  // an error instead of giving a plain false, which would read as "no such file".
  EXPECT_EQ(ErrorNumberOf([] { FileExists(std::string("a\0b", 3)); }), kErrBadFileName);
  EXPECT_EQ(ErrorNumberOf([] { FileExists(std::string(5000, 'a')); }), kErrBadFileName);
}

}  // namespace
}  // namespace propsheet

namespace propsheet {
namespace {

TEST_F(FileSystemTest, AFormatLoaderReadsWhatIsNoBitmapAndRefusesWithTheSameError) {
  const std::string other = Write("picture.png", "\x89PNG the rest");
  // The loader sees just the bytes and returns null for what it can't read, which LoadPicture
  // turns into its usual error. The source path checked below is therefore filled in by
  // LoadPicture.
  SetPictureFormatLoader([](std::string_view bytes) -> PictureRef {
    return bytes.starts_with("\x89PNG") ? std::make_shared<Picture>(2, 3) : nullptr;
  });
  const PictureRef read = LoadPicture(other);
  EXPECT_EQ(read->Width(), 2);
  EXPECT_EQ(read->SourcePath(), other);
  EXPECT_EQ(ErrorNumberOf([&] { LoadPicture(Write("junk.gif", "GIF89a?")); }), kErrInvalidPicture);
  // Left installed, the loader would accept the PNG signature that LoadPictureRaisesNumberedErrors
  // expects to be refused.
  SetPictureFormatLoader(nullptr);
  EXPECT_EQ(ErrorNumberOf([&] { LoadPicture(other); }), kErrInvalidPicture);
}

}  // namespace
}  // namespace propsheet
