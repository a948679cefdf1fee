// A scroll bar painted in bands shows what the plain one shows, in every
// state its parts can be in, and takes the same input.
#include <gtest/gtest.h>

#include <QApplication>
#include <QHoverEvent>
#include <QImage>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>
#include <functional>
#include <memory>

#include "qt/banded_scroll_bar.h"

namespace propsheet {
namespace {

// Puts a plain and a banded scroll bar through the same set-up and the same synthetic input, then
// compares their value, slider state and rendered pixels. Each table entry brings a bar into one
// state through a callback, and the helpers send events straight to the widget. The points they
// aim at come from the style's own sub-control rectangles, so they follow the bar's current range,
// value and size.
class Probe : public QScrollBar {
 public:
  using QScrollBar::initStyleOption;
};

// grab() renders a bar that was never shown. One fixed format without alpha leaves only colour to
// the comparison.
QImage Painted(QScrollBar& bar) { return bar.grab().toImage().convertToFormat(QImage::Format_RGB32); }

// The centre of one of a scroll bar's parts.
QPoint CentreOf(QScrollBar& bar, QStyle::SubControl part) {
  QStyleOptionSlider option;
  static_cast<Probe&>(bar).initStyleOption(&option);
  return bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, part, &bar).center();
}

void Hover(QScrollBar& bar, const QPoint& at) {
  // The old position lies outside the bar, so the move reads as the pointer arriving.
  QHoverEvent move(QEvent::HoverMove, at, bar.mapToGlobal(at), QPoint(-1, -1));
  QApplication::sendEvent(&bar, &move);
}

void Press(QScrollBar& bar, const QPoint& at) {
  QMouseEvent press(QEvent::MouseButtonPress, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(&bar, &press);
}

void Release(QScrollBar& bar, const QPoint& at) {
  // The left button is the one that changed, but no button is still held after a release.
  QMouseEvent release(QEvent::MouseButtonRelease, at, bar.mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QApplication::sendEvent(&bar, &release);
}

struct State {
  const char* name;
  std::function<void(QScrollBar&)> apply;
};

TEST(BandedScrollBar, PaintsEveryStateAsThePlainScrollBar) {
  const State states[] = {
      {"at rest", [](QScrollBar&) {}},
      {"scrolled to the end", [](QScrollBar& bar) { bar.setValue(bar.maximum()); }},
      {"pointer over the down arrow",
       [](QScrollBar& bar) { Hover(bar, CentreOf(bar, QStyle::SC_ScrollBarAddLine)); }},
      {"pointer over the handle", [](QScrollBar& bar) { Hover(bar, CentreOf(bar, QStyle::SC_ScrollBarSlider)); }},
      {"handle held", [](QScrollBar& bar) { Press(bar, CentreOf(bar, QStyle::SC_ScrollBarSlider)); }},
      {"up arrow held",
       [](QScrollBar& bar) {
         // At value 0 a step up would change nothing, while 500 leaves room for the held arrow to
         // scroll.
         bar.setValue(500);
         Press(bar, CentreOf(bar, QStyle::SC_ScrollBarSubLine));
       }},
      {"page area below the handle held",
       [](QScrollBar& bar) { Press(bar, CentreOf(bar, QStyle::SC_ScrollBarAddPage)); }},
      {"arrow let go",
       [](QScrollBar& bar) {
         const QPoint arrow = CentreOf(bar, QStyle::SC_ScrollBarAddLine);
         Press(bar, arrow);
         Release(bar, arrow);
       }},
  };
  for (const State& state : states) {
    SCOPED_TRACE(state.name);
    // Fresh bars for each state, so no press or hover carries over from the one before.
    QScrollBar plain(Qt::Vertical);
    BandedScrollBar banded(Qt::Vertical);
    for (QScrollBar* bar : {&plain, static_cast<QScrollBar*>(&banded)}) {
      bar->setAttribute(Qt::WA_Hover);
      bar->setRange(0, 1000);
      bar->setPageStep(40);
      bar->resize(16, 400);  // several bands tall
      // Applied last, because the centres of the parts depend on the range, page step and size set
      // above.
      state.apply(*bar);
    }
    EXPECT_EQ(banded.value(), plain.value());
    EXPECT_EQ(banded.isSliderDown(), plain.isSliderDown());
    EXPECT_EQ(Painted(banded), Painted(plain));
  }
}

}  // namespace
}  // namespace propsheet
