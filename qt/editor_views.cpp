/*
 * Shows the core's text boxes, lists, buttons, spinner and calendar in Qt widgets, with the core
 * deciding what input does. Qt events become calls on the core control, run under Guard so that an
 * Error is reported instead of crossing Qt's event loop. The resulting changes come back through
 * the binding to each view's Sync, which copies the core's state into the widget. Where such an
 * update makes the widget emit signals, syncing_ keeps them from being taken for input. Bind
 * applies the whole state at once, so each constructor calls it last, when all that Sync uses is
 * in place.
 */
#include "qt/editor_views.h"

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QStyle>
#include <QTextBlock>
#include <QTimer>

#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/text_box.h"
#include "platform/controls/up_down.h"
#include "qt/qt_convert.h"

namespace propsheet {

namespace {

constexpr uint32_t kGlyphBackground = 0x00C0C0C0;  // the built-in pictures' silver

// Paste, copy and cut go through the clipboard; paste types its text into
// the box. A password is never copied out of it.
bool HandleClipboardKeys(TextBox& box, const QKeyEvent& event) {
  const bool cut = event.matches(QKeySequence::Cut);
  if (event.matches(QKeySequence::Paste)) {
    if (!box.Locked()) box.UserType(QApplication::clipboard()->text().toStdString());
    return true;
  }
  if (!cut && !event.matches(QKeySequence::Copy)) return false;
  // The password character holds back the text of a single-line box only; a multi-line box is
  // copied even if one is set.
  if (box.PasswordChar().empty() || box.MultiLine()) {
    QApplication::clipboard()->setText(QString::fromStdString(box.SelText()));
    if (cut && !box.Locked()) box.SetSelText("");
  }
  return true;
}

void MouseDownOn(Control& control, const QMouseEvent& event) {
  control.UserMouseDown(ButtonStateOf(event.button()), ShiftStateOf(event.modifiers()),
                        static_cast<float>(TwipsFromPixelsX(control, event.position().x())),
                        static_cast<float>(TwipsFromPixelsY(control, event.position().y())));
}

void MouseUpOn(Control& control, const QMouseEvent& event) {
  // The position is turned into twips before any handler runs. Click, for the left button only,
  // comes ahead of the mouse-up.
  const auto x = static_cast<float>(TwipsFromPixelsX(control, event.position().x()));
  const auto y = static_cast<float>(TwipsFromPixelsY(control, event.position().y()));
  if (event.button() == Qt::LeftButton) control.Click();
  control.UserMouseUp(ButtonStateOf(event.button()), ShiftStateOf(event.modifiers()), x, y);
}

// The multi-line box's text with "\r\n" line breaks, as Qt shows it ("\n").
QString ShownText(const std::string& text) {
  QString shown = QString::fromStdString(text);
  shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  return shown;
}

// A code-point position of the core's text as a position in the shown text,
// and back: each "\r\n" is two code points in the core and one character shown.
int ShownIndexOf(const std::string& text, int codePoints) {
  // In "a\r\nb" the core's position 3, before the b, has one break to its left and becomes 2 in
  // the shown "a\nb". Position 2, between the two halves of the break, gives 2 as well.
  const QString full = QString::fromStdString(text);
  const int utf16 = Utf16IndexOf(full, codePoints);
  return utf16 - static_cast<int>(full.left(utf16).count(QStringLiteral("\r\n")));
}

int CoreIndexOf(const std::string& text, int shownIndex) {
  // Walks the core's text one shown character at a time, a break counting as one: in "a\r\nb"
  // shown position 2 steps over a and the break to 3. An index past the end stops at the end.
  const QString full = QString::fromStdString(text);
  int utf16 = 0;
  for (int shown = 0; shown < shownIndex && utf16 < full.size(); ++shown) {
    utf16 += full.mid(utf16, 2) == QStringLiteral("\r\n") ? 2 : 1;
  }
  return CodePointIndexOf(full, utf16);
}

}  // namespace

// ---- CoreTextView ---------------------------------------------------------------

template <class Base>
CoreTextView<Base>::CoreTextView(TextBox& box, const WidgetHosts&, QWidget* parent)
    : BoundView<Base>(box, parent), box_(box) {
  // A drop or Qt's own context menu would change the widget's text without the core hearing of it.
  this->setAcceptDrops(false);
  this->setContextMenuPolicy(Qt::NoContextMenu);
}

// Called by the derived constructors, not by the base one: the first Sync already needs ShowText
// and ShowSelection, which a derived view supplies and which cannot be reached while its base is
// being built.
template <class Base>
void CoreTextView<Base>::Bind(const WidgetHosts& hosts) {
  BoundView<Base>::Bind(box_, hosts, [this](ControlChange c) { Sync(c); });
}

template <class Base>
void CoreTextView<Base>::Sync(ControlChange change) {
  syncing_ = true;
  if (change == ControlChange::Text) ShowText();
  // Replacing the text moves Qt's caret, so the core's selection is put back after a Text change
  // too. The text must come first, as the positions refer to it.
  if (change == ControlChange::Text || change == ControlChange::Selection) {
    ShowSelection(box_.SelStart(), box_.SelStart() + box_.SelLength());
  }
  if (change == ControlChange::Appearance) {
    QPalette colours = this->palette();
    colours.setColor(QPalette::Base, ToQColor(box_.BackColor(), colours.color(QPalette::Base)));
    colours.setColor(QPalette::Text, ToQColor(box_.ForeColor(), colours.color(QPalette::Text)));
    this->setPalette(colours);
  }
  syncing_ = false;
}

template <class Base>
void CoreTextView<Base>::PushSelection() {
  // Signals that Sync itself causes are ignored, as the widget may then be between two states; so
  // are those that come before Bind has made the binding.
  if (syncing_ || !binding_) return;
  const auto [start, end] = WidgetSelection();
  // One move of the caret can raise both connected signals; the second finds the core in step and
  // writes nothing.
  if (start == box_.SelStart() && end - start == box_.SelLength()) return;
  syncing_ = true;
  binding_->Guard([&] {
    box_.SetSelStart(start);
    box_.SetSelLength(end - start);
  });
  syncing_ = false;
}

template <class Base>
void CoreTextView<Base>::keyPressEvent(QKeyEvent* event) {
  // Qt's own key handling is not called: typing alters the core's text, and the widget shows it on
  // the Text change. The event is accepted even after an error, so it does not go on to the parent
  // widget.
  binding_->Guard([&] {
    if (!HandleClipboardKeys(box_, *event)) SendKeyPress(box_, *event);
  });
  event->accept();
}

template <class Base>
bool CoreTextView<Base>::event(QEvent* event) {
  // Before the focus chain sees it: under Tab navigation the sheet moves on.
  if (IsTabKeyFor(box_, *event)) {
    keyPressEvent(static_cast<QKeyEvent*>(event));
    return true;
  }
  return Base::event(event);
}

template <class Base>
void CoreTextView<Base>::keyReleaseEvent(QKeyEvent* event) {
  binding_->Guard([&] { SendKeyRelease(box_, *event); });
  event->accept();
}

template <class Base>
void CoreTextView<Base>::mousePressEvent(QMouseEvent* event) {
  binding_->Guard([&] { MouseDownOn(box_, *event); });
  Base::mousePressEvent(event);  // places the caret; the core follows
}

template <class Base>
void CoreTextView<Base>::mouseReleaseEvent(QMouseEvent* event) {
  // Qt finishes the selection first, so that the core already holds it when Click and the mouse-up
  // are raised.
  Base::mouseReleaseEvent(event);
  binding_->Guard([&] { MouseUpOn(box_, *event); });
}

template <class Base>
void CoreTextView<Base>::focusInEvent(QFocusEvent* event) {
  Base::focusInEvent(event);
  binding_->Guard([&] { binding_->FocusArrived(event->reason()); });
  Sync(ControlChange::Selection);  // Qt selects all on tab focus; the core's selection stands
}

// The member bodies are in this source file, so a view over another Qt base class needs an
// instantiation here as well.
template class CoreTextView<QLineEdit>;
template class CoreTextView<QPlainTextEdit>;

// ---- TextBoxView ---------------------------------------------------------------

TextBoxView::TextBoxView(TextBox& box, const WidgetHosts& hosts, QWidget* parent)
    : CoreTextView<QLineEdit>(box, hosts, parent) {
  setFrame(false);
  setDragEnabled(false);
  connect(this, &QLineEdit::selectionChanged, this, [this] { PushSelection(); });
  connect(this, &QLineEdit::cursorPositionChanged, this, [this] { PushSelection(); });
  Bind(hosts);
}

void TextBoxView::ShowText() {
  // Echo mode and read-only state have no change of their own here; they are read again with each
  // Text change.
  setEchoMode(box_.PasswordChar().empty() ? QLineEdit::Normal : QLineEdit::Password);
  setReadOnly(box_.Locked());
  const QString text = QString::fromStdString(box_.Text());
  // An equal text is left alone, since setText would move the caret to the end and clear the undo
  // history.
  if (this->text() != text) setText(text);
}

void TextBoxView::ShowSelection(int32_t start, int32_t end) {
  const QString shown = text();
  // Qt counts UTF-16 units and the core code points: after one emoji outside the basic plane the
  // core is at 1 and Qt at 2.
  const int from = Utf16IndexOf(shown, start);
  const int to = Utf16IndexOf(shown, end);
  if (to > from) setSelection(from, to - from);
  else setCursorPosition(from);
}

std::pair<int32_t, int32_t> TextBoxView::WidgetSelection() const {
  const QString shown = text();
  // selectionStart is -1 when nothing is selected, so the caret stands for an empty selection.
  const int start = hasSelectedText() ? selectionStart() : cursorPosition();
  const int length = hasSelectedText() ? static_cast<int>(selectedText().size()) : 0;
  return {CodePointIndexOf(shown, start), CodePointIndexOf(shown, start + length)};
}

// ---- MultiLineTextView ------------------------------------------------------------

MultiLineTextView::MultiLineTextView(TextBox& box, const WidgetHosts& hosts, QWidget* parent)
    : CoreTextView<QPlainTextEdit>(box, hosts, parent) {
  connect(this, &QPlainTextEdit::cursorPositionChanged, this, [this] { PushSelection(); });
  connect(this, &QPlainTextEdit::selectionChanged, this, [this] { PushSelection(); });
  Bind(hosts);
}

void MultiLineTextView::ShowText() {
  setReadOnly(box_.Locked());
  const QString shown = ShownText(box_.Text());
  // Compared in the shown form, with "\n" breaks; against the core's "\r\n" text every multi-line
  // text would look changed and be set anew, losing the caret.
  if (toPlainText() != shown) setPlainText(shown);
}

void MultiLineTextView::ShowSelection(int32_t start, int32_t end) {
  const std::string& text = box_.Text();
  // textCursor returns a copy, so nothing moves until setTextCursor. The first setPosition places
  // anchor and caret together, the second leaves the anchor and stretches the selection to the
  // end.
  QTextCursor cursor = textCursor();
  cursor.setPosition(ShownIndexOf(text, start));
  cursor.setPosition(ShownIndexOf(text, end), QTextCursor::KeepAnchor);
  setTextCursor(cursor);
}

std::pair<int32_t, int32_t> MultiLineTextView::WidgetSelection() const {
  const QTextCursor cursor = textCursor();
  const std::string& text = box_.Text();
  // With nothing selected both ends equal the caret position, so no separate case is needed.
  return {CoreIndexOf(text, cursor.selectionStart()), CoreIndexOf(text, cursor.selectionEnd())};
}

// ---- ListBoxView -------------------------------------------------------------------

ListBoxView::ListBoxView(ListBox& list, const WidgetHosts& hosts, QWidget* parent)
    : BoundView(list, parent), list_(list), checks_(dynamic_cast<CheckListBox*>(&list)) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setUniformItemSizes(true);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  Bind(list_, hosts, [this](ControlChange c) { Sync(c); });
}

