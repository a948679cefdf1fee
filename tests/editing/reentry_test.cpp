// Hosts call the sheet back from every event the editing raises: whatever
// they do there, the user's next keys meet no stale editor and no crash.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "editing_fixture.h"

namespace propsheet::testing {
namespace {

// One thing a host might do in an event. The property passed to act is null for the events that
// name none, so an action may not rely on it.
struct ReentryCase {
  // Becomes part of the test's name, where GoogleTest allows only letters, digits and underscores.
  const char* name;
  // What the host does from inside the event.
  std::function<void(TPropertySheet&, const PropertyRef&)> act;
};

class ReentryTest : public EditingTest, public ::testing::WithParamInterface<ReentryCase> {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    a = Add("A", Variant(int32_t{1}), psLong);
    b = Add("B", Variant(int32_t{2}), psLong);
    // The range gives this property spin buttons, which "A" goes without, so the same steps run
    // against both kinds of editor.
    b->SetRange(Variant(int16_t{0}), Variant(int16_t{10}));
    AddCategory("Other")->Properties()->Add("C", Variant("c"), psString);
  }
  // The editor, when shown, lies over the row of the selected property.
  void ExpectNoStaleEditor(const std::string& step) {
    // A hidden editor cannot be stale. A visible one needs a selected item, and its edit row must
    // still lead to that same object after rows were removed, added or reordered.
    if (!box().Visible()) return;
    const auto selected = sheet->SelectedItem();
    ASSERT_TRUE(selected) << step;
    EXPECT_EQ(sheet->GetRowObject(sheet->EditRow()), selected) << step;
  }
  // Runs one user step; an error it raises must be a numbered one.
  template <class Step>
  void Do(const std::string& what, Step step) {
    // A step may fail with an Error as long as it carries a number; an exception of another type
    // is not caught here and fails the test. The editor is checked after a failed step too.
    try {
      step();
    } catch (const Error& e) {
      EXPECT_NE(e.Number(), 0) << what;
    }
    ExpectNoStaleEditor(what);
  }
  std::shared_ptr<TProperty> a, b;
};

TEST_P(ReentryTest, EveryEventMayChangeTheSheet) {
  const ReentryCase& c = GetParam();
  int depth = 0;
  // Lets the host act only on the outermost event. An action such as Clear or UpdateProperty can
  // raise the watched event again, and without the depth count the calls could nest without end.
  auto once = [&](const PropertyRef& prop) {
    if (depth > 0) return;  // the host's own calls raise events too
    ++depth;
    c.act(*sheet, prop);
    --depth;
  };
  for (int event = 0; event < 4; ++event) {
    // All four handlers are dropped first, so in each pass the host acts from one kind of event
    // alone.
    editHost.onEnterEditMode = nullptr;
    editHost.onPropertyChanged = nullptr;
    editHost.onEditError = nullptr;
    editHost.onHideControls = nullptr;
    // The handlers leave their reference arguments untouched, so nothing is vetoed or rewritten
    // and whatever changes comes from the action itself.
    switch (event) {
      case 0: editHost.onEnterEditMode = [&](const PropertyRef& p, bool&) { once(p); }; break;
      case 1: editHost.onPropertyChanged = [&](const PropertyRef& p, Variant&, bool&) { once(p); }; break;
      case 2: editHost.onEditError = [&](std::string&) { once(nullptr); }; break;
      case 3: editHost.onHideControls = [&] { once(nullptr); }; break;
    }
    SCOPED_TRACE(std::string(c.name) + " in event " + std::to_string(event));
    for (const auto& prop : {a, b}) {
      // An action may have removed the property, in this pass or an earlier one, as the sheet is
      // not rebuilt between passes. The object still exists through a and b, but it no longer has
      // a row to click.
      if (!sheet->Exists(prop->Caption())) continue;
      Do("click", [&] { grid().UserClick(prop->Row(), ValueColumn); });
      // Far above 2147483647, the largest 32-bit value, so Enter has to refuse it; the 7 typed
      // later fits both properties.
      Do("type", [&] { box().UserType("99999999999"); });
      Do("enter", [&] { box().UserPressKey(kKeyReturn); });
      Do("type", [&] { box().UserType("7"); });
      Do("down", [&] { box().UserPressKey(kKeyDown); });
      Do("spin", [&] { spin().UserClickUp(); });
      Do("escape", [&] { box().UserPressKey(kKeyEscape); });
      Do("key", [&] { grid().UserKeyPress('5'); });
      // Takes the focus away without giving it to another control, as when the user leaves the
      // program.
      Do("focus", [&] { container->Windows().SetFocus(nullptr); });
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    HostCalls, ReentryTest,
    ::testing::Values(
        ReentryCase{"Clear", [](TPropertySheet& s, const PropertyRef&) { s.Clear(); }},
        ReentryCase{"RemoveSelected",
                    [](TPropertySheet& s, const PropertyRef&) {
                      // The selection may be empty or a category. The cast gives null for both,
                      // and then nothing is removed.
                      if (auto p = std::dynamic_pointer_cast<TProperty>(s.SelectedItem())) {
                        p->Parent()->Properties()->Remove(Variant(p->Caption()));
                      }
                    }},
        ReentryCase{"SwitchView", [](TPropertySheet& s, const PropertyRef&) { s.SetShowCategories(!s.ShowCategories()); }},
        ReentryCase{"AddProperty",
                    [](TPropertySheet& s, const PropertyRef&) {
                      // Static, so the count runs on through every call and no caption comes
                      // twice: "0 new 1", "0 new 2" and so on.
                      static int n = 0;
                      s.Categories()->Item(Variant(int32_t{1}))->Properties()->Add("0 new " + std::to_string(++n), Variant(int32_t{0}));
                    }},
        ReentryCase{"CommitItself",
                    [](TPropertySheet& s, const PropertyRef&) { s.UpdateProperty(Variant(int32_t{4}), true); }}),
    [](const ::testing::TestParamInfo<ReentryCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace propsheet::testing
