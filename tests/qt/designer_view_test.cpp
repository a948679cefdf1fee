// The demo's designer view: a properties window with every setting of the
// designed sheet, edits that go through the sheet's setters, and the
// image-list property page opened from it.
#include <QApplication>
#include <QPushButton>
#include <set>

#include "design/image_list_page.h"
#include "designer_view.h"
#include "qt/image_list_page_dialog.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// Shows a designed sheet and its properties panel side by side in one form and checks that they
// stay in step. Edits enter through the panel's browser, itself a property sheet, and are checked
// on the designed sheet; changes made on the sheet or through the image-list page are checked back
// in the browser. The panel's note signals are collected in a list, where a refused edit leaves
// its error.
class DesignerViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A fixed locale keeps number and text conversion the same on every machine.
    Locale::SetCurrent(Locale::FromName("en-US"));
    PropertySheetWidget::Options options;
    options.designer = true;
    designed = new PropertySheetWidget(options, &form);
    panel = new demo::DesignerPanel(*designed, &form);
    panel->setGeometry(360, 0, 360, 600);
    designed->setGeometry(0, 0, 360, 600);
    QObject::connect(panel, &demo::DesignerPanel::note, [this](const QString& line) { notes << line; });
    form.resize(720, 600);
    form.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    QApplication::processEvents();
  }
  TPropertySheet& browser() { return panel->Browser().Sheet(); }
  // Commits a value in the browser's row of a setting, as an edit does.
  void Edit(const std::string& setting, const Variant& value) {
    panel->Browser().PaintNow();
    // UpdateProperty takes a value but no property, so the click must first select the setting's
    // row.
    browser().fGrid()->UserClick(browser().Properties(Variant(setting))->Row(), NameColumn);
    browser().UpdateProperty(value, true);
  }

  QWidget form;
  PropertySheetWidget* designed;
  demo::DesignerPanel* panel;
  QStringList notes;
};

TEST_F(DesignerViewTest, ListsEverySettingOfTheControlWithItsDescription) {
  const std::set<std::string> expected{
      "Appearance", "BorderStyle", "EffectStyle", "AllowEmptyValues", "AutoSelect", "Enabled",
      "ExpandableCategories", "Redraw", "RequiresEnter", "ShowToolTips", "BackColor", "CatBackColor",
      "CatForeColor", "ForeColor", "GridColor", "SelBackColor", "SelForeColor", "CatFont", "Font",
      "DescriptionHeight", "ItemHeight", "NameWidth", "ShowCategories", "ShowDescription", "ShowToolbar",
      "CollapsedImage", "ExpandedImage", "ImageList", "Version"};
  // A set ignores order and category, and comparing the whole of it catches an extra setting as
  // well as a missing one.
  std::set<std::string> listed;
  for (const auto& category : *browser().Categories()) {
    for (const auto& prop : *category->Properties()) {
      listed.insert(prop->Caption());
      EXPECT_FALSE(prop->Description().empty()) << prop->Caption();
    }
  }
  EXPECT_EQ(listed, expected);
  EXPECT_EQ(browser().Properties(Variant("Version"))->Value().ToString(), designed->Sheet().Version());
  EXPECT_TRUE(browser().Properties(Variant("Version"))->ReadOnly());
}

TEST_F(DesignerViewTest, EditsGoThroughTheSheetsSetters) {
  // The value goes in as text, as typed, and must reach the setter as the number 1500.
  Edit("NameWidth", Variant("1500"));
  EXPECT_EQ(designed->Sheet().NameWidth(), 1500);
  Edit("Appearance", Variant(int32_t{0}));
  EXPECT_EQ(designed->Sheet().Appearance(), psFlat);

  Edit("NameWidth", Variant("-5"));  // refused by the setter: nothing changes
  EXPECT_EQ(designed->Sheet().NameWidth(), 1500);
  // The browser's row must agree with the sheet and not keep the refused -5.
  EXPECT_EQ(browser().Properties(Variant("NameWidth"))->Value().ToSingle(), 1500);
  ASSERT_FALSE(notes.isEmpty());
  EXPECT_TRUE(notes.last().contains("error 380")) << notes.last().toStdString();

  // A change the sheet makes itself shows in the browser.
  designed->Sheet().SetShowCategories(false);
  EXPECT_FALSE(browser().Properties(Variant("ShowCategories"))->Value().ToBoolean());
}

TEST_F(DesignerViewTest, TheImageListPageChoosesAListOfTheForm) {
  // click() has to return while the dialog is still open, because the test goes on to drive the
  // dialog itself.
  panel->findChild<QPushButton*>("openImageListPage")->click();
  auto* dialog = panel->findChild<ImageListPageDialog*>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog));
  // Asserted before the click below, which needs item 2 to exist.
  ASSERT_EQ(dialog->Page().cmbImageList.ListCount(), 3);
  dialog->Page().cmbImageList.UserClickItem(2);
  dialog->Page().txtExpandedImage.SetText("1");
  // The checks that follow trace the choice from the page to the sheet and on to the browser's
  // rows, where the typed "1" has become an integer.
  ASSERT_TRUE(dialog->Apply());
  EXPECT_EQ(designed->Sheet().ImageListName(), "ImageList2");
  EXPECT_EQ(browser().Properties(Variant("ImageList"))->Value().ToString(), "ImageList2");
  EXPECT_EQ(browser().Properties(Variant("ExpandedImage"))->Value().ToInteger(), 1);
  dialog->close();
}

}  // namespace
}  // namespace propsheet::testing
