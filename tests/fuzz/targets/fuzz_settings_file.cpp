// The section reader, the section writer, the font text and the sheet's
// settings file on arbitrary bytes. Invariants: the reader gives trimmed keys
// that occur once in any letter case and values that are never empty; a
// section written into any text reads back as written; a font read from any
// text writes a text that reads back as the same font; a sheet that loads any
// file raises only documented numbers, and what it then saves loads into a
// new sheet that saves the same.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz_values.h"
#include "persistence/section_reader.h"
#include "persistence/section_writer.h"
#include "platform/system/container.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"

using namespace propsheet;
using namespace propsheet::fuzz;
namespace sections = propsheet::modEnumSections;

namespace {

std::string FileText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void CheckReader(const std::string& text, const std::string& section) {
  const auto entries = sections::ReadSectionText(text, section);
  if (!entries) return;
  SectionEntries seen;
  for (const auto& [key, value] : entries->Entries()) {
    FUZZ_CHECK(!value.empty(), "an empty value under " + Quoted(key));
    FUZZ_CHECK(sections::TrimSpaces(key) == key && sections::TrimSpaces(value) == value, "untrimmed " + Quoted(key));
    FUZZ_CHECK(seen.Add(key, value), "key " + Quoted(key) + " twice");
  }
}

void CheckWriter(const std::string& text, const std::string& section) {
  if (section.find_first_of("\r\n]") != std::string::npos) return;  // no header can name it
  const std::string written = "[" + section + "]\r\nFirst=1\r\nSecond = two = 2\r\n";
  const std::string replaced = ReplaceSection(text, section, written);
  const auto back = sections::ReadSectionText(replaced, section);
  FUZZ_CHECK(back && back->Count() == 2 && *back->Find("first") == "1" && *back->Find("SECOND") == "two = 2",
             "section " + Quoted(section) + " written into " + Quoted(text.substr(0, 200)) + " does not read back");
}

void CheckFont(const std::string& text, const Locale& locale) {
  const FontRef font = sections::TextToFont(text, locale);
  FUZZ_CHECK(font != nullptr, "TextToFont gave no font");
  const std::string once = sections::FontToText(font, locale);
  const std::string twice = sections::FontToText(sections::TextToFont(once, locale), locale);
  FUZZ_CHECK(once == twice, Quoted(text) + " reads as " + Quoted(once) + ", which reads as " + Quoted(twice));
}

struct HeadlessSheet {
  HeadlessSheet() {
    container = std::make_shared<HeadlessContainer>();
    sheet = TPropertySheet::Create(container);
    container->Site(*sheet);
    container->InitNew();
  }
  ~HeadlessSheet() { sheet.reset(); }
  std::shared_ptr<HeadlessContainer> container;
  std::shared_ptr<TPropertySheet> sheet;
};

void CheckSheetFile(const std::string& text, const std::string& section) {
  static const std::string dir = [] {
    auto d = std::filesystem::temp_directory_path() / ("propsheet-fuzz-" + std::to_string(getpid()));
    std::filesystem::create_directories(d);
    return d.string();
  }();
  const std::string input = dir + "/input.ini", saved = dir + "/saved.ini", again = dir + "/again.ini";
  std::ofstream(input, std::ios::binary | std::ios::trunc) << text;
  HeadlessSheet first;
  try {
    first.sheet->LoadFromFile(input, section);
  } catch (const Error& e) {
    ExpectNumber(e, {}, "LoadFromFile of " + Quoted(text.substr(0, 200)));
  }
  // SaveToFile refuses these (5); an empty name saves "[]" but loads "PropertySheet".
  if (section.empty() || section.find_first_of("\r\n]") != std::string::npos) return;
  std::filesystem::remove(saved);
  std::filesystem::remove(again);
  try {
    first.sheet->SaveToFile(saved, section);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrInvalidCall}, "SaveToFile after loading " + Quoted(text.substr(0, 200)));
    return;
  }
  HeadlessSheet second;
  second.sheet->LoadFromFile(saved, section);
  second.sheet->SaveToFile(again, section);
  FUZZ_CHECK(FileText(saved) == FileText(again),
             "after loading " + Quoted(text.substr(0, 200)) + " the sheet saves\n" + FileText(saved) +
                 "\nwhich loads and saves as\n" + FileText(again));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  PinUsEnglishOnce();
  Bytes in(data, size);
  const Locale& locale = PickLocale(in);
  const std::string section = in.Text(40);
  const std::string text = in.Rest();
  CheckReader(text, section);
  CheckWriter(text, section);
  CheckFont(text.substr(0, 200), locale);
  CheckSheetFile(text, section);
  return 0;
}
