// The row model: rows appended for categories and properties, their cells,
// sort keys and heights, lookups across the sheet, Clear and update batches.
#include <functional>

#include "platform/base/errors.h"
#include "platform/controls/image_list.h"
#include "platform/system/picture.h"
#include "platform/system/text_measurer.h"
#include "error_number.h"
#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

using RowsTest = SheetTest;

// Lookups on an empty sheet, by number or by caption, answer null and raise no error. The tests
// further down rely on the same answer for properties that were removed.
TEST_F(RowsTest, NewSheetHasNothingToFind) {
  EXPECT_EQ(grid().Rows(), 0);
  EXPECT_EQ(sheet->PropertyCount(), 0);
  EXPECT_EQ(sheet->Properties(Variant(int32_t{1})), nullptr);
  EXPECT_EQ(sheet->Properties(Variant("Width")), nullptr);
  EXPECT_FALSE(sheet->Exists("Width"));
  EXPECT_EQ(sheet->Version(), "1.4.5");
}

TEST_F(RowsTest, NewSheetSetsUpItsGrid) {
  EXPECT_EQ(grid().Cols(), 4);
  EXPECT_EQ(grid().FixedCols(), 1);
  EXPECT_EQ(grid().FixedRows(), 0);
  EXPECT_EQ(grid().ColWidth(SortKeyColumn), 0);
  EXPECT_EQ(grid().GridLines(), 1);
  EXPECT_EQ(grid().GridLinesFixed(), 0);
  EXPECT_EQ(grid().SelectionMode(), 1);
  EXPECT_EQ(grid().FillStyle(), 1);
  EXPECT_EQ(grid().FocusRect(), 0);
  EXPECT_EQ(grid().MergeCells(), 1);
  EXPECT_TRUE(grid().MergeCol(MarginColumn));
  EXPECT_TRUE(grid().Redraw());
}

// The sheet's colours reach the whole grid through Grid_Config and again at
// every rebuild.
TEST_F(RowsTest, SheetColoursReachTheGrid) {
  // One category with one property gives the Refresh below something to rebuild; without a
  // category it would empty the grid.
  AddCategory("C")->Properties()->Add("P", 1);
  sheet->SetBackColor(0x00EEEEEE);
  sheet->SetForeColor(0x00111111);
  sheet->SetGridColor(0x00222222);
  sheet->SetSelBackColor(0x00333333);
  sheet->SetSelForeColor(0x00444444);
  struct Setting {
    const char* name;
    int32_t (Grid::*get)() const;
    void (Grid::*set)(int32_t);
    int32_t expected;
  };
  // Each setting pairs its getter with its setter, so one table drives both the overwriting and
  // the checking. The fixed cells, their grid lines and the area behind the rows all follow the
  // sheet's back colour, 0x00EEEEEE.
  const Setting settings[] = {
      {"GridColor", &Grid::GridColor, &Grid::SetGridColor, 0x00222222},
      {"GridColorFixed", &Grid::GridColorFixed, &Grid::SetGridColorFixed, 0x00EEEEEE},
      {"BackColorFixed", &Grid::BackColorFixed, &Grid::SetBackColorFixed, 0x00EEEEEE},
      {"BackColorSel", &Grid::BackColorSel, &Grid::SetBackColorSel, 0x00333333},
      {"BackColorBkg", &Grid::BackColorBkg, &Grid::SetBackColorBkg, 0x00EEEEEE},
      {"BackColor", &Grid::BackColor, &Grid::SetBackColor, 0x00EEEEEE},
      {"ForeColorSel", &Grid::ForeColorSel, &Grid::SetForeColorSel, 0x00444444},
      {"ForeColor", &Grid::ForeColor, &Grid::SetForeColor, 0x00111111},
  };
  // Overwrites every setting with a colour that none of them expects. A setting that reads
  // correctly afterwards must therefore have been written by the step under test and cannot be
  // left over from the setters above.
  auto scribble = [&] {
    for (const Setting& s : settings) (grid().*s.set)(0x00ABCDEF);
    grid().SetDispatchColor(165, 0x00ABCDEF);
    grid().SetDispatchColor(167, 0x00ABCDEF);
  };
  scribble();
  sheet->Grid_Config();
  for (const Setting& s : settings) EXPECT_EQ((grid().*s.get)(), s.expected) << s.name;
  EXPECT_EQ(grid().DispatchColor(165), 0x00EEEEEE);
  EXPECT_EQ(grid().DispatchColor(167), 0xFF0000);
  scribble();
  sheet->Refresh();
  for (const Setting& s : settings) EXPECT_EQ((grid().*s.get)(), s.expected) << s.name;
  EXPECT_EQ(grid().DispatchColor(165), 0x00EEEEEE);
  EXPECT_EQ(grid().DispatchColor(167), 0x00ABCDEF);  // only Grid_Config sets it
  EXPECT_EQ(grid().GetFont(), sheet->GetFont());
}

