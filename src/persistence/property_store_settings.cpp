// The control's settings in the container's property store: the initial
// settings of a newly placed control, reading them back, writing them, and
// the sample rows a designer shows.
#include <cmath>
#include <cstdint>
#include <limits>
#include <string_view>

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
// With the top bit set the value names a system colour by its index instead of giving an RGB
// value. The literal is above the largest int32_t, hence the U suffix and the cast; the result is
// a negative number.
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
  // The container may have no ambient font; a new default Font then stands in, so callers have an
  // object to measure and draw with.
  const FontRef ambient = container.AmbientFont();
  return ambient ? ambient->Clone() : std::make_shared<Font>();
}

// A stored font must be a font object; a stored Nothing is refused as the
// setters refuse it, since every later rebuild would fail on it.
FontRef ReadFont(const PropertyStore& store, std::string_view name, const FontRef& fallback) {
  // The fallback goes through the same checks as a stored font, since the store hands it back when
  // the name has no entry.
  const Variant stored = store.ReadProperty(name, Variant(fallback));
  if (!stored.IsObject()) throw Error(kErrTypeMismatch);
  // This test has to come before the cast: a cast of a null pointer also gives null, and Nothing
  // would then be reported as a type mismatch instead of an object that is not set.
  if (!stored.AsObject()) throw Error(kErrObjectNotSet);
  auto font = std::dynamic_pointer_cast<Font>(stored.AsObject());
  if (!font) throw Error(kErrTypeMismatch);
  return font;
}

// A stored 16-bit setting: one beyond 16 bits is out of range (380), never
// cut to 16 bits before its range is checked.
int16_t ReadInteger(const PropertyStore& store, std::string_view name, int16_t fallback) {
  const Variant stored = store.ReadProperty(name, IntegerDefault(fallback));
  try {
    return stored.ToInteger();
  } catch (const Error& e) {
    // Only the overflow is translated: a stored 40000 is above 32767 and ends as 380. Other
    // errors, such as a text that is no number, go on unchanged.
    if (e.Number() == kErrOverflow) throw Error(kErrInvalidPropertyValue);
    throw;
  }
}

// A stored length in twips, refused (380) unless it is a finite 32-bit one.
float ReadTwips(const PropertyStore& store, std::string_view name, int16_t fallback) {
  const float twips = store.ReadProperty(name, IntegerDefault(fallback)).ToSingle();
  // NaN needs the test of its own, because any comparison with it is false and it would slip past
  // the size limit. The sign is not looked at here, so a caller that needs a length of 0 or more
  // must test for it.
  if (!std::isfinite(twips) || std::fabs(twips) > std::numeric_limits<int32_t>::max())
    throw Error(kErrInvalidPropertyValue);
  return twips;
}

}  // namespace

// Sets up a newly placed control without a store. The values given here are the same ones that
// ReadProperties falls back on and WriteProperties names as defaults. Change one only together
// with the other two: itemHeight, for instance, is 8 in all three.
void TPropertySheet::InitProperties() {
  settings_.font = AmbientFontCopy(*container_);
  // Comes after the font is set and before the grid is configured, here and in ReadProperties;
  // keep that order when adding steps.
  MeasureIndent();
  settings_.catFont = AmbientFontCopy(*container_);

  container_->Surface().SetEnabled(true);
  settings_.allowEmptyValues = true;
  settings_.autoSelect = true;
  settings_.expandableCategories = true;
  settings_.nameWidth = 0;
  picStatus()->SetHeight(1000);
  settings_.catForeColor = kWhite;
  settings_.backColor = kWhite;
  settings_.showCategories = true;
  settings_.redraw = true;
  paintPending_ = true;
  settings_.requiresEnter = false;
  settings_.showToolTips = false;
  settings_.expandedImage = 0;
  settings_.collapsedImage = 0;
  settings_.effectStyle = 0;
  settings_.catBackColor = kInitialCatBackColor;
  settings_.selBackColor = kHighlight;
  settings_.selForeColor = kHighlightText;
  settings_.itemHeight = 8;
  settings_.foreColor = kWindowText;
  settings_.gridColor = kSilver;
  fGrid()->SetBorderStyle(1);
  container_->Surface().SetAppearance(1);
  settings_.showDescription = true;
  settings_.showToolbar = true;
  // showCategories was set to true above, so it is the "prop" button that goes down here; the
  // choice is written out as in ReadProperties.
  tbrSort()->SetPressed(settings_.showCategories ? "prop" : "sort", true);

  // The grid's rows and the categories are emptied together, so that no row is left for a category
  // that is gone. The four columns must exist before Grid_Config and the column width below
  // address them.
  fGrid()->Clear();
  fGrid()->SetRows(0);
  fGrid()->SetCols(4);
  categories_->Clear();
  lblStatusHeadLine()->SetCaption("");
  lblStatusBody()->SetCaption("");

  Grid_Config();
  Grid_Resize();
  // The margin is 18 pixels wide, given in twips: at 15 twips per pixel that is 270. It is set
  // after Grid_Config and Grid_Resize so that neither of them can override it.
  fGrid()->SetColWidth(MarginColumn, RoundToEven(18 * container_->TwipsPerPixelX()));
  if (!container_->AmbientUserMode()) AddDesignSample();
}

