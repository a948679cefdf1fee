// The settings in a section of a text file: what SaveToFile writes, what
// LoadFromFile applies, and what a failed save leaves.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "error_number.h"
#include "platform/system/text_file.h"
#include "sheet/sheet_fixture.h"
#include "temp_folder.h"
#include "test_locales.h"

namespace propsheet {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

// The sheet and its container come from the shared fixture. googletest builds a new fixture object
// for each test, so settings changed in one test do not reach the next through these members.
class SettingsFileTest : public testing::SheetTest {
 protected:
  // The sheet of the settings file's worked example.
  void ArrangeExample() {
    // Only some of the entries in kExample are set here. The rest, such as GridColor and
    // BorderStyle, come from the sheet as the fixture hands it over, so the expected text also
    // pins those starting values.
    sheet->SetFont(std::make_shared<Font>("MS Sans Serif", 8.25));
    sheet->SetCatFont(std::make_shared<Font>("MS Sans Serif", 8.25, true));
    sheet->SetNameWidth(1800);
    sheet->SetCatForeColor(0);
    sheet->SetAppearance(psFlat);
    sheet->SetExpandedImage(2);
    sheet->SetCollapsedImage(1);
  }
  // Takes the settings as literal text, so a test can load entries that SaveToFile would not
  // write, such as malformed numbers or a key given twice.
  void Load(const std::string& text, const std::string& section = "PropertySheet") {
    sheet->LoadFromFile(folder.Write("load.ini", text), section);
  }

