// The model's change messages: each updates the cells of the row concerned
// directly, without a rebuild.
#include <algorithm>
#include <string_view>
#include <utility>

#include "model/categories.h"
#include "model/category.h"
#include "model/property.h"
#include "platform/controls/command_button.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/controls/text_box.h"
#include "platform/controls/up_down.h"
#include "sheet/format_words.h"
#include "sheet/property_index.h"
#include "sheet/property_sheet.h"
#include "sheet/scoped_updates.h"

namespace propsheet {

namespace {

// Raised out of line, so that the checks of each message's arguments are
// small enough to be inlined.
[[noreturn, gnu::noinline]] void RaiseArgumentError(int32_t number) { throw Error(number); }

const Variant& Argument(const VariantArray& arguments, size_t index) {
  if (index >= arguments.size()) RaiseArgumentError(kErrSubscriptOutOfRange);
  return arguments[index];
}

template <class T>
std::shared_ptr<T> ObjectArgument(const VariantArray& arguments, size_t index) {
  const Variant& value = Argument(arguments, index);
  if (!value.IsObject()) RaiseArgumentError(kErrTypeMismatch);
  const ObjectRef& object = value.AsObject();
  if (!object) RaiseArgumentError(kErrObjectNotSet);
  // Aliases the argument's own reference: an exact class match needs no
  // dynamic cast.
  T* typed = ObjectAs<T>(*object);
  if (!typed) RaiseArgumentError(kErrTypeMismatch);
  return std::shared_ptr<T>(object, typed);
}

enum class ModelMessage {
  CaptionChanged, ValueChanged, AddNewCategory, AddNewProperty, SelectedChanged,
  ForeColorChanged, BackColorChanged, Clear, Unknown
};

ModelMessage MessageNamed(std::string_view name) {
  static constexpr std::pair<std::string_view, ModelMessage> kNames[] = {
      {"AddNewProperty", ModelMessage::AddNewProperty},
      {"CaptionChanged", ModelMessage::CaptionChanged},
      {"ValueChanged", ModelMessage::ValueChanged},
      {"AddNewCategory", ModelMessage::AddNewCategory},
      {"SelectedChanged", ModelMessage::SelectedChanged},
      {"ForeColorChanged", ModelMessage::ForeColorChanged},
      {"BackColorChanged", ModelMessage::BackColorChanged},
      {"Clear", ModelMessage::Clear},
  };
  // The model spells its names as listed: an exact match spares each of its
  // messages the case-blind comparisons, which other callers still get.
  for (const auto& [word, message] : kNames) {
    if (name == word) return message;
  }
  for (const auto& [word, message] : kNames) {
    if (SameWord(name, word)) return message;
  }
  return ModelMessage::Unknown;
}

bool IsNoImage(const Variant& image) {
  try {
    return image.IsNumber() && image.ToDouble() == -1;
  } catch (const Error&) {
    return false;
  }
}

}  // namespace

void TPropertySheet::Notify(const std::string& message, VariantArray& arguments) {
  switch (MessageNamed(message)) {
    case ModelMessage::CaptionChanged:
      OnCaptionChanged(ObjectArgument<TProperty>(arguments, 0), Argument(arguments, 1).ToLong());
      break;
    case ModelMessage::ValueChanged: {
      const std::shared_ptr<TProperty> prop = ObjectArgument<TProperty>(arguments, 0);
      ValueChanged(prop, Argument(arguments, 1).ToLong());
      ValueShown(prop);
      break;
    }
    case ModelMessage::AddNewCategory:
      AddNewCategory(ObjectArgument<TCategory>(arguments, 0));
      break;
    case ModelMessage::AddNewProperty:
      AddNewProperty(ObjectArgument<TProperty>(arguments, 0), ObjectArgument<TCategory>(arguments, 1));
      break;
    case ModelMessage::SelectedChanged:
      break;  // the highlight is the sheet's own; a host's flag changes nothing shown
    case ModelMessage::ForeColorChanged:
      OnForeColorChanged(Argument(arguments, 1).ToLong(), Argument(arguments, 2).ToLong());
      break;
    case ModelMessage::BackColorChanged:
      OnBackColorChanged(Argument(arguments, 1).ToLong(), Argument(arguments, 2).ToLong());
      break;
    case ModelMessage::Clear:
      PropertyHandles->Clear();
      selectedItem_ = nullptr;  // nothing the sheet shows is left to be highlighted
      break;
    case ModelMessage::Unknown:
      break;
  }
}

void TPropertySheet::PropertyAdded(const std::shared_ptr<TProperty>& property, const CategoryRef& category) {
  AddNewProperty(property, category);
}

void TPropertySheet::CloseEditorsFor(const TProperty& prop) {
  // An open check list stays open while its own property's value changes.
  if (prop.ValueType() == psDropDownCheckList) return;
  CloseDropDown();
  txtBox()->SetVisible(false);
  if (!UpDown()->Visible() && !cmdBrowse()->Visible()) HideEditors();
}

bool TPropertySheet::FollowRow(const std::shared_ptr<TProperty>& prop, bool shownAtStart, int32_t& row) const {
  // HideControls and GetDisplayString run host code, which may re-sort or
  // clear the sheet; the cells to write are then those of the row that shows
  // the property now, or none, never another property's.
  if (!shownAtStart || GetRowObject(row) == prop) return true;
  if (!ShowsRowOf(prop)) return false;
  row = prop->Row();
  return true;
}

void TPropertySheet::ValueChanged(const std::shared_ptr<TProperty>& prop, int32_t row) {
  // Asked from inside the property's own GetDisplayString: folded into the
  // painting that asked it, which writes the text the host gives.
  const std::vector<const TProperty*>& displaying = reentry_.displaying;
  if (std::find(displaying.begin(), displaying.end(), prop.get()) != displaying.end()) return;
  RaisingUnexpectedAs("TPropertySheet.ValueChanged", [&] {
    const CellCursor saved = SaveCursor();
    const bool shownAtStart = GetRowObject(row) == prop;
    CloseEditorsFor(*prop);
    std::string text = GetPropertyDisplayString(prop);
    if (!FollowRow(prop, shownAtStart, row)) {
      RestoreCursor(saved);
      return;
    }
    RowColors colors = GetRowColors(*prop);
    if (prop->ReadOnly()) colors.fore = prop->ForeColor();
    if (prop->BackColor() != -1) SetCellBack(row, ValueColumn, colors.back);
    if (prop->ForeColor() != -1) SetCellFore(row, ValueColumn, colors.fore);
    SetCellAlign(row, ValueColumn, 1);
    fGrid()->SetRow(row);
    fGrid()->SetCol(ValueColumn);
    if (fGrid()->CellPicture()) fGrid()->SetCellPicture(nullptr);
    if (HasValuePicture(*prop)) {
      DrawValuePicture(*prop, row);
      text = IndentBlanks() + text;
    }
    SetCellText(row, ValueColumn, text);
    RefilterRow(prop);
    RestoreCursor(saved);
  });
}

void TPropertySheet::OnCaptionChanged(const std::shared_ptr<TProperty>& prop, int32_t row) {
  RaisingUnexpectedAs("TPropertySheet.OnCaptionChanged", [&] {
    const GridRedrawOff redrawOff(*fGrid());
    const CellCursor saved = SaveCursor();
    const bool shownAtStart = GetRowObject(row) == prop;
    CloseEditorsFor(*prop);
    if (!FollowRow(prop, shownAtStart, row)) {
      RestoreCursor(saved);
      return;
    }
    const RowColors colors = GetRowColors(*prop);
    SetCellBack(row, NameColumn, colors.back);
    SetCellFore(row, NameColumn, colors.fore);
    SetCellAlign(row, NameColumn, 1);
    if (imageListHandle_ != 0 && !IsNoImage(prop->Image())) Cell_DrawPicture(row, NameColumn, prop->Image());
    SetCellText(row, NameColumn, IndentCaption(prop->Caption()));
    RefilterRow(prop);
    RestoreCursor(saved);
  });
}

bool TPropertySheet::IsHighlighted(int32_t row) const {
  // SelectedRow is 0 also while nothing is highlighted, and in the
  // alphabetical view row 0 may show a property.
  return row == selectedRow_ && selectedItem_ && GetRowObject(row) == selectedItem_;
}

void TPropertySheet::OnForeColorChanged(int32_t row, int32_t colour) {
  WriteRowColour(row, IsHighlighted(row) ? settings_.selForeColor : colour, &TPropertySheet::SetCellFore);
}

void TPropertySheet::OnBackColorChanged(int32_t row, int32_t colour) {
  WriteRowColour(row, IsHighlighted(row) ? settings_.selBackColor : colour, &TPropertySheet::SetCellBack);
}

void TPropertySheet::WriteRowColour(int32_t row, int32_t colour, CellColourWriter write) {
  const CellCursor saved = SaveCursor();
  (this->*write)(row, NameColumn, colour);
  (this->*write)(row, ValueColumn, colour);
  RestoreCursor(saved);
}

}  // namespace propsheet
