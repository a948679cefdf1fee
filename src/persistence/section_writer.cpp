/*
 * Builds new file text in which one section is replaced and the other sections are copied
 * unchanged. The new text takes the place of the first match, later matches are dropped, and
 * without a match it goes at the end.
 */
#include "persistence/section_writer.h"

#include <vector>

#include "persistence/section_reader.h"

namespace propsheet {

using namespace modEnumSections;

namespace {

bool IsBlankOrComment(std::string_view line) { return TrimSpaces(line).empty() || IsCommentLine(line); }

// A lone LF does not end a line.
bool EndsWithLineEnd(std::string_view text) {
  return !text.empty() && (text.back() == '\r' || text.ends_with("\r\n"));
}

}  // namespace

std::string ReplaceSection(std::string_view fileText, std::string_view section, std::string_view sectionText) {
  const std::vector<TextLine> lines = SplitLines(fileText);
  std::string out;
  out.reserve(fileText.size() + sectionText.size() + 2);
  bool placed = false;
  for (size_t i = 0; i < lines.size();) {
    if (!IsSectionLine(lines[i].text) || GetSectionName(lines[i].text) != section) {
      out += lines[i++].withEnd;
      continue;
    }
    size_t next = i + 1;
    while (next < lines.size() && !IsSectionLine(lines[next].text)) ++next;
    // With the header at 0, an entry at 1, a blank at 2 and the next header at 3, kept ends at 2
    // and the blank survives. The last section's trailing comments go with it.
    size_t kept = next;  // the comments and empty lines that lead into the next section
    while (kept > i + 1 && next < lines.size() && IsBlankOrComment(lines[kept - 1].text)) --kept;
    if (!placed) out += sectionText;
    placed = true;
    for (size_t k = kept; k < next; ++k) out += lines[k].withEnd;
    i = next;
  }
  if (!placed) {
    if (!out.empty() && !EndsWithLineEnd(out)) out += "\r\n";
    out += sectionText;
  }
  return out;
}

}  // namespace propsheet
