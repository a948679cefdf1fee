// Cell pictures: check marks, colour swatches, host images in name cells and
// the ImageList setting.
#include "platform/base/errors.h"
#include "platform/controls/image_list.h"
#include "platform/system/picture.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

// Checks which picture a cell shows and what its pixels are, by reading the grid's cell style
// after a change to the model, the highlight or the image list. Value cells draw check marks and
// colour swatches, name cells draw images from the host's list, and both blend with the background
// of their row. Two colour layouts meet here: properties keep red in the low byte, pixels keep it
// in the third byte under an opaque alpha, so a property's 0x0000FF appears as the pixel 0xFF0000.
constexpr uint32_t kOpaque = 0xFF000000;

class PicturesTest : public OneCategorySheetTest {
 protected:
  PicturesTest() : OneCategorySheetTest("Pictures") {}
  // A host list of two 16 x 16 pictures, solid blue and solid green.
  std::shared_ptr<ImageList> HostList() {
    auto list = std::make_shared<ImageList>(16, 16);
    // Images are numbered from 1 in the tests below: 1 is blue and 2 is green.
    list->Add(std::make_shared<Picture>(16, 16, kOpaque | 0x0000FF));
    list->Add(std::make_shared<Picture>(16, 16, kOpaque | 0x00FF00));
    return list;
  }
};

TEST_F(PicturesTest, CheckMarkOnlyForCheckboxBooleans) {
  auto ticked = category->Properties()->Add("Ticked", Variant(true));
  auto plain = category->Properties()->Add("Plain", Variant(true));
  // The boolean alone gives no mark; the format asks for it, and its case does not matter.
  ticked->SetFormat("CHECKBOX");
  const PictureRef mark = Style(ticked->Row(), ValueColumn).picture;
  ASSERT_NE(mark, nullptr);
  EXPECT_EQ(Style(ticked->Row(), ValueColumn).pictureAlignment, 1);
  ASSERT_FALSE(sheet->IndentBlanks().empty());  // the sheet font gives the indent its width
  // The blanks push the text to the right of the picture; a cell without a picture has none.
  EXPECT_EQ(Cell(ticked->Row(), ValueColumn), sheet->IndentBlanks() + "True");
  EXPECT_EQ(Style(plain->Row(), ValueColumn).picture, nullptr);
  EXPECT_EQ(Cell(plain->Row(), ValueColumn), "True");
  // Unticked shows the other picture; the inside takes the row's background.
  ticked->SetValue(Variant(false));
  const PictureRef empty = Style(ticked->Row(), ValueColumn).picture;
  ASSERT_NE(empty, nullptr);
  // Compares the pixels, not the references, which would differ for two equal drawings as well.
  EXPECT_NE(empty->Pixels(), mark->Pixels());
  EXPECT_EQ(empty->PixelAt(8, 8), kOpaque | 0xFFFFFF);
}

TEST_F(PicturesTest, ColourSwatchShowsTheValue) {
  auto red = category->Properties()->Add("Red", Variant(int32_t{0x0000FF}), psColor);
  const PictureRef swatch = Style(red->Row(), ValueColumn).picture;
  ASSERT_NE(swatch, nullptr);
  EXPECT_EQ(swatch->PixelAt(0, 0), kOpaque);             // black frame
  // The value 255 is red in the property's layout, and the swatch has to swap the bytes.
  EXPECT_EQ(swatch->PixelAt(8, 8), kOpaque | 0xFF0000);  // ARGB red inside
  EXPECT_EQ(Cell(red->Row(), ValueColumn), sheet->IndentBlanks() + "255");
  // A value change redraws the swatch in the new colour.
  red->SetValue(Variant(int32_t{0x00FF00}));
  EXPECT_EQ(Style(red->Row(), ValueColumn).picture->PixelAt(8, 8), kOpaque | 0x00FF00);
}

TEST_F(PicturesTest, ValuePicturesWaitUntilTheRowShows) {
  auto closed = AddCategory("Closed", false);
  auto tint = closed->Properties()->Add("Tint", Variant(int32_t{255}), psColor);
  auto flag = closed->Properties()->Add("Flag", Variant(true));
  flag->SetFormat("checkbox");
  // Changed while its category is closed, so the swatch made later has to use the value of that
  // moment, not the one given to Add.
  tint->SetValue(Variant(int32_t{0x00FF00}));
  for (const auto& hidden : {tint, flag}) {
    EXPECT_EQ(Style(hidden->Row(), ValueColumn).picture, nullptr) << hidden->Caption();
    // The indent is there before the picture, so the text is already in place when the row opens.
    EXPECT_EQ(Cell(hidden->Row(), ValueColumn).rfind(sheet->IndentBlanks(), 0), 0u);
  }
  sheet->ExpandCategory(closed);
  ASSERT_NE(Style(tint->Row(), ValueColumn).picture, nullptr);
  EXPECT_EQ(Style(tint->Row(), ValueColumn).picture->PixelAt(8, 8), kOpaque | 0x00FF00);
  EXPECT_NE(Style(flag->Row(), ValueColumn).picture, nullptr);
}

