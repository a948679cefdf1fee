/*
 * Runs scripted sequences of host calls and user gestures against a property sheet and checks
 * after each step that the model, the grid and the host's events agree. RandomSteps draws a list
 * from a seed, RunSteps plays it on a fresh Script, Shrink cuts a failing list down and ReplayCode
 * prints it as a test. A step carries only numbers and a text; they are reduced to table entries
 * or to whatever objects exist at that moment, so a shortened list can still run. Arm steps wait
 * for a host event and then run inside it, which re-enters the sheet from its own callbacks.
 */
#include "host_script.h"

#include <algorithm>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <set>
#include <sstream>

#include "model/categories.h"
#include "model/category.h"
#include "model/list_value.h"
#include "model/list_values.h"
#include "model/properties.h"
#include "editing/shown_number.h"
#include "model/value_conversion.h"
#include "model/property.h"
#include "platform/base/errors.h"
#include "platform/controls/check_list_box.h"
#include "platform/controls/command_button.h"
#include "platform/controls/image_list.h"
#include "platform/controls/list_box.h"
#include "platform/controls/month_view.h"
#include "platform/controls/text_box.h"
#include "platform/controls/toolbar.h"
#include "platform/controls/up_down.h"
#include "platform/grid/grid.h"
#include "platform/system/container.h"
#include "platform/system/dialog_backend.h"
#include "platform/system/scripted_dialog_backend.h"
#include "platform/system/font.h"
#include "platform/system/property_store.h"
#include "platform/values/locale.h"
#include "platform/values/value_compare.h"
#include "sheet/property_sheet.h"