// The error has to come out under the name of the sheet's method, and Redraw must be on when it
// does. A grid left with Redraw off would stop painting for the host, which only sees the error.
TEST_F(RowsTest, FailedGridSetUpLeavesTheGridPainting) {
  grid().SetCols(0);  // no column left to fix
  try {
    sheet->Grid_Config();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kErrInvalidPropertyValue);
    EXPECT_EQ(e.Source(), "TPropertySheet.Grid_Config");
  }
  EXPECT_TRUE(grid().Redraw());
}

TEST_F(RowsTest, CategoryRowCellsPictureAndSortKey) {
  auto open = AddCategory("Layout");
  auto closed = AddCategory("Colours", false);
  ASSERT_EQ(grid().Rows(), 2);
  EXPECT_EQ(open->Row(), 0);
  EXPECT_EQ(closed->Row(), 1);
  // The caption stands in both the name and the value cell of a row marked for merging. The margin
  // holds two blanks instead, so its text differs from its neighbour's.
  EXPECT_EQ(Cell(0, MarginColumn), "  ");
  EXPECT_EQ(Cell(0, NameColumn), "Layout");
  EXPECT_EQ(Cell(0, ValueColumn), "Layout");
  EXPECT_TRUE(grid().MergeRow(0));
  // The handle in RowData is what ties a grid row to its object. Code that moves rows has to keep
  // the two together.
  EXPECT_EQ(grid().RowData(0), static_cast<int32_t>(open->Handle()));
  // The category's place fills the high word of the key and the low word is zero: 1 * 65536 =
  // 65536 and 2 * 65536 = 131072. Properties add their own place to the low word, so a category
  // sorts ahead of all its properties.
  EXPECT_EQ(Cell(0, SortKeyColumn), "65536");
  EXPECT_EQ(Cell(1, SortKeyColumn), "131072");
  EXPECT_EQ(Style(0, MarginColumn).picture, sheet->StdImages()->PictureOf(Variant("minus")));
  EXPECT_EQ(Style(1, MarginColumn).picture, sheet->StdImages()->PictureOf(Variant("plus")));
  EXPECT_EQ(Style(0, MarginColumn).pictureAlignment, 4);
}

// A property of a collapsed category still has a row, only with height 0. Row numbers and lookups
// therefore work the same whether the category is open or closed.
TEST_F(RowsTest, PropertyRowHeightFollowsItsCategory) {
  auto open = AddCategory("Open");
  auto closed = AddCategory("Closed", false);
  auto shown = open->Properties()->Add("Shown", 1);
  auto hidden = closed->Properties()->Add("Hidden", 2);
  EXPECT_EQ(grid().RowHeight(hidden->Row()), 0);
  EXPECT_EQ(grid().RowHeight(shown->Row()), sheet->TextRowHeight(true));
  // Without this check the comparison above would also pass if both heights were zero.
  EXPECT_GT(sheet->TextRowHeight(true), 0);
}

// B is filed before A, and both after Second already has a row, so appending alone would give the
// wrong order. Sorted by key the rows are First 65536, A 65537, B 65538, Second 131072 and C
// 131073, which makes rows 0 to 4.
TEST_F(RowsTest, RebuildSortsPropertiesUnderTheirCategory) {
  auto first = AddCategory("First");
  auto second = AddCategory("Second");
  auto b = first->Properties()->Add("B", 1);
  auto a = first->Properties()->Add("A", 2);
  auto c = second->Properties()->Add("C", 3);
  // Row numbers are read only after the last add, because each add outside a batch can move rows
  // that were there before.
  EXPECT_EQ(first->Row(), 0);
  EXPECT_EQ(a->Row(), 1);
  EXPECT_EQ(b->Row(), 2);
  EXPECT_EQ(second->Row(), 3);
  EXPECT_EQ(c->Row(), 4);
  for (int32_t row = 0; row < grid().Rows(); ++row) {
    ObjectRef shown = sheet->GetRowObject(row);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(grid().RowData(row), static_cast<int32_t>(HandleOf(*shown)));
  }
  EXPECT_EQ(Cell(a->Row(), NameColumn), "A");
  // The low word is the property's place in caption order, not the order of adding: A was added
  // second but gets 65536 + 1, and B gets 65536 + 2.
  EXPECT_EQ(Cell(a->Row(), SortKeyColumn), "65537");
  EXPECT_EQ(Cell(b->Row(), SortKeyColumn), "65538");
  EXPECT_EQ(sheet->GetRowObject(2), std::static_pointer_cast<Object>(b));
}

