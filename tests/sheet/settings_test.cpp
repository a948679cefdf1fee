// The public settings: the container hears each change by name, and each
// setter repaints, rebuilds or lays out what it should.
#include <functional>
#include <limits>

#include "platform/base/errors.h"
#include "platform/controls/image_list.h"
#include "platform/system/picture.h"
#include "platform/controls/picture_box.h"
#include "platform/controls/toolbar.h"
#include "sheet/sheet_fixture.h"
#include "error_number.h"

namespace propsheet::testing {
namespace {

// Tests here call setters on a sheet in a headless container and check what comes out: names
// announced to the container, HideControls events counted by the host, and styles and sizes read
// back from the grid. Fill is not part of SetUp, so a test that needs rows calls it and may
// configure the sheet first. It makes an open category with two properties and a closed one with a
// single property, so that repaints can be checked on a collapsed row too. The test of
// announcement order builds its own sheet, because it needs a container that calls back.
class SettingsTest : public SheetTest {
 protected:
  void Fill() {
    general = AddCategory("General");
    width = general->Properties()->Add("Width", 10);
    height = general->Properties()->Add("Height", 20);
    other = AddCategory("Other", false);
    hidden = other->Properties()->Add("Hidden", 1);
  }
  std::shared_ptr<TCategory> general, other;
  std::shared_ptr<TProperty> width, height, hidden;
};

// The cases share one sheet, so an early setting such as Enabled false stays in force for the
// later ones. ShowCategories is set to the value it already has, which means the announcement is
// expected even without a change of value.
TEST_F(SettingsTest, EverySetterNotifiesTheContainerByName) {
  Fill();
  const struct {
    const char* name;
    std::function<void(TPropertySheet&)> set;
  } cases[] = {
      {"EffectStyle", [](TPropertySheet& s) { s.SetEffectStyle(psSmooth); }},
      {"Appearance", [](TPropertySheet& s) { s.SetAppearance(psFlat); }},
      {"BorderStyle", [](TPropertySheet& s) { s.SetBorderStyle(psBorderNone); }},
      {"DescriptionHeight", [](TPropertySheet& s) { s.SetDescriptionHeight(1200); }},
      {"Enabled", [](TPropertySheet& s) { s.SetEnabled(false); }},
      {"Font", [](TPropertySheet& s) { s.SetFont(std::make_shared<Font>("Arial", 10)); }},
      {"AllowEmptyValues", [](TPropertySheet& s) { s.SetAllowEmptyValues(false); }},
      {"AutoSelect", [](TPropertySheet& s) { s.SetAutoSelect(false); }},
      {"ExpandableCategories", [](TPropertySheet& s) { s.SetExpandableCategories(false); }},
      {"NameWidth", [](TPropertySheet& s) { s.SetNameWidth(1200); }},
      {"RequiresEnter", [](TPropertySheet& s) { s.SetRequiresEnter(true); }},
      {"ShowCategories", [](TPropertySheet& s) { s.SetShowCategories(true); }},
      {"ShowToolTips", [](TPropertySheet& s) { s.SetShowToolTips(true); }},
      {"ShowDescription", [](TPropertySheet& s) { s.SetShowDescription(false); }},
      {"ShowToolbar", [](TPropertySheet& s) { s.SetShowToolbar(false); }},
      {"CatBackColor", [](TPropertySheet& s) { s.SetCatBackColor(1); }},
      {"CatForeColor", [](TPropertySheet& s) { s.SetCatForeColor(2); }},
      {"SelBackColor", [](TPropertySheet& s) { s.SetSelBackColor(3); }},
      {"SelForeColor", [](TPropertySheet& s) { s.SetSelForeColor(4); }},
      {"BackColor", [](TPropertySheet& s) { s.SetBackColor(5); }},
      {"ForeColor", [](TPropertySheet& s) { s.SetForeColor(6); }},
      {"GridColor", [](TPropertySheet& s) { s.SetGridColor(7); }},
      {"CatFont", [](TPropertySheet& s) { s.SetCatFont(std::make_shared<Font>("Arial", 9, true)); }},
      {"ExpandedImage", [](TPropertySheet& s) { s.SetExpandedImage(1); }},
      {"ItemHeight", [](TPropertySheet& s) { s.SetItemHeight(4); }},
      {"CollapsedImage", [](TPropertySheet& s) { s.SetCollapsedImage(2); }},
  };
  for (const auto& c : cases) {
    // Starting from an empty record makes the comparison exact: a missing, repeated or additional
    // announcement fails the case.
    container->ClearRecords();
    c.set(*sheet);
    EXPECT_EQ(container->ChangedProperties(), std::vector<std::string>{c.name});
  }
  // Redraw is the exception among the setters: turning it off and on again announces nothing.
  container->ClearRecords();
  sheet->SetRedraw(false);
  sheet->SetRedraw(true);
  EXPECT_TRUE(container->ChangedProperties().empty());
}

// A container that lets a test look at the sheet when a change is announced.
struct SnoopingContainer : HeadlessContainer {
  std::function<void()> onChanged;
  void PropertyChanged(std::string_view name) override {
    // The change is recorded before the callback runs, so a callback can already find it in the
    // container's records.
    HeadlessContainer::PropertyChanged(name);
    if (onChanged) onChanged();
  }
};

// A reading is taken before the setter runs, again inside the announcement and, where the change
// should come later, once more after the setter returns. Comparing them shows which side of the
// announcement the work falls on.
TEST_F(SettingsTest, ContainerHearsOfAChangeBeforeTheRepaint) {
  // CatFont announces after writing the category cells, BorderStyle after
  // hiding the editors; every other setter announces before it repaints,
  // rebuilds or lays out (each of which hides the editors first).
  auto snoop = std::make_shared<SnoopingContainer>();
  auto s = TPropertySheet::Create(snoop);
  snoop->Site(*s);
  snoop->InitNew();
  snoop->ResizeControl(4800, 6000);
  RecordingHost h;
  s->SetHostEvents(&h);
  auto cat = s->Categories()->Add("General", Variant::Missing(), "", true);
  auto prop = cat->Properties()->Add("Width", 10);
  Grid& g = *s->fGrid();
  // The click highlights the Width row. The selection colours can then be read from its name cell,
  // and ForeColor is read from the value cell instead.
  g.UserClick(prop->Row(), NameColumn);
  // The row is looked up at each call, because a switch of view can move an item to another row.
  auto cell = [&](const auto& item, int32_t col) { return g.CellStyleAt(item->Row(), col); };

  // The order matters, since all cases act on one sheet: DescriptionHeight runs while the pane is
  // still shown, and ShowDescription hides it afterwards. Colours, sizes and counts are all
  // returned as double so that one comparison serves every case.
  const struct {
    const char* name;
    std::function<void()> set;
    std::function<double()> observe;  // what the setter's repaint changes
    // True where the observed value already differs inside the announcement. For Font that value
    // is the size of the container surface's font, not anything painted in the grid.
    bool changedAtNotice;
    // The number of HideControls events between the start of the setter and its announcement. For
    // the two image settings the same counter is also the observed value, so it must rise only
    // after the announcement.
    int hidesAtNotice;
  } cases[] = {
      {"CatBackColor", [&] { s->SetCatBackColor(0x123456); }, [&] { return cell(cat, NameColumn).backColor; }, false, 0},
      {"CatForeColor", [&] { s->SetCatForeColor(0x123457); }, [&] { return cell(cat, NameColumn).foreColor; }, false, 0},
      {"BackColor", [&] { s->SetBackColor(0x00EEEEEE); }, [&] { return g.BackColor(); }, false, 0},
      {"ForeColor", [&] { s->SetForeColor(0x000080); }, [&] { return cell(prop, ValueColumn).foreColor; }, false, 0},
      {"SelBackColor", [&] { s->SetSelBackColor(0x0000FF); }, [&] { return cell(prop, NameColumn).backColor; }, false, 0},
      {"SelForeColor", [&] { s->SetSelForeColor(0x00FF00); }, [&] { return cell(prop, NameColumn).foreColor; }, false, 0},
      {"GridColor", [&] { s->SetGridColor(0x00FF0000); }, [&] { return g.GridColor(); }, false, 0},
      {"CatFont", [&] { s->SetCatFont(std::make_shared<Font>("Georgia", 14)); },
       [&] { return cell(cat, NameColumn).fontSize.value_or(0); }, true, 0},
      {"Font", [&] { s->SetFont(std::make_shared<Font>("Arial", 13)); },
       [&] { return snoop->Surface().GetFont()->Size(); }, true, 0},
      {"NameWidth", [&] { s->SetNameWidth(1500); }, [&] { return g.ColWidth(NameColumn); }, false, 0},
      {"DescriptionHeight", [&] { s->SetDescriptionHeight(2000); }, [&] { return s->picStatus()->Top(); }, false, 0},
      {"ShowDescription", [&] { s->SetShowDescription(false); }, [&] { return g.Height(); }, false, 0},
      {"ShowToolbar", [&] { s->SetShowToolbar(false); }, [&] { return g.Top(); }, false, 0},
      {"ShowCategories", [&] { s->SetShowCategories(false); }, [&] { return g.ColWidth(MarginColumn); }, false, 0},
      {"ExpandedImage", [&] { s->SetExpandedImage(1); }, [&] { return h.hideControls; }, false, 0},
      {"CollapsedImage", [&] { s->SetCollapsedImage(2); }, [&] { return h.hideControls; }, false, 0},
      {"BorderStyle", [&] { s->SetBorderStyle(psBorderNone); }, [&] { return g.BorderStyle(); }, true, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const double before = c.observe();
    const int hidesBefore = h.hideControls;
    bool noticed = false, changed = false;
    // No case expects -1, so a count that was never taken cannot pass for a real one.
    int hides = -1;
    snoop->onChanged = [&] {
      noticed = true;
      changed = c.observe() != before;
      hides = h.hideControls - hidesBefore;
    };
    c.set();
    // The callback refers to locals of this loop pass, so it is removed before they go out of
    // scope, and before the assertion below can leave the test.
    snoop->onChanged = nullptr;
    ASSERT_TRUE(noticed);
    EXPECT_EQ(changed, c.changedAtNotice);
    EXPECT_EQ(hides, c.hidesAtNotice);
    // Without this check a setter that did nothing would pass, as its value would also be
    // unchanged at the announcement.
    if (!c.changedAtNotice) {
      EXPECT_NE(c.observe(), before) << "the setter changed nothing to observe";
    }
  }
  // The host sink was declared after the sheet and is destroyed before it, so the sheet must let
  // go of it first.
  s->SetHostEvents(nullptr);
}

TEST_F(SettingsTest, RedrawFalseFreezesPaintingThroughManyAdds) {
  WindowSystem& windows = container->Windows();
  int paints = 0;
  // Two things count as a paint: a grid update while painting is not suspended, and the release of
  // the window lock. Updates made under the lock add nothing by themselves.
  grid().Updated.Connect([&](const GridUpdate&) {
    if (!windows.IsPaintSuspended(grid().GetWindow())) ++paints;
  });
  windows.LockChanged.Connect([&] {
    if (!windows.LockedWindow()) ++paints;  // what was frozen is painted on release
  });

  sheet->SetRedraw(false);
  auto category = AddCategory("Many");
  // Adding 100 gives captions P100 to P149, all of equal length, so their text order matches their
  // numeric order.
  for (int i = 0; i < 50; ++i) category->Properties()->Add("P" + std::to_string(100 + i), i);
  EXPECT_EQ(paints, 0);
  sheet->SetRedraw(true);
  // The fifty adds and the category together cost one paint, the one made when the lock is
  // released.
  EXPECT_EQ(paints, 1);
  EXPECT_EQ(windows.LockedWindow(), nullptr);

  paints = 0;  // with Redraw True every add shows
  category->Properties()->Add("Another", 1);
  EXPECT_GT(paints, 0);
}

TEST_F(SettingsTest, FontsOfNoneAreRefusedBeforeAnythingIsStored) {
  Fill();
  const FontRef font = sheet->GetFont(), catFont = sheet->GetCatFont();
  container->ClearRecords();
  for (auto set : {&TPropertySheet::SetFont, &TPropertySheet::SetCatFont}) {
    try {
      (sheet.get()->*set)(nullptr);
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrObjectNotSet);
    }
  }
  EXPECT_EQ(sheet->GetFont(), font);
  EXPECT_EQ(sheet->GetCatFont(), catFont);
  EXPECT_TRUE(container->ChangedProperties().empty());
  // A repaint after the refusals shows that the sheet still has fonts it can work with.
  EXPECT_NO_THROW(sheet->Refresh());
}

TEST_F(SettingsTest, SettingsOutOfTheirRangeAreRefusedBeforeAnythingChanges) {
  Fill();
  // A known width is set before the records are cleared and the hides counted, so its own effects
  // do not disturb the checks below.
  sheet->SetNameWidth(900);
  container->ClearRecords();
  const int hidesBefore = host.hideControls;
  // Cut to 16 bits, 65537 would become 1 and 65536 would become 0, so the range check must see the
  // full value. NaN compares false with everything, so a test for negative widths alone would let
  // it through.
  const std::function<void()> refused[] = {
      [&] { sheet->SetBorderStyle(static_cast<psBorderStyle>(2)); },
      [&] { sheet->SetBorderStyle(static_cast<psBorderStyle>(65537)); },
      [&] { sheet->SetAppearance(static_cast<psAppearanceSettings>(65536)); },
      [&] { sheet->SetNameWidth(-1); },
      [&] { sheet->SetNameWidth(std::numeric_limits<float>::infinity()); },
      [&] { sheet->SetNameWidth(std::numeric_limits<float>::quiet_NaN()); },
  };
  for (const auto& set : refused) EXPECT_EQ(ErrorNumberOf(set), kErrInvalidPropertyValue);
  EXPECT_EQ(sheet->BorderStyle(), psBorderSingle);
  EXPECT_EQ(sheet->Appearance(), ps3D);
  EXPECT_EQ(sheet->NameWidth(), 900);
  EXPECT_EQ(host.hideControls, hidesBefore);
  EXPECT_TRUE(container->ChangedProperties().empty());
}

TEST_F(SettingsTest, CatBackColorPaintsCategoriesAndPropertyMargins) {
  Fill();
  sheet->SetCatBackColor(0x123456);
  for (int32_t col : {MarginColumn, NameColumn, ValueColumn}) EXPECT_EQ(Style(general->Row(), col).backColor, 0x123456);
  // Only the margin cell of a property row takes the category colour, on the collapsed row as
  // well; the name cell keeps its own.
  EXPECT_EQ(Style(width->Row(), MarginColumn).backColor, 0x123456);
  EXPECT_EQ(Style(hidden->Row(), MarginColumn).backColor, 0x123456);
  EXPECT_NE(Style(width->Row(), NameColumn).backColor, 0x123456);
}

TEST_F(SettingsTest, BackColorRepaintsPropertyRowsButNotTheHighlightLater) {
  Fill();
  grid().UserClick(width->Row(), NameColumn);
  sheet->SetBackColor(0x00EEEEEE);
  EXPECT_EQ(grid().BackColor(), 0x00EEEEEE);
  EXPECT_EQ(grid().BackColorBkg(), 0x00EEEEEE);
  // The Width row is highlighted at this point, yet its name cell takes the new colour too: the
  // repaint covers the highlight until Hilite puts it back.
  for (int32_t col : {MarginColumn, NameColumn, ValueColumn}) {
    EXPECT_EQ(Style(width->Row(), col).backColor, 0x00EEEEEE);
    EXPECT_EQ(Style(hidden->Row(), col).backColor, 0x00EEEEEE);  // collapsed rows too
  }
  EXPECT_EQ(Style(general->Row(), NameColumn).backColor, sheet->CatBackColor());
  sheet->Hilite(width->Row());
  EXPECT_EQ(Style(width->Row(), NameColumn).backColor, sheet->SelBackColor());
}

TEST_F(SettingsTest, ForeColorRepaintsPropertyTextOnly) {
  Fill();
  sheet->SetForeColor(0x00000080);
  EXPECT_EQ(Style(height->Row(), NameColumn).foreColor, 0x00000080);
  EXPECT_EQ(Style(height->Row(), ValueColumn).foreColor, 0x00000080);
  EXPECT_EQ(Style(general->Row(), NameColumn).foreColor, sheet->CatForeColor());
}

TEST_F(SettingsTest, CatFontGoesOntoCategoryCells) {
  Fill();
  sheet->SetCatFont(std::make_shared<Font>("Georgia", 12, true, true));
  for (int32_t col : {NameColumn, ValueColumn}) {
    const CellStyle& style = Style(general->Row(), col);
    EXPECT_EQ(style.fontName, "Georgia");
    EXPECT_EQ(style.fontSize, 12.0f);
    EXPECT_EQ(style.fontBold, true);
    EXPECT_EQ(style.fontItalic, true);
    // Underline was not requested, and the cell must state that as false.
    EXPECT_EQ(style.fontUnderline, false);
  }
  EXPECT_EQ(grid().RowHeight(general->Row()), sheet->TextRowHeight(false));
}

TEST_F(SettingsTest, CategoryPicturesFollowExpandedAndCollapsedImage) {
  auto images = std::make_shared<ImageList>(16, 16);
  images->Add(std::make_shared<Picture>(16, 16, 0xFFFF0000u), "open");
  images->Add(std::make_shared<Picture>(16, 16, 0xFF0000FFu), "shut");
  // The image list is in place before the categories exist, while the two image numbers are set
  // afterwards and must reach categories already in the sheet.
  sheet->SetImageList(Variant(ObjectRef(images)));
  Fill();
  sheet->SetExpandedImage(1);
  sheet->SetCollapsedImage(2);
  EXPECT_EQ(general->Image().ToInteger(), 1);
  EXPECT_EQ(other->Image().ToInteger(), 2);
  EXPECT_NE(Style(general->Row(), NameColumn).picture, nullptr);

  // ToggleCategory takes no argument and acts on the highlighted item, so the closed category is
  // highlighted first.
  sheet->Hilite(other->Row());
  sheet->ToggleCategory();  // opening a category shows the expanded picture
  EXPECT_EQ(other->Image().ToInteger(), 1);
}

TEST_F(SettingsTest, HiddenToolbarKeepsItsButtonUntilShownAgain) {
  sheet->SetShowToolbar(false);
  sheet->SetShowCategories(false);
  // Switching the view while the toolbar is hidden leaves the old button pressed, and showing the
  // toolbar does not correct it. The button changes only when ShowCategories is set again, even to
  // the same value.
  EXPECT_TRUE(sheet->tbrSort()->Pressed("prop"));
  sheet->SetShowToolbar(true);
  EXPECT_TRUE(sheet->tbrSort()->Pressed("prop"));
  sheet->SetShowCategories(false);
  EXPECT_TRUE(sheet->tbrSort()->Pressed("sort"));
}

TEST_F(SettingsTest, DescriptionHeightResizesThePane) {
  const double gridHeight = grid().Height();
  sheet->SetDescriptionHeight(2000);
  EXPECT_EQ(sheet->DescriptionHeight(), 2000);
  EXPECT_EQ(sheet->picStatus()->Height(), 2000);
  // The grid gives up exactly what the pane gains. The 1000 relies on the pane starting at 1000:
  // 2000 - 1000 = 1000.
  EXPECT_EQ(grid().Height(), gridHeight - 1000);
}

TEST_F(SettingsTest, GridColorAndBorderStyleGoToTheGrid) {
  sheet->SetGridColor(0x00FF0000);
  EXPECT_EQ(grid().GridColor(), 0x00FF0000);
  sheet->SetBorderStyle(psBorderNone);
  EXPECT_EQ(grid().BorderStyle(), 0);
  EXPECT_EQ(sheet->BorderStyle(), psBorderNone);
  // The sheet reports the window of the container's surface as its own handle.
  EXPECT_EQ(sheet->hwnd(), container->Surface().hwnd());
}

}  // namespace
}  // namespace propsheet::testing
