#pragma once
// A sheet as a host sites it, without a screen, in en-US: the common start of
// the tests and the benchmarks.
#include <memory>
#include <string>
#include <utility>

#include "platform/system/container.h"
#include "platform/values/locale.h"
#include "sheet/property_sheet.h"

namespace propsheet {

struct HeadlessSheet {
  // Text is measured by `measurer`, FixedTextMeasurer when null.
  explicit HeadlessSheet(std::shared_ptr<const TextMeasurer> measurer = nullptr) {
    Locale::SetCurrent(Locale::FromName("en-US"));
    container = std::make_shared<HeadlessContainer>(nullptr, std::move(measurer));
    sheet = TPropertySheet::Create(container);
    container->Site(*sheet);
    container->InitNew();
    container->ResizeControl(4800, 6000);
  }
  std::shared_ptr<HeadlessContainer> container;
  std::shared_ptr<TPropertySheet> sheet;
};


}  // namespace propsheet
