/*
 * Turns mouse events on the grid view into a new width for the sheet's name column. The event
 * filter sees the view's events first: those it uses return true and stop there, the rest go on to
 * the view. A press near the line starts a drag, moves shift only the guide widget, and the
 * release sets the width once, in twips, through Guarded, so that an Error from the sheet is
 * reported rather than thrown through Qt. DividerX gives the line's place both to the hit test and
 * to the guide. FittedNameWidth stands apart from the drag and measures the name texts for a
 * double click.
 */
#include "qt/column_divider.h"

#include <QFontMetrics>
#include <QMouseEvent>
#include <QWidget>
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/grid/grid.h"
#include "qt/control_binding.h"
#include "qt/grid_view.h"
#include "qt/qt_convert.h"
#include "sheet/property_sheet.h"

namespace propsheet {

namespace {

// How near the line the pointer takes it, and the narrowest either column may become.
constexpr int kGrabPx = 3;
constexpr int kMinColumnPx = 16;

}  // namespace

// The view is the QObject parent and so deletes the divider; the sheet and the hosts are held by
// reference and must outlive it.
ColumnDivider::ColumnDivider(TPropertySheet& sheet, GridView& view, const WidgetHosts& hosts)
    : QObject(&view), sheet_(sheet), view_(view), hosts_(hosts) {
  view_.installEventFilter(this);
}

int ColumnDivider::DividerX() const {
  const Grid& grid = view_.GetGrid();
  if (grid.Rows() == 0 || grid.Cols() <= ValueColumn) return -1;
  return view_.CellOrigin(grid.TopRow(), ValueColumn).x();
}

bool ColumnDivider::OnDivider(int x) const {
  const int divider = DividerX();
  // The -1 of DividerX has to be ruled out first: with no rows, an x of 2 would otherwise count as
  // 3 pixels from the line. For a divider at 100, 97 to 103 hit.
  return divider >= 0 && std::abs(x - divider) <= kGrabPx;
}

int ColumnDivider::ClampedX(int x) const {
  const int nameLeft = view_.CellOrigin(view_.GetGrid().TopRow(), NameColumn).x();
  // The upper bound is raised to the lower one where needed, since std::clamp is undefined with
  // crossed bounds. With nameLeft 0, a view 200 wide allows 16 to 184, and one 20 wide gives 16
  // for any x.
  return std::clamp(x, nameLeft + kMinColumnPx, std::max(nameLeft + kMinColumnPx, view_.width() - kMinColumnPx));
}

void ColumnDivider::SetNameWidthAt(int x) {
  const int nameLeft = view_.CellOrigin(view_.GetGrid().TopRow(), NameColumn).x();
  // The width counts from the name column's left edge, not the view's: at 15 twips a pixel,
  // nameLeft 10 and x 110 give 1500.
  const double twips = (ClampedX(x) - nameLeft) * view_.GetGrid().System().TwipsPerPixelX();
  hosts_.Guarded([&] { sheet_.SetNameWidth(static_cast<float>(twips)); });
}

void ColumnDivider::ShowSizingPointer(bool shown) {
  if (shown == pointerShown_) return;
  pointerShown_ = shown;
  if (shown) view_.setCursor(Qt::SplitHCursor);
  else view_.unsetCursor();
}

bool ColumnDivider::eventFilter(QObject* watched, QEvent* event) {
  if (watched != &view_) return false;
  switch (event->type()) {
    case QEvent::MouseMove: {
      const int x = static_cast<int>(static_cast<QMouseEvent*>(event)->position().x());
      if (dragging_) {
        guide_->move(ClampedX(x), 0);
        return true;
      }
      // Without a held button Qt sends moves only while the view tracks the mouse.
      ShowSizingPointer(OnDivider(x));
      return false;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const int x = static_cast<int>(mouse->position().x());
      if (mouse->button() != Qt::LeftButton || !OnDivider(x)) return false;
      // Made at the first press and kept hidden between drags. The view owns it, and it lets mouse
      // events through to the view, where this filter sees them.
      if (!guide_) {
        guide_ = new QWidget(&view_);
        guide_->setAttribute(Qt::WA_TransparentForMouseEvents);
        guide_->setAutoFillBackground(true);
        guide_->setBackgroundRole(QPalette::Text);
      }
      dragging_ = true;
      pressX_ = x;
      // The guide starts on the line itself, which may be up to 3 pixels from the press.
      guide_->setGeometry(DividerX(), 0, 1, view_.height());
      guide_->show();
      guide_->raise();
      return true;
    }
    case QEvent::MouseButtonRelease: {
      if (!dragging_) return false;
      dragging_ = false;
      guide_->hide();
      const int x = static_cast<int>(static_cast<QMouseEvent*>(event)->position().x());
      // A click without movement must not change the width: pressed at 102 for a line at 100, it
      // would otherwise widen the column by 2 pixels.
      if (x != pressX_) SetNameWidthAt(x);
      // The line may have moved away from the pointer, so the cursor is decided anew.
      ShowSizingPointer(OnDivider(x));
      return true;
    }
    // Qt sends this in place of the second press, so no drag starts and the release after it goes
    // to the view.
    case QEvent::MouseButtonDblClick: {
      const int x = static_cast<int>(static_cast<QMouseEvent*>(event)->position().x());
      if (!OnDivider(x)) return false;
      hosts_.Guarded([&] { sheet_.SetNameWidth(FittedNameWidth(sheet_, view_)); });
      return true;
    }
    case QEvent::Leave:
      if (!dragging_) ShowSizingPointer(false);
      return false;
    default: return false;
  }
}

float FittedNameWidth(const TPropertySheet& sheet, const GridView& view) {
  const Grid& grid = view.GetGrid();
  const QFont font = ToQFont(*grid.GetFont());
  const QFontMetrics metrics(font);
  // Measuring a name costs microseconds: ASCII names are summed from their
  // letters' advances, and only those within a kerning's reach of the widest
  // sum are measured whole.
  const QFontMetricsF letters(font);
  double advance[128] = {};
  for (int c = 32; c < 127; ++c) advance[c] = letters.horizontalAdvance(QChar(c));
  int widest = 0;
  double widestSum = 0;
  std::vector<std::pair<double, const std::string*>> summed;
  summed.reserve(static_cast<size_t>(sheet.PropertyCount()));
  for (const std::shared_ptr<TCategory>& category : *sheet.Categories()) {
    for (const std::shared_ptr<TProperty>& prop : *category->Properties()) {
      const int32_t row = prop->Row();
      // A property whose row lies outside the grid has no cell to measure.
      if (row < 0 || row >= grid.Rows()) continue;
      const std::string& text = grid.TextMatrix(row, NameColumn);
      double sum = 0;
      bool ascii = true;
      for (unsigned char c : text) {
        if (c >= 127 || c < 32) {
          ascii = false;
          break;
        }
        sum += advance[c];
      }
      if (!ascii) {
        widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(text)));
      } else if (sum > 0) {
        summed.emplace_back(sum, &text);
        widestSum = std::max(widestSum, sum);
      }
    }
  }
  // Kerning can make a text differ from its sum, hence the margin of 2 percent and 4 pixels: with
  // a widest sum of 200, a name of 195 is measured and one of 190 is not.
  const double near = widestSum * 0.98 - 4;
  for (const auto& [sum, text] : summed) {
    if (sum >= near) widest = std::max(widest, metrics.horizontalAdvance(QString::fromStdString(*text)));
  }
  // The grid line counts for at least one pixel, even at a GridLineWidth of 0.
  const int px = widest + 2 * GridView::kTextMarginPx + std::max<int>(1, grid.GridLineWidth());
  return static_cast<float>(px * grid.System().TwipsPerPixelX());
}

}  // namespace propsheet
