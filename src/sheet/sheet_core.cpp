// Creation of the sheet, its public lookups, Refresh, Clear, update batches
// and the small platform helpers the other topics share.
#include <cmath>

#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/grid/grid.h"
#include "platform/controls/image_list.h"
#include "platform/controls/label.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/std_images.h"
#include "platform/controls/toolbar.h"
#include "sheet/picture_cache.h"
#include "sheet/property_index.h"
#include "sheet/property_sheet.h"
#include "sheet/rounding.h"
#include "sheet/scoped_updates.h"
#include "sheet/scoped_value.h"

namespace propsheet {

namespace {

// Events go nowhere until the host attaches a sink.
HostEvents& NoHost() {
  // The object is static, so the reference handed out by Events stays valid and callers can raise
  // events without testing for a sink.
  static HostEvents none;
  return none;
}

}  // namespace

// Construction has two steps because Initialize calls shared_from_this, which works only once a
// shared_ptr owns the sheet; the constructor could not do it. The container is tested first since
// the constructor uses it at once.
std::shared_ptr<TPropertySheet> TPropertySheet::Create(std::shared_ptr<Container> container) {
  if (!container) throw Error(kErrObjectNotSet, StandardErrorDescription(kErrObjectNotSet), "TPropertySheet");
  std::shared_ptr<TPropertySheet> sheet(new TPropertySheet(std::move(container)));
  sheet->Initialize();
  return sheet;
}

TPropertySheet::TPropertySheet(std::shared_ptr<Container> container)
    : container_(std::move(container)), PropertyHandles(std::make_unique<PropertyIndex>()),
      pictures_(std::make_unique<PictureCache>()) {
  Window& surface = container_->Surface().GetWindow();
  fGrid_ = std::make_shared<Grid>("fGrid", surface);
  StdImages_ = CreateStdImages();
  CreateChildControls(surface);
  ConnectViewEvents();
  ConnectEditorEvents();
}

TPropertySheet::~TPropertySheet() = default;

void TPropertySheet::Initialize() {
  if (initialized_) return;  // Create already ran it; the container's call is the same step
  initialized_ = true;
  // Marks the first paint as due, so the first UserControl_Paint outside a batch builds the rows.
  paintPending_ = true;
  settings_.nameWidth = 0;
  imageListHandle_ = 0;
  categories_ = std::make_shared<TCategories>();
  categories_->Init(shared_from_this());
  PropertyHandles->Clear();
  SetupGrid();
  stdImagesHandle_ = HandleOf(*StdImages());
  settings_.effectStyle = 0;
  version_ = "1.4.5";
  // With redraw false, LockUpdates and UnlockUpdates do nothing until SetRedraw(true) is called.
  settings_.redraw = false;
}

void TPropertySheet::SetupGrid() {
  Grid& g = *fGrid();
  GridRedrawOff redrawOff(g);
  g.SetLeft(0);
  g.SetTop(0);
  g.SetFixedRows(0);
  g.SetCols(4);
  g.SetFixedCols(1);
  g.SetColWidth(SortKeyColumn, 0);
  g.SetGridLines(1);
  g.SetGridLinesFixed(0);
  g.SetSelectionMode(1);
  // With this fill style a write to the current cell goes to the whole selected range. PaintCells
  // and DeHilite rely on it; without it they would colour one cell only.
  g.SetFillStyle(Grid::kFillRepeat);
  g.SetFocusRect(0);
  auto font = std::make_shared<Font>();
  font->SetName("Verdana");
  g.SetFont(font);
  g.SetMergeCells(Grid::kMergeFree);
  g.SetMergeCol(MarginColumn, true);
}

HostEvents& TPropertySheet::Events() const { return events_ ? *events_ : NoHost(); }

// ---- Lookups -------------------------------------------------------------------

std::shared_ptr<TProperty> TPropertySheet::Properties(const Variant& index) const {
  try {
    auto prop = PropertyHandles->Lookup(index);
    // The index can still find a property that was removed but is kept alive elsewhere, so the
    // result counts only if it hangs under this sheet.
    if (!prop || !IsLive(*prop)) return nullptr;
    return prop;
  } catch (...) {
    return nullptr;  // a lookup never fails
  }
}

int32_t TPropertySheet::PropertyCount() const { return PropertyHandles->Count(); }

bool TPropertySheet::Exists(const std::string& caption) const {
  return Properties(Variant(caption)) != nullptr;
}

bool TPropertySheet::PropertyCaptionInUse(const std::string& caption, const FoldedKey& folded) const {
  try {
    return PropertyHandles->CaptionInUse(caption, &folded, HoldsLiveProperty());
  } catch (...) {
    return false;  // must not throw
  }
}

bool TPropertySheet::IsLive(const Object& object) const {
  if (auto* prop = ObjectAs<TProperty>(object)) return IsLive(*prop);
  if (auto* category = ObjectAs<TCategory>(object)) return IsLive(*category);
  return false;
}

bool TPropertySheet::IsLive(const TProperty& prop) const {
  // A property removed from its category is detached; one whose category was
  // removed hangs under a detached category.
  const uint32_t category = prop.ParentHandle();
  if (category == 0) return false;
  const auto parent = ObjectFromHandleAs<TCategory>(category);
  return parent && IsLive(*parent);
}

bool TPropertySheet::IsLive(const TCategory& category) const {
  // Comparing with this sheet's own handle also rules out a category that belongs to another
  // sheet.
  return category.ParentHandle() == HandleOf(*this);
}

// ---- Rebuild requests ------------------------------------------------------------

void TPropertySheet::Refresh() {
  // The mark is set even inside a batch, where UserControl_Paint leaves it alone, so the request
  // is not lost.
  paintPending_ = true;
  if (InUpdate()) {
    rebuildDeferred_ = true;
    return;
  }
  Grid_Paint();
}

// Batches nest by count. After two BeginUpdate calls the first EndUpdate lowers the depth to 1 and
// returns; the second reaches 0 and rebuilds if needed.
void TPropertySheet::BeginUpdate() { ++updateDepth_; }

void TPropertySheet::EndUpdate() {
  // An EndUpdate without its BeginUpdate is ignored, so the depth cannot go below 0.
  if (updateDepth_ == 0) return;
  // Rows the batch added are blank until a rebuild paints them, also when
  // nothing asked for one (a category's Add does not).
  if (--updateDepth_ > 0 || !(rebuildDeferred_ || unpaintedRows_)) return;
  rebuildDeferred_ = false;
  Refresh();
}

void TPropertySheet::OpenFold() {
  if (!foldOpened_ || InUpdate()) return;
  // The batch is opened and marked before the callback runs, so a CloseFold called from inside it
  // finds a fold to close.
  BeginUpdate();
  foldOpen_ = true;
  foldOpened_();
}

void TPropertySheet::CloseFold() {
  if (!foldOpen_) return;
  // The mark is cleared before EndUpdate, whose rebuild may lead back here. A second call then
  // returns at once and does not end a batch it never began.
  foldOpen_ = false;
  EndUpdate();
}

void TPropertySheet::UserControl_Paint() {
  if (!paintPending_ || InUpdate()) return;
  RaisingAs("TPropertySheet.UserControl_Paint", [&] { Grid_Paint(); });
  // Cleared only after the rebuild succeeded: an error leaves the mark set, and the next paint
  // tries again.
  paintPending_ = false;
}

void TPropertySheet::Clear() {
  categories_->Clear();
  Grid_Paint();
  // A handler of OnClear that clears again has heard of it already.
  if (reentry_.clearing) return;
  // The mark falls when the scope ends, also when a handler throws, so later calls to Clear raise
  // the event again.
  const ScopedValue<bool> clearing(reentry_.clearing, true);
  Events().OnClear();
  container_->EventRaised(21);
}

// ---- Platform helpers --------------------------------------------------------------

int32_t TPropertySheet::MakeLong(int32_t high, int32_t low) {
  // Only the low 16 bits of each part count: (1, 2) gives 65538, and a low part of -1 becomes
  // 65535 without spilling into the high half. The shift is done unsigned because a high part from
  // 0x8000 up reaches the sign bit.
  const uint32_t value = (static_cast<uint32_t>(high & 0xFFFF) << 16) | static_cast<uint32_t>(low & 0xFFFF);
  return static_cast<int32_t>(value);
}

bool TPropertySheet::HasVerticalScrollBar(uint32_t window) const {
  Window* w = container_->Windows().FromHandle(window);
  return w && (w->Style() & Grid::kVerticalScrollBarStyle) != 0;
}

void TPropertySheet::Pause(double seconds) {
  WindowSystem& windows = container_->Windows();
  const uint32_t start = windows.TickCount();
  const double wait = seconds * 1000;
  // The ticks elapsed, counted modulo 2^32: the count wraps every 49.7 days.
  do {
    // Messages are handled at least once, even for a wait of 0, and host code may run meanwhile.
    // Unsigned subtraction copes with the wrap: from 4294967290 to 4 is 10 ticks.
    windows.DoEvents();
  } while (static_cast<uint32_t>(windows.TickCount() - start) <= wait);
}

int32_t TPropertySheet::ToolbarSpace() const {
  return settings_.showToolbar ? RoundToEven(tbrSort()->Height() + 40) : 0;
}

int32_t TPropertySheet::DescriptionSpace() const {
  return settings_.showDescription ? RoundToEven(picStatus()->Height() + 80) : 0;
}

void TPropertySheet::UpdateDescriptionPane() {
  // With a category or nothing selected, the pane keeps the text it last showed.
  if (auto prop = std::dynamic_pointer_cast<TProperty>(selectedItem_)) {
    lblStatusHeadLine()->SetCaption(prop->Caption());
    lblStatusBody()->SetCaption(prop->Description());
  }
}

void TPropertySheet::LockUpdates(uint32_t window) {
  // While the host has Redraw off, the window is already locked by SetRedraw; taking and releasing
  // a lock here would end that one early.
  if (!settings_.redraw) return;
  if (Window* w = container_->Windows().FromHandle(window)) container_->Windows().LockWindowUpdate(*w);
}

void TPropertySheet::UnlockUpdates() {
  if (settings_.redraw) container_->Windows().UnlockWindowUpdate();
}

}  // namespace propsheet
