/*
 * Describes the control's settings in one table and uses it to run a second sheet, the browser, as
 * an editor for the designed sheet. Fill turns every table entry into a property of the browser.
 * An edit there travels through propertyChanged to the entry's setter, and the value read back
 * replaces the edited one. A change made in the designed sheet travels the other way, through
 * settingChanged to ShowSetting. The flag applying_ keeps the second path quiet while the first is
 * at work.
 */
#include "designer_view.h"

#include <QPushButton>
#include <QVBoxLayout>
#include <map>

#include "model/categories.h"
#include "model/category.h"
#include "model/list_values.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/system/picture.h"
#include "qt/image_list_page_dialog.h"
#include "qt/qt_container.h"

namespace demo {

using namespace propsheet;

namespace {

using Sheet = TPropertySheet;

// Makes an entry for a yes-or-no setting from a pair of member functions. The lambdas keep the two
// member pointers and receive the sheet at each call, so an entry is tied to no particular sheet.
// The texts are kept as bare pointers and must be literals or live as long as the table.
DesignedSetting Flag(const char* category, const char* name, const char* description, bool (Sheet::*get)() const,
                     void (Sheet::*set)(bool)) {
  return {category, name, psBoolean, description, [get](Sheet& s) { return Variant((s.*get)()); },
          [set](Sheet& s, const Variant& v) { (s.*set)(v.ToBoolean()); }, {}};
}

// As Flag, but always in the "Colours" category. The value travels as a signed 32-bit number,
// which is what the sheet's colour methods take and return.
DesignedSetting Colour(const char* name, const char* description, int32_t (Sheet::*get)() const,
                       void (Sheet::*set)(int32_t)) {
  return {"Colours", name, psColor, description, [get](Sheet& s) { return Variant((s.*get)()); },
          [set](Sheet& s, const Variant& v) { (s.*set)(v.ToLong()); }, {}};
}

DesignedSetting FontSetting(const char* name, const char* description, const FontRef& (Sheet::*get)() const,
                            void (Sheet::*set)(FontRef)) {
  return {"Fonts", name, psFont, description, [get](Sheet& s) { return Variant(ObjectRef((s.*get)())); },
          [set](Sheet& s, const Variant& v) {
            // A value that is no object, or an object that is no Font, leaves a null pointer and
            // ends in the type mismatch error. The setter therefore never sees a null font, and
            // the panel's edit handler turns the error into a cancelled edit and a note.
            auto font = v.IsObject() ? std::dynamic_pointer_cast<Font>(v.AsObject()) : nullptr;
            if (!font) throw Error(kErrTypeMismatch);
            (s.*set)(font);
          },
          {}};
}

// For settings held in 16 bits: the value is converted with ToInteger, to match the setter's
// int16_t, and not with ToLong.
DesignedSetting Index(const char* category, const char* name, const char* description, int16_t (Sheet::*get)() const,
                      void (Sheet::*set)(int16_t)) {
  return {category, name, psInteger, description, [get](Sheet& s) { return Variant((s.*get)()); },
          [set](Sheet& s, const Variant& v) { (s.*set)(v.ToInteger()); }, {}};
}

// A picture of one colour for the form's image lists.
PictureRef Swatch(uint32_t argb) { return std::make_shared<Picture>(16, 16, std::vector<uint32_t>(256, argb)); }

}  // namespace

// An entry's name serves three times: as the caption in the browser, as the key that finds the
// setter for an edit, and as the key for the name that settingChanged reports. It must therefore
// be unique and spelled as the control reports it.
const std::vector<DesignedSetting>& DesignedSettings() {
  // Built once, at the first call, and kept until the program ends, so callers may hold on to the
  // reference.
  static const std::vector<DesignedSetting> settings = [] {
    std::vector<DesignedSetting> s;
    // The enum goes out as a 32-bit number and comes back through a cast. The choices hold the
    // same numbers, so the current value matches one of them; a new enum value needs its own
    // choice here.
    s.push_back({"Appearance", "Appearance", psDropDownList, "Flat or three-dimensional look of the control's own surface.",
                 [](Sheet& x) { return Variant(static_cast<int32_t>(x.Appearance())); },
                 [](Sheet& x, const Variant& v) { x.SetAppearance(static_cast<psAppearanceSettings>(v.ToLong())); },
                 {{psFlat, "0 - psFlat"}, {ps3D, "1 - ps3D"}}});
    s.push_back({"Appearance", "BorderStyle", psDropDownList, "Border of the grid: none or a single line.",
                 [](Sheet& x) { return Variant(static_cast<int32_t>(x.BorderStyle())); },
                 [](Sheet& x, const Variant& v) { x.SetBorderStyle(static_cast<psBorderStyle>(v.ToLong())); },
                 {{psBorderNone, "0 - psBorderNone"}, {psBorderSingle, "1 - psBorderSingle"}}});
    s.push_back({"Appearance", "EffectStyle", psDropDownList, "Smooth animation when categories open and close.",
                 [](Sheet& x) { return Variant(static_cast<int32_t>(x.EffectStyle())); },
                 [](Sheet& x, const Variant& v) { x.SetEffectStyle(static_cast<psEffectStyle>(v.ToLong())); },
                 {{psNormal, "0 - psNormal"}, {psSmooth, "1 - psSmooth"}}});
    s.push_back(Flag("Behaviour", "AllowEmptyValues", "Whether an empty value may be committed.",
                           &Sheet::AllowEmptyValues, &Sheet::SetAllowEmptyValues));
    s.push_back(Flag("Behaviour", "AutoSelect",
                           "Whether a key typed on the grid goes into the opened editor, with the editor's text selected.",
                           &Sheet::AutoSelect, &Sheet::SetAutoSelect));
    s.push_back(Flag("Behaviour", "Enabled", "Whether the control takes the user's input.", &Sheet::Enabled,
                           &Sheet::SetEnabled));
    s.push_back(Flag("Behaviour", "ExpandableCategories", "Whether categories can be opened and closed.",
                           &Sheet::ExpandableCategories, &Sheet::SetExpandableCategories));
    s.push_back(Flag("Behaviour", "Redraw", "False freezes painting of the control until it is True again.",
                           &Sheet::Redraw, &Sheet::SetRedraw));
    s.push_back(Flag("Behaviour", "RequiresEnter", "Whether an edited text is committed only by Enter.",
                           &Sheet::RequiresEnter, &Sheet::SetRequiresEnter));
    s.push_back(Flag("Behaviour", "ShowToolTips",
                           "Whether the grid shows the tool tip text of the row under the pointer.",
                           &Sheet::ShowToolTips, &Sheet::SetShowToolTips));
    s.push_back(Colour("BackColor", "Background of property rows and of the grid.", &Sheet::BackColor, &Sheet::SetBackColor));
    s.push_back(Colour("CatBackColor", "Background of category rows and of the margin of property rows.",
                       &Sheet::CatBackColor, &Sheet::SetCatBackColor));
    s.push_back(Colour("CatForeColor", "Text colour of category rows.", &Sheet::CatForeColor, &Sheet::SetCatForeColor));
    s.push_back(Colour("ForeColor", "Text colour of property rows.", &Sheet::ForeColor, &Sheet::SetForeColor));
    s.push_back(Colour("GridColor", "Colour of the grid lines.", &Sheet::GridColor, &Sheet::SetGridColor));
    s.push_back(Colour("SelBackColor", "Background of the highlighted row's name.", &Sheet::SelBackColor,
                       &Sheet::SetSelBackColor));
    s.push_back(Colour("SelForeColor", "Text colour of the highlighted row's name.", &Sheet::SelForeColor,
                       &Sheet::SetSelForeColor));
    s.push_back(FontSetting("CatFont", "Font of the category rows.", &Sheet::GetCatFont, &Sheet::SetCatFont));
    s.push_back(FontSetting("Font", "Font of the property rows; it also sets the room left for pictures.",
                            &Sheet::GetFont, &Sheet::SetFont));
    // Written out in full because no helper covers psLong: Index is bound to 16 bits and Colour to
    // psColor.
    s.push_back({"Layout", "DescriptionHeight", psLong, "Height of the description pane, in twips.",
                 [](Sheet& x) { return Variant(x.DescriptionHeight()); },
                 [](Sheet& x, const Variant& v) { x.SetDescriptionHeight(v.ToLong()); }, {}});
    s.push_back(Index("Layout", "ItemHeight", "Number of text lines that the list and long-text editors show.",
                      &Sheet::ItemHeight, &Sheet::SetItemHeight));
    // Also written out, as the only psSingle entry; ToSingle keeps a fraction that the
    // whole-number conversions would lose.
    s.push_back({"Layout", "NameWidth", psSingle, "Width of the name column, in twips; 0 fits it to the names.",
                 [](Sheet& x) { return Variant(x.NameWidth()); },
                 [](Sheet& x, const Variant& v) { x.SetNameWidth(v.ToSingle()); }, {}});
    s.push_back(Flag("Layout", "ShowCategories", "Categorized (True) or alphabetical (False) view.",
                           &Sheet::ShowCategories, &Sheet::SetShowCategories));
    s.push_back(Flag("Layout", "ShowDescription", "Shows or hides the description pane.", &Sheet::ShowDescription,
                           &Sheet::SetShowDescription));
    s.push_back(Flag("Layout", "ShowToolbar", "Shows or hides the toolbar with the view buttons.",
                           &Sheet::ShowToolbar, &Sheet::SetShowToolbar));
    s.push_back(Index("Pictures", "CollapsedImage", "Index in the image list of the picture of closed categories.",
                      &Sheet::CollapsedImage, &Sheet::SetCollapsedImage));
    s.push_back(Index("Pictures", "ExpandedImage", "Index in the image list of the picture of open categories.",
                      &Sheet::ExpandedImage, &Sheet::SetExpandedImage));
    // The null setter makes this entry read-only in the browser. An empty list name is shown as
    // "(None)", so the row is not blank.
    s.push_back({"Pictures", "ImageList", psString,
                 "The image list on the form that the pictures come from; chosen on the ImageList property page.",
                 [](Sheet& x) { return Variant(x.ImageListName().empty() ? "(None)" : x.ImageListName()); }, nullptr, {}});
    // Read-only as well: an edit could not be passed on, since there is no setter.
    s.push_back({"Misc", "Version", psString, "The component's version.",
                 [](Sheet& x) { return Variant(x.Version()); }, nullptr, {}});
    return s;
  }();
  return settings;
}

DesignerPanel::DesignerPanel(PropertySheetWidget& designed, QWidget* parent)
    : QWidget(parent), designed_(designed), browser_(new PropertySheetWidget) {
  browser_->setObjectName(QStringLiteral("settingsBrowser"));
  // The form's image lists, for the page to offer.
  for (const auto& [name, colour] : {std::pair{"ImageList1", 0xFF3A7BD5u}, std::pair{"ImageList2", 0xFFE8A33Du}}) {
    // Both lists must be on the form before the property page can offer them. The panel keeps its
    // own share of each list in imageLists_.
    auto list = std::make_shared<ImageList>(16, 16);
    list->Add(Swatch(colour));
    // The second picture has the opposite colour: the exclusive-or flips red, green and blue and
    // leaves the alpha byte alone, so 0xFF3A7BD5 becomes 0xFFC5842A and stays opaque.
    list->Add(Swatch(colour ^ 0x00FFFFFFu));
    designed_.Container().Form().AddControl(name, list);
    imageLists_.push_back(list);
  }
  // The browser is filled before its propertyChanged signal is connected, so adding the properties
  // cannot send their starting values back to the control's setters.
  Fill();

  auto* pages = new QPushButton(tr("ImageList page..."));
  pages->setObjectName(QStringLiteral("openImageListPage"));
  connect(pages, &QPushButton::clicked, this, &DesignerPanel::OpenImageListPage);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(browser_);
  layout->addWidget(pages);

  // An edit in the browser goes to the control's setter first; what the
  // control keeps is what the browser stores.
  connect(browser_->Signals(), &SheetSignals::propertyChanged, this,
          [this](const PropertyRef& prop, Variant* value, bool* cancel) {
            for (const DesignedSetting& setting : DesignedSettings()) {
              // A missing property, another entry's name or a null setter is passed over. If no
              // entry is left, the value and the cancel flag stay as they came.
              if (!prop || prop->Caption() != setting.name || !setting.set) continue;
              // The setter may make the designed sheet emit settingChanged. Without this flag
              // ShowSetting would then write to the same browser row while its edit is still under
              // way.
              applying_ = true;
              try {
                setting.set(designed_.Sheet(), *value);
                *value = setting.get(designed_.Sheet());
              } catch (const Error& e) {
                *cancel = true;
                // A refusal cancels the edit and is reported with its number and reason;
                // DemoWindow connects this signal to its log.
                emit note(QStringLiteral("(%1 refused: error %2, %3)")
                              .arg(QString::fromLatin1(setting.name))
                              .arg(e.Number())
                              .arg(QString::fromStdString(e.Description())));
              }
              // Reached after a success and after a caught Error alike, so later changes in the
              // control show in the browser again.
              applying_ = false;
            }
          });
  // Changes the control makes itself (a dragged splitter, a view button) show at once.
  connect(&designed_, &PropertySheetWidget::settingChanged, this, [this](const QString& name) {
    // A name that is not in the table has no effect, as ShowSetting finds no entry for it.
    if (!applying_) ShowSetting(name.toStdString());
  });
}

void DesignerPanel::Fill() {
  TPropertySheet& browser = browser_->Sheet();
  // The update pair brackets the whole filling, so the browser can treat the many additions as one
  // change; each BeginUpdate needs its EndUpdate.
  browser.BeginUpdate();
  std::map<std::string, std::shared_ptr<TCategory>> categories;
  for (const DesignedSetting& setting : DesignedSettings()) {
    auto& category = categories[setting.category];
    // Looking up a new name in the map creates a null pointer, so the first setting of a category
    // adds it and later ones reuse it. Categories are thus added in the table's order, with
    // "Layout" before "Pictures" and "Misc"; the map's own sorting plays no part.
    if (!category) category = browser.Categories()->Add(setting.category, Variant::Missing(), "", true);
    // The starting value is read from the designed sheet, not from a default. The test for a
    // missing setter is true for ImageList and Version, the two entries that cannot be edited
    // here.
    const auto prop = category->Properties()->Add(setting.name, setting.get(designed_.Sheet()), setting.type,
                                                  !setting.set, Variant(int16_t{0}), "", setting.description);
    // Only the drop-down entries have choices; for the others the loop does nothing.
    for (const auto& [value, caption] : setting.choices) prop->ListValues()->Add(Variant(value), caption);
  }
  browser.EndUpdate();
}

// Takes only the name and reads the value afresh from the designed sheet, so the browser gets what
// the control holds now.
void DesignerPanel::ShowSetting(const std::string& name) {
  for (const DesignedSetting& setting : DesignedSettings()) {
    if (name != setting.name) continue;
    if (auto prop = browser_->Sheet().Properties(Variant(name))) prop->SetValue(setting.get(designed_.Sheet()));
  }
}

void DesignerPanel::OpenImageListPage() {
  // The panel is the dialog's parent, so an open dialog goes when the panel does; otherwise it
  // deletes itself on closing, and no pointer to it is kept. Each call makes a new dialog.
  auto* dialog = new ImageListPageDialog(designed_.SheetRef(), this);
  dialog->setAttribute(Qt::WA_DeleteOnClose);
  // The image list is no setting the control announces.
  connect(dialog, &ImageListPageDialog::applied, this, [this] { ShowSetting("ImageList"); });
  // Unlike exec, show returns at once, so the dialog must live on the heap and the sheet stays
  // usable while it is open.
  dialog->show();
}

}  // namespace demo
