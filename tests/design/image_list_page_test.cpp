// The image-list property page on a designer without a screen: what it offers
// and fills from the selected sheet, and what Apply writes back.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "design/image_list_page.h"
#include "error_number.h"
#include "platform/controls/image_list.h"
#include "platform/system/container.h"
#include "platform/system/property_page_site.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"

namespace propsheet {
namespace {

// A sheet on a headless form, shown in a designer.
struct DesignedSheet {
  // Declared before the sheet, so it is destroyed after it: members go in reverse order.
  std::shared_ptr<HeadlessContainer> container = std::make_shared<HeadlessContainer>();
  std::shared_ptr<TPropertySheet> sheet;
  DesignedSheet() {
    // Set before the sheet is created and sited, so that the sheet finds itself in a designer from
    // its first contact with the container.
    container->SetUserMode(false);
    sheet = TPropertySheet::Create(container);
    container->Site(*sheet);
    container->InitNew();
  }
  // The body runs before either member is destroyed, so the container closes while the sheet still
  // exists.
  ~DesignedSheet() { container->Close(); }
  HeadlessForm& Form() { return container->Form(); }
};

// Each test gets a fresh form, sheet, page site and page. A test selects sheets through the site,
// edits the page's fields directly, then applies through the site and reads the sheet back.
class ImageListPageTest : public ::testing::Test {
 protected:
  // Runs after the members are constructed, so the page is built before this locale is set;
  // selecting and applying come after it.
  void SetUp() override { Locale::SetCurrent(Locale::FromName("en-US")); }
  std::vector<std::string> Offered() const {
    std::vector<std::string> names;
    for (int32_t i = 0; i < page.cmbImageList.ListCount(); ++i) names.push_back(page.cmbImageList.List(i));
    return names;
  }
  // A negative index means that nothing is chosen and gives an empty string, which differs from
  // the "(None)" entry at index 0.
  std::string Chosen() const {
    const int32_t at = page.cmbImageList.ListIndex();
    return at < 0 ? "" : page.cmbImageList.List(at);
  }

  DesignedSheet designed;
  HeadlessPageSite site;
  // Must stay the last member: its constructor takes the site and the container's windows, which
  // have to exist first.
  design::ImageList page{site, designed.container->Windows()};
};

TEST_F(ImageListPageTest, TheFieldsStandWhereTheDesignerExpects) {
  EXPECT_STREQ(design::ImageList::kCaption, "ImageList");
  EXPECT_EQ(page.Label1.Caption(), "Image List:");
  EXPECT_EQ(page.lblExpandedIconIndex.Caption(), "Expanded Image:");
  EXPECT_EQ(page.lblCollapsedIconIndex.Caption(), "Collapsed Image:");
  EXPECT_EQ(page.txtExpandedImage.Left(), 1776);
  EXPECT_EQ(page.txtCollapsedImage.Top(), 1320);
  EXPECT_EQ(page.cmbImageList.Width(), 2532);
}

TEST_F(ImageListPageTest, FillsFromTheSheetAndOffersTheFormsImageListsInOrder) {
  auto small = std::make_shared<ImageList>(16, 16), large = std::make_shared<ImageList>(32, 32);
  designed.Form().AddControl("ilsSmall", small);
  designed.Form().AddControl("Command1", "CommandButton");
  designed.Form().AddControl("ilsLarge", large);
  designed.Form().AddControl("imagelist", "Imagelist");  // the type name must match exactly
  designed.sheet->SetExpandedImage(2);
  designed.sheet->SetCollapsedImage(1);

  // The sheet has no image list yet, hence "(None)" as the choice below.
  site.Select(page, {designed.sheet});

  EXPECT_EQ(page.txtExpandedImage.Text(), "2");
  EXPECT_EQ(page.txtCollapsedImage.Text(), "1");
  EXPECT_EQ(Offered(), (std::vector<std::string>{"(None)", "ilsSmall", "ilsLarge"}));
  EXPECT_EQ(Chosen(), "(None)");
  EXPECT_TRUE(site.Changed());  // filling counts as a change

  // The sheet's current list is chosen, so applying as it is keeps it.
  designed.sheet->SetImageList(Variant(large));
  site.Select(page, {designed.sheet});
  EXPECT_EQ(Chosen(), "ilsLarge");
  site.Apply(page);
  EXPECT_EQ(designed.sheet->ImageListName(), "ilsLarge");
  EXPECT_FALSE(site.Changed());
}

TEST_F(ImageListPageTest, ApplyWritesTheIndexesAndTheChosenList) {
  auto list = std::make_shared<ImageList>(16, 16);
  designed.Form().AddControl("ImageList1", list);
  site.Select(page, {designed.sheet});
  page.txtCollapsedImage.SetText("3");
  page.txtExpandedImage.SetText("4");
  // Index 0 is "(None)", so 1 is ImageList1, the only list on the form.
  page.cmbImageList.SetListIndex(1);

  site.Apply(page);

  EXPECT_EQ(designed.sheet->CollapsedImage(), 3);
  EXPECT_EQ(designed.sheet->ExpandedImage(), 4);
  EXPECT_EQ(designed.sheet->ImageListHandle(), list->hImageList());

  // The page keeps its selection after an apply, so a second one needs no new Select. Choosing
  // "(None)" takes the list off the sheet.
  page.cmbImageList.SetListIndex(0);
  site.Apply(page);
  EXPECT_EQ(designed.sheet->ImageListHandle(), 0u);
  EXPECT_EQ(designed.sheet->ImageListName(), "");
}

// The order of writing shows in what is left behind: collapsed index, expanded index, then list.
// In the last row 6 is stored, then 32768, one above the 16-bit maximum of 32767, overflows, so
// the expanded index stays 9 and no list is set.
TEST_F(ImageListPageTest, ApplyStopsAtTheFirstFieldThatIsNoWholeNumber) {
  designed.Form().AddControl("ImageList1", std::make_shared<ImageList>());
  const struct {
    const char* collapsed;
    const char* expanded;
    int32_t number;
    int16_t collapsedAfter;
  } cases[] = {
      {"", "4", kErrTypeMismatch, 0},
      {"x", "4", kErrTypeMismatch, 0},
      {"5", "", kErrTypeMismatch, 5},  // the collapsed index is written already
      {"6", "32768", kErrOverflow, 6},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.collapsed) + " / " + c.expanded);
    // The sheet is shared by all rows, so both indexes are reset. The 9 matches no expanded text
    // in the table, so an unwanted write would show.
    designed.sheet->SetCollapsedImage(0);
    designed.sheet->SetExpandedImage(9);
    site.Select(page, {designed.sheet});
    page.txtCollapsedImage.SetText(c.collapsed);
    page.txtExpandedImage.SetText(c.expanded);
    // A real list is chosen so that the zero handle checked below proves the apply never got as
    // far as the list.
    page.cmbImageList.SetListIndex(1);
    EXPECT_EQ(ErrorNumberOf([&] { site.Apply(page); }), c.number);
    EXPECT_EQ(designed.sheet->CollapsedImage(), c.collapsedAfter);
    EXPECT_EQ(designed.sheet->ExpandedImage(), 9);
    EXPECT_EQ(designed.sheet->ImageListHandle(), 0u);
    // A failed apply leaves the page marked as changed.
    EXPECT_TRUE(site.Changed());
  }
}

