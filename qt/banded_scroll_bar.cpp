#include "qt/banded_scroll_bar.h"

#include <QEvent>
#include <QHoverEvent>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QStyleOptionSlider>
#include <algorithm>

namespace propsheet {

namespace {

// Below the 96 rows from which the raster engine slices a fill for its pool.
constexpr int kBandRows = 95;

}  // namespace

QStyle::SubControl BandedScrollBar::HitTest(const QPoint& pos) const {
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  return style()->hitTestComplexControl(QStyle::CC_ScrollBar, &option, pos, this);
}

QStyle::SubControl BandedScrollBar::Pressed() const {
  if (isSliderDown()) return QStyle::SC_ScrollBarSlider;
  // An arrow or the page area held down repeats its step until let go, and
  // stops while the pointer is off it.
  switch (repeatAction()) {
    case SliderSingleStepSub: return QStyle::SC_ScrollBarSubLine;
    case SliderSingleStepAdd: return QStyle::SC_ScrollBarAddLine;
    case SliderPageStepSub: return QStyle::SC_ScrollBarSubPage;
    case SliderPageStepAdd: return QStyle::SC_ScrollBarAddPage;
    default: return QStyle::SC_None;
  }
}

bool BandedScrollBar::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::HoverEnter:
    case QEvent::HoverLeave:
    case QEvent::HoverMove:
      hovered_ = HitTest(static_cast<const QHoverEvent*>(event)->position().toPoint());
      break;
    default:
      break;
  }
  return QScrollBar::event(event);
}

void BandedScrollBar::paintEvent(QPaintEvent* event) {
  QStyleOptionSlider option;
  initStyleOption(&option);
  option.subControls = QStyle::SC_All;
  const QStyle::SubControl pressed = Pressed();
  if (pressed != QStyle::SC_None) {
    option.activeSubControls = pressed;
    option.state |= QStyle::State_Sunken;
  } else {
    option.activeSubControls = hovered_;
  }
  // Each band is drawn on an image of its own and laid on the bar: the
  // style sets its own clips, so a clip of the band alone would not keep the
  // style's translucent strokes from landing on the other bands again.
  const qreal ratio = devicePixelRatioF();
  const int bandRows = std::max(1, static_cast<int>(kBandRows / ratio));
  const QRect area = event->rect();
  QImage band(QSize(area.width(), bandRows) * ratio, QImage::Format_ARGB32_Premultiplied);
  band.setDevicePixelRatio(ratio);
  QPainter painter(this);
  for (int top = area.top(); top <= area.bottom(); top += bandRows) {
    band.fill(Qt::transparent);
    {
      QPainter onBand(&band);
      onBand.translate(-area.left(), -top);
      style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &onBand, this);
    }
    painter.drawImage(QPoint(area.left(), top), band);
  }
}

}  // namespace propsheet
