// Bounded whole-file reads, and replacements that leave either the old file or
// the new one, never a mix, whatever fails.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>

#include "error_number.h"
#include "platform/system/file_system.h"
#include "platform/system/text_file.h"
#include "temp_folder.h"

namespace propsheet {
namespace {

using testing::TempFolder;
namespace fs = std::filesystem;

// The second text is shorter than the first, so bytes left over from the old content would show.
// The folder listing must end with the one name, which rules out a stray helper file.
TEST(TextFile, ReplaceCreatesTheFileAndReplacesItWhole) {
  TempFolder folder;
  const std::string path = folder.File("settings.ini");
  ReplaceFileContents(path, "[A]\r\nx=1\r\n", "test");
  EXPECT_EQ(testing::ReadBytes(path), "[A]\r\nx=1\r\n");
  ReplaceFileContents(path, "y", "test");
  EXPECT_EQ(testing::ReadBytes(path), "y");
  EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.ini"});
}

TEST(TextFile, ReplaceKeepsPermissionsAndSymbolicLinks) {
  TempFolder folder;
  const std::string real = folder.Write("real.ini", "old");
  ::chmod(real.c_str(), 0640);
  fs::create_symlink(real, folder.File("link.ini"));

  // The replacement is asked for through the link. Renaming a new file onto that path would turn
  // the link into a regular file, so the checks below look at the link and its target separately.
  ReplaceFileContents(folder.File("link.ini"), "new", "test");

  EXPECT_TRUE(fs::is_symlink(folder.File("link.ini")));
  EXPECT_EQ(testing::ReadBytes(real), "new");
  struct stat info {};
  ASSERT_EQ(::stat(real.c_str(), &info), 0);
  // The mask drops the file type bits from the mode and leaves the permission bits to compare.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

// Each failure raises its number and leaves the old file and nothing else.
TEST(TextFile, AFailedReplaceLeavesTheOldFile) {
  // One way to fail: arrange prepares the folder, replace runs the call under any condition that
  // must hold only while it runs, and number is the error expected.
  struct Case {
    const char* what;
    int32_t number;
    std::function<void(TempFolder&, const std::string& target)> arrange;
    std::function<void(const std::string& target)> replace;
  };
  // The 4096 bytes exceed the 1000 allowed in the full disk case, so that write cannot complete.
  const auto plain = [](const std::string& target) { ReplaceFileContents(target, std::string(4096, 'n'), "test"); };
  const Case cases[] = {
      {"read-only folder", kErrPermissionDenied, [](TempFolder& f, const std::string&) { ::chmod(f.Path().c_str(), 0555); },
       [&](const std::string& target) {
         // A process running as root passes permission checks, so without this the read-only
         // folder would refuse nothing.
         testing::AsUnprivilegedUser unprivileged;
         plain(target);
       }},
      {"read-only file", kErrPathFileAccess, [](TempFolder&, const std::string& t) { ::chmod(t.c_str(), 0444); }, plain},
      {"full disk", kErrDiskFull, [](TempFolder&, const std::string&) {},
       [&](const std::string& target) {
         testing::FileSizeLimit limit(1000);
         plain(target);
       }},
      {"a folder in the way", kErrPathFileAccess, [](TempFolder& f, const std::string&) { fs::create_directory(f.File("sub")); },
       [&](const std::string& target) { plain(fs::path(target).parent_path() / "sub"); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempFolder folder;
    const std::string target = folder.Write("settings.ini", "[Old]\r\nkept=1\r\n");
    c.arrange(folder, target);
    EXPECT_EQ(ErrorNumberOf([&] { c.replace(target); }), c.number);
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(testing::ReadBytes(target), "[Old]\r\nkept=1\r\n");
    const std::vector<std::string> left = folder.Names();
    // The case with a folder in the way made "sub" beside the settings file, hence two names; one
    // more would be a leftover.
    EXPECT_EQ(left.size(), std::string(c.what) == "a folder in the way" ? 2u : 1u);
  }
}

TEST(TextFile, ReplaceInAMissingFolderOrUnderABadName) {
  TempFolder folder;
  EXPECT_EQ(ErrorNumberOf([&] { ReplaceFileContents(folder.File("none/x.ini"), "x", "test"); }), kErrPathNotFound);
  EXPECT_EQ(ErrorNumberOf([&] { ReplaceFileContents("", "x", "test"); }), kErrBadFileName);
  // The length is passed because a plain literal would end at the null byte and arrive as the
  // valid name "a".
  EXPECT_EQ(ErrorNumberOf([&] { ReplaceFileContents(std::string("a\0b", 3), "x", "test"); }), kErrBadFileName);
  EXPECT_EQ(ErrorNumberOf([&] { ReplaceFileContents(folder.File(std::string(5000, 'n')), "x", "test"); }),
            kErrBadFileName);
}

TEST(TextFile, ReadIsBoundedAndNamesWhatFailed) {
  TempFolder folder;
  const std::string path = folder.Write("a.ini", "12345");
  // The bound is inclusive: five bytes fit a limit of 5, while a limit of 4 raises an error
  // instead of returning a shortened text.
  EXPECT_EQ(ReadFileBytes(path, 5, "test"), "12345");
  EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(path, 4, "test"); }), kErrOutOfMemory);
  EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(folder.File("missing"), 5, "test"); }), kErrFileNotFound);
  // The folder and the null device both exist but are not regular files, so they raise a different
  // error from a missing path.
  EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes(folder.Path(), 5, "test"); }), kErrPathFileAccess);
  EXPECT_EQ(ErrorNumberOf([&] { ReadFileBytes("/dev/null", 5, "test"); }), kErrPathFileAccess);
  try {
    ReadFileBytes(folder.File("missing"), 5, "Caller");
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), "File not found");
    EXPECT_EQ(e.Source(), "Caller");
  }
}

}  // namespace
}  // namespace propsheet
