/*
 * Presents the property grid to screen readers as a table of two columns. Qt calls the factory for
 * a grid view, and the table it returns creates row and cell objects when a reader asks for them.
 * Those objects hold just a table index and put their questions to the table, which reads the
 * sheet and the grid. Grid updates come in through one handler, which drops the handed-out objects
 * when the shown rows change and then announces new values and a moved selection. Table indexes
 * count shown rows only, so they differ from grid row numbers.
 */
#include "qt/grid_accessible.h"

#include <QAccessibleWidget>
#include <algorithm>
#include <memory>
#include <unordered_map>
#include <vector>

#include "model/category.h"
#include "model/property.h"
#include "platform/grid/grid.h"
#include "qt/grid_view.h"
#include "qt/property_sheet_widget.h"

namespace propsheet {

namespace {

// The table's two columns and the grid columns they show.
constexpr int kColumns = 2;
constexpr int32_t kGridColumnOf[kColumns] = {NameColumn, ValueColumn};

QString Trimmed(const std::string& text) { return QString::fromStdString(text).trimmed(); }

// What a row tells, read from the sheet when asked.
struct RowFacts {
  QString name;
  // Stays empty for a category.
  QString value;
  QString description;
  bool category = false;
  bool expanded = false;
  bool readOnly = false;
  bool selected = false;
};

class GridAccessible;

// A row, or one of its cells (column 0 or 1): a view of a table index that
// reads the sheet on every question, so it never tells a stale value.
class RowPart : public QAccessibleInterface, public QAccessibleTableCellInterface {
 public:
  RowPart(const GridAccessible& table, int row, int column) : table_(table), row_(row), column_(column) {}

  bool isValid() const override;
  // There is no QObject behind a row or cell, so Part registers each one with Qt by hand and keeps
  // its id.
  QObject* object() const override { return nullptr; }
  QAccessibleInterface* childAt(int x, int y) const override;
  QAccessibleInterface* parent() const override;
  QAccessibleInterface* child(int index) const override;
  int childCount() const override { return IsRow() ? kColumns : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override;
  QString text(QAccessible::Text t) const override;
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override;
  QAccessible::Role role() const override { return IsRow() ? QAccessible::Row : QAccessible::Cell; }
  QAccessible::State state() const override;
  void* interface_cast(QAccessible::InterfaceType type) override {
    // The cast to the exact base matters: with two base classes the cell interface sits at another
    // address than the object, and a void pointer can't be adjusted later.
    return type == QAccessible::TableCellInterface && !IsRow() ? static_cast<QAccessibleTableCellInterface*>(this)
                                                              : nullptr;
  }

  // QAccessibleTableCellInterface
  bool isSelected() const override;
  QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
  QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
  int columnIndex() const override { return column_; }
  int rowIndex() const override { return row_; }
  int columnExtent() const override { return 1; }
  int rowExtent() const override { return 1; }
  QAccessibleInterface* table() const override;

  // Being -1, it makes column + 1 run from 0 to 2, which the keys in Part rely on.
  static constexpr int kWholeRow = -1;
  bool IsRow() const { return column_ == kWholeRow; }
  int Row() const { return row_; }

 private:
  // The table deletes its parts in its destructor, so this reference doesn't outlive it.
  const GridAccessible& table_;
  // Index among the shown rows, not a grid row number. It goes out of date when rows appear or
  // vanish, which is why the table then drops its parts.
  int row_;
  int column_;
};

// Owns the list of shown rows and the record of parts handed out. Both are caches filled by const
// methods, and both are cleared by Forget.
class GridAccessible : public QAccessibleWidget, public QAccessibleTableInterface {
 public:
  GridAccessible(GridView& view, std::weak_ptr<TPropertySheet> sheet)
      : QAccessibleWidget(&view, QAccessible::Table), grid_(view.GetGrid()), sheet_(std::move(sheet)) {
    // The row current at creation counts as already announced; only a later move raises focus and
    // selection events.
    lastSelected_ = grid_.Row();
    token_ = grid_.Updated.Connect([this](const GridUpdate& change) { OnGridUpdated(change); });
  }
  ~GridAccessible() override {
    // Disconnecting first keeps updates from reaching a table that is being taken down. The parts
    // go next, while the table they refer to still exists.
    grid_.Updated.Disconnect(token_);
    DropParts();
  }