TEST_F(RowsTest, LookupsByNumberAndCaptionAcrossCategories) {
  auto first = AddCategory("First");
  auto second = AddCategory("Second");
  first->Properties()->Add("zeta", 1);
  auto added2nd = second->Properties()->Add("alpha", 2);
  first->Properties()->Add("beta", 3);
  EXPECT_EQ(sheet->PropertyCount(), 3);
  // Numbers run across the whole sheet in the order of adding, whatever the category or caption.
  // Here zeta is 1, alpha 2 and beta 3, so number 2 is found in the second category.
  EXPECT_EQ(sheet->Properties(Variant(int32_t{2})), added2nd);
  EXPECT_EQ(sheet->Properties(Variant("ALPHA")), added2nd);
  EXPECT_TRUE(sheet->Exists("Beta"));
  EXPECT_EQ(sheet->Properties(Variant(int32_t{4})), nullptr);
  auto accented = second->Properties()->Add("\xC3\x84rger", 4);  // Ärger
  // Captions are compared without regard to case beyond plain ASCII too. The two byte pairs are
  // the UTF-8 forms of the capital and the small letter, so folding single bytes would not match
  // them.
  EXPECT_EQ(sheet->Properties(Variant("\xC3\xA4RGER")), accented);
  // Many captions: every one is still found by caption and by number.
  sheet->BeginUpdate();
  for (int i = 0; i < 300; ++i) second->Properties()->Add("Many" + std::to_string(i), i);
  sheet->EndUpdate();
  for (int i = 0; i < 300; ++i) {
    auto found = sheet->Properties(Variant("MANY" + std::to_string(i)));
    ASSERT_NE(found, nullptr) << i;
    // Four properties came before the batch, so Many0 is number 5 and Many299 is number 304. The
    // numbers hold although the rebuild sorts the captions as text, which puts Many10 ahead of
    // Many2.
    EXPECT_EQ(found, sheet->Properties(Variant(int32_t{5 + i})));
  }
}

// Blanks as wide as asked, other text as the fixed metrics say: the sheet
// font's blank decides how many blanks span the indent of 17 pixels.
class BlankWidthMeasurer : public FixedTextMeasurer {
 public:
  explicit BlankWidthMeasurer(double blank) : blank_(blank) {}
  double TextWidth(std::string_view text, const Font& font) const override {
    // Only a text of exactly one blank gets the chosen width. A run of several blanks still goes
    // to the fixed metrics.
    return text == " " ? blank_ : FixedTextMeasurer::TextWidth(text, font);
  }

 private:
  double blank_;
};

// Each case needs a sheet built on its own measurer, hence a plain TEST without the shared
// fixture. The halves tell the rounding rules apart: 5.5 must go up to 6, which cutting off would
// not do, and 4.5 must go down to 4, which rounding halves up would not do.
TEST(CaptionIndent, RoundsHalfToEven) {
  struct Case {
    float spaces;
    size_t blanks;
  };
  // At 15 twips to the pixel the indent is 17 * 15 = 255 twips. Dividing by the wanted number of
  // blanks gives the width of one: for 4.5 blanks about 56.67 twips, from which the sheet must
  // arrive at 4.5 again.
  constexpr double kIndentTwips = 17 * 15;
  auto list = std::make_shared<ImageList>(16, 16);
  for (const Case& c : {Case{5.5f, 6}, Case{4.5f, 4}, Case{4.4f, 4}, Case{0.f, 0}}) {
    SCOPED_TRACE(c.spaces);
    // A blank without width (c.spaces 0) leaves no room to indent.
    HeadlessSheet indented(std::make_shared<BlankWidthMeasurer>(c.spaces > 0 ? kIndentTwips / c.spaces : 0));
    TPropertySheet& sheet = *indented.sheet;
    ASSERT_FLOAT_EQ(sheet.IndentSpaces(), c.spaces);
    // The indent makes room for an image, so it applies only while the sheet has an image list.
    // Taking the list away with an empty Variant must give the bare caption again.
    sheet.SetImageList(Variant(list));
    EXPECT_EQ(sheet.IndentCaption("Name"), std::string(c.blanks, ' ') + "Name");
    sheet.SetImageList(Variant());
    EXPECT_EQ(sheet.IndentCaption("Name"), "Name");
  }
}

TEST_F(RowsTest, OwnColoursOfAPropertyRow) {
  auto category = AddCategory("Colours");
  auto plain = category->Properties()->Add("Plain", 1);
  auto red = category->Properties()->Add("Red", 2);
  red->SetBackColor(255);
  red->SetForeColor(255);
  sheet->Refresh();
  for (int32_t col : {NameColumn, ValueColumn}) {
    // A property without colours of its own leaves the cell without one, so no colour is written
    // just because the row was painted.
    EXPECT_EQ(Style(plain->Row(), col).backColor, CellStyle::kNoColor);
    EXPECT_EQ(Style(red->Row(), col).backColor, 255);
    EXPECT_EQ(Style(red->Row(), col).foreColor, 255);
  }
  EXPECT_EQ(Style(plain->Row(), MarginColumn).backColor, 0x00FFC080);
  // Sets the flag directly, without Hilite, so the rebuild has only Selected to go by. In the name
  // column the highlight must then win over the property's own back colour of 255.
  red->SetSelected(true);
  sheet->Refresh();
  EXPECT_EQ(Style(red->Row(), NameColumn).backColor, static_cast<int32_t>(0x8000000DU));
}

