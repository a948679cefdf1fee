// The settings file given bad input: names and sections that cannot be
// written, files that are no files, values that do not convert or that the
// setters refuse, texts beyond every limit. Each call answers with its
// numbered error, or quietly where reading finds nothing to take, and leaves
// the sheet's settings and the file on disk as they were.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "bad_input_table.h"
#include "error_number.h"
#include "persistence/section_reader.h"
#include "platform/system/file_system.h"
#include "platform/system/text_file.h"
#include "sheet/sheet_fixture.h"
#include "temp_folder.h"

namespace propsheet {
namespace {

using testing::ReadBytes;
using testing::TempFolder;

using testing::kNoError;

// Adds a temporary folder and a text snapshot of the settings to the sheet fixture, so that a test
// can compare the state before and after a refused call.
class SettingsFileBadInput : public testing::SheetTest {
 protected:
  // The sheet's settings as a save writes them.
  std::string Settings() {
    // The old file is removed first, so the snapshot holds nothing but what this save writes. On
    // the first call there is no file, and the failed removal does no harm.
    const std::string file = folder.File("state.ini");
    std::remove(file.c_str());
    sheet->SaveToFile(file, "S");
    return ReadBytes(file);
  }
  TempFolder folder;
};

TEST_F(SettingsFileBadInput, RefusedSavesAndLoadsChangeNothing) {
  // Set before any of the calls, so that a load which took a NameWidth or CatForeColor from its
  // bad entry would alter the snapshot.
  sheet->SetNameWidth(1800);
  sheet->SetCatForeColor(255);
  // A section the sheet does not own. The refused saves aim at this file and must leave its bytes
  // alone.
  const std::string other = "[Other]\r\nKey=1\r\n";
  const std::string kept = folder.Write("kept.ini", other);
  // Returns a call instead of making it, so the file is written when its case runs. The text is
  // captured by value because the argument is a temporary that is gone by then.
  const auto load = [this](const std::string& text) {
    return [this, text] { sheet->LoadFromFile(folder.Write("load.ini", text), "PropertySheet"); };
  };
  // Wraps one line into a complete section followed by another header. "NameWidth=-5" becomes
  // [PropertySheet], that line and [End], so the entry itself is the only bad part.
  const auto entry = [](const std::string& line) { return "[PropertySheet]\r\n" + line + "\r\n[End]\r\n"; };
  // Each case holds a label, a call and the error number expected. Loads with bad entries expect
  // no error, because a value that cannot be used is passed over quietly, whereas saves to a bad
  // place or under a bad section name must raise one.
  const testing::BadCall cases[] = {
      {"SaveToFile of a section with a CR", [&] { sheet->SaveToFile(kept, "A\rB"); }, kErrInvalidCall},
      {"SaveToFile of a section with a LF", [&] { sheet->SaveToFile(kept, "A\n[Other]"); }, kErrInvalidCall},
      {"SaveToFile of a section with a ]", [&] { sheet->SaveToFile(kept, "Other]"); }, kErrInvalidCall},
      {"SaveToFile of a font name with a line end", [&] {
         // Works on a clone, since renaming the sheet's own font object would change the setting
         // that has to be put back.
         auto font = sheet->GetFont()->Clone();
         font->SetName("Arial\r\n[Other]");
         const auto before = sheet->GetFont();
         sheet->SetFont(font);
         // The error is caught as a number so that the old font can be restored first. Without
         // that step the bad font would stay on the sheet and make the snapshots differ.
         const int32_t number = ErrorNumberOf([&] { sheet->SaveToFile(kept, "PropertySheet"); });
         sheet->SetFont(before);
         // Raises the save's error again for the table to compare; zero means that the save went
         // through.
         if (number) throw Error(number);
       }, kErrInvalidCall},
      {"SaveToFile of no name", [&] { sheet->SaveToFile("", "PropertySheet"); }, kErrBadFileName},
      {"SaveToFile of a name with a NUL", [&] { sheet->SaveToFile(kept + std::string(1, '\0') + "x", "PropertySheet"); }, kErrBadFileName},
      {"SaveToFile of a folder", [&] { sheet->SaveToFile(folder.Path(), "PropertySheet"); }, kErrPathFileAccess},
      {"SaveToFile into no folder", [&] { sheet->SaveToFile(folder.File("none/x.ini"), "PropertySheet"); }, kErrPathNotFound},
      {"LoadFromFile of no name", [&] { sheet->LoadFromFile("", "PropertySheet"); }, kNoError},
      {"LoadFromFile of a name with a NUL", [&] { sheet->LoadFromFile(kept + std::string(1, '\0'), "PropertySheet"); }, kErrBadFileName},
      {"LoadFromFile of a folder", [&] { sheet->LoadFromFile(folder.Path(), "PropertySheet"); }, kNoError},
      {"LoadFromFile of no file", [&] { sheet->LoadFromFile(folder.File("missing.ini"), "PropertySheet"); }, kNoError},
      {"a NaN name width", load(entry("NameWidth=NaN")), kNoError},
      {"an infinite name width", load(entry("NameWidth=1e400")), kNoError},
      {"a name width beyond a Single", load(entry("NameWidth=1e39")), kNoError},
      {"a negative name width", load(entry("NameWidth=-5")), kNoError},
      {"a colour beyond a Long", load(entry("CatForeColor=99999999999")), kNoError},
      {"a colour that is no number", load(entry("CatForeColor=red")), kNoError},
      {"a border style beyond a Long", load(entry("BorderStyle=4294967297")), kNoError},
      {"a border style of no style", load(entry("BorderStyle=70000")), kNoError},
      {"a Boolean that is none", load(entry("ShowToolTips=maybe")), kNoError},
      {"a key twice", load(entry("NameWidth=900\r\nnamewidth=700")), kNoError},
      {"a line beyond 1 MB", load(entry("NameWidth=900 " + std::string(modEnumSections::kMaxLineBytes, ' ') + "x")), kNoError},
      {"a first = beyond 32767", load(entry(std::string(40000, 'k') + "=1\r\nNameWidth=900")), kNoError},
  };
  // The state joins the sheet's settings with the bytes of kept.ini, so a change to either one
  // counts as a failure.
  testing::ExpectEachRefused(cases, [&] { return Settings() + ReadBytes(kept); });
  EXPECT_EQ(ReadBytes(kept), other);
}

TEST_F(SettingsFileBadInput, SectionTextsAndFontTextsRefuseByNumberOrGiveNone) {
  const testing::BadCall cases[] = {
      {"SplitKeyValue without =", [] { modEnumSections::SplitKeyValue("no assignment"); }, kErrInvalidCall},
      {"SplitKeyValue with = beyond 32767", [] { modEnumSections::SplitKeyValue(std::string(32768, 'k') + "=v"); }, kErrOverflow},
      {"FontToText of no font", [] { modEnumSections::FontToText(nullptr); }, kErrObjectNotSet},
      {"ReadSection of a name with a NUL", [] { modEnumSections::ReadSection(std::string("a\0b", 3), "S"); }, kErrBadFileName},
  };
  // These calls touch no sheet and no file, so the state is a constant and only the error numbers
  // are compared.
  testing::ExpectEachRefused(cases, [] { return std::string(); });

  // Texts past every limit read as no section; a font's size is its field's
  // leading number (none: 0), kept at the default where that is no size.
  EXPECT_FALSE(modEnumSections::ReadSection("", "S"));
  // "K=" takes the line two bytes beyond the limit, and the whole section is lost with it,
  // although a proper header follows.
  EXPECT_FALSE(modEnumSections::ReadSectionText("[S]\r\nK=" + std::string(modEnumSections::kMaxLineBytes, 'v') + "\r\n[T]\r\n", "S"));
  // Two outcomes are told apart. "NaN" begins with no number, so it reads as 0, which a font
  // accepts. 1e400, -3 and 1e300 do begin with a number but give no usable size, so the default
  // size stays.
  const struct {
    const char* text;
    double size;
  } fonts[] = {{"A;NaN;x;y;z", 0}, {"A;1e400", Font::kDefaultSize}, {"A;-3", Font::kDefaultSize},
               {"A;1e300", Font::kDefaultSize}, {";;;;;;;;", 0}, {"A;12", 12}};
  for (const auto& f : fonts) {
    const FontRef font = modEnumSections::TextToFont(f.text);
    // Bad text still has to give a font. The check stops the test here because the next line uses
    // the pointer.
    ASSERT_NE(font, nullptr) << f.text;
    EXPECT_EQ(font->Size(), f.size) << f.text;
  }
}

}  // namespace
}  // namespace propsheet
