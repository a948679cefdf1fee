#pragma once
// TProperty: one named, typed value of a category, shown as one property row.
// Made by TProperties::Add; once attached to its category (Init) its visible
// setters report to the sheet.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "model/property_type.h"
#include "model/row_writes.h"
#include "platform/base/object.h"
#include "platform/values/variant.h"

namespace propsheet {

class SheetLink;
class TCategory;
class TListValues;
class TProperties;

class TProperty : public propsheet::Object {
 public:
  // A detached property with the creation state; hosts get theirs from
  // TProperties::Add.
  TProperty();
  // What only TProperties::Add may pass to make a property in one go.
  class AddPass {
    friend class TProperties;
    AddPass() = default;
  };
  // The state Add gives a new property before it fills the type's defaults:
  // the arguments as given, colours, mask and borders set, the caption as key.
  TProperty(AddPass, const std::string& caption, Variant&& value, psPropertyType type, bool readOnly,
            const Variant& image, const std::string& tooltipText, const std::string& description);
  std::string TypeName() const override { return "TProperty"; }

  // Makes `category` the parent; anything but a TCategory is a type mismatch
  // (13), a null object is 91, and either leaves the link unchanged.
  void Init(const ObjectRef& category);
  // The same for an object known to be a category: no reference to it is
  // taken (an atomic count in a threaded host), no type asked.
  void Init(const TCategory& category);
  // The parent category, or null while detached.
  std::shared_ptr<TCategory> Parent() const;
  // The parent's handle, 0 while detached; cheaper than Parent when only the
  // identity matters.
  uint32_t ParentHandle() const { return parent_; }

  const std::string& Description() const { return Extra().description; }
  void SetDescription(std::string text) { MutableExtra().description = std::move(text); }
  const Variant& Tag() const { return Values().tag; }
  // An object is kept as the text of its default member (13 without one).
  void SetTag(const Variant& tag);
  int32_t Row() const { return row_; }
  void SetRow(int32_t row) {
    row_ = row;
    ++RowWrites::count;
  }
  uint32_t Handle() const { return HandleOf(*this); }
  std::shared_ptr<TProperty> Object();

  // An omitted bound (Variant::Missing()) becomes Empty, i.e. no bound; an
  // UpDownIncrement of 0 becomes 1.
  void SetRange(const Variant& minValue = Variant::Missing(),
                const Variant& maxValue = Variant::Missing());
  void GetRange(Variant& minValue, Variant& maxValue) const;

  psPropertyType ValueType() const { return valueType_; }
  void SetValueType(psPropertyType type) { valueType_ = type; }
  // Objects are shared, plain values copied; the stored value is not converted.
  Variant Value() const { return value_; }
  // The stored value itself, for reading without a copy (display strings of
  // every row at every rebuild).
  const Variant& ValueRef() const { return value_; }
  void SetValue(Variant value);  // "ValueChanged"

