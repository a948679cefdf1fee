/*
 * Ties a TPropertySheet to Qt in both directions. The constructor makes the container, the sheet
 * and the views of its child controls; afterwards Qt's show, resize, focus and mouse events become
 * sheet calls, and the Sync methods copy window-layer state back to the widgets. Rebuilding rows
 * is kept out of painting: a paint queues the rebuild, while showing the widget or calling
 * PaintNow runs it directly. Host calls may also be folded into a batch that closes from the event
 * loop. The destructor depends on order: connections first, then the views, then the sheet.
 */
#include "qt/property_sheet_widget.h"

#include <QApplication>
#include <QMetaMethod>
#include <QMouseEvent>
#include <QPainter>
#include <QWindow>

#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/grid/grid.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/up_down.h"
#include "qt/column_divider.h"
#include "qt/editor_views.h"
#include "qt/filter_field_view.h"
#include "qt/grid_accessible.h"
#include "qt/grid_view.h"
#include "qt/pane_views.h"
#include "qt/qt_container.h"
#include "qt/qt_convert.h"
#include "qt/qt_dialog_backend.h"
#include "qt/qt_system_colors.h"
#include "qt/sheet_palette.h"
#include "qt/settings_property_store.h"

namespace propsheet {

PropertySheetWidget::PropertySheetWidget(QWidget* parent) : PropertySheetWidget(Options{}, parent) {}

PropertySheetWidget::PropertySheetWidget(const Options& options, QWidget* parent)
    : QWidget(parent), signals_(new SheetSignals(this)) {
  setMouseTracking(true);
  setFocusPolicy(Qt::NoFocus);
  InstallQtDialogs();
  ApplyPaletteToSystemColors(palette());
  // The flag is turned round: a designer's widget gets userMode false, an ordinary one true.
  container_ = std::make_shared<QtContainer>(*this, !options.designer);
  // A string_view need not end in a zero, so its size is passed along with the pointer.
  container_->OnPropertyChanged(
      [this](std::string_view name) { emit settingChanged(QString::fromUtf8(name.data(), name.size())); });
  sheet_ = TPropertySheet::Create(container_);
  sheet_->SetHostEvents(signals_);
  ConnectQtSignals();
  SetFoldHostCalls(options.foldHostCalls);
  // Entered before BuildViews, so that WidgetFor can already resolve the surface's handle while
  // the views are being constructed.
  hosts_.insert(container_->SurfaceWindow().Handle(), this);
  BuildViews();

  WindowSystem& windows = container_->Windows();
  // These two handlers capture this and are not tied to a QObject's lifetime, so the tokens are
  // kept for the destructor to disconnect them.
  lockToken_ = windows.LockChanged.Connect([this] { SyncPaintLock(); });
  surfaceToken_ = container_->Surface().Changed.Connect([this] { SyncSurface(); });
  connect(qApp, &QApplication::focusChanged, this, &PropertySheetWidget::OnFocusChanged);
  connect(qApp, &QGuiApplication::focusWindowChanged, this, &PropertySheetWidget::OnFocusWindowChanged);
  connect(qApp, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
    // Leaving the application counts as having no focus window, so a pop-up that holds the focus
    // loses it here too.
    if (state != Qt::ApplicationActive) OnFocusWindowChanged(nullptr);
  });

  if (options.savedSettings) {
    sheet_->ReadProperties(*options.savedSettings);
  } else {
    sheet_->InitProperties();
    UseSystemColorSettings(*sheet_);
  }
  DrawBuiltInPicturesFor(*sheet_, palette());
  sheet_->tbrSort()->SetButtonToolTip("prop", tr("Categorized").toStdString());
  sheet_->tbrSort()->SetButtonToolTip("sort", tr("Alphabetical").toStdString());
  // The Changed handler was connected after the sheet was created, so whatever the surface took on
  // before that is copied now.
  SyncSurface();
  SyncColorGroup();
}

PropertySheetWidget::~PropertySheetWidget() {
  // Deleting the focused editor moves the focus: nothing of this widget may hear it.
  disconnect(qApp, nullptr, this, nullptr);
  container_->Windows().LockChanged.Disconnect(lockToken_);
  container_->Surface().Changed.Disconnect(surfaceToken_);
  sheet_->ValueShown.Disconnect(valueToken_);
  if (watchedWindow_) watchedWindow_->removeEventFilter(this);
  sheet_->SetHostEvents(nullptr);
  // The views observe the sheet's controls: they go first.
  gridView_ = nullptr;
  // The status labels are children of the status pane, which comes before them in the list.
  // Deleting the pane deletes them and clears their QPointers, so their turn deletes null, which
  // does nothing.
  for (const QPointer<QWidget>& view : views_) delete view.data();
  views_.clear();
  // Called explicitly because a host may still hold the pointer from SheetRef: dropping this
  // reference alone need not end the sheet.
  sheet_->Terminate();
  sheet_.reset();
}

