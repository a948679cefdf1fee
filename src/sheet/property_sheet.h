#pragma once
// TPropertySheet: the property-sheet control. One class, because every one of
// its procedures shares the same state; its member functions live in files by
// topic (rows.cpp, notify.cpp, display_strings.cpp, pictures.cpp,
// sheet_core.cpp, views.cpp, layout.cpp, ...). The declaration groups the
// members the same way.
//
// Filling large sheets: every TProperties::Add ends with a full rebuild. A
// host that adds many properties at once brackets the adds with BeginUpdate()
// and EndUpdate(): rebuilds asked for inside the bracket are coalesced into one
// rebuild at the outermost EndUpdate. Brackets nest. Rows added inside a
// bracket are appended and get their objects' handles at once, so lookups
// find them; they are painted once, by that one rebuild (their cells stay
// blank until the outermost EndUpdate), and their sort keys, the editors'
// hiding and the sort into the view wait for it too. Outside a bracket every
// add paints its row at once.
//
// A front end may fold the adds a host makes in one turn of its event loop
// into one such batch (SetFoldHandler): the first add made while no batch is
// open opens one, and the front end closes it (CloseFold) once control is
// back in its loop. Without a handler, as headless, every add rebuilds.
//
// Threads: the sheet, its model and every object reached from them belong to
// one thread, the host's user-interface thread. Nothing in them locks, and
// their memos are plain members; a host that works from another thread hands
// the call to the UI thread first.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "model/property_type.h"
#include "model/sheet_link.h"
#include "platform/base/event.h"
#include "platform/system/container.h"
#include "platform/base/object.h"
#include "platform/values/variant.h"
#include "sheet/enums.h"
#include "sheet/host_events.h"

namespace propsheet {

class Container;
class Font;
class Grid;
class ImageList;
class TextBox;
class ListBox;
class CheckListBox;
class CommandButton;
class UpDown;
class MonthView;
class PictureBox;
class Label;
class Toolbar;
class TCategories;
class TCategory;
class TProperty;

using FontRef = std::shared_ptr<Font>;
using CategoryRef = std::shared_ptr<TCategory>;

// Grid columns of the row model.
inline constexpr int32_t MarginColumn = 0;
inline constexpr int32_t NameColumn = 1;
inline constexpr int32_t ValueColumn = 2;
inline constexpr int32_t SortKeyColumn = 3;
// The tallest row, in twips (about 22 inches): fonts that would make taller
// rows get rows this tall.
inline constexpr int32_t kMaxRowHeight = 32767;

class TPropertySheet : public Object, public SheetLink, public ContainedControl {
  // First of all members, so that it is released last: the child controls'
  // windows live in its window system, and a host that let go of the
  // container first leaves the sheet holding it.
  std::shared_ptr<Container> container_;

 public:
  // The sheet as its container creates it: model, grid set-up, built-in images.
  static std::shared_ptr<TPropertySheet> Create(std::shared_ptr<Container> container);
  ~TPropertySheet() override;
  TPropertySheet(const TPropertySheet&) = delete;
  TPropertySheet& operator=(const TPropertySheet&) = delete;

  std::string TypeName() const override { return "TPropertySheet"; }

  // ---- Public interface: model, lookups, rebuild -----------------------------
  const std::shared_ptr<TCategories>& Categories() const { return categories_; }
  // By caption (without regard to case) or 1-based number in order of addition;
  // null when there is no such live property. Never fails.
  std::shared_ptr<TProperty> Properties(const Variant& index) const;
  int32_t PropertyCount() const;
  bool Exists(const std::string& caption) const;
  // Null once the host has removed the highlighted object from the sheet.
  ObjectRef SelectedItem() const { return selectedItem_ && IsLive(*selectedItem_) ? selectedItem_ : nullptr; }
  // The form that holds the control, as the container reports it.
  HostForm* Parent() const { return container_->ExtenderParent(); }
  void Refresh() override;
  void Clear();
  // Write-only: an image list object, or the handle of a live one.
  void SetImageList(const Variant& imageList);
  // The name under which the control's form lists the current image list;
  // "" for none, or for a list that is not on the form.
  std::string ImageListName() const;
  const std::string& Version() const { return version_; }
  void BeginUpdate();
  void EndUpdate();
  bool InUpdate() const { return updateDepth_ > 0; }
  // Called when an add opens a fold; null (the default) folds nothing.
  void SetFoldHandler(std::function<void()> opened) { foldOpened_ = std::move(opened); }
  bool FoldOpen() const { return foldOpen_; }
  // Ends the batch a fold opened (its rebuild runs, unless a host's own
  // batch is still open); nothing when no fold is open.
  void CloseFold();
  // The host's event sink (one; null detaches). The sheet does not own it.
  void SetHostEvents(HostEvents* sink) { events_ = sink; }
  HostEvents& Events() const;
  const std::shared_ptr<Container>& GetContainer() const { return container_; }
  // For front ends: the ValueChanged message has rewritten a property's
  // value cell (its value was stored, by the host or by a commit, or its
  // format or list captions changed).
  Event<const std::shared_ptr<TProperty>&> ValueShown;

