#pragma once
// A scroll bar painted in bands of at most 95 pixel rows. Qt's raster engine
// hands every blended fill or line of 96 rows or more (the gradients and
// translucent edges a style draws a scroll bar with) to its thread pool in
// slices and waits for them: one full-height scroll bar cost 0.5 to 1.2 ms
// of thread wake-ups on a loaded machine, painted in bands 0.15 to 0.24 ms.
// It looks and behaves as the plain scroll bar does.
#include <QScrollBar>
#include <QStyle>

namespace propsheet {

class BandedScrollBar : public QScrollBar {
 public:
  using QScrollBar::QScrollBar;

 protected:
  void paintEvent(QPaintEvent* event) override;
  bool event(QEvent* event) override;

 private:
  // The part under the pointer and the part held down, as the plain scroll
  // bar shows them.
  QStyle::SubControl HitTest(const QPoint& pos) const;
  QStyle::SubControl Pressed() const;

  QStyle::SubControl hovered_ = QStyle::SC_None;
};

}  // namespace propsheet
