/*
 * Checks a list of pictures from the way its entries are found to the pixels it draws. Entries are
 * addressed through a Variant that holds a 1-based position or a key; lookups and drawing answer a
 * missing entry with an empty result, while Add and Remove throw. Many of the tests use the small
 * picture from Sample, whose black, silver and transparent pixels tell the drawing rules apart.
 * The last tests cover the revision number, by which a drawn copy can be recognised as out of
 * date, and the handle that leads back to the same object.
 */
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/controls/image_list.h"
#include "error_number.h"

namespace propsheet {
namespace {

// Pixels are written 0xAARRGGBB, so blue is the lowest byte here. SetBackColor takes 0x00BBGGRR,
// where the same blue is 0x00FF0000.
constexpr uint32_t kSilver = 0xFFC0C0C0, kBlack = 0xFF000000, kBlue = 0xFF0000FF;

// A 3 x 2 picture: silver (the mask colour) everywhere but a black top-left
// pixel and a fully transparent top-right pixel.
PictureRef Sample() {
  auto p = std::make_shared<Picture>(3, 2, kSilver);
  p->SetPixel(0, 0, kBlack);
  // Red with zero alpha: if a drawing ignored the alpha, red would turn up in the result.
  p->SetPixel(2, 0, 0x00FF0000);
  return p;
}

TEST(ImageList, AddressesPicturesByOneBasedIndexAndCaseInsensitiveKey) {
  ImageList list;
  auto a = Sample(), b = Sample(), c = Sample();
  EXPECT_EQ(list.Add(a, "Open"), 1);
  EXPECT_EQ(list.Add(b), 2);
  // Inserting at 1 moves "Open" from 1 to 2 and the picture without a key from 2 to 3. Keys travel
  // with their entries, but a position returned by an earlier Add no longer holds.
  EXPECT_EQ(list.Add(c, "first", 1), 1);  // inserted in front
  EXPECT_EQ(list.Count(), 3);
  EXPECT_EQ(list.PictureOf(Variant(int16_t{1})), c);
  EXPECT_EQ(list.PictureOf(Variant("OPEN")), a);
  EXPECT_EQ(list.IndexOf(Variant("open")), 2);
  EXPECT_EQ(list.KeyAt(2), "Open");
  EXPECT_EQ(list.PictureOf(Variant(3.0)), b);

  // A lookup that finds nothing does not throw. Variant(true) is not taken for the number 1,
  // although the list has an entry 1.
  for (const Variant& missing : {Variant(int16_t{0}), Variant(int32_t{4}), Variant(int32_t{-1}), Variant("nope"),
                                 Variant(""), Variant(), Variant(true)}) {
    EXPECT_FALSE(list.IndexOf(missing).has_value());
    EXPECT_EQ(list.PictureOf(missing), nullptr);
  }
}

TEST(ImageList, RefusesDuplicateKeysBadPositionsAndMissingEntries) {
  ImageList list;
  list.Add(Sample(), "plus");
  EXPECT_EQ(ErrorNumberOf([&] { list.Add(Sample(), "PLUS"); }), kErrKeyInUse);
  EXPECT_EQ(ErrorNumberOf([&] { list.Add(Sample(), "", 3); }), kErrSubscriptOutOfRange);
  EXPECT_EQ(ErrorNumberOf([&] { list.Add(nullptr); }), kErrObjectNotSet);
  EXPECT_EQ(ErrorNumberOf([&] { list.Remove(Variant("minus")); }), kErrInvalidCall);
  EXPECT_EQ(ErrorNumberOf([&] { list.Remove(Variant(int16_t{2})); }), kErrSubscriptOutOfRange);
  // None of the five refused calls left a trace, so the list still holds just the first picture.
  EXPECT_EQ(list.Count(), 1);
  list.Remove(Variant("Plus"));
  EXPECT_EQ(list.Count(), 0);
}

// An empty list without a size adopts that of its first picture, here 3 x 2, and the size is then
// fixed while pictures are held. To get another size, set it before the first Add; the 16 x 16
// list keeps its size although its picture is smaller.
TEST(ImageList, TakesItsImageSizeFromTheFirstPictureUnlessSet) {
  ImageList list;
  list.Add(Sample());
  EXPECT_EQ(list.ImageWidth(), 3);
  EXPECT_EQ(list.ImageHeight(), 2);
  EXPECT_EQ(ErrorNumberOf([&] { list.SetImageSize(16, 16); }), kErrInvalidCall);
  ImageList sized(16, 16);
  sized.Add(Sample());
  EXPECT_EQ(sized.ImageWidth(), 16);
}

TEST(ImageList, DrawsTransparentlyOnItsBackgroundColour) {
  ImageList list;
  list.Add(Sample(), "s");
  list.SetBackColor(0x00FF0000);  // blue, as 0x00BBGGRR
  PictureRef overlay = list.Overlay(Variant("s"));
  ASSERT_TRUE(overlay);
  EXPECT_EQ(overlay->Width(), 3);
  EXPECT_EQ(overlay->PixelAt(0, 0), kBlack);
  EXPECT_EQ(overlay->PixelAt(1, 0), kBlue);  // mask colour shows the background
  EXPECT_EQ(overlay->PixelAt(2, 0), kBlue);  // so does a transparent pixel
  EXPECT_EQ(overlay->PixelAt(1, 1), kBlue);

  // Without the mask, silver is an ordinary colour and is drawn, so pixel (1, 0) no longer shows
  // the background.
  list.SetUseMaskColor(false);
  EXPECT_EQ(list.Overlay(Variant("s"))->PixelAt(1, 0), kSilver);

  // The background is now read at the transparent pixel (2, 0), because with the mask off it is
  // the one place in the picture that still lets it through.
  list.SetBackColor(int32_t(0x80000005));  // system colours are translated
  EXPECT_EQ(list.Overlay(Variant("s"))->PixelAt(2, 0), 0xFFFFFFFFu);
}

TEST(ImageList, DrawsIntoABitmapAtAPointClippedAndNothingForAMissingEntry) {
  ImageList list;
  list.Add(Sample());
  Picture target(4, 4, 0xFF112233);
  // Drawn at (2, 3) on a 4 x 4 target, only the first two pixels of the top row fit. The third
  // column would fall on x = 4 and the second row on y = 4, and both are cut off.
  EXPECT_TRUE(list.Draw(Variant(int16_t{1}), &target, 2, 3));
  EXPECT_EQ(target.PixelAt(2, 3), kBlack);
  EXPECT_EQ(target.PixelAt(3, 3), 0xFF112233u);  // mask pixel leaves the target alone
  EXPECT_EQ(target.PixelAt(0, 0), 0xFF112233u);

  // This is a copy of the pixels, so the comparison below would show a write by any of the three
  // calls that return false, the one without a target included.
  const std::vector<uint32_t> before = target.Pixels();
  EXPECT_FALSE(list.Draw(Variant(int16_t{2}), &target, 0, 0));
  EXPECT_FALSE(list.Draw(Variant("none"), &target, 0, 0));
  EXPECT_FALSE(list.Draw(Variant(int16_t{1}), nullptr, 0, 0));
  EXPECT_EQ(target.Pixels(), before);
  EXPECT_EQ(list.Overlay(Variant(int16_t{2})), nullptr);
}

TEST(ImageList, BlendsHalfTransparentPixels) {
  ImageList list;
  list.SetUseMaskColor(false);
  list.Add(std::make_shared<Picture>(1, 1, 0x80FFFFFF));
  Picture target(1, 1, 0xFF000000);
  list.Draw(Variant(int16_t{1}), &target, 0, 0);
  // Alpha 0x80 is 128 of 255, so white over black gives 255 * 128 / 255 = 128, which is 0x80 in
  // each colour. The target stays opaque.
  EXPECT_EQ(target.PixelAt(0, 0), 0xFF808080u);
}

// A bitmap drawn from a list is known to be current by the revision: every
// change of the entries renews it (a refused one does not), and no two lists
// share one.
TEST(ImageList, RevisionIsRenewedByEveryChangeOfTheEntries) {
  ImageList list, other;
  EXPECT_NE(list.Revision(), other.Revision());
  uint64_t seen = list.Revision();
  // Each call compares with the revision seen at the previous call and then remembers the new one,
  // so it answers for the steps in between. It has to be called after every step, or two changes
  // would be judged as one.
  const auto renewed = [&] {
    const bool changed = list.Revision() != seen && list.Revision() != other.Revision();
    seen = list.Revision();
    return changed;
  };
  list.Add(Sample(), "a");
  EXPECT_TRUE(renewed());
  EXPECT_THROW(list.Add(Sample(), "A"), Error);
  EXPECT_FALSE(renewed());
  list.Remove(Variant("a"));
  EXPECT_TRUE(renewed());
  list.Add(Sample());
  EXPECT_TRUE(renewed());
  list.Clear();
  EXPECT_TRUE(renewed());
}

TEST(ImageList, IsAnObjectAHostCanPassByHandle) {
  auto list = std::make_shared<ImageList>();
  EXPECT_EQ(list->TypeName(), "ImageList");
  EXPECT_NE(list->hImageList(), 0u);
  // The handle leads back to the very same object: the comparison is between pointers, not
  // contents.
  EXPECT_EQ(ObjectFromHandleAs<ImageList>(list->hImageList()), list);
}

}  // namespace
}  // namespace propsheet
