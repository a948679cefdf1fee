#pragma once
// PropertySheetWidget: one TPropertySheet in a Qt window. The widget is the
// control's surface; its show, paint, resize and focus changes become the
// control's life-cycle calls, and every child control of the sheet is shown
// by a real widget kept in step with it.
//
// A host puts it on a form and fills it in Qt types:
//
//   auto* sheet = new propsheet::PropertySheetWidget(form);
//   sheet->addProperty("General", "Caption", QStringLiteral("Hello"));
//   sheet->addProperty("General", "Colour", QColor(Qt::red));
//   QObject::connect(sheet, &propsheet::PropertySheetWidget::propertyChanged,
//                    [](const QString& name, const QVariant& value) { ... });
//
// or through the object model, with the events as signals of Signals()
// (the veto of an edit among them):
//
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
#include <QString>
#include <QVariant>
#include <QWidget>
#include <memory>
#include <vector>

#include "model/category.h"
#include "model/property.h"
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
    // Host calls made between two turns of the event loop rebuild the rows
    // once, when control is back in the loop (see SetFoldHostCalls).
    bool foldHostCalls = true;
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
  // Runs the rebuild the control has pending (the first paint does it
  // otherwise), closing the fold of host calls first.
  void PaintNow();
  // On (the default), the first property or category a host adds opens an
  // update batch that closes when control returns to the event loop: a plain
  // Add loop rebuilds once, as a BeginUpdate/EndUpdate batch does, and its
  // rows are painted and sorted into place at that turn of the loop. Off,
  // every add rebuilds at once, as the control specifies. Switching it off
  // closes a fold that is open.
  void SetFoldHostCalls(bool fold);
  bool FoldsHostCalls() const { return foldHostCalls_; }

  QSize sizeHint() const override { return QSize(320, 400); }

  // ---- The Qt face: names are captions (any letter case), values Qt types --
  // The calls below never throw: a refused call changes nothing, returns
  // null or false, and leaves the reason in errorString().

  // A new category at the end; null when the caption is in use.
  std::shared_ptr<TCategory> addCategory(const QString& name, bool expanded = true);
  // A new property in the category of that caption (made when there is none).
  // A QColor, QFont, QDate, QDateTime, QTime or QImage value with psNone
  // makes a property of that kind; other values with psNone take the type
  // the core infers. A value that `type` cannot hold is refused.
  std::shared_ptr<TProperty> addProperty(const QString& category, const QString& name, const QVariant& value,
                                         psPropertyType type = psNone, const QString& description = QString());
  // The value of the property with that caption in the Qt type of its kind
  // (see PropertyValueToQVariant); invalid when there is none. The QObject
  // property of a name stays reachable as QObject::property.
  QVariant property(const QString& name) const;
  QVariant property(const char* name) const { return property(QString::fromUtf8(name)); }
  // Stores a value as the host's own assignment: at once, without
  // PropertyChanged. False when there is no such property or the value does
  // not suit its type; the old value stays.
  bool setValue(const QString& name, const QVariant& value);
  // Why the last refused call of the Qt face was refused ("" after a success).
  QString errorString() const { return errorString_; }

 signals:
  // A user's edit of the property was approved (no handler of the veto
  // signal SheetSignals::propertyChanged cancelled it) and stored; newValue
  // as stored, in the Qt type of its kind. The host's own assignments
  // (setValue, TProperty::SetValue) do not raise it.
  void propertyChanged(const QString& name, const QVariant& newValue);
  // The user selected a property.
  void selectionChanged(const QString& name);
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
  // The rebuild a paint asks for; none while an update batch is open.
  void RunPendingRebuild();
  // Closes the fold once control is back in the event loop, not inside a
  // pump that a sheet call runs.
  void QueueFoldClose();
  void SyncSurface();
  void SyncPaintLock();
  void SyncGeometry();
  bool Owns(const QWidget* widget) const;
  // The form's window or a pop-up's.
  bool IsWindowOfTheSheet(const QWindow& window) const;
  void OnFocusChanged(QWidget* old, QWidget* now);
  // Another application's window, or one of the host's that takes no focus,
  // became active: a pop-up with the focus loses it, as on a click elsewhere.
  void OnFocusWindowChanged(QWindow* now);
  void SyncColorGroup();
  void ConnectQtSignals();
  template <class F>
  bool Attempt(F&& call);

  SheetSignals* signals_;
  std::shared_ptr<QtContainer> container_;
  std::shared_ptr<TPropertySheet> sheet_;
  GridView* gridView_ = nullptr;
  std::vector<QPointer<QWidget>> views_;
  QHash<WindowHandle, QWidget*> hosts_;
  QPointer<QWidget> watchedWindow_;
  bool shown_ = false;
  bool paintQueued_ = false;
  bool foldHostCalls_ = true;
  Event<>::Token lockToken_ = 0;
  Event<>::Token surfaceToken_ = 0;
  Event<const std::shared_ptr<TProperty>&>::Token valueToken_ = 0;
  QString errorString_;
};

}  // namespace propsheet
