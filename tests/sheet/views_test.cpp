// Opening and closing categories, the user's gestures on category rows, the
// smooth animation, and switching between the categorized and alphabetical
// views.
#include <functional>
#include <vector>

#include "error_number.h"
#include "platform/base/errors.h"
#include "platform/controls/image_list.h"
#include "platform/controls/toolbar.h"
#include "platform/system/font.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

class ViewsTest : public SheetTest {
 protected:
  void SetUp() override {
    SheetTest::SetUp();
    open = AddCategory("Open");
    a = open->Properties()->Add("A1", 1);
    b = open->Properties()->Add("A2", 2);
    closed = AddCategory("Closed", false);
    c = closed->Properties()->Add("C1", 3);
    host.log.clear();
  }
  std::shared_ptr<Picture> Expander(const TCategory& category) {
    return Style(category.Row(), MarginColumn).picture;
  }
  std::shared_ptr<Picture> Std(const char* key) { return sheet->StdImages()->PictureOf(Variant(key)); }
  int32_t Height(const TProperty& prop) { return grid().RowHeight(prop.Row()); }
  std::vector<std::string> Log() { return host.log; }
  // The log without HideControls, which the grid's own cursor moves add.
  std::vector<std::string> CategoryEvents() {
    std::vector<std::string> events;
    for (const auto& e : host.log) {
      if (e != "HideControls") events.push_back(e);
    }
    return events;
  }

  std::shared_ptr<TCategory> open, closed;
  std::shared_ptr<TProperty> a, b, c;
};

TEST_F(ViewsTest, ExpanderClickTogglesACategory) {
  grid().UserClick(open->Row(), MarginColumn);
  EXPECT_FALSE(open->Expanded());
  EXPECT_EQ(Height(*a), 0);
  EXPECT_EQ(Height(*b), 0);
  EXPECT_EQ(Expander(*open), Std("plus"));

  grid().UserClick(open->Row(), MarginColumn);
  EXPECT_TRUE(open->Expanded());
  EXPECT_EQ(Height(*a), sheet->TextRowHeight(true));
  EXPECT_EQ(Expander(*open), Std("minus"));
  EXPECT_EQ(sheet->SelectedItem(), open);
}

TEST_F(ViewsTest, ClickOnTheNameDoesNotToggle) {
  grid().UserClick(open->Row(), NameColumn);
  EXPECT_TRUE(open->Expanded());
  EXPECT_EQ(sheet->SelectedItem(), open);
}

TEST_F(ViewsTest, ClickOnANotYetSelectedExpanderRaisesEventsInOrder) {
  // The row change highlights the category and hides the editors; the click
  // opens it, and the closing layout hides the editors once more.
  grid().UserClick(closed->Row(), MarginColumn);
  EXPECT_EQ(Log(), (std::vector<std::string>{"HideControls", "CategoryExpanded", "HideControls"}));
  EXPECT_TRUE(closed->Expanded());
}

TEST_F(ViewsTest, VetoedCollapseChangesNothing) {
  grid().UserClick(open->Row(), NameColumn);
  host.vetoCategory = true;
  host.log.clear();
  grid().UserClick(open->Row(), MarginColumn);
  EXPECT_EQ(Log(), std::vector<std::string>{"CategoryCollapsed"});
  EXPECT_TRUE(open->Expanded());
  EXPECT_EQ(Expander(*open), Std("minus"));
  EXPECT_GT(Height(*a), 0);
}

TEST_F(ViewsTest, DoubleClicks) {
  grid().UserClick(closed->Row(), NameColumn);
  host.log.clear();
  grid().UserDblClick(closed->Row(), NameColumn);  // the click selects, the double click opens
  EXPECT_TRUE(closed->Expanded());
  EXPECT_EQ(CategoryEvents(), std::vector<std::string>{"CategoryExpanded"});

  host.log.clear();
  grid().UserDblClick(closed->Row(), MarginColumn);  // the click closes, the double click opens again
  EXPECT_TRUE(closed->Expanded());
  EXPECT_EQ(CategoryEvents(), (std::vector<std::string>{"CategoryCollapsed", "CategoryExpanded"}));
}

