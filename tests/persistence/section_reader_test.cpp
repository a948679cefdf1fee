// Reading one section of a settings file, and the font text form.
#include <gtest/gtest.h>

#include <string>

#include "error_number.h"
#include "persistence/section_reader.h"
#include "temp_folder.h"
#include "test_locales.h"

namespace propsheet {
namespace {

using namespace modEnumSections;
using testing::TempFolder;

// The file of the reader's worked example: the fourth line begins with three
// blanks, the fifth with a tab.
const std::string kExample =
    "width=1\r\n"
    "[Other]\r\n"
    "Font=Courier;9;0;0;0\r\n"
    "   [PropertySheet]   \r\n"
    "\tFont=Courier;9;0;0;0\r\n"
    "   ;NameWidth=900\r\n"
    "Font = Arial;10;0;0;0\r\n"
    "NameWidth=\r\n"
    "GridColor=255=x\r\n"
    "[propertysheet]\r\n"
    "CatFont=Arial;9;-1;0;0\r\n"
    "[ PropertySheet ]\r\n"
    "ShowToolTips=True\r\n";

// Entries outside the section are skipped, and so are the comment line and the key without a
// value. The tab stays part of its key, so "\tFont" and "Font" are two keys and not a duplicate.
// "[propertysheet]" ends the section, because header names are compared with their letter case,
// and "[ PropertySheet ]" is yet another name, because its inner blanks count.
TEST(SectionReader, TheExampleFileReadsToItsThreeEntries) {
  TempFolder folder;
  const auto entries = ReadSection(folder.Write("example.ini", kExample), "PropertySheet");
  ASSERT_TRUE(entries);
  const std::vector<std::pair<std::string, std::string>> expected{
      {"\tFont", "Courier;9;0;0;0"}, {"Font", "Arial;10;0;0;0"}, {"GridColor", "255=x"}};
  EXPECT_EQ(entries->Entries(), expected);
  // Keys are found in any letter case, unlike section names. The entry whose key begins with a tab
  // does not match.
  EXPECT_EQ(*entries->Find("font"), "Arial;10;0;0;0");
  EXPECT_EQ(entries->Find("CatFont"), nullptr);
  EXPECT_EQ(entries->Find("ShowToolTips"), nullptr);
  EXPECT_EQ(entries->Find("NameWidth"), nullptr);
  // An empty section name is PropertySheet.
  EXPECT_EQ(ReadSection(folder.File("example.ini"), "")->Count(), 3u);
}

TEST(SectionReader, TextsThatGiveNoSection) {
  // A single bad line costs the whole section, not just its own entry. In the 32767 case the "="
  // stands at character 32768, one too far.
  const struct {
    const char* what;
    std::string text;
  } cases[] = {
      {"empty", ""},
      {"one line", "[PropertySheet]\r\n"},
      {"a header on the last line", "x=1\r\n[PropertySheet]"},
      {"no such section", "[Other]\r\na=1\r\nb=2\r\n"},
      {"a key twice in any letter case", "[PropertySheet]\r\nFont=a\r\nFONT=b\r\n"},
      {"a first = beyond character 32767", "[PropertySheet]\r\n" + std::string(32767, 'k') + "=v\r\n"},
      {"an over-long line", "[PropertySheet]\r\nk=" + std::string(kMaxLineBytes, 'v') + "\r\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_FALSE(ReadSectionText(c.text, "PropertySheet"));
  }
  // The "=" at character 32767 exactly still counts, in characters, not bytes.
  const auto at = ReadSectionText("[PropertySheet]\r\n" + std::string(32766, 'k') + "=v\r\n", "PropertySheet");
  ASSERT_TRUE(at);
  // With 32766 letters in front, the "=" is character 32767, the last place allowed.
  EXPECT_EQ(at->Count(), 1u);
  std::string wide;
  for (int i = 0; i < 20000; ++i) wide += "\xC3\xA9";  // é, two bytes each
  // The key is 40000 bytes long, but its "=" is character 20001, so a limit counted in bytes would
  // wrongly refuse it.
  EXPECT_TRUE(ReadSectionText("[PropertySheet]\r\n" + wide + "=v\r\n", "PropertySheet"));
}

TEST(SectionReader, LineEndsAndRepeatedSections) {
  // A lone CR ends a line; a lone LF belongs to it.
  const auto crOnly = ReadSectionText("[S]\rA=1\rB=2\n3\r", "S");
  ASSERT_TRUE(crOnly);
  EXPECT_EQ(*crOnly->Find("A"), "1");
  EXPECT_EQ(*crOnly->Find("B"), "2\n3");
  // The last occurrence of a section wins, and starts from nothing.
  const auto twice = ReadSectionText("[S]\r\nA=1\r\nB=1\r\n[S]\r\nA=2\r\n", "S");
  ASSERT_TRUE(twice);
  EXPECT_EQ(*twice->Find("A"), "2");
  // Key A stands in both occurrences without counting as a duplicate, because the second
  // occurrence starts a new list. B was only in the first and is gone.
  EXPECT_EQ(twice->Find("B"), nullptr);
  // An empty header name is a name like any other.
  EXPECT_TRUE(ReadSectionText("[]\r\nA=1\r\n", ""));
}

// A folder, a device or a missing file quietly gives no section, while a name with a NUL in it
// raises error 52. A leading dot in the name does not keep a file from being read.
TEST(SectionReader, OnlyRegularFilesAreRead) {
  TempFolder folder;
  EXPECT_EQ(ReadSection(folder.Write(".hidden.ini", "[S]\r\nA=1\r\n"), "S")->Count(), 1u);
  EXPECT_FALSE(ReadSection(folder.Path(), "S"));
  EXPECT_FALSE(ReadSection("/dev/null", "S"));
  EXPECT_FALSE(ReadSection(folder.File("missing.ini"), "S"));
  EXPECT_FALSE(ReadSection("", "S"));
  // The length is given because a string built from the bare literal would end at the NUL.
  EXPECT_EQ(ErrorNumberOf([] { ReadSection(std::string("a\0b", 3), "S"); }), 52);
}

TEST(SectionReader, LineTests) {
  EXPECT_TRUE(IsSectionLine("  [a b]  "));
  // Blanks before the bracket are skipped, but a tab is not, so this line is no header.
  EXPECT_FALSE(IsSectionLine("\t[a]"));
  EXPECT_FALSE(IsSectionLine("["));
  // Only the blanks outside the brackets are dropped; those inside belong to the name.
  EXPECT_EQ(GetSectionName("  [ a ] "), " a ");
  EXPECT_TRUE(IsCommentLine("  ;x"));
  EXPECT_FALSE(IsCommentLine("x;"));
  EXPECT_TRUE(HasAssignment("a=b"));
  // The first "=" splits the line and later ones stay in the value. Blanks around both parts are
  // removed.
  EXPECT_EQ(SplitKeyValue(" a = b=c "), (std::pair<std::string, std::string>{"a", "b=c"}));
  EXPECT_EQ(ErrorNumberOf([] { SplitKeyValue("ab"); }), 5);
}

TEST(FontText, WrittenWithTheLocalesSeparatorAndReadWithEither) {
  const Font arial("Arial", 12, true, false, true);
  // The flags follow the size in the order bold, italic, underline, with -1 for set and 0 for not
  // set.
  EXPECT_EQ(FontToText(arial.Clone(), EnUs()), "Arial;12;-1;0;-1");
  EXPECT_EQ(FontToText(std::make_shared<Font>("MS Sans Serif", 8.25), EnUs()), "MS Sans Serif;8.25;0;0;0");
  EXPECT_EQ(FontToText(std::make_shared<Font>("A;B", 9.1234), DeDe()), "A;B;9,1234;0;0;0");
  EXPECT_EQ(ErrorNumberOf([] { FontToText(nullptr); }), 91);

  EXPECT_DOUBLE_EQ(TextToFont("X;8,25;0;0;0", DeDe())->Size(), 8.25);
  EXPECT_DOUBLE_EQ(TextToFont("X;8.25;0;0;0", DeDe())->Size(), 8.25);
  // A comma locale reads both separators, but en-US stops at the comma and takes 8 from "8,25".
  EXPECT_DOUBLE_EQ(TextToFont("X;8,25;0;0;0", EnUs())->Size(), 8);
  // Text written under a locale has to give the same font when it is read under that locale.
  const FontRef back = TextToFont(FontToText(arial.Clone(), DeDe()), DeDe());
  EXPECT_TRUE(back->SameAttributes(arial));
}

TEST(FontText, FieldsThatDoNotConvertKeepTheDefaults) {
  const FontRef faceOnly = TextToFont("Courier New");
  EXPECT_EQ(faceOnly->Name(), "Courier New");
  EXPECT_EQ(faceOnly->Size(), Font::kDefaultSize);
  EXPECT_FALSE(faceOnly->Bold() || faceOnly->Italic() || faceOnly->Underline());

  // "big" gives size 0, "yes" is no Boolean and leaves bold at its default, "TRUE" counts in any
  // letter case, 2 counts as set, and the sixth field is ignored.
  const FontRef odd = TextToFont(" Arial ;big;yes;TRUE;2;extra");
  EXPECT_EQ(odd->Name(), " Arial ");  // not trimmed
  EXPECT_EQ(odd->Size(), 0);           // no number reads as 0, which a font accepts
  EXPECT_FALSE(odd->Bold());
  EXPECT_TRUE(odd->Italic());
  EXPECT_TRUE(odd->Underline());

  EXPECT_EQ(TextToFont("A;-3")->Size(), Font::kDefaultSize);  // refused by the font
  // The blank before the number is skipped and the letters after it are ignored, which leaves
  // 10.5.
  EXPECT_EQ(TextToFont("A; 10.5pt")->Size(), 10.5);
  EXPECT_EQ(TextToFont("")->Name(), "");
}

}  // namespace
}  // namespace propsheet
