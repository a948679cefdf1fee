#include "model/properties.h"

#include <cstring>

#include "model/category.h"
#include "model/property.h"
#include "model/sheet_link.h"
#include "model/slot_allocator.h"
#include "model/value_conversion.h"
#include "platform/base/ascii_words.h"
#include "platform/base/errors.h"
#include "platform/values/locale.h"

namespace propsheet {
namespace {

// The value a new property starts with: its type's default when omitted, an
// object reference as given, anything else converted to the type.
Variant InitialValue(const Variant& value, psPropertyType type, const Locale& locale) {
  if (value.IsMissing()) return DefaultValueFor(type);
  if (value.IsObject()) return value;
  return ConvertValue(value, type, locale);
}

// Add counts the letters of any caption that may be the longest: eight
// bytes at a time, each byte 10xxxxxx continuing a character rather than
// starting one.
int32_t CaptionLetters(std::string_view caption) {
  size_t first = 0, last = caption.size();
  while (first < last && caption[first] == ' ') ++first;
  while (last > first && caption[last - 1] == ' ') --last;
  using namespace ascii_words;
  int32_t continuations = 0;
  size_t i = first;
  for (; i + 8 <= last; i += 8) {
    uint64_t word;
    std::memcpy(&word, caption.data() + i, 8);
    continuations += SumOfBytes(ContinuationMarks(word));
  }
  const size_t rest = last - i;
  if (rest > 0 && last >= 8) {
    // The last eight bytes, of which those counted already are shifted out.
    uint64_t word;
    std::memcpy(&word, caption.data() + last - 8, 8);
    continuations += SumOfBytes(ContinuationMarks(word) >> (8 * (8 - rest)));
  } else {
    for (; i < last; ++i) continuations += (static_cast<unsigned char>(caption[i]) & 0xC0) == 0x80;
  }
  return static_cast<int32_t>(last - first) - continuations;
}

}  // namespace

// An empty list knows its longest caption (none); Add keeps that up to date,
// so the first layout need not read every property again.
TProperties::TProperties()
    : order_(captionRevision_), longest_{true, captionRevision_, nullptr, 0, -1} {}

TProperties::~TProperties() {
  SettleIndexes();  // the host may hold properties that outlive the list
  for (const auto& property : entries_) property->SetFiled(nullptr);
}

void TProperties::SettleIndexes() const {
  if (renumberFrom_ == 0) return;
  int32_t position = renumberFrom_;
  for (auto it = entries_.From(renumberFrom_); it != entries_.end(); ++it) (*it)->index_ = position++;
  renumberFrom_ = 0;
}

std::shared_ptr<TCategory> TProperties::Parent() const {
  // A live category kept from before with the parent's handle is the one the
  // handle names, since handles are never reused.
  std::shared_ptr<TCategory> category = parentFound_.lock();
  if (category && HandleOf(*category) == parent_) return category;
  category = ObjectFromHandleAs<TCategory>(parent_);
  parentFound_ = category;
  return category;
}

void TProperties::InitParent(const TCategory& category) {
  parent_ = HandleOf(category);
  for (const auto& property : entries_) property->AttachTo(parent_);
}

void TProperties::LeaveParent(const TCategory& category) {
  const uint32_t handle = HandleOf(category);
  if (parent_ == handle) parent_ = 0;
  for (const auto& property : entries_) {
    if (property->parent_ == handle) property->Detach();
  }
}

std::shared_ptr<TProperty> TProperties::Add(const std::string& caption, const Variant& value,
                                            psPropertyType valueType, bool readOnly,
                                            const Variant& image, const std::string& tooltipText,
                                            const std::string& description) {
  static const Variant kNoImage(int16_t{0});
  const Locale& locale = Locale::Current();
  if (valueType == psNone) valueType = InferValueType(value);
  // Folded and hashed once for the key checks and the filing below, lowered
  // for the caption order.
  std::string lowered, folded;
  const Locale::CaseBlindText sortKey = locale.LowerAndFoldFast(caption, lowered, folded);
  FoldedKey key(folded);
  key.fromAscii = sortKey.text.data() == folded.data();  // only plain ASCII lowers as it folds
  key.lettersDigitsSpaces = key.fromAscii && sortKey.byRanks && locale.RanksLettersDigitsSpaces();
  std::shared_ptr<TCategory> category = Parent();
  std::shared_ptr<SheetLink> sheet = category ? category->Sheet() : nullptr;
  // The sheet pumps events while it adds the row, and host code run then may
  // give the category another list and so release this one: it is held
  // until Add ends. Taken first, since taking it waits for every memory
  // access before it to finish.
  const ObjectRef keepAlive = weak_from_this().lock();
  // In a large list the key's slot is far from the cache: it is looked for
  // before the property is made, which need not wait for it.
  const Entries::KeyPlace place = entries_.PlaceOfFolded(key);
  // Properties come by the thousand: their memory comes from slots.
  auto property = std::allocate_shared<TProperty>(
      SlotAllocator<TProperty>(), TProperty::AddPass(), caption, InitialValue(value, valueType, locale),
      valueType, readOnly, image.IsMissing() ? kNoImage : image, tooltipText, description);

  // Everything that can refuse the property is asked before it is filed, so a
  // refusal leaves this list, the other properties' Index and the sheet as
  // they were.
  if (entries_.Found(place)) throw Error(kErrKeyInUse);
  if (!sheet) throw Error(kErrObjectNotSet);
  if (sheet->PropertyCaptionInUse(caption, key))
    throw Error(kErrKeyInUse, StandardErrorDescription(kErrKeyInUse),
                "TPropertySheet.AddNewProperty");

  // Lower-cased captions in the locale's case-blind collation.
  order_.UseCollation(locale.Name());
  const int32_t position = order_.FilingPosition(
      entries_.Count(), sortKey, [&, reading = ReadingOfFiledKeys(locale)](int32_t i) {
        return SortKeyAt(i, locale, reading);
      },
      [&](const Locale::CaseBlindText& a, const Locale::CaseBlindText& b) {
        return locale.CompareIgnoreCase(a, b);
      });
  entries_.InsertAt(position, property, place);
  property->SetFiled(this);
  if (renumberFrom_ == 0 || position < renumberFrom_) renumberFrom_ = position;
  NoteCaptionLength(*property, position);

  try {
    sheet->PropertyAdded(property, category);
  } catch (...) {
    Unfile(*property);  // a refused add leaves the list as it was
    throw;
  }
  // A host that removed the property meanwhile, or took this list from the
  // category, keeps it detached.
  const uint32_t categoryHandle = HandleOf(*category);
  if (property->filedIn_ == this && parent_ == categoryHandle) property->AttachTo(categoryHandle);
  sheet->Refresh();
  return property;
}

// While no caption filed here has changed, a key folded from plain ASCII is
// the caption lowered wherever ASCII lowers as it folds.
TProperties::FiledKeyReading TProperties::ReadingOfFiledKeys(const Locale& locale) const {
  if (captionRevision_ != 0 || !locale.LowersAsciiAsFolded()) return {};
  return {true, locale.RanksLettersDigitsSpaces()};
}

TProperties::SortKey TProperties::SortKeyAt(int32_t position, const Locale& locale,
                                            FiledKeyReading reading) const {
  SortKey sortKey;
  // Read without making a string or reading the property.
  if (reading.asLoweredCaptions) {
    const Entries::FiledKey filed = entries_.KeyAt(position);
    if (filed.fromAscii) {
      sortKey.filed = filed.folded;
      sortKey.isFiled = true;
      sortKey.byRanks = (filed.lettersDigitsSpaces && reading.lettersDigitsSpacesByRanks) ||
                        locale.PrepareCaseBlind(filed.folded).byRanks;
      return sortKey;
    }
  }
  sortKey.lowered = locale.ToLowerFast(entries_.At(position)->Caption());
  sortKey.byRanks = locale.PrepareCaseBlind(sortKey.lowered).byRanks;
  return sortKey;
}

bool TProperties::Files(const TProperty& property) const { return property.filedIn_ == this; }

void TProperties::Unfile(TProperty& property) {
  longest_.valid = false;
  order_.MarkOutOfOrder();
  int32_t position = 1;
  for (auto it = entries_.begin(); it != entries_.end(); ++it, ++position) {
    if (it->get() != &property) continue;
    entries_.RemoveAt(position);
    // Those after it are owed their positions.
    if (renumberFrom_ == 0 || position < renumberFrom_) renumberFrom_ = position;
    break;
  }
  property.Refused();
}

const TProperty* TProperties::LongestCaption() const {
  LongestMemo& memo = longest_;
  if (memo.valid && memo.captionRevision == captionRevision_) return memo.property;
  memo = {true, captionRevision_, nullptr, 0, -1};
  int32_t position = 0;
  for (const auto& property : entries_) {
    ++position;
    const int32_t letters = CaptionLetters(property->Caption());
    if (letters > memo.letters) memo = {true, memo.captionRevision, property.get(), position, letters};
  }
  return memo.property;
}

void TProperties::NoteCaptionLength(const TProperty& property, int32_t position) {
  LongestMemo& memo = longest_;
  if (!memo.valid || memo.captionRevision != captionRevision_) return;  // found anew when asked
  const bool ahead = memo.property && position <= memo.position;
  // A caption of no more bytes than the longest has letters can only take
  // its place when filed ahead of it (mostly it goes behind, at the end).
  if (!ahead && static_cast<int64_t>(property.Caption().size()) <= memo.letters) return;
  const int32_t letters = CaptionLetters(property.Caption());
  if (letters > memo.letters || (letters == memo.letters && ahead)) {
    memo.property = &property;
    memo.position = position;
    memo.letters = letters;
  } else if (ahead) {
    ++memo.position;
  }
}

void TProperties::Remove(const Variant& index) {
  longest_.valid = false;
  SettleIndexes();  // a removal renumbers nothing: later entries keep what they had
  std::shared_ptr<TProperty> removed = entries_.Remove(index);
  removed->Detach();
  removed->SetFiled(nullptr);
}

}  // namespace propsheet