TEST_F(ViewsTest, ArrowKeysCloseAndOpenTheSelectedCategory) {
  grid().UserClick(open->Row(), NameColumn);
  grid().UserKeyDown(kKeyLeft);
  EXPECT_FALSE(open->Expanded());
  grid().UserKeyDown(kKeyLeft);  // already closed
  grid().UserKeyDown(kKeyRight);
  EXPECT_TRUE(open->Expanded());
  EXPECT_EQ(CategoryEvents(), (std::vector<std::string>{"CategoryCollapsed", "CategoryExpanded"}));
}

TEST_F(ViewsTest, FixedCategoriesIgnoreEveryGesture) {
  sheet->SetExpandableCategories(false);
  grid().UserClick(open->Row(), NameColumn);
  host.log.clear();
  grid().UserClick(open->Row(), MarginColumn);
  grid().UserDblClick(open->Row(), NameColumn);
  grid().UserKeyDown(kKeyLeft);
  grid().UserClick(closed->Row(), NameColumn);
  host.log.clear();
  grid().UserKeyDown(kKeyRight);
  EXPECT_TRUE(open->Expanded());
  EXPECT_FALSE(closed->Expanded());
  EXPECT_TRUE(Log().empty());
}

TEST_F(ViewsTest, SmoothAnimationStepsTheRowHeights) {
  sheet->SetEffectStyle(psSmooth);
  WindowSystem& windows = container->Windows();
  windows.SetTickCount(1000);  // each run of the pump moves the clock on
  const int32_t h = sheet->TextRowHeight(true);
  std::vector<int32_t> heights;
  windows.SetPumpHook([&] { heights.push_back(grid().RowHeight(c->Row())); });

  grid().UserClick(closed->Row(), NameColumn);
  heights.clear();
  grid().UserKeyDown(kKeyRight);
  std::vector<int32_t> expected;
  for (int32_t v = 0; v <= h; v += 15) expected.push_back(v);
  EXPECT_EQ(heights, expected);
  EXPECT_EQ(grid().RowHeight(c->Row()), h);

  heights.clear();
  grid().UserKeyDown(kKeyLeft);
  expected.clear();
  for (int32_t v = h; v >= 0; v -= 15) expected.push_back(v);
  EXPECT_EQ(heights, expected);
  EXPECT_EQ(grid().RowHeight(c->Row()), 0);
}

TEST_F(ViewsTest, AnimatedRowsMoveOneAfterTheOtherAndEndExactly) {
  WindowSystem& windows = container->Windows();
  windows.SetTwipsPerPixel(12, 12);  // a screen of 120 dots per inch
  sheet->Refresh();
  const int32_t h = sheet->TextRowHeight(true);
  ASSERT_NE(h % 15, 0);  // the last step falls short of the target
  sheet->SetEffectStyle(psSmooth);
  windows.SetTickCount(1000);
  std::vector<std::pair<int32_t, int32_t>> heights;  // (A1, A2) at each pause
  windows.SetPumpHook([&] { heights.emplace_back(Height(*a), Height(*b)); });
  grid().UserClick(open->Row(), NameColumn);

  const int32_t start = Height(*a);
  ASSERT_EQ(Height(*b), start);
  heights.clear();
  grid().UserKeyDown(kKeyLeft);  // the last property first
  std::vector<std::pair<int32_t, int32_t>> expected;
  for (int32_t v = start; v >= 0; v -= 15) expected.emplace_back(start, v);
  for (int32_t v = start; v >= 0; v -= 15) expected.emplace_back(v, 0);
  EXPECT_EQ(heights, expected);
  EXPECT_EQ(Height(*a), 0);

  heights.clear();
  grid().UserKeyDown(kKeyRight);  // the first property first
  expected.clear();
  for (int32_t v = 0; v <= h; v += 15) expected.emplace_back(v, 0);
  for (int32_t v = 0; v <= h; v += 15) expected.emplace_back(h, v);
  EXPECT_EQ(heights, expected);
  EXPECT_EQ(Height(*a), h);
  EXPECT_EQ(Height(*b), h);
}

