/*
 * Draws a retained grid into a Qt widget and hands the user's input back to it. Grid updates
 * gather in pending_ and scrollBarStale_ until one queued Sync lines up the scroll bar and asks Qt
 * to repaint the region they touch. paintEvent passes that region to PaintFrame, which finds the
 * merged blocks in it and has PaintBlock draw them. Input takes the opposite way: mouse positions
 * turn from pixels into twips, the grid's unit, and reach the grid inside binding_->Guard.
 */
#include "qt/grid_view.h"

#include <QHelpEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QToolTip>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/system/colors.h"
#include "platform/system/font.h"
#include "qt/banded_scroll_bar.h"
#include "qt/control_binding.h"
#include "qt/qt_convert.h"
#include "qt/qt_system_colors.h"

namespace propsheet {

namespace {

// Alignment codes 0..8: column of three (left, centre, right) by row of three
// (top, centre, bottom).
Qt::Alignment AlignmentOf(int16_t code) {
  // The quotient picks the column and the remainder the row: code 5 gives 5 / 3 = 1 and 5 % 3 = 2,
  // so centre and bottom. A code outside 0..8 falls back to 1, left and vertically centred;
  // PaintBlock handles its special codes 9 and 10 before it calls this.
  static constexpr Qt::AlignmentFlag kHorizontal[] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
  static constexpr Qt::AlignmentFlag kVertical[] = {Qt::AlignTop, Qt::AlignVCenter, Qt::AlignBottom};
  if (code < 0 || code > 8) code = 1;
  return kHorizontal[code / 3] | kVertical[code % 3];
}

bool LooksNumeric(const std::string& text) {
  bool ok = false;
  QString::fromStdString(text).trimmed().toDouble(&ok);
  return ok;
}

// Starts from the grid's font and lays over it just the attributes the cell sets, so an unset one
// follows the grid. A size of 0 or less is passed over, as Qt accepts only positive point sizes.
QFont CellFont(const Font& gridFont, const CellStyle& style) {
  QFont font = ToQFont(gridFont);
  if (style.fontName) font.setFamily(ResolveFontFamily(*style.fontName));
  if (style.fontSize && *style.fontSize > 0) font.setPointSizeF(*style.fontSize);
  if (style.fontBold) font.setBold(*style.fontBold);
  if (style.fontItalic) font.setItalic(*style.fontItalic);
  if (style.fontUnderline) font.setUnderline(*style.fontUnderline);
  if (style.fontStrikethrough) font.setStrikeOut(*style.fontStrikethrough);
  return font;
}

}  // namespace

GridView::GridView(Grid& grid, const WidgetHosts& hosts, QWidget* parent)
    : QWidget(parent), grid_(grid), scrollBar_(new BandedScrollBar(Qt::Vertical, this)) {
  setObjectName(QString::fromStdString(grid.Name()));
  setFocusPolicy(Qt::StrongFocus);
  // Without tracking, Qt reports moves only while a button is down, and the grid would miss plain
  // hovering.
  setMouseTracking(true);
  // PaintFrame fills the whole widget first, so Qt need not erase it before a paint. A change that
  // leaves pixels unpainted would show stale content there.
  setAttribute(Qt::WA_OpaquePaintEvent);
  scrollBar_->setFocusPolicy(Qt::NoFocus);
  scrollBar_->hide();
  connect(scrollBar_, &QScrollBar::valueChanged, this, [this](int value) {
    // SyncScrollBar sets the range and value itself; without the flag those changes would return
    // to the grid as scrolling by the user.
    if (!syncingScrollBar_) binding_->Guard([&] { grid_.UserScroll(value); });
  });
  updatedToken_ = grid_.Updated.Connect([this](const GridUpdate& change) { OnGridUpdated(change); });
  binding_ = std::make_unique<ControlBinding>(grid_, *this, hosts, [this](ControlChange change) {
    // A tip already on screen over this widget follows a change of its text at once; otherwise the
    // next ToolTip event reads the new text.
    if (change == ControlChange::Appearance && QToolTip::isVisible() && underMouse()) {
      const QString tip = QString::fromStdString(grid_.ToolTipText());
      if (tip.isEmpty()) QToolTip::hideText();
      else QToolTip::showText(QCursor::pos(), tip, this);
    }
    if (change == ControlChange::Geometry || change == ControlChange::Visibility) SyncScrollBar();
  });
  // Comes after binding_ is assigned, because the event handlers and the scroll bar's slot go
  // through that pointer.
  binding_->SyncAll();
}

// The grid is only referenced here and may live on, so the handler that captured this has to be
// taken off it.
GridView::~GridView() { grid_.Updated.Disconnect(updatedToken_); }

void GridView::SetColorGroup(QPalette::ColorGroup group) {
  if (group == colorGroup_) return;
  colorGroup_ = group;
  update();
}

QColor GridView::Shown(int32_t color, const QColor& fallback) const {
  return ShownColor(color, palette(), colorGroup_, fallback);
}

void GridView::MatchPictureBackground(QImage& image, int32_t back) const {
  // The picture already holds the active colour, so there is nothing to replace in the active
  // group, nor behind a fixed colour that no palette group alters.
  if (colorGroup_ == QPalette::Active || !IsSystemColor(back)) return;
  const QRgb baked = ToQColor(back).rgb();
  const QRgb shown = Shown(back, Qt::white).rgb();
  if (baked == shown) return;
  for (int y = 0; y < image.height(); ++y) {
    // Each line is read as 32-bit pixels, so the image must be in such a format. The comparison is
    // exact and includes alpha, which rgb() sets to 255: blended shades near the background colour
    // stay as they are.
    auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
    for (int x = 0; x < image.width(); ++x) {
      if (line[x] == baked) line[x] = shown;
    }
  }
}

// Rounds to the nearest pixel: at 15 twips a pixel, 100 twips are 6.67 and become 7.
int GridView::PxX(double twips) const { return static_cast<int>(std::lround(twips / grid_.System().TwipsPerPixelX())); }
int GridView::PxY(double twips) const { return static_cast<int>(std::lround(twips / grid_.System().TwipsPerPixelY())); }
double GridView::TwipsX(double px) const { return px * grid_.System().TwipsPerPixelX(); }
double GridView::TwipsY(double px) const { return px * grid_.System().TwipsPerPixelY(); }

int GridView::RowTopPx(int32_t row) const {
  const int32_t fixed = grid_.FixedRows();
  // Fixed rows stay in place and the others slide under them by the height scrolled away. With one
  // fixed row, rows of 240 twips and TopRow 5, row 6 lies at 240 + 1440 - 1200 = 480 twips, which
  // is 32 pixels at 15 twips each, plus the border. A row above TopRow still gets a position, one
  // that overlaps the fixed rows or lies higher, so callers decide what is visible.
  const int64_t top = row < fixed ? grid_.RowPos(row)
                                  : grid_.RowPos(fixed) + grid_.RowPos(row) - grid_.RowPos(grid_.TopRow());
  return BorderPx() + PxY(static_cast<double>(top));
}

QPoint GridView::CellOrigin(int32_t row, int32_t col) const {
  double left = 0;
  for (int32_t c = 0; c < col; ++c) left += grid_.ColWidth(c);
  return QPoint(BorderPx() + PxX(left), RowTopPx(row));
}

void GridView::OnGridUpdated(const GridUpdate& change) {
  constexpr uint32_t kEverything = GridUpdate::kScroll | GridUpdate::kAppearance;
  constexpr uint32_t kShape = GridUpdate::kRows | GridUpdate::kLayout;
  if (change.what & (kEverything | kShape)) scrollBarStale_ = true;
  // The view draws no selection of its own: a move of the current cell alone
  // shows nothing until the sheet writes the highlight into the cells.
  if (change.what & kEverything || ((change.what & GridUpdate::kCells) && change.firstRow > change.lastRow)) {
    // Cells reported with an empty row range name no rows, so they too repaint everything. Outside
    // a hold update() can be called directly, since Qt merges repeated requests into one paint.
    if (SyncHeld()) pending_.everything = true;
    else update();
  } else {
    // Gathered until the turn of the loop: a fill reports every row it adds.
    if (change.what & kShape) pending_.layoutFrom = std::min(pending_.layoutFrom, change.layoutFrom);
    if (change.what & GridUpdate::kCells) {
      // The changes merge into one span, not a list: rows 3 and 40 reported in one turn repaint
      // 3..40. The starting values, INT32_MAX and -1, let the first report set both ends.
      pending_.firstRow = std::min(pending_.firstRow, change.firstRow);
      pending_.lastRow = std::max(pending_.lastRow, change.lastRow);
    }
  }
  // Needed even after a direct update(), because the scroll bar is brought in line in Sync.
  QueueSync();
}

void GridView::QueueSync() {
  if (syncQueued_) return;
  syncQueued_ = true;
  // The queued call is tied to this object, so Qt drops it if the view is destroyed first.
  QMetaObject::invokeMethod(this, [this] { Sync(); }, Qt::QueuedConnection);
}

void GridView::Sync() {
  // Cleared before anything else: the retry below could not queue itself while the flag was set,
  // and an update arriving during this run needs a turn of its own.
  syncQueued_ = false;
  if (SyncHeld()) {
    // pending_ stays untouched during the hold and goes on gathering, so the later turn repaints
    // all of it.
    QueueSync();
    return;
  }
  if (scrollBarStale_) SyncScrollBar();
  // Emptied before it is used, so that changes reported from here on start a new set and are not
  // wiped out.
  const PendingRepaint pending = std::exchange(pending_, PendingRepaint{});
  if (pending.everything) {
    update();
    return;
  }
  QRegion region;
  // A layout change shifts whatever lies below it, hence the stretch to the bottom. The second
  // argument has no effect on the region in that mode.
  if (pending.layoutFrom != PendingRepaint::kNone) region += RowsRegion(pending.layoutFrom, pending.layoutFrom, true);
  if (pending.firstRow <= pending.lastRow) region += RowsRegion(pending.firstRow, pending.lastRow, false);
  if (!region.isEmpty()) update(region);
}

std::vector<double> GridView::ColumnLefts() const {
  const int32_t cols = grid_.Cols();
  // One entry more than there are columns, so lefts[c + 1] is the right edge of column c. The sums
  // stay in twips until use: three columns of 100 at 15 twips a pixel end at 7, 13 and 20, where
  // rounding each width first would end at 21.
  std::vector<double> lefts(static_cast<size_t>(cols) + 1, 0);
  for (int32_t c = 0; c < cols; ++c) lefts[c + 1] = lefts[c] + grid_.ColWidth(c);
  return lefts;
}

QRegion GridView::RowsRegion(int32_t first, int32_t last, bool toBottom) const {
  const int32_t rows = grid_.Rows();
  const int border = BorderPx();
  // The last pixel row inside the cells, counted inclusively like the other bottoms in this
  // method.
  const int clientBottom = border + PxY(grid_.ClientHeight()) - 1;
  // The neighbours count because a new value may join or split their blocks. If row 5 changes and
  // the block of row 4 began at row 2, that column is repainted from row 2. The clamp keeps both
  // neighbours valid at the ends of the grid.
  const int32_t above = std::clamp(first - 1, 0, std::max(rows - 1, 0));
  const int32_t below = std::clamp(last + 1, 0, std::max(rows - 1, 0));
  // Rows gone (after a shrink) leave their place to the background.
  auto top = [&](int32_t row) { return row < rows ? RowTopPx(row) : RowTopPx(rows - 1) + PxY(grid_.RowHeight(rows - 1)); };
  auto bottom = [&](int32_t row) { return row < rows ? RowTopPx(row) + PxY(grid_.RowHeight(row)) - 1 : clientBottom; };
  // Must come before either lambda is called, as with no rows they would ask for row -1.
  if (rows == 0) return QRegion(rect());
  QRegion region;
  // After a shrink to 6 rows with a change from row 8, first becomes 6, and top(6) is the lower
  // edge of row 5: the vacated space is repainted.
  const int y1 = top(std::min(first, rows));
  const int y2 = toBottom ? clientBottom : bottom(std::min(last, rows - 1));
  if (y1 <= clientBottom && y2 >= y1) region += QRect(0, y1, width(), y2 - y1 + 1);
  const std::vector<double> lefts = ColumnLefts();
  for (int32_t c = 0; c < grid_.Cols(); ++c) {
    if (grid_.MergeCells() == Grid::kMergeNever || !grid_.MergeCol(c)) continue;  // the band covers its cells
    const int blockTop = RowTopPx(grid_.MergedRange(above, c).row1);
    const int blockBottom = toBottom ? clientBottom : bottom(grid_.MergedRange(below, c).row2);
    if (blockTop > clientBottom || blockBottom < border) continue;
    const int x1 = border + PxX(lefts[c]);
    const int x2 = border + PxX(lefts[c + 1]);
    if (x2 > x1 && blockBottom >= blockTop) region += QRect(x1, blockTop, x2 - x1, blockBottom - blockTop + 1);
  }
  // The cells only: the scroll bar beside them repaints nothing for a row.
  return region & QRect(border, border, PxX(grid_.ClientWidth()), std::max(0, clientBottom - border + 1));
}

QScrollBar* GridView::VerticalScrollBar() {
  // Does not wait for the queued Sync or for the end of a hold. The gathered repaints stay
  // pending.
  if (scrollBarStale_) SyncScrollBar();
  return scrollBar_;
}

void GridView::SyncScrollBar() {
  scrollBarStale_ = false;
  const bool shown = grid_.Rows() > 0 && grid_.HasVerticalScrollBar();
  const int border = BorderPx();
  const int extent = grid_.System().Metrics().vertical_scroll_bar_width;
  scrollBar_->setGeometry(width() - border - extent, border, extent, std::max(0, height() - 2 * border));
  // Held over both setRange and setValue, since a narrower range can also move the value and emit
  // valueChanged.
  syncingScrollBar_ = true;
  if (shown) {
    const int32_t fixed = grid_.FixedRows();
    // The bar counts in rows, from the first row that scrolls. The lower bound keeps the range
    // valid when MaxTopRow is less than the fixed rows.
    scrollBar_->setRange(fixed, std::max(fixed, grid_.MaxTopRow()));
    const int32_t rowPx = std::max(1, PxY(Grid::kDefaultRowHeight));
    // A page is the number of default-height rows that fit: 200 pixels with rows of 16 give 12.
    // Both limits of 1 matter, one against a division by 0 and one so that a page moves at all.
    scrollBar_->setPageStep(std::max(1, PxY(grid_.ClientHeight()) / rowPx));
    scrollBar_->setValue(grid_.TopRow());
  }
  syncingScrollBar_ = false;
  // The bar takes its room from the cells, or gives it back.
  if (scrollBar_->isVisibleTo(this) != shown) update();
  scrollBar_->setVisible(shown);
}

void GridView::paintEvent(QPaintEvent* event) {
  QPainter painter(this);
  binding_->Guard([&] { PaintFrame(painter, event->region()); });
}

void GridView::PaintFrame(QPainter& painter, const QRegion& exposed) {
  painter.fillRect(rect(), Shown(grid_.BackColorBkg(), palette().color(QPalette::Dark)));
  const int border = BorderPx();
  const QRect client(border, border, PxX(grid_.ClientWidth()), PxY(grid_.ClientHeight()));
  const int32_t rows = grid_.Rows();
  const int32_t cols = grid_.Cols();
  if (rows > 0 && cols > 0) {
    painter.save();
    const QRegion area = exposed & client;
    painter.setClipRegion(area);
    const QRect bounds = area.boundingRect();
    const std::vector<double> colLeft = ColumnLefts();
    // The last row of the merged block already drawn in each column.
    std::vector<int32_t> drawnUpTo(static_cast<size_t>(cols), -1);
    auto paintRow = [&](int32_t r) {
      // Hidden rows have height 0. A merged block that starts on one is still drawn, from its
      // first row with a height.
      if (grid_.RowHeight(r) == 0) return;
      for (int32_t c = 0; c < cols; ++c) {
        if (r <= drawnUpTo[c]) continue;
        const CellRange block = grid_.MergedRange(r, c);
        if (c != block.col1) continue;
        // A block over rows 2..4 sets its columns to 4, so rows 3 and 4 skip them and the block is
        // neither drawn twice nor overpainted by its own cells.
        for (int32_t k = block.col1; k <= block.col2; ++k) drawnUpTo[k] = block.row2;
        // Neighbours take their shared edge from the same rounded sum, so no gap or overlap opens
        // between columns.
        const int x1 = border + PxX(colLeft[block.col1]);
        const int x2 = border + PxX(colLeft[block.col2 + 1]);
        const int y1 = RowTopPx(block.row1);
        const int y2 = RowTopPx(block.row2) + PxY(grid_.RowHeight(block.row2));
        if (x2 <= x1 || y2 <= y1) continue;
        // A QRect made of two points includes both, hence the 1 taken off each far edge.
        const QRect cell(QPoint(x1, y1), QPoint(x2 - 1, y2 - 1));
        // Tested against the region, not its bounding box: with two separate strips exposed, the
        // cells between them are left out.
        if (area.intersects(cell)) PaintBlock(painter, block, cell);
      }
    };
    // Only the rows the exposed area reaches; a merged block that begins
    // above them is drawn from the first of them.
    const int32_t fixed = std::min(grid_.FixedRows(), rows);
    // Fixed rows come first and apart, since scrolling never moves them. The second loop starts at
    // TopRow and passes over the rows scrolled away.
    for (int32_t r = 0; r < fixed; ++r) paintRow(r);
    for (int32_t r = grid_.TopRow(); r < rows; ++r) {
      const int top = RowTopPx(r);
      // Rows only go downwards from here, so the first one below the exposed area ends the loop.
      // An empty area has a bottom of -1 and stops it at once.
      if (top > bounds.bottom()) break;
      if (top + PxY(grid_.RowHeight(r)) > bounds.top()) paintRow(r);
    }
    painter.restore();
  }
  if (border > 0) {
    painter.setPen(palette().color(QPalette::Shadow));
    // Drawn after restore(), as the clip to the cells would cut the frame off. drawRect reaches
    // one pixel past the rectangle's size, hence the adjustment.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
  }
}

void GridView::PaintBlock(QPainter& painter, const CellRange& block, const QRect& rect) {
  // The top left cell supplies style, picture and text for the whole block; what the other merged
  // cells hold is not drawn.
  const CellStyle& style = grid_.CellStyleAt(block.row1, block.col1);
  const bool fixed = block.col1 < grid_.FixedCols() || block.row1 < grid_.FixedRows();
  const int32_t back = style.backColor != CellStyle::kNoColor ? style.backColor
                                                             : (fixed ? grid_.BackColorFixed() : grid_.BackColor());
  const int32_t fore = style.foreColor != CellStyle::kNoColor ? style.foreColor
                                                             : (fixed ? grid_.ForeColorFixed() : grid_.ForeColor());
  painter.fillRect(rect, Shown(back, Qt::white));

  QRect content = rect;
  const int16_t lines = fixed ? grid_.GridLinesFixed() : grid_.GridLines();
  if (lines != 0) {
    const int width = std::max<int>(1, grid_.GridLineWidth());
    const QColor flat = Shown(fixed ? grid_.GridColorFixed() : grid_.GridColor(), Qt::gray);
    // Style 3 puts the light colour on the top and left and the dark one on the right and bottom,
    // which looks raised. Other styles besides 0 and 1 swap the two and look sunken.
    const QColor light = lines == 3 ? palette().color(QPalette::Light) : palette().color(QPalette::Dark);
    const QColor dark = lines == 3 ? palette().color(QPalette::Dark) : palette().color(QPalette::Light);
    // Each cell owns the line at its right and bottom edge.
    const QColor edge = lines == 1 ? flat : dark;
    painter.fillRect(QRect(rect.right() - width + 1, rect.top(), width, rect.height()), edge);
    painter.fillRect(QRect(rect.left(), rect.bottom() - width + 1, rect.width(), width), edge);
    if (lines != 1) {
      // One pixel thick whatever the line width, and shortened by that width so as not to run into
      // the right and bottom lines.
      painter.fillRect(QRect(rect.left(), rect.top(), rect.width() - width, 1), light);
      painter.fillRect(QRect(rect.left(), rect.top(), 1, rect.height() - width), light);
    }
    content.adjust(0, 0, -width, -width);
  }

  painter.save();
  // Intersecting keeps the clip of the exposed area in force; a plain replacement would let the
  // text paint outside it. The restore() at the end lifts this cell's clip before the next one.
  painter.setClipRect(content, Qt::IntersectClip);
  if (style.picture) {
    QImage image = ToQImage(*style.picture);
    MatchPictureBackground(image, back);
    const int16_t align = style.pictureAlignment;
    // Code 9 stretches the picture over the cell and 10 tiles it. The rest place it at its own
    // size, cut off by the clip where it is larger. The text comes later and so lies on top.
    if (align == 9) {
      painter.drawImage(content, image);
    } else if (align == 10) {
      painter.drawTiledPixmap(content, QPixmap::fromImage(image));
    } else {
      const QRect placed = QStyle::alignedRect(Qt::LeftToRight, AlignmentOf(align), image.size(), content);
      painter.drawImage(placed.topLeft(), image);
    }
  }
  const std::string& text = grid_.TextMatrix(block.row1, block.col1);
  if (!text.empty()) {
    painter.setFont(CellFont(*grid_.GetFont(), style));
    painter.setPen(Shown(fore, Qt::black));
    // Alignment 9 depends on the content: "120" goes to the right and "Width" to the left, both
    // vertically centred.
    Qt::Alignment align = style.alignment == 9
                              ? ((LooksNumeric(text) ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter)
                              : AlignmentOf(style.alignment);
    painter.drawText(content.adjusted(kTextMarginPx, 0, -kTextMarginPx, 0), align | Qt::TextSingleLine,
                     QString::fromStdString(text));
  }
  painter.restore();
}

void GridView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The bar's position is worked out from the widget's size, so it is placed at once instead of in
  // a queued Sync.
  SyncScrollBar();
}

void GridView::mousePressEvent(QMouseEvent* event) {
  const double x = TwipsX(event->position().x());
  const double y = TwipsY(event->position().y());
  binding_->Guard([&] {
    if (event->button() == Qt::LeftButton) {
      grid_.UserClickAt(x, y);
    } else {
      // The qualified name calls the Control version directly, so other buttons bypass whatever
      // Grid does with a press of its own.
      grid_.Control::UserMouseDown(ButtonStateOf(event->button()), ShiftStateOf(event->modifiers()),
                                   static_cast<float>(x), static_cast<float>(y));
    }
  });
  event->accept();
}

void GridView::mouseReleaseEvent(QMouseEvent* event) {
  // A left click is complete at its press (the grid raises MouseUp itself).
  if (event->button() != Qt::LeftButton) {
    binding_->Guard([&] {
      grid_.Control::UserMouseUp(ButtonStateOf(event->button()), ShiftStateOf(event->modifiers()),
                                 static_cast<float>(TwipsX(event->position().x())),
                                 static_cast<float>(TwipsY(event->position().y())));
    });
  }
  event->accept();
}

void GridView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first press of the double click was delivered as a click already.
  if (event->button() == Qt::LeftButton && grid_.Enabled()) binding_->Guard([&] { grid_.DblClick(); });
  event->accept();
}