TEST_F(RowsTest, ClearEmptiesEverythingAndTellsTheHostOnce) {
  auto category = AddCategory("C");
  auto prop = category->Properties()->Add("P", 1);
  // Something has to be selected first, or the null SelectedItem after Clear would prove nothing.
  sheet->Hilite(prop->Row());
  ASSERT_EQ(sheet->SelectedItem(), prop);
  sheet->Clear();
  EXPECT_EQ(sheet->SelectedItem(), nullptr);
  EXPECT_EQ(grid().Rows(), 0);
  EXPECT_EQ(categories().Count(), 0);
  EXPECT_EQ(sheet->PropertyCount(), 0);
  EXPECT_EQ(host.clears, 1);
  // The same caption can be used again once the sheet is empty.
  EXPECT_NO_THROW(AddCategory("C")->Properties()->Add("P", 1));
}

// Emptying the collection changes the model at once, and the property count with it, but the grid
// keeps its two rows until the next Refresh.
TEST_F(RowsTest, RefreshWithoutCategoriesEmptiesTheGrid) {
  AddCategory("C")->Properties()->Add("P", 1);
  categories().Clear();
  EXPECT_EQ(sheet->PropertyCount(), 0);
  EXPECT_EQ(grid().Rows(), 2);
  sheet->Refresh();
  EXPECT_EQ(grid().Rows(), 0);
}

// Keys must come from a category's place in the collection and not from Index. Once B is gone C
// and D share an Index, and keys built from it would collide and mix their properties. By place A,
// C and D get 1, 2 and 3 times 65536.
TEST_F(RowsTest, SortKeysStayDistinctAfterACategoryIsRemoved) {
  auto a = AddCategory("A");
  AddCategory("B");
  auto c = AddCategory("C");
  categories().Remove(Variant("B"));
  auto d = AddCategory("D");
  ASSERT_EQ(d->Index(), c->Index());  // Remove does not renumber
  d->Properties()->Add("InD", 1);
  c->Properties()->Add("InC", 2);
  EXPECT_EQ(Cell(a->Row(), SortKeyColumn), "65536");
  EXPECT_EQ(Cell(c->Row(), SortKeyColumn), "131072");
  EXPECT_EQ(Cell(d->Row(), SortKeyColumn), "196608");
  EXPECT_LT(c->Row(), d->Row());
  EXPECT_EQ(sheet->Properties(Variant("InC"))->Row(), c->Row() + 1);
  EXPECT_EQ(sheet->Properties(Variant("InD"))->Row(), d->Row() + 1);
}

// A rebuild finds most keys in place; those a removal shifted are written
// anew, whether the rows are shown, hidden under a collapsed category, or
// shifted by the host's display handler while the rebuild runs.
TEST_F(RowsTest, RebuildWritesTheSortKeysThatMoved) {
  struct Case {
    const char* name;
    bool collapsed;
    bool removedByHandler;
  };
  for (const Case& c : {Case{"shown", false, false}, Case{"collapsed", true, false},
                        Case{"display handler", false, true}}) {
    SCOPED_TRACE(c.name);
    sheet->Clear();
    auto category = AddCategory("C");
    for (const char* caption : {"A", "B", "C"}) category->Properties()->Add(caption, 1);
    // A psCustom property makes the rebuild ask the host for its display string. That gives the
    // handler below its chance to remove A while rows are being painted.
    category->Properties()->Add("Z", Variant(), psCustom);
    if (c.collapsed) {
      category->SetExpanded(false);
      sheet->Refresh();
    }
    bool removed = false;
    host.onGetDisplayString = [&](const PropertyRef&, std::string&, bool&) {
      // The host may be asked more than once, but A can be removed only once, so the flag lets
      // just the first call through.
      if (c.removedByHandler && !removed) {
        removed = true;
        category->Properties()->Remove(Variant("A"));
      }
    };
    if (!c.removedByHandler) category->Properties()->Remove(Variant("A"));
    sheet->Refresh();
    // The handler refers to locals of this pass through the loop and must be gone before they are.
    host.onGetDisplayString = nullptr;
    // Before the removal A, B, C and Z held 65537 to 65540. With A gone each of the others moves
    // down by one: B takes 65537, C 65538 and Z 65539.
    int32_t key = 65537;
    int32_t row = category->Row();
    for (const auto& prop : *category->Properties()) {
      EXPECT_EQ(Cell(prop->Row(), SortKeyColumn), std::to_string(key++)) << prop->Caption();
      // Rows must rise with the keys but need not be adjacent, so a gap where the removed property
      // stood is accepted.
      EXPECT_GT(prop->Row(), row) << prop->Caption();
      row = prop->Row();
    }
  }
}

TEST_F(RowsTest, RemovedPropertiesAreNoLongerFound) {
  auto category = AddCategory("C");
  auto kept = category->Properties()->Add("Gone", 1);  // the host still holds it
  const int32_t row = kept->Row();
  category->Properties()->Remove(Variant("Gone"));
  EXPECT_EQ(sheet->Properties(Variant("Gone")), nullptr);
  EXPECT_EQ(sheet->Properties(Variant(int32_t{1})), nullptr);
  EXPECT_FALSE(sheet->Exists("Gone"));
  // The property object lives on through the host's reference, so the sheet has to go by what is
  // filed in its categories and not by whether the object still exists.
  EXPECT_EQ(sheet->GetRowObject(row), nullptr);
  // Its caption is free for a new property, which counts as the second one added.
  auto again = AddCategory("D")->Properties()->Add("Gone", 2);
  EXPECT_EQ(sheet->Properties(Variant("gone")), again);
  EXPECT_EQ(sheet->Properties(Variant(int32_t{2})), again);
}

