#pragma once
// The line between the name and value columns as a handle: over it the
// pointer becomes the sizing arrow; dragging it shows a guide line and, on
// release, sets the sheet's NameWidth; a double click fits the column to the
// names. Everything else the grid view receives as before.
#include <QObject>
#include <QPointer>

class QWidget;

namespace propsheet {

class GridView;
class TPropertySheet;
class WidgetHosts;

class ColumnDivider : public QObject {
  Q_OBJECT
 public:
  ColumnDivider(TPropertySheet& sheet, GridView& view, const WidgetHosts& hosts);

  // The divider's x in the grid view, or -1 while the grid shows no rows.
  int DividerX() const;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool OnDivider(int x) const;
  int ClampedX(int x) const;
  void SetNameWidthAt(int x);
  void ShowSizingPointer(bool shown);

  TPropertySheet& sheet_;
  GridView& view_;
  const WidgetHosts& hosts_;
  QPointer<QWidget> guide_;
  bool dragging_ = false;
  bool pointerShown_ = false;
  int pressX_ = 0;
};

// The NameWidth (twips) at which every property's name cell shows whole in
// the grid's font: the widest name text, its margins and the grid line.
float FittedNameWidth(const TPropertySheet& sheet, const GridView& view);

}  // namespace propsheet