namespace propsheet::testing {

namespace {

// ---- Tables the step numbers pick from ------------------------------------------

const char* const kCaptions[] = {"Width", "width", "Height", "Name", "Colour", "Font", "A1", "a1", "",
                                 "  Padded  ", "\xC3\x84pfel", "\xC3\xA4PFEL", "Gr\xC3\xB6\xC3\x9F" "e", "x", "X"};

// The value for a step number, wrapping at 22: 24 picks case 2, the 16-bit 5, and 21 falls to the
// default, "b". The cases mix ordinary values with empty, null, omitted, very large and object
// values.
Variant ValueAt(uint32_t i) {
  switch (i % 22) {
    case 0: return Variant();
    case 1: return Variant::Null();
    case 2: return Variant(int16_t{5});
    case 3: return Variant(std::numeric_limits<int32_t>::max());
    case 4: return Variant(1.5);
    case 5: return Variant(-1e300);
    case 6: return Variant(Currency{123456789});
    case 7: return Variant::Date(45000.25);
    case 8: return Variant::Date(-700000.0);
    case 9: return Variant("hello");
    case 10: return Variant("12");
    case 11: return Variant("");
    case 12: return Variant(true);
    case 13: return Variant(Decimal{0, 123456, 3, true});
    case 14: return Variant(uint8_t{255});
    case 15: return Variant::NullObject();
    case 16: return Variant(std::make_shared<Font>("Arial", 10, true));
    case 17: return Variant(VariantArray{Variant(int16_t{1}), Variant("a")});
    case 18: return Variant::Missing();
    case 19: return Variant(std::string(300, 'w'));
    case 20: return Variant(static_cast<int32_t>(0x8000000D));
    default: return Variant("b");
  }
}

// The last entry is a bare 99 cast to the enum, so the sheet is also given a type number outside
// the named ones listed here.
const psPropertyType kTypes[] = {psNone,      psCustom, psInteger, psLong,         psSingle, psDouble,
                                 psCurrency,  psDate,   psString,  psObject,       psBoolean, psDecimal,
                                 psByte,      psFont,   psPicture, psFile,         psColor,  psDropDownList,
                                 psCombo,     psTime,   psLongText, psFolder,      psDropDownCheckList,
                                 static_cast<psPropertyType>(99)};

// Includes the same word in two spellings, "CustomDisplay" and "customdisplay", as well as an
// empty format and one with empty sections.
const char* const kFormats[] = {"", "CustomDisplay", "Password", "checkbox", "0.00", "#,##0", "r,g,b", "#m",
                                "c, npt b i", "Long Date", "hh:mm:ss", "customdisplay", "@@@", "\"x\"0;;"};

const int32_t kColours[] = {-1, 0, 255, 0x00FFFFFF, static_cast<int32_t>(0x8000000D), static_cast<int32_t>(0x80000099),
                            std::numeric_limits<int32_t>::min()};

// Key steps pick from this table by position, so reordering it changes what a recorded replay
// presses.
const int16_t kKeys[] = {kKeyUp, kKeyDown, kKeyLeft, kKeyRight, kKeyPageUp, kKeyPageDown, kKeyHome, kKeyEnd,
                         kKeyReturn, kKeyEscape, kKeyTab, kKeySpace, kKeyBack, kKeyDelete, 115 /* F4 */,
                         65 /* A */, 48 /* 0 */, 113 /* F2 */};

// kCount must stay last: an Arm step takes its number modulo kCount to choose the event. With 13
// events, 14 picks PropertyChanged.
enum class Event : uint8_t {
  GetDisplayString, PropertyChanged, SelectionChanged, CategoryCollapsed, CategoryExpanded, EnterEditMode,
  HideControls, EditError, Browse, BrowseForFile, BrowseForFolder, OnClear, Pump, kCount
};

const char* const kEventNames[] = {"GetDisplayString", "PropertyChanged", "SelectionChanged",
                                   "CategoryCollapsed", "CategoryExpanded", "EnterEditMode", "HideControls",
                                   "EditError", "Browse", "BrowseForFile", "BrowseForFolder", "OnClear", "Pump"};

// Indexed by the numeric value of Op when a replay is printed, so the names must stand in the
// order of the enum.
const char* const kOpNames[] = {"AddCategory", "AddProperty", "RemoveProperty", "RemoveCategory", "Clear",
                                "SetValue", "SetCaption", "SetColors", "SetFormat", "SetPropertyType",
                                "AddListValue", "NewPropertyList", "SetCategory", "Refresh", "BeginUpdate",
                                "EndUpdate", "Setting", "SaveAndLoad", "SetImageList", "DropReferences",
                                "Click", "DblClick", "Key", "Type", "PopupPick", "ViewButton", "SplitterDrag",
                                "Scroll", "MouseMove", "Resize", "LoseFocus", "Paint", "Arm", "Browse",
                                "PopupEdit"};
// This catches a name left out or added, but not two names swapped.
static_assert(std::size(kOpNames) == static_cast<size_t>(Op::kCount));

// ---- Settings ------------------------------------------------------------------

struct Setting {
  const char* name;
  // A plain function pointer, so the table's lambdas cannot capture anything.
  void (*set)(TPropertySheet&, uint32_t);
};

// Wraps the index, so any step number is valid for any table: Pick(kTwips, 9) is entry 9 % 7 = 2,
// which is 300.
template <class T, size_t N>
T Pick(const T (&table)[N], uint32_t i) {
  return table[i % N];
}

// Zero, negative and very large sizes stand beside ordinary ones, as in the tables below, so the
// setters get values they may have to refuse or limit.
const int32_t kTwips[] = {0, 1, 300, 1500, -5, 100000, 5000000};
const float kWidths[] = {0, 1200, 2400.5f, -10, 1e6f};
const double kPoints[] = {8.25, 0, 1, 12, 72, 400};

// Three independent choices from one number: 5 gives "Sans Serif" (5 % 3 is 2), size 0 (entry 5 /
// 3 = 1) and bold (odd).
FontRef FontOf(uint32_t i) {
  return std::make_shared<Font>(i % 3 == 0 ? "Arial" : "Sans Serif", Pick(kPoints, i / 3), i % 2 == 1);
}

// A Setting step picks the row with its first number and the value with its second. The row order
// is part of what a recorded replay means. Both font rows pass null when the number modulo 7 is 6;
// the image rows give -1 to 2 and ItemHeight gives -2 to 17.
const Setting kSettings[] = {
    {"Redraw", [](TPropertySheet& s, uint32_t v) { s.SetRedraw(v % 2); }},
    {"EffectStyle", [](TPropertySheet& s, uint32_t v) { s.SetEffectStyle(static_cast<psEffectStyle>(v % 3)); }},
    {"Appearance", [](TPropertySheet& s, uint32_t v) { s.SetAppearance(static_cast<psAppearanceSettings>(v % 3)); }},
    {"BorderStyle", [](TPropertySheet& s, uint32_t v) { s.SetBorderStyle(static_cast<psBorderStyle>(v % 3)); }},
    {"DescriptionHeight", [](TPropertySheet& s, uint32_t v) { s.SetDescriptionHeight(Pick(kTwips, v)); }},
    {"Enabled", [](TPropertySheet& s, uint32_t v) { s.SetEnabled(v % 2); }},
    {"Font", [](TPropertySheet& s, uint32_t v) { s.SetFont(v % 7 == 6 ? nullptr : FontOf(v)); }},
    {"CatFont", [](TPropertySheet& s, uint32_t v) { s.SetCatFont(v % 7 == 6 ? nullptr : FontOf(v)); }},
    {"AllowEmptyValues", [](TPropertySheet& s, uint32_t v) { s.SetAllowEmptyValues(v % 2); }},
    {"AutoSelect", [](TPropertySheet& s, uint32_t v) { s.SetAutoSelect(v % 2); }},
    {"ExpandableCategories", [](TPropertySheet& s, uint32_t v) { s.SetExpandableCategories(v % 2); }},
    {"NameWidth", [](TPropertySheet& s, uint32_t v) { s.SetNameWidth(Pick(kWidths, v)); }},
    {"RequiresEnter", [](TPropertySheet& s, uint32_t v) { s.SetRequiresEnter(v % 2); }},
    {"ShowCategories", [](TPropertySheet& s, uint32_t v) { s.SetShowCategories(v % 2); }},
    {"ShowToolTips", [](TPropertySheet& s, uint32_t v) { s.SetShowToolTips(v % 2); }},
    {"ShowDescription", [](TPropertySheet& s, uint32_t v) { s.SetShowDescription(v % 2); }},
    {"ShowToolbar", [](TPropertySheet& s, uint32_t v) { s.SetShowToolbar(v % 2); }},
    {"CatBackColor", [](TPropertySheet& s, uint32_t v) { s.SetCatBackColor(Pick(kColours, v)); }},
    {"CatForeColor", [](TPropertySheet& s, uint32_t v) { s.SetCatForeColor(Pick(kColours, v)); }},
    {"SelBackColor", [](TPropertySheet& s, uint32_t v) { s.SetSelBackColor(Pick(kColours, v)); }},
    {"SelForeColor", [](TPropertySheet& s, uint32_t v) { s.SetSelForeColor(Pick(kColours, v)); }},
    {"BackColor", [](TPropertySheet& s, uint32_t v) { s.SetBackColor(Pick(kColours, v)); }},
    {"ForeColor", [](TPropertySheet& s, uint32_t v) { s.SetForeColor(Pick(kColours, v)); }},
    {"GridColor", [](TPropertySheet& s, uint32_t v) { s.SetGridColor(Pick(kColours, v)); }},
    {"ExpandedImage", [](TPropertySheet& s, uint32_t v) { s.SetExpandedImage(static_cast<int16_t>(v % 4) - 1); }},
    {"CollapsedImage", [](TPropertySheet& s, uint32_t v) { s.SetCollapsedImage(static_cast<int16_t>(v % 4) - 1); }},
    {"ItemHeight", [](TPropertySheet& s, uint32_t v) { s.SetItemHeight(static_cast<int16_t>(v % 20) - 2); }},
};

// Every saved setting of a sheet as text, to compare a sheet with its reloaded copy.
std::string SettingsText(const TPropertySheet& s) {
  // The stream keeps its default of six significant digits for floating-point values, which prints
  // 2400.5 in full. A setting left out of this text is not compared after a reload; Redraw is one
  // that is left out.
  std::ostringstream out;
  auto font = [](const FontRef& f) {
    return f ? f->Name() + " " + std::to_string(f->Size()) + (f->Bold() ? " bold" : "") : std::string("none");
  };
  out << "EffectStyle=" << s.EffectStyle() << " Appearance=" << s.Appearance() << " BorderStyle=" << s.BorderStyle()
      << " DescriptionHeight=" << s.DescriptionHeight() << " Enabled=" << s.Enabled() << " Font=" << font(s.GetFont())
      << " CatFont=" << font(s.GetCatFont()) << " AllowEmptyValues=" << s.AllowEmptyValues()
      << " AutoSelect=" << s.AutoSelect() << " ExpandableCategories=" << s.ExpandableCategories()
      << " NameWidth=" << s.NameWidth() << " RequiresEnter=" << s.RequiresEnter()
      << " ShowCategories=" << s.ShowCategories() << " ShowToolTips=" << s.ShowToolTips()
      << " ShowDescription=" << s.ShowDescription() << " ShowToolbar=" << s.ShowToolbar()
      << " CatBackColor=" << s.CatBackColor() << " CatForeColor=" << s.CatForeColor()
      << " SelBackColor=" << s.SelBackColor() << " SelForeColor=" << s.SelForeColor()
      << " BackColor=" << s.BackColor() << " ForeColor=" << s.ForeColor() << " GridColor=" << s.GridColor()
      << " ExpandedImage=" << s.ExpandedImage() << " CollapsedImage=" << s.CollapsedImage()
      << " ItemHeight=" << s.ItemHeight();
  return out.str();
}

// The numbers an error reaching the host may carry.
bool IsDocumented(int32_t number) {
  // Run and Fire treat any number not listed here as a failure, so an error the sheet may newly
  // raise to its host has to be added.
  switch (number) {
    case kErrInvalidCall:
    case kErrOverflow:
    case kErrSubscriptOutOfRange:
    case kErrTypeMismatch:
    case kErrObjectNotSet:
    case kErrInvalidUseOfNull:
    case kErrInvalidPropertyValue:
    case kErrKeyInUse:
      return true;
    default:
      return false;
  }
}

// Relies on the enum keeping Click to Paint together. Browse and PopupEdit lie outside that
// stretch and are named one by one; a new gesture needs one or the other, or errors it raises will
// pass as ordinary host errors.
bool IsGesture(Op op) { return (op >= Op::Click && op <= Op::Paint) || op == Op::Browse || op == Op::PopupEdit; }

// ---- The sheet, its host and the script's run -------------------------------------------

class Script;

// The host's side of the sheet's events. Each handler first gives its own answer, if it has one,
// and then lets the script fire a step armed for that event. Answers depend only on a property's
// ordinal, so a replay gets the same ones.
class ScriptedHost : public HostEvents {
 public:
  explicit ScriptedHost(Script& script) : script_(script) {}
  void GetDisplayString(const PropertyRef& prop, std::string& text, bool& useDefault) override;
  void PropertyChanged(const PropertyRef& prop, Variant& value, bool& cancel) override;
  void SelectionChanged(const PropertyRef&) override;
  void CategoryCollapsed(bool&) override;
  void CategoryExpanded(bool&) override;
  void EnterEditMode(const PropertyRef&, bool&) override;
  void HideControls() override;
  void EditError(std::string&) override;
  void Browse(const Variant&, const Variant&, const Variant&, const PropertyRef&) override;
  void BrowseForFile(const PropertyRef&, std::string&, std::string&, std::string&, int16_t&, int32_t&) override;
  void BrowseForFolder(const PropertyRef&, std::string&, std::string&, std::string&) override;
  void OnClear() override;

 private:
  // Not owned: the Script holds this host as a member and so outlives it.
  Script& script_;
};

// One run: a sheet in a headless container, the host that listens to it, and the records needed to
// judge each step. Run takes a snapshot, performs the step and checks the invariants; Release ends
// the run and must be the last call, since it drops the sheet and the container.
class Script {
 public:
  // The locale is fixed so that numbers and dates read the same on any machine. The container
  // comes first because the sheet is created in it, and the host is attached only after the sheet
  // is sited, initialised and sized, so events raised by the setup do not reach the script.
  Script() : host_(*this) {
    Locale::SetCurrent(Locale::FromName("en-US"));
    container_ = std::make_shared<HeadlessContainer>();
    sheet_ = TPropertySheet::Create(container_);
    container_->Site(*sheet_);
    container_->InitNew();
    container_->ResizeControl(4800, 6000);
    sheet_->SetHostEvents(&host_);
    container_->Windows().SetPumpHook([this] { Fire(Event::Pump); });
  }