TEST_F(RowsTest, PropertiesOfARemovedCategoryAreNoLongerFound) {
  auto kept = AddCategory("Kept");
  auto gone = AddCategory("Gone");
  auto keptProp = kept->Properties()->Add("K", 1);
  auto goneProp = gone->Properties()->Add("G", 2);
  ASSERT_EQ(sheet->Properties(Variant("G")), goneProp);  // asked while the category is on the sheet
  categories().Remove(Variant("Gone"));
  EXPECT_EQ(sheet->Properties(Variant("G")), nullptr);
  // The removed objects still report the rows they had, and those rows must no longer lead back to
  // them.
  EXPECT_EQ(sheet->GetRowObject(goneProp->Row()), nullptr);
  EXPECT_EQ(sheet->GetRowObject(gone->Row()), nullptr);
  EXPECT_EQ(sheet->Properties(Variant("K")), keptProp);
  AddCategory("Other");  // the count is back where it was
  // There are two categories again, as there were when G was last found. A lookup that trusted
  // remembered answers for as long as the number of categories matched would bring G back here.
  EXPECT_EQ(sheet->Properties(Variant("G")), nullptr);
}

// A value that does not convert must not raise an error from Add or from a rebuild. As a date,
// "abc" becomes Null and paints as an empty cell; as a colour it stays as text and gets no
// picture.
TEST_F(RowsTest, UnconvertibleValuesStillPaint) {
  auto category = AddCategory("C");
  std::shared_ptr<TProperty> date;
  ASSERT_NO_THROW(date = category->Properties()->Add("When", Variant("abc"), psDate));
  EXPECT_TRUE(date->Value().IsNull());
  EXPECT_EQ(Cell(date->Row(), ValueColumn), "");
  auto colour = category->Properties()->Add("Tint", Variant("abc"), psColor);
  colour->SetFormat("r");
  EXPECT_EQ(ValueText(*colour), "abc");
  EXPECT_EQ(Style(colour->Row(), ValueColumn).picture, nullptr);
  EXPECT_NO_THROW(sheet->Refresh());
}

TEST_F(RowsTest, UpdateBatchRebuildsOnceAtTheOutermostEnd) {
  auto category = AddCategory("C");
  category->Properties()->Add("Custom", Variant(), psCustom);
  // Each rebuild asks the host once for the text of the psCustom property, so counting those
  // requests counts the rebuilds.
  auto paintsOfCustom = [&] {
    return std::count(host.displayRequests.begin(), host.displayRequests.end(), "Custom");
  };
  const auto before = paintsOfCustom();
  const int hidesBefore = host.hideControls;
  sheet->BeginUpdate();
  sheet->BeginUpdate();
  for (int i = 0; i < 5; ++i) category->Properties()->Add("P" + std::to_string(i), i);
  // Ends the inner batch only. Batches nest, so neither the painting nor the hiding of the editors
  // may happen before the outer one ends.
  sheet->EndUpdate();
  EXPECT_EQ(paintsOfCustom(), before);
  EXPECT_EQ(host.hideControls, hidesBefore);  // the editors are hidden by the rebuild
  sheet->EndUpdate();
  EXPECT_EQ(paintsOfCustom(), before + 1);
  EXPECT_GT(host.hideControls, hidesBefore);
  sheet->EndUpdate();  // unbalanced: nothing to end
  EXPECT_EQ(paintsOfCustom(), before + 1);
  // The deferred keys and rows are in place after the one rebuild.
  auto p0 = sheet->Properties(Variant("P0"));
  auto custom = sheet->Properties(Variant("Custom"));
  // Custom sorts before P0, so it takes key 65537 and the row right below the category, and P0
  // follows with 65538.
  EXPECT_EQ(custom->Row(), category->Row() + 1);
  EXPECT_EQ(p0->Row(), custom->Row() + 1);
  EXPECT_EQ(Cell(p0->Row(), SortKeyColumn), "65538");
}

