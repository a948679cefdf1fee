#include "platform/controls/std_images.h"

namespace propsheet {

namespace {

constexpr uint32_t kSilver = 0xFFC0C0C0;
constexpr uint32_t kTeal = 0xFF669999;  // red 102, green 153, blue 153

void Outline(Picture& p, int x, int y, int width, int height, uint32_t colour) {
  p.FillRect(x, y, width, 1, colour);
  p.FillRect(x, y + height - 1, width, 1, colour);
  p.FillRect(x, y, 1, height, colour);
  p.FillRect(x + width - 1, y, 1, height, colour);
}

// A 9 x 9 expander box: teal border, paper inside, an ink bar across and,
// for "plus", one down.
PictureRef ExpanderBox(bool plus, const StdImageColors& c) {
  auto p = std::make_shared<Picture>(9, 9, c.paper);
  Outline(*p, 0, 0, 9, 9, kTeal);
  p->FillRect(2, 4, 5, 1, c.ink);
  if (plus) p->FillRect(4, 2, 1, 5, c.ink);
  return p;
}

// A 16 x 16 check box: a 13-pixel ink square on silver.
PictureRef CheckBox(bool ticked, const StdImageColors& c) {
  auto p = std::make_shared<Picture>(16, 16, c.checkInside);
  Outline(*p, 1, 1, 13, 13, c.ink);
  if (ticked) {
    // The tick: seven columns, three pixels tall, falling then rising.
    constexpr int kTop[] = {6, 7, 8, 7, 6, 5, 4};
    for (int i = 0; i < 7; ++i) p->FillRect(4 + i, kTop[i], 1, 3, c.ink);
  }
  return p;
}

// The colour swatch: an ink frame whose silver inside shows the colour the
// picture is drawn on, and a paper column at the right edge.
PictureRef SwatchFrame(const StdImageColors& c) {
  auto p = std::make_shared<Picture>(16, 16, kSilver);
  Outline(*p, 0, 0, 15, 16, c.ink);
  p->FillRect(15, 0, 1, 16, c.paper);
  return p;
}

// Three 2 x 2 dots in a row (an ellipsis).
PictureRef Dots(const StdImageColors& c) {
  auto p = std::make_shared<Picture>(13, 13, kSilver);
  for (int x : {2, 6, 10}) p->FillRect(x - 1, 8, 2, 2, c.ink);
  return p;
}

// A downward triangle, seven pixels wide at the top.
PictureRef DropArrow(const StdImageColors& c) {
  auto p = std::make_shared<Picture>(13, 13, kSilver);
  for (int row = 0; row < 4; ++row) p->FillRect(3 + row, 5 + row, 7 - 2 * row, 1, c.ink);
  return p;
}

PictureRef ViewPicture(bool sorted, uint32_t ink) {
  auto picture = std::make_shared<Picture>(16, 16, kSilver);
  for (int line = 0; line < 5; ++line) {
    const int y = 2 + line * 3;
    const int x0 = (!sorted && line > 0) ? 5 : 2;
    const int x1 = sorted ? 13 - line * 2 : 13;
    for (int x = x0; x <= x1; ++x) picture->SetPixel(x, y, ink);
  }
  return picture;
}

}  // namespace

void RedrawStdImages(ImageList& list, const StdImageColors& colors) {
  list.Clear();
  list.Add(ExpanderBox(true, colors), "plus");
  list.Add(ExpanderBox(false, colors), "minus");
  list.Add(CheckBox(false, colors), "check_off");
  list.Add(CheckBox(true, colors), "check_on");
  list.Add(SwatchFrame(colors), "frame");
  list.Add(Dots(colors), "dots");
  list.Add(DropArrow(colors), "drop");
}

ImageListRef CreateStdImages(const StdImageColors& colors) {
  auto list = std::make_shared<ImageList>(16, 16);
  list->SetMaskColor(0x00C0C0C0);
  list->SetUseMaskColor(true);
  RedrawStdImages(*list, colors);
  return list;
}

void RedrawViewImages(ImageList& list, uint32_t ink) {
  list.Clear();
  list.Add(ViewPicture(false, ink), "prop");
  list.Add(ViewPicture(true, ink), "sort");
}

ImageListRef CreateViewImages(uint32_t ink) {
  auto list = std::make_shared<ImageList>(16, 16);
  RedrawViewImages(*list, ink);
  return list;
}

}  // namespace propsheet