  GridView* View() const { return static_cast<GridView*>(widget()); }

  // ---- QAccessibleInterface -------------------------------------------------
  int childCount() const override { return rowCount(); }
  QAccessibleInterface* child(int index) const override { return Part(index, RowPart::kWholeRow); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    const auto* part = dynamic_cast<const RowPart*>(child);
    // Cells are refused because their parent is the row, not the table.
    return part && part->IsRow() && part->isValid() ? part->Row() : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    // Only the height of the point decides, since a row spans the view's full width.
    const int index = IndexAtY(View()->mapFromGlobal(QPoint(x, y)).y());
    return index < 0 ? nullptr : child(index);
  }
  QAccessibleInterface* focusChild() const override {
    // The grid's current row serves as focus and as selection. It has no index when it is hidden
    // or among the fixed rows, and then there is no focus child.
    const int index = IndexOfGridRow(grid_.Row());
    return index < 0 ? nullptr : child(index);
  }
  QString text(QAccessible::Text t) const override {
    // A name set on the widget wins over this default.
    if (t == QAccessible::Name && View()->accessibleName().isEmpty()) return QObject::tr("Properties");
    return QAccessibleWidget::text(t);
  }
  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
  }

  // ---- QAccessibleTableInterface -------------------------------------------
  QAccessibleInterface* caption() const override { return nullptr; }
  QAccessibleInterface* summary() const override { return nullptr; }
  QAccessibleInterface* cellAt(int row, int column) const override {
    return column >= 0 && column < kColumns ? Part(row, column) : nullptr;
  }
  // At most one row is selected, so this is 0 or 2.
  int selectedCellCount() const override { return selectedRowCount() * kColumns; }
  QList<QAccessibleInterface*> selectedCells() const override {
    QList<QAccessibleInterface*> cells;
    for (int row : selectedRows()) {
      for (int column = 0; column < kColumns; ++column) cells.append(cellAt(row, column));
    }
    return cells;
  }
  QString columnDescription(int column) const override {
    return column == 0 ? QObject::tr("Name") : column == 1 ? QObject::tr("Value") : QString();
  }
  QString rowDescription(int row) const override { return row < rowCount() ? Facts(row).name : QString(); }
  int selectedColumnCount() const override { return 0; }
  int selectedRowCount() const override { return static_cast<int>(selectedRows().size()); }
  int columnCount() const override { return kColumns; }
  int rowCount() const override { return static_cast<int>(Rows().size()); }
  QList<int> selectedColumns() const override { return {}; }
  QList<int> selectedRows() const override {
    const int index = IndexOfGridRow(grid_.Row());
    return index < 0 ? QList<int>{} : QList<int>{index};
  }
  bool isColumnSelected(int) const override { return false; }
  bool isRowSelected(int row) const override { return row >= 0 && row == IndexOfGridRow(grid_.Row()); }
  // The selection is the user's, made with the mouse and keys the sheet handles.
  bool selectRow(int) override { return false; }
  bool selectColumn(int) override { return false; }
  bool unselectRow(int) override { return false; }
  bool unselectColumn(int) override { return false; }
  // Qt passes table model events back to the table they concern, so the reset sent by
  // OnGridUpdated also ends up here. Forgetting twice does no harm.
  void modelChange(QAccessibleTableModelChangeEvent*) override { Forget(); }

