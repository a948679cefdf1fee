/*
 * Presents a QWidget to a sheet as its container, with lengths converted from pixels to twips. It
 * builds a small window tree beside the widgets, a form window with the surface window inside it,
 * and SyncGeometry copies the widgets' bounds into that tree. Extender sizes are read live from
 * the widget, but the tree is only as fresh as the last SyncGeometry, so the owner must call it
 * after moves and resizes.
 */
#include "qt/qt_container.h"

#include <QApplication>
#include <QCoreApplication>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>

#include "qt/qt_text_measurer.h"

namespace propsheet {

namespace {

// Twips per pixel of the screen a widget is on: 1440 / logical DPI. Device
// pixels do not enter: a screen with two device pixels per pixel keeps the
// same twips layout and draws it finer.
double TwipsPerPixel(const QWidget& widget, bool horizontal) {
  // A widget without a screen falls back to the primary one, and with no screen at all 96 DPI is
  // assumed. So 96 gives 15 twips per pixel and 120 gives 12; a DPI of zero would divide by zero
  // and takes 15 too.
  const QScreen* screen = widget.screen() ? widget.screen() : QGuiApplication::primaryScreen();
  const double dpi = screen ? (horizontal ? screen->logicalDotsPerInchX() : screen->logicalDotsPerInchY()) : 96;
  return dpi > 0 ? 1440.0 / dpi : 15.0;
}

}  // namespace

QtContainer::QtContainer(QWidget& widget, bool userMode)
    : widget_(&widget), userMode_(userMode), system_(std::make_shared<WindowSystem>()) {
  // Must come before the text measurer is made below, which is given this scale.
  system_->SetTwipsPerPixel(TwipsPerPixel(widget, true), TwipsPerPixel(widget, false));
  SystemMetrics metrics;
  metrics.vertical_scroll_bar_width = widget.style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  metrics.horizontal_scroll_bar_height = metrics.vertical_scroll_bar_width;
  system_->SetMetrics(metrics);
  pump_ = std::make_unique<QtEventPump>();
  // The hook holds a bare pointer to the pump, so it must be cleared before the pump goes.
  system_->SetPumpHook([pump = pump_.get()] { pump->Run(); });
  system_->Beeped.Connect([] { QApplication::beep(); });

  form_ = std::make_unique<HeadlessForm>(*system_);
  surfaceWindow_ = std::make_unique<Window>(*system_, &form_->GetWindow());
  surfaceWindow_->SetVisible(true);
  surface_ = std::make_unique<ControlSurface>(
      *surfaceWindow_, std::make_shared<QtTextMeasurer>(system_->TwipsPerPixelX(), system_->TwipsPerPixelY()));
  SyncGeometry();
}

// Taken down from the inside out: the surface refers to its window, and that window has the form's
// as its parent.
QtContainer::~QtContainer() {
  system_->SetPumpHook(nullptr);  // the window system may outlive the pump
  surface_.reset();
  surfaceWindow_.reset();
  form_.reset();
}

FontRef QtContainer::AmbientFont() const {
  const QFont f = widget_ ? widget_->font() : QApplication::font();
  // Qt reports -1 points for a font whose size was set in pixels; 9 stands in for it.
  const double size = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
  return std::make_shared<Font>(f.family().toStdString(), size, f.bold(), f.italic(), f.underline(),
                                f.strikeOut());
}

// Measured from the top-level window, not the direct parent, to agree with the surface's bounds in
// SyncGeometry. Once the widget is gone the extents are 0.
double QtContainer::ExtenderLeft() const {
  return widget_ ? TwipsX(widget_->mapTo(widget_->window(), QPoint(0, 0)).x()) : 0;
}
double QtContainer::ExtenderTop() const {
  return widget_ ? TwipsY(widget_->mapTo(widget_->window(), QPoint(0, 0)).y()) : 0;
}
double QtContainer::ExtenderWidth() const { return widget_ ? TwipsX(widget_->width()) : 0; }
double QtContainer::ExtenderHeight() const { return widget_ ? TwipsY(widget_->height()) : 0; }

void QtContainer::PropertyChanged(std::string_view name) {
  if (propertyChanged_) propertyChanged_(name);
}

void QtContainer::SyncGeometry() {
  if (!widget_) return;
  const QWidget* top = widget_->window();
  // The form is placed by the screen position of its client area, the surface by its offset within
  // the form. With the form at (200, 100) and 15 twips per pixel, SetPosition gets (3000, 1500).
  const QPoint origin = top->mapToGlobal(QPoint(0, 0));
  Window& formWindow = form_->GetWindow();
  formWindow.SetBounds(origin.x(), origin.y(), top->width(), top->height());
  form_->SetScaleHeight(TwipsY(top->height()));
  form_->SetPosition(TwipsX(origin.x()), TwipsY(origin.y()));
  const QPoint at = widget_->mapTo(top, QPoint(0, 0));
  surfaceWindow_->SetBounds(at.x(), at.y(), widget_->width(), widget_->height());
}

}  // namespace propsheet
