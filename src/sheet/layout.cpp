// Layout of the control's surface: toolbar, grid and description pane, the
// grid's column widths, the automatic name width, the indent measure, the
// placement of in-place editors and the hiding of every editor.
#include <algorithm>
#include <memory>
#include <optional>
#include <vector>
#include <string_view>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/controls/label.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/up_down.h"
#include "sheet/format_words.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"
#include "sheet/scoped_updates.h"
#include "sheet/scoped_value.h"

namespace propsheet {

namespace {

// The children that stay visible while the editors are hidden.
bool StaysVisible(std::string_view name) {
  static constexpr std::string_view kKept[] = {"fgrid", "lblstatusheadline", "picstatus", "lblstatusbody",
                                               "tbrsort"};
  return std::any_of(std::begin(kKept), std::end(kKept), [&](std::string_view kept) { return SameWord(name, kept); });
}

// The control's children in the order it holds them.
std::vector<Control*> ChildControls(const TPropertySheet& sheet) {
  std::vector<Control*> children;
  Control* const all[] = {
      sheet.fGrid().get(),     sheet.txtBox().get(),      sheet.txtList().get(),           sheet.lstBox().get(),
      sheet.lstCheck().get(),  sheet.cmdBrowse().get(),   sheet.UpDown().get(),            sheet.monthView().get(),
      sheet.picStatus().get(), sheet.lblStatusHeadLine().get(), sheet.lblStatusBody().get(), sheet.picSplitter().get(),
      sheet.picText().get(),   sheet.tbrSort().get()};
  for (Control* c : all) {
    if (c) children.push_back(c);
  }
  return children;
}

int32_t CountCodePoints(std::string_view text) {
  int32_t count = 0;
  for (unsigned char c : text) {
    if ((c & 0xC0) != 0x80) ++count;
  }
  return count;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void TPropertySheet::HideEditors() {
  const auto hide = [this] {
    for (Control* child : ChildControls(*this)) {
      if (!StaysVisible(child->Name())) IgnoringErrors([&] { child->SetVisible(false); });
    }
    popupOpen_ = false;
    ForgetSecret();
  };
  // A handler of HideControls that re-enters the sheet (a rebuild, a new
  // value, a layout) hides the editors again, but the host, busy hiding its
  // own, is not told again.
  if (!reentry_.hidingEditors) {
    const ScopedValue<bool> hiding(reentry_.hidingEditors, true);
    try {
      Events().HideControls();
    } catch (...) {
      hide();  // a host handler that fails leaves no editor over a row it no longer edits
      throw;
    }
    container_->EventRaised(18);
  }
  hide();
}

void TPropertySheet::PlaceFilterField() {
  txtFilter()->SetVisible(settings_.showFilter && settings_.showToolbar);
  if (!txtFilter()->Visible()) return;
  const double px = container_->TwipsPerPixelX();
  const double py = container_->TwipsPerPixelY();
  // Right of the view buttons, which are square in the bar's height less 4
  // pixels, 2 pixels apart.
  const double bar = tbrSort()->Height();
  const double side = bar / py - 4;
  const double left = (2 + tbrSort()->ButtonCount() * (side + 2) + 6) * px;
  const double width = std::max(0.0, container_->Surface().ScaleWidth() - left - 4 * px);
  txtFilter()->Move(left, 3 * py, width, std::max(0.0, bar - 6 * py));
}

void TPropertySheet::Grid_Resize() {
  HideEditors();
  const double px = container_->TwipsPerPixelX();
  const double py = container_->TwipsPerPixelY();
  CellCursor saved{};
  std::optional<GridRedrawOff> redrawOff;
  try {
    picStatus()->SetVisible(settings_.showDescription);
    tbrSort()->SetVisible(settings_.showToolbar);

    const ControlSurface& surface = container_->Surface();
    const double innerWidth = surface.ScaleWidth();
    const double innerHeight = surface.ScaleHeight();
    const double paneHeight = picStatus()->Height();
    picStatus()->Move(0, innerHeight - paneHeight, innerWidth, paneHeight);

    lblStatusHeadLine()->SetTop(30);
    lblStatusHeadLine()->SetLeft(30);
    lblStatusBody()->Move(30, lblStatusHeadLine()->Top() + lblStatusHeadLine()->Height(), picStatus()->Width(),
                        picStatus()->Height());

    picStatus()->Cls();
    picStatus()->SetAutoRedraw(true);
    picStatus()->DrawEdge(0, 0, RoundToEven(picStatus()->Width() / px), RoundToEven(picStatus()->Height() / py),
                        kBdrSunkenOuter, kBfRect);

    tbrSort()->SetTop(0);
    PlaceFilterField();

    redrawOff.emplace(*fGrid());
    saved = SaveCursor();
    // A control too small for toolbar and pane leaves no room for the grid.
    const double gridHeight = std::max(0.0, innerHeight - DescriptionSpace() - ToolbarSpace());
    fGrid()->Move(0, ToolbarSpace(), innerWidth, gridHeight);
  } catch (const Error& e) {
    throw e.WithPrefix("Unexpected Error: ", "TPropertySheet.Grid_Resize");
  }

  const double lineAllowance = fGrid()->GridLineWidth() * px;
  double fixedWidths = 0;
  int visibleColumns = 0;
  IgnoringErrors([&] {
    if (settings_.showCategories) {
      fGrid()->SetColWidth(MarginColumn, RoundToEven(18 * px));
      fixedWidths += fGrid()->ColWidth(MarginColumn);
      visibleColumns = 1;
    } else {
      fGrid()->SetColWidth(MarginColumn, 0);
    }
  });
  IgnoringErrors([&] {
    const double nameWidth = settings_.nameWidth != 0 ? settings_.nameWidth : AutoNameWidth();
    fGrid()->SetColWidth(NameColumn, RoundToEven(nameWidth));
    fixedWidths += fGrid()->ColWidth(NameColumn);
    ++visibleColumns;
  });
  IgnoringErrors([&] { fGrid()->SetColWidth(SortKeyColumn, 0); });
  double scrollAllowance = 0;
  if (HasVerticalScrollBar(fGrid()->hWnd())) {
    const SystemMetrics& metrics = container_->Windows().Metrics();
    scrollAllowance = (metrics.vertical_scroll_bar_width + metrics.border_width) * px;
  }
  IgnoringErrors([&] {
    const double width = fGrid()->Width() - (fixedWidths + scrollAllowance + (visibleColumns + 1) * lineAllowance) +
                         (visibleColumns - 1) * lineAllowance + 2 * px;
    fGrid()->SetColWidth(ValueColumn, RoundToEven(width));
  });
  RestoreCursor(saved);
  ComputeEditorMetrics();
}

void TPropertySheet::ComputeEditorMetrics() {
  const double px = container_->TwipsPerPixelX();
  const double py = container_->TwipsPerPixelY();
  const bool singleBorder = fGrid()->BorderStyle() != 0;
  const double dx = singleBorder ? px : 2 * px;
  const double dy = singleBorder ? 0 : py;
  const double dw = singleBorder ? 2 * px : 0;

  IgnoringErrors([&] { fGrid()->SetCol(ValueColumn); });
  IgnoringErrors([&] { metrics_.EditLeft = RoundToEven(fGrid()->CellLeft() + dx); });
  IgnoringErrors([&] { metrics_.EditTop = RoundToEven(fGrid()->CellTop() + dy + ToolbarSpace()); });
  IgnoringErrors([&] { metrics_.EditWidth = RoundToEven(fGrid()->CellWidth()); });
  IgnoringErrors([&] { metrics_.EditHeight = RoundToEven(fGrid()->CellHeight()); });
  metrics_.EditTopAbove = RoundToEven(metrics_.EditTop - py);
  metrics_.ScrollBarWidth = RoundToEven(container_->Windows().Metrics().vertical_scroll_bar_width * px);
  metrics_.ButtonLeft =
      RoundToEven(static_cast<double>(metrics_.EditLeft) + metrics_.EditWidth - metrics_.ScrollBarWidth - dw);
  metrics_.ButtonHeight = metrics_.EditHeight;
  IgnoringErrors([&] { metrics_.DropLeft = RoundToEven(container_->ExtenderLeft() + fGrid()->CellLeft() - dw); });
  IgnoringErrors([&] {
    metrics_.DropTop = RoundToEven(container_->ExtenderTop() + fGrid()->CellTop() + fGrid()->CellHeight() + dy + ToolbarSpace());
  });
  metrics_.DropWidth = metrics_.EditWidth;
  IgnoringErrors([&] { metrics_.TextLeft = RoundToEven(metrics_.EditLeft + container_->Surface().TextWidth(IndentBlanks())); });
}

int32_t TPropertySheet::PlaceDropDown(int32_t height) const {
  const HostForm* form = container_->ExtenderParent();
  const double formHeight = form ? form->ScaleHeight() : 0;
  // In 64 bits: a cell far down a sheet of tall rows is near the 32-bit end.
  const int64_t top = metrics_.DropTop;
  if (form && top + height + 300 > formHeight) {
    return RoundToEven(static_cast<double>(top - (int64_t{metrics_.EditHeight} + height)));
  }
  return metrics_.DropTop;
}

float TPropertySheet::AutoNameWidth() const {
  // Every caption is measured with the same average letter width, so the
  // widest estimate belongs to the caption with the most letters; the order
  // of the properties does not matter for the widest.
  const TProperty* longest = nullptr;
  int32_t mostLetters = -1;
  for (const auto& category : *categories_) {
    const TProperty* candidate = category->Properties()->LongestCaption();
    if (!candidate) continue;
    const int32_t letters = CountCodePoints(TrimBlanks(candidate->Caption()));
    if (letters > mostLetters) {
      mostLetters = letters;
      longest = candidate;
    }
  }
  return longest ? EstimateNameWidth(longest->Caption()) : 0.0f;
}

float TPropertySheet::EstimateNameWidth(const std::string& caption) const {
  const ControlSurface& surface = container_->Surface();
  const double averageCharWidth =
      surface.TextWidth("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ") / 52;
  return static_cast<float>(averageCharWidth * CountCodePoints(TrimBlanks(caption)) +
                            surface.TextWidth(" ") * indentSpaces_);
}

void TPropertySheet::MeasureIndent() {
  if (settings_.font) {
    ControlSurface& surface = container_->Surface();
    surface.SetFont(settings_.font);
    const double indent = RoundToEven(17 * container_->TwipsPerPixelX());
    const double blank = surface.TextWidth(" ");
    // A font too small to give a blank any width leaves no room to indent.
    indentSpaces_ = blank > 0 ? static_cast<float>(indent / blank) : 0.0f;
  }
  Grid_Resize();
}

}  // namespace propsheet