// Gives the controls their text measurer first, then makes a view for each shown control. Qt
// stacks later siblings above earlier ones, so the order of creation is also the order of overlap.
// The views have Qt parents as well as an entry in views_, which holds QPointers and so notices a
// view that is deleted elsewhere.
void PropertySheetWidget::BuildViews() {
  TPropertySheet& s = *sheet_;
  const std::shared_ptr<const TextMeasurer>& measurer = container_->Surface().MeasurerRef();
  Control* const all[] = {s.fGrid().get(),  s.txtBox().get(),   s.txtList().get(),   s.lstBox().get(),
                          s.lstCheck().get(), s.cmdBrowse().get(), s.UpDown().get(),   s.monthView().get(),
                          s.picStatus().get(), s.lblStatusHeadLine().get(), s.lblStatusBody().get(),
                          s.picSplitter().get(), s.picText().get(), s.tbrSort().get(), s.txtFilter().get()};
  // Children measure text as the surface does, with the faces Qt draws.
  for (Control* control : all) {
    if (control) control->SetMeasurer(measurer);
  }
  auto keep = [this](QWidget* view) { views_.emplace_back(view); };

  InstallGridAccessibility();
  gridView_ = new GridView(*s.fGrid(), *this, this);
  // Both conditions are needed: a batch without a running pump does not hold the grid's sync, nor
  // does a pump that runs outside a batch.
  gridView_->HoldSyncWhile([this] { return QtEventPump::Running() && sheet_->InUpdate(); });
  new ColumnDivider(s, *gridView_, *this);
  keep(gridView_);
  keep(new TextBoxView(*s.txtBox(), *this, this));
  keep(new MultiLineTextView(*s.txtList(), *this, this));
  keep(new ListBoxView(*s.lstBox(), *this, this));
  keep(new ListBoxView(*s.lstCheck(), *this, this));
  keep(new BrowseButtonView(*s.cmdBrowse(), *this, this));
  keep(new UpDownView(*s.UpDown(), *this, this));
  keep(new CalendarView(*s.monthView(), *this, this));
  auto* pane = new PictureBoxView(*s.picStatus(), *this, this);
  // The pane is a host in its own right: the two labels are parented to it and not to this widget,
  // so its handle must lead to its own view.
  hosts_.insert(s.picStatus()->GetWindow().Handle(), pane);
  keep(pane);
  keep(new LabelView(*s.lblStatusHeadLine(), *this, pane));
  keep(new LabelView(*s.lblStatusBody(), *this, pane));
  keep(new PictureBoxView(*s.picSplitter(), *this, this));
  keep(new PictureBoxView(*s.picText(), *this, this));
  keep(new ToolbarView(*s.tbrSort(), *this, this));
  keep(new FilterFieldView(*s.txtFilter(), *this, this));  // over the toolbar, beside its buttons
}

// Compares with each view's objectName, ignoring letter case, and returns the first match. Views
// already deleted are skipped, and an unknown name gives null.
QWidget* PropertySheetWidget::ViewOf(const std::string& controlName) const {
  const QString name = QString::fromStdString(controlName);
  for (const QPointer<QWidget>& view : views_) {
    if (view && view->objectName().compare(name, Qt::CaseInsensitive) == 0) return view;
  }
  return nullptr;
}

QWidget* PropertySheetWidget::WidgetFor(WindowHandle window) const { return hosts_.value(window, nullptr); }

WindowHandle PropertySheetWidget::FormWindow() const { return container_->Form().hwnd(); }

// isAncestorOf stops at window borders, so a pop-up with a window of its own is not found from
// this widget. The views are therefore asked one by one as well. A null widget belongs to nobody.
bool PropertySheetWidget::Owns(const QWidget* widget) const {
  if (!widget) return false;
  if (widget == this || isAncestorOf(widget)) return true;
  for (const QPointer<QWidget>& view : views_) {
    if (view && (view == widget || view->isAncestorOf(widget))) return true;
  }
  return false;
}

// windowHandle is null for a window that has no native window yet; that cannot equal the address
// of a real QWindow, so such a view simply does not match.
bool PropertySheetWidget::IsWindowOfTheSheet(const QWindow& window) const {
  if (this->window()->windowHandle() == &window) return true;
  for (const QPointer<QWidget>& view : views_) {
    if (view && view->window()->windowHandle() == &window) return true;
  }
  return false;
}

