// Rows a batch added, laid out in the order the sheet lists their objects
// before the batch's rebuild paints them. Until then such a row holds only
// its item and its object's handle, so rows of one kind are alike: giving the
// k-th object row k moves no cells, and the sort after painting finds the
// rows in order, where it would otherwise move every row to another place.
#include <algorithm>
#include <string_view>
#include <type_traits>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/grid/grid.h"
#include "platform/grid/internal/grid_painter.h"
#include "sheet/entries_ahead.h"
#include "sheet/property_sheet.h"

namespace propsheet {
namespace {

// Calls visit with each category and property in the order the sheet lists
// them, until it returns false; true when it visited them all.
template <class Visit>
bool VisitListed(const TCategories& categories, Visit visit) {
  for (const auto& category : categories) {
    if (!visit(*category)) return false;
    EntriesAhead ahead(*category->Properties());
    for (const auto& prop : *category->Properties()) {
      ahead.Step();
      if (!visit(*prop)) return false;
    }
  }
  return true;
}

}  // namespace

bool TPropertySheet::LayOutAddedRows() {
  Grid& g = *fGrid();
  const int32_t rows = g.Rows();
  if (rows == 0 || !g.RowsAsAdded()) return false;
  const auto count = static_cast<size_t>(rows);
  // A row left by an entry taken out of its list is seen without a pass
  // over the objects.
  size_t listed = static_cast<size_t>(categories_->Count());
  for (const auto& category : *categories_) listed += static_cast<size_t>(category->Properties()->Count());
  if (listed != count) return false;
  // The row each listed object had; every row must hold exactly one of them.
  std::vector<int32_t> from;
  from.reserve(count);
  std::vector<bool> taken(count);
  std::vector<int32_t> categoryRows;  // where the categories go, ascending
  int32_t selected = selectedRow_;    // the selected row follows its object
  // Each object is given its row as it is checked: one pass over objects
  // that lie all over memory. A check that fails puts the rows back.
  const auto give = [&](auto& object) {
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(object)>, TProperty>) {
      // Painting a row whose text host code makes runs that code, which
      // would see the rows in an order no rebuild left them in.
      if (AsksHostForDisplay(object) || object.ValueRef().IsObject()) return false;
    }
    const int32_t row = object.Row();
    if (row < 0 || row >= rows || taken[static_cast<size_t>(row)]) return false;
    if (static_cast<uint32_t>(g.RowData(row)) != HandleOf(object)) return false;
    taken[static_cast<size_t>(row)] = true;
    const auto to = static_cast<int32_t>(from.size());
    if constexpr (std::is_same_v<std::remove_cvref_t<decltype(object)>, TCategory>) categoryRows.push_back(to);
    if (row == selectedRow_) selected = to;
    object.SetRow(to);
    from.push_back(row);
    return true;
  };
  if (!VisitListed(*categories_, give)) {
    size_t k = 0;
    VisitListed(*categories_, [&](auto& object) {
      if (k == from.size()) return false;
      object.SetRow(from[k++]);
      return true;
    });
    return false;
  }

  // RowData and MergeRow travel with their objects, and a row that holds a
  // category now and did not, or the other way round, takes the item of
  // what it holds.
  g.TakeRowDataFrom(from);
  std::vector<bool> heldCategory(count);
  for (const int32_t to : categoryRows) heldCategory[static_cast<size_t>(from[static_cast<size_t>(to)])] = true;
  for (const int32_t to : categoryRows) {
    if (!heldCategory[static_cast<size_t>(to)]) WriteRowItem(to, kCategoryRowItem);
  }
  for (const int32_t to : categoryRows) {
    const int32_t held = from[static_cast<size_t>(to)];
    if (!std::binary_search(categoryRows.begin(), categoryRows.end(), held)) WriteRowItem(held, kPropertyRowItem);
  }
  selectedRow_ = selected;
  return true;
}

void TPropertySheet::WriteRowItem(int32_t row, std::string_view item) {
  GridPainter paint(*fGrid());
  for (int32_t col = 0; col < fGrid()->Cols(); ++col) {
    const size_t tab = item.find('\t');
    paint.Text(row, col, item.substr(0, tab));
    item = tab == std::string_view::npos ? std::string_view() : item.substr(tab + 1);
  }
}

}  // namespace propsheet
