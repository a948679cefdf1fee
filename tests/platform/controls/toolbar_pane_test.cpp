/*
 * Puts a toolbar, picture boxes and labels on windows and checks their state after setter calls,
 * simulated clicks and parent resizes. The toolbar fixture logs each click with the pressed state
 * the button has at that moment, which makes the order of pressing and notifying visible. Label
 * tests take their expected sizes from the label's own text measurement, so they do not depend on
 * particular font metrics. Refused calls are compared by error number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/colors.h"
#include "platform/system/container.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/controls/image_list.h"
#include "platform/controls/label.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/toolbar.h"
#include "error_number.h"

namespace propsheet {
namespace {

class ToolbarTest : public ::testing::Test {
 protected:
  // The toolbar sits on a child surface, not on the form, so tests can resize its parent directly.
  // Both buttons have the group style, so pressing one releases the other.
  ToolbarTest() : form(system), surface(system, &form), toolbar("tbrSort", surface) {
    surface.SetBounds(0, 0, 200, 300);
    toolbar.AddButton("prop", ToolbarButtonStyle::kButtonGroup, Variant("prop"));
    toolbar.AddButton("sort", ToolbarButtonStyle::kButtonGroup, Variant("sort"));
    toolbar.ButtonClick.Connect([this](const ToolbarButton& button) {
      clicks.push_back(button.key + (toolbar.Pressed(button.key) ? " pressed" : " up"));
    });
  }
  WindowSystem system;
  Window form;
  Window surface;
  Toolbar toolbar;
  std::vector<std::string> clicks;
};

TEST_F(ToolbarTest, PressingFromCodeRaisesNothingAndReleasesTheRestOfTheGroup) {
  // The button was added as "prop": keys are matched without regard to case. An unknown key is
  // refused instead of ignored.
  toolbar.SetPressed("PROP", true);
  toolbar.SetPressed("sort", true);
  EXPECT_TRUE(toolbar.Pressed("sort"));
  EXPECT_FALSE(toolbar.Pressed("prop"));
  EXPECT_TRUE(clicks.empty());
  EXPECT_EQ(ErrorNumberOf([&] { toolbar.SetPressed("none", true); }), kErrInvalidCall);
}

TEST_F(ToolbarTest, AUserClickPressesTheButtonThenRaisesButtonClickEvenWhenAlreadyPressed) {
  toolbar.SetPressed("sort", true);
  // The first click moves the press from sort to prop; the second finds prop down, leaves it down
  // and still raises the event.
  toolbar.UserClickButton("prop");
  toolbar.UserClickButton("prop");
  EXPECT_EQ(clicks, (std::vector<std::string>{"prop pressed", "prop pressed"}));
  EXPECT_FALSE(toolbar.Pressed("sort"));

  toolbar.SetButtonEnabled("sort", false);
  // A disabled button swallows the click, so the log stays at two entries.
  toolbar.UserClickButton("sort");
  EXPECT_EQ(clicks.size(), 2u);
}

TEST_F(ToolbarTest, KeysAreUniqueAndButtonPicturesComeFromTheImageListByKey) {
  EXPECT_EQ(ErrorNumberOf([&] { toolbar.AddButton("Sort"); }), kErrKeyInUse);
  auto images = std::make_shared<ImageList>(16, 16);
  auto prop = std::make_shared<Picture>(16, 16, 0xFF00FF00u);
  images->Add(prop, "prop");
  // The list is attached after the buttons were added and their pictures are still found. Button
  // indexes start at 1, in the order of adding.
  toolbar.SetImageList(images);
  EXPECT_EQ(toolbar.ButtonPicture(1), prop);
  EXPECT_EQ(toolbar.ButtonPicture(2), nullptr);  // no image keyed "sort"
}

TEST_F(ToolbarTest, DockedAtTheTopItSpansItsParentAndKeepsItsHeight) {
  // Control sizes use 15 units per pixel while the surface's bounds are in pixels: 200 pixels give
  // a width of 3000, and 320 give 4800 after the resize.
  EXPECT_DOUBLE_EQ(toolbar.Width(), 200 * 15);
  EXPECT_DOUBLE_EQ(toolbar.Height(), Toolbar::kHeightPx * 15);
  // Docking wins over Move: after the parent's next resize, position and size show no trace of
  // these values.
  toolbar.Move(500, 500, 10, 10);
  surface.SetBounds(0, 0, 320, 300);
  EXPECT_DOUBLE_EQ(toolbar.Left(), 0);
  EXPECT_DOUBLE_EQ(toolbar.Top(), 0);
  EXPECT_DOUBLE_EQ(toolbar.Width(), 320 * 15);
  EXPECT_DOUBLE_EQ(toolbar.Height(), Toolbar::kHeightPx * 15);
}

TEST(ToolbarLifetimeTest, AToolbarGoneBeforeItsParentLeavesNoHandlerBehind) {
  WindowSystem system;
  Window surface(system);
  auto toolbar = std::make_unique<Toolbar>("tbrSort", surface);
  toolbar.reset();
  surface.SetBounds(0, 0, 100, 100);  // would reach the destroyed toolbar otherwise
  EXPECT_TRUE(surface.Children().empty());
}

TEST(PictureBoxTest, KeepsItsDrawingUntilClsAndMeasuresTextInItsFont) {
  WindowSystem system;
  Window form(system);
  PictureBox pane("picStatus", form);
  pane.SetBorderStyle(0);
  pane.SetAutoRedraw(true);
  pane.FillRect(0, 0, 10, 5, 0x0000FF);
  pane.DrawEdge(0, 0, 120, 40, kBdrSunkenOuter, kBfRect);
  ASSERT_EQ(pane.Drawing().size(), 2u);
  // Index 0 is the fill, index 1 the edge. This reference must not be read after Cls, which
  // empties the list.
  const DrawCommand& edge = pane.Drawing()[1];
  EXPECT_EQ(edge.kind, DrawCommand::Kind::Edge);
  EXPECT_EQ(edge.x2, 120);
  EXPECT_EQ(edge.y2, 40);
  EXPECT_EQ(edge.edge, kBdrSunkenOuter);
  EXPECT_EQ(edge.sides, kBfRect);
  pane.Cls();
  EXPECT_TRUE(pane.Drawing().empty());

  EXPECT_EQ(ErrorNumberOf([&] { pane.SetBorderStyle(2); }), kErrInvalidPropertyValue);
  EXPECT_EQ(ErrorNumberOf([&] { pane.DrawPicture(nullptr, 0, 0); }), kErrObjectNotSet);

  // The font object is the box's own: a change in place shows in the next measurement.
  double blank = pane.TextHeight(" ");
  pane.GetFont()->SetSize(16.5);
  EXPECT_GT(pane.TextHeight(" "), blank);
}

TEST(PictureBoxTest, EachControlStartsWithAFontOfItsOwn) {
  WindowSystem system;
  Window form(system);
  PictureBox first("picText", form);
  PictureBox second("picSplitter", form);
  first.GetFont()->SetBold(true);
  EXPECT_FALSE(second.GetFont()->Bold());
}

class LabelTest : public ::testing::Test {
 protected:
  LabelTest() : form(system), label("lblStatusBody", form) {}
  WindowSystem system;
  Window form;
  Label label;
};

TEST_F(LabelTest, AutoSizeFitsTheCaptionOnItsExplicitLines) {
  // Turned on before the caption is set, so the caption change itself has to resize the label. The
  // wider of the two lines decides the width.
  label.SetAutoSize(true);
  label.SetCaption("Short\r\nA longer line");
  EXPECT_DOUBLE_EQ(label.Width(), label.TextWidth("A longer line"));
  EXPECT_DOUBLE_EQ(label.Height(), 2 * label.TextHeight("A"));
}

TEST_F(LabelTest, WordWrapBreaksAtBlanksWithinTheWidth) {
  label.SetWordWrap(true);
  // The width is an exact fit for "alpha beta", which must stay on one line; "gamma" no longer
  // fits beside it and moves down.
  label.SetWidth(label.TextWidth("alpha beta"));
  label.SetCaption("alpha beta gamma extraordinarily");
  EXPECT_EQ(label.Lines(), (std::vector<std::string>{"alpha beta", "gamma", "extraordinarily"}));

  label.SetAutoSize(true);  // the width stays, the height fits the lines
  EXPECT_DOUBLE_EQ(label.Width(), label.TextWidth("alpha beta"));
  EXPECT_DOUBLE_EQ(label.Height(), 3 * label.TextHeight("A"));
}

TEST_F(LabelTest, WithoutWordWrapALineIsNeverBroken) {
  // Far narrower than the caption, so a label that wrapped would have to break it here.
  label.SetWidth(10);
  label.SetCaption("one two three");
  EXPECT_EQ(label.Lines(), (std::vector<std::string>{"one two three"}));
}

}  // namespace
}  // namespace propsheet