  // ---- For the rows and cells ------------------------------------------------
  RowFacts Facts(int index) const {
    RowFacts facts;
    const std::vector<int32_t>& rows = Rows();
    // An index out of range gives empty facts instead of failing.
    if (index < 0 || index >= static_cast<int>(rows.size())) return facts;
    const int32_t row = rows[static_cast<size_t>(index)];
    facts.selected = row == grid_.Row();
    // The sheet may be gone while a reader still holds the table; the name then comes from the
    // grid's own text below.
    const std::shared_ptr<TPropertySheet> sheet = sheet_.lock();
    const ObjectRef object = sheet ? sheet->GetRowObject(row) : nullptr;
    if (auto prop = std::dynamic_pointer_cast<TProperty>(object)) {
      facts.name = QString::fromStdString(prop->Caption());
      facts.description = QString::fromStdString(prop->Description());
      facts.readOnly = prop->ReadOnly();
    } else if (auto category = std::dynamic_pointer_cast<TCategory>(object)) {
      facts.name = QString::fromStdString(category->Caption());
      facts.category = true;
      facts.expanded = category->Expanded();
    } else {
      facts.name = Trimmed(grid_.TextMatrix(row, NameColumn));
    }
    // The value is the text the grid shows, not the property's stored value, so a reader hears
    // what is on the screen.
    if (!facts.category) facts.value = Trimmed(grid_.TextMatrix(row, ValueColumn));
    return facts;
  }
  // A row's rectangle on the screen, or one of its cells'.
  QRect PartRect(int index, int column) const {
    const std::vector<int32_t>& rows = Rows();
    if (index < 0 || index >= static_cast<int>(rows.size())) return {};
    const int32_t row = rows[static_cast<size_t>(index)];
    // The grid measures in twips, the view in pixels. At 15 twips per pixel a row height of 300
    // becomes 20 pixels; fractions are cut off.
    const double perPxX = grid_.System().TwipsPerPixelX();
    const double perPxY = grid_.System().TwipsPerPixelY();
    const int height = static_cast<int>(grid_.RowHeight(row) / perPxY);
    QRect rect;
    if (column == RowPart::kWholeRow) {
      rect = QRect(QPoint(0, View()->CellOrigin(row, 0).y()), QSize(View()->width(), height));
    } else {
      const int32_t gridColumn = kGridColumnOf[column];
      rect = QRect(View()->CellOrigin(row, gridColumn),
                   QSize(static_cast<int>(grid_.ColWidth(gridColumn) / perPxX), height));
    }
    return QRect(View()->mapToGlobal(rect.topLeft()), rect.size());
  }
  bool OnScreen(int index) const {
    const QRect rect = PartRect(index, RowPart::kWholeRow);
    // A row that is only partly in view counts as on the screen.
    return rect.intersects(QRect(View()->mapToGlobal(QPoint(0, 0)), View()->size()));
  }
  QAccessibleInterface* Part(int row, int column) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    // Each row takes three keys in a run. Row 2 has 6 for the whole row, 7 for its name cell and 8
    // for its value cell; row 3 starts at 9. Dividing by 3 gives the row back, and a remainder of
    // 0 marks a whole row.
    const int64_t key = static_cast<int64_t>(row) * (kColumns + 1) + column + 1;
    auto found = parts_.find(key);
    if (found != parts_.end()) {
      // Looked up by id, not by a kept pointer, because Qt owns registered interfaces and may have
      // deleted this one.
      if (QAccessibleInterface* part = QAccessible::accessibleInterface(found->second)) return part;
      parts_.erase(found);  // Qt let it go (its cache is being emptied)
    }
    auto* part = new RowPart(*this, row, column);
    parts_.emplace(key, QAccessible::registerAccessibleInterface(part));
    return part;
  }
  QAccessibleInterface* Table() const { return const_cast<GridAccessible*>(this); }