  // ---- Change messages from the model ---------------------------------------
  void Notify(const std::string& message, VariantArray& arguments) override;
  // "AddNewProperty" as the model sends it for every added row: the two as
  // they are, with no argument array and no references of its own.
  void PropertyAdded(const std::shared_ptr<TProperty>& property, const CategoryRef& category) override;
  // A caption already filed for a live property of this sheet.
  bool PropertyCaptionInUse(const std::string& caption, const FoldedKey& folded) const override;
  void ValueChanged(const std::shared_ptr<TProperty>& prop, int32_t row);
  void OnCaptionChanged(const std::shared_ptr<TProperty>& prop, int32_t row);
  void OnForeColorChanged(int32_t row, int32_t colour);
  void OnBackColorChanged(int32_t row, int32_t colour);

  // ---- Rows -------------------------------------------------------------------
  struct RowColors {
    int32_t back;
    int32_t fore;
  };
  struct CellCursor {
    int32_t row;
    int32_t col;
  };
  void AddNewCategory(const CategoryRef& category);
  void AddNewProperty(const std::shared_ptr<TProperty>& prop, const CategoryRef& category);
  void PaintCategoryRow(TCategory& category);
  // textRowHeight: TextRowHeight(false), measured by the caller.
  // False when host code run for the display string left the row showing
  // another object (then nothing is written).
  bool PaintPropertyRow(const std::shared_ptr<TProperty>& prop, bool categoryExpanded, int32_t textRowHeight);
  RowColors GetRowColors(const Object& object) const;
  RowColors GetRowColors(const TProperty& prop) const;
  RowColors GetRowColors(const TCategory& category) const;
  // Clamped to kMaxRowHeight.
  int32_t TextRowHeight(bool isProperty) const;
  // The size the category cells take from a font.
  static float CellFontSize(const Font& font);
  std::string IndentCaption(const std::string& text) const;
  void WriteSortKeys();
  // The items a category's and a property's row are added with.
  static constexpr std::string_view kCategoryRowItem = "  \t\t\t";
  static constexpr std::string_view kPropertyRowItem = "\t\t\t0";
  // Gives the k-th object the sheet lists row k, before a batch's rebuild
  // paints them, when every row is one the batch left unwritten: false
  // leaves the rows as they were, for the sort after painting.
  bool LayOutAddedRows();
  // Writes an item's tab-separated parts into a row's cells, as AddItem does.
  void WriteRowItem(int32_t row, std::string_view item);
  // Whether the row exists and holds `key` as its sort key.
  bool SortKeyInPlace(int32_t row, std::string_view key) const;
  CellCursor SaveCursor() const;
  void RestoreCursor(const CellCursor& saved);
  ObjectRef GetRowObject(int32_t row) const;
  static bool IsProperty(const Object* object);
  void LockUpdates(uint32_t window);
  void UnlockUpdates();
  void Grid_Config();
  void ApplyGridAppearance();
  void Grid_Clear();
  void Grid_Paint();
  void UpdateDescriptionPane();
  int32_t ToolbarSpace() const;
  int32_t DescriptionSpace() const;
  // The control's creation, as the container starts it (also run by Create).
  void Initialize() override;
  // The control's paint notification: the pending rebuild.
  void Paint() override { UserControl_Paint(); }
  void UserControl_Paint();
  // Blanks for IndentSpaces, rounded half to even.
  std::string IndentBlanks() const;

  static int32_t MakeLong(int32_t high, int32_t low);
  bool HasVerticalScrollBar(uint32_t window) const;
  void Pause(double seconds);

  // ---- Display strings --------------------------------------------------------
  std::string GetPropertyDisplayString(const std::shared_ptr<TProperty>& prop);
  // Whether the display string comes from the host's GetDisplayString handler.
  static bool AsksHostForDisplay(const TProperty& prop);
  std::string GetDefaultDisplayString(const TProperty& prop) const;
  // The text of a value that shows as it is, with no host, format or list: a
  // string in place, a whole number written into `digits`, True or False;
  // nothing for any other value, whose text GetPropertyDisplayString makes.
  // Every painted row asks, so most rows copy no text of their own.
  using NumberDigits = std::array<char, 12>;
  static std::optional<std::string_view> PlainDisplayText(const TProperty& prop, NumberDigits& digits);
  static std::string FormatColorText(int32_t colour, const std::string& pattern);
  static std::string FormatFontText(const Font& font, const std::string& pattern);

