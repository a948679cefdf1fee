#include "platform/controls/std_images.h"

namespace propsheet {

namespace {

constexpr uint32_t kSilver = 0xFFC0C0C0;
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kTeal = 0xFF669999;  // red 102, green 153, blue 153

void Outline(Picture& p, int x, int y, int width, int height, uint32_t colour) {
  p.FillRect(x, y, width, 1, colour);
  p.FillRect(x, y + height - 1, width, 1, colour);
  p.FillRect(x, y, 1, height, colour);
  p.FillRect(x + width - 1, y, 1, height, colour);
}

// A 9 x 9 expander box: teal border, white inside, a black bar across and,
// for "plus", one down.
PictureRef ExpanderBox(bool plus) {
  auto p = std::make_shared<Picture>(9, 9, kWhite);
  Outline(*p, 0, 0, 9, 9, kTeal);
  p->FillRect(2, 4, 5, 1, kBlack);
  if (plus) p->FillRect(4, 2, 1, 5, kBlack);
  return p;
}

// A 16 x 16 check box: a 13-pixel black square; silver (the background) inside.
PictureRef CheckBox(bool ticked) {
  auto p = std::make_shared<Picture>(16, 16, kSilver);
  Outline(*p, 1, 1, 13, 13, kBlack);
  if (ticked) {
    // The tick: seven columns, three pixels tall, falling then rising.
    constexpr int kTop[] = {6, 7, 8, 7, 6, 5, 4};
    for (int i = 0; i < 7; ++i) p->FillRect(4 + i, kTop[i], 1, 3, kBlack);
  }
  return p;
}

// The colour swatch: a black frame whose silver inside shows the colour the
// picture is drawn on, and a white column at the right edge.
PictureRef SwatchFrame() {
  auto p = std::make_shared<Picture>(16, 16, kSilver);
  Outline(*p, 0, 0, 15, 16, kBlack);
  p->FillRect(15, 0, 1, 16, kWhite);
  return p;
}

// Three 2 x 2 dots in a row (an ellipsis).
PictureRef Dots() {
  auto p = std::make_shared<Picture>(13, 13, kSilver);
  for (int x : {2, 6, 10}) p->FillRect(x - 1, 8, 2, 2, kBlack);
  return p;
}

// A downward triangle, seven pixels wide at the top.
PictureRef DropArrow() {
  auto p = std::make_shared<Picture>(13, 13, kSilver);
  for (int row = 0; row < 4; ++row) p->FillRect(3 + row, 5 + row, 7 - 2 * row, 1, kBlack);
  return p;
}

}  // namespace

ImageListRef CreateStdImages() {
  auto list = std::make_shared<ImageList>(16, 16);
  list->SetMaskColor(0x00C0C0C0);
  list->SetUseMaskColor(true);
  list->Add(ExpanderBox(true), "plus");
  list->Add(ExpanderBox(false), "minus");
  list->Add(CheckBox(false), "check_off");
  list->Add(CheckBox(true), "check_on");
  list->Add(SwatchFrame(), "frame");
  list->Add(Dots(), "dots");
  list->Add(DropArrow(), "drop");
  return list;
}

}  // namespace propsheet
