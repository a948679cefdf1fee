#include "model/property.h"

#include "model/category.h"
#include "model/list_values.h"
#include "model/properties.h"
#include "model/sheet_link.h"
#include "platform/base/errors.h"

namespace propsheet {

// With its shared count (16 bytes) a property fills three cache lines: every
// add and every rebuilt row reads it, at 100,000 rows from beyond the cache.
static_assert(sizeof(TProperty) <= 176, "a property outgrows its three cache lines");

namespace {

uint8_t TypeSettingsOf(psPropertyType type) {
  switch (type) {
    case psTime: return TProperty::kTimeSettings;
    case psCurrency: return TProperty::kCurrencySettings;
    default: return TProperty::kPlainSettings;
  }
}

// A value that compares equal to the number 0 (Empty does; Null, objects,
// arrays and non-numeric text do not).
bool EqualsZero(const Variant& value) {
  switch (value.Type()) {
    case VarType::Empty: return true;
    case VarType::Null: case VarType::Object: case VarType::Array: case VarType::Missing:
      return false;
    default:
      try {
        return value.ToDouble() == 0;
      } catch (const Error&) {
        return false;
      }
  }
}

}  // namespace

TProperty::TProperty() : imageIndex_(-1) {}

TProperty::TProperty(AddPass, const std::string& caption, Variant&& value, psPropertyType type,
                     bool readOnly, const Variant& image, const std::string& tooltipText,
                     const std::string& description)
    : caption_(caption),
      value_(std::move(value)),
      valueType_(type),
      foreColor_(-1),
      backColor_(-1),
      maskColor_(-1),
      borderStyle_(psBorderSingle),
      selBorderStyle_(psBorderSingle),
      readOnly_(readOnly),
      keyIsCaption_(true),
      booleanListImplied_(type == psBoolean),
      typeSettings_(TypeSettingsOf(type)) {
  SetImage(image);
  if (!tooltipText.empty()) MutableExtra().tooltipText = tooltipText;
  if (!description.empty()) MutableExtra().description = description;
}

int32_t TProperty::Index() const {
  if (filedIn_) filedIn_->SettleIndexes();
  return index_;
}

void TProperty::SetIndex(int32_t index) {
  // Renumbered first, so that the list's pending numbers do not overwrite it.
  if (filedIn_) filedIn_->SettleIndexes();
  index_ = index;
}

void TProperty::SetImage(Variant image) {
  if (image.Type() == VarType::Integer) {
    imageIndex_ = image.AsInteger();
    imageIsExtra_ = false;
    if (extras_ && extras_->values) extras_->values->image = Variant();  // lets go of a text or an object
  } else {
    MutableValues().image = std::move(image);
    imageIsExtra_ = true;
  }
}

void TProperty::SetKey(std::string key) {
  MutableExtra().key = std::move(key);
  keyIsCaption_ = false;
}

void TProperty::Init(const ObjectRef& category) {
  if (!category) throw Error(kErrObjectNotSet);
  if (!ObjectAs<TCategory>(*category)) throw Error(kErrTypeMismatch);
  AttachTo(HandleOf(*category));
}

void TProperty::Init(const TCategory& category) { AttachTo(HandleOf(category)); }

std::shared_ptr<TCategory> TProperty::Parent() const {
  return ObjectFromHandleAs<TCategory>(parent_);
}

void TProperty::SetTag(const Variant& tag) {
  if (!tag.IsObject()) {
    MutableValues().tag = tag;
    return;
  }
  // A tag holds no object: like any plain assignment it takes the object's
  // default member.
  const ObjectRef& object = tag.AsObject();
  std::optional<std::string> text = object ? object->DefaultText() : std::nullopt;
  if (!text) throw Error(kErrTypeMismatch);
  MutableValues().tag = Variant(std::move(*text));
}

std::shared_ptr<TProperty> TProperty::Object() {
  return std::static_pointer_cast<TProperty>(shared_from_this());
}

void TProperty::SetRange(const Variant& minValue, const Variant& maxValue) {
  ExtraValues& extra = MutableValues();
  extra.minValue = minValue.IsMissing() ? Variant() : minValue;
  extra.maxValue = maxValue.IsMissing() ? Variant() : maxValue;
  if (EqualsZero(extra.upDownIncrement)) extra.upDownIncrement = Variant(int16_t{1});
}

void TProperty::GetRange(Variant& minValue, Variant& maxValue) const {
  minValue = Values().minValue;
  maxValue = Values().maxValue;
}

TProperty::Extras& TProperty::MutableExtra() {
  if (!extras_) {
    extras_ = std::make_unique<Extras>();
    extras_->format = kInitialFormats[typeSettings_];
  }
  return *extras_;
}

TProperty::ExtraValues& TProperty::MutableValues() {
  Extras& extra = MutableExtra();
  if (!extra.values) extra.values = std::make_unique<ExtraValues>(kInitialValues[typeSettings_]);
  return *extra.values;
}

void TProperty::SetValue(Variant value) {
  value_ = std::move(value);
  Send("ValueChanged", &value_);
}

void TProperty::SetSelected(bool selected) {
  selected_ = selected;
  Send("SelectedChanged", nullptr);
}

const std::shared_ptr<TListValues>& TProperty::ListValues() const {
  if (!listValuesMade_) {
    // Filled before it is kept: a failed entry leaves the entries implied.
    auto list = std::make_shared<TListValues>();
    list->InitParent(HandleOf(*this));
    if (booleanListImplied_) {
      for (const ImpliedEntry& entry : kBooleanEntries) list->Add(entry.value, entry.caption, entry.caption);
    }
    listValues_ = std::move(list);
    listValuesMade_ = true;
    booleanListImplied_ = false;
  }
  return listValues_;
}

void TProperty::SetListValues(std::shared_ptr<TListValues> list) {
  listValuesMade_ = true;
  booleanListImplied_ = false;
  listValues_ = std::move(list);
  if (listValues_) listValues_->InitParent(HandleOf(*this));
}

void TProperty::SetFormat(std::string format) {
  MutableExtra().format = std::move(format);
  Send("ValueChanged", &value_);
}

void TProperty::SetForeColor(int32_t color) {
  foreColor_ = color;
  if (parent_ == 0) return;  // nobody to tell
  const Variant colour(color);
  Send("ForeColorChanged", &colour);
}

void TProperty::SetCaption(std::string caption) {
  if (keyIsCaption_) SetKey(caption_);  // the key stays what it was
  caption_ = std::move(caption);
  if (filedIn_) filedIn_->NoteCaptionChange();  // its list's order may be broken now
  if (parent_ == 0) return;  // nobody to tell: spares copying the caption
  const Variant text(caption_);
  Send("CaptionChanged", &text);
}

void TProperty::SetBackColor(int32_t color) {
  backColor_ = color;
  if (parent_ == 0) return;  // nobody to tell
  const Variant colour(color);
  Send("BackColorChanged", &colour);
}

std::shared_ptr<SheetLink> TProperty::AttachedSheet() const {
  std::shared_ptr<TCategory> category = Parent();
  return category ? category->Sheet() : nullptr;
}

void TProperty::Send(const char* message, const Variant* third) {
  if (parent_ == 0) return;  // a property being made by Add is not attached yet
  std::shared_ptr<SheetLink> sheet = AttachedSheet();
  // A property that no shared_ptr owns cannot be named to the sheet.
  ObjectRef self = weak_from_this().lock();
  if (!sheet || !self) return;
  VariantArray arguments{Variant(std::move(self)), Variant(row_)};
  if (third) arguments.push_back(*third);
  sheet->Notify(message, arguments);
}

}  // namespace propsheet