// Each value goes straight into its setting as it is read. A value that is refused raises at once:
// the settings before it are already taken over, those after it keep what they had, and the grid
// is not rebuilt. The names and defaults must stay those of WriteProperties.
void TPropertySheet::ReadProperties(PropertyStore& store) {
  settings_.font = ReadFont(store, "Font", AmbientFontCopy(*container_));
  MeasureIndent();
  settings_.catFont = ReadFont(store, "CatFont", AmbientFontCopy(*container_));

  const Variant one = IntegerDefault(1), zero = IntegerDefault(0);
  // The default is the Integer 1, not a Boolean; ToBoolean turns it, like any number other than 0,
  // into true.
  container_->Surface().SetEnabled(store.ReadProperty("Enabled", one).ToBoolean());
  settings_.allowEmptyValues = store.ReadProperty("AllowEmptyValues", one).ToBoolean();
  settings_.autoSelect = store.ReadProperty("AutoSelect", one).ToBoolean();
  settings_.expandableCategories = store.ReadProperty("ExpandableCategories", one).ToBoolean();
  settings_.nameWidth = ReadTwips(store, "NameWidth", 0);
  // ReadTwips lets negative lengths through, so the sign is tested here. 0 is valid and is also
  // the default.
  if (settings_.nameWidth < 0) throw Error(kErrInvalidPropertyValue);
  settings_.requiresEnter = store.ReadProperty("RequiresEnter", zero).ToBoolean();
  settings_.showCategories = store.ReadProperty("ShowCategories", one).ToBoolean();
  settings_.showToolTips = store.ReadProperty("ShowToolTips", zero).ToBoolean();
  settings_.catBackColor = store.ReadProperty("CatBackColor", LongDefault(kInitialCatBackColor)).ToLong();
  settings_.catForeColor = store.ReadProperty("CatForeColor", LongDefault(kWhite)).ToLong();
  settings_.selBackColor = store.ReadProperty("SelBackColor", LongDefault(kHighlight)).ToLong();
  settings_.selForeColor = store.ReadProperty("SelForeColor", LongDefault(kHighlightText)).ToLong();
  settings_.itemHeight = ReadInteger(store, "ItemHeight", 8);
  settings_.backColor = store.ReadProperty("BackColor", LongDefault(kWhite)).ToLong();
  settings_.foreColor = store.ReadProperty("ForeColor", LongDefault(kWindowText)).ToLong();
  settings_.gridColor = store.ReadProperty("GridColor", LongDefault(kSilver)).ToLong();
  settings_.expandedImage = ReadInteger(store, "ExpandedImage", 0);
  settings_.collapsedImage = ReadInteger(store, "CollapsedImage", 0);

  // Appearance, BorderStyle and DescriptionHeight are kept by the surface, the grid and the status
  // box, not in settings_; WriteProperties asks the same objects for them.
  container_->Surface().SetAppearance(ReadInteger(store, "Appearance", 1));
  fGrid()->SetBorderStyle(ReadInteger(store, "BorderStyle", 1));
  picStatus()->SetHeight(ReadTwips(store, "DescriptionHeight", 1000));

  settings_.effectStyle = store.ReadProperty("EffectStyle", LongDefault(0)).ToLong();
  settings_.showDescription = store.ReadProperty("ShowDescription", one).ToBoolean();
  // Unlike the other switches this one has a Boolean default, the same kind as the value written,
  // so a store that leaves out defaults can leave out true.
  settings_.showToolbar = store.ReadProperty("ShowToolbar", Variant(true)).ToBoolean();
  // Redraw is not among the stored settings; every load turns it on.
  settings_.redraw = true;
  if (settings_.showToolbar) tbrSort()->SetPressed(settings_.showCategories ? "prop" : "sort", true);

  fGrid()->Clear();
  fGrid()->SetRows(0);
  fGrid()->SetCols(4);
  categories_->Clear();

  Grid_Config();
  Grid_Resize();
  // Without categories the margin column gets width 0 and so takes no room; with them it is as
  // wide as in InitProperties.
  fGrid()->SetColWidth(MarginColumn, settings_.showCategories ? RoundToEven(18 * container_->TwipsPerPixelX()) : 0);
  // Sample rows are for design mode only; a running control starts with no categories.
  if (!container_->AmbientUserMode()) AddDesignSample();
}