  // Lets go in the order `order` picks: the host's objects, the sheet and the
  // container in some order, as hosts do.
  void Release(uint32_t order) {
    // The hooks come off before anything is dropped, because they lead back into this object and
    // would run steps against a sheet being torn down.
    container_->Windows().SetPumpHook(nullptr);
    sheet_->SetHostEvents(nullptr);
    armed_.clear();
    held_.clear();
    heldCategories_.clear();
    // An even number lets the sheet go first, an odd one the container. RunSteps passes the length
    // of its list, so both orders get exercised.
    if (order % 2 == 0) {
      sheet_.reset();
      container_.reset();
    } else {
      container_.reset();
      sheet_.reset();
    }
  }

  // Runs one step; false and `failure` set when an invariant broke.
  bool Run(const Step& step, std::string& failure) {
    // Must come before the step: the invariants compare the values afterwards with these.
    Snapshot();
    try {
      Do(step, 0);
    } catch (const Error& e) {
      // An error number outside the documented ones fails for any step. A documented one is a
      // normal answer to a host call, and the invariants must still hold after it, but for a
      // gesture it is a failure too, since a user has no code to catch it.
      if (!IsDocumented(e.Number())) {
        failure = "an undocumented error escaped: " + std::to_string(e.Number()) + " " + e.Description() + " (" +
                  e.Source() + ")";
        return false;
      }
      if (IsGesture(step.op)) {
        failure = "user input raised " + std::to_string(e.Number()) + " " + e.Description() + " (" + e.Source() + ")";
        return false;
      }
    }
    failure = CheckInvariants();
    return failure.empty();
  }

  // ---- Host events --------------------------------------------------------------
  void Fire(Event event) {
    auto it = std::find_if(armed_.begin(), armed_.end(), [&](const auto& a) { return a.first == event; });
    // Nothing runs while the invariants are checked, because reading display texts raises events
    // and an armed step would change the model under the check. The depth limit of 3 ends chains
    // of handlers that trigger one another.
    if (it == armed_.end() || checking_ || depth_ >= 3) return;
    // Copied and erased before it runs, so it runs once only, and the step itself may arm or fire
    // others without disturbing this one.
    const Step step = it->second;
    armed_.erase(it);
    ++handlersRun_;
    // The host's handler handles what its own call raises.
    ++depth_;
    try {
      // The depth is passed on so that a step can tell a handler from the script itself; batches
      // are opened and closed only at depth 0.
      Do(step, depth_);
    } catch (const Error& e) {
      // The error stops here instead of travelling through the sheet. The first one is kept and
      // Invariants reports it at the end of the step.
      if (!IsDocumented(e.Number()) && handlerFailure_.empty())
        handlerFailure_ = "an undocumented error reached a handler: " + std::to_string(e.Number()) + " " +
                          e.Description() + " (" + e.Source() + ")";
    }
    --depth_;
  }
  // The host's text depends on nothing that changes without the sheet being told.
  // Numbered in the order the host first sees them, not by handle: handles
  // count across runs, and replays must answer alike.
  std::string DisplayFor(const TProperty& prop) { return "custom " + std::to_string(Ordinal(prop)); }
  // The new number is computed before the insertion, and an entry already there is left alone.
  // Handles 907 and 912, first seen in that order, become 1 and 2 and stay so.
  uint32_t Ordinal(const TProperty& prop) {
    return ordinals_.try_emplace(prop.Handle(), static_cast<uint32_t>(ordinals_.size()) + 1).first->second;
  }
  // Keeps the value as the host approved it, before the sheet converts it. More than one may be
  // noted in a step.
  void NoteChange(const PropertyRef& prop, const Variant& value) { approved_.emplace_back(prop.get(), value); }
  void NoteChangeAsked() { ++changesAsked_; }
  bool checking() const { return checking_; }

 private:
  // ---- The model as the host sees it ----------------------------------------------
  std::vector<std::shared_ptr<TCategory>> LiveCategories() const {
    // A copy with its own references, so a caller can keep using it while the sheet's collection
    // changes.
    std::vector<std::shared_ptr<TCategory>> out;
    for (const auto& c : *sheet_->Categories()) out.push_back(c);
    return out;
  }
  std::vector<std::shared_ptr<TProperty>> LiveProperties() const {
    std::vector<std::shared_ptr<TProperty>> out;
    for (const auto& c : *sheet_->Categories())
      for (const auto& p : *c->Properties()) out.push_back(p);
    return out;
  }
  // The property a step number stands for, or null when the sheet has none. Numbers that leave 7
  // modulo 8 go to the held list: 15 picks held entry 15 / 8 = 1, wrapped to the list's size.
  // Others wrap over the live ones.
  std::shared_ptr<TProperty> PropertyAt(uint32_t i) const {
    // Now and then one the host removed but still holds.
    if (i % 8 == 7 && !held_.empty()) return held_[i / 8 % held_.size()];
    auto all = LiveProperties();
    return all.empty() ? nullptr : all[i % all.size()];
  }
  // Follows the same scheme as PropertyAt, so a step may well act on a category that is off the
  // sheet.
  std::shared_ptr<TCategory> CategoryAt(uint32_t i) const {
    if (i % 8 == 7 && !heldCategories_.empty()) return heldCategories_[i / 8 % heldCategories_.size()];
    auto all = LiveCategories();
    return all.empty() ? nullptr : all[i % all.size()];
  }