void ListBoxView::Sync(ControlChange change) {
  switch (change) {
    case ControlChange::Items:
      SyncItems();
      break;
    case ControlChange::Checks: SyncChecks(); break;
    case ControlChange::Selection: SyncCurrent(); break;
    default: break;
  }
}

void ListBoxView::SyncItems() {
  clear();
  for (int32_t i = 0; i < list_.ListCount(); ++i) {
    // The item adds itself to the list given as its parent, which owns it until clear.
    auto* item = new QListWidgetItem(QString::fromStdString(list_.List(i)), this);
    // Without ItemIsUserCheckable Qt does not toggle a box by itself; ticks go through the core's
    // UserTick.
    item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  }
  SyncChecks();
  SyncCurrent();
}

void ListBoxView::SyncChecks() {
  // The cast in the constructor leaves checks_ null for a list that has no check boxes.
  if (!checks_) return;
  // Bounded by both counts, because a Checks change may find the widget with other rows than the
  // core has.
  for (int32_t i = 0; i < count() && i < checks_->ListCount(); ++i) {
    item(i)->setCheckState(checks_->Selected(i) ? Qt::Checked : Qt::Unchecked);
  }
}

void ListBoxView::SyncCurrent() {
  // Stale rows are rebuilt before an index is used; SyncItems ends with a call back here, then
  // with equal counts.
  if (count() != list_.ListCount()) return SyncItems();
  const int32_t current = list_.ListIndex();
  if (current < 0) {
    clearSelection();
    setCurrentRow(-1);
  } else if (currentRow() != current) {
    setCurrentRow(current);
  }
  // The core also decides the scroll position. The range test leaves out an empty list, where
  // there is no item to scroll to.
  if (list_.TopIndex() >= 0 && list_.TopIndex() < count()) {
    scrollToItem(item(list_.TopIndex()), QAbstractItemView::PositionAtTop);
  }
}

