#pragma once
// The demo's sample: one property of every kind of value, in categories, with
// pictures from a host image list.
#include "platform/controls/image_list.h"
#include "sheet/property_sheet.h"

namespace demo {

// Fills the sheet; the returned image list must live as long as the sheet shows it.
propsheet::ImageListRef FillSample(propsheet::TPropertySheet& sheet);
// Adds `rows` numbered properties in ten categories of their own, for trying
// the sheet with many rows (--rows).
void FillRows(propsheet::TPropertySheet& sheet, int rows);

}  // namespace demo
