#pragma once
// A sheet as a host builds it: a headless container with the deterministic
// text measurer, the sheet sited and given its initial settings, a recording
// host sink, and helpers that read the grid back.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "headless_sheet.h"
#include "model/categories.h"
#include "model/category.h"
#include "model/list_value.h"
#include "model/list_values.h"
#include "model/properties.h"
#include "model/property.h"
#include "platform/system/container.h"
#include "platform/grid/grid.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"

namespace propsheet::testing {

// Counts the events the sheet raises and lets a test answer them.
struct RecordingHost : HostEvents {
  int clears = 0;
  int hideControls = 0;
  std::vector<std::string> displayRequests;  // captions, one per GetDisplayString
  std::function<void(const PropertyRef&, std::string&, bool&)> onGetDisplayString;

  void GetDisplayString(const PropertyRef& prop, std::string& text, bool& useDefault) override {
    displayRequests.push_back(prop->Caption());
    if (onGetDisplayString) onGetDisplayString(prop, text, useDefault);
  }
  std::function<void()> onHideControls;
  void HideControls() override {
    ++hideControls;
    log.push_back("HideControls");
    if (onHideControls) onHideControls();
  }
  // Category and selection events in the order raised; vetoCategory answers
  // CategoryCollapsed and CategoryExpanded with Cancel.
  std::vector<std::string> log;
  bool vetoCategory = false;
  std::function<void()> onCategoryEvent;  // runs before the answer
  void CategoryCollapsed(bool& cancel) override {
    log.push_back("CategoryCollapsed");
    if (onCategoryEvent) onCategoryEvent();
    cancel = vetoCategory;
  }
  void CategoryExpanded(bool& cancel) override {
    log.push_back("CategoryExpanded");
    if (onCategoryEvent) onCategoryEvent();
    cancel = vetoCategory;
  }
  void SelectionChanged(const PropertyRef& prop) override { log.push_back("SelectionChanged:" + prop->Caption()); }
  std::function<void()> onClear;
  void OnClear() override {
    ++clears;
    if (onClear) onClear();
  }
};

class SheetTest : public ::testing::Test, protected HeadlessSheet {
 protected:
  void SetUp() override { sheet->SetHostEvents(&host); }
  void TearDown() override { sheet->SetHostEvents(nullptr); }

  Grid& grid() { return *sheet->fGrid(); }
  TCategories& categories() { return *sheet->Categories(); }
  std::shared_ptr<TCategory> AddCategory(const std::string& caption, bool expanded = true) {
    return categories().Add(caption, Variant::Missing(), "", expanded);
  }
  const std::string& Cell(int32_t row, int32_t col) { return grid().TextMatrix(row, col); }
  // The value cell of a property without the blanks left for a picture.
  std::string ValueText(const TProperty& prop) {
    const std::string& text = Cell(prop.Row(), ValueColumn);
    return text.substr(text.find_first_not_of(' ') == std::string::npos ? text.size()
                                                                          : text.find_first_not_of(' '));
  }
  const CellStyle& Style(int32_t row, int32_t col) { return grid().CellStyleAt(row, col); }

  RecordingHost host;
};

// A sheet with one open category, made before each test, that the test adds
// its properties to.
class OneCategorySheetTest : public SheetTest {
 protected:
  explicit OneCategorySheetTest(std::string caption) : caption_(std::move(caption)) {}
  void SetUp() override {
    SheetTest::SetUp();
    category = AddCategory(caption_);
  }
  std::shared_ptr<TCategory> category;

 private:
  std::string caption_;
};

}  // namespace propsheet::testing