  // ---- Cell pictures ----------------------------------------------------------
  std::shared_ptr<ImageList> ImageListFromHandle(uint32_t handle) const;
  void Cell_DrawPicture(int32_t row, int32_t col, const Variant& image);
  void Cell_DrawPictureEx(int32_t row, int32_t col, const Variant& image, uint32_t listHandle,
                          int32_t background);
  void Cell_ClearPicture(int32_t row, int32_t col);
  static bool HasValuePicture(const Object* object);
  static bool HasValuePicture(const TProperty& prop);
  void DrawValuePicture(const TProperty& prop, int32_t row);
  void DrawCheckMark(int32_t row, const TProperty& prop);
  void DrawColorSwatch(int32_t row, const TProperty& prop);

  // ---- Views: expand, collapse, sort ------------------------------------------
  // Arranges the rows for the current view: heights, expanders, sort, rows.
  // rowsShownAt: a grid Revision and a count of Row writes at which every
  // row was known to show its object with that object's Row, as after a
  // rebuild that laid them out.
  struct RowsShownAt {
    uint64_t gridRevision;
    uint64_t rowWrites;
  };
  void Grid_ShowCategories(std::optional<RowsShownAt> rowsShownAt = std::nullopt);
  // Open or close the selected category, unless the host vetoes; a category
  // no longer part of the sheet is left alone.
  void ExpandCategory(const std::shared_ptr<TCategory>& category);
  void CollapseCategory(const std::shared_ptr<TCategory>& category);
  // Closes the selected category when open, else opens it; it stays selected.
  void ToggleCategory();
  // Whether the category may open or close now, before the host is asked.
  bool MayToggle(const TCategory& category) const;
  // Raises CategoryExpanded or CategoryCollapsed: false when the host vetoes,
  // took the category off the sheet or switched to the alphabetical view
  // meanwhile.
  bool HostAllowsToggle(const TCategory& category, bool expanding);
  // The expander picture of one cell.
  void SetState(int32_t row, int32_t col, bool expanded);
  // Sorts rows firstRow..lastRow by col; a block the grid refuses stays as it is.
  void DoSort(int32_t firstRow, int32_t lastRow, int32_t col, int16_t mode);
  // Writes each row's index into the Row of the object it shows; none when
  // the grid and every Row are still as at rowsShownAt.
  void RenumberRows(std::optional<RowsShownAt> rowsShownAt);
  // Whether every row shows a model object whose Row is that row.
  bool RowsShowTheirObjects() const;
  // The view buttons.
  void tbrSort_ButtonClick(const std::string& key);
  // Whether the property's row still shows it (host code may run during an
  // animation and clear or re-sort the sheet).
  bool ShowsRowOf(const std::shared_ptr<TProperty>& prop) const;
  // Whether the category's row holds it: an added category is filed before
  // its row is appended, and host code run in between (HideControls) may
  // rebuild while its Row still names another object's row.
  bool HasItsRow(const TCategory& category) const;
  // Paints rows of collapsed categories that are about to be shown: rebuilds
  // leave them as they were. Their height changes only in the alphabetical view.
  void PaintRowsComingIntoView(const std::vector<std::shared_ptr<TProperty>>& props);
  // The property rows the categorized view hides.
  std::vector<std::shared_ptr<TProperty>> HiddenPropertyRows() const;
  // Animates one row's height in 15-twip steps, pausing after each; false
  // when the row stopped showing the property meanwhile.
  bool AnimateRowHeight(const std::shared_ptr<TProperty>& prop, int32_t from, int32_t to);

  // ---- Selection --------------------------------------------------------------
  // Highlights the row and makes its object the selected item.
  void Hilite(int32_t row);
  // Gives the highlighted row its normal colours again.
  void DeHilite();
  // The user moved the grid's current row.
  void fGrid_RowColChange();
  // Grid row of the highlighted object.
  int32_t SelectedRow() const { return selectedRow_; }

  // ---- Layout -----------------------------------------------------------------
  // Recomputes IndentSpaces from Font, then lays out.
  void MeasureIndent();
  // Places toolbar, grid and pane and sets the column widths.
  void Grid_Resize();
  // The filter field in the toolbar, shown under ShowFilter with the toolbar.
  void PlaceFilterField();
  // Hides every in-place editor (raising HideControls first).
  void HideEditors();
  // Fills the editor placement below from the current row's value cell.
  void ComputeEditorMetrics();
  // The top at which a drop-down of this height opens: below the cell, or
  // above it when the form has no room below.
  int32_t PlaceDropDown(int32_t height) const;
  float AutoNameWidth() const;
  float EstimateNameWidth(const std::string& caption) const;
  // Life cycle, and the splitter on the bare surface.
  void Show() override;
  void Resize() override;
  void LostFocus() override;
  void Terminate() override;
  void SurfaceMouseDown(int16_t button, int16_t shift, double x, double y) override;
  void SurfaceMouseMove(int16_t button, int16_t shift, double x, double y) override;
  void SurfaceMouseUp(int16_t button, int16_t shift, double x, double y) override;
  void picStatus_MouseMove();
  // Connects the child controls' events to the view handlers; the constructor's.
  void ConnectViewEvents();
  // Editor placement, twips, from the current value cell (ComputeEditorMetrics).
  struct EditorMetrics {
    int32_t EditLeft = 0;
    int32_t EditTop = 0;
    int32_t EditWidth = 0;
    int32_t EditHeight = 0;
    int32_t EditTopAbove = 0;
    int32_t ScrollBarWidth = 0;
    int32_t ButtonLeft = 0;
    int32_t ButtonHeight = 0;
    int32_t DropLeft = 0;
    int32_t DropTop = 0;
    int32_t DropWidth = 0;
    int32_t TextLeft = 0;
  };
  const EditorMetrics& Metrics() const { return metrics_; }

