// The line between the name and value columns: the sizing pointer over it,
// a drag that sets NameWidth on release, a double click that fits the names.
#include <QSignalSpy>

#include "qt/column_divider.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

class ColumnDividerTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    auto category = AddCategory("Layout");
    shortName = AddProperty(category, "X", Variant(int32_t{1}));
    longName = AddProperty(category, "A rather long caption for a property", Variant(int32_t{2}));
    sheet().SetNameWidth(1200);
    ShowForm();
    divider = gridView().findChild<ColumnDivider*>();
    ASSERT_NE(divider, nullptr);
  }
  QPoint OnLine(int dx = 0) { return QPoint(divider->DividerX() + dx, CellCentre(shortName->Row(), NameColumn).y()); }
  int NameColumnPx() { return static_cast<int>(std::lround(grid().ColWidth(NameColumn) / grid().System().TwipsPerPixelX())); }
  void Move(const QPoint& to, Qt::MouseButtons buttons) {
    QMouseEvent move(QEvent::MouseMove, to, gridView().mapToGlobal(to), Qt::NoButton, buttons, Qt::NoModifier);
    QApplication::sendEvent(&gridView(), &move);
  }

  std::shared_ptr<TProperty> shortName, longName;
  ColumnDivider* divider = nullptr;
};

TEST_F(ColumnDividerTest, ThePointerBecomesTheSizingArrowOverTheLineOnly) {
  Move(OnLine(1), Qt::NoButton);
  EXPECT_EQ(gridView().cursor().shape(), Qt::SplitHCursor);
  Move(OnLine(-30), Qt::NoButton);
  EXPECT_EQ(gridView().cursor().shape(), Qt::ArrowCursor);
}

TEST_F(ColumnDividerTest, DraggingTheLineSetsNameWidthOnRelease) {
  QSignalSpy settings(widget, &PropertySheetWidget::settingChanged);
  QSignalSpy selections(widget, &PropertySheetWidget::selectionChanged);
  const int before = NameColumnPx();
  QTest::mousePress(&gridView(), Qt::LeftButton, {}, OnLine());
  Move(OnLine(20), Qt::LeftButton);
  Move(OnLine(40), Qt::LeftButton);
  EXPECT_EQ(settings.count(), 0);  // a guide line follows; the setting waits for the release
  QTest::mouseRelease(&gridView(), Qt::LeftButton, {}, OnLine(40));
  EXPECT_EQ(NameColumnPx(), before + 40);
  EXPECT_NEAR(sheet().NameWidth(), (before + 40) * grid().System().TwipsPerPixelX(), 1);
  EXPECT_EQ(settings.count(), 1);
  EXPECT_EQ(selections.count(), 0);  // the press went to the line, not to the row

  // Far to the right: the value column keeps some width.
  QTest::mousePress(&gridView(), Qt::LeftButton, {}, OnLine());
  Move(QPoint(gridView().width() + 200, OnLine().y()), Qt::LeftButton);
  QTest::mouseRelease(&gridView(), Qt::LeftButton, {}, QPoint(gridView().width() + 200, OnLine().y()));
  EXPECT_GE(gridView().width() - divider->DividerX(), 16);
}

TEST_F(ColumnDividerTest, ADoubleClickOnTheLineFitsTheColumnToTheNames) {
  const QFontMetrics metrics(ToQFont(*grid().GetFont()));
  auto widest = [&] {
    int px = 0;
    for (const auto& prop : *sheet().Categories()->Item(Variant(int32_t{1}))->Properties()) {
      px = std::max(px, metrics.horizontalAdvance(QString::fromStdString(grid().TextMatrix(prop->Row(), NameColumn))));
    }
    return px;
  };
  QTest::mouseDClick(&gridView(), Qt::LeftButton, {}, OnLine());
  EXPECT_FLOAT_EQ(sheet().NameWidth(), FittedNameWidth(sheet(), gridView()));
  EXPECT_GT(NameColumnPx(), widest());
  EXPECT_LT(NameColumnPx(), widest() + 12);

  // A longer name in letters beyond ASCII: the fit follows it.
  AddProperty(sheet().Categories()->Item(Variant(int32_t{1})), "Größenänderung der Überschriftenzeile, äußerst breit",
              Variant(int32_t{3}));
  Settle();
  QTest::mouseDClick(&gridView(), Qt::LeftButton, {}, OnLine(), 600);
  EXPECT_GT(NameColumnPx(), widest());
  EXPECT_LT(NameColumnPx(), widest() + 12);
}

}  // namespace
}  // namespace propsheet::testing
