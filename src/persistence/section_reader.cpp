/*
 * Loads a settings file, picks out the entries of one section, and converts fonts to and from
 * text. ReadSection reads the bytes and hands them to ReadSectionText, which cuts them into lines
 * and sorts these with the small line tests. Lines, keys and values stay views into the text until
 * SplitKeyValue copies them, so the text must outlive the parsing. The font functions share no
 * state with the section reader.
 */
#include "persistence/section_reader.h"

#include <cmath>

#include "platform/base/errors.h"
#include "platform/system/file_system.h"
#include "platform/system/text_file.h"
#include "platform/values/value_text.h"
#include "platform/values/variant.h"

namespace propsheet {

bool SectionEntries::Add(std::string key, std::string value) {
  // The map holds a position in entries_, not a pointer, because the vector moves its elements as
  // it grows. The size before the append is the new entry's position. The key is folded before it
  // is moved away below.
  const auto [at, added] = byFoldedKey_.try_emplace(Locale::FoldCaseFast(key), entries_.size());
  if (!added) return false;
  entries_.emplace_back(std::move(key), std::move(value));
  return true;
}

// The pointer is good only until the next Add, which may move the entries.
const std::string* SectionEntries::Find(std::string_view key) const {
  const auto at = byFoldedKey_.find(Locale::FoldCaseFast(key));
  return at == byFoldedKey_.end() ? nullptr : &entries_[at->second].second;
}

namespace modEnumSections {

namespace {

// Code points before byte `end`: every byte that does not continue a
// UTF-8 sequence starts one.
size_t CharactersBefore(std::string_view text, size_t end) {
  size_t count = 0;
  // In "é=" the first letter takes two bytes, the second of which is not counted, so the "=" at
  // byte 2 has one character before it.
  for (size_t i = 0; i < end; ++i) count += (static_cast<unsigned char>(text[i]) & 0xC0) != 0x80;
  return count;
}

}  // namespace

std::string_view TrimSpaces(std::string_view line) {
  const size_t first = line.find_first_not_of(' ');
  // A line of spaces only ends here; going on would call substr with npos, which throws.
  if (first == std::string_view::npos) return {};
  return line.substr(first, line.find_last_not_of(' ') - first + 1);
}

bool IsSectionLine(std::string_view line) {
  line = TrimSpaces(line);
  // The length test also keeps front and back from being called on an empty line. "[]" passes and
  // is a header with an empty name.
  return line.size() >= 2 && line.front() == '[' && line.back() == ']';
}

bool IsCommentLine(std::string_view line) {
  line = TrimSpaces(line);
  return !line.empty() && line.front() == ';';
}

bool HasAssignment(std::string_view line) { return line.find('=') != std::string_view::npos; }

// Does not look at the brackets, so ask IsSectionLine first. "[ A ]" gives " A " with its spaces.
std::string GetSectionName(std::string_view line) {
  line = TrimSpaces(line);
  if (line.size() < 2) return {};
  return std::string(line.substr(1, line.size() - 2));
}

std::pair<std::string, std::string> SplitKeyValue(std::string_view line) {
  const size_t equals = line.find('=');
  if (equals == std::string_view::npos) throw Error(kErrInvalidCall);
  // Positions count from 1: with 32766 characters before it the "=" is at 32767 and accepted, one
  // more raises.
  if (CharactersBefore(line, equals) + 1 > kMaxAssignmentPosition) throw Error(kErrOverflow);
  return {std::string(TrimSpaces(line.substr(0, equals))), std::string(TrimSpaces(line.substr(equals + 1)))};
}

// The withEnd parts joined in order give back the text exactly, which ReplaceSection relies on.
// "a\r\nb" gives "a" and "b"; a line end at the very end adds no empty line.
std::vector<TextLine> SplitLines(std::string_view text) {
  std::vector<TextLine> lines;
  size_t start = 0;
  while (start < text.size()) {
    const size_t cr = text.find('\r', start);
    if (cr == std::string_view::npos) {
      lines.push_back({text.substr(start), text.substr(start)});
      break;
    }
    size_t end = cr + 1;
    if (end < text.size() && text[end] == '\n') ++end;
    lines.push_back({text.substr(start, cr - start), text.substr(start, end - start)});
    start = end;
  }
  return lines;
}

std::optional<SectionEntries> ReadSectionText(std::string_view text, std::string_view section) {
  const std::vector<TextLine> lines = SplitLines(text);
  size_t next = 0;
  bool failed = false;
  // The next line, trimmed; a line beyond the bound fails the read.
  const auto readLine = [&]() {
    const std::string_view line = lines[next++].text;
    if (line.size() > kMaxLineBytes) failed = true;
    return TrimSpaces(line);
  };
  const auto atEnd = [&] { return failed || next >= lines.size(); };

  if (lines.empty()) return std::nullopt;
  std::optional<SectionEntries> found;
  std::string_view current = readLine();
  while (!atEnd()) {
    if (!IsSectionLine(current) || GetSectionName(current) != section) {
      current = readLine();
      continue;
    }
    found.emplace();  // a later header of the same name starts again
    bool sawHeader = false;
    while (!atEnd() && !sawHeader) {
      const std::string_view line = readLine();
      if (IsSectionLine(line)) {
        // The header is handed back to the outer loop, which tests it like any other, so a second
        // header of the wanted name directly after this section is not missed.
        current = line;
        sawHeader = true;
      } else if (!line.empty() && !IsCommentLine(line) && HasAssignment(line)) {
        try {
          auto [key, value] = SplitKeyValue(line);
          // An entry without a key or value is skipped, so it does not count as a duplicate
          // either.
          if (key.empty() || value.empty()) continue;
          // A repeated key ends the whole read, even if a later section of the same name would
          // have replaced this one.
          if (!found->Add(std::move(key), std::move(value))) return std::nullopt;
        } catch (const Error&) {
          return std::nullopt;
        }
      }
    }
  }
  // An over-long line anywhere stops both loops, and whatever was found up to then is discarded.
  if (failed) return std::nullopt;
  return found;
}

std::optional<SectionEntries> ReadSection(const std::string& filename, std::string_view section) {
  if (filename.empty() || !FileExists(filename)) return std::nullopt;
  // Only this function applies the default name; ReadSectionText given an empty name looks for
  // "[]".
  if (section.empty()) section = kDefaultSection;
  std::string text;
  try {
    text = ReadFileBytes(filename, kMaxFileBytes, "ReadSection");
  } catch (const Error&) {
    return std::nullopt;
  }
  return ReadSectionText(text, section);
}

std::string FontToText(const FontRef& font, const Locale& locale) {
  if (!font) throw Error(kErrObjectNotSet);
  const auto flag = [](bool on) { return on ? "-1" : "0"; };
  return font->Name() + ";" + NumberText(font->Size(), 15, locale) + ";" + flag(font->Bold()) + ";" +
         flag(font->Italic()) + ";" + flag(font->Underline());
}

namespace {

std::vector<std::string_view> SplitFields(std::string_view text) {
  std::vector<std::string_view> fields;
  for (size_t start = 0;;) {
    const size_t semicolon = text.find(';', start);
    // When no semicolon is left the length is huge and substr cuts it to the rest. Even an empty
    // text gives one field, so TextToFont can use fields[0] untested.
    fields.push_back(text.substr(start, semicolon - start));
    if (semicolon == std::string_view::npos) return fields;
    start = semicolon + 1;
  }
}

// The field's leading number; the first decimal separator may be "." or the
// locale's own, since texts are written with the locale's.
double LeadingSize(std::string_view field, const Locale& locale) {
  std::string text(field);
  if (!locale.decimal.empty() && locale.decimal != ".") {
    const size_t point = text.find('.');
    const size_t regional = text.find(locale.decimal);
    // With "," as separator "12,5" becomes "12.5", since a missing point is npos and compares as
    // larger. In "1.234,5" the point comes first and the text stays as it is.
    if (regional != std::string::npos && regional < point) text.replace(regional, locale.decimal.size(), ".");
  }
  return LeadingNumber(text);
}

}  // namespace

FontRef TextToFont(std::string_view text, const Locale& locale) {
  const std::vector<std::string_view> fields = SplitFields(text);
  auto font = std::make_shared<Font>();
  const auto field = [&](size_t i) { return i < fields.size() ? std::optional(fields[i]) : std::nullopt; };
  const auto flag = [&](size_t i) {
    // Caught by the IgnoringErrors around each style. Each has its own, so a bad bold field does
    // not stop italic and underline.
    if (!field(i)) throw Error(kErrSubscriptOutOfRange);
    return Variant(std::string(*field(i))).ToBoolean(&locale);
  };
  // A field that is missing or does not convert leaves its attribute at the default.
  font->SetName(std::string(fields[0]));
  IgnoringErrors([&] {
    if (!field(1)) return;
    const double size = LeadingSize(*field(1), locale);
    if (std::isfinite(size)) font->SetSize(size);
  });
  IgnoringErrors([&] { font->SetBold(flag(2)); });
  IgnoringErrors([&] { font->SetItalic(flag(3)); });
  IgnoringErrors([&] { font->SetUnderline(flag(4)); });
  return font;
}

}  // namespace modEnumSections

}  // namespace propsheet