  // Performs one step. A step whose target does not exist does nothing, which lets Shrink remove
  // the steps that made it. Errors pass through to Run, or to Fire when a handler runs the step.
  void Do(const Step& s, int depth) {
    TPropertySheet& sheet = *sheet_;
    Grid& grid = *sheet.fGrid();
    switch (s.op) {
      case Op::AddCategory:
        heldCategories_.push_back(sheet.Categories()->Add(s.text, Variant::Missing(), "", s.a % 4 != 0));
        break;
      case Op::AddProperty: {
        auto category = CategoryAt(s.a);
        if (!category) break;
        // Compared after the Add, to learn whether an armed handler cleared the sheet while the
        // property was being added.
        const int clears = clears_;
        const auto prop = category->Properties()->Add(s.text, ValueAt(s.b), Pick(kTypes, s.c), s.c % 5 == 4);
        held_.push_back(prop);
        // Host code run by the Add may have cleared the sheet after it filed
        // the property, or renamed it before: the sheet lists it as it was then.
        if (clears_ != clears && sheet.PropertyCount() == static_cast<int32_t>(addedCaptions_.size())) break;
        // If the caption now differs from the text and the sheet does not find the property under
        // that text, the rename came before the sheet filed it, so the new caption is the key to
        // remember. Otherwise the text is.
        const bool renamed = prop->Caption() != s.text && sheet.Properties(Variant(s.text)) != prop;
        addedCaptions_[prop->Handle()] = renamed ? prop->Caption() : s.text;
        break;
      }
      case Op::RemoveProperty: {
        auto prop = PropertyAt(s.a);
        if (!prop) break;
        // A held property that was removed earlier has no parent and is left alone.
        if (auto category = prop->Parent()) category->Properties()->Remove(Variant(prop->Key()));
        break;
      }
      case Op::RemoveCategory: {
        auto category = CategoryAt(s.a);
        // A held category may be off the sheet already; a parent handle of 0 skips it.
        if (category && category->ParentHandle() != 0) sheet.Categories()->Remove(Variant(category->Index()));
        break;
      }
      case Op::Clear:
        // The records are reset before the call, so properties that a handler adds while the sheet
        // is clearing are still counted.
        ++clears_;
        addedCaptions_.clear();
        sheet.Clear();
        break;
      case Op::SetValue:
        if (auto prop = PropertyAt(s.a)) {
          prop->SetValue(ValueAt(s.b));
          // The host's own assignment is not a user edit and needs no PropertyChanged. If SetValue
          // throws, this line is skipped and the old value is still expected.
          Assigned(*prop);
        }
        break;
      case Op::SetCaption:
        if (auto prop = PropertyAt(s.a)) prop->SetCaption(s.text);
        break;
      case Op::SetColors:
        if (auto prop = PropertyAt(s.a)) {
          prop->SetForeColor(Pick(kColours, s.b));
          prop->SetBackColor(Pick(kColours, s.c));
        }
        break;
      case Op::SetFormat:
        if (auto prop = PropertyAt(s.a)) prop->SetFormat(Pick(kFormats, s.b));
        break;
      case Op::SetPropertyType:
        if (auto prop = PropertyAt(s.a)) {
          prop->SetValueType(Pick(kTypes, s.b));
          // The check after this step compares each visible row with its property, so the rows are
          // rebuilt for the new type first. The list value, property list and category steps
          // refresh for the same reason.
          sheet.Refresh();
        }
        break;
      case Op::AddListValue:
        if (auto prop = PropertyAt(s.a)) {
          if (auto list = prop->ListValues()) list->Add(ValueAt(s.b), s.text);
          sheet.Refresh();
        }
        break;
      case Op::NewPropertyList:
        if (auto category = CategoryAt(s.a)) {
          // The replaced properties leave the live model but stay in addedCaptions_, because the
          // sheet goes on counting them until a clear.
          category->SetProperties(std::make_shared<TProperties>());
          sheet.Refresh();
        }
        break;
      case Op::SetCategory:
        if (auto category = CategoryAt(s.a)) {
          switch (s.b % 3) {
            case 0: category->SetCaption(s.text); break;
            case 1: category->SetExpanded(!category->Expanded()); break;
            default: category->SetBackColor(Pick(kColours, s.c)); break;
          }
          sheet.Refresh();
        }
        break;
      case Op::Refresh: sheet.Refresh(); break;
      case Op::BeginUpdate:
        // At most three batches are open at once, and a handler cannot open or close one, so the
        // calls stay paired however steps are nested.
        if (depth == 0 && batches_ < 3) {
          sheet.BeginUpdate();
          ++batches_;
        }
        break;
      case Op::EndUpdate:
        if (depth == 0 && batches_ > 0) {
          // Counted down first, so the batch is treated as closed even if EndUpdate throws.
          --batches_;
          sheet.EndUpdate();
        }
        break;
      case Op::Setting: {
        const Setting& setting = Pick(kSettings, s.a);
        setting.set(sheet, s.b);
        break;
      }
      case Op::SaveAndLoad: SaveAndLoad(); break;
      case Op::SetImageList:
        if (s.a % 2 == 0) {
          sheet.SetImageList(Variant(static_cast<int32_t>(0)));
        } else {
          // A member keeps the list alive for as long as the sheet may paint from it.
          imageList_ = std::make_shared<ImageList>(16, 16);
          sheet.SetImageList(Variant(ObjectRef(imageList_)));
        }
        sheet.Refresh();  // the list is used from the next painting on
        break;
      case Op::DropReferences:
        held_.clear();
        heldCategories_.clear();
        break;
      case Op::Click:
        // The row count is tested first because it is the divisor.
        if (grid.Rows() > 0) grid.UserClick(static_cast<int32_t>(s.a % grid.Rows()), static_cast<int32_t>(s.b % 3));
        break;
      case Op::DblClick:
        if (grid.Rows() > 0)
          grid.UserDblClick(static_cast<int32_t>(s.a % grid.Rows()), static_cast<int32_t>(s.b % 3));
        break;
      case Op::Key: {
        const int16_t key = Pick(kKeys, s.a);
        Control* target = FocusedControl();
        // The second number gives a modifier mask from 0 to 7, which covers the combinations of
        // three bits.
        target->UserPressKey(key, static_cast<int16_t>(s.b % 8));
        break;
      }
      case Op::Type:
        // Without the focus on a text box the text goes nowhere.
        if (auto* box = dynamic_cast<TextBox*>(FocusedControl())) box->UserType(s.text);
        break;
      case Op::PopupPick: PopupPick(s.a, s.b); break;
      case Op::ViewButton: sheet.tbrSort()->UserClickButton(s.a % 2 ? "prop" : "sort"); break;
      case Op::SplitterDrag: {
        const double from = static_cast<double>(s.a % 7000), to = static_cast<double>(s.b % 7000);
        // A full press, move and release at one x, handed to the container so that it finds the
        // part under the pointer as it would for a real mouse.
        container_->MouseDown(kLeftButton, 0, 100, from);
        container_->MouseMove(kLeftButton, 0, 100, to);
        container_->MouseUp(kLeftButton, 0, 100, to);
        break;
      }
      case Op::Scroll: grid.UserScroll(static_cast<int32_t>(s.a % 64)); break;
      case Op::MouseMove:
        grid.UserMouseMove(0, 0, static_cast<float>(s.a % 5000), static_cast<float>(s.b % 7000));
        break;
      case Op::Resize: container_->ResizeControl(s.a % 9000, s.b % 9000); break;
      case Op::LoseFocus: container_->LoseFocus(); break;
      case Op::Paint: container_->PaintControl(); break;
      case Op::Arm: {
        const auto event = static_cast<Event>(s.a % static_cast<uint32_t>(Event::kCount));
        // Up to four steps wait at once, and a further one is dropped. Only the first nested step
        // is used.
        if (!s.nested.empty() && armed_.size() < 4)
          armed_.emplace_back(event, s.nested[0]);
        break;
      }
      case Op::Browse:
        if (!sheet.cmdBrowse()->Visible()) break;
        // The answers have to be in place before the click, because the dialog opens and returns
        // within it.
        AnswerDialogs(s.a);
        sheet.cmdBrowse()->UserClick();
        break;
      case Op::PopupEdit: PopupEdit(s); break;
      case Op::kCount: break;
    }
  }

  // ---- Pop-up edits -------------------------------------------------------------------

  // A property whose editor opens a pop-up.
  std::shared_ptr<TProperty> PopupPropertyAt(uint32_t i) const {
    // A custom property counts only when its value is an array; the other types listed qualify by
    // type alone.
    std::vector<std::shared_ptr<TProperty>> found;
    for (const auto& p : LiveProperties()) {
      switch (p->ValueType()) {
        case psDropDownCheckList:
        case psLongText:
        case psDate:
        case psCombo:
        case psDropDownList:
        case psBoolean: found.push_back(p); break;
        default:
          if (p->ValueType() == psCustom && p->ValueRef().IsArray()) found.push_back(p);
      }
    }
    return found.empty() ? nullptr : found[i % found.size()];
  }

  // The pop-up the user sees; a parked one waits off the screen.
  Control* PopupOnShow() const {
    // Looks in a fixed order and returns the first match, or null when no pop-up is open.
    TPropertySheet& sheet = *sheet_;
    for (Control* c : std::initializer_list<Control*>{sheet.lstCheck().get(), sheet.lstBox().get(), sheet.txtList().get(),
                                                      sheet.monthView().get()})
      if (c->Visible() && c->Top() > -10000) return c;
    return nullptr;
  }