 private:
  // The grid rows shown, in order, from the sheet's first row below the fixed ones.
  const std::vector<int32_t>& Rows() const {
    if (rowsStale_) {
      rows_.clear();
      for (int32_t row = grid_.FixedRows(); row < grid_.Rows(); ++row) {
        // A height of 0 means a hidden row. With heights 300, 0, 300 in grid rows 1 to 3 the list
        // is {1, 3}, and grid row 3 has table index 1.
        if (grid_.RowHeight(row) > 0) rows_.push_back(row);
      }
      rowsStale_ = false;
    }
    return rows_;
  }
  int IndexOfGridRow(int32_t row) const {
    const std::vector<int32_t>& rows = Rows();
    // The list is built in ascending order, which the binary search needs. With {1, 3}, row 2
    // lands on 3, doesn't match and gives -1.
    const auto found = std::lower_bound(rows.begin(), rows.end(), row);
    return found != rows.end() && *found == row ? static_cast<int>(found - rows.begin()) : -1;
  }
  int IndexAtY(int y) const {
    const std::vector<int32_t>& rows = Rows();
    // Starts at the first shown row at or after the grid's top row, so rows scrolled off above
    // aren't measured. The search stops at the first row that begins below the point.
    for (int index = std::max(0, IndexAtOrAfter(grid_.TopRow())); index < static_cast<int>(rows.size()); ++index) {
      const QRect rect = PartRect(index, RowPart::kWholeRow);
      const int top = View()->mapFromGlobal(rect.topLeft()).y();
      if (top > y) break;
      if (y < top + rect.height()) return index;
    }
    return -1;
  }
  int IndexAtOrAfter(int32_t row) const {
    const std::vector<int32_t>& rows = Rows();
    return static_cast<int>(std::lower_bound(rows.begin(), rows.end(), row) - rows.begin());
  }
  // Rows moved, appeared or vanished. A layout change (heights, widths)
  // counts only when it showed or hid rows.
  bool RowsChanged(const GridUpdate& change) const {
    if (change.what & GridUpdate::kRows) return true;
    if (!(change.what & GridUpdate::kLayout)) return false;
    // Without a current list there is nothing to compare with, so the change is taken as real.
    if (rowsStale_) return true;
    // Copied because Rows() rebuilds the same vector in place. The rebuild also leaves the list
    // fresh, so OnGridUpdated sees that rows had been read.
    const std::vector<int32_t> before = rows_;
    rowsStale_ = true;
    return Rows() != before;
  }
  // Every row and cell handed out goes, and readers are told to ask again.
  void Forget() {
    rowsStale_ = true;
    DropParts();
  }
  void DropParts() {
    if (parts_.empty()) return;  // as on every add of a fill no reader looks at
    std::unordered_map<int64_t, QAccessible::Id> parts;
    // The map is emptied before the first deletion, so a lookup made meanwhile can't find an id
    // that is on its way out.
    parts.swap(parts_);
    for (const auto& [key, id] : parts) QAccessible::deleteAccessibleInterface(id);
  }
  bool Handed(int row, int column) const {
    return parts_.count(static_cast<int64_t>(row) * (kColumns + 1) + column + 1) > 0;
  }

  // The order matters: stale parts go first, so that the value and selection events below refer to
  // rows by their new indexes.
  void OnGridUpdated(const GridUpdate& change) {
    if (RowsChanged(change)) {
      // A reader that has asked for no row since the last reset is told
      // nothing new by another (a fill changes the rows once per add).
      const bool askedSinceReset = !rowsStale_ || !parts_.empty();
      Forget();
      if (askedSinceReset) {
        QAccessibleTableModelChangeEvent reset(View(), QAccessibleTableModelChangeEvent::ModelReset);
        QAccessible::updateAccessibility(&reset);
      }
    }
    // No guard on QAccessible::isActive(): this interface exists only once
    // something asked for it, and what it announces is cheap to make.
    if (change.what & GridUpdate::kCells) AnnounceValues(change);
    // A selection update can arrive with the row unchanged, and that is not announced again.
    if ((change.what & GridUpdate::kSelection) && grid_.Row() != lastSelected_) {
      lastSelected_ = grid_.Row();
      const int index = IndexOfGridRow(lastSelected_);
      // The row is remembered even when it is hidden, but there is no part to announce.
      if (index < 0) return;
      QAccessibleEvent focus(child(index), QAccessible::Focus);
      QAccessible::updateAccessibility(&focus);
      QAccessibleEvent selection(child(index), QAccessible::Selection);
      QAccessible::updateAccessibility(&selection);
    }
  }
  // A value shown anew, for each row a reader has been told of.
  void AnnounceValues(const GridUpdate& change) {
    // A first row greater than the last stands for the whole grid. A range of 4 to 6 touches just
    // the grid rows 4, 5 and 6.
    const bool allRows = change.firstRow > change.lastRow;
    // Gathered before announcing, since child() and cellAt() may add or erase entries in parts_
    // and upset a loop over it.
    std::vector<int> rows;
    for (const auto& [key, id] : parts_) {
      const int row = static_cast<int>(key / (kColumns + 1));
      // Keeps whole rows only: key 6 passes as row 2, while 7 and 8 are its cells.
      if (key % (kColumns + 1) != 0 || row >= rowCount()) continue;
      const int32_t gridRow = Rows()[static_cast<size_t>(row)];
      if (allRows || (gridRow >= change.firstRow && gridRow <= change.lastRow)) rows.push_back(row);
    }
    for (int row : rows) {
      const QString value = Facts(row).value;
      QAccessibleValueChangeEvent event(child(row), value);
      QAccessible::updateAccessibility(&event);
      // Asks first because cellAt would create the cell, and a reader that never took it needs no
      // event.
      if (Handed(row, 1)) {
        QAccessibleValueChangeEvent cell(cellAt(row, 1), value);
        QAccessible::updateAccessibility(&cell);
      }
    }
  }