  TempFolder folder;
};

// Colours are written as signed 32-bit decimals: 0x00FFC080 is 16760960, while 0x8000000D has its
// top bit set and becomes -2147483648 + 13 = -2147483635. Switches are written as True or False,
// but the flags inside a font entry as -1 or 0. The order of the lines counts too, because the
// test compares bytes.
const std::string kExample =
    "[Options]\r\n"
    "Font=MS Sans Serif;8.25;0;0;0\r\n"
    "CatFont=MS Sans Serif;8.25;-1;0;0\r\n"
    "AllowEmptyValues=True\r\n"
    "ExpandableCategories=True\r\n"
    "NameWidth=1800\r\n"
    "RequiresEnter=False\r\n"
    "ShowCategories=True\r\n"
    "ShowToolTips=False\r\n"
    "CatBackColor=16760960\r\n"
    "CatForeColor=0\r\n"
    "SelBackColor=-2147483635\r\n"
    "SelForeColor=-2147483634\r\n"
    "BackColor=16777215\r\n"
    "ForeColor=-2147483640\r\n"
    "GridColor=12632256\r\n"
    "BorderStyle=1\r\n"
    "Appearance=0\r\n"
    "ExpandedImage=2\r\n"
    "CollapsedImage=1\r\n";

TEST_F(SettingsFileTest, TheWorkedExampleIsWrittenByteForByte) {
  ArrangeExample();
  const std::string path = folder.File("settings.ini");
  sheet->SaveToFile(path, "Options");
  EXPECT_EQ(ReadBytes(path), kExample);

  // A second save into the same file under another name has to add a section and leave the first
  // one alone.
  sheet->SaveToFile(path, "");
  // kExample.size() is the offset just past the first section, so the new header must start
  // exactly there, with no blank line between.
  EXPECT_EQ(ReadBytes(path).substr(kExample.size(), 4), "[]\r\n");
}

// The decimal comma must come out on saving and be understood on loading. The saved number has no
// thousands separator: 1234.5 is written as 1234,5.
TEST_F(SettingsFileTest, RegionalSeparatorsGoBothWays) {
  Locale::SetCurrent(DeDe());
  sheet->SetNameWidth(1234.5f);
  const std::string path = folder.File("de.ini");
  sheet->SaveToFile(path, "S");
  const std::string text = ReadBytes(path);
  EXPECT_NE(text.find("\r\nNameWidth=1234,5\r\n"), std::string::npos);
  EXPECT_NE(text.find(";8,25;0;0;0\r\n"), std::string::npos);
  // Both values are moved away from what was saved, so the checks below pass only if the load
  // really brings them back. 1234.5 and 8.25 are exact in binary, which makes comparing with
  // EXPECT_EQ sound.
  sheet->SetNameWidth(0);
  sheet->SetFont(std::make_shared<Font>("Other", 20));
  sheet->LoadFromFile(path, "S");
  EXPECT_EQ(sheet->NameWidth(), 1234.5f);
  EXPECT_EQ(sheet->GetFont()->Size(), 8.25);
  // A file written where "." is the separator reads the same.
  Load("[PropertySheet]\r\nFont=A;9.75;0;0;0\r\n\r\n");
  EXPECT_EQ(sheet->GetFont()->Size(), 9.75);
}

TEST_F(SettingsFileTest, SavingAndLoadingRestoresTheSixteenKeysRead) {
  ArrangeExample();
  const std::string path = folder.File("settings.ini");
  sheet->SaveToFile(path, "Options");

  // Each of the sixteen settings is moved off its saved value first; an entry that the load missed
  // would otherwise still look right afterwards.
  sheet->SetFont(std::make_shared<Font>("Other", 12, false, true));
  sheet->SetCatFont(std::make_shared<Font>("Other", 3));
  sheet->SetAllowEmptyValues(false);
  sheet->SetExpandableCategories(false);
  sheet->SetNameWidth(5);
  sheet->SetRequiresEnter(true);
  sheet->SetShowToolTips(true);
  // The seven colour setters share one signature, so a list of member pointers can give them all
  // 0x123456, a value that none of the saved colours has.
  for (auto set : {&TPropertySheet::SetCatBackColor, &TPropertySheet::SetCatForeColor, &TPropertySheet::SetSelBackColor,
                   &TPropertySheet::SetSelForeColor, &TPropertySheet::SetBackColor, &TPropertySheet::SetForeColor,
                   &TPropertySheet::SetGridColor}) {
    (sheet.get()->*set)(0x123456);
  }
  sheet->SetBorderStyle(psBorderNone);
  sheet->SetAppearance(ps3D);
  // These three are changed as well, but the load must leave them so: the file holds True, 2 and 1
  // for them, and the checks below expect false, 7 and 8.
  sheet->SetShowCategories(false);
  sheet->SetExpandedImage(7);
  sheet->SetCollapsedImage(8);
  // The setters called above announce changes too. Without clearing the records here, the count of
  // sixteen below would include them.
  container->ClearRecords();

  sheet->LoadFromFile(path, "Options");

  EXPECT_TRUE(sheet->GetFont()->SameAttributes(Font("MS Sans Serif", 8.25)));
  EXPECT_TRUE(sheet->GetCatFont()->SameAttributes(Font("MS Sans Serif", 8.25, true)));
  EXPECT_TRUE(sheet->AllowEmptyValues());
  EXPECT_TRUE(sheet->ExpandableCategories());
  EXPECT_EQ(sheet->NameWidth(), 1800);
  EXPECT_FALSE(sheet->RequiresEnter());
  EXPECT_FALSE(sheet->ShowToolTips());
  EXPECT_EQ(sheet->CatBackColor(), 0x00FFC080);
  EXPECT_EQ(sheet->CatForeColor(), 0);
  EXPECT_EQ(sheet->SelBackColor(), static_cast<int32_t>(0x8000000DU));
  EXPECT_EQ(sheet->SelForeColor(), static_cast<int32_t>(0x8000000EU));
  EXPECT_EQ(sheet->BackColor(), 0x00FFFFFF);
  EXPECT_EQ(sheet->ForeColor(), static_cast<int32_t>(0x80000008U));
  EXPECT_EQ(sheet->GridColor(), 0x00C0C0C0);
  EXPECT_EQ(sheet->BorderStyle(), psBorderSingle);
  EXPECT_EQ(sheet->Appearance(), psFlat);
  // Written, not read.
  EXPECT_FALSE(sheet->ShowCategories());
  EXPECT_EQ(sheet->ExpandedImage(), 7);
  EXPECT_EQ(sheet->CollapsedImage(), 8);
  // Applied through the setters, which announce each change.
  EXPECT_EQ(container->ChangedProperties().size(), 16u);
  EXPECT_TRUE(container->WasChanged("Appearance"));
}

TEST_F(SettingsFileTest, SavingKeepsTheFilesOtherSections) {
  // The text has a comment, a section on either side, a blank line before [Recent] and no line end
  // at the very end, so each of these can be checked after the save.
  const std::string before = "; my tool\r\n[Window]\r\nLeft=10\r\n[Options]\r\nNameWidth=1\r\n\r\n[Recent]\r\nFile1=a.txt";
  const std::string path = folder.Write("tool.ini", before);
  sheet->SetNameWidth(1800);
  sheet->SaveToFile(path, "Options");
  const std::string after = ReadBytes(path);
  // The first 30 bytes are all that stands before [Options]: 11 for the comment line, 10 for
  // [Window] and 9 for Left=10, line ends included.
  EXPECT_EQ(after.substr(0, 30), "; my tool\r\n[Window]\r\nLeft=10\r\n");
  EXPECT_NE(after.find("NameWidth=1800\r\n"), std::string::npos);
  // The line end belongs to the search text: without it, NameWidth=1 would also be found at the
  // start of NameWidth=1800.
  EXPECT_EQ(after.find("NameWidth=1\r\n"), std::string::npos);
  // The new section ends where the blank line before [Recent] begins, and the last line does not
  // gain a line end.
  EXPECT_TRUE(after.ends_with("CollapsedImage=0\r\n\r\n[Recent]\r\nFile1=a.txt"));

  // Loading another section of it changes nothing.
  sheet->SetNameWidth(0);
  sheet->LoadFromFile(path, "Window");
  EXPECT_EQ(sheet->NameWidth(), 0);
}

TEST_F(SettingsFileTest, EntriesThatDoNotConvertOrAreOutOfRangeAreSkipped) {
  // These two get values that a wrongly applied entry would disturb: an empty colour read as 0
  // would replace the 7, and "yes" taken as true would replace the false.
  sheet->SetCatForeColor(7);
  sheet->SetAllowEmptyValues(false);
  Load("[PropertySheet]\r\n"
       "font=Arial;10;0;0;0\r\n"
       "AllowEmptyValues=yes\r\n"
       "ExpandableCategories=true\r\n"
       "RequiresEnter=1\r\n"
       "ShowToolTips=-1\r\n"
       "NameWidth=-1\r\n"
       "CatForeColor=\r\n"
       "SelBackColor=-2147483635\r\n"
       "BackColor=2.5\r\n"
       "ForeColor=3000000000\r\n"
       "BorderStyle=65536\r\n"
       "Appearance=2\r\n"
       "GridColor=255\r\n");
  // The key is written as "font" in the file, so this also shows that keys are found without
  // regard to case.
  EXPECT_EQ(sheet->GetFont()->Name(), "Arial");
  EXPECT_FALSE(sheet->AllowEmptyValues());
  EXPECT_TRUE(sheet->ExpandableCategories());
  // Switches also accept numbers: both 1 here and -1 for ShowToolTips load as true.
  EXPECT_TRUE(sheet->RequiresEnter());
  EXPECT_TRUE(sheet->ShowToolTips());
  EXPECT_EQ(sheet->NameWidth(), 0);
  EXPECT_EQ(sheet->CatForeColor(), 7);
  EXPECT_EQ(sheet->SelBackColor(), static_cast<int32_t>(0x8000000DU));
  EXPECT_EQ(sheet->BackColor(), 2);  // rounded half to even
  // 3000000000 lies above 2147483647, the largest signed 32-bit value, so the entry is skipped and
  // the earlier colour stays.
  EXPECT_EQ(sheet->ForeColor(), static_cast<int32_t>(0x80000008U));
  // 65536 cut down to 16 bits would be 0. That the border is still psBorderSingle, which is 1,
  // shows that the range is checked before the value is narrowed.
  EXPECT_EQ(sheet->BorderStyle(), psBorderSingle);
  EXPECT_EQ(sheet->Appearance(), ps3D);
  // This is the last entry of the text, so its arrival shows that a skipped entry does not stop
  // the ones after it.
  EXPECT_EQ(sheet->GridColor(), 255);

  // Each is refused for its own reason: not a number, beyond the largest float of about 3.4e38,
  // negative, and not numeric text at all. The width is set to 900 again each time, so one case
  // cannot hide behind another.
  for (const char* width : {"NaN", "1e39", "-0.5", "wide"}) {
    SCOPED_TRACE(width);
    sheet->SetNameWidth(900);
    Load(std::string("[PropertySheet]\r\nNameWidth=") + width + "\r\nGridColor=1\r\n");
    EXPECT_EQ(sheet->NameWidth(), 900);
  }
}

TEST_F(SettingsFileTest, NothingToLoadChangesNothing) {
  sheet->SetNameWidth(900);
  sheet->LoadFromFile("", "");
  sheet->LoadFromFile(folder.File("missing.ini"), "PropertySheet");
  Load("[]\r\nNameWidth=1\r\n", "");                                  // "" is PropertySheet
  Load("[PropertySheet]\r\nNameWidth=1\r\nnamewidth=2\r\n");            // a key twice
  EXPECT_EQ(sheet->NameWidth(), 900);

  try {
    // The length is given because the string would otherwise end at the NUL. Unlike a missing
    // file, which is passed over quietly above, a name like this must raise an error.
    sheet->LoadFromFile(std::string("a\0b", 3), "");
    ADD_FAILURE() << "a name the file system rejects is an error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), 52);
    EXPECT_EQ(e.Description(), "Unexpected Error: Bad file name or number");
    EXPECT_EQ(e.Source(), "TPropertySheet.LoadFromFile");
  }
}

TEST_F(SettingsFileTest, ASaveThatCannotBeDoneLeavesTheFileAsItWas) {
  // Holds a section to be replaced and one to be kept, so a partly written file would differ from
  // it.
  const std::string old = "[Options]\r\nNameWidth=1\r\n[Other]\r\nx=1\r\n";
  const struct {
    const char* what;
    int32_t number;
    std::string section;
    std::function<void()> arrange;
  } cases[] = {
      {"a section name with a CR", 5, "a\rb", [] {}},
      {"a section name with a LF", 5, "a\nb", [] {}},
      {"a section name with a ]", 5, "a]b", [] {}},
      {"a face name with a line end", 5, "Options",
       [this] { sheet->SetFont(std::make_shared<Font>("A\r\n[Other]", 8)); }},
      {"a read-only folder", kErrPermissionDenied, "Options", [this] { ::chmod(folder.Path().c_str(), 0555); }},
      {"a full disk", kErrDiskFull, "Options", [] {}},
  };
  // Each case breaks one thing, expects the error number for it, and then undoes its change so
  // that the next case starts from a working folder and font.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The file must be written before arrange runs, because one case takes away write permission
    // on the folder.
    const std::string path = folder.Write("settings.ini", old);
    // A copy, not the shared pointer: it is put back at the end of the loop, or the face name with
    // a line end would make the later cases fail with error 5 as well.
    const Font font = *sheet->GetFont();
    c.arrange();
    try {
      // Permission bits do not hold back root, so the read-only case has to run as another user.
      // The optional confines this to that case, and leaving the try block ends it before the
      // folder's mode is restored.
      std::optional<testing::AsUnprivilegedUser> unprivileged;
      if (c.number == kErrPermissionDenied) unprivileged.emplace();
      // The old text is 38 bytes, so the limit is 48: far less than a full section needs, which
      // makes the write fail partway. The limit ends with the try block, before the checks.
      testing::FileSizeLimit full(c.number == kErrDiskFull ? old.size() + 10 : RLIM_INFINITY);
      sheet->SaveToFile(path, c.section);
      ADD_FAILURE() << "saved";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.number);
      EXPECT_EQ(e.Source(), "TPropertySheet.SaveFile");
    }
    ::chmod(folder.Path().c_str(), 0700);
    EXPECT_EQ(ReadBytes(path), old);
    // No temporary or half-written file may stay beside the settings file after a failure.
    EXPECT_EQ(folder.Names(), std::vector<std::string>{"settings.ini"});
    sheet->SetFont(font.Clone());
  }
}

// A host that lets go of the sheet while a loaded setting hides the editors.
TEST(SettingsFileRelease, TheHostMayReleaseTheSheetWhileItLoads) {
  Locale::SetCurrent(EnUs());
  TempFolder folder;
  auto container = std::make_shared<HeadlessContainer>();
  auto sheet = TPropertySheet::Create(container);
  container->Site(*sheet);
  container->InitNew();
  // Drops the test's own shared_ptr from inside a callback, while LoadFromFile is still running on
  // that very object.
  struct Releasing : HostEvents {
    std::shared_ptr<TPropertySheet>* holder = nullptr;
    void HideControls() override { holder->reset(); }
  } host;
  host.holder = &sheet;
  sheet->SetHostEvents(&host);
  // The call goes through a plain pointer, which holds no reference, so the test does not keep the
  // sheet alive during the load.
  TPropertySheet* raw = sheet.get();
  raw->LoadFromFile(folder.Write("s.ini", "[PropertySheet]\r\nBorderStyle=0\r\nAppearance=0\r\nGridColor=1\r\n"), "");
  // Null here proves that HideControls was really called; without that the test would pass without
  // trying anything.
  EXPECT_EQ(sheet, nullptr);
}

}  // namespace
}  // namespace propsheet
