#pragma once
// TProperties: a category's properties, kept in caption order, each filed
// under its caption. Add is the only way to make a property.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "model/caption_order.h"
#include "model/property_type.h"
#include "platform/base/keyed_collection.h"
#include "platform/values/locale.h"
#include "platform/base/object.h"
#include "platform/values/variant.h"

namespace propsheet {

class TCategory;
class TProperty;

class TProperties : public propsheet::Object {
 public:
  using Entries = KeyedCollection<std::shared_ptr<TProperty>>;

  TProperties();
  ~TProperties() override;
  std::string TypeName() const override { return "TProperties"; }

  // The owning category, or null while the list has none.
  std::shared_ptr<TCategory> Parent() const;

  // Creates a property with its defaults, infers its type (psNone) and
  // converts or defaults its value, files it in caption order, tells the sheet
  // ("AddNewProperty"), attaches it and asks the sheet to rebuild. Refused
  // before anything changes: a caption already filed here (457), a list
  // without a category on a sheet (91), a caption the sheet already shows in
  // another category (457, source "TPropertySheet.AddNewProperty"). An error
  // of the sheet while it adds the row takes the property out again, so the
  // list is as it was.
  std::shared_ptr<TProperty> Add(const std::string& caption,
                                 const Variant& value = Variant::Missing(),
                                 psPropertyType valueType = psNone, bool readOnly = false,
                                 const Variant& image = Variant(int16_t{0}),
                                 const std::string& tooltipText = "",
                                 const std::string& description = "");

  // By 1-based position (9) or by caption key (5).
  const std::shared_ptr<TProperty>& Item(const Variant& index) const { return entries_.Item(index); }
  // Whether a property is filed under `caption`, without regard to case.
  bool Exists(std::string_view caption) const { return entries_.ContainsKey(caption); }
  int32_t Count() const { return entries_.Count(); }
  // Whether this list files the property (not one that removed it or was
  // taken from its category).
  bool Files(const TProperty& property) const;
  // Takes the entry out of the list and detaches it; no renumbering, the sheet
  // is not told.
  void Remove(const Variant& index);

  // The property whose caption, blanks at either end left out, has the most
  // characters (code points), the first of equals; null for an empty list.
  // Kept up to date by Add, so that laying out a sheet after every add does
  // not measure every caption again.
  const TProperty* LongestCaption() const;
  Entries::const_iterator begin() const { return entries_.begin(); }
  Entries::Sentinel end() const { return entries_.end(); }

 private:
  friend class TCategory;
  // Records the category as parent and attaches the properties already in
  // the list to it: the rebuild shows them under that category.
  void InitParent(const TCategory& category);
  // The category no longer holds this list: forget it as parent and detach
  // the properties attached to it.
  void LeaveParent(const TCategory& category);

  // Writes the Index that filing owes the entries: their positions, from
  // renumberFrom_ on. TProperty reads and writes Index through it.
  friend class TProperty;
  void SettleIndexes() const;
  // A filed property's caption changed.
  void NoteCaptionChange() const { ++captionRevision_; }

  // Takes back a property Add filed when the sheet refuses it: out of the
  // list, the Index of those after it as before, detached.
  void Unfile(TProperty& property);
  // Takes a property just filed at `position` into the memo of LongestCaption.
  void NoteCaptionLength(const TProperty& property, int32_t position);

  // A property's key in the caption order: its lowered caption, with the way
  // the locale compares it found once. Read from the key the list files the
  // property under where that is the lowered caption, else made.
  struct SortKey {
    std::string lowered;     // made from the caption
    std::string_view filed;  // the list's key, while isFiled
    bool isFiled = false;
    bool byRanks = false;
    SortKey() = default;
    SortKey(const SortKey&) = default;
    // A key kept (the last entry's) holds its own text: the list's keys move
    // as the list grows.
    SortKey& operator=(const SortKey& other) { return *this = Locale::CaseBlindText(other); }
    SortKey& operator=(const Locale::CaseBlindText& text) {
      lowered.assign(text.text);
      isFiled = false;
      byRanks = text.byRanks;
      return *this;
    }
    operator Locale::CaseBlindText() const { return {isFiled ? filed : std::string_view(lowered), byRanks}; }
  };
  // What an add may take the keys filed here for, found once an add.
  struct FiledKeyReading {
    bool asLoweredCaptions = false;  // a key folded from plain ASCII is the lowered caption
    bool lettersDigitsSpacesByRanks = false;  // such a key compares by ranks
  };
  FiledKeyReading ReadingOfFiledKeys(const Locale& locale) const;
  // The sort key of the entry at a 1-based position, read from its filed key
  // where that is the lowered caption.
  SortKey SortKeyAt(int32_t position, const Locale& locale, FiledKeyReading reading) const;

  uint32_t parent_ = 0;
  // Moves when the caption of a property filed here changes: the caption
  // order and the longest caption found before may no longer hold.
  mutable uint64_t captionRevision_ = 0;
  // The parent as Parent last found it, so that every Add need not look the
  // handle up again: BM_AddRandom/10000 15.4 ms with it, 17.2 ms without.
  mutable std::weak_ptr<TCategory> parentFound_;
  Entries entries_;
  // Filing at a position gives it and every entry after it their positions
  // as Index: the entries from here on (1-based; 0 for none) are owed them.
  // Kept as one number, an add costs O(1) here whatever its position.
  mutable int32_t renumberFrom_ = 0;
  CaptionOrder<SortKey> order_;
  // Kept by Add: BM_SheetRebuild/100000 22.9 ms with it, 34.7 ms reading every caption.
  struct LongestMemo {
    bool valid = false;
    uint64_t captionRevision = 0;  // captionRevision_ when found
    const TProperty* property = nullptr;
    int32_t position = 0;  // of property
    int32_t letters = -1;
  };
  mutable LongestMemo longest_;
};

}  // namespace propsheet
