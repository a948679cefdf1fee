/*
 * Runs a property page that edits a sheet's image list and its expanded and collapsed image
 * numbers. SelectionChanged fills the controls from the first selected object if that is a sheet,
 * edits in them mark the page as changed, and ApplyChanges writes them back. The combo box holds
 * names, not objects: row 0 stands for no list, the others are image list controls on the sheet's
 * form, looked up again by name on applying.
 */
#include "design/image_list_page.h"

#include <cmath>
#include <vector>

#include "platform/base/errors.h"
#include "platform/system/container.h"
#include "platform/values/variant.h"
#include "sheet/property_sheet.h"

namespace propsheet::design {

// window_ must be declared ahead of the controls, since each of them is built on it.
ImageList::ImageList(PropertyPageSite& site, WindowSystem& system, Window* parent)
    : site_(site),
      window_(system, parent),
      Label1("Label1", window_),
      cmbImageList("cmbImageList", window_),
      lblExpandedIconIndex("lblExpandedIconIndex", window_),
      txtExpandedImage("txtExpandedImage", window_),
      lblCollapsedIconIndex("lblCollapsedIconIndex", window_),
      txtCollapsedImage("txtCollapsedImage", window_) {
  // The page size is in twips, so it is divided by the twips per pixel and rounded: at 15 per
  // pixel, 3000 twips would be 200 pixels.
  window_.SetBounds(0, 0, static_cast<int>(std::lround(kWidth / system.TwipsPerPixelX())),
                    static_cast<int>(std::lround(kHeight / system.TwipsPerPixelY())));
  Label1.Move(120, 240, 2532, 252);
  Label1.SetCaption("Image List:");
  cmbImageList.Move(144, 480, 2532, 288);
  lblExpandedIconIndex.Move(120, 960, 1356, 240);
  lblExpandedIconIndex.SetCaption("Expanded Image:");
  txtExpandedImage.Move(1776, 930, 900, 300);
  lblCollapsedIconIndex.Move(120, 1356, 1356, 240);
  lblCollapsedIconIndex.SetCaption("Collapsed Image:");
  txtCollapsedImage.Move(1776, 1320, 900, 300);

  txtExpandedImage.Change.Connect([this] { MarkChanged(); });
  txtCollapsedImage.Change.Connect([this] { MarkChanged(); });
  cmbImageList.Click.Connect([this] { MarkChanged(); });
}

std::shared_ptr<TPropertySheet> ImageList::SelectedSheet() const {
  const std::vector<ObjectRef> selected = site_.SelectedControls();
  if (selected.empty() || !selected.front()) return nullptr;
  // The cast gives null for a selected object of another kind, so callers treat it like an empty
  // selection.
  return std::dynamic_pointer_cast<TPropertySheet>(selected.front());
}

// Each step that fails is skipped.
void ImageList::SelectionChanged() {
  const auto sheet = SelectedSheet();
  IgnoringErrors([&] {
    // The throw ends this step only: without a sheet the box keeps its text and the next step
    // still runs.
    if (!sheet) throw Error(kErrObjectNotSet);
    txtCollapsedImage.SetText(std::to_string(sheet->CollapsedImage()));
  });
  IgnoringErrors([&] {
    if (!sheet) throw Error(kErrObjectNotSet);
    txtExpandedImage.SetText(std::to_string(sheet->ExpandedImage()));
  });
  // The sheet names its current list, so that Apply without a new choice keeps it.
  std::string current;
  IgnoringErrors([&] {
    if (sheet) current = sheet->ImageListName();
  });
  cmbImageList.Clear();
  cmbImageList.AddItem(kNone);
  cmbImageList.SetListIndex(0);
  IgnoringErrors([&] {
    HostForm* form = sheet ? sheet->Parent() : nullptr;
    // Leaves the lambda only; without a form the list holds the kNone row alone.
    if (!form) return;
    for (int i = 0; i < form->ControlCount(); ++i) {
      const FormControl control = form->ControlAt(i);
      if (control.typeName != "ImageList") continue;
      cmbImageList.AddItem(control.name);
      // The row just added is the last one: the first image list found makes the count 2 and is
      // row 1.
      if (!current.empty() && control.name == current) cmbImageList.SetListIndex(cmbImageList.ListCount() - 1);
    }
  });
}

void ImageList::ApplyChanges() {
  const auto sheet = SelectedSheet();
  if (!sheet) return;
  // Both numbers are set before the image list is looked up, so they stay set if the lookup below
  // throws.
  sheet->SetCollapsedImage(Variant(txtCollapsedImage.Text()).ToInteger());
  sheet->SetExpandedImage(Variant(txtExpandedImage.Text()).ToInteger());
  const int32_t chosen = cmbImageList.ListIndex();
  // Row 0 is kNone and a negative index means that no row is chosen; either way the sheet is given
  // an empty value for its list.
  if (chosen <= 0) {
    sheet->SetImageList(Variant());
    return;
  }
  const std::string name = cmbImageList.List(chosen);
  HostForm* form = sheet->Parent();
  const auto control = form ? form->ControlNamed(name) : std::nullopt;
  // The control may have been removed or renamed since SelectionChanged filled the list.
  if (!control || !control->object) {
    throw Error(kErrControlNotFound, "Control '" + name + "' not found", "ImageList.ApplyChanges");
  }
  sheet->SetImageList(Variant(control->object));
}

}  // namespace propsheet::design