void PropertySheetWidget::SyncColorGroup() {
  // With no focus widget at all Owns returns false, and the grid is drawn in the inactive colours.
  if (gridView_) gridView_->SetColorGroup(Owns(QApplication::focusWidget()) ? QPalette::Active : QPalette::Inactive);
}

void PropertySheetWidget::OnFocusChanged(QWidget* old, QWidget* now) {
  SyncColorGroup();
  // Focus moving between the sheet's widgets (pop-ups included) stays within
  // the control; only a move to a widget of the host is the control's loss.
  if (!Owns(old) || !now || Owns(now)) return;
  Guarded([&] {
    // The window layer gives up its focus before the sheet hears LostFocus, so the sheet does not
    // handle the loss while one of its controls still counts as focused.
    container_->Windows().SetFocus(nullptr);
    sheet_->LostFocus();
  });
}

// Three cases: the form's own window is reported as activated and then returns as a window of the
// sheet; a pop-up's window returns at once; null or a foreign window goes on, and takes the focus
// from the current pop-up if it has it.
void PropertySheetWidget::OnFocusWindowChanged(QWindow* now) {
  if (now && now == window()->windowHandle()) FormActivated();
  if (now && IsWindowOfTheSheet(*now)) return;
  Control* popup = sheet_->CurrentPopup();
  if (!popup || !popup->HasFocus()) return;
  // The editor under the pop-up stays: returning to the window goes on with it.
  Guarded([&] { container_->Windows().SetFocus(nullptr); });
}

void PropertySheetWidget::SyncSurface() {
  const ControlSurface& surface = container_->Surface();
  // One pointer shape has a Qt cursor of its own here; for the others the widget goes back to the
  // cursor it inherits from its parent.
  if (surface.MousePointer() == kPointerSizeNS) setCursor(Qt::SizeVerCursor);
  else unsetCursor();
  if (isEnabled() != surface.Enabled()) setEnabled(surface.Enabled());
}

// Switching updates off for a widget also stops its children, so a lock on the surface freezes the
// views inside it, while a lock on the grid's window freezes the grid alone. Switching them on
// again makes Qt schedule a repaint.
void PropertySheetWidget::SyncPaintLock() {
  const WindowSystem& windows = container_->Windows();
  setUpdatesEnabled(!windows.IsPaintSuspended(container_->SurfaceWindow()));
  if (gridView_) gridView_->setUpdatesEnabled(!windows.IsPaintSuspended(sheet_->fGrid()->GetWindow()));
}

void PropertySheetWidget::SyncGeometry() {
  // The form and surface go first, since the pop-ups are then placed by the form's new position.
  container_->SyncGeometry();
  // Pop-ups sit at screen positions: they follow the form.
  for (ControlBinding* binding : Bindings()) {
    if (binding->IsPopup()) binding->SyncGeometry();
  }
}

// The fold is an open update batch, and a rebuild waits while one is open. Closing it first lets
// the rebuild run before this call returns.
void PropertySheetWidget::PaintNow() {
  Guarded([&] { sheet_->CloseFold(); });
  RunPendingRebuild();
}

void PropertySheetWidget::RunPendingRebuild() {
  // Cleared before painting, so that a paint event arriving while the rebuild pumps events can
  // queue the next one.
  paintQueued_ = false;
  if (sheet_->PaintPending()) Guarded([&] { sheet_->Paint(); });
}

void PropertySheetWidget::SetFoldHostCalls(bool fold) {
  foldHostCalls_ = fold;
  if (fold) {
    sheet_->SetFoldHandler([this] { QueueFoldClose(); });
  } else {
    // The handler goes before the fold is closed, so nothing done while closing can queue another
    // close.
    sheet_->SetFoldHandler(nullptr);
    Guarded([&] { sheet_->CloseFold(); });
  }
}

void PropertySheetWidget::QueueFoldClose() {
  // With this as the context object, Qt drops the queued call if the widget is destroyed first. By
  // the time it runs, PaintNow or SetFoldHostCalls may have closed the fold already, hence the
  // test inside.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (!sheet_->FoldOpen()) return;
        if (QtEventPump::Running()) {
          QueueFoldClose();  // still inside a host's call
          return;
        }
        Guarded([&] { sheet_->CloseFold(); });
      },
      Qt::QueuedConnection);
}