  Grid& grid_;
  // Weak, so that a reader holding the table doesn't keep the sheet alive.
  std::weak_ptr<TPropertySheet> sheet_;
  Event<const GridUpdate&>::Token token_;
  int32_t lastSelected_ = -1;
  mutable std::vector<int32_t> rows_;
  mutable bool rowsStale_ = true;
  // Rows (column kWholeRow) and cells handed out, by row * 3 + column + 1.
  mutable std::unordered_map<int64_t, QAccessible::Id> parts_;
};

// ---- RowPart ------------------------------------------------------------------

bool RowPart::isValid() const { return table_.isValid() && row_ < table_.rowCount(); }

QAccessibleInterface* RowPart::parent() const {
  // The tree has three levels: a cell's parent is its row, and a row's parent is the table.
  return IsRow() ? table_.Table() : table_.Part(row_, kWholeRow);
}

QAccessibleInterface* RowPart::table() const { return table_.Table(); }

QAccessibleInterface* RowPart::child(int index) const {
  return IsRow() && index >= 0 && index < kColumns ? table_.Part(row_, index) : nullptr;
}

int RowPart::indexOfChild(const QAccessibleInterface* child) const {
  const auto* cell = dynamic_cast<const RowPart*>(child);
  return IsRow() && cell && !cell->IsRow() && cell->row_ == row_ ? cell->column_ : -1;
}

QAccessibleInterface* RowPart::childAt(int x, int y) const {
  // A cell has no children, so for one the loop doesn't run and the answer is null.
  for (int column = 0; IsRow() && column < kColumns; ++column) {
    if (table_.PartRect(row_, column).contains(x, y)) return child(column);
  }
  return nullptr;
}

QString RowPart::text(QAccessible::Text t) const {
  if (!isValid()) return {};
  const RowFacts facts = table_.Facts(row_);
  switch (t) {
    // For a property Width showing 100, the row gives the name Width and value 100, the first cell
    // the name Width and no value, and the second cell 100 for both.
    case QAccessible::Name: return column_ == 1 ? facts.value : facts.name;
    case QAccessible::Value: return column_ == 0 ? QString() : facts.value;
    case QAccessible::Description: return facts.description;
    default: return {};
  }
}

QRect RowPart::rect() const { return isValid() ? table_.PartRect(row_, column_) : QRect(); }

QAccessible::State RowPart::state() const {
  QAccessible::State state;
  if (!isValid()) {
    state.invalid = true;
    return state;
  }
  const RowFacts facts = table_.Facts(row_);
  state.selectable = true;
  state.focusable = true;
  state.selected = facts.selected;
  // Focus follows selection, matching the pair of events sent when the current row moves.
  state.focused = facts.selected;
  state.offscreen = !table_.OnScreen(row_);
  // A category is reported as expandable and as neither read-only nor editable.
  if (facts.category) {
    state.expandable = true;
    state.expanded = facts.expanded;
    state.collapsed = !facts.expanded;
  } else if (facts.readOnly) {
    state.readOnly = true;
  } else {
    state.editable = true;
  }
  return state;
}

bool RowPart::isSelected() const { return table_.isRowSelected(row_); }

QAccessibleInterface* MakeGridAccessible(const QString&, QObject* object) {
  auto* view = qobject_cast<GridView*>(object);
  auto* sheetWidget = view ? qobject_cast<PropertySheetWidget*>(view->parentWidget()) : nullptr;
  // Null for other objects, or for a grid view outside a sheet widget, leaves Qt to try its other
  // factories.
  return sheetWidget ? new GridAccessible(*view, sheetWidget->SheetRef()) : nullptr;
}

}  // namespace

void InstallGridAccessibility() {
  // The static initializer runs once, so repeated calls don't install the factory again.
  static const bool installed = [] {
    QAccessible::installFactory(MakeGridAccessible);
    return true;
  }();
  (void)installed;
}

}  // namespace propsheet
