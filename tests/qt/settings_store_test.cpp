// Settings through a QSettings file: what one sheet writes, another reads
// back; defaults stay out of the file; unreadable values give the default.
#include <QTemporaryDir>

#include "platform/system/colors.h"
#include "platform/values/locale.h"
#include "qt/settings_property_store.h"
#include "qt_fixture.h"

namespace propsheet::testing {
namespace {

// GoogleTest builds a new fixture for each test, so each gets its own temporary directory and
// starts without a sheet.ini.
class SettingsStoreTest : public ::testing::Test {
 protected:
  // QSettings cannot be copied; returning the temporary directly works because it is constructed
  // in the caller's variable.
  QSettings Settings() { return QSettings(dir.filePath("sheet.ini"), QSettings::IniFormat); }
  QTemporaryDir dir;
};

TEST_F(SettingsStoreTest, SettingsWrittenByOneSheetAreReadByTheNext) {
  {
    // The inner scope destroys the first widget and its QSettings before the second sheet reads,
    // so the values must come from what was written.
    PropertySheetWidget first;
    TPropertySheet& sheet = first.Sheet();
    sheet.SetCatBackColor(0x00123456);
    sheet.SetShowToolbar(false);
    sheet.SetEnabled(false);
    sheet.SetNameWidth(1234.5f);
    sheet.SetFont(std::make_shared<Font>("DejaVu Sans", 11, true));
    QSettings settings = Settings();
    first.WriteProperties(settings);
  }
  QSettings settings = Settings();
  // The first sheet wrote without naming a group, so this name has to match the default group of
  // WriteProperties.
  SettingsPropertyStore store(settings, QStringLiteral("PropertySheet"));
  Locale::SetCurrent(Locale::FromName("de-DE"));  // the file's numbers do not depend on the locale
  PropertySheetWidget::Options options;
  options.savedSettings = &store;
  PropertySheetWidget second(options);
  // The current locale is shared by the whole process, so it goes back to the en-US set in main
  // before other tests run.
  Locale::SetCurrent(Locale::FromName("en-US"));
  const TPropertySheet& sheet = second.Sheet();
  EXPECT_EQ(sheet.CatBackColor(), 0x00123456);
  EXPECT_FALSE(sheet.ShowToolbar());
  EXPECT_FALSE(sheet.Enabled());
  EXPECT_FLOAT_EQ(sheet.NameWidth(), 1234.5f);
  EXPECT_EQ(sheet.GetFont()->Name(), "DejaVu Sans");
  EXPECT_DOUBLE_EQ(sheet.GetFont()->Size(), 11);
  EXPECT_TRUE(sheet.GetFont()->Bold());
  // Not set on the first sheet, so it reads as its default, true.
  EXPECT_TRUE(sheet.ShowDescription());
}

TEST_F(SettingsStoreTest, DefaultsStayOutOfTheFile) {
  PropertySheetWidget fresh;
  QSettings settings = Settings();
  fresh.WriteProperties(settings, QStringLiteral("Sheet1"));
  settings.beginGroup(QStringLiteral("Sheet1"));
  const QStringList keys = settings.childKeys();
  // These settings still have their default values in a fresh widget, and WriteProperties leaves
  // such keys out.
  for (const char* name : {"ShowToolbar", "NameWidth", "DescriptionHeight", "SelBackColor"}) {
    EXPECT_FALSE(keys.contains(QLatin1String(name))) << name;
  }
  // A widget starts in system colours, not the stored defaults: the next sheet reads them back.
  EXPECT_EQ(settings.value(QStringLiteral("BackColor")).toLongLong(), SystemColorValue(kColorWindow));
  // The font is stored as a subgroup with keys of its own, not as a single value.
  EXPECT_TRUE(settings.childGroups().contains(QStringLiteral("Font")));
}

TEST_F(SettingsStoreTest, ValuesThatDoNotReadAsTheirKindGiveTheDefault) {
  QSettings settings = Settings();
  settings.setValue(QStringLiteral("S/Height"), QStringLiteral("tall"));
  settings.setValue(QStringLiteral("S/Width"), 1234.5);
  settings.setValue(QStringLiteral("S/Visible"), QStringLiteral("false"));
  SettingsPropertyStore store(settings, QStringLiteral("S"));
  // The kind of the default decides how the stored text is read: "tall" is no Long, so the caller
  // gets 1000.
  EXPECT_EQ(store.ReadProperty("Height", Variant(int32_t{1000})).AsLong(), 1000);
  // An Integer default does not narrow a stored number: 1234.5 keeps its fraction.
  EXPECT_DOUBLE_EQ(store.ReadProperty("Width", Variant(int16_t{0})).ToDouble(), 1234.5);
  EXPECT_FALSE(store.ReadProperty("Visible", Variant(int16_t{1})).ToBoolean());
  EXPECT_EQ(store.ReadProperty("Missing", Variant("x")).AsString(), "x");
}

}  // namespace
}  // namespace propsheet::testing
