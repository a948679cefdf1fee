// Cell pictures: the host image list, host images in name cells, and the
// check marks and colour swatches of value cells.
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/controls/image_list.h"
#include "platform/values/locale.h"
#include "platform/values/value_compare.h"
#include "sheet/format_words.h"
#include "sheet/picture_cache.h"
#include "sheet/property_sheet.h"
#include "sheet/scoped_updates.h"

namespace propsheet {

void TPropertySheet::SetImageList(const Variant& imageList) {
  imageListHandle_ = 0;
  pictures_->bitmaps.clear();
  if (imageList.Type() == VarType::Long) {
    // A number names an image list only while one with that handle lives.
    const auto handle = static_cast<uint32_t>(imageList.AsLong());
    if (ImageListFromHandle(handle)) imageListHandle_ = handle;
    return;
  }
  if (imageList.IsObject()) {
    if (auto list = std::dynamic_pointer_cast<ImageList>(imageList.AsObject())) {
      imageListHandle_ = list->hImageList();
    }
  }
}

std::string TPropertySheet::ImageListName() const {
  const auto list = ImageListFromHandle(imageListHandle_);
  HostForm* form = Parent();
  if (!list || !form) return "";
  for (int i = 0; i < form->ControlCount(); ++i) {
    const FormControl control = form->ControlAt(i);
    if (control.object == list) return control.name;
  }
  return "";
}

std::shared_ptr<ImageList> TPropertySheet::ImageListFromHandle(uint32_t handle) const {
  return ObjectFromHandleAs<ImageList>(handle);
}

void TPropertySheet::Cell_DrawPicture(int32_t row, int32_t col, const Variant& image) {
  RaisingAs("TPropertySheet.Cell_DrawPicture", [&] {
    ObjectRef object = GetRowObject(row);
    if (!object) return;
    Cell_DrawPictureEx(row, col, image, imageListHandle_, GetRowColors(*object).back);
  });
}

void TPropertySheet::Cell_DrawPictureEx(int32_t row, int32_t col, const Variant& image, uint32_t listHandle,
                                        int32_t background) {
  // A picture that cannot be drawn leaves the cell as it is, without an error.
  std::shared_ptr<ImageList> list;
  try {
    if (listHandle == 0 || fGrid()->RowHeight(row) == 0) return;
    list = ImageListFromHandle(listHandle);
  } catch (const Error&) {
    return;
  }
  if (!list) return;
  const GridRedrawOff redrawOff(*fGrid());
  try {
    fGrid()->SetRow(row);
    fGrid()->SetCol(col);
    if (fGrid()->CellPictureAlignment() != 1) fGrid()->SetCellPictureAlignment(1);
    // The list keeps the colour afterwards, as a host sharing it would see.
    if (background != -1) list->SetBackColor(background);
    // A missing index or key keeps the cell's previous picture.
    if (PictureRef bitmap = pictures_->Get(*list, image); bitmap && bitmap != fGrid()->CellPicture()) {
      fGrid()->SetCellPicture(std::move(bitmap));
    }
  } catch (const Error&) {
  }
}

void TPropertySheet::Cell_ClearPicture(int32_t row, int32_t col) {
  RaisingAs("TPropertySheet.Cell_ClearPicture", [&] {
    if (!GetRowObject(row)) return;
    if (!fGrid()->CellStyleAt(row, col).picture) return;
    const GridRedrawOff redrawOff(*fGrid());
    const CellCursor saved = SaveCursor();
    fGrid()->SetRow(row);
    fGrid()->SetCol(col);
    fGrid()->SetCellPicture(nullptr);
    RestoreCursor(saved);
  });
}

bool TPropertySheet::HasValuePicture(const Object* object) {
  auto* prop = dynamic_cast<const TProperty*>(object);
  return prop && HasValuePicture(*prop);
}

bool TPropertySheet::HasValuePicture(const TProperty& prop) {
  return prop.ValueType() == psColor || (prop.ValueType() == psBoolean && SameWord(prop.Format(), "checkbox"));
}

void TPropertySheet::DrawValuePicture(const TProperty& prop, int32_t row) {
  if (prop.ValueType() == psBoolean && SameWord(prop.Format(), "checkbox")) {
    DrawCheckMark(row, prop);
  } else if (prop.ValueType() == psColor) {
    DrawColorSwatch(row, prop);
  }
}

void TPropertySheet::DrawCheckMark(int32_t row, const TProperty& prop) {
  const bool ticked = ValuesEqual(prop.Value(), Variant(true), Locale::Current());
  int32_t background = settings_.backColor;
  if (prop.Selected()) background = 0xFFFFFF;
  else if (prop.BackColor() != -1) background = prop.BackColor();
  // Made once: every painted check box names one.
  static const Variant kOn("check_on"), kOff("check_off");
  Cell_DrawPictureEx(row, ValueColumn, ticked ? kOn : kOff, stdImagesHandle_, background);
}

void TPropertySheet::DrawColorSwatch(int32_t row, const TProperty& prop) {
  int32_t colour = 0;
  try {
    colour = prop.Value().ToLong();
  } catch (const Error&) {
    // A value that is no colour number shows its text without a swatch.
    fGrid()->SetRow(row);
    fGrid()->SetCol(ValueColumn);
    if (fGrid()->CellPicture()) fGrid()->SetCellPicture(nullptr);
    return;
  }
  // -1 (no colour) would leave the list's background as the previous swatch
  // set it, showing that swatch's colour; show the row's own background.
  if (colour == -1) colour = prop.BackColor() != -1 ? prop.BackColor() : settings_.backColor;
  static const Variant kFrame("frame");
  Cell_DrawPictureEx(row, ValueColumn, kFrame, stdImagesHandle_, colour);
}

}  // namespace propsheet