  // ---- Settings ---------------------------------------------------------------
  // False freezes painting of the control's window until it is True again.
  bool Redraw() const { return settings_.redraw; }
  void SetRedraw(bool redraw);
  WindowHandle hwnd() const;
  psEffectStyle EffectStyle() const { return static_cast<psEffectStyle>(settings_.effectStyle); }
  void SetEffectStyle(psEffectStyle style);
  psAppearanceSettings Appearance() const;
  void SetAppearance(psAppearanceSettings appearance);
  psBorderStyle BorderStyle() const;
  void SetBorderStyle(psBorderStyle style);
  int32_t DescriptionHeight() const;
  void SetDescriptionHeight(int32_t twips);
  bool Enabled() const;
  void SetEnabled(bool enabled);
  // Fonts: setting none is refused with 91 before anything is stored.
  const FontRef& GetFont() const { return settings_.font; }
  void SetFont(FontRef font);
  const FontRef& GetCatFont() const { return settings_.catFont; }
  void SetCatFont(FontRef font);
  bool AllowEmptyValues() const { return settings_.allowEmptyValues; }
  void SetAllowEmptyValues(bool allow);
  bool AutoSelect() const { return settings_.autoSelect; }
  void SetAutoSelect(bool autoSelect);
  bool ExpandableCategories() const { return settings_.expandableCategories; }
  void SetExpandableCategories(bool expandable);
  float NameWidth() const { return settings_.nameWidth; }
  void SetNameWidth(float twips);
  bool RequiresEnter() const { return settings_.requiresEnter; }
  void SetRequiresEnter(bool requiresEnter);
  bool ShowCategories() const { return settings_.showCategories; }
  void SetShowCategories(bool show);
  bool ShowToolTips() const { return settings_.showToolTips; }
  void SetShowToolTips(bool show);
  bool ShowDescription() const { return settings_.showDescription; }
  void SetShowDescription(bool show);
  bool ShowToolbar() const { return settings_.showToolbar; }
  void SetShowToolbar(bool show);
  int32_t CatBackColor() const { return settings_.catBackColor; }
  void SetCatBackColor(int32_t colour);
  int32_t CatForeColor() const { return settings_.catForeColor; }
  void SetCatForeColor(int32_t colour);
  int32_t SelBackColor() const { return settings_.selBackColor; }
  void SetSelBackColor(int32_t colour);
  int32_t SelForeColor() const { return settings_.selForeColor; }
  void SetSelForeColor(int32_t colour);
  int32_t BackColor() const { return settings_.backColor; }
  void SetBackColor(int32_t colour);
  int32_t ForeColor() const { return settings_.foreColor; }
  void SetForeColor(int32_t colour);
  int32_t GridColor() const { return settings_.gridColor; }
  void SetGridColor(int32_t colour);
  int16_t ExpandedImage() const { return settings_.expandedImage; }
  void SetExpandedImage(int16_t index);
  int16_t CollapsedImage() const { return settings_.collapsedImage; }
  void SetCollapsedImage(int16_t index);
  int16_t ItemHeight() const { return settings_.itemHeight; }
  void SetItemHeight(int16_t lines);
  // Tab and Shift+Tab commit and move to the next or previous editable
  // property, wrapping; off, Tab leaves the control as usual.
  bool TabNavigation() const { return settings_.tabNavigation; }
  void SetTabNavigation(bool on);
  // A filter field in the toolbar (shown with the toolbar); turning it off
  // clears the filter.
  bool ShowFilter() const { return settings_.showFilter; }
  void SetShowFilter(bool show);

  // ---- Persistence ------------------------------------------------------------
  // A new instance: every setting takes its initial value.
  void InitProperties() override;
  // An instance made from saved data: every setting is read from the store.
  void ReadProperties(PropertyStore& store) override;
  // Every stored setting, in a fixed order.
  void WriteProperties(PropertyStore& store) override;
  // In a designer: a sample category so the control shows what it is.
  void AddDesignSample();
  // A subset of the settings in one section of an INI-style text file. Saving
  // replaces that section only, through a new file renamed over the old, so
  // a failure leaves the file as it was. Loading applies each setting found
  // through its setter; an empty section name stands for "PropertySheet".
  void SaveToFile(const std::string& filename, const std::string& section);
  void LoadFromFile(const std::string& filename, const std::string& section);