TEST_F(ImageListPageTest, AListGoneFromTheFormEndsTheApply) {
  designed.Form().AddControl("ImageList1", std::make_shared<ImageList>());
  site.Select(page, {designed.sheet});
  page.cmbImageList.SetListIndex(1);
  // Removed after it was chosen: the page still offers the name, and the lookup fails only on
  // applying.
  designed.Form().RemoveControl("ImageList1");
  page.txtCollapsedImage.SetText("2");
  try {
    site.Apply(page);
    ADD_FAILURE() << "applied";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), design::kErrControlNotFound);
    EXPECT_EQ(e.Description(), "Control 'ImageList1' not found");
  }
  // The indexes are written before the list is looked up, so this one stays although the apply
  // failed.
  EXPECT_EQ(designed.sheet->CollapsedImage(), 2);
}

TEST_F(ImageListPageTest, OnlyTheFirstSelectedSheetIsReadAndWritten) {
  DesignedSheet second;
  second.sheet->SetCollapsedImage(7);
  designed.sheet->SetCollapsedImage(1);
  site.Select(page, {designed.sheet, second.sheet});
  EXPECT_EQ(page.txtCollapsedImage.Text(), "1");
  page.txtCollapsedImage.SetText("4");
  site.Apply(page);
  EXPECT_EQ(designed.sheet->CollapsedImage(), 4);
  EXPECT_EQ(second.sheet->CollapsedImage(), 7);
}

TEST_F(ImageListPageTest, NoSheetSelectedOffersNoneAndAppliesNothing) {
  // Not a number, so an apply that read this field would raise a type mismatch; that none is
  // raised shows the field is not read.
  page.txtCollapsedImage.SetText("keep");
  // An empty selection, a null entry and an object that is no sheet are all treated alike.
  for (const std::vector<ObjectRef>& selection :
       {std::vector<ObjectRef>{}, std::vector<ObjectRef>{nullptr},
        std::vector<ObjectRef>{std::make_shared<ImageList>()}}) {
    site.Select(page, selection);
    EXPECT_EQ(page.txtCollapsedImage.Text(), "keep");
    EXPECT_EQ(Offered(), std::vector<std::string>{"(None)"});
    EXPECT_NO_THROW(site.Apply(page));
  }
}

}  // namespace
}  // namespace propsheet
