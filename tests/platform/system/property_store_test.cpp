/*
 * Checks a property store that leaves out values equal to their defaults and relies on the reader
 * to supply the same default again. What is stored keeps its own type, name lookup ignores case,
 * and names are listed in the order they were first written. Fonts are copied on the way in and
 * again on the way out, so neither the writer nor a reader can alter the saved one.
 */
#include <gtest/gtest.h>

#include "platform/system/font.h"
#include "platform/system/property_store.h"

namespace propsheet {
namespace {

TEST(MemoryPropertyStore, LeavesOutExactlyTheValuesEqualToTheirDefaults) {
  struct Case {
    const char* what;
    Variant value;
    Variant defaultValue;
    bool stored;
  };
  // Numbers and Booleans are compared by value across types: Single 0 and False both equal Integer
  // 0, but True does not equal Integer 1. Text is compared with case and never equals a number
  // here, not even "0" and 0. Empty equals Empty but not 0, and Null does not even equal Null.
  const Case cases[] = {
      {"True against Integer 1", Variant(true), Variant(int16_t{1}), true},
      {"False against Integer 1", Variant(false), Variant(int16_t{1}), true},
      {"False against Integer 0", Variant(false), Variant(int16_t{0}), false},
      {"True against Boolean True", Variant(true), Variant(true), false},
      {"Single 0 against Integer 0", Variant(0.0f), Variant(int16_t{0}), false},
      {"Single 1000 against Integer 1000", Variant(1000.0f), Variant(int16_t{1000}), false},
      {"Single 2500 against Integer 1000", Variant(2500.0f), Variant(int16_t{1000}), true},
      {"Long colour against its Long default", Variant(int32_t{16760960}), Variant(int32_t{16760960}), false},
      {"Long system colour against another", Variant(int32_t(0x8000000E)), Variant(int32_t(0x8000000D)), true},
      {"Integer 8 against Integer 8", Variant(int16_t{8}), Variant(int16_t{8}), false},
      {"text differing in case", Variant("Arial"), Variant("arial"), true},
      {"equal text", Variant("Arial"), Variant("Arial"), false},
      {"text against a number", Variant("0"), Variant(int16_t{0}), true},
      {"Empty against Empty", Variant(), Variant(), false},
      {"Integer 0 against Empty", Variant(int16_t{0}), Variant(), true},
      {"Null against Null", Variant::Null(), Variant::Null(), true},
  };
  for (const Case& c : cases) {
    // A fresh store for each case, so that a value kept by one can't show up in the next.
    MemoryPropertyStore store;
    store.WriteProperty("Key", c.value, c.defaultValue);
    EXPECT_EQ(store.Contains("Key"), c.stored) << c.what;
  }
}

TEST(MemoryPropertyStore, ReadsBackWhatWasStoredAndTheDefaultOtherwise) {
  MemoryPropertyStore store;
  store.WriteProperty("ShowCategories", Variant(false), Variant(int16_t{1}));
  store.WriteProperty("RequiresEnter", Variant(false), Variant(int16_t{0}));

  // The stored Boolean comes back as Boolean, although the default passed in both calls is an
  // Integer.
  Variant stored = store.ReadProperty("showcategories", Variant(int16_t{1}));
  ASSERT_EQ(stored.Type(), VarType::Boolean);
  EXPECT_FALSE(stored.AsBoolean());
  // Left out, so the reader's default comes back in the reader's type.
  Variant absent = store.ReadProperty("RequiresEnter", Variant(int16_t{0}));
  EXPECT_EQ(absent.Type(), VarType::Integer);
  EXPECT_EQ(absent.AsInteger(), 0);
  EXPECT_EQ(store.ReadProperty("Never", Variant("x")).AsString(), "x");
}

TEST(MemoryPropertyStore, WritingTheDefaultDropsAnEarlierValueAndKeepsWriteOrder) {
  MemoryPropertyStore store;
  store.WriteProperty("B", Variant(int16_t{5}), Variant(int16_t{0}));
  store.WriteProperty("A", Variant(int16_t{6}), Variant(int16_t{0}));
  store.WriteProperty("C", Variant(int16_t{7}), Variant(int16_t{0}));
  // Replaces the 5 but keeps the first position and the first spelling, "B".
  store.WriteProperty("b", Variant(int16_t{9}), Variant(int16_t{0}));  // same name, new value
  EXPECT_EQ(store.Names(), (std::vector<std::string>{"B", "A", "C"}));
  EXPECT_EQ(store.ReadProperty("B", Variant()).AsInteger(), 9);

  // The earlier 6 has to go. If it stayed, a reader would get 6 instead of the default that was
  // just written.
  store.WriteProperty("A", Variant(int16_t{0}), Variant(int16_t{0}));
  EXPECT_FALSE(store.Contains("A"));
  EXPECT_EQ(store.ReadProperty("A", Variant(int16_t{3})).AsInteger(), 3);
}

TEST(MemoryPropertyStore, KeepsFontsAsCopiesSoLaterChangesDoNotReachTheSavedValue) {
  MemoryPropertyStore store;
  auto font = std::make_shared<Font>("Arial", 10);
  // Value and default are the same object here, and the font is stored all the same.
  store.WriteProperty("Font", Variant(font), Variant(font));  // objects are always stored
  font->SetName("Courier");

  // AsObject gives a general object pointer, so the cast recovers the font; the check below stops
  // the test if it is something else.
  auto first = std::dynamic_pointer_cast<Font>(store.ReadProperty("Font", Variant()).AsObject());
  ASSERT_TRUE(first);
  EXPECT_EQ(first->Name(), "Arial");
  // Changes the copy that was read; the next read must still give a font that is not bold.
  first->SetBold(true);
  auto second = std::dynamic_pointer_cast<Font>(store.ReadProperty("Font", Variant()).AsObject());
  ASSERT_TRUE(second);
  EXPECT_NE(first, second);
  EXPECT_FALSE(second->Bold());
}

}  // namespace
}  // namespace propsheet