TEST_F(ViewsTest, HostClearingDuringTheAnimationEndsItSafely) {
  sheet->SetEffectStyle(psSmooth);
  container->Windows().SetTickCount(1000);
  grid().UserClick(open->Row(), NameColumn);
  bool cleared = false;
  container->Windows().SetPumpHook([&] {
    if (!cleared) {
      cleared = true;
      sheet->Clear();
    }
  });
  EXPECT_NO_THROW(grid().UserKeyDown(kKeyLeft));
  EXPECT_EQ(grid().Rows(), 0);
  EXPECT_EQ(categories().Count(), 0);
}

TEST_F(ViewsTest, AlphabeticalViewSortsAllPropertiesByName) {
  auto more = AddCategory("More");
  auto zeta = more->Properties()->Add("Zeta", 1);
  auto alpha = more->Properties()->Add("alpha", 2);
  auto beta = closed->Properties()->Add("Beta", 3);
  sheet->SetShowCategories(false);

  std::vector<std::string> shown;
  for (int32_t row = 0; row < grid().Rows(); ++row) {
    if (grid().RowHeight(row) > 0) shown.push_back(Cell(row, NameColumn));
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"A1", "A2", "alpha", "Beta", "C1", "Zeta"}));
  EXPECT_EQ(Cell(zeta->Row(), NameColumn), "Zeta");
  EXPECT_EQ(Cell(beta->Row(), NameColumn), "Beta");
  EXPECT_EQ(Height(*c), sheet->TextRowHeight(false));
  EXPECT_EQ(grid().RowHeight(open->Row()), 0);
  EXPECT_EQ(Expander(*open), nullptr);
}

TEST_F(ViewsTest, SwitchingBackRestoresCategoriesAndOrder) {
  sheet->SetShowCategories(false);
  sheet->SetShowCategories(true);
  EXPECT_EQ(open->Row(), 0);
  EXPECT_EQ(a->Row(), 1);
  EXPECT_EQ(b->Row(), 2);
  EXPECT_EQ(closed->Row(), 3);
  EXPECT_EQ(c->Row(), 4);
  EXPECT_EQ(Height(*c), 0);
  EXPECT_EQ(Expander(*closed), Std("plus"));
  EXPECT_EQ(Expander(*open), Std("minus"));
  EXPECT_EQ(grid().ColWidth(MarginColumn), 18 * 15);
}

TEST_F(ViewsTest, HighlightFollowsItsItemAcrossASwitch) {
  grid().UserClick(b->Row(), NameColumn);
  const int32_t cursorRow = grid().Row();
  sheet->SetShowCategories(false);
  EXPECT_EQ(sheet->SelectedItem(), b);
  EXPECT_EQ(sheet->SelectedRow(), b->Row());
  EXPECT_EQ(grid().Row(), cursorRow);  // the cursor keeps its row number
}

TEST_F(ViewsTest, ViewSwitchRaisesHideControlsTwiceAndPressesItsButton) {
  sheet->SetShowCategories(false);
  EXPECT_EQ(Log(), (std::vector<std::string>{"HideControls", "HideControls"}));
  EXPECT_TRUE(sheet->tbrSort()->Pressed("sort"));

  sheet->tbrSort()->UserClickButton("prop");
  EXPECT_TRUE(sheet->ShowCategories());
  EXPECT_TRUE(sheet->tbrSort()->Pressed("prop"));
  EXPECT_EQ(a->Row(), 1);

  // Setting the current value runs the same steps again.
  sheet->tbrSort()->SetPressed("sort", true);
  host.log.clear();
  sheet->SetShowCategories(true);
  EXPECT_TRUE(sheet->tbrSort()->Pressed("prop"));
  EXPECT_EQ(Log(), (std::vector<std::string>{"HideControls", "HideControls"}));
}

