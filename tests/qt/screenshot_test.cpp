// What a screenshot of the sheet shows at a category row, at the highlighted
// row and on the grid lines, at one and at two device pixels per pixel.
#include "platform/system/colors.h"
#include "platform/controls/label.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

class ScreenshotTest : public QtSheetTest, public ::testing::WithParamInterface<qreal> {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    category = AddCategory("Layout");
    first = AddProperty(category, "Left", Variant(int32_t{10}));
    second = AddProperty(category, "Top", Variant(int32_t{20}));
    ShowForm();
    QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(second->Row(), NameColumn));
    Settle();
  }
  // A point near the right end of a cell, clear of its text and grid lines.
  QPoint NearRightEnd(int32_t row, int32_t col) {
    const QPoint centre = CellCentre(row, col);
    const int w = static_cast<int>(grid().ColWidth(col) / grid().System().TwipsPerPixelX());
    return InForm(QPoint(gridView().CellOrigin(row, col).x() + w - 4, centre.y()));
  }
  static QColor Colour(int32_t value) { return ToQColor(value); }

  std::shared_ptr<TCategory> category;
  std::shared_ptr<TProperty> first, second;
};

TEST_P(ScreenshotTest, CategoryAndHighlightedRowsShowTheirColours) {
  const QImage shot = Screenshot(GetParam());
  ASSERT_EQ(shot.width(), static_cast<int>(form->width() * GetParam()));
  EXPECT_EQ(PixelAt(shot, NearRightEnd(category->Row(), ValueColumn)), Colour(sheet().CatBackColor()));
  EXPECT_EQ(PixelAt(shot, NearRightEnd(second->Row(), NameColumn)), Colour(sheet().SelBackColor()));
  EXPECT_EQ(PixelAt(shot, NearRightEnd(second->Row(), ValueColumn)), Colour(sheet().BackColor()));
  EXPECT_EQ(PixelAt(shot, NearRightEnd(first->Row(), NameColumn)), Colour(sheet().BackColor()));
  // The margin of property rows takes the category background.
  EXPECT_EQ(PixelAt(shot, InForm(CellCentre(first->Row(), MarginColumn))), Colour(sheet().CatBackColor()));
  // The highlight is the palette's: system colours follow the widget palette.
  EXPECT_EQ(Colour(SystemColorValue(kColorHighlight)), widget->palette().color(QPalette::Active, QPalette::Highlight));
}

TEST_P(ScreenshotTest, GridLinesAreWholeDevicePixelsInGridColor) {
  const qreal ratio = GetParam();
  const QImage shot = Screenshot(ratio);
  // The bottom line of the first property row: its last logical pixel row.
  const QPoint origin = InForm(gridView().CellOrigin(first->Row(), ValueColumn));
  const int rowPx = static_cast<int>(grid().RowHeight(first->Row()) / grid().System().TwipsPerPixelY());
  const int x = origin.x() + 20;
  const int lineY = origin.y() + rowPx - 1;
  const QColor line = Colour(sheet().GridColor());
  for (int device = 0; device < static_cast<int>(ratio); ++device) {
    EXPECT_EQ(shot.pixelColor(static_cast<int>(x * ratio), static_cast<int>(lineY * ratio) + device), line);
  }
  EXPECT_NE(PixelAt(shot, QPoint(x, lineY - 1)), line);
  EXPECT_NE(PixelAt(shot, QPoint(x, lineY + 1)), line);
}

TEST_P(ScreenshotTest, DescriptionPaneHasASunkenFrameAndTheSelectedCaption) {
  // Transparent labels let the whole frame show; an opaque label covers what lies under it.
  sheet().lblStatusHeadLine()->SetBackStyle(0);
  sheet().lblStatusBody()->SetBackStyle(0);
  const QImage shot = Screenshot(GetParam());
  const QWidget* pane = widget->ViewOf("picStatus");
  const QPoint topLeft = pane->mapTo(form.get(), QPoint(0, 0));
  const QPoint bottomLeft = pane->mapTo(form.get(), QPoint(0, pane->height() - 1));
  const QPalette& palette = widget->palette();
  // Sunken: shadow along the top and left edges, light along the bottom and right.
  EXPECT_EQ(PixelAt(shot, topLeft + QPoint(5, 0)).rgb(), palette.color(QPalette::Dark).rgb());
  EXPECT_EQ(PixelAt(shot, topLeft + QPoint(0, 5)).rgb(), palette.color(QPalette::Dark).rgb());
  EXPECT_EQ(PixelAt(shot, bottomLeft + QPoint(pane->width() / 2, 0)).rgb(), palette.color(QPalette::Light).rgb());
  EXPECT_EQ(PixelAt(shot, topLeft + QPoint(pane->width() - 1, pane->height() / 2)).rgb(),
            palette.color(QPalette::Light).rgb());
  // The bold head line shows the caption: some of its pixels are text-coloured.
  const QWidget* head = widget->ViewOf("lblStatusHeadLine");
  const QRect text(head->mapTo(form.get(), QPoint(0, 0)), head->size());
  int dark = 0;
  for (int y = text.top(); y <= text.bottom(); ++y) {
    for (int x = text.left(); x <= text.right(); ++x) dark += PixelAt(shot, QPoint(x, y)).lightness() < 100;
  }
  EXPECT_GT(dark, 10);
}

INSTANTIATE_TEST_SUITE_P(DeviceRatios, ScreenshotTest, ::testing::Values(1.0, 2.0));

}  // namespace
}  // namespace propsheet::testing
