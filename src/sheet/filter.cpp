// The filter: the rows of properties whose caption or display text does not
// contain the filter text are hidden with the grid's row heights, as collapsed
// rows are, and so are categories left without a matching property. The view
// from before filtering (open categories, selection, top row) comes back when
// the filter is cleared.
#include <algorithm>
#include <string_view>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/label.h"
#include "platform/controls/text_box.h"
#include "platform/grid/grid.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"
#include "sheet/scoped_updates.h"
#include "sheet/scoped_value.h"

namespace propsheet {

namespace {

// Host code run by a pass (HideControls) may set the text again: the pass
// runs again for it, up to this many times, so that every call ends.
constexpr int kMaxFilterPasses = 4;

char AsciiLower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + ('a' - 'A')) : c; }

// Whether the text, case-folded, contains `folded` (a folded text). Plain
// ASCII folds byte by byte, so it is searched in place: a keystroke over
// every row makes no folded copies (the benchmark's 100,000 rows showed them
// as the larger part of a pass). Other text may fold into ASCII (the Kelvin
// sign into k, ß into ss) and is folded whole.
bool ContainsFolded(std::string_view text, const std::string& folded) {
  const bool ascii = std::all_of(text.begin(), text.end(), [](char c) { return (c & 0x80) == 0; });
  if (!ascii) return Locale::FoldCaseFast(text).find(folded) != std::string::npos;
  if (folded.size() > text.size()) return false;
  for (size_t at = 0; at + folded.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < folded.size() && AsciiLower(text[at + i]) == folded[i]) ++i;
    if (i == folded.size()) return true;
  }
  return false;
}

}  // namespace

bool TPropertySheet::FilterPasses(const TProperty& prop) const {
  if (!Filtering()) return true;
  if (ContainsFolded(prop.Caption(), filter_.folded)) return true;
  // The display text as the value cell shows it, whoever made it (the
  // host's GetDisplayString is not asked again for every keystroke).
  const int32_t row = prop.Row();
  if (row < 0 || row >= fGrid()->Rows() || static_cast<uint32_t>(fGrid()->RowData(row)) != prop.Handle()) return false;
  std::string_view text = fGrid()->TextMatrix(row, ValueColumn);
  if (HasValuePicture(prop)) {
    const std::string blanks = IndentBlanks();
    if (text.starts_with(blanks)) text.remove_prefix(blanks.size());
  }
  return ContainsFolded(text, filter_.folded);
}

bool TPropertySheet::FilterHides(const TProperty& prop) const {
  return Filtering() && !filter_.shown.contains(prop.Handle());
}

void TPropertySheet::FilterRows() {
  const bool filtering = Filtering();
  filter_.shown.clear();
  filter_.shownIn.clear();
  const bool categorized = settings_.showCategories;
  // The heights the views give: the alphabetical view's property rows take
  // the height of the category font.
  const int32_t propertyHeight = TextRowHeight(categorized);
  const int32_t categoryHeight = TextRowHeight(false);
  const int32_t rows = fGrid()->Rows();
  const GridRedrawOff redrawOff(*fGrid());
  // No host code runs in this loop.
  for (const auto& category : *categories_) {
    const bool open = !categorized || category->Expanded();
    int32_t matching = 0;
    for (const auto& prop : *category->Properties()) {
      const int32_t row = prop->Row();
      if (row < 0 || row >= rows) continue;
      const bool passes = FilterPasses(*prop);
      if (passes) {
        ++matching;
        if (filtering) filter_.shown.insert(prop->Handle());
      }
      const int32_t height = passes && open ? propertyHeight : 0;
      const int32_t was = fGrid()->RowHeight(row);
      if (was == height) continue;
      fGrid()->SetRowHeight(row, height);
      if (was == 0) DrawRowPictures(*prop);
    }
    if (filtering) filter_.shownIn[category->Handle()] = matching;
    const int32_t row = category->Row();
    if (row >= 0 && row < rows) SetHeight(row, categorized && (matching > 0 || !filtering) ? categoryHeight : 0);
  }
  FollowSelectionThroughFilter();
}

void TPropertySheet::FollowSelectionThroughFilter() {
  const int32_t rows = fGrid()->Rows();
  const auto shownAt = [&](const Object& object) {
    const int32_t row = ObjectRow(object);
    return row >= 0 && row < rows && fGrid()->RowHeight(row) != 0 ? row : -1;
  };
  if (const ObjectRef selected = SelectedItem()) {
    if (!Filtering() || shownAt(*selected) >= 0) return;
    // Nothing may edit a row the user cannot see; the callers have hidden the editors.
    filter_.hiddenSelection = HandleOf(*selected);
    selectedRow_ = ObjectRow(*selected);
    DeHilite();
    selectedItem_ = nullptr;
    lblStatusHeadLine()->SetCaption("");
    lblStatusBody()->SetCaption("");
    return;
  }
  if (filter_.hiddenSelection == 0) return;
  const ObjectRef hidden = ObjectFromHandle(filter_.hiddenSelection);
  if (!hidden || !IsLive(*hidden)) {
    filter_.hiddenSelection = 0;
    return;
  }
  const int32_t row = shownAt(*hidden);
  if (row < 0 || GetRowObject(row) != hidden) return;
  filter_.hiddenSelection = 0;
  fGrid()->SetRow(row);
  Hilite(row);
  UpdateDescriptionPane();
}

