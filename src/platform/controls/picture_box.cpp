/*
 * Records drawing calls as a list of commands for a front end to replay. Each drawing method fills
 * in one DrawCommand and hands it to Add, which appends it and notifies. Commands are kept in call
 * order and pile up until Cls, so a caller that redraws should clear first.
 */
#include "platform/controls/picture_box.h"

#include <algorithm>

#include "platform/system/colors.h"
#include "platform/base/errors.h"
#include "platform/system/font.h"

namespace propsheet {

PictureBox::PictureBox(std::string name, Window& parent)
    : BorderedControl(std::move(name), parent, SystemColorValue(kColorButtonFace),
                      SystemColorValue(kColorButtonText), "PictureBox") {}

void PictureBox::SetAutoRedraw(bool on) {
  auto_redraw_ = on;
  NotifyChanged(ControlChange::Drawing);
}

// A fixed single border takes two pixels on each side (a 3-D frame).
double PictureBox::ScaleWidth() const {
  // Four pixels cover both sides: at 15 twips per pixel, a width of 1500 leaves 1440. The result
  // stops at 0 for a box narrower than its border.
  double border = BorderStyle() == 1 ? 4 * System().TwipsPerPixelX() : 0;
  return std::max(0.0, Width() - border);
}

double PictureBox::ScaleHeight() const {
  double border = BorderStyle() == 1 ? 4 * System().TwipsPerPixelY() : 0;
  return std::max(0.0, Height() - border);
}

void PictureBox::Cls() {
  // An empty drawing needs no notification.
  if (drawing_.empty()) return;
  drawing_.clear();
  NotifyChanged(ControlChange::Drawing);
}

void PictureBox::Add(DrawCommand command) {
  drawing_.push_back(std::move(command));
  NotifyChanged(ControlChange::Drawing);
}

namespace {

// Sets the kind and coordinates only; the other fields keep their defaults until the caller fills
// in those its kind uses.
DrawCommand Command(DrawCommand::Kind kind, int x1, int y1, int x2 = 0, int y2 = 0) {
  DrawCommand command;
  command.kind = kind;
  command.x1 = x1;
  command.y1 = y1;
  command.x2 = x2;
  command.y2 = y2;
  return command;
}

}  // namespace

void PictureBox::Line(int x1, int y1, int x2, int y2, int32_t color) {
  DrawCommand command = Command(DrawCommand::Kind::Line, x1, y1, x2, y2);
  command.color = color;
  Add(std::move(command));
}

void PictureBox::FillRect(int x, int y, int width, int height, int32_t color) {
  // Turns the size into an excluded corner: x 10 and width 5 give x2 15, which covers columns 10
  // to 14.
  DrawCommand command = Command(DrawCommand::Kind::FillRect, x, y, x + width, y + height);
  command.color = color;
  Add(std::move(command));
}

void PictureBox::PrintText(int x, int y, std::string text) {
  DrawCommand command = Command(DrawCommand::Kind::Text, x, y);
  // The fore colour is taken now, so changing it later does not recolour text already recorded.
  command.color = ForeColor();
  command.text = std::move(text);
  Add(std::move(command));
}

void PictureBox::DrawPicture(PictureRef picture, int x, int y) {
  // Refused here, so that no Picture command with an empty reference enters the drawing.
  if (!picture) throw Error(kErrObjectNotSet, "Object variable or With block variable not set", "PictureBox.PaintPicture");
  DrawCommand command = Command(DrawCommand::Kind::Picture, x, y);
  command.picture = std::move(picture);
  Add(std::move(command));
}

void PictureBox::DrawEdge(int left, int top, int right, int bottom, uint32_t edge, uint32_t sides) {
  DrawCommand command = Command(DrawCommand::Kind::Edge, left, top, right, bottom);
  command.edge = edge;
  command.sides = sides;
  Add(std::move(command));
}

}  // namespace propsheet