  // The view as text: open categories, selection, scroll position, divider
  // and description height. Loading reads the whole text first: a malformed
  // one is refused with 380 and changes nothing; captions no longer in the
  // sheet are passed over.
  std::string SaveViewState() const;
  void LoadViewState(const std::string& text);

  // ---- Filter (filter.cpp) -------------------------------------------------------
  // Property rows whose caption or display text does not contain the filter
  // text (without regard to case, folded as the locale folds it) are hidden,
  // and so are categories left without a shown property; adds and changes
  // while filtering keep it applied. The text may be set with or without the
  // field. Clearing it brings back the view as it was before filtering: the
  // open categories, the selection and the top row. A selected row that the
  // filter hides is no longer selected (nothing edits it) until it shows again.
  const std::string& FilterText() const { return filter_.text; }
  void SetFilterText(const std::string& text);
  // Whether the filter leaves the property's row to its view: always when
  // there is no filter.
  bool FilterPasses(const TProperty& prop) const;
  // The field: its text is the filter's; Escape clears it, Down goes on to
  // the first property shown.
  void txtFilter_Change();
  void txtFilter_KeyDown(int16_t& keyCode);

  // ---- Editing (src/editing) ---------------------------------------------------
  // Editing state.
  bool EditDirty() const { return editDirty_; }  // the editor's text changed since it was last filled
  bool PopupOpen() const { return popupOpen_; }  // the browse action opened a pop-up or dialog
  Control* CurrentPopup() const { return currentPopup_; }  // the pop-up editor last opened
  int32_t EditRow() const { return editRow_; }  // row of the property whose editor opened last
  const Variant& EditStartValue() const { return editStartValue_; }  // its value when its editor opened
  int32_t LastToolTipRow() const { return lastToolTipRow_; }  // grid row whose tool tip was set last
  // The calendar lost the focus: the button's mouse-up reopens it.
  bool ReopenCalendar() const { return reopenCalendar_; }

  // Which editor the selected property gets.
  static bool IsWindowLess(const TProperty& prop);
  static bool HasSpinButtons(const TProperty& prop);
  static bool IsTextLocked(const TProperty& prop);
  static bool UsesDotsButton(const TProperty& prop);
  static bool IsBrowseType(const TProperty& prop);

  // The edit controller: opens the editor of the selected property, with the
  // key that opened it (AutoSelect puts a printable one into the editor).
  void Grid_Edit(int32_t keyCode, bool takeFocus);
  void ApplyEditorFont(Control& control) const;
  // The next or previous row whose height is not 0, from the selected row;
  // -1 off the grid.
  int32_t GetNextVisibleRow() const;
  int32_t GetPreviousVisibleRow() const;
  // The editing half of a row change: the pending edit of the property that
  // was selected is finished.
  void FinishPendingEdit();
  // Commits the editor's text for the selected property where its type takes
  // typed text: through a matching list entry for list types, never for a
  // locked editor.
  void CommitEditorText();
  // The grid's and the text editor's input.
  void fGrid_Click();
  void fGrid_DblClick();
  void fGrid_KeyDown(int16_t& keyCode, int16_t shift);
  void fGrid_KeyPress(int32_t& keyAscii);
  void fGrid_LostFocus();
  void fGrid_Scroll();
  void fGrid_MouseDown(float x);
  void txtBox_Change();
  void txtBox_Click();
  void txtBox_DblClick();
  void txtBox_KeyDown(int16_t& keyCode, int16_t shift);
  void txtBox_KeyPress(int32_t& keyAscii);
  void txtBox_LostFocus();
  // Escape, Enter, Up and Down, alike in the editor and on a category row.
  void NavigationKey(int16_t& keyCode);
  // Moves to a row as the user does with Up and Down in the editor.
  void MoveToRow(int32_t row);
  // The next (or previous) visible row of a property that is not read-only,
  // from the selected row, wrapping round the grid; -1 when there is none.
  int32_t NextEditableRow(bool forward) const;
  // Tab under TabNavigation: commits the editor's text and moves on, or
  // stays on a refused text so that it can be mended.
  void TabKey(int16_t shift);
  // A check-box Boolean takes the other value.
  void ToggleCheckBox();

  // The text editor and its spin buttons.
  void ShowTextBox();
  void ShowUpDown();
  void StepValue(const Variant& step);
  void SelectAllText();
  void UpDown_UpClick();
  void UpDown_DownClick();
  // UpDownIncrement when it is a number other than 0, else 1.
  static Variant EffectiveIncrement(const TProperty& prop);

  // Commit: every change of a value goes through UpdateProperty, for the
  // selected property; the host approves or replaces it in PropertyChanged.
  void UpdateProperty(const Variant& newValue, bool bForceUpdate = false);
  void UpdateTextBox(const std::shared_ptr<TProperty>& prop);
  // A closed editor keeps no password: its text and EditStartValue are
  // cleared unless a typed text still waits for its commit.
  void ForgetSecret();
  // Raises EditError; the message is the host's to change.
  void RaiseEditError(std::string message);

