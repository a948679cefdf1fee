#pragma once
// A host and a user driving a headless sheet from a list of steps: host calls
// (adds, removes, clears, value, caption, colour, format and font changes,
// settings, saves and loads, update batches), user input (clicks, double
// clicks, keys, typing, pop-up choices and whole pop-up edits, view buttons,
// splitter drags, scrolling, resizing, focus loss) and host event handlers
// armed to run a further step when the sheet raises their event (re-entrant
// host code).
//
// Steps carry small numbers that pick from the sheet's state when they run
// (the 3rd property, a row, a value from a table), so any list of steps runs,
// and a list with steps taken out still runs: that is what shrinks a failing
// run to a short replay. After every step the script checks the sheet's
// invariants and keeps the first one broken.
#include <cstdint>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace propsheet::testing {

enum class Op : uint8_t {
  AddCategory,     // caption text; a: expanded
  AddProperty,     // a: category, b: value, c: type; caption text
  RemoveProperty,  // a: property
  RemoveCategory,  // a: category
  Clear,
  SetValue,        // a: property, b: value
  SetCaption,      // a: property; text
  SetColors,       // a: property, b: fore, c: back
  SetFormat,       // a: property, b: format
  SetPropertyType, // a: property, b: type, then a rebuild
  AddListValue,    // a: property, b: value; caption text; then a rebuild
  NewPropertyList, // a: category; then a rebuild
  SetCategory,     // a: category, b: caption/expanded/colour; text; then a rebuild
  Refresh,
  BeginUpdate,
  EndUpdate,
  Setting,         // a: setting, b: value
  SaveAndLoad,
  SetImageList,    // a: none / a list
  DropReferences,  // the host lets go of every object it held
  Click,           // a: row, b: column
  DblClick,        // a: row, b: column
  Key,             // a: key, b: shift
  Type,            // text into the editor that has the focus
  PopupPick,       // a: which pop-up, b: entry
  ViewButton,      // a: categorized / alphabetical
  SplitterDrag,    // a: from, b: to
  Scroll,          // a: top row
  MouseMove,       // a: x, b: y
  Resize,          // a: width, b: height
  LoseFocus,
  Paint,
  Arm,             // a: event; nested: the step its handler runs once
  Browse,          // the browse button, a: how the dialog is answered
  PopupEdit,       // a: property with a pop-up, b and c: the gestures; text typed
  kCount
};

struct Step {
  Step(Op op = Op::Refresh, uint32_t a = 0, uint32_t b = 0, uint32_t c = 0, std::string text = "",
       std::vector<Step> nested = {})
      : op(op), a(a), b(b), c(c), text(std::move(text)), nested(std::move(nested)) {}
  Op op;
  uint32_t a, b, c;
  std::string text;
  std::vector<Step> nested;  // Arm: the handler's step
};

// Where the numbers of new steps come from: a seeded generator or fuzz bytes.
class Choices {
 public:
  virtual ~Choices() = default;
  virtual uint32_t Below(uint32_t bound) = 0;  // bound > 0
  virtual std::string Text() = 0;              // any bytes
};

class SeededChoices : public Choices {
 public:
  explicit SeededChoices(uint64_t seed) : rng_(seed) {}
  uint32_t Below(uint32_t bound) override { return static_cast<uint32_t>(rng_() % bound); }
  std::string Text() override;

 private:
  std::mt19937_64 rng_;
};

// One step as a host and a user would take it: host calls more often than
// gestures, clears seldom.
Step RandomStep(Choices& choices);
std::vector<Step> RandomSteps(uint64_t seed, int count);

// The bytes as a C++ string literal.
std::string CppLiteral(std::string_view s);

// The steps as C++ initializers, for a replay test.
std::string ReplayCode(const std::vector<Step>& steps);

struct RunResult {
  bool ok = true;
  size_t failedStep = 0;  // index into the steps
  std::string failure;    // which invariant broke, and how
};

// Runs the steps on a new sheet, checking the invariants after each, and
// releases everything at the end (in the order the steps' count picks).
RunResult RunSteps(const std::vector<Step>& steps);

// The shortest list of steps, found by taking out steps, that still fails
// (any invariant); `steps` itself must fail.
std::vector<Step> Shrink(std::vector<Step> steps, int maxRuns = 3000);

}  // namespace propsheet::testing
