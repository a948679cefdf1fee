// The splitter: dragging the band of bare surface between the grid and the
// description pane moves their boundary. The hidden bar picSplitter shows the
// boundary while the mouse button is down.
#include "platform/system/container.h"
#include "platform/grid/grid.h"
#include "platform/controls/picture_box.h"
#include "sheet/property_sheet.h"

namespace propsheet {

void TPropertySheet::SurfaceMouseDown(int16_t /*button*/, int16_t /*shift*/, double /*x*/, double /*y*/) {
  splitterDragged_ = false;
  picSplitter()->SetVisible(true);
}

void TPropertySheet::SurfaceMouseMove(int16_t /*button*/, int16_t /*shift*/, double /*x*/, double y) {
  const double gridTop = fGrid()->Top();
  if (y <= gridTop) return;
  container_->Surface().SetMousePointer(kPointerSizeNS);
  if (gridTop + 400 < y && y < container_->ExtenderHeight() - 160) {
    picSplitter()->Move(0, y, container_->ExtenderWidth(), picSplitter()->Height());
    splitterDragged_ = true;
  }
}

void TPropertySheet::SurfaceMouseUp(int16_t /*button*/, int16_t /*shift*/, double /*x*/, double /*y*/) {
  picSplitter()->SetVisible(false);
  // A press and release that never brought the bar into the allowed band is
  // no drag: the bar's old position says nothing about where the user wants
  // the boundary.
  if (!splitterDragged_) return;
  splitterDragged_ = false;
  const double barTop = picSplitter()->Top();
  picStatus()->SetTop(barTop);
  picStatus()->SetHeight(container_->ExtenderHeight() - barTop - picSplitter()->Height());
  Grid_Resize();
}

void TPropertySheet::picStatus_MouseMove() {
  ControlSurface& surface = container_->Surface();
  if (surface.MousePointer() == kPointerSizeNS) surface.SetMousePointer(kPointerDefault);
}

}  // namespace propsheet
