/*
 * Checks that an Error keeps its number when WithPrefix extends its description and names a
 * source, and that a handle leads back to its Object only while a shared_ptr owns it. Thing is a
 * minimal concrete Object for the handle tests.
 */
#include <gtest/gtest.h>

#include "platform/base/errors.h"
#include "platform/base/object.h"

namespace propsheet {
namespace {

struct Thing : Object {
  std::string TypeName() const override { return "Thing"; }
};

TEST(Error, CarriesNumberDescriptionAndSource) {
  Error e(kErrTypeMismatch);
  EXPECT_EQ(e.Number(), 13);
  EXPECT_EQ(e.Description(), "Type mismatch");
  Error re = e.WithPrefix("Unexpected Error: ", "TPropertySheet.Grid_Paint");
  EXPECT_EQ(re.Number(), 13);
  EXPECT_EQ(re.Description(), "Unexpected Error: Type mismatch");
  EXPECT_EQ(re.Source(), "TPropertySheet.Grid_Paint");
}

TEST(Handles, ResolveOnlyWhileAlive) {
  uint32_t handle;
  {
    auto thing = std::make_shared<Thing>();
    handle = HandleOf(*thing);
    EXPECT_NE(handle, 0u);
    EXPECT_EQ(ObjectFromHandle(handle), thing);
    EXPECT_EQ(ObjectFromHandleAs<Thing>(handle), thing);
    EXPECT_EQ(ObjectFromHandleUnheld(handle), thing.get());
  }
  // The block above held the last owner, so the number now outlives its object and must resolve to
  // nothing.
  EXPECT_EQ(ObjectFromHandle(handle), nullptr);
  EXPECT_EQ(ObjectFromHandleUnheld(handle), nullptr);
  EXPECT_EQ(ObjectFromHandle(0), nullptr);
  EXPECT_EQ(ObjectFromHandleUnheld(0), nullptr);
  const Thing unowned;  // no shared_ptr owns it: neither lookup hands it out
  EXPECT_EQ(ObjectFromHandle(HandleOf(unowned)), nullptr);
  EXPECT_EQ(ObjectFromHandleUnheld(HandleOf(unowned)), nullptr);
  auto later = std::make_shared<Thing>();
  EXPECT_NE(HandleOf(*later), handle) << "handles are never reused";
}

TEST(Handles, CopyGetsItsOwnHandle) {
  auto a = std::make_shared<Thing>();
  // Runs Thing's copy constructor. If the handle were copied along, two objects would answer to
  // one number.
  auto b = std::make_shared<Thing>(*a);
  EXPECT_NE(HandleOf(*a), HandleOf(*b));
  EXPECT_EQ(ObjectFromHandle(HandleOf(*b)), b);
}

}  // namespace
}  // namespace propsheet
