// The control's life cycle as hosts drive it: whatever order a host lets go of
// the container, the sheet, the model objects and the window system in.
#include <memory>

#include "sheet/sheet_fixture.h"

namespace propsheet::testing {
namespace {

struct Parts {
  std::shared_ptr<WindowSystem> windows = std::make_shared<WindowSystem>();
  std::shared_ptr<HeadlessContainer> container = std::make_shared<HeadlessContainer>(windows);
  std::shared_ptr<TPropertySheet> sheet = TPropertySheet::Create(container);
  std::shared_ptr<TCategory> category;
  std::shared_ptr<TProperty> prop;

  Parts() {
    Locale::SetCurrent(Locale::FromName("en-US"));
    container->Site(*sheet);
    container->InitNew();
    category = sheet->Categories()->Add("General");
    prop = category->Properties()->Add("Width", 10);
    sheet->fGrid()->UserClick(prop->Row(), ValueColumn);  // an editor open, the focus on the sheet's controls
  }
};

TEST(Lifecycle, ReleasedInAnyOrder) {
  // Each order a host may let go in; the sanitizers catch what reaches freed memory.
  enum Part { kWindows, kContainer, kSheet, kCategory, kProperty };
  const std::vector<std::vector<Part>> orders = {
      {kContainer, kSheet, kWindows, kCategory, kProperty}, {kSheet, kContainer, kWindows, kProperty, kCategory},
      {kWindows, kContainer, kSheet, kCategory, kProperty}, {kWindows, kSheet, kContainer, kProperty, kCategory},
      {kProperty, kCategory, kContainer, kWindows, kSheet}, {kCategory, kSheet, kWindows, kContainer, kProperty},
  };
  for (const auto& order : orders) {
    Parts parts;
    for (Part part : order) {
      switch (part) {
        case kWindows: parts.windows.reset(); break;
        case kContainer: parts.container.reset(); break;
        case kSheet: parts.sheet.reset(); break;
        case kCategory: parts.category.reset(); break;
        case kProperty:
          // A property the host still holds, its sheet gone or going, takes its setters quietly.
          parts.prop->SetValue(Variant(int16_t{5}));
          parts.prop->SetCaption("Height");
          parts.prop.reset();
          break;
      }
    }
  }
}

TEST(Lifecycle, ContainerClosedThenReleasedWhileTheHostKeepsTheModel) {
  Parts parts;
  parts.container->Close();
  parts.container.reset();
  parts.sheet.reset();
  EXPECT_EQ(parts.category->Parent(), nullptr);
  EXPECT_EQ(parts.prop->Parent(), parts.category) << "a detached category keeps its properties";
  parts.prop->SetValue(Variant(int16_t{1}));
  EXPECT_EQ(parts.category->Properties()->Count(), 1);
}

}  // namespace
}  // namespace propsheet::testing