  // A whole pop-up edit: the property's row selected, its pop-up opened with
  // Alt+Down or the browse button, then gestures on whatever is open at each
  // moment (ticks by key and mouse, typing, Ctrl+Enter, days, list keys),
  // each ending or not in a commit, Escape or a focus loss. A gesture that
  // must store nothing (Escape, Ctrl+Enter, moving in a list or calendar) is
  // checked for that unless a host handler ran meanwhile.
  void PopupEdit(const Step& s) {
    TPropertySheet& sheet = *sheet_;
    const auto prop = PopupPropertyAt(s.a);
    // A property without a row, or in a row of height 0 such as one under a closed category,
    // cannot be clicked.
    if (!prop || !sheet.ShowsRowOf(prop) || sheet.fGrid()->RowHeight(prop->Row()) == 0) return;
    sheet.fGrid()->UserClick(prop->Row(), s.a % 2 ? ValueColumn : NameColumn);
    // The click itself may have opened the pop-up already, and pressing the browse button again
    // would close it.
    if (!PopupOnShow()) {
      if (s.b % 2 && sheet.txtBox()->Visible()) {
        sheet.txtBox()->UserPressKey(kKeyDown, kAltMask);
      } else if (sheet.cmdBrowse()->Visible()) {
        sheet.cmdBrowse()->UserClick();
      }
    }
    // Seeded from the step's own numbers, so a replay makes the same gestures. For numbers below
    // 64 the seeds do not overlap: 1, 2 and 3 give 4096 + 128 + 3 + 1 = 4228.
    std::minstd_rand pick(s.a * 4096 + s.b * 64 + s.c + 1);
    // One to seven gestures: 9 gives 1 + 9 % 7 = 3.
    const uint32_t gestures = 1 + s.c % 7;
    for (uint32_t i = 0; i < gestures && popupFailure_.empty(); ++i) {
      // Both counters are read before the gesture. If an armed handler ran during it, a new
      // PropertyChanged may be the handler's doing, so the gesture is not blamed.
      const int asked = changesAsked_, handlers = handlersRun_;
      const char* stillGesture = PopupGesture(static_cast<uint32_t>(pick()), s.text);
      if (stillGesture && changesAsked_ != asked && handlersRun_ == handlers)
        popupFailure_ = std::string(stillGesture) + " offered a value to PropertyChanged";
    }
  }

  // One gesture on what is open; the name of the gesture when it must store nothing.
  const char* PopupGesture(uint32_t r, const std::string& text) {
    TPropertySheet& sheet = *sheet_;
    // The remainder of r picks the gesture and the bits above the low eight pick the entry. With r
    // = 1026, 1026 % 6 is 0, a tick by key, and the entry is 4, which wraps to 1 in a list of
    // three.
    const uint32_t entry = r >> 8;
    Control* popup = PopupOnShow();
    // With no pop-up open, a gesture may open one or commit the text box. Both are allowed, so
    // this branch returns null and nothing is held against it.
    if (!popup) {
      switch (r % 4) {
        case 0:
          if (sheet.txtBox()->Visible()) sheet.txtBox()->UserPressKey(kKeyDown, kAltMask);
          break;
        case 1:
        case 2:  // the browse button opens and, pressed again, closes
          if (sheet.cmdBrowse()->Visible()) sheet.cmdBrowse()->UserClick();
          break;
        default:  // a text typed into the editor of a combo, then Enter
          if (!sheet.txtBox()->Visible()) break;
          sheet.txtBox()->UserClick();
          sheet.txtBox()->UserType(text);
          sheet.txtBox()->UserPressKey(kKeyReturn);
      }
      return nullptr;
    }
    if (popup == sheet.lstCheck().get()) {
      CheckListBox& list = *sheet.lstCheck();
      const int32_t count = list.ListCount();
      switch (r % 6) {
        case 0:  // a tick by key: the entry made current, then Space
          // An empty list skips the selection, as its count is the divisor, but still gets the
          // key.
          if (count > 0) list.SetListIndex(static_cast<int32_t>(entry % static_cast<uint32_t>(count)));
          list.UserPressKey(kKeySpace);
          return nullptr;
        case 1:
          if (count > 0) list.UserTick(static_cast<int32_t>(entry % static_cast<uint32_t>(count)));
          return nullptr;
        // A returned name is a promise that no value was offered to PropertyChanged; PopupEdit
        // checks it and puts the name in the failure text.
        case 2: list.UserPressKey(entry % 2 ? kKeyUp : kKeyDown); return "a move in the check list";
        case 3: list.UserPressKey(kKeyReturn); return nullptr;
        case 4: list.UserPressKey(kKeyEscape); return "Escape in the check list";
        // Moving the focus to the grid ends the edit from outside, which may store the ticks.
        default: sheet.fGrid()->SetFocus(); return nullptr;
      }
    }
    if (popup == sheet.lstBox().get()) {
      ListBox& list = *sheet.lstBox();
      const int32_t count = list.ListCount();
      switch (r % 7) {
        case 0: list.UserPressKey(kKeyUp); return "Up in the list";
        case 1: list.UserPressKey(kKeyDown); return "Down in the list";
        case 2: list.UserPressKey(kKeyReturn); return nullptr;
        case 3: list.UserPressKey(kKeyEscape); return "Escape in the list";
        case 4:
          if (count > 0) list.UserClickItem(static_cast<int32_t>(entry % static_cast<uint32_t>(count)));
          return nullptr;
        case 5:  // typing into the combo's own text while its list is open
          sheet.txtBox()->UserClick();
          // Types behind the open list, so the text and the list's current entry can differ when
          // the edit ends.
          sheet.txtBox()->UserType(text);
          return nullptr;
        default:
          if (sheet.cmdBrowse()->Visible()) sheet.cmdBrowse()->UserClick();
          return nullptr;
      }
    }
    if (popup == sheet.txtList().get()) {
      TextBox& box = *sheet.txtList();
      switch (r % 6) {
        case 0:
        case 1: box.UserType(text); return "typing in the long text";
        // Ctrl+Enter must leave the text unsaved, while plain Enter in the next case may commit
        // it.
        case 2: box.UserPressKey(kKeyReturn, kCtrlMask); return "Ctrl+Enter in the long text";
        case 3: box.UserPressKey(kKeyReturn); return nullptr;
        case 4: box.UserPressKey(kKeyEscape); return "Escape in the long text";
        default: sheet.fGrid()->SetFocus(); return nullptr;
      }
    }
    // The other three pop-ups have been ruled out, so the calendar is the one open.
    MonthView& calendar = *sheet.monthView();
    static const KeyCode kCalendarKeys[] = {kKeyLeft, kKeyRight, kKeyUp, kKeyDown, kKeyPageUp, kKeyPageDown};
    switch (r % 6) {
      // Picks a day number from 40000 to 42999.
      case 0: calendar.UserClickDate(40000.0 + entry % 3000); return nullptr;
      case 1:
      case 2: calendar.UserPressKey(Pick(kCalendarKeys, entry)); return "a move in the calendar";
      case 3: calendar.UserPressKey(kKeyReturn); return nullptr;
      case 4: calendar.UserPressKey(kKeyEscape); return "Escape in the calendar";
      default:  // the focus leaves it, then the browse button is pressed
        sheet.fGrid()->SetFocus();
        if (sheet.cmdBrowse()->Visible()) sheet.cmdBrowse()->UserClick();
        return nullptr;
    }
  }

  // The control with the focus, else the grid.
  Control* FocusedControl() const {
    TPropertySheet& sheet = *sheet_;
    // Only a visible control counts, so keys do not go to one that kept the focus after it was
    // hidden. The grid takes them when no editor has it.
    for (Control* c : std::initializer_list<Control*>{sheet.txtBox().get(), sheet.txtList().get(), sheet.lstBox().get(),
                                                      sheet.lstCheck().get(), sheet.monthView().get(),
                                                      sheet.cmdBrowse().get()})
      if (c && c->Visible() && c->HasFocus()) return c;
    return sheet.fGrid().get();
  }

  // A single click on one part, without opening it first as PopupEdit does. If that part is hidden
  // or empty, the step does nothing. The last case also covers the spin buttons, where an odd
  // number steps up and an even one down.
  void PopupPick(uint32_t which, uint32_t entry) {
    TPropertySheet& sheet = *sheet_;
    switch (which % 5) {
      case 0:
        if (sheet.lstBox()->Visible() && sheet.lstBox()->ListCount() > 0)
          sheet.lstBox()->UserClickItem(static_cast<int32_t>(entry % sheet.lstBox()->ListCount()));
        break;
      case 1:
        if (sheet.lstCheck()->Visible() && sheet.lstCheck()->ListCount() > 0)
          sheet.lstCheck()->UserTick(static_cast<int32_t>(entry % sheet.lstCheck()->ListCount()));
        break;
      case 2:
        if (sheet.monthView()->Visible()) sheet.monthView()->UserClickDate(40000.0 + entry % 3000);
        break;
      case 3:
        if (sheet.cmdBrowse()->Visible()) sheet.cmdBrowse()->UserClick();
        break;
      default: {
        if (sheet.UpDown()->Visible()) entry % 2 ? sheet.UpDown()->UserClickUp() : sheet.UpDown()->UserClickDown();
        break;
      }
    }
  }

