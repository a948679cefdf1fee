// The dialog browses: fonts, pictures, files, folders and colours are chosen
// in a modal dialog, and the choice is committed with force.
#include <cmath>
#include <filesystem>
#include <limits>

#include "dialogs/common_dialog.h"
#include "dialogs/folder_browser.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/system/container.h"
#include "platform/system/file_system.h"
#include "platform/values/locale.h"
#include "platform/values/value_text.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

constexpr const char* kPictureFilter = "Picture Files|*.bmp;*.gif;*.jpg;*.jpeg;*.wmf;*.ico;.png|All Files (*.*)|*.*";
constexpr const char* kFileFilter = "All files (*.*)|*.*";
constexpr int32_t kFileMustExist = 4096;
constexpr int32_t kColorFlags = 258;  // full dialog, any colour
constexpr int32_t kFontFlags = 259;   // screen and printer fonts, effects

// A step whose failure the browse passes over: the next step runs.
template <class Step>
void Attempt(Step&& step) {
  try {
    step();
  } catch (const Error&) {
  }
}

std::string CurrentDirectory() {
  std::error_code error;
  const std::filesystem::path path = std::filesystem::current_path(error);
  return error ? "" : path.string();
}

int32_t WholeColor(const Variant& value) {
  const double number = value.IsNumber() ? value.ToDouble() : LeadingNumber(value.ToString(&Locale::Current()));
  const double rounded = std::nearbyint(number);
  if (!(rounded >= std::numeric_limits<int32_t>::min() && rounded <= std::numeric_limits<int32_t>::max())) {
    throw Error(kErrOverflow);
  }
  return static_cast<int32_t>(rounded);
}

}  // namespace

std::string TPropertySheet::StartingFileName(const TProperty& prop) {
  std::string name;
  try {
    name = prop.ValueRef().ToString(&Locale::Current());
    // A folder (a name that ends in a separator, or one on disk) is no file
    // to start from: that lookup fails like one the file system refuses.
    if (!name.empty() && (name.back() == '\\' || name.back() == '/' || std::filesystem::is_directory(name))) {
      throw Error(kErrBadFileName);
    }
    FileExists(name);
  } catch (const Error&) {
    name = name.size() == 3 ? name + "*.*" : "";
  } catch (const std::filesystem::filesystem_error&) {
    name = name.size() == 3 ? name + "*.*" : "";
  }
  return name;
}

std::string TPropertySheet::ShowFileBrowse(const std::shared_ptr<TProperty>& prop, std::string title,
                                           std::string filter, bool cancelError) {
  const std::string startName = StartingFileName(*prop);
  std::string initDir = CurrentDirectory();
  int16_t filterIndex = 1;
  int32_t flags = kFileMustExist;
  Attempt([&] {
    Events().BrowseForFile(prop, title, initDir, filter, filterIndex, flags);
    container_->EventRaised(19);
  });
  if (!StillEditing(prop)) return "";
  const auto dialog = std::make_shared<cCommonDialog>();
  dialog->InitDir = initDir;
  dialog->Filter = filter;
  dialog->DialogTitle = title;
  dialog->FilterIndex = filterIndex;
  dialog->Filename = startName;
  dialog->CancelError = cancelError;
  dialog->flags = flags;
  dialog->hwnd = static_cast<int32_t>(hwnd());
  Attempt([&] { dialog->ShowOpen(); });
  // Host code that ran inside the dialog may have moved on.
  return StillEditing(prop) ? dialog->Filename : "";
}

// Every dialog browse ends with the pop-up mark cleared: the dialog is
// closed, so whatever became of the choice (stored, cancelled, refused by the
// host, failed) the next click on the button opens it again.

void TPropertySheet::EditPicture() {
  if (const auto prop = SelectedProperty()) {
    const std::string chosen = ShowFileBrowse(prop, "Open Picture", kPictureFilter, false);
    // A file the picture loader cannot read stores nothing.
    if (!chosen.empty()) Attempt([&] { UpdateProperty(Variant(LoadPicture(chosen)), true); });
  }
  popupOpen_ = false;
}

void TPropertySheet::EditFile() {
  if (const auto prop = SelectedProperty()) {
    const std::string chosen = ShowFileBrowse(prop, "Open", kFileFilter, true);
    if (!chosen.empty()) Attempt([&] { UpdateProperty(Variant(chosen), true); });
  }
  popupOpen_ = false;
}

void TPropertySheet::EditFolder() {
  Attempt([this] {
    const auto prop = SelectedProperty();
    if (!prop) return;
    std::string path = prop->ValueRef().ToString(&Locale::Current());
    std::string prompt = "Select destination path";
    std::string title = "Browse for folders";
    Events().BrowseForFolder(prop, title, path, prompt);
    container_->EventRaised(20);
    if (!StillEditing(prop)) return;
    const HostForm* form = container_->ExtenderParent();
    const int32_t owner = form ? static_cast<int32_t>(form->hwnd()) : 0;
    if (ShowFolderBrowser(owner, prompt, path) && StillEditing(prop)) UpdateProperty(Variant(path), true);
  });
  popupOpen_ = false;
}

void TPropertySheet::EditColor() {
  Attempt([this] {
    const auto prop = SelectedProperty();
    if (!prop) return;
    const auto dialog = std::make_shared<cCommonDialog>();
    dialog->DialogTitle = prop->Caption();
    dialog->CancelError = true;
    dialog->flags = kColorFlags;
    dialog->Color = WholeColor(prop->ValueRef());
    dialog->hwnd = static_cast<int32_t>(hwnd());
    dialog->ShowColor();  // a cancel raises and so stores nothing
    if (StillEditing(prop)) UpdateProperty(Variant(dialog->Color), true);
  });
  popupOpen_ = false;
}

void TPropertySheet::EditFont() {
  Attempt([this] {
    const auto prop = SelectedProperty();
    if (!prop) return;
    const Variant& value = prop->ValueRef();
    const Font* current = value.IsObject() && value.AsObject() ? ObjectAs<Font>(*value.AsObject()) : nullptr;
    // The choice goes into a new font object: the property's own font stays
    // as it is unless the host takes the new one.
    const FontRef font = current ? current->Clone() : std::make_shared<Font>();
    const auto dialog = std::make_shared<cCommonDialog>();
    dialog->DialogTitle = "Font";
    dialog->flags = kFontFlags;
    dialog->hwnd = static_cast<int32_t>(hwnd());
    dialog->CancelError = true;  // a cancel raises and so commits nothing
    dialog->SetFontName(font->Name());
    dialog->SetFontBold(font->Bold());
    dialog->SetFontItalic(font->Italic());
    dialog->SetFontSize(static_cast<int32_t>(std::nearbyint(font->Size())));
    dialog->SetFontStrikethru(font->Strikethrough());
    dialog->SetFontUnderline(font->Underline());
    dialog->ShowFont();
    font->SetName(dialog->FontName());
    font->SetSize(dialog->FontSize());
    font->SetBold(dialog->FontBold());
    font->SetItalic(dialog->FontItalic());
    font->SetUnderline(dialog->FontUnderline());
    font->SetStrikethrough(dialog->FontStrikethru());
    if (StillEditing(prop)) UpdateProperty(Variant(font), true);
  });
  popupOpen_ = false;
}

}  // namespace propsheet
