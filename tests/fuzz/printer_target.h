#pragma once
// A printer for the print and page setup targets: it records the settings it
// is given and refuses (raises) those the fuzz bytes say.
#include <cstdint>
#include <optional>

#include "dialogs/g_common_dialog.h"
#include "platform/base/errors.h"

namespace propsheet::fuzz {

class RecordingPrinter final : public PrinterTarget {
 public:
  explicit RecordingPrinter(uint8_t refusals) : refusals_(refusals) {}
  void SetCopies(int16_t v) override { Take(copies, v, 1); }
  void SetOrientation(int16_t v) override { Take(orientation, v, 2); }
  void SetPaperSize(int16_t v) override { Take(paperSize, v, 4); }
  void SetPrintQuality(int16_t v) override { Take(printQuality, v, 8); }

  // Each setting as last given; a refused one stays unset.
  std::optional<int16_t> copies, orientation, paperSize, printQuality;
  int calls = 0;
  // Whether the printer holds exactly the settings of `mode` it does not refuse.
  bool Holds(const PrinterModeRecord& mode) const {
    const auto is = [this](const std::optional<int16_t>& got, int16_t want, uint8_t bit) {
      return (refusals_ & bit) ? !got : got == want;
    };
    return is(copies, mode.copies, 1) && is(orientation, mode.orientation, 2) && is(paperSize, mode.paperSize, 4) &&
           is(printQuality, mode.printQuality, 8);
  }

 private:
  void Take(std::optional<int16_t>& slot, int16_t value, uint8_t bit) {
    ++calls;
    if (refusals_ & bit) throw Error(kErrInvalidPropertyValue, "Invalid property value", "Printer");
    slot = value;
  }
  uint8_t refusals_;
};

}  // namespace propsheet::fuzz