TEST_F(RowsTest, AFoldOpensAtTheFirstAddAndRebuildsWhenClosed) {
  int opened = 0;
  // The handler only hears that a fold has opened. Closing it is a separate call, which the test
  // makes itself further down.
  sheet->SetFoldHandler([&] { ++opened; });
  auto category = AddCategory("C");
  auto b = category->Properties()->Add("B", 1);
  auto a = category->Properties()->Add("A", 2);
  EXPECT_EQ(opened, 1) << "one fold for every add of the turn";
  EXPECT_TRUE(sheet->FoldOpen());
  EXPECT_TRUE(sheet->InUpdate());
  // Inside the fold rows are appended in the order of adding, B and then A. CloseFold runs the
  // deferred rebuild, which sorts A ahead of B.
  EXPECT_GT(a->Row(), b->Row()) << "not sorted into place before the fold closes";
  EXPECT_EQ(sheet->GetRowObject(a->Row()), a);
  // A host's own batch inside the fold ends without the rebuild.
  sheet->BeginUpdate();
  category->Properties()->Add("C", 3);
  sheet->EndUpdate();
  // The row already leads to its object, yet its cells stay empty: the host's EndUpdate left the
  // fold's own update open, so nothing has been painted.
  EXPECT_EQ(Cell(a->Row(), NameColumn), "");
  sheet->CloseFold();
  EXPECT_FALSE(sheet->FoldOpen());
  EXPECT_FALSE(sheet->InUpdate());
  EXPECT_EQ(a->Row(), category->Row() + 1);
  EXPECT_EQ(b->Row(), a->Row() + 1);
  EXPECT_EQ(Cell(a->Row(), ValueColumn), "2");
  sheet->CloseFold();  // none open: nothing happens
  EXPECT_FALSE(sheet->InUpdate());

  // Inside a host's batch no fold opens; without a handler every add rebuilds.
  sheet->BeginUpdate();
  category->Properties()->Add("D", 4);
  EXPECT_FALSE(sheet->FoldOpen());
  sheet->EndUpdate();
  EXPECT_EQ(opened, 1);
  sheet->SetFoldHandler(nullptr);
  auto aa = category->Properties()->Add("AA", 5);
  // With no handler the add rebuilds straight away, so AA already sits between A and B when Add
  // returns.
  EXPECT_EQ(aa->Row(), a->Row() + 1);
}

// RebuildAtNextPaint only leaves a mark. The first paint event does the rebuild and takes the mark
// away, so the second asks the host for nothing.
TEST_F(RowsTest, PaintEventRebuildsOnlyWhenPending) {
  auto category = AddCategory("C");
  category->Properties()->Add("Custom", Variant(), psCustom);
  sheet->RebuildAtNextPaint();
  const size_t before = host.displayRequests.size();
  sheet->UserControl_Paint();
  EXPECT_EQ(host.displayRequests.size(), before + 1);
  EXPECT_FALSE(sheet->PaintPending());
  sheet->UserControl_Paint();
  EXPECT_EQ(host.displayRequests.size(), before + 1);
}

TEST_F(RowsTest, RowsBeyondSixteenBitsKeepTheirObjects) {
  // Filed in reverse caption order, so the rebuild's sort moves every row.
  sheet->BeginUpdate();
  std::vector<std::shared_ptr<TCategory>> categories;
  std::vector<std::shared_ptr<TProperty>> props;
  for (int c = 0; c < 40; ++c) {
    categories.push_back(AddCategory("C" + std::to_string(c)));
    for (int p = 999; p >= 0; --p) {
      // Captions must be unique across the sheet, so the category number goes into each one:
      // category 39 holds P39000 to P39999.
      props.push_back(categories.back()->Properties()->Add("P" + std::to_string(c * 1000 + p), p));
    }
  }
  sheet->EndUpdate();
  // 40 categories and 40 * 1000 properties make 40040 rows, more than the 32767 that a signed
  // 16-bit row number can hold.
  ASSERT_EQ(grid().Rows(), 40040);
  for (const auto& category : categories) {
    ASSERT_EQ(sheet->GetRowObject(category->Row()), category);
  }
  for (const auto& prop : props) ASSERT_EQ(sheet->GetRowObject(prop->Row()), prop);
  // Each category takes 1001 rows with its own, so the last one starts at 39 * 1001 = 39039.
  EXPECT_EQ(categories.back()->Row(), 39039);
  EXPECT_EQ(props.back()->Row(), 39040) << "the first caption of the last category follows its category row";
  // The first property filed is P999, which comes last in the text order of P0 to P999 and so ends
  // its category at row 1000.
  EXPECT_EQ(props.front()->Row(), 1000);
}

