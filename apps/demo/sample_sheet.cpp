/*
 * Builds the contents of the demo sheet. FillSample() makes the image list, hands it to the sheet,
 * then adds categories and properties between BeginUpdate() and EndUpdate(), and returns the list
 * for the caller to hold. Its properties go through the local Add(), which returns the new
 * property so that a format, range, list or read-only flag can be set afterwards. FillRows() is
 * separate and adds plain numbered rows to whatever the sheet already holds.
 */
#include "sample_sheet.h"

#include <QDate>
#include <memory>
#include <string>
#include <vector>

#include "model/categories.h"
#include "model/category.h"
#include "model/list_values.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/system/font.h"
#include "platform/system/picture.h"

namespace demo {

using namespace propsheet;

namespace {

// A 16 x 16 picture: a filled square in a dark frame, on the mask colour.
PictureRef Square(uint32_t argb) {
  auto picture = std::make_shared<Picture>(16, 16, 0xFFC0C0C0);
  // The order matters: the second fill covers all of the first but a one-pixel frame, and the two
  // pixels outside the frame keep the mask colour.
  picture->FillRect(2, 2, 12, 12, 0xFF202020);
  picture->FillRect(3, 3, 10, 10, argb);
  return picture;
}

// Whole days since 30 December 1899, the zero day of automation dates, so 1 January 1900 gives 2.
// Being whole, the value carries no time of day.
double Today() { return static_cast<double>(QDate(1899, 12, 30).daysTo(QDate::currentDate())); }

// The description comes before image and tooltip here but last in the call below, so callers can
// omit the other two.
std::shared_ptr<TProperty> Add(const std::shared_ptr<TCategory>& category, const std::string& caption,
                               const Variant& value, psPropertyType type, const std::string& description,
                               int16_t image = 0, const std::string& tooltip = "") {
  return category->Properties()->Add(caption, value, type, false, Variant(image), tooltip, description);
}

}  // namespace

ImageListRef FillSample(TPropertySheet& sheet) {
  // Pictures are numbered from 1 in the order of these calls. The image numbers used below rely on
  // that, so a picture inserted in the middle shifts every later one.
  auto images = std::make_shared<ImageList>(16, 16);
  images->Add(Square(0xFF3A7BD5), "folder");   // 1
  images->Add(Square(0xFFE8A33D), "file");     // 2
  images->Add(Square(0xFF4CAF50), "value");    // 3
  images->Add(Square(0xFFB0BEC5), "open");     // 4: expanded categories
  images->Add(Square(0xFF78909C), "closed");   // 5: collapsed categories
  sheet.SetImageList(Variant(images));
  sheet.SetExpandedImage(4);
  sheet.SetCollapsedImage(5);
  sheet.SetShowToolTips(true);
  sheet.SetShowFilter(true);

  // The adds and settings up to EndUpdate() form one batch; an early return between the two calls
  // would leave it open.
  sheet.BeginUpdate();
  auto& categories = *sheet.Categories();

  auto look = categories.Add("Appearance", Variant(int16_t{4}), "How the sample looks");
  auto colour = Add(look, "BackColor", Variant(int32_t{0x0000FF}), psColor, "A colour, shown as a swatch.", 3);
  colour->SetFormat("#m");
  auto font = Add(look, "Font", Variant(std::make_shared<Font>("DejaVu Sans", 10, true)), psFont,
                  "A font, described by its name, size and style.", 3);
  font->SetFormat("c, npt b");
  Add(look, "Picture", Variant::NullObject(), psPicture, "A picture loaded from a file.", 3);

  auto files = categories.Add("Files", Variant(int16_t{4}));
  Add(files, "Document", Variant("/etc/hostname"), psFile, "A file, chosen with a file dialog.", 2);
  Add(files, "Folder", Variant("/tmp"), psFolder, "A folder, chosen with a folder browser.", 1);

  auto data = categories.Add("Data", Variant(int16_t{4}));
  Add(data, "Created", Variant::Date(Today()), psDate, "A date, picked on a calendar.", 3);
  // A time is a fraction of a day: 0.3125 × 24 = 7.5 hours, so 07:30, with the day part zero.
  Add(data, "Alarm", Variant::Date(0.3125), psTime, "A time of day.", 3);
  auto price = Add(data, "Price", Variant(Currency{12345000}), psCurrency, "A currency amount.", 3);
  price->SetFormat("#,##0.00");
  auto level = Add(data, "Level", Variant(int16_t{5}), psInteger, "A whole number from 0 to 10; spin to step it.", 3);
  level->SetRange(Variant(int16_t{0}), Variant(int16_t{10}));
  auto secret = Add(data, "Password", Variant("swordfish"), psString, "A password: shown masked.", 3);
  secret->SetFormat("Password");
  Add(data, "Notes", Variant("First line\r\nSecond line"), psLongText, "A long text with several lines.", 3);

  auto numbers = categories.Add("Numbers", Variant(int16_t{4}), "Every kind of number, typed or stepped");
  Add(numbers, "Byte", Variant(uint8_t{200}), psByte, "A number from 0 to 255.", 3);
  Add(numbers, "Count", Variant(int32_t{70000}), psLong, "A whole number of 32 bits.", 3);
  Add(numbers, "Ratio", Variant(0.75f), psSingle, "A single-precision number.", 3);
  auto share = Add(numbers, "Share", Variant(0.125), psDouble, "A double, shown as a percentage.", 3);
  share->SetFormat("0.0%");
  Add(numbers, "Total", Variant("1234.5"), psDecimal, "A decimal, kept to two places.", 3);

  auto choices = categories.Add("Choices", Variant(int16_t{4}));
  // The value is the number, not the text: 2 matches the second entry added below, so the row
  // starts on Centre.
  auto align = Add(choices, "Alignment", Variant(int32_t{2}), psDropDownList, "A choice from a fixed list.", 3);
  align->ListValues()->Add(Variant(int32_t{1}), "Left");
  align->ListValues()->Add(Variant(int32_t{2}), "Centre");
  align->ListValues()->Add(Variant(int32_t{3}), "Right");
  auto city = Add(choices, "City", Variant("Lisbon"), psCombo, "A list of suggestions, or any text.", 3);
  for (const char* name : {"Lisbon", "Oslo", "Quito"}) city->ListValues()->Add(Variant(name), name);
  auto days = Add(choices, "Days", Variant(), psDropDownCheckList, "Several choices, ticked in a list.", 3);
  for (const char* name : {"Monday", "Wednesday", "Friday"}) days->ListValues()->Add(Variant(name), name);
  auto visible = Add(choices, "Visible", Variant(true), psBoolean, "A Boolean shown as a check box.", 3);
  visible->SetFormat("checkbox");
  Add(choices, "Enabled", Variant(false), psBoolean, "A Boolean chosen from a list (or typed: t, f).", 3);
  Add(choices, "Tags", Variant(VariantArray{Variant("red"), Variant("round")}), psCustom,
      "A list of lines, one element each.", 3);

  auto host = categories.Add("Host", Variant(int16_t{4}), "", false);
  Add(host, "Status", Variant(int32_t{42}), psCustom, "The host makes this text (GetDisplayString).", 3,
      "Text made by the host");
  // The version is read once, while the sample is filled, and stored as plain text.
  auto version = Add(host, "Version", Variant(sheet.Version()), psString, "Read-only: shown, never edited.", 3);
  version->SetReadOnly(true);
  version->SetForeColor(0x000080);
  sheet.EndUpdate();
  return images;
}

void FillRows(propsheet::TPropertySheet& sheet, int rows) {
  using namespace propsheet;
  // As a host adds them: one by one, round-robin, captions out of caption
  // order; the widget folds the adds into one rebuild.
  constexpr int kCategories = 10;
  // Kept so that the loop below reaches a category by index without looking it up again. All ten
  // are added even when rows is 0.
  std::vector<std::shared_ptr<TCategory>> categories;
  for (int c = 1; c <= kCategories; ++c) categories.push_back(sheet.Categories()->Add("Rows " + std::to_string(c)));
  for (int i = 0; i < rows; ++i) {
    // With 25 rows, p0, p10 and p20 go to "Rows 1", and p4, p14 and p24 to "Rows 5".
    categories[static_cast<size_t>(i % kCategories)]->Properties()->Add("p" + std::to_string(i), Variant(int32_t{i}));
  }
}

}  // namespace demo
