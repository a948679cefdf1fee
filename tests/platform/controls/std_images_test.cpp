/*
 * Checks the built-in pictures pixel by pixel, at points where one shape differs from another. The
 * fixture asks for the standard list once per test, and the tests read pictures from it by key or
 * draw them over a background colour. Silver serves as the mask colour, so where a picture is
 * silver, the colour beneath it shows. Redrawing in other colours works on the existing list and
 * must keep its handle, keys and order, since holders of the list find pictures by these.
 */
#include <gtest/gtest.h>

#include "platform/controls/std_images.h"

namespace propsheet {
namespace {

constexpr uint32_t kSilver = 0xFFC0C0C0, kBlack = 0xFF000000, kWhite = 0xFFFFFFFF, kTeal = 0xFF669999;

class StdImages : public ::testing::Test {
 protected:
  // The test framework builds a new fixture for each test, so this runs every time, before a test
  // sets a background colour or redraws the pictures.
  ImageListRef list = CreateStdImages();
  // The key must exist, as the pointer is dereferenced unchecked. The reference is good only while
  // the list holds the picture, so fetch it again after a redraw.
  const Picture& Pic(const char* key) { return *list->PictureOf(Variant(key)); }
};

TEST_F(StdImages, HoldsTheSevenPicturesByIndexAndKeyWithTheirSizes) {
  struct Entry {
    const char* key;
    int size;
  };
  // The order matters as well as the content: row i is also looked up as position i + 1, and both
  // ways must give the same object.
  const Entry entries[] = {{"plus", 9},  {"minus", 9}, {"check_off", 16}, {"check_on", 16},
                           {"frame", 16}, {"dots", 13}, {"drop", 13}};
  ASSERT_EQ(list->Count(), 7);
  for (int i = 0; i < 7; ++i) {
    PictureRef byKey = list->PictureOf(Variant(entries[i].key));
    ASSERT_TRUE(byKey) << entries[i].key;
    EXPECT_EQ(list->PictureOf(Variant(int16_t(i + 1))), byKey) << entries[i].key;
    EXPECT_EQ(byKey->Width(), entries[i].size) << entries[i].key;
    EXPECT_EQ(byKey->Height(), entries[i].size) << entries[i].key;
  }
  EXPECT_EQ(list->MaskColor(), 0x00C0C0C0);
  EXPECT_TRUE(list->UseMaskColor());
}

TEST_F(StdImages, ExpanderBoxesHaveATealBorderAWhiteInsideAndABlackSign) {
  for (const char* key : {"plus", "minus"}) {
    const Picture& p = Pic(key);
    EXPECT_EQ(p.PixelAt(0, 0), kTeal) << key;
    // On a 9 x 9 picture column 8 is the right edge, and the sign is centred on (4, 4) with its
    // bar running from 2 to 6.
    EXPECT_EQ(p.PixelAt(8, 4), kTeal) << key;
    EXPECT_EQ(p.PixelAt(1, 1), kWhite) << key;
    EXPECT_EQ(p.PixelAt(2, 4), kBlack) << key;  // the bar across
    EXPECT_EQ(p.PixelAt(6, 4), kBlack) << key;
  }
  EXPECT_EQ(Pic("plus").PixelAt(4, 2), kBlack);  // only plus has the bar down
  EXPECT_EQ(Pic("minus").PixelAt(4, 2), kWhite);
}

TEST_F(StdImages, CheckBoxesAreABlackSquareOnSilverAndOnlyCheckOnHasATick) {
  const Picture& off = Pic("check_off");
  const Picture& on = Pic("check_on");
  for (const Picture* p : {&off, &on}) {
    EXPECT_EQ(p->PixelAt(0, 0), kSilver);
    EXPECT_EQ(p->PixelAt(1, 1), kBlack);
    EXPECT_EQ(p->PixelAt(13, 13), kBlack);
    EXPECT_EQ(p->PixelAt(2, 2), kSilver);  // silver inside lets the cell show
  }
  EXPECT_EQ(on.PixelAt(6, 9), kBlack);  // bottom of the tick
  EXPECT_EQ(off.PixelAt(6, 9), kSilver);
  // The tick has black pixels and the rest of the inside is silver.
  int tick = 0;
  // Counts the inner 11 x 11 square, 2 to 12 each way, leaving out the black border at 1 and 13.
  // Each comparison adds 1 when it is true.
  for (int y = 2; y < 13; ++y)
    for (int x = 2; x < 13; ++x) tick += on.PixelAt(x, y) == kBlack;
  EXPECT_GT(tick, 10);
}

TEST_F(StdImages, TheSwatchFrameShowsTheColourItIsDrawnOn) {
  const Picture& frame = Pic("frame");
  EXPECT_EQ(frame.PixelAt(0, 0), kBlack);
  EXPECT_EQ(frame.PixelAt(14, 15), kBlack);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(frame.PixelAt(15, y), kWhite) << y;

  // Colours are given here as 0x00BBGGRR, so red is the low byte, while the pixel comes back as
  // 0xFFFF0000. The middle of the frame is masked and takes this red; its black and white edges
  // stay.
  list->SetBackColor(0x0000FF);  // red
  PictureRef swatch = list->Overlay(Variant("frame"));
  EXPECT_EQ(swatch->PixelAt(7, 7), 0xFFFF0000u);
  EXPECT_EQ(swatch->PixelAt(0, 7), kBlack);
  EXPECT_EQ(swatch->PixelAt(15, 7), kWhite);
}

TEST_F(StdImages, ButtonGlyphsAreBlackOnSilver) {
  const Picture& dots = Pic("dots");
  int dotPixels = 0;
  for (uint32_t px : dots.Pixels()) dotPixels += px == kBlack;
  EXPECT_EQ(dotPixels, 12);  // three 2 x 2 dots
  EXPECT_EQ(dots.PixelAt(0, 0), kSilver);

  // The triangle spans columns 3 to 9 in row 5 and narrows to the single column 6 in row 8, so (3,
  // 6) and (6, 9) lie just outside it.
  const Picture& drop = Pic("drop");
  EXPECT_EQ(drop.PixelAt(6, 8), kBlack);  // the point
  EXPECT_EQ(drop.PixelAt(3, 5), kBlack);  // the top corners
  EXPECT_EQ(drop.PixelAt(9, 5), kBlack);
  EXPECT_EQ(drop.PixelAt(6, 9), kSilver);
  EXPECT_EQ(drop.PixelAt(3, 6), kSilver);
}

TEST_F(StdImages, RedrawnInOtherColoursTheyKeepTheirKeysAndOrderAndUseNoBlack) {
  constexpr uint32_t kInk = 0xFFE0E0E0, kPaper = 0xFF202020;
  const uint32_t handle = list->hImageList();
  // The list is changed in place: the handle stays the same, so code that holds it sees the new
  // pictures without being told.
  RedrawStdImages(*list, {kInk, kPaper, kPaper});
  ASSERT_EQ(list->Count(), kStdImageCount);
  EXPECT_EQ(list->hImageList(), handle);
  for (int i = 0; i < kStdImageCount; ++i) {
    // The key table counts from 0 and the list from 1, hence the shift by one.
    EXPECT_EQ(list->KeyAt(i + 1), kStdImageKeys[i]);
    // No pixel may stay black, because a shape left out of the new colours would be hard to see on
    // a dark background.
    for (uint32_t px : list->PictureOf(Variant(kStdImageKeys[i]))->Pixels()) EXPECT_NE(px, kBlack) << kStdImageKeys[i];
  }
  EXPECT_EQ(Pic("plus").PixelAt(4, 2), kInk);
  EXPECT_EQ(Pic("minus").PixelAt(1, 1), kPaper);
  EXPECT_EQ(Pic("check_on").PixelAt(6, 9), kInk);
  EXPECT_EQ(Pic("check_off").PixelAt(2, 2), kPaper);  // opaque: readable on any cell colour
  EXPECT_EQ(Pic("frame").PixelAt(0, 0), kInk);
  EXPECT_EQ(Pic("frame").PixelAt(7, 7), kSilver);    // still shows the swatch colour
  EXPECT_EQ(Pic("drop").PixelAt(6, 8), kInk);
}

TEST(ViewImages, ShowTheCategorisedAndTheSortedListInTheirInk) {
  ImageListRef views = CreateViewImages();
  ASSERT_EQ(views->Count(), 2);
  EXPECT_EQ(views->KeyAt(1), "prop");
  EXPECT_EQ(views->KeyAt(2), "sort");
  // The categorised list indents the bars under its header; the sorted one shortens them.
  EXPECT_EQ(views->PictureOf(Variant("prop"))->PixelAt(2, 5), kSilver);
  // Row 5 tells the two apart: at column 2 the sorted list already has its bar where the other is
  // still indented, and at column 13 its bar has ended.
  EXPECT_EQ(views->PictureOf(Variant("sort"))->PixelAt(2, 5), kBlack);
  EXPECT_EQ(views->PictureOf(Variant("sort"))->PixelAt(13, 5), kSilver);
  // Only the ink is passed, and the same pixel that was black before is now white.
  RedrawViewImages(*views, kWhite);
  EXPECT_EQ(views->PictureOf(Variant("sort"))->PixelAt(2, 5), kWhite);
  EXPECT_EQ(views->PictureOf(Variant("prop"))->PixelAt(13, 2), kWhite);
}

}  // namespace
}  // namespace propsheet
