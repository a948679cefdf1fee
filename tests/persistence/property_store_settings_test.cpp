// The settings in the container's property store: initial settings, reading
// them back, the order and types of writing them, and the designer's sample.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "error_number.h"
#include "model/categories.h"
#include "model/category.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/system/container.h"
#include "platform/grid/grid.h"
#include "platform/controls/label.h"
#include "platform/values/locale.h"
#include "platform/controls/picture_box.h"
#include "platform/system/property_store.h"
#include "platform/controls/toolbar.h"
#include "sheet/property_sheet.h"

namespace propsheet {
namespace {

// Notes every write: the name, the kind of value and the kind of default.
class RecordingStore : public MemoryPropertyStore {
 public:
  // Keeps the kinds and not the values, because the order and the types of the writes are what the
  // test compares.
  struct Write {
    std::string name;
    VarType value;
    VarType defaultValue;
  };
  // Records the call before handing it to the base store, so settings that the store then drops as
  // defaults are listed too. Passing it on keeps Contains usable afterwards.
  void WriteProperty(std::string_view name, const Variant& value, const Variant& defaultValue) override {
    writes.push_back({std::string(name), value.Type(), defaultValue.Type()});
    MemoryPropertyStore::WriteProperty(name, value, defaultValue);
  }
  std::vector<Write> writes;
};

class StoreSettingsTest : public ::testing::Test {
 protected:
  // Sets the locale before each test, so that no result depends on the one the machine runs with.
  void SetUp() override { Locale::SetCurrent(Locale::FromName("en-US")); }