  // Seams of the pop-ups, lists and browses: the browse action of the
  // selected property, stepping to its next list value, choosing a list entry
  // by a typed letter, and the browse button.
  void BrowseProperty();
  void GetNextVisibleRowValue();
  void TypeAhead(int32_t keyAscii);
  void ShowBrowseButton();
  void cmdBrowse_Click();
  void cmdBrowse_MouseUp();
  void CloseDropDown();

  // The pop-up framework: a pop-up (lstBox, lstCheck, txtList, monthView)
  // becomes a top-level tool window at its place on the screen, Top in twips
  // of the host form's client area (-1 keeps the control's own); a pop-up
  // that loses the focus is parked out of sight, still open.
  void ShowAsPopup(Control& control, double top);
  void ParkPopup(Control& control);
  // Escape in a pop-up: it closes and nothing is stored.
  void EscapePopup(Control& popup);

  // The list editors: the drop-down list of psCombo, psDropDownList and
  // psBoolean, and the check list of psDropDownCheckList, whose value is the
  // ticked entries' values joined by NUL characters.
  void EditCombo();
  void EditCheckList();
  void UpdateCheckList();
  void lstBox_KeyDown(int16_t& keyCode);
  void lstBox_MouseUp();
  void lstCheck_ItemCheck();
  void lstCheck_KeyDown(int16_t& keyCode);

  // The long-text pop-up (psLongText, and psCustom arrays as lines) and the
  // calendar (psDate).
  void EditLongText();
  void txtList_Change();
  void txtList_KeyDown(int16_t& keyCode, int16_t shift);
  void txtList_KeyPress(int32_t& keyAscii);
  void txtList_LostFocus();
  void EditDate();
  void monthView_DateClick(double day);
  void monthView_KeyDown(int16_t& keyCode);
  void monthView_LostFocus();

  // The dialog browses of the browse action: each asks the host through
  // BrowseForFile or BrowseForFolder where the dialog allows it, shows the
  // dialog and commits the choice with force.
  void EditPicture();
  void EditFile();
  void EditFolder();
  void EditColor();
  void EditFont();
  // The file name a file or picture dialog starts from: the value as text;
  // a name that is no file to start from becomes empty, or, for a drive root
  // ("C:\"), the root followed by "*.*".
  static std::string StartingFileName(const TProperty& prop);
  // The open dialog of the picture and file browses, after BrowseForFile;
  // the chosen name, "" for none.
  std::string ShowFileBrowse(const std::shared_ptr<TProperty>& prop, std::string title, std::string filter,
                             bool cancelError);
  // Connects the editors' and the grid's input to the handlers above.
  void ConnectEditorEvents();

  // The pointer moved over the grid: the tool tip follows the row under it.
  void fGrid_MouseMove();

  // ---- State of the row model -------------------------------------------------
  // A full rebuild is due at the next paint of the control.
  bool PaintPending() const { return paintPending_; }
  // Asks for that rebuild without running it now (Refresh runs it at once).
  void RebuildAtNextPaint() { paintPending_ = true; }
  float IndentSpaces() const { return indentSpaces_; }  // blanks that span 17 pixels in the sheet font
  uint32_t ImageListHandle() const { return imageListHandle_; }  // host image list; 0 = none
  uint32_t StdImagesHandle() const { return stdImagesHandle_; }  // the built-in pictures

  // ---- Child controls (the front end mirrors them) ----------------------------
  // Made with the sheet and kept for its life.
  const std::shared_ptr<Grid>& fGrid() const { return fGrid_; }
  const std::shared_ptr<TextBox>& txtBox() const { return txtBox_; }
  const std::shared_ptr<TextBox>& txtList() const { return txtList_; }  // the long-text pop-up
  const std::shared_ptr<ListBox>& lstBox() const { return lstBox_; }
  const std::shared_ptr<CheckListBox>& lstCheck() const { return lstCheck_; }
  const std::shared_ptr<CommandButton>& cmdBrowse() const { return cmdBrowse_; }
  const std::shared_ptr<propsheet::UpDown>& UpDown() const { return UpDown_; }
  const std::shared_ptr<MonthView>& monthView() const { return monthView_; }
  const std::shared_ptr<PictureBox>& picStatus() const { return picStatus_; }
  const std::shared_ptr<Label>& lblStatusHeadLine() const { return lblStatusHeadLine_; }
  const std::shared_ptr<Label>& lblStatusBody() const { return lblStatusBody_; }
  const std::shared_ptr<PictureBox>& picSplitter() const { return picSplitter_; }
  const std::shared_ptr<PictureBox>& picText() const { return picText_; }
  const std::shared_ptr<Toolbar>& tbrSort() const { return tbrSort_; }
  const std::shared_ptr<TextBox>& txtFilter() const { return txtFilter_; }  // the filter field, in the toolbar
  const std::shared_ptr<ImageList>& tbrImages() const { return tbrImages_; }
  const std::shared_ptr<ImageList>& StdImages() const { return StdImages_; }