  const std::string& TooltipText() const { return Extra().tooltipText; }
  void SetTooltipText(std::string text) { MutableExtra().tooltipText = std::move(text); }
  psBorderStyle SelBorderStyle() const { return selBorderStyle_; }
  void SetSelBorderStyle(psBorderStyle style) { selBorderStyle_ = style; }
  bool Selected() const { return selected_; }
  void SetSelected(bool selected);  // "SelectedChanged"
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  const Variant& UpDownIncrement() const { return Values().upDownIncrement; }
  void SetUpDownIncrement(const Variant& step) { MutableValues().upDownIncrement = step; }
  // A sorted list, made when first asked for (most properties never have
  // one): empty, or a Boolean's two entries that Add implied; null after a
  // host assigned null.
  const std::shared_ptr<TListValues>& ListValues() const;
  // The list without making an empty one: null while it has not been asked
  // for (it would be empty) or after a host assigned null. A Boolean's
  // implied entries are made.
  const TListValues* ExistingListValues() const {
    if (booleanListImplied_) ListValues();
    return listValues_.get();
  }
  // Whether ExistingListValues would give a list, without making one.
  bool HasListValues() const { return listValues_ || booleanListImplied_; }
  // The entries (value, caption) a Boolean's list starts with at Add. Kept
  // implied until the list is asked for, so that a sheet of Booleans is as
  // small and quick to fill as one of numbers: display reads them here.
  struct ImpliedEntry {
    Variant value;
    std::string caption;
  };
  static const ImpliedEntry kBooleanEntries[2];
  bool ImpliesBooleanList() const { return booleanListImplied_; }
  // Stores the list and, when it is not null, makes this property its parent
  // (and the parent of every entry already in it).
  void SetListValues(std::shared_ptr<TListValues> list);
  const std::string& Format() const { return extras_ ? extras_->format : kInitialFormats[typeSettings_]; }
  void SetFormat(std::string format);  // "ValueChanged" with the current value
  // A copy: an Integer image is kept as its number.
  Variant Image() const { return imageIsExtra_ ? Values().image : Variant(imageIndex_); }
  void SetImage(Variant image);
  int32_t MaskColor() const { return maskColor_; }
  void SetMaskColor(int32_t color) { maskColor_ = color; }
  const std::string& Key() const { return keyIsCaption_ ? caption_ : Extra().key; }
  void SetKey(std::string key);
  // The list renumbers its entries when one is read or written (see
  // TProperties::Add): filing stays O(log n) for any caption order.
  int32_t Index() const;
  void SetIndex(int32_t index);
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t color);  // "ForeColorChanged"
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool expanded) { expanded_ = expanded; }
  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);  // "CaptionChanged"
  psBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(psBorderStyle style) { borderStyle_ = style; }
  int32_t BackColor() const { return backColor_; }
  void SetBackColor(int32_t color);  // "BackColorChanged"
  void EnsureVisible() {}

  // The sheet reached through the category while this property is attached
  // and its category is on a sheet; null otherwise (then nothing is sent).
  std::shared_ptr<SheetLink> AttachedSheet() const;

  // What a property's type gives it at Add beyond the plain defaults, kept
  // as the type's rather than stored so that a sheet of times or currencies
  // is as small as one of numbers: a time starts with its format and a step
  // of 1, a currency with its format.
  enum TypeSettings : uint8_t { kPlainSettings, kTimeSettings, kCurrencySettings };

 private:
  friend class TProperties;
  friend class TListValue;
  void AttachTo(uint32_t category) {
    parent_ = category;
    fresh_ = false;
  }
  void Detach() { AttachTo(0); }
  // The list that files the property, or null.
  void SetFiled(const TProperties* list) { filedIn_ = list; }
  // Back to the state of a property whose Add the sheet refused.
  void Refused() {
    parent_ = 0;
    fresh_ = true;
    filedIn_ = nullptr;
  }
  // Sends `message` with (this property, Row, third) while attached.
  void Send(const char* message, const Variant* third);

  // The fields every add and every rebuilt row reads come first and the
  // whole object with its shared count fills three cache lines (see
  // SlotAllocator): widths and order keep the padding out.
  uint32_t parent_ = 0;
  const TProperties* filedIn_ = nullptr;  // whose order its caption decides
  std::string caption_;
  Variant value_;
  mutable std::shared_ptr<TListValues> listValues_;
  psPropertyType valueType_ = psCustom;
  int32_t foreColor_ = 0;
  int32_t backColor_ = 0;
  int32_t row_ = 0;
  int32_t index_ = 0;
  int32_t maskColor_ = 0;
  psBorderStyle borderStyle_ = psBorderNone;
  psBorderStyle selBorderStyle_ = psBorderNone;
  // The image while it is an Integer, as nearly every image is; any other
  // kind of image is kept with the extras.
  int16_t imageIndex_ = 0;
  bool imageIsExtra_ : 1 = false;
  bool readOnly_ : 1 = false;
  bool selected_ : 1 = false;
  bool expanded_ : 1 = false;
  // Add gives a property its caption as key; the key is kept apart only once
  // the two differ.
  bool keyIsCaption_ : 1 = false;
  // Neither attached nor taken out of a list yet, as a failed Add leaves it:
  // its list entries have no way to a sheet and report that (91).
  bool fresh_ : 1 = true;
  mutable bool listValuesMade_ : 1 = false;  // made or assigned; until then ListValues makes it
  mutable bool booleanListImplied_ : 1 = false;  // kBooleanEntries until the list is made
  uint8_t typeSettings_ : 2 = kPlainSettings;  // a TypeSettings

  // Settings most properties never change, apart so that a sheet of many
  // plain properties stays small and quick to make: null means all have the
  // initial values of the type's settings. The texts (a format, a
  // description) are set far more often than the values, which are apart
  // again so that a property with a description pays for four strings only.
  struct ExtraValues {
    Variant tag{""};
    Variant minValue;
    Variant maxValue;
    Variant upDownIncrement{int16_t{0}};
    Variant image;  // while imageIsExtra_
  };
  struct Extras {
    std::string format;
    std::string tooltipText;
    std::string description;
    std::string key;  // unless keyIsCaption_
    std::unique_ptr<ExtraValues> values;  // null: the initial ones
  };
  static const Extras kNoExtras;
  static const std::string kInitialFormats[3];
  static const ExtraValues kInitialValues[3];
  // Inline: the sheet reads these settings of every row at every rebuild.
  const Extras& Extra() const { return extras_ ? *extras_ : kNoExtras; }
  const ExtraValues& Values() const {
    return extras_ && extras_->values ? *extras_->values : kInitialValues[typeSettings_];
  }
  Extras& MutableExtra();
  ExtraValues& MutableValues();
  std::unique_ptr<Extras> extras_;
};

inline const TProperty::Extras TProperty::kNoExtras{};
inline const TProperty::ImpliedEntry TProperty::kBooleanEntries[2] = {{Variant(false), "False"},
                                                                      {Variant(true), "True"}};
inline const std::string TProperty::kInitialFormats[3] = {"", "hh:mm:ss", "$ #,##0.00"};
inline const TProperty::ExtraValues TProperty::kInitialValues[3] = {
    {}, {Variant(""), Variant(), Variant(), Variant(int16_t{1}), Variant()}, {}};

}  // namespace propsheet