  // How the scripted user answers the dialog a browse opens: cancel, or a
  // choice (a file that is no picture, a colour, a font, a folder).
  void AnswerDialogs(uint32_t entry) {
    // Multiples of 3 cancel: the callbacks become null and the folder choice 0. With 4 the user
    // accepts, and gives "relative name", the colour 0x04080C, a font size of 40 in tenths of a
    // point, and a folder item made without a path.
    const bool accept = entry % 3 != 0;
    dialogs_->onOpen = accept ? std::function<int32_t(OpenFileRecord&)>([entry](OpenFileRecord& r) {
      r.lpstrFile = entry % 2 ? "/tmp/none/chosen.txt" : "relative name";
      return 1;
    })
                              : nullptr;
    dialogs_->onColor = accept ? std::function<int32_t(ChooseColorRecord&)>([entry](ChooseColorRecord& r) {
      r.rgbResult = entry * 0x010203u;
      return 1;
    })
                               : nullptr;
    dialogs_->onFont = accept ? std::function<int32_t(ChooseFontRecord&)>([entry](ChooseFontRecord& r) {
      r.iPointSize = static_cast<int32_t>(entry % 400) * 10;
      // The font record is optional, so the face name is set only if there is one.
      if (r.lpLogFont) r.lpLogFont->lfFaceName = "Liberation Serif";
      return 1;
    })
                              : nullptr;
    // An odd number chooses a folder with a path, an even one an item that has none.
    dialogs_->folderChoice = accept ? dialogs_->AddFolderItem(entry % 2 ? std::optional<std::string>("/tmp")
                                                                         : std::nullopt)
                                    : 0;
  }

  // Saves the settings and loads them into a second sheet, which must show the same.
  void SaveAndLoad() {
    // The copy lives in a container of its own and has no host attached, so loading it fires no
    // armed steps.
    MemoryPropertyStore store;
    container_->Save(store);
    auto container = std::make_shared<HeadlessContainer>();
    auto copy = TPropertySheet::Create(container);
    container->Site(*copy);
    container->Load(store);
    std::string loaded = SettingsText(*copy);
    const std::string saved = SettingsText(*sheet_);
    if (saved != loaded) {
      // Kept for Invariants to report, since a step has no result of its own.
      saveFailure_ = "settings saved as\n  " + saved + "\nload as\n  " + loaded;
      return;
    }
    // The settings file holds a part of them; loading it over the same settings changes nothing.
    static const std::string file =
        (std::filesystem::temp_directory_path() / ("propsheet-script-" + std::to_string(getpid()) + ".ini")).string();
    // The path contains the process id, so test processes running side by side do not overwrite
    // each other's settings.
    sheet_->SaveToFile(file, "Sheet");
    copy->LoadFromFile(file, "Sheet");
    loaded = SettingsText(*copy);
    if (saved != loaded) saveFailure_ = "settings saved to a file as\n  " + saved + "\nload as\n  " + loaded;
  }

  // ---- Invariants ---------------------------------------------------------------------
  void Snapshot() {
    // Approvals last for one step only: an earlier one must not excuse a later change. Values are
    // copied, so later edits do not alter the snapshot.
    approved_.clear();
    before_.clear();
    for (const auto& p : LiveProperties()) before_.emplace_back(p.get(), p->Value());
  }
  // Moves the expected value to what the property now holds, read back because the stored value
  // may differ from the one passed. A property not in the snapshot, such as one added during this
  // step, is left out.
  void Assigned(const TProperty& prop) {
    for (auto& [p, v] : before_)
      if (p == &prop) v = prop.Value();
  }

  std::string CheckInvariants() {
    // Quiets Fire while the checks read from the sheet; the display texts they ask for raise
    // GetDisplayString.
    checking_ = true;
    std::string failure = Invariants();
    checking_ = false;
    return failure;
  }

  std::string Invariants() {
    // Failures noted during the step come first. Taking the message also clears it, so it is
    // reported once.
    if (!saveFailure_.empty()) return std::exchange(saveFailure_, "");
    if (!handlerFailure_.empty()) return std::exchange(handlerFailure_, "");
    if (!popupFailure_.empty()) return std::exchange(popupFailure_, "");
    TPropertySheet& sheet = *sheet_;
    const Grid& grid = *sheet.fGrid();
    // The addresses of the live categories and properties. An object found elsewhere but not in
    // this set has been removed.
    std::set<const Object*> model;
    int32_t properties = 0;
    for (const auto& c : *sheet.Categories()) {
      model.insert(c.get());
      for (const auto& p : *c->Properties()) {
        model.insert(p.get());
        ++properties;
      }
    }
    // The sheet lists every property added since the last clear, removed ones too.
    if (sheet.PropertyCount() != static_cast<int32_t>(addedCaptions_.size()) || sheet.PropertyCount() < properties)
      return "PropertyCount is " + std::to_string(sheet.PropertyCount()) + " with " + std::to_string(properties) +
             " live properties of " + std::to_string(addedCaptions_.size()) + " added";
    if (ObjectRef selected = sheet.SelectedItem(); selected && !model.count(selected.get()))
      return "SelectedItem is an object no longer on the sheet";
    // Lookups go by the caption a property was added with.
    for (const auto& p : LiveProperties()) {
      const std::string& caption = addedCaptions_[p->Handle()];
      if (caption.empty()) continue;  // an empty caption is no key
      if (sheet.Properties(Variant(caption)) != p)
        return "Properties(\"" + caption + "\") does not find its live property";
    }
    // The rest is skipped while a batch is open or no category exists, including the check on
    // changed values.
    if (sheet.InUpdate() || sheet.Categories()->Count() == 0) return "";
    for (int32_t row = 0; row < grid.Rows(); ++row) {
      ObjectRef object = sheet.GetRowObject(row);
      if (!object) continue;
      if (!model.count(object.get())) return "row " + std::to_string(row) + " resolves to a removed object";
      // A hidden row must belong to a live object, but its texts are not compared.
      if (grid.RowHeight(row) == 0) continue;
      if (auto prop = std::dynamic_pointer_cast<TProperty>(object)) {
        if (prop->Row() != row) return "row " + std::to_string(row) + " shows " + prop->Caption() + ", whose Row is " + std::to_string(prop->Row());
        if (grid.TextMatrix(row, NameColumn) != sheet.IndentCaption(prop->Caption()))
          return "row " + std::to_string(row) + " names \"" + grid.TextMatrix(row, NameColumn) + "\" for property \"" +
                 prop->Caption() + "\"";
        std::string text;
        try {
          text = sheet.GetPropertyDisplayString(prop);
        } catch (const Error&) {
          continue;  // a value without a text keeps whatever its row showed
        }
        // Rows that draw a picture beside the value start with blanks to make room, so the
        // expected text gets them too.
        if (TPropertySheet::HasValuePicture(*prop)) text = sheet.IndentBlanks() + text;
        if (grid.TextMatrix(row, ValueColumn) != text)
          return "row " + std::to_string(row) + " of \"" + prop->Caption() + "\" shows \"" +
                 grid.TextMatrix(row, ValueColumn) + "\" for \"" + text + "\"";
        if (!sheet.ShowCategories() && !prop->Parent()) return "a detached property shows";
      } else if (auto category = std::dynamic_pointer_cast<TCategory>(object)) {
        if (!sheet.ShowCategories())
          return "category row " + std::to_string(row) + " shows in the alphabetical view";
      }
    }
    // Every live object has the row that shows it; properties show in the
    // alphabetical view and under open categories.
    for (const auto& c : *sheet.Categories()) {
      // The loop above goes from rows to objects and would not notice an object without any row,
      // so this one goes the other way.
      if (sheet.GetRowObject(c->Row()).get() != c.get()) return "category \"" + c->Caption() + "\" has no row";
      for (const auto& p : *c->Properties()) {
        if (sheet.GetRowObject(p->Row()).get() != p.get()) return "property \"" + p->Caption() + "\" has no row";
        const bool shown = grid.RowHeight(p->Row()) > 0;
        // In the alphabetical view each property must show; in the categorized view only those
        // whose category is expanded.
        if (shown != (!sheet.ShowCategories() || c->Expanded()))
          return "property \"" + p->Caption() + "\" is " + (shown ? "shown" : "hidden") + " in a " +
                 (c->Expanded() ? "open" : "closed") + " category, view " +
                 (sheet.ShowCategories() ? "categorized" : "alphabetical");
      }
    }
    // Values the user changed went through PropertyChanged.
    for (const auto& entry : before_) {
      const TProperty* prop = entry.first;
      const Variant& value = entry.second;
      // The stored pointer may refer to an object that is gone. Its address is looked up among the
      // live ones before it is used.
      if (!model.count(prop)) continue;
      const Variant now = prop->Value();
      if (SameValue(now, value)) continue;
      // The sheet stores what the host approved converted to the property's
      // type (a typed number read as its cell shows it), spin-stepped numbers
      // held inside the range.
      Variant minValue, maxValue;
      prop->GetRange(minValue, maxValue);
      // One matching approval from this step is enough. If the host approved the text "12" for an
      // integer property, the types differ, but the text converted to that type equals the stored
      // number. A value at either end of the range passes as soon as the property has any
      // approval.
      const bool approved = std::any_of(approved_.begin(), approved_.end(), [&](const auto& a) {
        if (a.first != prop) return false;
        if (SameValue(a.second, now) || SameValue(now, minValue) || SameValue(now, maxValue)) return true;
        try {
          const Variant shown = ShownNumber(a.second, prop->ValueType(), prop->Format(), Locale::Current());
          return SameValue(ConvertValue(a.second, prop->ValueType()), now) ||
                 SameValue(ConvertValue(shown, prop->ValueType()), now);
        } catch (const Error&) {
          // An approved value that cannot be converted cannot explain the change, so the search
          // goes on.
          return false;
        }
      });
      if (!approved)
        return "the value of \"" + prop->Caption() + "\" changed without PropertyChanged, from " + Shown(value) +
               " to " + Shown(now) + (approved_.empty() ? "" : ", approved " + Shown(approved_.back().second));
    }
    return "";
  }

