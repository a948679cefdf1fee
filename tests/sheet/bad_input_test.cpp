// Public setters of the sheet given bad input: each answers with its numbered
// error and leaves every setting and every row as it was.
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>

#include "error_number.h"
#include "platform/system/font.h"
#include "sheet_fixture.h"

namespace propsheet::testing {
namespace {

// Calls setters with values they must refuse and compares the sheet before and after. State
// flattens the settings and all cell texts into one string, so a single comparison notices a
// change in any of them. The test walks a table of calls, each with the error number it must give.
class SheetBadInput : public SheetTest {
 protected:
  // The settings a refused call could touch, and the text of every cell.
  std::string State() {
    std::ostringstream out;
    out << sheet->GetFont()->Name() << sheet->GetFont()->Size() << sheet->GetCatFont()->Name()
        << sheet->Appearance() << sheet->BorderStyle() << sheet->NameWidth() << sheet->DescriptionHeight() << "|";
    // Cell texts are included because a refused setting could still have rewritten rows.
    for (int32_t row = 0; row < grid().Rows(); ++row)
      for (int32_t col = 0; col < grid().Cols(); ++col) out << grid().TextMatrix(row, col) << ";";
    return out.str();
  }
};

TEST_F(SheetBadInput, RefusedSettingsChangeNothing) {
  auto layout = AddCategory("Layout");
  layout->Properties()->Add("Width", 120);
  layout->Properties()->Add("Name", "left");
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  // The odd values aim at different shortcuts in a check. 65537 is 65536 + 1, so cut to 16 bits it
  // would pass as 1. NaN makes every ordering comparison false, so a test for "below zero" alone
  // would let it through, as it would infinity.
  const struct {
    const char* call;
    std::function<void(TPropertySheet&)> action;
    int32_t number;
  } cases[] = {
      {"Font none", [](TPropertySheet& s) { s.SetFont(nullptr); }, kErrObjectNotSet},
      {"CatFont none", [](TPropertySheet& s) { s.SetCatFont(nullptr); }, kErrObjectNotSet},
      {"Appearance 2", [](TPropertySheet& s) { s.SetAppearance(static_cast<psAppearanceSettings>(2)); }, kErrInvalidPropertyValue},
      {"Appearance -1", [](TPropertySheet& s) { s.SetAppearance(static_cast<psAppearanceSettings>(-1)); }, kErrInvalidPropertyValue},
      {"BorderStyle 2", [](TPropertySheet& s) { s.SetBorderStyle(static_cast<psBorderStyle>(2)); }, kErrInvalidPropertyValue},
      {"BorderStyle 65537", [](TPropertySheet& s) { s.SetBorderStyle(static_cast<psBorderStyle>(65537)); }, kErrInvalidPropertyValue},
      {"NameWidth NaN", [nan](TPropertySheet& s) { s.SetNameWidth(nan); }, kErrInvalidPropertyValue},
      {"NameWidth infinity", [inf](TPropertySheet& s) { s.SetNameWidth(inf); }, kErrInvalidPropertyValue},
      {"NameWidth -1", [](TPropertySheet& s) { s.SetNameWidth(-1); }, kErrInvalidPropertyValue},
  };
  for (const auto& c : cases) {
    // Taken anew for each case, so one setter that does change something is not blamed on the
    // cases after it.
    const std::string before = State();
    EXPECT_EQ(ErrorNumberOf([&] { c.action(*sheet); }), c.number) << c.call;
    EXPECT_EQ(State(), before) << c.call;
  }
}

}  // namespace
}  // namespace propsheet::testing
