#pragma once
// PropertySheetWidget: one TPropertySheet in a Qt window. The widget is the
// control's surface; its show, paint, resize and focus changes become the
// control's life-cycle calls, and every child control of the sheet is shown
// by a real widget kept in step with it.
//
// A host puts it on a form and fills it through the object model:
//
//   auto* sheet = new propsheet::PropertySheetWidget(form);
//   auto general = sheet->Sheet().Categories()->Add("General");
//   general->Properties()->Add("Caption", propsheet::Variant("Hello"));
//   QObject::connect(sheet->Signals(), &propsheet::SheetSignals::propertyChanged,
//                    [](const propsheet::PropertyRef& prop, propsheet::Variant* value, bool* cancel) { ... });
//
// and keeps its settings with its own: WriteProperties(settings) on saving,
// Options::savedSettings (or ReadProperties) on loading.
#include <QHash>
#include <QPointer>
#include <QSettings>
#include <QWidget>
#include <memory>
#include <vector>

#include "qt/control_binding.h"
#include "qt/sheet_signals.h"
#include "sheet/property_sheet.h"

namespace propsheet {

class GridView;
class QtContainer;

class PropertySheetWidget : public QWidget, private WidgetHosts {
  Q_OBJECT
 public:
  struct Options {
    // A form designer shows the control: UserMode is false.
    bool designer = false;
    // Settings saved before; null gives a newly placed control its initial settings.
    PropertyStore* savedSettings = nullptr;
  };

  explicit PropertySheetWidget(QWidget* parent = nullptr);
  PropertySheetWidget(const Options& options, QWidget* parent = nullptr);
  ~PropertySheetWidget() override;

  TPropertySheet& Sheet() const { return *sheet_; }
  const std::shared_ptr<TPropertySheet>& SheetRef() const { return sheet_; }
  QtContainer& Container() const { return *container_; }
  // The host events as signals.
  SheetSignals* Signals() const { return signals_; }
  // A sink of the host's own that hears each event before the signals.
  void SetHostEvents(HostEvents* sink) { signals_->SetForward(sink); }

  // The control's settings in a QSettings file, under `group`.
  void WriteProperties(QSettings& settings, const QString& group = QStringLiteral("PropertySheet"));
  void ReadProperties(QSettings& settings, const QString& group = QStringLiteral("PropertySheet"));

  GridView* Grid() const { return gridView_; }
  // The widget that shows a child control of the sheet (by its name), or null.
  QWidget* ViewOf(const std::string& controlName) const;
  // Runs the rebuild the control has pending (the first paint does it otherwise).
  void PaintNow();

  QSize sizeHint() const override { return QSize(320, 400); }

 signals:
  // The control announced that a setting changed (the host may save again).
  void settingChanged(const QString& name);
  // The control raised an error while handling the user's input or a paint,
  // show or resize of its window (where it cannot reach the host as an exception).
  void controlError(int number, const QString& description, const QString& source);

 protected:
  void showEvent(QShowEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  // WidgetHosts
  QWidget* WidgetFor(WindowHandle window) const override;
  WindowHandle FormWindow() const override;
  QWidget* Form() const override { return window(); }
  void ReportError(const Error& error) const override;

  void BuildViews();
  void SyncSurface();
  void SyncPaintLock();
  void SyncGeometry();
  bool Owns(const QWidget* widget) const;
  void OnFocusChanged(QWidget* old, QWidget* now);
  void SyncColorGroup();

  SheetSignals* signals_;
  std::shared_ptr<QtContainer> container_;
  std::shared_ptr<TPropertySheet> sheet_;
  GridView* gridView_ = nullptr;
  std::vector<QPointer<QWidget>> views_;
  QHash<WindowHandle, QWidget*> hosts_;
  QPointer<QWidget> watchedWindow_;
  bool shown_ = false;
  bool paintQueued_ = false;
  Event<>::Token lockToken_ = 0;
  Event<>::Token surfaceToken_ = 0;
};

}  // namespace propsheet
