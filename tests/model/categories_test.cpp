#include "model/categories.h"

#include <gtest/gtest.h>

#include "model_fixture.h"

namespace propsheet::testing {
namespace {

using CategoriesTest = ModelTest;

// General holds position 1, so Layout gets Index 2 and Plain, added later, is found at position 3.
TEST_F(CategoriesTest, AddFillsDefaultsTellsTheSheetThenAttaches) {
  auto layout = categories->Add("Layout", Variant(int16_t{4}), "tip", false);
  ASSERT_EQ(sheet->Names(), (std::vector<std::string>{"AddNewCategory"}));
  EXPECT_EQ(sheet->messages[0].arguments.size(), 1u);
  EXPECT_EQ(sheet->messages[0].arguments[0].AsObject(), layout);
  EXPECT_EQ(layout->Parent(), sheet);
  EXPECT_EQ(layout->Caption(), "Layout");
  EXPECT_FALSE(layout->Expanded());
  EXPECT_EQ(layout->Index(), 2);
  EXPECT_EQ(layout->Key(), "Layout");
  EXPECT_EQ(layout->Image().AsInteger(), 4);
  EXPECT_EQ(layout->TooltipText(), "tip");
  EXPECT_EQ(layout->BackColor(), -1);
  EXPECT_EQ(layout->ForeColor(), -1);
  EXPECT_EQ(layout->MaskColor(), -1);
  EXPECT_EQ(layout->BorderStyle(), psBorderSingle);
  EXPECT_EQ(layout->SelBorderStyle(), psBorderSingle);
  EXPECT_EQ(layout->Properties()->Parent(), layout);
  EXPECT_EQ(layout->Object(), layout);

  // With the optional arguments left out a category starts expanded and its image is Empty, unlike
  // a new property, whose image is 0.
  auto plain = categories->Add("Plain");
  EXPECT_TRUE(plain->Expanded());
  EXPECT_TRUE(plain->Image().IsEmpty());
  EXPECT_EQ(categories->Item(Variant("plain")), plain);
  EXPECT_EQ(categories->Item(Variant(int32_t{3})), plain);
  plain->SetCaption("Renamed");
  plain->SetExpanded(false);
  // The two messages are those of the two adds.
  EXPECT_EQ(sheet->Names().size(), 2u) << "category setters only store";
}

// The duplicate check works on keys and an empty caption makes none. Both adds pass and stand
// beside General, which gives the count of 3.
TEST_F(CategoriesTest, EmptyCaptionsMayRepeatButHaveNoKey) {
  categories->Add("");
  categories->Add("");
  EXPECT_EQ(categories->Count(), 3);
  EXPECT_EQ(ErrorOf([&] { categories->Item(Variant("")); }).Number(), kErrInvalidCall);
}

// The order matters: had the sheet been told first, it would have a row for a category that the
// list then refuses.
TEST_F(CategoriesTest, ADuplicateCaptionIsRefusedBeforeTheSheetIsTold) {
  EXPECT_EQ(ErrorOf([&] { categories->Add("GENERAL"); }).Number(), kErrKeyInUse);
  EXPECT_EQ(categories->Count(), 1);
  EXPECT_TRUE(sheet->messages.empty());
}

// A refused Init leaves the parent as it was: none for the new list, the sheet for the category.
// Without a parent the list also refuses to add, and files nothing.
TEST_F(CategoriesTest, InitRefusesAnythingButASheet) {
  auto list = std::make_shared<TCategories>();
  EXPECT_EQ(ErrorOf([&] { list->Init(category); }).Number(), kErrTypeMismatch);
  EXPECT_EQ(list->Parent(), nullptr);
  EXPECT_EQ(ErrorOf([&] { list->Add("x"); }).Number(), kErrObjectNotSet);
  EXPECT_EQ(list->Count(), 0);
  EXPECT_EQ(ErrorOf([&] { category->Init(category); }).Number(), kErrTypeMismatch);
  EXPECT_EQ(category->Parent(), sheet);
}

TEST_F(CategoriesTest, ClearDetachesEverythingAndTellsTheSheet) {
  auto width = category->Properties()->Add("Width");
  std::weak_ptr<TCategory> weakCategory = category;
  const uint32_t handle = category->Handle();
  // The recorded add of Width has the category among its arguments. Dropping the messages lets go
  // of it, or the category would outlive the reset below.
  sheet->messages.clear();
  categories->Clear();
  EXPECT_EQ(categories->Count(), 0);
  ASSERT_EQ(sheet->Names(), (std::vector<std::string>{"Clear"}));
  EXPECT_TRUE(sheet->messages[0].arguments.empty());

  EXPECT_EQ(category->Parent(), nullptr) << "the host still holds it, detached";
  width->SetValue(Variant(int16_t{2}));
  EXPECT_EQ(sheet->Names().size(), 1u) << "its properties reach no sheet any more";

  // This was the last hold on the category. Its handle now finds nothing, and the property the
  // test still holds has lost its parent.
  category.reset();
  EXPECT_TRUE(weakCategory.expired());
  EXPECT_EQ(ObjectFromHandle(handle), nullptr);
  EXPECT_EQ(width->Parent(), nullptr);
}

TEST_F(CategoriesTest, RemoveDetachesWithoutRenumbering) {
  auto second = categories->Add("Second");
  auto third = categories->Add("Third");
  categories->Remove(Variant("second"));
  EXPECT_EQ(second->Parent(), nullptr);
  EXPECT_EQ(third->Index(), 3);
  // General and Third are left, so Fourth is the third entry and gets the 3 that Third also has.
  // An Index can therefore occur twice and is no substitute for a position.
  EXPECT_EQ(categories->Add("Fourth")->Index(), 3) << "Index follows the count, not the gaps";
}

TEST_F(CategoriesTest, AssignedPropertiesBelongToTheCategory) {
  auto replaced = category->Properties();
  auto height = replaced->Add("Height");
  auto list = std::make_shared<TProperties>();
  category->SetProperties(list);
  EXPECT_EQ(list->Parent(), category);
  auto width = list->Add("Width");
  EXPECT_EQ(width->Parent(), category);
  EXPECT_EQ(ErrorOf([&] { category->SetProperties(nullptr); }).Number(), kErrObjectNotSet);
  // Old and new list are the same here. Attaching the new one and then detaching the old one would
  // leave it without a parent.
  category->SetProperties(list);
  EXPECT_EQ(list->Parent(), category) << "assigning the same list again keeps it";

  // The replaced list and its properties are no longer the category's: after
  // the next rebuild no row shows them.
  EXPECT_EQ(replaced->Parent(), nullptr);
  EXPECT_EQ(height->Parent(), nullptr);
  sheet->messages.clear();
  height->SetValue(Variant(int16_t{1}));
  EXPECT_TRUE(sheet->messages.empty());
  // A replaced list keeps its entries but takes no more: Height stays the one entry.
  EXPECT_EQ(ErrorOf([&] { replaced->Add("Depth"); }).Number(), kErrObjectNotSet);
  EXPECT_EQ(replaced->Count(), 1);

  // Assigned back, the list brings its properties along.
  category->SetProperties(replaced);
  EXPECT_EQ(height->Parent(), category);
  EXPECT_EQ(width->Parent(), nullptr);
  height->SetValue(Variant(int16_t{2}));
  EXPECT_EQ(sheet->Names(), (std::vector<std::string>{"ValueChanged"}));
}

TEST_F(CategoriesTest, WhileTheSheetAddsTheRow) {
  // An error of the sheet reaches the caller and takes the category out again.
  const int32_t count = categories->Count();
  sheet->raiseOn = "AddNewCategory";
  EXPECT_EQ(ErrorOf([&] { categories->Add("Broken"); }).Number(), kErrSubscriptOutOfRange);
  EXPECT_EQ(categories->Count(), count);
  // Add raised an error and returned nothing, so the category is taken from the message that
  // announced it.
  auto broken = std::dynamic_pointer_cast<TCategory>(sheet->messages.back().arguments.at(0).AsObject());
  EXPECT_EQ(broken->Parent(), nullptr);
  sheet->raiseOn.reset();
  EXPECT_EQ(categories->Add("Broken")->Parent(), sheet) << "the caption is free again";

  // A host that removes the category while the sheet pumps events keeps it detached.
  sheet->whileHandling = [&](const std::string& message) {
    // This removal runs inside Add, before the category is attached. Add has to notice it, or it
    // would give a parent to a category that is in no list.
    if (message == "AddNewCategory") categories->Remove(Variant("Gone"));
  };
  auto gone = categories->Add("Gone");
  sheet->whileHandling = nullptr;
  EXPECT_EQ(gone->Parent(), nullptr);
  // General and the second Broken.
  EXPECT_EQ(categories->Count(), 2);
}

}  // namespace
}  // namespace propsheet::testing