TEST_F(PicturesTest, SwatchOfNoColourShowsTheRowBackground) {
  category->Properties()->Add("Red", Variant(int32_t{0x0000FF}), psColor);
  // -1 stands for no colour: the cell still gets a swatch, but its inside shows the row's
  // background.
  auto none = category->Properties()->Add("None", Variant(int32_t{-1}), psColor);
  ASSERT_NE(Style(none->Row(), ValueColumn).picture, nullptr);
  EXPECT_EQ(Style(none->Row(), ValueColumn).picture->PixelAt(8, 8), kOpaque | 0xFFFFFF);
  none->SetBackColor(0x00FF00);
  sheet->Refresh();
  // The inside has to follow the row's new background although the value is still -1.
  EXPECT_EQ(Style(none->Row(), ValueColumn).picture->PixelAt(8, 8), kOpaque | 0x00FF00);
}

TEST_F(PicturesTest, ImageListSetting) {
  auto list = HostList();
  sheet->SetImageList(Variant(list));
  EXPECT_EQ(sheet->ImageListHandle(), list->hImageList());
  // A value that is neither a list nor a number drops the list set before.
  sheet->SetImageList(Variant("text"));
  EXPECT_EQ(sheet->ImageListHandle(), 0u);
  // A host may pass the bare handle; it has to lead to the same list as the object does.
  sheet->SetImageList(Variant(static_cast<int32_t>(list->hImageList())));
  EXPECT_EQ(sheet->ImageListHandle(), list->hImageList());
  // A number that names no live image list means no host list.
  sheet->SetImageList(Variant(static_cast<int32_t>(HandleOf(*category))));
  EXPECT_EQ(sheet->ImageListHandle(), 0u);
  // The handle before this belongs to an object of another kind, this number is arbitrary; both
  // have to end as 0 without an error.
  sheet->SetImageList(Variant(int32_t{987654}));
  EXPECT_EQ(sheet->ImageListHandle(), 0u);
}

TEST_F(PicturesTest, HostImagesInVisibleNameCellsOnly) {
  auto list = HostList();
  sheet->SetImageList(Variant(list));
  auto closed = AddCategory("Closed", false);
  auto shown = category->Properties()->Add("Shown", 1, psNone, false, Variant(int16_t{2}));
  // The list has two images, so 9 finds none and the cell stays without a picture instead of
  // raising an error.
  auto missing = category->Properties()->Add("Missing", 2, psNone, false, Variant(int16_t{9}));
  auto hidden = closed->Properties()->Add("Hidden", 3, psNone, false, Variant(int16_t{1}));
  const PictureRef picture = Style(shown->Row(), NameColumn).picture;
  ASSERT_NE(picture, nullptr);
  EXPECT_EQ(picture->PixelAt(3, 3), kOpaque | 0x00FF00);
  EXPECT_EQ(Style(missing->Row(), NameColumn).picture, nullptr);
  // Its image number is valid; the picture is missing because the category is closed.
  EXPECT_EQ(Style(hidden->Row(), NameColumn).picture, nullptr);
  EXPECT_EQ(Cell(shown->Row(), NameColumn), sheet->IndentBlanks() + "Shown");
}

TEST_F(PicturesTest, NamePictureFollowsTheHighlight) {
  // Silver pixels let the cell's background show through.
  auto list = std::make_shared<ImageList>(16, 16);
  auto picture = std::make_shared<Picture>(16, 16, kOpaque | 0xC0C0C0);
  // One blue pixel in the silver: (0, 0) shows the background, while (8, 8) has to stay blue
  // whatever the highlight.
  picture->SetPixel(8, 8, kOpaque | 0x0000FF);
  list->Add(picture);
  sheet->SetImageList(Variant(list));
  // Red in the property's layout, so a highlighted cell shows 0xFF0000 where the picture is
  // silver.
  sheet->SetSelBackColor(0x0000FF);
  auto first = category->Properties()->Add("First", 1, psNone, false, Variant(int16_t{1}));
  auto second = category->Properties()->Add("Second", 2, psNone, false, Variant(int16_t{1}));
  auto background = [&](const TProperty& prop) { return Style(prop.Row(), NameColumn).picture->PixelAt(0, 0); };
  EXPECT_EQ(background(*first), kOpaque | 0xFFFFFF);
  sheet->Hilite(first->Row());
  EXPECT_EQ(background(*first), kOpaque | 0xFF0000);
  EXPECT_EQ(Style(first->Row(), NameColumn).picture->PixelAt(8, 8), kOpaque | 0x0000FF);
  // Moving the highlight has to redraw two pictures: the row left behind returns to white and the
  // new one turns red.
  sheet->Hilite(second->Row());
  EXPECT_EQ(background(*first), kOpaque | 0xFFFFFF);
  EXPECT_EQ(background(*second), kOpaque | 0xFF0000);
}