void GridView::mouseMoveEvent(QMouseEvent* event) {
  binding_->Guard([&] {
    // Takes buttons(), the ones held down, because button() is empty for a move.
    grid_.UserMouseMove(ButtonStateOf(event->buttons()), ShiftStateOf(event->modifiers()),
                        static_cast<float>(TwipsX(event->position().x())),
                        static_cast<float>(TwipsY(event->position().y())));
  });
}

int32_t GridView::VisibleRowFrom(int32_t row, int step) const {
  // With rows 5 and 6 at height 0, a step of 1 from row 4 returns 7. Fixed rows are never returned
  // as a find.
  for (int32_t r = row + step; r >= grid_.FixedRows() && r < grid_.Rows(); r += step) {
    if (grid_.RowHeight(r) > 0) return r;
  }
  return row;
}

void GridView::wheelEvent(QWheelEvent* event) {
  const int notches = event->angleDelta().y() / 120;
  if (notches == 0 || grid_.Rows() == 0) return;
  int32_t target = grid_.TopRow();
  const int step = notches > 0 ? -1 : 1;
  // Three rows a notch, counting only those with a height: a delta of 240 is two notches and goes
  // up six visible rows, however many hidden ones lie between. At an end the target stays put.
  for (int i = 0; i < std::abs(notches) * 3; ++i) target = VisibleRowFrom(target, step);
  binding_->Guard([&] { grid_.UserScroll(target); });
  event->accept();
}

