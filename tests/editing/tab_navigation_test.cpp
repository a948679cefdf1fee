// Tab navigation: Tab and Shift+Tab walk the editable properties, commit on
// the way and wrap; off, Tab changes nothing.
#include <gtest/gtest.h>

#include "editing_fixture.h"

namespace propsheet::testing {
namespace {

class TabNavigationTest : public EditingTest {
 protected:
  // Leaves three editable properties in the order Alpha, Beta, Gamma, with a read-only row and a
  // category row between the first two. The log is emptied last, so it holds only what the tests
  // cause.
  void SetUp() override {
    EditingTest::SetUp();
    alpha = Add("Alpha", Variant(int32_t{1}), psLong);
    locked = Add("Locked", Variant("x"), psString);
    locked->SetReadOnly(true);
    auto second = AddCategory("Second");
    beta = second->Properties()->Add("Beta", Variant(int16_t{2}), psInteger);
    gamma = second->Properties()->Add("Gamma", Variant("g"), psString);
    sheet->SetTabNavigation(true);
    log().clear();
  }
  std::shared_ptr<TProperty> alpha, locked, beta, gamma;
};

TEST_F(TabNavigationTest, TabWalksEditableRowsSkippingCategoriesAndReadOnlyAndWraps) {
  Select(alpha);
  // The first Tab leaves Alpha, so the list starts with Beta. Gamma to Alpha is the wrap, and one
  // more step shows that the walk goes on after it.
  const std::vector<std::shared_ptr<TProperty>> forward{beta, gamma, alpha, beta};
  for (const auto& expected : forward) {
    box().UserPressKey(kKeyTab);
    EXPECT_EQ(sheet->SelectedItem(), expected) << expected->Caption();
    EXPECT_TRUE(box().Visible());
    EXPECT_TRUE(box().HasFocus());
    EXPECT_EQ(box().Text(), expected->Value().ToString()) << "no tab typed into the next editor";
  }
  // The walk above ended on Beta, so going back meets Alpha first and then wraps to Gamma at the
  // end.
  const std::vector<std::shared_ptr<TProperty>> backward{alpha, gamma, beta};
  for (const auto& expected : backward) {
    box().UserPressKey(kKeyTab, kShiftMask);
    EXPECT_EQ(sheet->SelectedItem(), expected) << expected->Caption();
  }
}

TEST_F(TabNavigationTest, TabCommitsTheTextAndARefusedTextStaysToBeMended) {
  Select(alpha);
  box().UserType("42");
  box().UserPressKey(kKeyTab);
  EXPECT_EQ(alpha->Value().ToLong(), 42);
  EXPECT_EQ(sheet->SelectedItem(), beta);
  EXPECT_NE(std::find(log().begin(), log().end(), "PropertyChanged:Alpha=42"), log().end());

  // Beta is a 16-bit integer with 32767 as its largest value, so 40000 is refused: one error is
  // reported, the row stays selected and the value stays 2.
  box().UserType("40000");
  box().UserPressKey(kKeyTab);
  EXPECT_EQ(sheet->SelectedItem(), beta) << "a refused text keeps the row";
  EXPECT_EQ(beta->Value().ToLong(), 2);
  EXPECT_EQ(editHost.errors.size(), 1u);

  // This time the text is valid and the host says no. The editor must keep the "7" so that the
  // user can change it, while the property still holds 2.
  editHost.onPropertyChanged = [](const PropertyRef&, Variant&, bool& cancel) { cancel = true; };
  box().UserType("7");
  box().UserPressKey(kKeyTab);
  EXPECT_EQ(sheet->SelectedItem(), beta) << "a vetoed text stays too";
  EXPECT_EQ(box().Text(), "7");
  EXPECT_EQ(beta->Value().ToLong(), 2);
}

TEST_F(TabNavigationTest, TabOnTheGridAndFromACategoryRowMovesToAProperty) {
  // Beta is the first property of its category, so the row above it is the category's own.
  grid().UserClick(beta->Row() - 1, NameColumn);  // the category "Second"
  ASSERT_FALSE(sheet->SelectedItem() == nullptr);
  grid().UserPressKey(kKeyTab);
  EXPECT_EQ(sheet->SelectedItem(), beta);
  box().UserPressKey(kKeyEscape);
  ASSERT_TRUE(grid().HasFocus());
  // Escape gave the focus back to the grid with Beta still selected. Going backward from there
  // must pass both the category row and the read-only "Locked" to reach Alpha.
  grid().UserPressKey(kKeyTab, kShiftMask);
  EXPECT_EQ(sheet->SelectedItem(), alpha);
}

TEST_F(TabNavigationTest, CollapsedRowsAreSkippedAndAHostThatClearsInTheVetoMeetsNoStaleRow) {
  Select(alpha);
  auto second = categories().Item(Variant("Second"));
  grid().UserClick(second->Row(), MarginColumn);  // collapses it
  ASSERT_FALSE(second->Expanded());
  // The click on the margin went to the category's row, so Alpha has to be selected again. With
  // Beta and Gamma folded away and "Locked" read-only, Tab can only come round to Alpha itself.
  Select(alpha);
  box().UserPressKey(kKeyTab);
  EXPECT_EQ(sheet->SelectedItem(), alpha) << "the only reachable editable row";

  // The rows vanish in the middle of the commit that Tab starts, so the move that follows must not
  // use the row it started from. The last Tab has nothing selected at all and only has to do no
  // harm.
  editHost.onPropertyChanged = [&](const PropertyRef&, Variant&, bool&) { sheet->Clear(); };
  box().UserType("5");
  box().UserPressKey(kKeyTab);
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  box().UserPressKey(kKeyTab);
}

// With the option off, Tab does not even commit: the typed "3" stays out of the property. The last
// check uses a new sheet, because the fixture switched the option on for this one.
TEST_F(TabNavigationTest, OffByDefaultTabNeitherMovesNorTypes) {
  sheet->SetTabNavigation(false);
  Select(alpha);
  box().UserType("3");
  box().UserPressKey(kKeyTab);
  EXPECT_EQ(sheet->SelectedItem(), alpha);
  EXPECT_EQ(alpha->Value().ToLong(), 1);
  EXPECT_FALSE(box().TakesTabKey());
  EXPECT_FALSE(HeadlessSheet().sheet->TabNavigation());
}

}  // namespace
}  // namespace propsheet::testing
