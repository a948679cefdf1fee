// Host code that re-enters the sheet from the events it raises, and from the
// events pumped while rows are added: every such call ends, changes no other
// object's row and leaves rows that show their objects.
#include <memory>
#include <string>
#include <vector>

#include "error_number.h"
#include "platform/controls/image_list.h"
#include "platform/system/picture.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

class HostReentryTest : public SheetTest {
 protected:
  // Every row shows nothing or an object whose Row it is, and every object of
  // the model has a row that shows it, captioned.
  void ExpectRowsShowTheModel() {
    int32_t objects = 0;
    for (int32_t row = 0; row < grid().Rows(); ++row) {
      ObjectRef object = sheet->GetRowObject(row);
      if (!object) continue;
      ++objects;
      const auto* prop = dynamic_cast<const TProperty*>(object.get());
      const auto* category = dynamic_cast<const TCategory*>(object.get());
      ASSERT_EQ(prop ? prop->Row() : category->Row(), row);
    }
    int32_t modelled = 0;
    for (const auto& category : categories()) {
      ASSERT_EQ(sheet->GetRowObject(category->Row()), category) << category->Caption();
      ++modelled;
      for (const auto& prop : *category->Properties()) {
        ASSERT_EQ(sheet->GetRowObject(prop->Row()), prop) << prop->Caption();
        EXPECT_EQ(Cell(prop->Row(), NameColumn), sheet->IndentCaption(prop->Caption()));
        ++modelled;
      }
    }
    EXPECT_EQ(objects, modelled);
  }
};