void GridView::keyPressEvent(QKeyEvent* event) {
  binding_->Guard([&] { SendKeyPress(grid_, *event); });
  event->accept();
}

void GridView::keyReleaseEvent(QKeyEvent* event) {
  binding_->Guard([&] { SendKeyRelease(grid_, *event); });
  event->accept();
}

void GridView::focusInEvent(QFocusEvent* event) {
  // The grid draws no focus mark: the focus arriving or leaving repaints nothing.
  event->accept();
  binding_->Guard([&] { binding_->FocusArrived(event->reason()); });
}

void GridView::focusOutEvent(QFocusEvent* event) { event->accept(); }

bool GridView::event(QEvent* event) {
  // QWidget::event uses Tab to move the focus before keyPressEvent would see it, so a Tab meant
  // for the grid has to be caught here.
  if (IsTabKeyFor(grid_, *event)) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  if (event->type() == QEvent::ToolTip) {
    const QString tip = QString::fromStdString(grid_.ToolTipText());
    if (tip.isEmpty()) {
      QToolTip::hideText();
      // Ignoring the event tells Qt that there is no tip here, while returning true keeps the base
      // class from handling it again.
      event->ignore();
    } else {
      QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), tip, this);
    }
    return true;
  }
  return QWidget::event(event);
}

}  // namespace propsheet
