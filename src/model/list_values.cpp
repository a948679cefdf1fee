#include "model/list_values.h"

#include <algorithm>
#include <exception>

#include "model/list_value.h"
#include "model/property.h"
#include "platform/base/errors.h"

namespace propsheet {
namespace {

// Caption order of list entries: by character codes, capitals before small
// letters (UTF-8 bytes compare in code point order).
int CompareCodes(const std::string& a, const std::string& b) { return a.compare(b); }

}  // namespace

TListValues::TListValues() : order_(captionChanges_) {}

TListValues::~TListValues() {
  for (const auto& entry : entries_) Unfile(*entry);
}

void TListValues::File(TListValue& entry) { entry.filedIn_.push_back(this); }

// An entry whose filing ran out of memory was never told of this list.
void TListValues::Unfile(TListValue& entry) {
  auto& lists = entry.filedIn_;
  if (auto found = std::find(lists.begin(), lists.end(), this); found != lists.end()) lists.erase(found);
}

std::shared_ptr<TProperty> TListValues::Parent() const {
  return ObjectFromHandleAs<TProperty>(parent_);
}

void TListValues::SetSorted(bool sorted) {
  sorted_ = sorted;
  if (!sorted_ || entries_.IsEmpty()) return;
  // A stable sort gives the same order as moving each entry back past the
  // run of entries before it whose captions sort after its own.
  entries_.StableSort([](const std::shared_ptr<TListValue>& a, const std::shared_ptr<TListValue>& b) {
    return CompareCodes(a->Caption(), b->Caption()) < 0;
  });
  order_.MarkInOrder();
}

std::shared_ptr<TListValue> TListValues::Add(const Variant& value, const std::string& caption,
                                             const std::string& key) {
  const Variant stored = value.IsMissing() ? Variant() : value;
  auto entry = std::make_shared<TListValue>();
  entry->caption_ = caption.empty() ? value.ToString() : caption;
  entry->value_ = stored;

  int32_t position = entries_.Count() + 1;
  if (sorted_)
    position = order_.FilingPosition(
        entries_.Count(), entry->caption_, [&](int32_t i) -> const std::string& { return entries_.At(i)->Caption(); },
        CompareCodes);
  else
    order_.MarkOutOfOrder();
  entries_.Insert(position, entry, key);
  File(*entry);
  entry->AttachTo(parent_);
  return entry;
}

void TListValues::Remove(const Variant& index) {
  std::shared_ptr<TListValue> removed = entries_.Remove(index);
  Unfile(*removed);
  DetachIfOurs(*removed);
}

void TListValues::Clear() {
  for (const auto& entry : entries_) {
    Unfile(*entry);
    DetachIfOurs(*entry);
  }
  entries_.Clear();
  order_.MarkInOrder();
}

void TListValues::Append(const std::shared_ptr<TListValue>& item) {
  if (!item) throw Error(kErrObjectNotSet);
  if (item->Caption().empty()) {
    const std::string caption = item->Value().ToString();
    // A caption in use is refused before the entry takes it.
    if (entries_.ContainsKey(caption)) throw Error(kErrKeyInUse);
    item->SetCaption(caption);
  }
  entries_.Add(item, item->Caption());
  File(*item);
  order_.MarkOutOfOrder();
}

std::shared_ptr<TListValues> TListValues::Clone() const {
  auto copy = std::make_shared<TListValues>();
  copy->sorted_ = sorted_;
  for (const auto& entry : entries_) {
    auto twin = std::make_shared<TListValue>();
    twin->caption_ = entry->caption_;
    twin->value_ = entry->value_;  // an object value stays shared, not reduced to its text
    copy->Append(twin);
  }
  return copy;
}

bool TListValues::Exists(const Variant& index) const {
  if (entries_.IsEmpty()) return false;
  try {
    entries_.Item(index);
    return true;
  } catch (const std::exception&) {
    return false;
  }
}

void TListValues::InitParent(uint32_t property) {
  parent_ = property;
  for (const auto& entry : entries_) entry->AttachTo(property);
}

// An entry that reported for this list's property stops doing so once it is
// out of the list; one appended from elsewhere keeps its own parent.
void TListValues::DetachIfOurs(TListValue& entry) const {
  if (entry.ParentHandle() == parent_) entry.AttachTo(0);
}

}  // namespace propsheet