TEST_F(RowsTest, ListsBeyondSixteenBitsAreKeyedAndSorted) {
  // 32768 properties in one category, or 32768 categories: every rebuild
  // sorts them, and the next add is whole.
  const struct {
    const char* name;
    int categories, propertiesEach;
  } cases[] = {{"one long category", 2, 32768}, {"many categories", 32769, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    sheet->Clear();
    sheet->BeginUpdate();
    for (int i = c.categories - 1; i >= 0; --i) {
      auto category = AddCategory("C" + std::to_string(i));
      // The dot keeps captions apart that would otherwise run together, such as category 1 with
      // property 11 and category 11 with property 1.
      for (int p = c.propertiesEach - 1; p >= 0; --p) category->Properties()->Add("P" + std::to_string(i) + "." + std::to_string(p), p);
    }
    EXPECT_EQ(ErrorNumberOf([&] { sheet->EndUpdate(); }), 0);  // the batch's rebuild
    // Last sorts before every caption starting with P and goes into the first category, so it
    // lands at row 1 and all rows below it have to move.
    auto last = categories().Item(Variant(int32_t{1}))->Properties()->Add("Last", 1);
    EXPECT_EQ(sheet->GetRowObject(last->Row()), last);
    EXPECT_EQ(sheet->Properties(Variant("Last")), last);
    EXPECT_TRUE(sheet->RowsShowTheirObjects());
    // Categories in the order added, each followed by its properties in caption order.
    int32_t row = 0;
    for (const auto& category : categories()) {
      ASSERT_EQ(category->Row(), row++);
      for (const auto& prop : *category->Properties()) ASSERT_EQ(prop->Row(), row++);
    }
  }
}

TEST_F(RowsTest, ARefusedAddLeavesListSheetAndRowsAsTheyWere) {
  auto category = AddCategory("C");
  category->Properties()->Add("Width", 1);
  auto other = AddCategory("Other");
  auto twin = std::make_shared<TProperty>();
  twin->SetCaption("WIDTH");
  const int32_t rows = grid().Rows();
  try {
    // Hands the twin straight to the sheet, without going through the category's Add, so the
    // refusal has to come from the sheet's own check. WIDTH and Width count as the same caption.
    sheet->AddNewProperty(twin, category);
    ADD_FAILURE() << "a second property filed under the same caption";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kErrKeyInUse);
    EXPECT_EQ(e.Source(), "TPropertySheet.AddNewProperty");
  }
  EXPECT_EQ(grid().Rows(), rows);
  EXPECT_TRUE(grid().Redraw());
  EXPECT_EQ(sheet->PropertyCount(), 1);

  // A host that files the same caption elsewhere while the sheet adds the row.
  bool twinned = false;
  // The sheet hides its editors while adding, which lets the host run code in the middle of the
  // add. The flag keeps the host's own add from starting another one through the same hook.
  host.onHideControls = [&] {
    if (twinned) return;
    twinned = true;
    other->Properties()->Add("Height", 2);
  };
  EXPECT_EQ(ErrorNumberOf([&] { category->Properties()->Add("Height", 3); }), kErrKeyInUse);
  host.onHideControls = nullptr;
  ASSERT_TRUE(twinned);
  // The refused property must be taken out of its category's list again, leaving Width alone with
  // index 1. The Height that the host filed under Other is the one that stays.
  EXPECT_EQ(category->Properties()->Count(), 1);
  EXPECT_FALSE(category->Properties()->Exists("Height"));
  EXPECT_EQ(category->Properties()->Item(Variant(int32_t{1}))->Index(), 1);
  EXPECT_EQ(grid().Rows(), rows + 1) << "the host's own add stays";
  EXPECT_EQ(sheet->Properties(Variant("Height"))->Parent(), other);
  sheet->Refresh();
  EXPECT_TRUE(sheet->RowsShowTheirObjects());
}

TEST_F(RowsTest, MakeLongPacksTwoWords) {
  // The first argument is the high word and the second the low word: 2 * 65536 + 3 = 131075. With
  // both at 0x7FFF the result is still positive, so keys in that range keep their order as signed
  // numbers.
  EXPECT_EQ(TPropertySheet::MakeLong(1, 0), 65536);
  EXPECT_EQ(TPropertySheet::MakeLong(2, 3), 131075);
  EXPECT_EQ(TPropertySheet::MakeLong(0x7FFF, 0x7FFF), 0x7FFF7FFF);
}

TEST_F(RowsTest, DisplayHandlerMayGrowTheListBeingPainted) {
  auto category = AddCategory("C");
  category->Properties()->Add("Custom", Variant(), psCustom);
  bool grown = false;
  host.onGetDisplayString = [&](const PropertyRef&, std::string& text, bool&) {
    text = "custom";
    // Each add in here can rebuild and ask for the display string again. The flag is set before
    // the loop so that those nested calls only return the text and do not add twenty more.
    if (grown) return;
    grown = true;
    for (int i = 0; i < 20; ++i) category->Properties()->Add("Added " + std::to_string(i), i);
  };
  sheet->Refresh();
  // One property plus the twenty added while it was being painted. The painting must cope with a
  // list that grows under it.
  EXPECT_EQ(category->Properties()->Count(), 21);
  EXPECT_EQ(sheet->PropertyCount(), 21);
}

