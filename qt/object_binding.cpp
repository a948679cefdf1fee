#include "qt/object_binding.h"

#include <QByteArray>
#include <QSet>
#include <algorithm>
#include <string>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "model/value_conversion.h"
#include "platform/base/errors.h"
#include "qt/bound_property.h"
#include "qt/notify_relay.h"

namespace propsheet {

struct ObjectBinding::Row {
  std::weak_ptr<TProperty> prop;
  QByteArray name;
  BoundProperty kind;
  std::vector<int> indexes;  // the property's index in each object's class, as objects_
  QVariant shown;            // what the row shows; invalid while it is blank
  bool recheck = false;      // whether the objects may agree on a value again
};

// A property every bound object has, with its index in each object's class.
struct ObjectBinding::Candidate {
  QMetaProperty property;
  PropertyHint hint;
  BoundProperty kind;
  std::vector<int> indexes;
  bool readOnly = false;
};

namespace {

bool Editable(const QMetaProperty& property) { return property.isWritable() && property.isDesignable(); }

// A numeric value kept inside the property's range, as the sheet keeps a
// stepped one: what the objects get is what the row will show.
Variant Clamped(const Variant& value, const TProperty& prop) {
  if (!IsNumericType(prop.ValueType()) || !value.IsNumber()) return value;
  Variant minValue, maxValue;
  prop.GetRange(minValue, maxValue);
  if (minValue.IsNumber() && value.ToDouble() < minValue.ToDouble()) return ConvertValue(minValue, prop.ValueType());
  if (maxValue.IsNumber() && value.ToDouble() > maxValue.ToDouble()) return ConvertValue(maxValue, prop.ValueType());
  return value;
}

}  // namespace

ObjectBinding::ObjectBinding(PropertySheetWidget& widget)
    : QObject(&widget), widget_(widget), sheet_(widget.SheetRef()) {
  connect(widget.Signals(), &SheetSignals::propertyChangeApproved, this, &ObjectBinding::OnEdit);
}

ObjectBinding::~ObjectBinding() = default;

ObjectBinding& ObjectBinding::Of(PropertySheetWidget& widget) {
  if (auto* existing = widget.findChild<ObjectBinding*>(QString(), Qt::FindDirectChildrenOnly)) return *existing;
  return *new ObjectBinding(widget);
}

QList<QObject*> ObjectBinding::objects() const {
  QList<QObject*> live;
  for (const QPointer<QObject>& object : objects_) {
    if (object) live.append(object.data());
  }
  return live;
}

void ObjectBinding::bind(const QList<QObject*>& objects) {
  Release();
  QSet<QObject*> seen;
  for (QObject* object : objects) {
    if (!object || seen.contains(object)) continue;
    seen.insert(object);
    objects_.emplace_back(object);
  }
  Track();
  Fill();
}

void ObjectBinding::unbind() {
  Release();
  Fill();
}

void ObjectBinding::Release() {
  relays_.clear();
  objects_.clear();
  live_ = 0;
  refillQueued_ = false;
  rows_.clear();
}

void ObjectBinding::Track() {
  std::erase_if(objects_, [](const QPointer<QObject>& object) { return object.isNull(); });
  relays_.clear();
  for (size_t k = 0; k < objects_.size(); ++k) relays_.push_back(std::make_unique<NotifyRelay>(*this, *objects_[k], k));
  live_ = objects_.size();
}

void ObjectBinding::OnDestroyed() {
  // The destroyed object's pointer is null by now, and every row passes it
  // over. The last one empties the sheet at once; objects often go many at a
  // time (a document closed), so the others refill it once, at the next turn
  // of the event loop.
  if (--live_ == 0) {
    Release();
    Fill();
  } else if (!refillQueued_) {
    refillQueued_ = true;
    QMetaObject::invokeMethod(this, &ObjectBinding::Refill, Qt::QueuedConnection);
  }
}

void ObjectBinding::Refill() {
  if (!refillQueued_) return;  // bound anew since
  refillQueued_ = false;
  Track();
  Fill();
}

void ObjectBinding::Fill() {
  ++fills_;
  rows_.clear();
  const std::shared_ptr<TPropertySheet> sheet = sheet_.lock();
  if (!sheet) return;
  sheet->BeginUpdate();
  struct EndUpdate {
    TPropertySheet& sheet;
    ~EndUpdate() { sheet.EndUpdate(); }
  } end{*sheet};
  TCategories& categories = *sheet->Categories();
  categories.Clear();
  sheet->Refresh();  // the rows go even when no property comes in their place
  if (objects_.empty()) return;

  const QMetaObject& first = *objects_.front()->metaObject();
  QSet<QString> captions;  // case-blind, as the sheet files captions
  for (const QMetaObject* level = &first; level; level = level->superClass()) {
    std::shared_ptr<TCategory> category;
    for (int i = level->propertyOffset(); i < level->propertyCount(); ++i) {
      const QMetaProperty property = level->property(i);
      // A property a derived class declares again shows once, at its level.
      if (first.indexOfProperty(property.name()) != i) continue;
      const std::optional<Candidate> candidate = Common(property);
      const QString caption = QString::fromUtf8(property.name()).toLower();
      if (!candidate || captions.contains(caption)) continue;
      captions.insert(caption);
      if (!category) category = categories.Add(level->className());
      AddRow(*category, *candidate);
    }
  }
}

std::optional<ObjectBinding::Candidate> ObjectBinding::Common(const QMetaProperty& property) const {
  const PropertyHint hint = HintOf(*objects_.front()->metaObject(), property.name());
  std::optional<BoundProperty> kind = BoundProperty::Of(property, hint);
  if (!kind || !property.isReadable()) return std::nullopt;
  Candidate candidate{property, hint, *kind, {}, false};
  for (const QPointer<QObject>& object : objects_) {
    const QMetaObject& meta = *object->metaObject();
    const int index = meta.indexOfProperty(property.name());
    if (index < 0) return std::nullopt;
    const QMetaProperty theirs = meta.property(index);
    const std::optional<BoundProperty> their = BoundProperty::Of(theirs, HintOf(meta, property.name()));
    if (!their || !their->SameKind(*kind) || !theirs.isReadable()) return std::nullopt;
    candidate.indexes.push_back(index);
    candidate.readOnly = candidate.readOnly || !Editable(theirs);
  }
  return candidate;
}

void ObjectBinding::AddRow(TCategory& category, const Candidate& candidate) {
  Row row{{}, QByteArray(candidate.property.name()), candidate.kind, candidate.indexes, QVariant(), false};
  row.shown = CommonValue(row);
  const std::shared_ptr<TProperty> prop = category.Properties()->Add(
      candidate.property.name(), Variant::Missing(), candidate.kind.Type(), candidate.readOnly);
  candidate.kind.Dress(*prop, candidate.hint);
  prop->SetValue(candidate.kind.ToSheet(row.shown));
  row.prop = prop;
  for (size_t k = 0; k < objects_.size(); ++k) {
    const QMetaProperty theirs = objects_[k]->metaObject()->property(row.indexes[k]);
    if (theirs.hasNotifySignal()) relays_[k]->Follow(theirs.notifySignal());
  }
  rows_.push_back(std::move(row));
}

QVariant ObjectBinding::CommonValue(const Row& row) const {
  QVariant common;
  bool first = true;
  for (size_t k = 0; k < objects_.size(); ++k) {
    QObject* object = objects_[k].data();
    if (!object) continue;
    const QVariant value = object->metaObject()->property(row.indexes[k]).read(object);
    if (first) common = value;
    else if (value != common) return QVariant();
    first = false;
  }
  return common;
}

void ObjectBinding::Show(Row& row) {
  const QVariant value = CommonValue(row);
  if (value != row.shown) SetShown(row, value);
}

void ObjectBinding::SetShown(Row& row, const QVariant& value) {
  row.shown = value;
  // Only this row repaints: storing a value redraws its own cell.
  if (const std::shared_ptr<TProperty> prop = row.prop.lock()) prop->SetValue(row.kind.ToSheet(value));
}

void ObjectBinding::Follow(Row& row, QObject& object, size_t k) {
  const QVariant value = object.metaObject()->property(row.indexes[k]).read(&object);
  if (live_ == 1) {
    if (value != row.shown) SetShown(row, value);
  } else if (row.shown.isValid()) {
    // The others still share the value shown: one that leaves it blanks the row.
    if (value != row.shown) SetShown(row, QVariant());
  } else {
    // Whether they all agree now takes a look at every object: once, for all
    // the changes of this turn (a host setting each object in a loop).
    Recheck(row);
  }
}

void ObjectBinding::Recheck(Row& row) {
  row.recheck = true;
  if (!recheckQueued_) QMetaObject::invokeMethod(this, &ObjectBinding::ShowRechecked, Qt::QueuedConnection);
  recheckQueued_ = true;
}

void ObjectBinding::Notified(size_t k, int signal) {
  QObject* source = objects_[k].data();
  if (!source || sheet_.expired()) return;
  const unsigned fill = fills_;
  for (size_t r = 0; r < rows_.size() && fill == fills_; ++r) {
    if (source->metaObject()->property(rows_[r].indexes[k]).notifySignalIndex() != signal) continue;
    // A setter that changes other properties too: their rows follow once the
    // edit is stored, not in the middle of it.
    if (writing_) Recheck(rows_[r]);
    else Follow(rows_[r], *source, k);
  }
}

void ObjectBinding::ShowRechecked() {
  recheckQueued_ = false;
  if (sheet_.expired()) return;
  const unsigned fill = fills_;
  for (size_t r = 0; r < rows_.size() && fill == fills_; ++r) {
    if (!rows_[r].recheck) continue;
    rows_[r].recheck = false;
    Show(rows_[r]);
  }
}

ObjectBinding::Row* ObjectBinding::RowOf(const PropertyRef& prop) {
  for (Row& row : rows_) {
    if (!row.prop.expired() && row.prop.lock() == prop) return &row;
  }
  return nullptr;
}

void ObjectBinding::OnEdit(const PropertyRef& prop, Variant* value, bool* cancel) {
  Row* row = prop ? RowOf(prop) : nullptr;
  if (!row) return;
  // As the sheet will store it; a value it cannot convert it refuses itself.
  Variant converted = value->IsObject() ? *value : ConvertValue(*value, prop->ValueType());
  if (converted.IsNull()) return;
  converted = Clamped(converted, *prop);
  const QString name = QString::fromUtf8(row->name);
  const unsigned fill = fills_;
  try {
    WriteAll(*row, row->kind.ToObject(converted));
  } catch (const Error& error) {
    *cancel = true;
    emit widget_.controlError(error.Number(),
                              QStringLiteral("Can't update %1: %2").arg(name, QString::fromStdString(error.Description())),
                              QStringLiteral("ObjectBinding.PropertyChanged"));
    return;
  }
  *value = converted;
  if (fill != fills_) return;  // bound anew or the last object gone mid-write: the rows are new
  // The row shows what the objects hold now (a setter may round or clamp).
  row->shown = CommonValue(*row);
  if (row->shown.isValid()) *value = row->kind.ToSheet(row->shown);
}

void ObjectBinding::WriteAll(const Row& row, const QVariant& value) {
  // Copies: a setter that binds anew or destroys the last object refills rows_ and objects_.
  const std::vector<int> indexes = row.indexes;
  const std::vector<QPointer<QObject>> objects = objects_;
  const unsigned fill = fills_;
  std::vector<std::pair<size_t, QVariant>> before;
  writing_ = true;
  struct Done {
    bool& writing;
    ~Done() { writing = false; }
  } done{writing_};
  for (size_t k = 0; k < objects.size() && fill == fills_; ++k) {
    QObject* object = objects[k].data();
    if (!object) continue;
    const QMetaProperty property = object->metaObject()->property(indexes[k]);
    QVariant old = property.read(object);
    if (property.write(object, value)) {
      before.emplace_back(k, std::move(old));
      continue;
    }
    for (const auto& [written, oldValue] : before) {
      if (QObject* undone = objects[written].data()) undone->metaObject()->property(indexes[written]).write(undone, oldValue);
    }
    throw Error(kErrInvalidPropertyValue, "the object refused the value");
  }
}

ObjectBinding& bindObject(PropertySheetWidget& widget, QObject* object) {
  return bindObjects(widget, object ? QList<QObject*>{object} : QList<QObject*>{});
}

ObjectBinding& bindObjects(PropertySheetWidget& widget, const QList<QObject*>& objects) {
  ObjectBinding& binding = ObjectBinding::Of(widget);
  binding.bind(objects);
  return binding;
}

void unbindObjects(PropertySheetWidget& widget) { ObjectBinding::Of(widget).unbind(); }

}  // namespace propsheet
