// The view state: which categories are open, the selected item, the scroll
// position, the divider and the description pane's height, as text a host
// keeps across refreshes and runs. One "Key=Value" line each; a backslash
// and a line break in a caption are written as \\ and \n.
#include <charconv>
#include <sstream>
#include <string_view>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

constexpr const char* kSource = "TPropertySheet.LoadViewState";

std::string Escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (c == '\\') {
      out += "\\\\";
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\r') {
      out += "\\r";
    } else {
      out += c;
    }
  }
  return out;
}

std::string Unescaped(std::string_view text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\\') {
      out += text[i];
      continue;
    }
    if (++i == text.size()) throw Error(kErrInvalidPropertyValue, "Invalid view state: a caption ends in \\", kSource);
    switch (text[i]) {
      case '\\': out += '\\'; break;
      case 'n': out += '\n'; break;
      case 'r': out += '\r'; break;
      default: throw Error(kErrInvalidPropertyValue, "Invalid view state: unknown escape in a caption", kSource);
    }
  }
  return out;
}

template <class Number>
Number NumberOf(std::string_view key, std::string_view text) {
  Number value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) {
    throw Error(kErrInvalidPropertyValue, "Invalid view state: " + std::string(key) + " is no number", kSource);
  }
  return value;
}

// The whole text read before anything is applied, so a bad text changes nothing.
struct ViewState {
  std::vector<std::pair<std::string, bool>> categories;  // caption, expanded
  std::string selectedCategory;
  std::string selectedProperty;
  int32_t topRow = -1;
  float nameWidth = -1;
  int32_t descriptionHeight = -1;
};

ViewState Parse(const std::string& text) {
  ViewState state;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) continue;
    const size_t eq = line.find('=');
    if (eq == std::string::npos) throw Error(kErrInvalidPropertyValue, "Invalid view state: a line without =", kSource);
    const std::string_view key(line.data(), eq);
    const std::string_view value(line.data() + eq + 1, line.size() - eq - 1);
    if (key == "Expanded" || key == "Collapsed") {
      state.categories.emplace_back(Unescaped(value), key == "Expanded");
    } else if (key == "SelectedCategory") {
      state.selectedCategory = Unescaped(value);
    } else if (key == "SelectedProperty") {
      state.selectedProperty = Unescaped(value);
    } else if (key == "TopRow") {
      state.topRow = NumberOf<int32_t>(key, value);
    } else if (key == "NameWidth") {
      state.nameWidth = NumberOf<float>(key, value);
    } else if (key == "DescriptionHeight") {
      state.descriptionHeight = NumberOf<int32_t>(key, value);
    }
    // Keys of a later version are passed over.
  }
  return state;
}

}  // namespace

std::string TPropertySheet::SaveViewState() const {
  std::ostringstream out;
  for (const auto& category : *categories_) {
    out << (category->Expanded() ? "Expanded=" : "Collapsed=") << Escaped(category->Caption()) << '\n';
  }
  if (const ObjectRef selected = SelectedItem()) {
    if (IsProperty(selected.get())) {
      out << "SelectedProperty=" << Escaped(static_cast<const TProperty&>(*selected).Caption()) << '\n';
    } else {
      out << "SelectedCategory=" << Escaped(static_cast<const TCategory&>(*selected).Caption()) << '\n';
    }
  }
  out << "TopRow=" << fGrid()->TopRow() << '\n';
  out << "NameWidth=" << settings_.nameWidth << '\n';
  out << "DescriptionHeight=" << DescriptionHeight() << '\n';
  return out.str();
}

void TPropertySheet::LoadViewState(const std::string& text) {
  const ViewState state = Parse(text);
  RaisingAs(kSource, [&] {
    // A host that fills the sheet and loads its view in one turn: the rows
    // it added take their places first, so the selection and the scroll
    // position land on the rows the user will see.
    if (FoldOpen()) CloseFold();
    if (state.nameWidth >= 0) SetNameWidth(state.nameWidth);
    if (state.descriptionHeight >= 0) SetDescriptionHeight(state.descriptionHeight);
    bool changed = false;
    for (const auto& [caption, expanded] : state.categories) {
      const CategoryRef category = categories_->Find(caption);
      if (!category || category->Expanded() == expanded) continue;
      category->SetExpanded(expanded);
      changed = true;
    }
    if (changed) Refresh();
    ObjectRef selected;
    if (!state.selectedProperty.empty()) {
      selected = Properties(Variant(state.selectedProperty));
    } else if (!state.selectedCategory.empty()) {
      selected = categories_->Find(state.selectedCategory);
    }
    if (selected) {
      HideEditors();
      const int32_t row = IsProperty(selected.get()) ? static_cast<TProperty&>(*selected).Row()
                                                     : static_cast<TCategory&>(*selected).Row();
      fGrid()->SetRow(row);
      Hilite(row);
      if (IsProperty(selected.get())) UpdateDescriptionPane();
      FollowSelectionThroughFilter();  // a row the filter hides is not selected until it shows
    }
    if (state.topRow >= 0 && state.topRow < fGrid()->Rows()) fGrid()->SetTopRow(state.topRow);
  });
}

}  // namespace propsheet
