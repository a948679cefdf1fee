#pragma once
// A picture box: a background colour, an optional border, and a retained
// drawing (lines, filled rectangles, text, pictures, 3-D edges) that a front
// end replays over the background. Drawing coordinates are pixels in the
// box's client area. It also serves to measure text in its font, and hosts
// child controls (labels) on its own window.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/controls/colored_control.h"
#include "platform/system/picture.h"

namespace propsheet {

// Edge kinds and sides of DrawEdge.
inline constexpr uint32_t kBdrRaisedOuter = 0x0001;
inline constexpr uint32_t kBdrSunkenOuter = 0x0002;
inline constexpr uint32_t kBdrRaisedInner = 0x0004;
inline constexpr uint32_t kBdrSunkenInner = 0x0008;
inline constexpr uint32_t kBfLeft = 0x0001;
inline constexpr uint32_t kBfTop = 0x0002;
inline constexpr uint32_t kBfRight = 0x0004;
inline constexpr uint32_t kBfBottom = 0x0008;
inline constexpr uint32_t kBfRect = kBfLeft | kBfTop | kBfRight | kBfBottom;

struct DrawCommand {
  enum class Kind { Line, FillRect, Text, Picture, Edge };
  Kind kind = Kind::Line;
  // Line: from (x1, y1) to (x2, y2). FillRect and Edge: the rectangle from
  // (x1, y1) to (x2, y2), right and bottom excluded. Text and Picture: the
  // top left at (x1, y1).
  int x1 = 0;
  int y1 = 0;
  int x2 = 0;
  int y2 = 0;
  int32_t color = 0;   // a colour value: 0x00BBGGRR or a system colour
  std::string text;
  PictureRef picture;
  uint32_t edge = 0;   // kBdr... bits
  uint32_t sides = 0;  // kBf... bits
};

class PictureBox : public BorderedControl {
 public:
  PictureBox(std::string name, Window& parent);

  std::string Kind() const override { return "PictureBox"; }

  // Persistent drawing. The drawing is retained either way; the flag is kept
  // for front ends that distinguish it.
  bool AutoRedraw() const { return auto_redraw_; }
  void SetAutoRedraw(bool on);

  // The inner size in twips (the border taken off).
  double ScaleWidth() const;
  double ScaleHeight() const;

  // Erases the drawing.
  void Cls();
  void Line(int x1, int y1, int x2, int y2, int32_t color);
  void FillRect(int x, int y, int width, int height, int32_t color);
  // Text in the box's font and fore colour.
  void PrintText(int x, int y, std::string text);
  void DrawPicture(PictureRef picture, int x, int y);
  // The platform's 3-D edge on the rectangle (left, top)-(right, bottom).
  void DrawEdge(int left, int top, int right, int bottom, uint32_t edge, uint32_t sides);
  const std::vector<DrawCommand>& Drawing() const { return drawing_; }

 protected:
  bool TakesFocusOnClick() const override { return false; }

 private:
  void Add(DrawCommand command);

  bool auto_redraw_ = false;
  std::vector<DrawCommand> drawing_;
};

}  // namespace propsheet