void TPropertySheet::SetFilterText(const std::string& text) {
  if (text == filter_.text) return;
  filter_.text = text;
  // The field shows what a host sets; its Change finds the text set already.
  if (txtFilter()->Text() != text) txtFilter()->SetText(text);
  if (filter_.applying) return;  // the pass under way runs again for it
  const ScopedValue<bool> applying(filter_.applying, true);
  RaisingAs("TPropertySheet.SetFilterText", [&] {
    for (int pass = 0; pass < kMaxFilterPasses; ++pass) {
      const std::string applied = filter_.text;
      ApplyFilterText();
      if (applied == filter_.text) break;
    }
  });
}

void TPropertySheet::ApplyFilterText() {
  std::string folded = Locale::FoldCaseFast(filter_.text);
  if (folded == filter_.folded) return;
  // A typed value is committed before its row may go out of sight.
  FinishPendingEdit();
  const WindowUpdateLock lock(*this, container_->Surface().hwnd());
  HideEditors();
  if (!Filtering()) {
    filter_.expanded.clear();
    for (const auto& category : *categories_) filter_.expanded.emplace_back(category->Handle(), category->Expanded());
    filter_.topRow = fGrid()->TopRow();
    filter_.hiddenSelection = 0;
  }
  filter_.folded = std::move(folded);
  if (!Filtering()) {
    RestoreViewAfterFilter();
    return;
  }
  // Results start at the top; scrolled to the top, no height change has to
  // look for the last possible top row.
  if (fGrid()->Rows() > 0) fGrid()->SetTopRow(0);
  FilterRows();
  Grid_Resize();
}

void TPropertySheet::RestoreViewAfterFilter() {
  const uint32_t restoring = filter_.hiddenSelection;
  // A property the user chose while filtering keeps its category open.
  const std::shared_ptr<TProperty> chosen = SelectedProperty();
  const uint32_t holding = chosen ? chosen->ParentHandle() : 0;
  bool reopened = false;
  for (const auto& [handle, open] : filter_.expanded) {
    const auto category = ObjectFromHandleAs<TCategory>(handle);
    if (!category || !IsLive(*category) || category->Expanded() == open || (!open && handle == holding)) continue;
    category->SetExpanded(open);
    reopened = true;
  }
  filter_.expanded.clear();
  filter_.shown.clear();
  filter_.shownIn.clear();
  if (reopened) {
    // Categories opened or closed while filtering are put back as they were.
    Refresh();
    FollowSelectionThroughFilter();
  } else {
    FilterRows();  // every row passes now
  }
  filter_.hiddenSelection = 0;
  if (fGrid()->Rows() == 0) return;
  fGrid()->SetTopRow(filter_.topRow);
  // A row the user chose while filtering is brought into view.
  const ObjectRef selected = SelectedItem();
  if (selected && HandleOf(*selected) != restoring) {
    const int32_t row = ObjectRow(*selected);
    if (row >= 0 && row < fGrid()->Rows()) {
      const int64_t top = fGrid()->RowPos(row) - fGrid()->RowPos(fGrid()->TopRow());
      if (top < 0 || top + fGrid()->RowHeight(row) > fGrid()->ClientHeight()) fGrid()->SetTopRow(row);
    }
  }
  Grid_Resize();
}

void TPropertySheet::RefilterRow(const std::shared_ptr<TProperty>& prop) {
  if (!Filtering() || !ShowsRowOf(prop)) return;
  const bool was = filter_.shown.contains(prop->Handle());
  const bool passes = FilterPasses(*prop);
  if (was == passes) return;
  const std::shared_ptr<TCategory> category = prop->Parent();
  if (!category) return;
  int32_t& matching = filter_.shownIn[category->Handle()];
  if (passes) {
    filter_.shown.insert(prop->Handle());
    ++matching;
  } else {
    filter_.shown.erase(prop->Handle());
    --matching;
  }
  const bool categorized = settings_.showCategories;
  const bool open = !categorized || category->Expanded();
  fGrid()->SetRowHeight(prop->Row(), passes && open ? TextRowHeight(categorized) : 0);
  if (passes && open) DrawRowPictures(*prop);
  if (categorized && category->Row() >= 0 && category->Row() < fGrid()->Rows()) {
    SetHeight(category->Row(), matching > 0 ? TextRowHeight(false) : 0);
  }
  const bool wasSelected = SelectedItem() == prop;
  FollowSelectionThroughFilter();
  // The change message closed the text editor; spin and browse buttons may remain.
  if (wasSelected && !passes) HideEditors();
}

// ---- The field -------------------------------------------------------------------

void TPropertySheet::txtFilter_Change() { SetFilterText(txtFilter()->Text()); }

void TPropertySheet::txtFilter_KeyDown(int16_t& keyCode) {
  if (keyCode == kKeyEscape && !txtFilter()->Text().empty()) {
    keyCode = 0;
    txtFilter()->SetText("");
  } else if (keyCode == kKeyDown) {
    // Down goes on to the first property the filter left, as into the grid.
    const int32_t rows = fGrid()->Rows();
    for (int32_t row = 0; row < rows; ++row) {
      if (fGrid()->RowHeight(row) == 0 || !IsProperty(GetRowObject(row).get())) continue;
      keyCode = 0;
      MoveToRow(row);
      return;
    }
  }
}

}  // namespace propsheet
