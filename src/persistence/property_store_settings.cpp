// The control's settings in the container's property store: the initial
// settings of a newly placed control, reading them back, writing them, and
// the sample rows a designer shows.
#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/controls/label.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/toolbar.h"
#include "sheet/property_index.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"

namespace propsheet {

namespace {

constexpr int32_t kInitialCatBackColor = 0x00FFC080;
constexpr int32_t kWhite = 0x00FFFFFF;
constexpr int32_t kHighlight = static_cast<int32_t>(0x8000000DU);
constexpr int32_t kHighlightText = static_cast<int32_t>(0x8000000EU);
constexpr int32_t kWindowText = static_cast<int32_t>(0x80000008U);
constexpr int32_t kSilver = 0x00C0C0C0;

// Defaults handed to the store. The Booleans whose default is the Integer 1
// never equal it, so the store always keeps them.
Variant IntegerDefault(int16_t value) { return Variant(value); }
Variant LongDefault(int32_t value) { return Variant(value); }

// Each of Font and CatFont gets its own copy of the ambient font, so that a
// change to one does not show up in the other.
FontRef AmbientFontCopy(const Container& container) {
  const FontRef ambient = container.AmbientFont();
  return ambient ? ambient->Clone() : std::make_shared<Font>();
}

// A stored font must be a font object; a stored Nothing is refused as the
// setters refuse it, since every later rebuild would fail on it.
FontRef ReadFont(const PropertyStore& store, std::string_view name, const FontRef& fallback) {
  const Variant stored = store.ReadProperty(name, Variant(fallback));
  if (!stored.IsObject()) throw Error(kErrTypeMismatch);
  if (!stored.AsObject()) throw Error(kErrObjectNotSet);
  auto font = std::dynamic_pointer_cast<Font>(stored.AsObject());
  if (!font) throw Error(kErrTypeMismatch);
  return font;
}

}  // namespace

void TPropertySheet::InitProperties() {
  font_ = AmbientFontCopy(*container_);
  MeasureIndent();
  catFont_ = AmbientFontCopy(*container_);

  container_->Surface().SetEnabled(true);
  allowEmptyValues_ = true;
  autoSelect_ = true;
  expandableCategories_ = true;
  nameWidth_ = 0;
  picStatus->SetHeight(1000);
  catForeColor_ = kWhite;
  backColor_ = kWhite;
  showCategories_ = true;
  redraw_ = true;
  PaintPending = true;
  requiresEnter_ = false;
  showToolTips_ = false;
  expandedImage_ = 0;
  collapsedImage_ = 0;
  effectStyle_ = 0;
  catBackColor_ = kInitialCatBackColor;
  selBackColor_ = kHighlight;
  selForeColor_ = kHighlightText;
  itemHeight_ = 8;
  foreColor_ = kWindowText;
  gridColor_ = kSilver;
  fGrid->SetBorderStyle(1);
  container_->Surface().SetAppearance(1);
  showDescription_ = true;
  showToolbar_ = true;
  tbrSort->SetPressed(showCategories_ ? "prop" : "sort", true);

  fGrid->Clear();
  fGrid->SetRows(0);
  fGrid->SetCols(4);
  categories_->Clear();
  lblStatusHeadLine->SetCaption("");
  lblStatusBody->SetCaption("");

  Grid_Config();
  Grid_Resize();
  fGrid->SetColWidth(MarginColumn, RoundToEven(18 * container_->TwipsPerPixelX()));
  if (!container_->AmbientUserMode()) AddDesignSample();
}

void TPropertySheet::ReadProperties(PropertyStore& store) {
  font_ = ReadFont(store, "Font", AmbientFontCopy(*container_));
  MeasureIndent();
  catFont_ = ReadFont(store, "CatFont", AmbientFontCopy(*container_));

  const Variant one = IntegerDefault(1), zero = IntegerDefault(0);
  container_->Surface().SetEnabled(store.ReadProperty("Enabled", one).ToBoolean());
  allowEmptyValues_ = store.ReadProperty("AllowEmptyValues", one).ToBoolean();
  autoSelect_ = store.ReadProperty("AutoSelect", one).ToBoolean();
  expandableCategories_ = store.ReadProperty("ExpandableCategories", one).ToBoolean();
  nameWidth_ = store.ReadProperty("NameWidth", zero).ToSingle();
  requiresEnter_ = store.ReadProperty("RequiresEnter", zero).ToBoolean();
  showCategories_ = store.ReadProperty("ShowCategories", one).ToBoolean();
  showToolTips_ = store.ReadProperty("ShowToolTips", zero).ToBoolean();
  catBackColor_ = store.ReadProperty("CatBackColor", LongDefault(kInitialCatBackColor)).ToLong();
  catForeColor_ = store.ReadProperty("CatForeColor", LongDefault(kWhite)).ToLong();
  selBackColor_ = store.ReadProperty("SelBackColor", LongDefault(kHighlight)).ToLong();
  selForeColor_ = store.ReadProperty("SelForeColor", LongDefault(kHighlightText)).ToLong();
  itemHeight_ = store.ReadProperty("ItemHeight", IntegerDefault(8)).ToInteger();
  backColor_ = store.ReadProperty("BackColor", LongDefault(kWhite)).ToLong();
  foreColor_ = store.ReadProperty("ForeColor", LongDefault(kWindowText)).ToLong();
  gridColor_ = store.ReadProperty("GridColor", LongDefault(kSilver)).ToLong();
  expandedImage_ = store.ReadProperty("ExpandedImage", zero).ToInteger();
  collapsedImage_ = store.ReadProperty("CollapsedImage", zero).ToInteger();

  container_->Surface().SetAppearance(store.ReadProperty("Appearance", one).ToInteger());
  fGrid->SetBorderStyle(static_cast<int16_t>(store.ReadProperty("BorderStyle", one).ToLong()));
  picStatus->SetHeight(store.ReadProperty("DescriptionHeight", IntegerDefault(1000)).ToSingle());

  effectStyle_ = store.ReadProperty("EffectStyle", LongDefault(0)).ToLong();
  showDescription_ = store.ReadProperty("ShowDescription", one).ToBoolean();
  showToolbar_ = store.ReadProperty("ShowToolbar", Variant(true)).ToBoolean();
  redraw_ = true;
  if (showToolbar_) tbrSort->SetPressed(showCategories_ ? "prop" : "sort", true);

  fGrid->Clear();
  fGrid->SetRows(0);
  fGrid->SetCols(4);
  categories_->Clear();

  Grid_Config();
  Grid_Resize();
  fGrid->SetColWidth(MarginColumn, showCategories_ ? RoundToEven(18 * container_->TwipsPerPixelX()) : 0);
  if (!container_->AmbientUserMode()) AddDesignSample();
}

void TPropertySheet::WriteProperties(PropertyStore& store) {
  const Variant one = IntegerDefault(1), zero = IntegerDefault(0);
  const FontRef ambient = container_->AmbientFont();
  store.WriteProperty("Enabled", Variant(container_->Surface().Enabled()), one);
  store.WriteProperty("Font", Variant(font_), Variant(ambient));
  store.WriteProperty("AllowEmptyValues", Variant(allowEmptyValues_), one);
  store.WriteProperty("AutoSelect", Variant(autoSelect_), one);
  store.WriteProperty("ExpandableCategories", Variant(expandableCategories_), one);
  store.WriteProperty("NameWidth", Variant(nameWidth_), zero);
  store.WriteProperty("RequiresEnter", Variant(requiresEnter_), zero);
  store.WriteProperty("ShowCategories", Variant(showCategories_), one);
  store.WriteProperty("ShowToolTips", Variant(showToolTips_), zero);
  store.WriteProperty("CatBackColor", Variant(catBackColor_), LongDefault(kInitialCatBackColor));
  store.WriteProperty("CatForeColor", Variant(catForeColor_), LongDefault(kWhite));
  store.WriteProperty("SelBackColor", Variant(selBackColor_), LongDefault(kHighlight));
  store.WriteProperty("SelForeColor", Variant(selForeColor_), LongDefault(kHighlightText));
  store.WriteProperty("BackColor", Variant(backColor_), LongDefault(kWhite));
  store.WriteProperty("ForeColor", Variant(foreColor_), LongDefault(kWindowText));
  store.WriteProperty("GridColor", Variant(gridColor_), LongDefault(kSilver));
  store.WriteProperty("CatFont", Variant(catFont_), Variant(ambient));
  store.WriteProperty("ExpandedImage", Variant(expandedImage_), zero);
  store.WriteProperty("CollapsedImage", Variant(collapsedImage_), zero);
  store.WriteProperty("Appearance", Variant(container_->Surface().Appearance()), one);
  store.WriteProperty("BorderStyle", Variant(static_cast<int32_t>(fGrid->BorderStyle())), one);
  store.WriteProperty("ItemHeight", Variant(itemHeight_), IntegerDefault(8));
  store.WriteProperty("DescriptionHeight", Variant(static_cast<float>(picStatus->Height())), IntegerDefault(1000));
  store.WriteProperty("ShowDescription", Variant(showDescription_), one);
  store.WriteProperty("ShowToolbar", Variant(showToolbar_), Variant(true));
  store.WriteProperty("EffectStyle", Variant(effectStyle_), LongDefault(0));
}

void TPropertySheet::AddDesignSample() {
  PropertyHandles = std::make_unique<PropertyIndex>();
  const auto category = categories_->Add("TPropertySheet", Variant::Missing(), "", true);
  const Variant noImage(int16_t{0});
  category->Properties()->Add("(Name)", Variant(container_->AmbientDisplayName()), psNone, false, noImage, "", "");
  const auto selected = category->Properties()->Add("Selected", Variant("Value"), psNone, false, noImage, "", "");
  selected->SetSelected(true);
}

}  // namespace propsheet
