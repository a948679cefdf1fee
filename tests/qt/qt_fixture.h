#pragma once
// A sheet in a shown window, as a Qt host builds it, with helpers that find
// the widgets and points on screen the tests drive.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/grid/grid.h"
#include "qt/grid_view.h"
#include "qt/property_sheet_widget.h"
#include "qt/qt_convert.h"

namespace propsheet::testing {

class QtSheetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    form = std::make_unique<QWidget>();
    form->resize(360, 420);
    widget = new PropertySheetWidget(form.get());
    widget->setGeometry(0, 0, 360, 420);
  }
  void TearDown() override { form.reset(); }

  // Shows the window and lets the first paint rebuild the grid.
  void ShowForm() {
    form->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    Settle();
  }
  void Settle() {
    QApplication::processEvents();
    widget->PaintNow();
    QApplication::processEvents();
  }

  TPropertySheet& sheet() { return widget->Sheet(); }
  Grid& grid() { return *sheet().fGrid(); }
  GridView& gridView() { return *widget->Grid(); }
  std::shared_ptr<TCategory> AddCategory(const std::string& caption, bool expanded = true) {
    return sheet().Categories()->Add(caption, Variant::Missing(), "", expanded);
  }
  static std::shared_ptr<TProperty> AddProperty(const std::shared_ptr<TCategory>& category,
                                                const std::string& caption, const Variant& value,
                                                const std::string& description = "") {
    return category->Properties()->Add(caption, value, psNone, false, Variant(int16_t{0}), "", description);
  }

  // The middle of a cell in grid-view pixels.
  QPoint CellCentre(int32_t row, int32_t col) {
    const QPoint origin = gridView().CellOrigin(row, col);
    const int w = static_cast<int>(grid().ColWidth(col) / grid().System().TwipsPerPixelX());
    const int h = static_cast<int>(grid().RowHeight(row) / grid().System().TwipsPerPixelY());
    return origin + QPoint(w / 2, h / 2);
  }
  QImage Screenshot(qreal devicePixelRatio = 1) {
    QImage image(form->size() * devicePixelRatio, QImage::Format_ARGB32);
    image.setDevicePixelRatio(devicePixelRatio);
    image.fill(Qt::black);
    form->render(&image);
    return image;
  }
  // A pixel of a screenshot at a point of the grid view, in logical pixels.
  static QColor PixelAt(const QImage& image, QPoint logical) {
    const qreal ratio = image.devicePixelRatio();
    return image.pixelColor(static_cast<int>(logical.x() * ratio), static_cast<int>(logical.y() * ratio));
  }
  QPoint InForm(const QPoint& inGrid) { return gridView().mapTo(form.get(), inGrid); }

  std::unique_ptr<QWidget> form;
  PropertySheetWidget* widget = nullptr;
};

}  // namespace propsheet::testing