// Each value is written with the default that ReadProperties uses for the same name. The store may
// drop a value equal to its default, and the next read then puts that default back, so a default
// changed on one side only would alter saved controls.
void TPropertySheet::WriteProperties(PropertyStore& store) {
  const Variant one = IntegerDefault(1), zero = IntegerDefault(0);
  const FontRef ambient = container_->AmbientFont();
  store.WriteProperty("Enabled", Variant(container_->Surface().Enabled()), one);
  store.WriteProperty("Font", Variant(settings_.font), Variant(ambient));
  store.WriteProperty("AllowEmptyValues", Variant(settings_.allowEmptyValues), one);
  store.WriteProperty("AutoSelect", Variant(settings_.autoSelect), one);
  store.WriteProperty("ExpandableCategories", Variant(settings_.expandableCategories), one);
  store.WriteProperty("NameWidth", Variant(settings_.nameWidth), zero);
  store.WriteProperty("RequiresEnter", Variant(settings_.requiresEnter), zero);
  store.WriteProperty("ShowCategories", Variant(settings_.showCategories), one);
  store.WriteProperty("ShowToolTips", Variant(settings_.showToolTips), zero);
  store.WriteProperty("CatBackColor", Variant(settings_.catBackColor), LongDefault(kInitialCatBackColor));
  store.WriteProperty("CatForeColor", Variant(settings_.catForeColor), LongDefault(kWhite));
  store.WriteProperty("SelBackColor", Variant(settings_.selBackColor), LongDefault(kHighlight));
  store.WriteProperty("SelForeColor", Variant(settings_.selForeColor), LongDefault(kHighlightText));
  store.WriteProperty("BackColor", Variant(settings_.backColor), LongDefault(kWhite));
  store.WriteProperty("ForeColor", Variant(settings_.foreColor), LongDefault(kWindowText));
  store.WriteProperty("GridColor", Variant(settings_.gridColor), LongDefault(kSilver));
  store.WriteProperty("CatFont", Variant(settings_.catFont), Variant(ambient));
  store.WriteProperty("ExpandedImage", Variant(settings_.expandedImage), zero);
  store.WriteProperty("CollapsedImage", Variant(settings_.collapsedImage), zero);
  store.WriteProperty("Appearance", Variant(container_->Surface().Appearance()), one);
  store.WriteProperty("BorderStyle", Variant(static_cast<int32_t>(fGrid()->BorderStyle())), one);
  store.WriteProperty("ItemHeight", Variant(settings_.itemHeight), IntegerDefault(8));
  // The height is taken from the status box as it stands now, so a height changed since loading is
  // the one saved.
  store.WriteProperty("DescriptionHeight", Variant(static_cast<float>(picStatus()->Height())), IntegerDefault(1000));
  store.WriteProperty("ShowDescription", Variant(settings_.showDescription), one);
  store.WriteProperty("ShowToolbar", Variant(settings_.showToolbar), Variant(true));
  store.WriteProperty("EffectStyle", Variant(settings_.effectStyle), LongDefault(0));
}

// Expects categories_ and the grid to be empty, as both callers leave them. The index is replaced
// first, so the sample properties do not join entries of earlier ones.
void TPropertySheet::AddDesignSample() {
  PropertyHandles = std::make_unique<PropertyIndex>();
  const auto category = categories_->Add("TPropertySheet", Variant::Missing(), "", true);
  const Variant noImage(int16_t{0});
  category->Properties()->Add("(Name)", Variant(container_->AmbientDisplayName()), psNone, false, noImage, "", "");
  const auto selected = category->Properties()->Add("Selected", Variant("Value"), psNone, false, noImage, "", "");
  // One of the two rows is selected, so the sample shows a row in either state.
  selected->SetSelected(true);
}

}  // namespace propsheet