  // Type number and text for a failure message, such as "8:12". A value that has no text is shown
  // with a question mark, so building the message does not throw.
  static std::string Shown(const Variant& v) {
    try {
      return std::to_string(static_cast<int>(v.Type())) + ":" + v.ToString();
    } catch (const Error&) {
      return std::to_string(static_cast<int>(v.Type())) + ":?";
    }
  }

  static bool SameValue(const Variant& a, const Variant& b) {
    // A change of type alone counts as a change, even if both read the same.
    if (a.Type() != b.Type()) return false;
    // Objects are compared by identity, not by content.
    if (a.IsObject()) return a.AsObject() == b.AsObject();
    // The types are already equal here, so two arrays count as the same whatever they hold.
    if (a.IsArray() || a.IsNull() || a.IsMissing()) return true;
    try {
      // NaN does not equal itself, so two of them are matched by hand. Otherwise a property
      // holding NaN would look changed after each step.
      return CompareValues(a, b, Locale::Current(), false) == ValueOrder::Equal ||
             (a.Type() == VarType::Double && std::isnan(a.AsDouble()) && std::isnan(b.AsDouble()));
    } catch (const Error&) {
      // Values that cannot be compared count as different.
      return false;
    }
  }

  friend class ScriptedHost;
  ScriptedHost host_;
  std::shared_ptr<ScriptedDialogBackend> dialogs_ = std::make_shared<ScriptedDialogBackend>();
  // Declared after the backend it installs and before the sheet, so the sheet and its container
  // are destroyed while the backend is still in place.
  ScopedDialogBackend dialogsInstalled_{dialogs_};
  std::shared_ptr<HeadlessContainer> container_;
  std::shared_ptr<TPropertySheet> sheet_;
  // The properties the host added and still refers to, whether live or removed, until a
  // DropReferences step or Release.
  std::vector<std::shared_ptr<TProperty>> held_;
  std::vector<std::shared_ptr<TCategory>> heldCategories_;
  std::shared_ptr<ImageList> imageList_;
  // Searched from the front, so of two steps armed for one event the older runs first.
  std::vector<std::pair<Event, Step>> armed_;
  // By handle, the caption each property was filed under. Removal leaves the entry, because the
  // sheet still counts the property; only a clear empties the map.
  std::map<uint32_t, std::string> addedCaptions_;
  std::map<uint32_t, uint32_t> ordinals_;  // by handle: 1 for the first property added
  // Plain pointers that keep nothing alive. They serve as addresses until the model set confirms
  // that the object is live.
  std::vector<std::pair<const TProperty*, Variant>> before_;
  std::vector<std::pair<const TProperty*, Variant>> approved_;
  std::string saveFailure_;
  std::string handlerFailure_;
  std::string popupFailure_;
  // Handlers running inside one another at the moment, 0 when the script itself acts.
  int depth_ = 0;
  // Only ever counts up, so a difference across a call means a clear happened within it.
  int clears_ = 0;
  int handlersRun_ = 0;    // armed host steps run
  int changesAsked_ = 0;  // PropertyChanged raised
  // Batches this script has opened and not yet closed, at most three.
  int batches_ = 0;
  bool checking_ = false;
};

void ScriptedHost::GetDisplayString(const PropertyRef& prop, std::string& text, bool& useDefault) {
  text = script_.DisplayFor(*prop);
  // Every third property, those numbered 3, 6, 9 and so on, asks for the sheet's own text instead.
  // The answer stays the same for the whole run, so a row painted earlier still matches a later
  // check.
  useDefault = script_.Ordinal(*prop) % 3 == 0;
  script_.Fire(Event::GetDisplayString);
}
void ScriptedHost::PropertyChanged(const PropertyRef& prop, Variant& value, bool& cancel) {
  script_.NoteChangeAsked();
  // Properties numbered 1, 6, 11 and so on refuse their changes. A refused value is not noted as
  // approved, so the invariants report it if it is stored anyway.
  cancel = script_.Ordinal(*prop) % 5 == 1;
  if (!cancel) script_.NoteChange(prop, value);
  // Comes after the approval is noted, so the record stands even if the armed step changes the
  // same property.
  script_.Fire(Event::PropertyChanged);
}
void ScriptedHost::SelectionChanged(const PropertyRef&) { script_.Fire(Event::SelectionChanged); }
void ScriptedHost::CategoryCollapsed(bool&) { script_.Fire(Event::CategoryCollapsed); }
void ScriptedHost::CategoryExpanded(bool&) { script_.Fire(Event::CategoryExpanded); }
void ScriptedHost::EnterEditMode(const PropertyRef&, bool&) { script_.Fire(Event::EnterEditMode); }
void ScriptedHost::HideControls() { script_.Fire(Event::HideControls); }
void ScriptedHost::EditError(std::string&) { script_.Fire(Event::EditError); }
void ScriptedHost::Browse(const Variant&, const Variant&, const Variant&, const PropertyRef&) {
  script_.Fire(Event::Browse);
}
void ScriptedHost::BrowseForFile(const PropertyRef&, std::string&, std::string&, std::string&, int16_t&, int32_t&) {
  script_.Fire(Event::BrowseForFile);
}
void ScriptedHost::BrowseForFolder(const PropertyRef&, std::string&, std::string&, std::string&) {
  script_.Fire(Event::BrowseForFolder);
}
void ScriptedHost::OnClear() { script_.Fire(Event::OnClear); }

// Writes a step as a C++ initializer, for example {Op::Click, 3, 1, 0, ""}. An armed step follows
// in braces of its own, printed by the same function.
void AppendStep(std::ostringstream& out, const Step& s) {
  out << "{Op::" << kOpNames[static_cast<int>(s.op)] << ", " << s.a << ", " << s.b << ", " << s.c << ", "
      << CppLiteral(s.text);
  if (!s.nested.empty()) {
    out << ", {";
    AppendStep(out, s.nested[0]);
    out << "}";
  }
  out << "}";
}

// A failure's message without its numbers and quoted texts: the same
// invariant broken the same way has the same kind.
std::string FailureKind(const std::string& failure) {
  // Turns 'row 12 of "Width" shows "5" for "6"' into 'row  of  shows  for ', so the same fault on
  // another row or caption compares equal.
  std::string kind;
  bool quoted = false;
  for (char c : failure) {
    if (c == '"') quoted = !quoted;
    else if (!quoted && !(c >= '0' && c <= '9')) kind += c;
  }
  // Keeps the first line only; without a line break find returns npos and the whole text stays.
  return kind.substr(0, kind.find('\n'));
}

}  // namespace

// ---- Making steps ----------------------------------------------------------------------

std::string CppLiteral(std::string_view s) {
  std::string out = "\"";
  for (char ch : s) {
    // As unsigned, because a negative char would fail the range tests and give wrong digits below.
    const auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c >= 0x20 && c < 0x7F) {
      out += ch;
    } else {
      static const char* hex = "0123456789ABCDEF";
      // Any other byte, control characters and non-ASCII alike, becomes a two-digit escape, so the
      // source stays plain ASCII and keeps the exact bytes.
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 15];
      out += "\" \"";  // ends the escape before a following hex digit
    }
  }
  return out + "\"";
}