 private:
  std::shared_ptr<Grid> fGrid_;
  std::shared_ptr<TextBox> txtBox_;
  std::shared_ptr<TextBox> txtList_;
  std::shared_ptr<ListBox> lstBox_;
  std::shared_ptr<CheckListBox> lstCheck_;
  std::shared_ptr<CommandButton> cmdBrowse_;
  std::shared_ptr<propsheet::UpDown> UpDown_;
  std::shared_ptr<MonthView> monthView_;
  std::shared_ptr<PictureBox> picStatus_;
  std::shared_ptr<Label> lblStatusHeadLine_;
  std::shared_ptr<Label> lblStatusBody_;
  std::shared_ptr<PictureBox> picSplitter_;
  std::shared_ptr<PictureBox> picText_;
  std::shared_ptr<Toolbar> tbrSort_;
  std::shared_ptr<TextBox> txtFilter_;
  std::shared_ptr<ImageList> tbrImages_;
  std::shared_ptr<ImageList> StdImages_;

  int32_t selectedRow_ = 0;
  bool paintPending_ = true;
  float indentSpaces_ = 0;
  uint32_t imageListHandle_ = 0;
  uint32_t stdImagesHandle_ = 0;

  bool editDirty_ = false;
  bool popupOpen_ = false;
  Control* currentPopup_ = nullptr;
  int32_t editRow_ = 0;
  Variant editStartValue_;
  int32_t lastToolTipRow_ = -1;  // none yet
  bool reopenCalendar_ = false;
  bool fillingCheckList_ = false;  // EditCheckList is ticking entries: ticks commit nothing

  explicit TPropertySheet(std::shared_ptr<Container> container);
  void SetupGrid();
  void CreateChildControls(Window& surface);

  struct PropertyIndex;  // PropertyHandles: handles keyed by caption
  struct PictureCache;   // image-list bitmaps already drawn, shared by cells

  // Whether an object shown in a row is still part of this sheet's model.
  bool IsLive(const Object& object) const;
  bool IsLive(const TProperty& prop) const;
  bool IsLive(const TCategory& category) const;
  // The caption index's test of a filed entry: it holds a live property.
  auto HoldsLiveProperty() const {
    return [this](const std::shared_ptr<TProperty>& held) { return held && IsLive(*held); };
  }
  // Writes the Row of the category or property an object is.
  static void SetObjectRow(Object& object, int32_t row);
  // The Row of the category or property an object is; -1 for anything else.
  static int32_t ObjectRow(const Object& object);
  // Cell writes that leave a cell alone when it already holds the value.
  void SetCellBack(int32_t row, int32_t col, int32_t colour);
  void SetCellFore(int32_t row, int32_t col, int32_t colour);
  // A property's own colour changed: its name and value cells show `colour`
  // through `write` (SetCellFore or SetCellBack).
  using CellColourWriter = void (TPropertySheet::*)(int32_t row, int32_t col, int32_t colour);
  void WriteRowColour(int32_t row, int32_t colour, CellColourWriter write);
  void SetCellAlign(int32_t row, int32_t col, int16_t alignment);
  void SetCellText(int32_t row, int32_t col, const std::string& text);
  void SetCellText(int32_t row, int32_t col, std::string&& text);
  void SetHeight(int32_t row, int32_t twips);
  // Takes back the row an add appended for an object the sheet then refused.
  void UnappendRow(const Object& object, int32_t row);
  // Runs `body` for the row just appended for `object`; an error it raises
  // takes the row back before it leaves.
  template <class Body>
  void TakingRowBackOnError(const Object& object, int32_t row, Body&& body) {
    try {
      body();
    } catch (const Error&) {
      UnappendRow(object, row);
      throw;
    }
  }
  // One rebuild's painting of every row (Grid_Paint folds requests around it).
  void RebuildRows();
  // The pictures of a property row that is shown again after being hidden.
  void DrawRowPictures(const TProperty& prop);

  // The filter's state. `shown` and `shownIn` hold what the last pass found,
  // so that a change of one row settles its category without a pass.
  struct FilterState {
    std::string text;
    std::string folded;                           // "" while nothing is filtered
    std::unordered_set<uint32_t> shown;           // handles of matching properties
    std::unordered_map<uint32_t, int32_t> shownIn;  // category handle: its matching properties
    // The view when filtering began, brought back when the filter is cleared.
    std::vector<std::pair<uint32_t, bool>> expanded;  // category handle, open
    int32_t topRow = 0;
    uint32_t hiddenSelection = 0;  // the selected item the filter hid last
    bool applying = false;         // a pass runs; a nested text waits for it
  };
  FilterState filter_;
  bool Filtering() const { return !filter_.folded.empty(); }
  // What the last pass found: the filter hides the property's row.
  bool FilterHides(const TProperty& prop) const;
  // The rows' heights for the view and the filter (every row passes once the
  // filter is cleared); a selected row that is hidden loses the selection.
  void FilterRows();
  // One filter text applied: the pass with the editors hidden, and what
  // starting or clearing a filter keeps or brings back.
  void ApplyFilterText();
  void RestoreViewAfterFilter();
  // Settles one property's row after its caption or display text changed.
  void RefilterRow(const std::shared_ptr<TProperty>& prop);
  // Hides the selection when the filter hid its row, or brings the one it
  // hid back once that row shows again.
  void FollowSelectionThroughFilter();
  void CloseEditorsFor(const TProperty& prop);
  // After host code ran inside a change message: false when the property's
  // row no longer shows it, else `row` is the row that does.
  bool FollowRow(const std::shared_ptr<TProperty>& prop, bool shownAtStart, int32_t& row) const;
  bool IsHighlighted(int32_t row) const;

