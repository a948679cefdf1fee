// The pop-up framework: placement on the screen, parking on a focus loss,
// the browse button's toggle and a pop-up that outlives its property.
#include "popup_fixture.h"
#include "platform/system/window.h"

namespace propsheet::testing {
namespace {

class PopupFrameworkTest : public PopupTest {
 protected:
  // The property starts on "a", so storing the other entry, "B" at index 1, would show as a
  // changed value.
  std::shared_ptr<TProperty> Choice() {
    return Listed("Choice", psDropDownList, Variant("a"), {{"A", Variant("a")}, {"B", Variant("b")}});
  }
  Window& FormWindow() { return container->Form().GetWindow(); }
};

TEST_F(PopupFrameworkTest, APopupIsAToolWindowAtTheScreenPlaceOfTheDropDown) {
  // Form and sheet both get an offset other than zero before the pop-up opens, so a place that
  // leaves one of them out cannot match by chance.
  container->Form().SetPosition(1500, 3000);
  container->SetExtenderPosition(600, 450);
  container->ResizeControl(4800, 6000);
  auto choice = Choice();
  Open(choice);
  const auto& m = sheet->Metrics();
  const Window& window = list().GetWindow();
  // While open the list has no parent window, so its Left and Top are screen positions and the
  // edges of the form do not clip it.
  EXPECT_EQ(window.Parent(), nullptr);
  EXPECT_NE(window.ExStyle() & kWsExToolWindow, 0u);
  WindowSystem& system = container->Windows();
  // The drop place is in twips within the form, but ClientToScreen works in pixels. It is
  // converted on the way in, and the screen corner is turned back into twips for the comparison.
  const PixelPoint corner = FormWindow().ClientToScreen({system.TwipsToPixelsX(m.DropLeft), system.TwipsToPixelsY(m.DropTop)});
  EXPECT_EQ(list().Left(), corner.x * system.TwipsPerPixelX());
  EXPECT_EQ(list().Top(), corner.y * system.TwipsPerPixelY());
  EXPECT_EQ(list().Width(), m.DropWidth);
}

TEST_F(PopupFrameworkTest, WithoutRoomBelowThePopupOpensAboveTheCell) {
  auto choice = Choice();
  Select(choice);
  const auto& m = sheet->Metrics();
  // The row must be selected first, since DropTop is read from its layout. The form is then cut to
  // 300 twips below that point, too little for the list.
  container->Form().SetScaleHeight(m.DropTop + 300);
  box().UserKeyDown(kKeyDown, kAltMask);
  ASSERT_TRUE(list().Visible());
  // DropTop is the lower edge of the cell, so going up by the cell's height and the list's height
  // puts the bottom of the list on the cell's top edge. With DropTop 2000, EditHeight 300 and a
  // list of 900, the result is 800.
  EXPECT_EQ(sheet->PlaceDropDown(static_cast<int32_t>(list().Height())),
            m.DropTop - (m.EditHeight + static_cast<int32_t>(list().Height())));
  const PixelPoint corner = FormWindow().ClientToScreen(
      {container->Windows().TwipsToPixelsX(m.DropLeft),
       container->Windows().TwipsToPixelsY(m.DropTop - (m.EditHeight + list().Height()))});
  EXPECT_EQ(list().Top(), corner.y * container->Windows().TwipsPerPixelY());
}

TEST_F(PopupFrameworkTest, TheBrowseEventCountsTheSheetsOffsetInItsFormOnce) {
  struct BrowseLog : EditingHost {
    std::vector<double> corner;
    void Browse(const Variant& left, const Variant& top, const Variant& width, const PropertyRef&) override {
      corner = {left.ToDouble(), top.ToDouble(), width.ToDouble()};
    }
  } browseLog;
  sheet->SetHostEvents(&browseLog);
  container->Form().SetPosition(1500, 3000);
  auto choice = Choice();
  Open(choice);
  // A copy, not a reference, because the sheet is laid out again before these numbers are
  // compared.
  const auto atOrigin = sheet->Metrics();
  list().UserPressKey(kKeyEscape);
  container->SetExtenderPosition(600, 450);
  container->ResizeControl(4800, 6000);
  Open(choice);
  const auto& m = sheet->Metrics();
  EXPECT_EQ(m.DropLeft, atOrigin.DropLeft + 600);
  EXPECT_EQ(m.DropTop, atOrigin.DropTop + 450);
  ASSERT_EQ(browseLog.corner.size(), 3u);
  // DropLeft already holds the sheet's offset of 600, so the event may add only the form's
  // position, 1500, and 30 more. Adding the offset again would give a corner 600 twips too far
  // right.
  EXPECT_EQ(browseLog.corner[0], m.DropLeft + 1500 + 30);
  EXPECT_EQ(browseLog.corner[1], m.DropTop + 3000 + 30);
  EXPECT_EQ(browseLog.corner[2], m.DropWidth);
}

// A parked pop-up still counts as open: it is moved out of sight and made a child of the form.
// That is why the next press of the button closes it and a further press is needed to show the
// list again.
TEST_F(PopupFrameworkTest, AFocusLossParksThePopupAndTheButtonThenClosesIt) {
  auto choice = Choice();
  Select(choice);
  PressButton();
  ASSERT_TRUE(list().Visible());
  ClickOutside();
  EXPECT_TRUE(Parked(list()));
  EXPECT_EQ(list().GetWindow().Parent(), &FormWindow());
  EXPECT_TRUE(sheet->PopupOpen());
  PressButton();  // the toggle: the parked list closes, nothing opens
  EXPECT_FALSE(list().Visible());
  EXPECT_FALSE(sheet->PopupOpen());
  PressButton();
  EXPECT_TRUE(list().Visible());
  EXPECT_TRUE(list().HasFocus());
  PressButton();  // a second press closes what the first opened
  EXPECT_FALSE(list().Visible());
  EXPECT_EQ(choice->Value().ToString(), "a");
}

TEST_F(PopupFrameworkTest, APopupWhosePropertyGoesClosesWithoutStoring) {
  auto choice = Choice();
  auto notes = Add("Notes", Variant("old"), psLongText);
  Open(choice);
  // The test's own pointer keeps the property alive after it leaves the sheet, so its value can
  // still be read to see that the click on "B" did not reach it.
  general->Properties()->Remove(Variant("Choice"));
  list().UserClickItem(1);
  EXPECT_FALSE(list().Visible());
  EXPECT_EQ(choice->Value().ToString(), "a");

  Open(notes);
  ASSERT_TRUE(longText().Visible());
  longText().UserType("new");
  editHost.log.clear();
  sheet->Clear();
  // Clear takes the old category away too, so the fixture's pointer must be set to a new one
  // before the sheet is filled again.
  general = AddCategory("General");
  auto fresh = Add("Fresh", Variant("kept"));
  Select(fresh);
  // The text typed for "Notes" is still in the pop-up while "Fresh" is selected. Losing the focus
  // now must store it in neither of them.
  longText().SetFocus();
  ClickOutside();
  EXPECT_EQ(fresh->Value().ToString(), "kept");
  EXPECT_EQ(notes->Value().ToString(), "old");
  EXPECT_FALSE(longText().Visible());
  // rfind with position 0 matches only at the start of the entry, so this is a test for a prefix.
  for (const auto& entry : editHost.log) EXPECT_EQ(entry.rfind("PropertyChanged", 0), std::string::npos) << entry;
}

}  // namespace
}  // namespace propsheet::testing