std::string SeededChoices::Text() {
  // Five times in six a caption from the table, so names often repeat or differ only in case.
  if (Below(6) != 0) return kCaptions[Below(std::size(kCaptions))];
  std::string out(Below(12), ' ');
  // Otherwise up to 11 bytes, about a quarter of them from 0x80 to 0xBF. With no lead byte before
  // them these are malformed UTF-8, which the sheet must cope with.
  for (char& c : out) c = static_cast<char>(Below(4) == 0 ? 0x80 + Below(0x40) : 'a' + Below(26));
  return out;
}

Step RandomStep(Choices& choices) {
  // Weights: host calls, then gestures, then rare steps.
  static const std::pair<Op, int> kWeights[] = {
      {Op::AddCategory, 4},    {Op::AddProperty, 14},  {Op::RemoveProperty, 3}, {Op::RemoveCategory, 1},
      {Op::Clear, 1},          {Op::SetValue, 6},      {Op::SetCaption, 3},     {Op::SetColors, 2},
      {Op::SetFormat, 3},      {Op::SetPropertyType, 1}, {Op::AddListValue, 2}, {Op::NewPropertyList, 1},
      {Op::SetCategory, 2},    {Op::Refresh, 2},       {Op::BeginUpdate, 1},    {Op::EndUpdate, 1},
      {Op::Setting, 4},        {Op::SaveAndLoad, 1},   {Op::SetImageList, 1},   {Op::DropReferences, 1},
      {Op::Click, 10},         {Op::DblClick, 3},      {Op::Key, 10},           {Op::Type, 4},
      {Op::PopupPick, 3},      {Op::ViewButton, 2},    {Op::SplitterDrag, 1},   {Op::Scroll, 1},
      {Op::MouseMove, 2},      {Op::Resize, 1},        {Op::LoseFocus, 1},      {Op::Paint, 2},
      {Op::Arm, 5},            {Op::Browse, 4},        {Op::PopupEdit, 6}};
  // Summed once from the table, so a weight can change without another number to keep in step.
  static const int total = [] {
    int t = 0;
    for (const auto& w : kWeights) t += w.second;
    return t;
  }();
  int pick = static_cast<int>(choices.Below(static_cast<uint32_t>(total)));
  Op op = Op::Refresh;
  for (const auto& [candidate, weight] : kWeights) {
    // Walks the weights: a pick of 5 is not below AddCategory's 4, leaves 1, and that is below
    // AddProperty's 14. The pick is below the total, so some entry matches.
    if (pick < weight) {
      op = candidate;
      break;
    }
    pick -= weight;
  }
  Step step;
  step.op = op;
  // Drawn for each kind of step, whether it reads them or not. The meaning of a number is settled
  // in Script::Do.
  step.a = choices.Below(64);
  step.b = choices.Below(64);
  step.c = choices.Below(64);
  if (op == Op::AddCategory || op == Op::AddProperty || op == Op::SetCaption || op == Op::AddListValue ||
      op == Op::SetCategory || op == Op::Type || op == Op::PopupEdit)
    step.text = choices.Text();
  if (op == Op::Arm) {
    // Drawn again until it is something other than Arm, so steps nest one level deep.
    Step nested = RandomStep(choices);
    while (nested.op == Op::Arm) nested = RandomStep(choices);
    step.nested.push_back(std::move(nested));
  }
  return step;
}

std::vector<Step> RandomSteps(uint64_t seed, int count) {
  // The seed is the only source of choice, so the same seed and count give the same list.
  SeededChoices choices(seed);
  std::vector<Step> steps;
  steps.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) steps.push_back(RandomStep(choices));
  return steps;
}

// The text can be pasted into a test file as it stands; it leaves the running and checking to
// ExpectHolds.
std::string ReplayCode(const std::vector<Step>& steps) {
  std::ostringstream out;
  out << "TEST(RandomUserReplay, Found) {\n  ExpectHolds({\n";
  for (const Step& s : steps) {
    out << "      ";
    AppendStep(out, s);
    out << ",\n";
  }
  out << "  });\n}\n";
  return out.str();
}

RunResult RunSteps(const std::vector<Step>& steps) {
  RunResult result;
  // A new sheet and host for each run, so a trial is not influenced by the one before.
  Script script;
  for (size_t i = 0; i < steps.size(); ++i) {
    // Stops at the first failure, since later steps would run on a sheet already known to be
    // wrong.
    if (!script.Run(steps[i], result.failure)) {
      result.ok = false;
      result.failedStep = i;
      break;
    }
  }
  // Also done after a failure. The length of the list decides the order of release.
  script.Release(static_cast<uint32_t>(steps.size()));
  return result;
}

// Returns a shorter list that fails in the same way, or the list unchanged if it does not fail.
// The first run is not counted against maxRuns.
std::vector<Step> Shrink(std::vector<Step> steps, int maxRuns) {
  RunResult first = RunSteps(steps);
  if (first.ok) return steps;
  // Steps after the failing one had no part in it.
  steps.resize(first.failedStep + 1);
  // A trial counts only if it breaks in this same way; otherwise the search could wander off to a
  // different failure.
  const std::string kind = FailureKind(first.failure);
  int runs = 0;
  // Tries large pieces first and then halves them: 20 steps give 10, 5, 2 and 1. A single step
  // gives 0 and skips the loop.
  for (size_t chunk = steps.size() / 2; chunk >= 1 && runs < maxRuns; chunk /= 2) {
    bool removed = true;
    // A removal may make an earlier piece unnecessary too, so each size is repeated until a whole
    // pass removes nothing.
    while (removed && runs < maxRuns) {
      removed = false;
      for (size_t start = 0; start + chunk <= steps.size() && runs < maxRuns;) {
        // The list without the steps from start up to start + chunk.
        std::vector<Step> trial(steps.begin(), steps.begin() + static_cast<std::ptrdiff_t>(start));
        trial.insert(trial.end(), steps.begin() + static_cast<std::ptrdiff_t>(start + chunk), steps.end());
        ++runs;
        RunResult r = RunSteps(trial);
        if (!r.ok && FailureKind(r.failure) == kind) {
          // The shorter list may fail earlier, so its tail goes as well. The start stays where it
          // is, because the following steps have moved into the gap.
          trial.resize(r.failedStep + 1);
          steps = std::move(trial);
          removed = true;
        } else {
          // This piece is needed for the failure, so it is kept and the next one is tried.
          start += chunk;
        }
      }
    }
    if (chunk == 1) break;
  }
  return steps;
}

}  // namespace propsheet::testing
