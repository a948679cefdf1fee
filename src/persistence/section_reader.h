#pragma once
// modEnumSections: reads one named section of an INI-style settings file into
// a set of key texts and their values, and turns a font to and from the
// one-line text that the settings file holds ("Arial;12;-1;0;-1": face name,
// point size, bold, italic, underline).
//
// Lines end at CR LF or at a lone CR; a lone LF is part of its line. Lines
// are classified after trimming the space character (only it: tabs stay).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/system/font.h"
#include "platform/values/locale.h"

namespace propsheet {

// The entries of one section: values under keys that compare without regard
// to letter case. Values are never empty.
class SectionEntries {
 public:
  // False, and nothing added, when the key is present in any letter case.
  bool Add(std::string key, std::string value);
  // The value under the key in any letter case, or null.
  const std::string* Find(std::string_view key) const;
  size_t Count() const { return entries_.size(); }
  // In the order of the file.
  const std::vector<std::pair<std::string, std::string>>& Entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
  std::unordered_map<std::string, size_t> byFoldedKey_;
};

namespace modEnumSections {

inline constexpr std::string_view kDefaultSection = "PropertySheet";
// What a read takes in at most: a larger file, or a longer line, is read as
// having no such section.
inline constexpr size_t kMaxFileBytes = size_t{16} << 20;
inline constexpr size_t kMaxLineBytes = size_t{1} << 20;
// The position of a line's first "=" is a 16-bit count of characters: one
// beyond it makes the read fail.
inline constexpr size_t kMaxAssignmentPosition = 32767;

// The line without spaces (U+0020) at either end.
std::string_view TrimSpaces(std::string_view line);
// The tests below trim the line first.
// "[" first and "]" last.
bool IsSectionLine(std::string_view line);
// ";" first.
bool IsCommentLine(std::string_view line);
// Holds a "=".
bool HasAssignment(std::string_view line);
// A header's name: the trimmed line without its first and last character,
// not trimmed again.
std::string GetSectionName(std::string_view line);
// Key and value at the first "=", each trimmed; the value may hold further
// "=". A first "=" beyond character 32767 raises 6 (overflow); a line
// without "=" raises 5.
std::pair<std::string, std::string> SplitKeyValue(std::string_view line);

// The file's lines, as the reader sees them: each line's text, and the same
// with the line end that follows it (none after a last line without one).
struct TextLine {
  std::string_view text;
  std::string_view withEnd;
};
std::vector<TextLine> SplitLines(std::string_view text);

// The entries of the last occurrence of the section in a file's text
// (section names compare exactly, letter case counting), or none: for a
// section that does not occur, a key given twice in any letter case, an
// over-long line or a first "=" beyond character 32767. The end of the text
// is tested before a line is examined, so a header on the last line opens
// nothing and a text of one line has no section.
std::optional<SectionEntries> ReadSectionText(std::string_view text, std::string_view section);

// The same for a file. An empty file name, or a name that is no regular file
// (folders and devices are not; hidden dot-files are), gives none; a name the
// file system rejects raises (52). Every later failure (the file cannot be
// read, is larger than 16 MB, ...) gives none. An empty section is
// "PropertySheet".
std::optional<SectionEntries> ReadSection(const std::string& filename, std::string_view section);

// "Face;Size;Bold;Italic;Underline": the size with at most four decimals and
// the locale's decimal separator, each style as -1 or 0. Nothing is escaped.
// No font raises 91.
std::string FontToText(const FontRef& font, const Locale& locale = Locale::Current());
// A new font from such a text; never fails. Fields missing or that do not
// convert keep the new font's defaults. The size is the field's leading
// number, with "." or the locale's decimal separator; the styles are True or
// False in any letter case, or a number (0 false).
FontRef TextToFont(std::string_view text, const Locale& locale = Locale::Current());

}  // namespace modEnumSections

}  // namespace propsheet
