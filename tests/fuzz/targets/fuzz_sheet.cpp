// The sheet itself: the bytes read as a list of host calls and user input,
// some run by the host's event handlers while the sheet raises events. The
// same invariants as the randomized user are checked after every step.
#include "driver/host_script.h"
#include "fuzz_support.h"

using namespace propsheet;
using namespace propsheet::testing;

namespace {

class ByteChoices : public Choices {
 public:
  explicit ByteChoices(fuzz::Bytes& in) : in_(in) {}
  uint32_t Below(uint32_t bound) override { return in_.Byte() % bound; }
  std::string Text() override { return in_.Text(40); }

 private:
  fuzz::Bytes& in_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Bytes in(data, size);
  ByteChoices choices(in);
  std::vector<Step> steps;
  while (!in.Empty() && steps.size() < 400) steps.push_back(RandomStep(choices));
  const RunResult result = RunSteps(steps);
  FUZZ_CHECK(result.ok, "step " + std::to_string(result.failedStep) + ": " + result.failure + "\n" +
                            ReplayCode(std::vector<Step>(steps.begin(), steps.begin() + result.failedStep + 1)));
  return 0;
}