TEST_F(ViewsTest, RemovedSelectedCategoryIsLeftAlone) {
  // Neither Clear nor Remove moves the selection, so the highlighted item can
  // be a category that is no longer part of the sheet; the host is not given it.
  grid().UserClick(open->Row(), NameColumn);
  categories().Remove(Variant(int32_t{1}));
  host.log.clear();
  EXPECT_NO_THROW(grid().UserClick(grid().Row(), MarginColumn));  // the current cell: no row change
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  EXPECT_NO_THROW(grid().UserKeyDown(kKeyLeft));
  EXPECT_TRUE(open->Expanded());
  EXPECT_EQ(Expander(*closed), Std("plus"));
  EXPECT_EQ(CategoryEvents(), std::vector<std::string>{});

  sheet->Clear();
  EXPECT_NO_THROW(grid().UserKeyDown(kKeyRight));
  EXPECT_NO_THROW(grid().UserKeyDown(kKeyLeft));
  EXPECT_EQ(CategoryEvents(), std::vector<std::string>{});
}

TEST_F(ViewsTest, HostClearingInACategoryEventEndsTheGestureSafely) {
  for (bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smooth" : "normal");
    sheet->SetEffectStyle(smooth ? psSmooth : psNormal);
    auto category = AddCategory("Cleared");
    category->Properties()->Add("P", 1);
    grid().UserClick(category->Row(), NameColumn);
    host.onCategoryEvent = [&] { sheet->Clear(); };
    EXPECT_EQ(ErrorNumberOf([&] { grid().UserKeyDown(kKeyLeft); }), 0);
    host.onCategoryEvent = nullptr;
    EXPECT_EQ(grid().Rows(), 0);
    EXPECT_TRUE(category->Expanded()) << "a category no longer shown keeps its state";
  }
}

TEST_F(ViewsTest, NoCategoryTogglesInTheAlphabeticalView) {
  grid().UserClick(open->Row(), NameColumn);
  sheet->SetShowCategories(false);
  host.log.clear();
  grid().UserKeyDown(kKeyLeft);
  grid().UserKeyDown(kKeyRight);
  sheet->fGrid_DblClick();
  sheet->ToggleCategory();
  EXPECT_TRUE(open->Expanded());
  EXPECT_FALSE(closed->Expanded());
  for (const std::string& event : Log()) EXPECT_EQ(event.find("Category"), std::string::npos) << event;
  EXPECT_GT(Height(*a), 0);
  EXPECT_GT(Height(*c), 0);
}

// A rebuild leaves the rows of a closed category as they were; whatever it
// would have painted differently (here the indent an image list asks for)
// shows as soon as the rows do.
TEST_F(ViewsTest, RowsOfAClosedCategoryAreCurrentWhenTheyShow) {
  const struct {
    const char* name;
    std::function<void()> show;
  } reveals[] = {
      {"opened", [this] { sheet->ExpandCategory(closed); }},
      {"opened smoothly",
       [this] {
         sheet->SetEffectStyle(psSmooth);
         sheet->ExpandCategory(closed);
       }},
      {"alphabetical view", [this] { sheet->SetShowCategories(false); }},
      {"rebuilt in the alphabetical view",
       [this] {
         sheet->SetShowCategories(false);
         sheet->SetFont(std::make_shared<Font>("Arial", 20));  // fewer blanks span the picture
         sheet->Refresh();
       }},
  };
  for (const auto& reveal : reveals) {
    SCOPED_TRACE(reveal.name);
    closed->SetExpanded(true);
    sheet->SetShowCategories(true);
    sheet->SetEffectStyle(psNormal);
    sheet->SetFont(std::make_shared<Font>("Arial", 8));
    sheet->SetImageList(Variant());
    sheet->Refresh();
    ASSERT_EQ(Cell(c->Row(), NameColumn), "C1");
    closed->SetExpanded(false);

    sheet->SetImageList(Variant(std::make_shared<ImageList>(16, 16)));
    sheet->Refresh();
    reveal.show();
    ASSERT_GT(Height(*c), 0);
    ASSERT_NE(sheet->IndentCaption("C1"), "C1");
    EXPECT_EQ(Cell(c->Row(), NameColumn), sheet->IndentCaption("C1"));
  }
}