bool ListBoxView::OnCheckBox(const QPoint& pos, int row) const {
  if (!checks_ || row < 0) return false;
  const QRect itemRect = visualItemRect(item(row));
  const int indicator = style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, this);
  // The box's zone is the indicator, a margin on either side and 4 pixels more: with an indicator
  // of 13, a margin of 2 and the row starting at 0, an x of 20 ticks and 21 selects.
  return pos.x() < itemRect.left() + indicator + 2 * style()->pixelMetric(QStyle::PM_FocusFrameHMargin) + 4;
}

void ListBoxView::mousePressEvent(QMouseEvent* event) {
  // The base class is not called, so Qt selects nothing itself: the row changes when the core
  // reports Selection. Other buttons, and presses below the last row, do nothing.
  if (event->button() != Qt::LeftButton) return;
  const int row = indexAt(event->position().toPoint()).row();
  if (row < 0) return;
  binding_->Guard([&] {
    if (OnCheckBox(event->position().toPoint(), row)) checks_->UserTick(row);
    else list_.UserClickItem(row);
  });
}

void ListBoxView::mouseDoubleClickEvent(QMouseEvent* event) {
  // The first press of the double click was delivered as a click already.
  if (event->button() == Qt::LeftButton && indexAt(event->position().toPoint()).row() >= 0) {
    binding_->Guard([&] { list_.DblClick(); });
  }
}