TEST_F(PicturesTest, CellsShowingTheSamePictureShareOneBitmap) {
  auto a = category->Properties()->Add("A", Variant(int32_t{255}), psColor);
  auto b = category->Properties()->Add("B", Variant(int32_t{255}), psColor);
  // Compares references: equal value and background lead to one shared object. Drawing into a
  // cell's picture in place would therefore change the other cell too.
  EXPECT_EQ(Style(a->Row(), ValueColumn).picture, Style(b->Row(), ValueColumn).picture);
}

TEST_F(PicturesTest, ClearPictureRemovesIt) {
  auto red = category->Properties()->Add("Red", Variant(int32_t{255}), psColor);
  sheet->Cell_ClearPicture(red->Row(), ValueColumn);
  EXPECT_EQ(Style(red->Row(), ValueColumn).picture, nullptr);
  // A row beyond the grid is passed over quietly, while a column beyond it raises an error.
  EXPECT_NO_THROW(sheet->Cell_ClearPicture(99, ValueColumn));
  try {
    sheet->Cell_ClearPicture(red->Row(), 7);
    ADD_FAILURE() << "a column beyond the grid";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kErrSubscriptOutOfRange);
    EXPECT_EQ(e.Source(), "TPropertySheet.Cell_ClearPicture");
  }
  // The failed call must leave drawing switched on.
  EXPECT_TRUE(grid().Redraw());
}

TEST_F(PicturesTest, ValuePictureKinds) {
  auto colour = category->Properties()->Add("Colour", Variant(int32_t{1}), psColor);
  auto flag = category->Properties()->Add("Flag", Variant(true));
  EXPECT_TRUE(TPropertySheet::HasValuePicture(colour.get()));
  EXPECT_FALSE(TPropertySheet::HasValuePicture(flag.get()));
  flag->SetFormat("checkBox");
  EXPECT_TRUE(TPropertySheet::HasValuePicture(flag.get()));
  // Categories and null are valid arguments and answer false, so callers can pass whatever object
  // a row gives them.
  EXPECT_FALSE(TPropertySheet::HasValuePicture(category.get()));
  EXPECT_FALSE(TPropertySheet::HasValuePicture(nullptr));
}

TEST_F(PicturesTest, HostImagesFollowChangesToTheList) {
  auto list = HostList();
  sheet->SetImageList(Variant(list));
  auto prop = category->Properties()->Add("Shown", 1, psNone, false, Variant(int16_t{1}));
  auto centre = [&] { return Style(prop->Row(), NameColumn).picture->PixelAt(8, 8); };
  ASSERT_EQ(centre(), kOpaque | 0x0000FF);
  // The same count with another picture in the same place.
  list->Remove(Variant(int32_t{1}));
  // Inserted at position 1, so the list again holds two images. A sheet that judged its stored
  // pictures by the count would go on showing blue.
  list->Add(std::make_shared<Picture>(16, 16, kOpaque | 0xC0C0C0), "", 1);
  sheet->Refresh();
  EXPECT_EQ(centre(), kOpaque | 0xFFFFFF);  // the default mask colour lets the background show
  list->SetUseMaskColor(false);
  sheet->Refresh();
  // Without a mask the silver counts as an ordinary colour and covers the background.
  EXPECT_EQ(centre(), kOpaque | 0xC0C0C0);
  list->SetUseMaskColor(true);
  // The mask is on again but now red, which no pixel of this image has, so the silver remains
  // until the mask is set back to it.
  list->SetMaskColor(0x000000FF);
  sheet->Refresh();
  EXPECT_EQ(centre(), kOpaque | 0xC0C0C0);
  list->SetMaskColor(0x00C0C0C0);
  sheet->Refresh();
  EXPECT_EQ(centre(), kOpaque | 0xFFFFFF);
}

}  // namespace
}  // namespace propsheet::testing
