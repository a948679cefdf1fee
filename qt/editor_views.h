#pragma once
// Real widgets for the in-place editors. Each shows its core control's state
// and hands the user's input to the control's input entry points, so the
// core decides what a key or a click does and the widget follows.
#include <QCalendarWidget>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QToolButton>
#include <cstdint>
#include <memory>
#include <utility>

#include "qt/bound_view.h"

namespace propsheet {

class TextBox;
class ListBox;
class CheckListBox;
class CommandButton;
class UpDown;
class MonthView;

// What both text views do alike: keys, the clipboard and the mouse go to the
// core box, the caret and selection are mirrored both ways, and the core's
// colours are shown. Drops and the widget's own context menu would change
// the text behind the core's back, so neither is offered. `Base` is the Qt
// editor (QLineEdit or QPlainTextEdit); a subclass shows the text and maps
// positions between the core's code points and the widget's characters.
template <class Base>
class CoreTextView : public BoundView<Base> {
 public:
  CoreTextView(TextBox& box, const WidgetHosts& hosts, QWidget* parent);

 protected:
  // The core's text, lock and password character into the widget.
  virtual void ShowText() = 0;
  // The core's selection into the widget, and the widget's into code points.
  virtual void ShowSelection(int32_t start, int32_t end) = 0;
  virtual std::pair<int32_t, int32_t> WidgetSelection() const = 0;
  // Call once the subclass is complete.
  void Bind(const WidgetHosts& hosts);
  void PushSelection();
  void Sync(ControlChange change);

  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;
  bool event(QEvent* event) override;

  using BoundView<Base>::binding_;
  TextBox& box_;
  bool syncing_ = false;
};

// A single-line text box: password echo, read-only while locked.
class TextBoxView : public CoreTextView<QLineEdit> {
  Q_OBJECT
 public:
  TextBoxView(TextBox& box, const WidgetHosts& hosts, QWidget* parent = nullptr);

 protected:
  void ShowText() override;
  void ShowSelection(int32_t start, int32_t end) override;
  std::pair<int32_t, int32_t> WidgetSelection() const override;
};

// A multi-line text box (the long-text pop-up).
class MultiLineTextView : public CoreTextView<QPlainTextEdit> {
  Q_OBJECT
 public:
  MultiLineTextView(TextBox& box, const WidgetHosts& hosts, QWidget* parent = nullptr);

 protected:
  void ShowText() override;
  void ShowSelection(int32_t start, int32_t end) override;
  std::pair<int32_t, int32_t> WidgetSelection() const override;
};

// A list box, or a check list when given a CheckListBox.
class ListBoxView : public BoundView<QListWidget> {
  Q_OBJECT
 public:
  ListBoxView(ListBox& list, const WidgetHosts& hosts, QWidget* parent = nullptr);

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent*) override {}
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent*) override {}
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Sync(ControlChange change);
  void SyncItems();
  void SyncChecks();
  void SyncCurrent();
  bool OnCheckBox(const QPoint& pos, int row) const;
  ListBox& list_;
  CheckListBox* checks_;
};

// The browse button with its built-in glyph.
class BrowseButtonView : public BoundView<QToolButton> {
  Q_OBJECT
 public:
  BrowseButtonView(CommandButton& button, const WidgetHosts& hosts, QWidget* parent = nullptr);

 private:
  void Sync(ControlChange change);
  CommandButton& button_;
};

// Spin buttons: two arrows stacked.
class UpDownView : public BoundView<QWidget> {
  Q_OBJECT
 public:
  UpDownView(UpDown& spin, const WidgetHosts& hosts, QWidget* parent = nullptr);
  QToolButton* UpButton() const { return up_; }
  QToolButton* DownButton() const { return down_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  UpDown& spin_;
  QToolButton* up_;
  QToolButton* down_;
};

// The calendar.
class CalendarView : public BoundView<QCalendarWidget> {
  Q_OBJECT
 public:
  CalendarView(MonthView& month, const WidgetHosts& hosts, QWidget* parent = nullptr);
  static QDate DateOfSerial(double serial);
  static double SerialOfDate(const QDate& date);

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void Sync(ControlChange change);
  MonthView& month_;
  bool syncing_ = false;
};

}  // namespace propsheet