void PropertySheetWidget::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  // The top-level window differs from the last one after the widget was put on another form: the
  // filter moves along, and the pump is paced by the new window.
  if (window() != watchedWindow_) {
    if (watchedWindow_) watchedWindow_->removeEventFilter(this);
    watchedWindow_ = window();
    watchedWindow_->installEventFilter(this);
    container_->Pump().Pace(watchedWindow_);
  }
  SyncGeometry();
  // The sheet's Show runs at the first show only; hiding and showing again just updates the
  // geometry and runs a pending rebuild.
  if (!shown_) {
    shown_ = true;
    Guarded([&] { sheet_->Show(); });
  }
  RunPendingRebuild();
}

void PropertySheetWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), palette().color(QPalette::Window));
  // The rebuild changes the grid and may run the event pump: not inside a paint.
  if (sheet_->PaintPending() && !paintQueued_) {
    paintQueued_ = true;
    QMetaObject::invokeMethod(this, [this] { RunPendingRebuild(); }, Qt::QueuedConnection);
  }
}

void PropertySheetWidget::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The surface's window must have its new bounds before the sheet lays itself out in them.
  SyncGeometry();
  Guarded([&] { sheet_->Resize(); });
}

// Covers moves within the parent; a move of the whole form reaches eventFilter instead, as this
// widget's own position does not change then.
void PropertySheetWidget::moveEvent(QMoveEvent* event) {
  QWidget::moveEvent(event);
  SyncGeometry();
}

bool PropertySheetWidget::eventFilter(QObject* watched, QEvent* event) {
  if (watched == watchedWindow_ && (event->type() == QEvent::Move || event->type() == QEvent::Resize)) {
    SyncGeometry();
  }
  // The base class returns false, so the watched window still receives the event.
  return QWidget::eventFilter(watched, event);
}

void PropertySheetWidget::changeEvent(QEvent* event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::PaletteChange) {
    ApplyPaletteToSystemColors(palette());
    Guarded([&] { DrawBuiltInPicturesFor(*sheet_, palette()); });
    // Pictures were drawn on the old colours: the rows are painted again.
    sheet_->RebuildAtNextPaint();
    // Schedules the paint whose handler finds the rebuild requested above and queues it.
    update();
  }
}

void PropertySheetWidget::ReportError(const Error& error) const {
  // A host that hears the error decides what to show; the log is for one that does not.
  static const QMetaMethod reported = QMetaMethod::fromSignal(&PropertySheetWidget::controlError);
  if (!isSignalConnected(reported)) {
    qWarning("propsheet: error %d in %s: %s", error.Number(), error.Source().c_str(), error.Description().c_str());
  }
  // Signals are not const, but this override is, hence the cast. The signal is emitted in both
  // cases; only the log entry depends on a listener.
  emit const_cast<PropertySheetWidget*>(this)->controlError(error.Number(), QString::fromStdString(error.Description()),
                                                             QString::fromStdString(error.Source()));
}

// The surface takes positions in twips: at 96 DPI a pixel is 15 twips, so x = 100 is sent as 1500.
// A press passes the one button that caused it.
void PropertySheetWidget::mousePressEvent(QMouseEvent* event) {
  Guarded([&] {
    sheet_->SurfaceMouseDown(ButtonStateOf(event->button()), ShiftStateOf(event->modifiers()),
                             container_->TwipsPerPixelX() * event->position().x(),
                             container_->TwipsPerPixelY() * event->position().y());
  });
}

void PropertySheetWidget::mouseMoveEvent(QMouseEvent* event) {
  Guarded([&] {
    // A move has no button of its own, so the buttons held down are sent. Mouse tracking is on, so
    // moves without a button arrive as well, with state 0.
    sheet_->SurfaceMouseMove(ButtonStateOf(event->buttons()), ShiftStateOf(event->modifiers()),
                             container_->TwipsPerPixelX() * event->position().x(),
                             container_->TwipsPerPixelY() * event->position().y());
  });
}

void PropertySheetWidget::mouseReleaseEvent(QMouseEvent* event) {
  Guarded([&] {
    // The released button is already absent from buttons(), so button() is the one to send.
    sheet_->SurfaceMouseUp(ButtonStateOf(event->button()), ShiftStateOf(event->modifiers()),
                           container_->TwipsPerPixelX() * event->position().x(),
                           container_->TwipsPerPixelY() * event->position().y());
  });
}

// Not wrapped in Guarded, unlike the event handlers: the host is the caller here, so an error
// thrown by the sheet reaches it directly.
void PropertySheetWidget::WriteProperties(QSettings& settings, const QString& group) {
  SettingsPropertyStore store(settings, group);
  sheet_->WriteProperties(store);
}

void PropertySheetWidget::ReadProperties(QSettings& settings, const QString& group) {
  SettingsPropertyStore store(settings, group);
  sheet_->ReadProperties(store);
}

}  // namespace propsheet
