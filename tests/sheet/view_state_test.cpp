// The view state as text: saved, loaded into the same or a new sheet, and a
// malformed text refused whole.
#include <gtest/gtest.h>

#include "error_number.h"
#include "sheet_fixture.h"

namespace propsheet::testing {
namespace {

// A view is arranged on one sheet, saved as text and loaded into a second sheet with the same
// contents, where both the visible state and a second save must match. Bad texts are then loaded
// into an unchanged sheet, with SaveViewState before and after as the test for side effects.
class ViewStateTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    Fill(*sheet);
  }
  static void Fill(TPropertySheet& target) {
    // The second caption holds a backslash and a line break, which the line-based text must
    // escape. Property names take the first four characters, giving Layo0, Odd\0 and Text0.
    for (const char* name : {"Layout", "Odd\\name\nwith break", "Text"}) {
      auto category = target.Categories()->Add(name, Variant::Missing(), "", true);
      for (int i = 0; i < 12; ++i) {
        category->Properties()->Add(std::string(name).substr(0, 4) + std::to_string(i), Variant(int32_t{i}));
      }
    }
  }
};

TEST_F(ViewStateTest, TheViewRoundTripsThroughTextIntoANewSheet) {
  categories().Item(Variant(int32_t{2}))->SetExpanded(false);
  sheet->Refresh();
  const auto chosen = sheet->Properties(Variant("Text5"));
  grid().UserClick(chosen->Row(), NameColumn);
  grid().SetTopRow(4);
  sheet->SetNameWidth(2000);
  sheet->SetDescriptionHeight(1400);
  const std::string saved = sheet->SaveViewState();

  HeadlessSheet other;
  Fill(*other.sheet);
  other.sheet->LoadViewState(saved);
  EXPECT_TRUE(other.sheet->Categories()->Item(Variant(int32_t{1}))->Expanded());
  EXPECT_FALSE(other.sheet->Categories()->Item(Variant(int32_t{2}))->Expanded());
  const auto same = other.sheet->Properties(Variant("Text5"));
  EXPECT_EQ(other.sheet->SelectedItem(), same);
  EXPECT_EQ(other.sheet->fGrid()->Row(), same->Row());
  EXPECT_EQ(other.sheet->fGrid()->TopRow(), 4);
  EXPECT_FLOAT_EQ(other.sheet->NameWidth(), 2000);
  EXPECT_EQ(other.sheet->DescriptionHeight(), 1400);
  EXPECT_EQ(other.sheet->fGrid()->RowHeight(other.sheet->Properties(Variant("Odd\\0"))->Row()), 0)
      << "the collapsed category's rows are hidden";
  // Saving again must give the identical text, which also covers the collapsed category's awkward
  // caption.
  EXPECT_EQ(other.sheet->SaveViewState(), saved);
}

TEST_F(ViewStateTest, AMalformedTextIsRefusedWholeAndUnknownCaptionsArePassedOver) {
  const std::string before = sheet->SaveViewState();
  // The first two texts open with a valid line, so nothing may be applied until the whole text has
  // been read. The others hold an unknown escape, trailing letters after a number and a lone final
  // backslash.
  for (const std::string bad : {"Collapsed=Layout\nTopRow=x", "Collapsed=Layout\nno equals sign",
                                "Collapsed=Lay\\qout", "NameWidth=12abc", "Collapsed=end\\"}) {
    EXPECT_EQ(ErrorNumberOf([&] { sheet->LoadViewState(bad); }), 380) << bad;
    EXPECT_EQ(sheet->SaveViewState(), before) << bad;
  }
  sheet->LoadViewState("Collapsed=Gone\nSelectedProperty=Nothing\nFuture=1\nTopRow=99999\n");
  EXPECT_EQ(sheet->SaveViewState(), before);
  sheet->LoadViewState("");
  EXPECT_EQ(sheet->SaveViewState(), before);
}

}  // namespace
}  // namespace propsheet::testing
