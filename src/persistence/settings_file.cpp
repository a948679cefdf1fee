// The control's settings in a section of an INI-style text file: SaveToFile
// writes them, LoadFromFile reads them back through the public setters.
#include <functional>
#include <string_view>

#include "persistence/section_reader.h"
#include "persistence/section_writer.h"
#include "platform/base/errors.h"
#include "platform/system/file_system.h"
#include "platform/system/text_file.h"
#include "platform/values/value_text.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// Passed to the checks and file calls as well as to RaisingAs, so a propsheet Error leaving
// SaveToFile names this source wherever it began.
constexpr const char* kSaveSource = "TPropertySheet.SaveFile";

// A CR or LF would end the line early and could start a header of another
// section; a "]" in a section name would end its header early.
void RequireOneLine(std::string_view text, std::string_view forbidden) {
  // `forbidden` is a set of single characters, not a sequence: with "\r\n]" the name "a]b" is
  // refused with error 5. Empty text passes.
  if (text.find_first_of(forbidden) != std::string_view::npos) {
    throw Error(kErrInvalidCall, StandardErrorDescription(kErrInvalidCall), kSaveSource);
  }
}

const char* BooleanText(bool value) { return value ? "True" : "False"; }

}  // namespace

// The section is built whole in memory before the file is read or written, so a name refused by
// RequireOneLine leaves the file untouched.
void TPropertySheet::SaveToFile(const std::string& filename, const std::string& section) {
  RaisingAs(kSaveSource, [&] {
    const Locale& locale = Locale::Current();
    RequireOneLine(section, "\r\n]");
    // A font that is not set is checked as an empty name, which passes.
    RequireOneLine(GetFont() ? GetFont()->Name() : "", "\r\n");
    RequireOneLine(GetCatFont() ? GetCatFont()->Name() : "", "\r\n");
    std::string text = "[" + section + "]\r\n";
    // Appends to `text` by reference, so the order of the calls below is the order of the lines;
    // ("NameWidth", "90") gives NameWidth=90 and a CR LF. LoadFromFile finds a value only under
    // the same key.
    const auto line = [&text](std::string_view key, std::string_view value) {
      text.append(key).append("=").append(value).append("\r\n");
    };
    line("Font", modEnumSections::FontToText(GetFont(), locale));
    line("CatFont", modEnumSections::FontToText(GetCatFont(), locale));
    line("AllowEmptyValues", BooleanText(AllowEmptyValues()));
    line("ExpandableCategories", BooleanText(ExpandableCategories()));
    line("NameWidth", StandardText(Variant(NameWidth()), locale));
    line("RequiresEnter", BooleanText(RequiresEnter()));
    line("ShowCategories", BooleanText(ShowCategories()));
    line("ShowToolTips", BooleanText(ShowToolTips()));
    line("CatBackColor", std::to_string(CatBackColor()));
    line("CatForeColor", std::to_string(CatForeColor()));
    line("SelBackColor", std::to_string(SelBackColor()));
    line("SelForeColor", std::to_string(SelForeColor()));
    line("BackColor", std::to_string(BackColor()));
    line("ForeColor", std::to_string(ForeColor()));
    line("GridColor", std::to_string(GridColor()));
    line("BorderStyle", std::to_string(BorderStyle()));
    line("Appearance", std::to_string(Appearance()));
    line("ExpandedImage", std::to_string(ExpandedImage()));
    line("CollapsedImage", std::to_string(CollapsedImage()));

    // Other sections of the file stay as they are.
    std::string existing;
    // Without a file `existing` stays empty and the section becomes the whole text. A failed read
    // leaves by exception before the replacement below, so the other sections are not overwritten
    // by this one alone.
    if (FileExists(filename)) existing = ReadFileBytes(filename, modEnumSections::kMaxFileBytes, kSaveSource);
    ReplaceFileContents(filename, ReplaceSection(existing, section, text), kSaveSource);
  });
}

void TPropertySheet::LoadFromFile(const std::string& filename, const std::string& section) {
  // Only the reading is wrapped: error 5 raised there leaves as number 5 with "Unexpected Error:
  // Invalid procedure call or argument". Errors of the setters are handled by `load` instead.
  const std::optional<SectionEntries> entries = RaisingUnexpectedAs(
      "TPropertySheet.LoadFromFile", [&] { return modEnumSections::ReadSection(filename, section); });
  // Without entries no setter runs, so the sheet keeps its settings.
  if (!entries) return;

  // A host may drop the sheet from a handler of a setter's announcement.
  const auto keepAlive = shared_from_this();
  const Locale& locale = Locale::Current();
  // Each key stands alone: a missing one skips its setter, and a propsheet Error in one does not
  // stop the next. Other exception types pass through, with the settings applied so far kept.
  const auto load = [&](std::string_view key, const std::function<void(const Variant&)>& apply) {
    const std::string* text = entries->Find(key);
    // A value that does not convert, or that its setter refuses, leaves the setting as it was.
    if (text) IgnoringErrors([&] { apply(Variant(*text)); });
  };
  // Turns a setter into the callback `load` takes. `set` is captured by value because the
  // parameter is gone once `flag` returns; `locale` outlives the callbacks, which run within this
  // call.
  const auto flag = [&](void (TPropertySheet::*set)(bool)) {
    return [this, set, &locale](const Variant& v) { (this->*set)(v.ToBoolean(&locale)); };
  };
  const auto colour = [&](void (TPropertySheet::*set)(int32_t)) {
    return [this, set, &locale](const Variant& v) { (this->*set)(v.ToLong(&locale)); };
  };
  // Setters run in the order of these calls, not of the file's lines, so a handler called from one
  // sees the later settings still unchanged.
  load("Font", [this, &locale](const Variant& v) { SetFont(modEnumSections::TextToFont(v.AsString(), locale)); });
  load("CatFont", [this, &locale](const Variant& v) { SetCatFont(modEnumSections::TextToFont(v.AsString(), locale)); });
  load("AllowEmptyValues", flag(&TPropertySheet::SetAllowEmptyValues));
  load("ExpandableCategories", flag(&TPropertySheet::SetExpandableCategories));
  load("NameWidth", [this, &locale](const Variant& v) { SetNameWidth(v.ToSingle(&locale)); });
  load("RequiresEnter", flag(&TPropertySheet::SetRequiresEnter));
  load("ShowToolTips", flag(&TPropertySheet::SetShowToolTips));
  load("CatBackColor", colour(&TPropertySheet::SetCatBackColor));
  load("CatForeColor", colour(&TPropertySheet::SetCatForeColor));
  load("SelBackColor", colour(&TPropertySheet::SetSelBackColor));
  load("SelForeColor", colour(&TPropertySheet::SetSelForeColor));
  load("BackColor", colour(&TPropertySheet::SetBackColor));
  load("ForeColor", colour(&TPropertySheet::SetForeColor));
  load("GridColor", colour(&TPropertySheet::SetGridColor));
  // The cast checks no range: a number outside the enumeration reaches the setter as it is.
  load("BorderStyle", [this, &locale](const Variant& v) { SetBorderStyle(static_cast<psBorderStyle>(v.ToLong(&locale))); });
  load("Appearance", [this, &locale](const Variant& v) {
    SetAppearance(static_cast<psAppearanceSettings>(v.ToLong(&locale)));
  });
}

}  // namespace propsheet