void ListBoxView::keyPressEvent(QKeyEvent* event) {
  // Arrow keys and type-ahead are left to the core in the same way, and the widget's row follows.
  binding_->Guard([&] { SendKeyPress(list_, *event); });
  event->accept();
}

void ListBoxView::keyReleaseEvent(QKeyEvent* event) {
  binding_->Guard([&] { SendKeyRelease(list_, *event); });
  event->accept();
}

void ListBoxView::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  binding_->Guard([&] { binding_->FocusArrived(event->reason()); });
}

// ---- BrowseButtonView ---------------------------------------------------------------

BrowseButtonView::BrowseButtonView(CommandButton& button, const WidgetHosts& hosts, QWidget* parent)
    : BoundView(button, parent), button_(button) {
  // A click leaves the focus where it is; taking it would be a focus move the core did not make.
  setFocusPolicy(Qt::NoFocus);
  setToolButtonStyle(Qt::ToolButtonIconOnly);
  connect(this, &QToolButton::clicked, this, [this] { binding_->Guard([&] { button_.UserClick(); }); });
  Bind(button_, hosts, [this](ControlChange c) { Sync(c); });
}

void BrowseButtonView::Sync(ControlChange change) {
  if (change == ControlChange::Picture) {
    const PictureRef& picture = button_.GetPicture();
    setIcon(picture ? QIcon(QPixmap::fromImage(ToQImage(*picture, kGlyphBackground))) : QIcon());
    // Qt would otherwise fit the icon to the style's default size; this shows the picture at its
    // own.
    if (picture) setIconSize(QSize(picture->Width(), picture->Height()));
  }
  if (change == ControlChange::Text) {
    setText(QString::fromStdString(button_.Caption()));
    // A picture wins over a caption. It is asked of the button, not of the widget's icon, because
    // SyncAll applies Text before Picture.
    setToolButtonStyle(button_.GetPicture() || button_.Caption().empty() ? Qt::ToolButtonIconOnly
                                                                         : Qt::ToolButtonTextOnly);
  }
}

