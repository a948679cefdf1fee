// The filter field in a shown sheet: typing filters the rows as it goes;
// Escape and the clear button bring them back, the selection with them.
#include <QLineEdit>
#include <QToolButton>

#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Shows a sheet with the filter field switched on and watches which rows keep a height as the
// filter text changes. Text typed into the field becomes the sheet's filter, which hides the rows
// that don't match and drops the selection if its row is among them. The rows are picked so that
// "wi" matches one by name and another by value and misses the third. Settle runs between an input
// and the checks on it.
class QtFilterTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    sheet().SetShowFilter(true);
    auto layout = AddCategory("Layout");
    width = AddProperty(layout, "Width", Variant(int32_t{120}));
    height = AddProperty(layout, "Height", Variant(int32_t{80}));
    auto text = AddCategory("Text");
    caption = AddProperty(text, "Caption", Variant("wide window"));
    ShowForm();
  }
  QLineEdit* Field() { return qobject_cast<QLineEdit*>(widget->ViewOf("txtFilter")); }
  QWidget* Editor() { return widget->ViewOf("txtBox"); }
  // A filtered row stays in the grid with a height of 0, so its row number can still be used.
  bool Shown(const std::shared_ptr<TProperty>& prop) { return grid().RowHeight(prop->Row()) > 0; }
  std::shared_ptr<TProperty> width, height, caption;
};

TEST_F(QtFilterTest, TypingInTheFieldHidesAndRestoresRowsSelectionIncluded) {
  QLineEdit* field = Field();
  ASSERT_NE(field, nullptr);
  ASSERT_TRUE(field->isVisible());
  const QWidget* views = widget->ViewOf("tbrSort");
  // The field shares the toolbar's strip: it starts to the right of the sort button and ends no
  // lower than the toolbar.
  EXPECT_GT(field->geometry().left(), views->findChild<QToolButton*>("sort")->geometry().right());
  EXPECT_LE(field->geometry().bottom(), views->geometry().bottom());

  // Height is selected first because it is the row the filter will hide.
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(height->Row(), ValueColumn));
  ASSERT_EQ(sheet().SelectedItem(), height);
  QTest::mouseClick(field, Qt::LeftButton);
  // Width matches by name despite its capital letter. Neither Height nor its 80 contains "wi", so
  // that row goes, and the selection and the editor go with it. The focus must stay in the field
  // or the next letter would be lost.
  QTest::keyClicks(field, "wi");
  Settle();
  EXPECT_EQ(field->text(), "wi");
  EXPECT_EQ(sheet().FilterText(), "wi");
  EXPECT_TRUE(Shown(width));
  EXPECT_TRUE(Shown(caption)) << "its display text matches";
  EXPECT_FALSE(Shown(height));
  EXPECT_EQ(sheet().SelectedItem(), nullptr);
  EXPECT_FALSE(Editor()->isVisible());
  EXPECT_TRUE(field->hasFocus());

  QTest::keyClick(field, Qt::Key_Escape);
  Settle();
  EXPECT_EQ(field->text(), "");
  EXPECT_TRUE(Shown(height));
  // The sheet remembers the selection that the filter took away and restores it once the row is
  // back.
  EXPECT_EQ(sheet().SelectedItem(), height);

  // Down picks the first match; the clear button keeps it picked.
  QTest::keyClicks(field, "cap");
  QTest::keyClick(field, Qt::Key_Down);
  Settle();
  ASSERT_EQ(sheet().SelectedItem(), caption);
  EXPECT_FALSE(field->hasFocus());
  auto* clear = field->findChild<QToolButton*>();  // the line edit's clear button
  ASSERT_NE(clear, nullptr);
  QTest::mouseClick(clear, Qt::LeftButton);
  Settle();
  EXPECT_EQ(sheet().FilterText(), "");
  EXPECT_TRUE(Shown(width) && Shown(height));
  // The selection does not return to Height this time, because Caption was picked while the filter
  // was on and that choice is the newer one.
  EXPECT_EQ(sheet().SelectedItem(), caption);
}

TEST_F(QtFilterTest, TheFieldFollowsTheSettingAndTheToolbar) {
  // Here the text comes from code, and the field has to show it too.
  sheet().SetFilterText("Height");
  Settle();
  EXPECT_EQ(Field()->text(), "Height");
  sheet().SetShowFilter(false);
  Settle();
  EXPECT_FALSE(Field()->isVisible());
  EXPECT_TRUE(Shown(width)) << "no field, no filter";
  // Switching the filter back on is not enough to show the field, since it needs the toolbar as
  // well.
  sheet().SetShowFilter(true);
  sheet().SetShowToolbar(false);
  Settle();
  EXPECT_FALSE(Field()->isVisible());
}

}  // namespace
}  // namespace propsheet::testing