TEST_F(RowsTest, BatchedRowsAreFoundAtOnceAndPaintedByTheRebuild) {
  auto open = AddCategory("Open");
  sheet->BeginUpdate();
  auto closed = AddCategory("Closed", false);
  auto shown = open->Properties()->Add("Shown", 1);
  auto hidden = closed->Properties()->Add("Hidden", 2);
  auto combo = open->Properties()->Add("Combo", 3, psCombo);
  combo->ListValues()->Add(Variant(int32_t{3}), "three");
  for (const auto& prop : {shown, hidden, combo}) {
    EXPECT_EQ(sheet->GetRowObject(prop->Row()), prop);
    EXPECT_EQ(sheet->Properties(Variant(prop->Caption())), prop);
    // During the batch a row is tied to its object at once, but its cells stay blank until the
    // rebuild.
    EXPECT_EQ(Cell(prop->Row(), NameColumn), "") << prop->Caption();
  }
  EXPECT_EQ(sheet->GetRowObject(closed->Row()), closed);
  EXPECT_EQ(Cell(closed->Row(), NameColumn), "");
  sheet->EndUpdate();
  EXPECT_EQ(Cell(closed->Row(), NameColumn), "Closed");
  EXPECT_EQ(Cell(shown->Row(), ValueColumn), "1");
  // The list pairs the value 3 with the text "three", and the cell shows the text. The pair was
  // added after the property, so painting at the end of the batch is what picks it up.
  EXPECT_EQ(Cell(combo->Row(), ValueColumn), "three");
  EXPECT_EQ(Cell(hidden->Row(), NameColumn), "Hidden");
  // The rebuild fills the cells of a collapsed category's properties too; only their height is
  // zero. Expanding the category then shows the value already written.
  EXPECT_EQ(Cell(hidden->Row(), ValueColumn), "2");
  EXPECT_EQ(grid().RowHeight(hidden->Row()), 0);
  sheet->ExpandCategory(closed);
  EXPECT_GT(grid().RowHeight(hidden->Row()), 0);
  EXPECT_EQ(Cell(hidden->Row(), ValueColumn), "2");
}

// A batch that adds only categories asks no rebuild of its own; their rows
// are painted when it ends all the same.
TEST_F(RowsTest, CategoriesAddedInABatchArePaintedWhenItEnds) {
  for (bool categorized : {true, false}) {
    SCOPED_TRACE(categorized ? "categorized" : "alphabetical");
    sheet->Clear();
    sheet->SetShowCategories(categorized);
    sheet->BeginUpdate();
    auto lone = AddCategory("Lone", false);
    sheet->EndUpdate();
    EXPECT_EQ(Cell(lone->Row(), NameColumn), "Lone");
    // Without categories on show the row stays in the grid and keeps its caption, but it has no
    // picture and a height of 0.
    EXPECT_EQ(Style(lone->Row(), MarginColumn).picture,
              categorized ? sheet->StdImages()->PictureOf(Variant("plus")) : nullptr);
    EXPECT_EQ(grid().RowHeight(lone->Row()), categorized ? sheet->TextRowHeight(false) : 0);
  }
}

// A rebuild that finds every object at the row it names leaves the rows be;
// any other state is renumbered from what the rows show.
TEST_F(RowsTest, RebuildGivesEveryShownObjectItsRow) {
  // The sorted rows are First 0, B 1, Second 2, A 3 and Z 4. Each case disturbs the row numbers
  // that the objects hold or the list itself, while the grid rows still show what they did before.
  const struct {
    const char* name;
    std::function<void(TCategory&, TProperty&, TProperty&)> disturb;
  } cases[] = {
      {"in place", [](TCategory&, TProperty&, TProperty&) {}},
      {"rows swapped by the host",
       [](TCategory&, TProperty& a, TProperty& b) {
         // A then claims row 4 and Z row 3. Both numbers are valid, so a rebuild that only checked
         // their range would miss the swap.
         const int32_t row = a.Row();
         a.SetRow(b.Row());
         b.SetRow(row);
       }},
      {"category row taken by a property",
       [](TCategory& category, TProperty& a, TProperty&) {
         const int32_t row = category.Row();
         category.SetRow(a.Row());
         a.SetRow(row);
       }},
      {"property removed", [](TCategory& category, TProperty& a, TProperty&) {
         category.Properties()->Remove(Variant(a.Caption()));
       }},
  };
  for (const auto& c : cases) {
    sheet->Clear();
    auto first = AddCategory("First");
    auto second = AddCategory("Second");
    auto a = second->Properties()->Add("A", 1);
    first->Properties()->Add("B", 2);
    auto z = second->Properties()->Add("Z", 3);
    c.disturb(*second, *a, *z);
    sheet->Refresh();
    int shown = 0;
    for (int32_t row = 0; row < grid().Rows(); ++row) {
      const ObjectRef object = sheet->GetRowObject(row);
      // A removed property can leave a row that leads to no object; such rows are not counted.
      if (!object) continue;
      ++shown;
      if (auto prop = std::dynamic_pointer_cast<TProperty>(object)) {
        EXPECT_EQ(prop->Row(), row) << c.name << ": " << prop->Caption();
      } else {
        EXPECT_EQ(std::dynamic_pointer_cast<TCategory>(object)->Row(), row) << c.name;
      }
    }
    // Two categories and three properties make 5 objects, or 4 once A is removed. Comparing the
    // totals catches an object that shows in no row or in two, which the check of single rows
    // cannot see.
    int objects = 0;
    for (const auto& category : categories()) objects += 1 + category->Properties()->Count();
    EXPECT_EQ(shown, objects) << c.name;  // each object of the model shows in one row
  }
}

}  // namespace
}  // namespace propsheet::testing
