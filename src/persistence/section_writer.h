#pragma once
// Puts one section into the text of an INI-style settings file while keeping
// every other line of it byte for byte.
#include <string>
#include <string_view>

namespace propsheet {

// The file's text with `sectionText` (a header line and its entries, each
// line ended) in place of the section named `section` (the name compared
// exactly, as the reader compares it). The section's lines run from its
// header to the next header; comments and empty lines just before that next
// header stay, as they usually belong to it. Further occurrences of the same
// section are removed, so that a reader finds the new entries; a section that
// does not occur is appended, after a line end if the text lacks a last one.
std::string ReplaceSection(std::string_view fileText, std::string_view section, std::string_view sectionText);

}  // namespace propsheet