  // A sheet sited in its own container, not yet given its settings.
  struct Instance {
    // Declared before the sheet, so it is destroyed after it: members go in reverse order.
    std::shared_ptr<HeadlessContainer> container = std::make_shared<HeadlessContainer>();
    std::shared_ptr<TPropertySheet> sheet;
    // Mode and size are in place before the sheet is created and sited. The test then starts the
    // sheet with either InitNew or Load, and the 6000 height comes back in the layout checks.
    explicit Instance(bool userMode = true) {
      container->SetUserMode(userMode);
      container->ResizeControl(4800, 6000);
      sheet = TPropertySheet::Create(container);
      container->Site(*sheet);
    }
  };
};

// Every setting that a store keeps, as the sheet reports it.
std::vector<std::string> Settings(const TPropertySheet& s) {
  // Fonts are compared by name, size and boldness, so two separate font objects with the same
  // attributes count as equal.
  auto font = [](const FontRef& f) { return f->Name() + ";" + std::to_string(f->Size()) + ";" + std::to_string(f->Bold()); };
  // Follows the order of the keys in the write test below, with Enabled first, and adds Redraw,
  // which is not among the keys written.
  return {std::to_string(s.Enabled()),           font(s.GetFont()),
          std::to_string(s.AllowEmptyValues()),  std::to_string(s.AutoSelect()),
          std::to_string(s.ExpandableCategories()), std::to_string(s.NameWidth()),
          std::to_string(s.RequiresEnter()),     std::to_string(s.ShowCategories()),
          std::to_string(s.ShowToolTips()),      std::to_string(s.CatBackColor()),
          std::to_string(s.CatForeColor()),      std::to_string(s.SelBackColor()),
          std::to_string(s.SelForeColor()),      std::to_string(s.BackColor()),
          std::to_string(s.ForeColor()),         std::to_string(s.GridColor()),
          font(s.GetCatFont()),                  std::to_string(s.ExpandedImage()),
          std::to_string(s.CollapsedImage()),    std::to_string(s.Appearance()),
          std::to_string(s.BorderStyle()),       std::to_string(s.ItemHeight()),
          std::to_string(s.DescriptionHeight()), std::to_string(s.ShowDescription()),
          std::to_string(s.ShowToolbar()),       std::to_string(s.EffectStyle()),
          std::to_string(s.Redraw())};
}

TEST_F(StoreSettingsTest, EmptyStoreReadsLikeInitialSettings) {
  Instance fresh, loaded;
  // Both sheets get the same leftovers before they start, so the checks below can show which way
  // of starting clears them.
  for (Instance* i : {&fresh, &loaded}) {
    i->sheet->lblStatusHeadLine()->SetCaption("Old title");
    i->sheet->tbrSort()->SetPressed("sort", true);
  }
  fresh.container->InitNew();
  // With nothing stored, each setting falls back to the default passed along with the read, and
  // those defaults must agree with the ones InitNew sets.
  MemoryPropertyStore empty;
  loaded.container->Load(empty);

  EXPECT_EQ(Settings(*loaded.sheet), Settings(*fresh.sheet));
  EXPECT_EQ(Settings(*fresh.sheet)[0], "1");
  EXPECT_EQ(fresh.sheet->DescriptionHeight(), 1000);
  EXPECT_EQ(fresh.sheet->CatBackColor(), 0x00FFC080);
  // The differences: the pane's texts stay; the button is pressed because
  // ShowToolbar defaults to True.
  EXPECT_EQ(fresh.sheet->lblStatusHeadLine()->Caption(), "");
  // InitNew clears the pane's title, while loading does not touch it.
  EXPECT_EQ(loaded.sheet->lblStatusHeadLine()->Caption(), "Old title");
  EXPECT_TRUE(fresh.sheet->tbrSort()->Pressed("prop"));
  EXPECT_TRUE(loaded.sheet->tbrSort()->Pressed("prop"));
  EXPECT_EQ(loaded.sheet->fGrid()->ColWidth(MarginColumn), 18 * 15);
  // Applying settings during a load must not be reported to the container as changes to them.
  EXPECT_TRUE(loaded.container->ChangedProperties().empty());
}

TEST_F(StoreSettingsTest, StoredValuesAreApplied) {
  MemoryPropertyStore store;
  // Each value is written with a default that differs from it, because the store drops a value
  // equal to its default and the load would then find nothing.
  store.WriteProperty("ShowCategories", Variant(false), Variant(int16_t{1}));
  store.WriteProperty("ShowToolbar", Variant(false), Variant(true));
  store.WriteProperty("DescriptionHeight", Variant(2500.0f), Variant(int16_t{1000}));
  store.WriteProperty("CatBackColor", Variant(int32_t{255}), Variant(int32_t{0}));
  Instance i;
  // Pressed before the load, to show that hiding the toolbar leaves the state of its buttons
  // alone.
  i.sheet->tbrSort()->SetPressed("prop", true);
  i.container->Load(store);

  EXPECT_FALSE(i.sheet->ShowCategories());
  // Without categories the margin column closes to 0; with the default settings it is 18 * 15 =
  // 270 wide.
  EXPECT_EQ(i.sheet->fGrid()->ColWidth(MarginColumn), 0);
  EXPECT_TRUE(i.sheet->tbrSort()->Pressed("prop"));  // a hidden toolbar keeps its buttons
  EXPECT_FALSE(i.sheet->tbrSort()->Visible());
  EXPECT_EQ(i.sheet->CatBackColor(), 255);
  EXPECT_EQ(i.sheet->DescriptionHeight(), 2500);
  // The pane sits at the bottom of the 6000 high control, so a stored height of 2500 puts its top
  // at 3500. A height applied only after the first layout would leave it elsewhere.
  EXPECT_EQ(i.sheet->picStatus()->Top(), 6000 - 2500);  // the first layout used it
  // The hidden toolbar takes up no room, so the grid starts at the top edge.
  EXPECT_EQ(i.sheet->fGrid()->Top(), 0);
}

TEST_F(StoreSettingsTest, StoredFontsThatAreNoFontsAreRefused) {
  // Text is a type mismatch; Nothing is refused as the setters refuse it.
  const struct {
    const char* key;
    Variant stored;
    int32_t error;
  } cases[] = {
      {"Font", Variant("Arial"), kErrTypeMismatch},
      {"CatFont", Variant("Arial"), kErrTypeMismatch},
      {"Font", Variant(ObjectRef()), kErrObjectNotSet},
      {"CatFont", Variant(ObjectRef()), kErrObjectNotSet},
  };
  // Each case has its own store and sheet, so a load that broke off cannot affect the next one.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.key);
    MemoryPropertyStore store;
    store.WriteProperty(c.key, c.stored, Variant());
    Instance i;
    try {
      i.container->Load(store);
      // Reached only if the load raises nothing, which would otherwise pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), c.error);
    }
  }
}

// Cut to 16 bits, 65536 would become 0, 65537 would become 1 and 65544 would become 8, and so
// might pass as small settings. BorderStyle 2 needs no cutting and is still refused. For the
// sizes, NaN, infinity, negative and very large values all raise the same error.
TEST_F(StoreSettingsTest, StoredSettingsOutOfRangeAreRefused) {
  // Read whole and checked, never cut to 16 bits first: 65536 is not 0.
  const struct {
    const char* key;
    Variant stored;
  } cases[] = {
      {"BorderStyle", Variant(int32_t{65536})},  {"BorderStyle", Variant(int32_t{65537})},
      {"BorderStyle", Variant(int32_t{2})},      {"Appearance", Variant(int32_t{65537})},
      {"ItemHeight", Variant(int32_t{65544})},   {"ExpandedImage", Variant(int32_t{-65536})},
      {"CollapsedImage", Variant(int32_t{1 << 20})}, {"NameWidth", Variant(1e30f)},
      {"NameWidth", Variant(std::numeric_limits<float>::quiet_NaN())}, {"NameWidth", Variant(-1.0f)},
      {"DescriptionHeight", Variant(std::numeric_limits<float>::infinity())},
      {"DescriptionHeight", Variant(3e9f)},
  };
  for (const auto& c : cases) {
    // Adds the stored number to the trace, since several cases share a key.
    SCOPED_TRACE(::testing::Message() << c.key << " " << c.stored.ToDouble());
    MemoryPropertyStore store;
    store.WriteProperty(c.key, c.stored, Variant());
    Instance i;
    EXPECT_EQ(ErrorNumberOf([&] { i.container->Load(store); }), kErrInvalidPropertyValue);
  }
}

TEST_F(StoreSettingsTest, WriteStoresEveryKeyInOrderWithItsType) {
  Instance i;
  // Starts from the defaults, which the checks on kept and dropped settings further down rely on.
  i.container->InitNew();
  RecordingStore store;
  i.container->Save(store);

  const std::vector<std::pair<std::string, VarType>> expected = {
      {"Enabled", VarType::Boolean},         {"Font", VarType::Object},
      {"AllowEmptyValues", VarType::Boolean}, {"AutoSelect", VarType::Boolean},
      {"ExpandableCategories", VarType::Boolean}, {"NameWidth", VarType::Single},
      {"RequiresEnter", VarType::Boolean},   {"ShowCategories", VarType::Boolean},
      {"ShowToolTips", VarType::Boolean},    {"CatBackColor", VarType::Long},
      {"CatForeColor", VarType::Long},       {"SelBackColor", VarType::Long},
      {"SelForeColor", VarType::Long},       {"BackColor", VarType::Long},
      {"ForeColor", VarType::Long},          {"GridColor", VarType::Long},
      {"CatFont", VarType::Object},          {"ExpandedImage", VarType::Integer},
      {"CollapsedImage", VarType::Integer},  {"Appearance", VarType::Integer},
      {"BorderStyle", VarType::Long},        {"ItemHeight", VarType::Integer},
      {"DescriptionHeight", VarType::Single}, {"ShowDescription", VarType::Boolean},
      {"ShowToolbar", VarType::Boolean},     {"EffectStyle", VarType::Long},
  };
  // Stops the test if the counts differ, because the loop indexes both lists together.
  ASSERT_EQ(store.writes.size(), expected.size());
  for (size_t k = 0; k < expected.size(); ++k) {
    EXPECT_EQ(store.writes[k].name, expected[k].first);
    EXPECT_EQ(store.writes[k].value, expected[k].second) << expected[k].first;
  }
  // The value is a Boolean but its default is the Integer 1. The two do not count as equal, so the
  // store keeps Enabled even when it is unchanged. ShowToolbar has a Boolean default and is
  // dropped.
  EXPECT_EQ(store.writes[0].defaultValue, VarType::Integer);   // Enabled: Integer 1
  EXPECT_EQ(store.writes[24].defaultValue, VarType::Boolean);  // ShowToolbar: True

  // A store that drops defaults keeps the six Booleans with default 1 and
  // drops the settings still at their defaults.
  for (const char* kept : {"Enabled", "AllowEmptyValues", "AutoSelect", "ExpandableCategories", "ShowCategories",
                           "ShowDescription"}) {
    EXPECT_TRUE(store.Contains(kept)) << kept;
  }
  // These match their defaults in kind as well as in value, so the store leaves them out and a
  // later load has to supply the same defaults again.
  for (const char* dropped : {"NameWidth", "RequiresEnter", "ShowToolTips", "ExpandedImage", "CollapsedImage",
                              "EffectStyle", "ShowToolbar"}) {
    EXPECT_FALSE(store.Contains(dropped)) << dropped;
  }
}

TEST_F(StoreSettingsTest, WrittenSettingsReadBack) {
  Instance first;
  first.container->InitNew();
  // Changes a few settings of different kinds: a Single, two enums, a height and a font. The rest
  // stay at their defaults, so the round trip covers stored and dropped settings together.
  first.sheet->SetNameWidth(1750);
  first.sheet->SetEffectStyle(psSmooth);
  first.sheet->SetBorderStyle(psBorderNone);
  first.sheet->SetDescriptionHeight(1400);
  first.sheet->SetCatFont(std::make_shared<Font>("Georgia", 11, true));
  MemoryPropertyStore store;
  first.container->Save(store);

  Instance second;
  // The second sheet is started by Load alone. InitNew and Load are alternatives, and neither
  // needs the other first.
  second.container->Load(store);
  EXPECT_EQ(Settings(*second.sheet), Settings(*first.sheet));
}

TEST_F(StoreSettingsTest, FontsFromTheAmbientFontAreSeparateCopies) {
  Instance i;
  i.container->InitNew();
  const FontRef font = i.sheet->GetFont(), catFont = i.sheet->GetCatFont();
  // Compares the objects, not their attributes: the sheet's two fonts must not be one shared font.
  ASSERT_NE(font, catFont);
  EXPECT_TRUE(font->SameAttributes(*i.container->AmbientFont()));
  // A shared object would show the new size in the category font or in the container's ambient
  // font as well.
  font->SetSize(20);
  EXPECT_NE(catFont->Size(), 20);
  EXPECT_NE(i.container->AmbientFont()->Size(), 20);
}

TEST_F(StoreSettingsTest, DesignerShowsASampleAndARunningHostNothing) {
  // Runs both ways of starting, since the sample has to appear after InitNew and after a load from
  // an empty store.
  for (bool viaStore : {false, true}) {
    SCOPED_TRACE(viaStore);
    Instance designer(false);
    designer.container->SetDisplayName("Sheet7");
    MemoryPropertyStore store;
    viaStore ? designer.container->Load(store) : designer.container->InitNew();
    TCategories& categories = *designer.sheet->Categories();
    ASSERT_EQ(categories.Count(), 1);
    EXPECT_EQ(categories.Item(Variant(int32_t{1}))->Caption(), "TPropertySheet");
    auto name = designer.sheet->Properties(Variant("(Name)"));
    auto selected = designer.sheet->Properties(Variant("Selected"));
    // Both lookups must succeed before the rows are used below.
    ASSERT_TRUE(name && selected);
    // The "(Name)" row shows the display name that the container was given before the start.
    EXPECT_EQ(designer.sheet->fGrid()->TextMatrix(name->Row(), ValueColumn), "Sheet7");
    EXPECT_EQ(designer.sheet->fGrid()->TextMatrix(selected->Row(), ValueColumn), "Value");
    EXPECT_TRUE(selected->Selected());
    EXPECT_EQ(designer.sheet->PropertyCount(), 2);

    // Takes the same path with user mode on: no category and no grid row may appear.
    Instance running(true);
    viaStore ? running.container->Load(store) : running.container->InitNew();
    EXPECT_EQ(running.sheet->Categories()->Count(), 0);
    EXPECT_EQ(running.sheet->fGrid()->Rows(), 0);
  }
}

}  // namespace
}  // namespace propsheet