TEST_F(HostReentryTest, DisplayHandlerThatClearsOrRemovesWhatIsBeingPainted) {
  const struct {
    const char* name;
    std::function<void()> act;
    int32_t categoriesLeft;
  } cases[] = {
      {"clears the sheet", [this] { sheet->Clear(); }, 0},
      {"clears the categories", [this] { categories().Clear(); }, 0},
      {"removes the category painted", [this] { categories().Remove(Variant("First")); }, 1},
      {"replaces its property list",
       [this] { categories().Item(Variant("First"))->SetProperties(std::make_shared<TProperties>()); }, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sheet->Clear();
    auto first = AddCategory("First");
    for (int i = 0; i < 8; ++i) first->Properties()->Add("Custom " + std::to_string(i), Variant(), psCustom);
    AddCategory("Second")->Properties()->Add("Plain", 1);
    first.reset();
    bool acted = false;
    host.onGetDisplayString = [&](const PropertyRef&, std::string& text, bool&) {
      text = "custom";
      if (acted) return;
      acted = true;
      c.act();
    };
    sheet->Refresh();
    host.onGetDisplayString = nullptr;
    EXPECT_TRUE(acted);
    EXPECT_EQ(categories().Count(), c.categoriesLeft);
    sheet->Refresh();
    ExpectRowsShowTheModel();
  }
}

TEST_F(HostReentryTest, HandlersThatChangeWhatTheyAreAskedAboutEnd) {
  auto category = AddCategory("C");
  auto custom = category->Properties()->Add("Custom", Variant(), psCustom);
  auto other = category->Properties()->Add("Other", 1);
  int asked = 0;
  const struct {
    const char* name;
    std::function<void()> inDisplayHandler;
  } cases[] = {
      {"sets its Value", [&] { custom->SetValue(Variant(asked)); }},
      {"sets its Format", [&] { custom->SetFormat("CustomDisplay"); }},
      {"sets another property that sets it back",
       [&] {
         other->SetFormat("CustomDisplay");
         other->SetValue(Variant(asked));
       }},
      {"rebuilds the sheet", [&] { sheet->Refresh(); }},
      {"asks for the value cell again", [&] { sheet->ValueChanged(custom, custom->Row()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    asked = 0;
    host.onGetDisplayString = [&](const PropertyRef& prop, std::string& text, bool&) {
      text = prop->Caption() + " shown";
      if (++asked > 50) throw std::runtime_error("the sheet asks again and again");
      if (prop == custom) c.inDisplayHandler();
      if (prop == other) custom->SetValue(Variant(-asked));
    };
    custom->SetValue(Variant(int16_t{7}));
    sheet->Refresh();
    host.onGetDisplayString = nullptr;
    EXPECT_LT(asked, 10);
    EXPECT_EQ(Cell(custom->Row(), ValueColumn), "Custom shown");
    other->SetFormat("");
    ExpectRowsShowTheModel();
  }
}

TEST_F(HostReentryTest, HideControlsHandlerThatReentersEnds) {
  auto category = AddCategory("C");
  auto prop = category->Properties()->Add("Width", 1);
  int raised = 0;
  const struct {
    const char* name;
    std::function<void()> act;
  } cases[] = {
      {"rebuilds", [&] { sheet->Refresh(); }},
      {"sets a value", [&] { prop->SetValue(Variant(raised)); }},
      {"switches the view", [&] { sheet->SetShowCategories(sheet->ShowCategories()); }},
      {"lays out", [&] { sheet->SetNameWidth(1000); }},
      {"changes the border", [&] { sheet->SetBorderStyle(psBorderSingle); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    raised = 0;
    host.onHideControls = [&] {
      if (++raised > 200) throw std::runtime_error("HideControls without end");
      c.act();
    };
    sheet->Refresh();
    prop->SetValue(Variant(int16_t{2}));
    grid().UserClick(prop->Row(), ValueColumn);
    host.onHideControls = nullptr;
    EXPECT_GT(raised, 0);
    EXPECT_LT(raised, 20);
    prop->SetValue(Variant(int16_t{3}));
    EXPECT_EQ(Cell(prop->Row(), ValueColumn), "3");
    ExpectRowsShowTheModel();
  }
}

// HideControls is raised while an add has filed its object but not yet given
// it a row.
TEST_F(HostReentryTest, HideControlsHandlerThatChangesTheSheetDuringAnAdd) {
  // Sorted by name, a property comes first, where the new category's Row points.
  sheet->SetShowCategories(false);
  auto first = AddCategory("Zeta");
  auto width = first->Properties()->Add("Alpha", 1);
  host.onHideControls = [&] {
    host.onHideControls = nullptr;
    first->Properties()->Add("Height", 2);
    sheet->Refresh();
  };
  AddCategory("Second");
  EXPECT_GT(grid().RowHeight(width->Row()), 0) << "the rebuild hid another object's row";
  ExpectRowsShowTheModel();

  host.onHideControls = [&] {
    host.onHideControls = nullptr;
    first->SetProperties(std::make_shared<TProperties>());
  };
  const int32_t count = sheet->PropertyCount();
  const auto added = first->Properties()->Add("Depth", 3);
  EXPECT_EQ(added->ParentHandle(), 0u) << "a property in no list is attached";
  EXPECT_EQ(sheet->PropertyCount(), count + 1);
  ExpectRowsShowTheModel();
}

TEST_F(HostReentryTest, HideControlsHandlerThatAddsToTheSameList) {
  auto category = AddCategory("C");
  host.onHideControls = [&] {
    const auto list = category->Properties();  // the handler is dropped next
    host.onHideControls = nullptr;
    list->Add("Inner", 1);
  };
  const auto outer = category->Properties()->Add("Outer", 2);
  const auto inner = sheet->Properties(Variant("Inner"));
  ASSERT_NE(inner, nullptr);
  EXPECT_EQ(sheet->Properties(Variant("Outer")), outer);
  EXPECT_EQ(sheet->PropertyCount(), 2);
  EXPECT_EQ(outer->ParentHandle(), category->Handle());
  EXPECT_EQ(inner->ParentHandle(), category->Handle());
  ExpectRowsShowTheModel();
}

// The sheet files an added property under the caption it has once the
// HideControls handler is done with it, not the one Add was given.
TEST_F(HostReentryTest, HideControlsHandlerThatRenamesThePropertyBeingAdded) {
  auto first = AddCategory("First");
  auto second = AddCategory("Second");
  first->Properties()->Add("Taken", 1);
  const auto renameTo = [&](const char* caption) {
    host.onHideControls = [&, caption] {
      // The handler is dropped next: what it needs is taken first.
      const auto fresh = second->Properties()->Item(Variant("Fresh"));
      const std::string renamed = caption;
      host.onHideControls = nullptr;
      fresh->SetCaption(renamed);
    };
  };

  renameTo("TAKEN");
  EXPECT_EQ(ErrorNumberOf([&] { second->Properties()->Add("Fresh", 2); }), kErrKeyInUse);
  EXPECT_EQ(sheet->Properties(Variant("Taken"))->Parent(), first);

  renameTo("Renamed");
  const auto added = second->Properties()->Add("Fresh", 3);
  EXPECT_EQ(sheet->Properties(Variant("renamed")), added);
  EXPECT_EQ(sheet->Properties(Variant("Fresh")), nullptr);
  // The caption Add was given stays free for another property.
  const auto again = first->Properties()->Add("fresh", 4);
  EXPECT_EQ(sheet->Properties(Variant("Fresh")), again);
  ExpectRowsShowTheModel();
}

TEST_F(HostReentryTest, OnClearHandlerThatClearsAgainEnds) {
  AddCategory("C")->Properties()->Add("Width", 1);
  host.onClear = [&] {
    if (host.clears > 20) throw std::runtime_error("OnClear without end");
    sheet->Clear();
    AddCategory("Refilled")->Properties()->Add("Again", 2);
  };
  sheet->Clear();
  host.onClear = nullptr;
  EXPECT_EQ(host.clears, 1);
  EXPECT_EQ(categories().Count(), 1);
  ExpectRowsShowTheModel();
}

TEST_F(HostReentryTest, CategoryEventHandlerThatTogglesAgainEnds) {
  auto category = AddCategory("C");
  category->Properties()->Add("Width", 1);
  int raised = 0;
  host.onCategoryEvent = [&] {
    if (++raised > 20) throw std::runtime_error("category events without end");
    sheet->ToggleCategory();
  };
  grid().UserClick(category->Row(), MarginColumn);
  host.onCategoryEvent = nullptr;
  EXPECT_EQ(raised, 1);
  EXPECT_FALSE(category->Expanded());
}

// Events pumped while a row is added: the new object is on the sheet from the
// moment its row exists.
TEST_F(HostReentryTest, EventsPumpedWhileAddingSeeTheNewRow) {
  WindowSystem& windows = container->Windows();
  auto list = std::make_shared<ImageList>(16, 16);
  list->Add(std::make_shared<Picture>(16, 16, 0xFF0000FF));
  sheet->SetImageList(Variant(list));
  sheet->SetCollapsedImage(1);
  sheet->SetExpandedImage(1);
  auto open = AddCategory("Open");
  open->Properties()->Add("Omega", 0);
  auto closed = AddCategory("Closed", false);
  closed->Properties()->Add("Hidden", 2);
  // A paint arrives during every add, and one host Add is queued on the way:
  // each new row is appended after the closed category's and sorted before it.
  bool queued = false;
  windows.SetPumpHook([&] {
    sheet->RebuildAtNextPaint();
    sheet->UserControl_Paint();
    if (!queued && open->Properties()->Count() == 3) {
      queued = true;
      windows.Post([&] { open->Properties()->Add("Queued", 0); });
    }
  });
  for (const char* caption : {"Zeta", "Mu", "Epsilon", "Beta", "Alpha"}) open->Properties()->Add(caption, 1);
  windows.SetPumpHook(nullptr);
  EXPECT_TRUE(queued);
  EXPECT_EQ(open->Properties()->Count(), 7);
  ExpectRowsShowTheModel();
  grid().UserClick(closed->Row(), MarginColumn);
  ASSERT_TRUE(closed->Expanded());
  std::vector<std::string> names;
  for (int32_t row = 0; row < grid().Rows(); ++row) {
    if (grid().RowHeight(row) > 0) names.push_back(Cell(row, NameColumn).substr(sheet->IndentBlanks().size()));
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Open", "Alpha", "Beta", "Epsilon", "Mu", "Omega", "Queued", "Zeta",
                                               "Closed", "Hidden"}));
  // A new category's row takes its picture when it is added, not at the next rebuild.
  auto late = AddCategory("Late", false);
  EXPECT_NE(Style(late->Row(), NameColumn).picture, nullptr);
}

TEST_F(HostReentryTest, ListReplacedWhileAddPumpsEvents) {
  auto category = AddCategory("C");
  auto first = category->Properties()->Add("First", 1);
  auto fresh = std::make_shared<TProperties>();
  bool replaced = false;
  container->Windows().SetPumpHook([&] {
    if (replaced) return;
    replaced = true;
    category->SetProperties(fresh);  // the list being added to goes
  });
  auto added = category->Properties()->Add("Second", 2);
  container->Windows().SetPumpHook(nullptr);
  EXPECT_TRUE(replaced);
  EXPECT_EQ(category->Properties(), fresh);
  EXPECT_EQ(added->Parent(), nullptr) << "its list left the category";
  sheet->Refresh();
  ExpectRowsShowTheModel();
  category->Properties()->Add("Third", 3);
  ExpectRowsShowTheModel();
}

}  // namespace
}  // namespace propsheet::testing
