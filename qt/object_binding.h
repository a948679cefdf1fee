#pragma once
// Object binding: a sheet that shows and edits the Qt properties of QObjects.
//
//   propsheet::bindObject(*sheet, window);              // one object
//   propsheet::bindObjects(*sheet, {first, second});    // what they share
//
// The sheet shows a category per class level, the most derived class first
// (the class a host wrote comes before what it inherits from QObject), with
// each readable property whose type has an editor: QString (a file or folder
// path by the class's hint, see bound_property.h), int and double (a range
// from the hint), float, bool, enums (a list of their keys), flags (a check
// list of their keys), QColor, QFont, QDate, QDateTime and QTime. A property
// that is not writable or not designable is read-only.
//
// An edit the host lets pass (SheetSignals::propertyChanged, not cancelled) is
// written to every bound object; when an object refuses it, the edit is
// cancelled, the objects keep their values and the widget reports error 380
// (controlError). A property's notify signal repaints its row. Several objects
// show the properties all of them have (same name, same type); a property
// whose values differ shows blank until an edit gives them one value.
//
// Binding fills the sheet in place of what it held; unbinding empties it. An
// object destroyed while bound leaves the sheet (the others stay bound); the
// binding ends with the widget.
#include <QList>
#include <QObject>
#include <QPointer>
#include <memory>
#include <optional>
#include <vector>

#include "qt/property_sheet_widget.h"

namespace propsheet {

class NotifyRelay;

class ObjectBinding : public QObject {
  Q_OBJECT
 public:
  // The widget's binding, made on first use; it belongs to the widget.
  static ObjectBinding& Of(PropertySheetWidget& widget);
  ~ObjectBinding() override;

  // Shows the objects' common properties; null objects and repeats are left
  // out, and no object at all unbinds.
  void bind(const QList<QObject*>& objects);
  // Lets go of the objects and empties the sheet.
  void unbind();
  // The objects still bound, in the order they were given.
  QList<QObject*> objects() const;

 private:
  friend class NotifyRelay;
  struct Candidate;
  struct Row;
  explicit ObjectBinding(PropertySheetWidget& widget);
  void Release();
  // Drops the objects destroyed and hears the others' signals.
  void Track();
  // Shows the objects' common properties in place of what the sheet held.
  void Fill();
  // A row for the property in the category, its notify signals followed.
  void AddRow(TCategory& category, const Candidate& candidate);
  // The property as every object has it, or nothing when one lacks it or has
  // another kind of value under that name.
  std::optional<Candidate> Common(const QMetaProperty& property) const;
  void OnDestroyed();
  void Refill();
  void OnEdit(const PropertyRef& prop, Variant* value, bool* cancel);
  // Writes the value to every object; when one refuses, those written take
  // their old value back and 380 is raised.
  void WriteAll(const Row& row, const QVariant& value);
  // The value the objects share, invalid when they differ.
  QVariant CommonValue(const Row& row) const;
  // Repaints the row when what the objects share has changed.
  void Show(Row& row);
  void SetShown(Row& row, const QVariant& value);
  // A notify signal of the object at position k.
  void Notified(size_t k, int signal);
  // The row after a notify signal of the object at position k.
  void Follow(Row& row, QObject& object, size_t k);
  // Shows the row anew at the next turn of the event loop.
  void Recheck(Row& row);
  void ShowRechecked();
  Row* RowOf(const PropertyRef& prop);

  PropertySheetWidget& widget_;
  // Gone once the widget has let go of its sheet, before this binding is deleted.
  std::weak_ptr<TPropertySheet> sheet_;
  std::vector<QPointer<QObject>> objects_;
  std::vector<std::unique_ptr<NotifyRelay>> relays_;  // one for each of objects_
  size_t live_ = 0;                                   // objects not destroyed yet
  bool refillQueued_ = false;
  std::vector<Row> rows_;
  // Counts fills: an edit that refilled the sheet (a setter that bound anew
  // or destroyed the last object) stops writing.
  unsigned fills_ = 0;
  // The notify signals our own writes raise are not shown back mid-edit:
  // the rows follow at the next turn of the event loop.
  bool writing_ = false;
  bool recheckQueued_ = false;
};

// Binds the objects to the widget's sheet (see ObjectBinding::bind).
ObjectBinding& bindObject(PropertySheetWidget& widget, QObject* object);
ObjectBinding& bindObjects(PropertySheetWidget& widget, const QList<QObject*>& objects);
void unbindObjects(PropertySheetWidget& widget);

}  // namespace propsheet