// A host may switch the view while it decides on a category: the alphabetical
// view toggles no category, so the gesture ends there and every property shows.
TEST_F(ViewsTest, AViewSwitchInACategoryEventEndsTheToggle) {
  for (bool expanding : {false, true}) {
    SCOPED_TRACE(expanding ? "expanding" : "collapsing");
    sheet->SetShowCategories(true);
    const auto& category = expanding ? closed : open;
    grid().UserClick(category->Row(), NameColumn);
    host.onCategoryEvent = [&] { sheet->SetShowCategories(false); };
    grid().UserKeyDown(expanding ? kKeyRight : kKeyLeft);
    host.onCategoryEvent = nullptr;
    EXPECT_EQ(category->Expanded(), !expanding);
    for (const auto& prop : {a, b, c}) EXPECT_GT(Height(*prop), 0) << prop->Caption();
    EXPECT_EQ(Expander(*category), nullptr);
  }
}

// A host that opens the category itself while it is asked, with or without a
// rebuild, sees it open with its rows shown.
TEST_F(ViewsTest, AHostThatOpensTheCategoryInItsEventSeesItOpen) {
  for (bool rebuild : {false, true}) {
    SCOPED_TRACE(rebuild ? "and rebuilds" : "only sets Expanded");
    closed->SetExpanded(false);
    sheet->Refresh();
    grid().UserClick(closed->Row(), NameColumn);
    host.onCategoryEvent = [&] {
      closed->SetExpanded(true);
      if (rebuild) sheet->Refresh();
    };
    grid().UserKeyDown(kKeyRight);
    host.onCategoryEvent = nullptr;
    EXPECT_TRUE(closed->Expanded());
    EXPECT_EQ(Height(*c), sheet->TextRowHeight(true));
    EXPECT_EQ(Expander(*closed), Std("minus"));
  }
}

// The host's display handler may add to the category while its rows are
// painted for opening: the new row opens with the others.
TEST_F(ViewsTest, APropertyAddedWhileTheRowsArePaintedOpensWithThem) {
  c->SetFormat("CustomDisplay");
  std::shared_ptr<TProperty> added;
  host.onGetDisplayString = [&](const PropertyRef&, std::string&, bool&) {
    if (!added) added = closed->Properties()->Add("C2", 4);
  };
  sheet->ExpandCategory(closed);
  host.onGetDisplayString = nullptr;
  ASSERT_TRUE(added);
  EXPECT_TRUE(closed->Expanded());
  EXPECT_EQ(Height(*c), sheet->TextRowHeight(true));
  EXPECT_EQ(Height(*added), sheet->TextRowHeight(true));
}

TEST_F(ViewsTest, AnimationStepsEndAcrossTheTickCountWrap) {
  sheet->SetEffectStyle(psSmooth);
  WindowSystem& windows = container->Windows();
  int pumped = 0;
  windows.SetPumpHook([&] {
    if (++pumped > 10000) throw std::runtime_error("a step waits for the tick count to come round again");
  });
  for (uint32_t start : {0xFFFFFFFFu, 0xFFFFFFFEu, 0u}) {
    windows.SetTickCount(start);
    pumped = 0;
    sheet->Pause(0);
    EXPECT_EQ(pumped, 1) << start;
  }
  windows.SetTickCount(0xFFFFFFF0u);
  grid().UserClick(open->Row(), NameColumn);
  grid().UserKeyDown(kKeyLeft);
  EXPECT_EQ(Height(*a), 0);
  EXPECT_EQ(Height(*b), 0);
}

