#pragma once
// Widgets for the control's own surface parts: picture boxes (the
// description pane with its sunken frame, the splitter bar), labels and the
// view toolbar.
#include <QLabel>
#include <QToolButton>
#include <QWidget>
#include <memory>
#include <vector>

#include "qt/bound_view.h"

namespace propsheet {

class PictureBox;
class Label;
class Toolbar;

// Paints the box's background, border and retained drawing.
class PictureBoxView : public BoundView<QWidget> {
  Q_OBJECT
 public:
  PictureBoxView(PictureBox& box, const WidgetHosts& hosts, QWidget* parent = nullptr);
  PictureBox& Box() const { return box_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  PictureBox& box_;
};

class LabelView : public BoundView<QLabel> {
  Q_OBJECT
 public:
  LabelView(Label& label, const WidgetHosts& hosts, QWidget* parent = nullptr);

 protected:
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void Sync(ControlChange change);
  Label& label_;
};

// One tool button per core button; a click goes to the core, which decides
// which button stays pressed.
class ToolbarView : public BoundView<QWidget> {
  Q_OBJECT
 public:
  ToolbarView(Toolbar& toolbar, const WidgetHosts& hosts, QWidget* parent = nullptr);
  // The button with this key, or null.
  QToolButton* ButtonFor(const std::string& key) const;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void Sync(ControlChange change);
  void Rebuild();
  void SyncPressed();
  Toolbar& toolbar_;
  std::vector<QToolButton*> buttons_;
};

}  // namespace propsheet
