// Tab navigation in a shown sheet: Tab and Shift+Tab reach the core through
// the real line edit and grid instead of Qt's focus chain.
#include <QLineEdit>

#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Sends real mouse and key events to a shown sheet and checks the selected property, the focus and
// the line edit's text. SetUp adds two categories with a read-only property among the editable
// ones and shows the form last, so the tests have rows to click. One test turns Tab navigation on
// and walks the rows; the other leaves the setting alone and expects Tab to take the focus away.
class QtTabNavigationTest : public QtSheetTest {
 protected:
  void SetUp() override {
    QtSheetTest::SetUp();
    auto general = AddCategory("General");
    width = general->Properties()->Add("Width", Variant(int32_t{120}), psLong);
    auto fixed = general->Properties()->Add("Fixed", Variant("f"), psString);
    fixed->SetReadOnly(true);
    auto text = AddCategory("Text");
    caption = text->Properties()->Add("Caption", Variant("Hello"), psString);
    height = text->Properties()->Add("Height", Variant(int32_t{80}), psLong);
    ShowForm();
  }
  QLineEdit* Editor() { return qobject_cast<QLineEdit*>(widget->ViewOf("txtBox")); }
  std::shared_ptr<TProperty> width, caption, height;
};

TEST_F(QtTabNavigationTest, TabWalksThreeEditableRowsAndWraps) {
  sheet().SetTabNavigation(true);
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(width->Row(), ValueColumn));
  QTest::keyClicks(Editor(), "150");
  // Three stops take four Tabs to prove the wrap: Width skips read-only Fixed to Caption, then
  // Height, Width, Caption.
  for (const auto& expected : {caption, height, width, caption}) {
    QTest::keyClick(Editor(), Qt::Key_Tab);
    EXPECT_EQ(sheet().SelectedItem(), expected) << expected->Caption();
    EXPECT_TRUE(Editor()->hasFocus());
    EXPECT_EQ(Editor()->text().toStdString(), expected->Value().ToString());
  }
  EXPECT_EQ(width->Value().ToLong(), 150) << "the first Tab committed the typed text";
  QTest::keyClick(Editor(), Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(sheet().SelectedItem(), width);
  // Escape moves the focus to the grid, so the next Tab starts there.
  QTest::keyClick(Editor(), Qt::Key_Escape);
  ASSERT_TRUE(gridView().hasFocus());
  QTest::keyClick(&gridView(), Qt::Key_Tab);
  EXPECT_EQ(sheet().SelectedItem(), caption) << "from the grid as well";
}

TEST_F(QtTabNavigationTest, WithoutTabNavigationTabLeavesTheSheet) {
  // Gives Qt's focus chain somewhere to go; the form owns it as parent.
  auto* after = new QLineEdit(form.get());
  after->setGeometry(0, 400, 100, 20);
  after->show();
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(width->Row(), ValueColumn));
  ASSERT_TRUE(Editor()->hasFocus());
  QTest::keyClick(Editor(), Qt::Key_Tab);
  EXPECT_EQ(sheet().SelectedItem(), width);
  EXPECT_FALSE(Editor()->hasFocus());
}

}  // namespace
}  // namespace propsheet::testing