TEST_F(ViewsTest, RowsOfHugeFontsKeepOneHeight) {
  // A category font larger than a cell takes is refused before it is stored.
  const FontRef before = sheet->GetCatFont();
  EXPECT_EQ(ErrorNumberOf([&] { sheet->SetCatFont(std::make_shared<Font>("Verdana", 2049)); }),
            kErrInvalidPropertyValue);
  EXPECT_EQ(sheet->GetCatFont(), before);
  auto catFont = std::make_shared<Font>("Verdana", 1800);
  ASSERT_EQ(ErrorNumberOf([&] { sheet->SetCatFont(catFont); }), 0);
  // Fonts the host grows afterwards (they are shared) give rows that stop at
  // the tallest row; the rebuild and the expansion agree.
  for (double points : {1800.0, 1e5, 1e8, 1e9}) {
    SCOPED_TRACE(points);
    catFont->SetSize(points);
    EXPECT_EQ(ErrorNumberOf([&] { sheet->SetFont(std::make_shared<Font>("Verdana", points)); }), 0);
    EXPECT_EQ(sheet->TextRowHeight(true), kMaxRowHeight);
    EXPECT_EQ(sheet->TextRowHeight(false), kMaxRowHeight);
    EXPECT_EQ(grid().RowHeight(open->Row()), kMaxRowHeight);
    EXPECT_EQ(Height(*a), kMaxRowHeight);
    grid().UserClick(open->Row(), NameColumn);
    grid().UserKeyDown(kKeyLeft);
    grid().UserKeyDown(kKeyRight);
    EXPECT_EQ(Height(*a), kMaxRowHeight);
    EXPECT_EQ(ErrorNumberOf([&] { sheet->Refresh(); }), 0);
  }
}

TEST_F(ViewsTest, FailuresAreRaisedAgainAndReleaseTheLock) {
  // A highlight row outside the grid makes the expander picture fail; a grid
  // that lost its rows makes the view switch fail.
  grid().UserClick(open->Row(), NameColumn);
  WindowSystem& windows = container->Windows();
  bool lockedWhenFailing = false;
  grid().Updated.Connect([&](const GridUpdate&) { lockedWhenFailing = windows.LockedWindow() != nullptr; });
  const struct {
    const char* routine;
    std::function<void()> run;
    const char* description;
  } cases[] = {
      {"CollapseCategory", [&] { sheet->Hilite(99); sheet->CollapseCategory(open); }, "Subscript out of range"},
      {"ExpandCategory", [&] { sheet->Hilite(99); sheet->ExpandCategory(closed); }, "Subscript out of range"},
      {"Grid_ShowCategories", [&] { grid().SetRows(0); sheet->SetShowCategories(true); },
       "Unexpected Error: Subscript out of range"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.routine);
    lockedWhenFailing = false;
    try {
      c.run();
      ADD_FAILURE() << "no error";
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrSubscriptOutOfRange);
      EXPECT_EQ(e.Description(), c.description);
      EXPECT_EQ(e.Source(), std::string("TPropertySheet.") + c.routine);
    }
    EXPECT_TRUE(lockedWhenFailing);
    EXPECT_EQ(windows.LockedWindow(), nullptr);  // painting resumed
    EXPECT_TRUE(grid().Redraw());
  }
}

TEST_F(ViewsTest, EmptySheetSwitchesWithoutSorting) {
  sheet->Clear();
  EXPECT_NO_THROW(sheet->SetShowCategories(false));
  EXPECT_EQ(grid().ColWidth(MarginColumn), 0);
  EXPECT_TRUE(grid().Redraw());
}

}  // namespace
}  // namespace propsheet::testing
