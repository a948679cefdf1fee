// The view state of a shown sheet carried into a second shown sheet.
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Changes the view of one shown sheet by clicks, scrolling and setters, saves it as a string and
// loads that into a second sheet with its own window. Fill gives both sheets the same categories
// and captions, such as Text0 to Text29, so a property can be looked up by caption in either.
class QtViewStateTest : public QtSheetTest {
 protected:
  static void Fill(TPropertySheet& target) {
    for (const char* name : {"Layout", "Text"}) {
      auto category = target.Categories()->Add(name, Variant::Missing(), "", true);
      for (int i = 0; i < 30; ++i) category->Properties()->Add(name + std::to_string(i), Variant(int32_t{i}));
    }
  }
};

TEST_F(QtViewStateTest, ExpandedSelectionScrollDividerAndPaneCarryOver) {
  Fill(sheet());
  ShowForm();
  const auto layout = sheet().Categories()->Item(Variant("Layout"));
  QTest::mouseClick(&gridView(), Qt::LeftButton, {}, CellCentre(layout->Row(), MarginColumn));
  Settle();
  ASSERT_FALSE(layout->Expanded());
  const auto chosen = sheet().Properties(Variant("Text3"));
  grid().UserClick(chosen->Row(), NameColumn);
  // Scrolled after the click, so the saved top row is not just where the selection left it.
  grid().UserScroll(3);
  sheet().SetNameWidth(1800);
  sheet().SetDescriptionHeight(1200);
  const std::string saved = sheet().SaveViewState();

  QWidget secondForm;
  secondForm.resize(360, 420);
  // Deleted by secondForm, its parent.
  auto* second = new PropertySheetWidget(&secondForm);
  second->setGeometry(0, 0, 360, 420);
  Fill(second->Sheet());
  secondForm.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&secondForm));
  second->PaintNow();
  second->Sheet().LoadViewState(saved);
  QApplication::processEvents();
  TPropertySheet& loaded = second->Sheet();
  EXPECT_FALSE(loaded.Categories()->Item(Variant("Layout"))->Expanded());
  EXPECT_EQ(loaded.SelectedItem(), loaded.Properties(Variant("Text3")));
  EXPECT_EQ(loaded.fGrid()->TopRow(), grid().TopRow());
  // Saving again also covers the name width and description height, which have no check of their
  // own.
  EXPECT_EQ(loaded.SaveViewState(), saved);
}

}  // namespace
}  // namespace propsheet::testing