  // The row of the selected item, or the grid's current row without one.
  int32_t RowOfSelection() const;
  // The selected item when it is a property still part of the sheet.
  std::shared_ptr<TProperty> SelectedProperty() const;
  // Whether prop is still the selected property and its row shows it: host
  // code that ran meanwhile may have removed or re-sorted it.
  bool StillEditing(const std::shared_ptr<TProperty>& prop) const;
  // Opens `popup` as CurrentPopup for the selected property.
  void OpenPopup(Control& popup, double top);
  // Whether the pop-up is open and its property still the one being edited:
  // a pop-up that outlived its property (removed, sheet cleared) stores nothing.
  // One that did closes, when the user next reaches it.
  bool PopupServes(Control& popup);
  // A pop-up's focus loss: parked when it still serves, else closed.
  void PopupLostFocus(Control& popup);
  // The height of a list of `count` entries: ItemHeight lines at most, and
  // no more than a 16-bit height.
  int32_t ListHeight(const Control& list, int32_t count) const;
  std::weak_ptr<TProperty> popupProperty_;  // the property CurrentPopup was opened for

  // Set while a commit waits for the host in PropertyChanged or EditError: a
  // host that shows a message there takes the focus, and that focus loss
  // must not start the same commit again.
  bool inCommitEvent_ = false;
  uint32_t editErrorsRaised_ = 0;  // lets a commit's caller see it refused
  float gridMouseDownX_ = -1;  // where the last press on the grid was, twips

  HostEvents* events_ = nullptr;
  std::shared_ptr<TCategories> categories_;
  std::unique_ptr<PropertyIndex> PropertyHandles;
  std::unique_ptr<PictureCache> pictures_;
  bool initialized_ = false;
  ObjectRef selectedItem_;
  std::string version_ = "1.4.5";
  int32_t updateDepth_ = 0;
  bool rebuildDeferred_ = false;
  // Host code the sheet runs may call the sheet again. A nested request for
  // work that is running is folded into it, or into one more run after it,
  // so that every such call ends.
  struct Reentry {
    bool rebuilding = false;
    bool rebuildAgain = false;   // a rebuild was asked for during one
    bool hidingEditors = false;  // HideControls is being raised
    bool clearing = false;       // OnClear is being raised
    uint32_t categoryDeciding = 0;  // the category whose expand or collapse event is raised
    std::vector<const TProperty*> displaying;  // properties whose GetDisplayString is raised
  };
  Reentry reentry_;
  bool unpaintedRows_ = false;  // a batch added rows that its rebuild paints
  std::function<void()> foldOpened_;
  bool foldOpen_ = false;  // one level of updateDepth_ is the fold's
  // Opens a fold for an add made outside any batch, when a handler is set.
  void OpenFold();

  // The public settings, with the values of a newly placed control; the
  // setters and the persistence live with the views.
  struct Settings {
    bool redraw = false;  // True once the container gives the initial settings
    int32_t effectStyle = 0;
    FontRef font;
    FontRef catFont;
    bool allowEmptyValues = true;
    bool autoSelect = true;
    bool expandableCategories = true;
    float nameWidth = 0;
    bool requiresEnter = false;
    bool showCategories = true;
    bool showToolTips = false;
    bool showDescription = true;
    bool showToolbar = true;
    int32_t catBackColor = 0x00FFC080;
    int32_t catForeColor = 0x00FFFFFF;
    int32_t selBackColor = static_cast<int32_t>(0x8000000DU);
    int32_t selForeColor = static_cast<int32_t>(0x8000000EU);
    int32_t backColor = 0x00FFFFFF;
    int32_t foreColor = static_cast<int32_t>(0x80000008U);
    int32_t gridColor = 0x00C0C0C0;
    int16_t expandedImage = 0;
    int16_t itemHeight = 8;
    int16_t collapsedImage = 0;
    bool tabNavigation = false;
    bool showFilter = false;
  };
  Settings settings_;
  EditorMetrics metrics_;
  bool splitterDragged_ = false;  // the bar reached the allowed band in this press
  bool shown_ = false;
};

}  // namespace propsheet