// ---- UpDownView -----------------------------------------------------------------------

UpDownView::UpDownView(UpDown& spin, const WidgetHosts& hosts, QWidget* parent)
    : BoundView(spin, parent), spin_(spin), up_(new QToolButton(this)), down_(new QToolButton(this)) {
  up_->setArrowType(Qt::UpArrow);
  down_->setArrowType(Qt::DownArrow);
  for (QToolButton* arrow : {up_, down_}) {
    arrow->setFocusPolicy(Qt::NoFocus);
    // While an arrow is held Qt repeats clicked, and each repeat is one more step for the core.
    arrow->setAutoRepeat(true);
  }
  connect(up_, &QToolButton::clicked, this, [this] { binding_->Guard([&] { spin_.UserClickUp(); }); });
  connect(down_, &QToolButton::clicked, this, [this] { binding_->Guard([&] { spin_.UserClickDown(); }); });
  Bind(spin_, hosts);
}

void UpDownView::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  // The lower arrow takes the odd pixel, so no gap is left: a height of 17 gives 8 and 9.
  const int half = height() / 2;
  up_->setGeometry(0, 0, width(), half);
  down_->setGeometry(0, half, width(), height() - half);
}

// ---- CalendarView -----------------------------------------------------------------------

QDate CalendarView::DateOfSerial(double serial) {
  // Day 0 is 30 December 1899, and floor drops the time of day: 1.75 gives 31 December 1899. Below
  // zero it still goes to the earlier day, so -0.5 gives 29 December.
  return QDate(1899, 12, 30).addDays(static_cast<qint64>(std::floor(serial)));
}

double CalendarView::SerialOfDate(const QDate& date) {
  // Whole days only, so a time of day is not restored. daysTo returns 0 for an invalid date, which
  // makes its serial 0.
  return static_cast<double>(QDate(1899, 12, 30).daysTo(date));
}

CalendarView::CalendarView(MonthView& month, const WidgetHosts& hosts, QWidget* parent)
    : BoundView(month, parent), month_(month) {
  setGridVisible(false);
  setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
  setFirstDayOfWeek(Qt::Sunday);
  connect(this, &QCalendarWidget::clicked, this, [this](QDate date) {
    if (!syncing_) binding_->Guard([&] { month_.UserClickDate(SerialOfDate(date)); });
  });
  // The calendar is built of child widgets that take keys and focus themselves, so the filter has
  // to sit on each of them as well as on the calendar.
  for (QWidget* part : findChildren<QWidget*>()) part->installEventFilter(this);
  installEventFilter(this);
  Bind(month_, hosts, [this](ControlChange c) { Sync(c); });
}

void CalendarView::Sync(ControlChange change) {
  // The common changes are applied by the binding already; only the date is left to show here.
  if (change != ControlChange::Value) return;
  syncing_ = true;
  const QDate date = DateOfSerial(month_.Value());
  setSelectedDate(date);
  setCurrentPage(date.year(), date.month());
  syncing_ = false;
}

bool CalendarView::eventFilter(QObject* watched, QEvent* event) {
  // Keys go to the core calendar, which moves the day; the widget follows.
  if (event->type() == QEvent::KeyPress) {
    // Filters are in place before Bind, so binding_ may still be null. The key is consumed even
    // then, which keeps Qt's own day navigation from running beside the core's.
    if (binding_) binding_->Guard([&] { SendKeyPress(month_, *static_cast<QKeyEvent*>(event)); });
    return true;
  }
  if (event->type() == QEvent::KeyRelease) {
    if (binding_) binding_->Guard([&] { SendKeyRelease(month_, *static_cast<QKeyEvent*>(event)); });
    return true;
  }
  // Unlike keys, the focus event goes on to Qt after the core has heard of it. Focus passing
  // between parts of the calendar is harmless, as FocusArrived does nothing when the core control
  // already has it.
  if (event->type() == QEvent::FocusIn && binding_) {
    binding_->Guard([&] { binding_->FocusArrived(static_cast<QFocusEvent*>(event)->reason()); });
  }
  return QCalendarWidget::eventFilter(watched, event);
}

}  // namespace propsheet
