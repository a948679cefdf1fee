// cCommonDialog's help viewer calls, ShowHelp and SetHelpPosition, with any
// command, file, owner and window place, against a viewer that takes the call
// or fails with any system error code and text (long, not UTF-8). Invariants:
// the two refused commands raise 13705 and reach no viewer; any other reaches
// it once, as given, with data 0; a failed call raises the system's code with
// its text cut to 256 characters (5 when there is no code), never success;
// the window place reaches the viewer as a 26-byte record of the values given.
#include "dialog_script.h"
#include "dialogs/dialog_enums.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

int32_t AnyCommand(Bytes& in) {
  static constexpr int32_t kCommands[] = {HELP_CONTEXT, HELP_QUIT, HELP_CONTENTS, HELP_KEY, HELP_PARTIALKEY,
                                          HELP_MULTIKEY, HELP_SETWINPOS, HELP_FINDER, 0, -1};
  const uint8_t pick = in.Byte();
  return pick < 200 ? kCommands[pick % 10] : static_cast<int32_t>(in.U32());
}

// The first `count` code points of a text, the way the error cuts it:
// a code point is a lead byte and the continuation bytes after it.
size_t CodePoints(const std::string& s) {
  size_t n = 0;
  for (size_t i = 0; i < s.size(); ++i)
    if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 || i == 0) ++n;
  return n;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  auto backend = std::make_shared<ScriptedDialogBackend>();
  ScopedDialogBackend scope(backend);
  cCommonDialog dialog;
  for (uint32_t n = 1 + in.Below(3); n > 0; --n) {
    dialog.HelpCommand = AnyCommand(in);
    dialog.HelpFile = in.Text(in.Bool() ? 5000 : 60);
    dialog.hwnd = static_cast<int32_t>(in.U32());
    backend->helpAccepts = in.Bool();
    backend->systemError = in.Bool() ? 0 : in.U32();
    backend->systemErrorText = in.Text(in.Bool() ? 3000 : 80);
    backend->helpCalls.clear();
    const std::string call = "ShowHelp " + std::to_string(dialog.HelpCommand) + " of " +
                             Quoted(dialog.HelpFile.substr(0, 60)) + ", viewer error " +
                             std::to_string(backend->systemError);
    const bool refused = dialog.HelpCommand == HELP_MULTIKEY || dialog.HelpCommand == HELP_SETWINPOS;
    try {
      dialog.ShowHelp();
      FUZZ_CHECK(!refused && backend->helpAccepts, call + ": a refused or failed call answered success");
    } catch (const Error& e) {
      if (refused) {
        ExpectNumber(e, {kErrInvalidHelpCommand}, call);
        FUZZ_CHECK(backend->helpCalls.empty(), call + ": a refused command reached the viewer");
        continue;
      }
      FUZZ_CHECK(!backend->helpAccepts, call + ": the viewer took the call, yet it raised");
      if (backend->systemError == 0) {
        ExpectNumber(e, {kErrInvalidCall}, call);
      } else {
        ExpectNumber(e, {static_cast<int32_t>(backend->systemError)}, call);
        const std::string& text = backend->systemErrorText;
        FUZZ_CHECK(text.starts_with(e.Description()) && CodePoints(e.Description()) <= 256 &&
                       (e.Description().size() == text.size() || CodePoints(e.Description()) == 256),
                   call + ": the description " + Quoted(e.Description().substr(0, 80)));
      }
    }
    FUZZ_CHECK(backend->helpCalls.size() == 1, call + ": reached the viewer " + std::to_string(backend->helpCalls.size()) + " times");
    const auto& got = backend->helpCalls[0];
    FUZZ_CHECK(got.owner == static_cast<WindowHandle>(dialog.hwnd) && got.file == dialog.HelpFile &&
                   got.command == static_cast<uint32_t>(dialog.HelpCommand) && got.data == 0,
               call + ": the viewer got another call");
  }

  const int32_t x = static_cast<int32_t>(in.U32()), y = static_cast<int32_t>(in.U32());
  const int32_t dx = static_cast<int32_t>(in.U32()), dy = static_cast<int32_t>(in.U32());
  const int32_t show = static_cast<int32_t>(in.U32());
  backend->helpCalls.clear();
  dialog.SetHelpPosition(x, y, dx, dy, show);
  FUZZ_CHECK(backend->helpCalls.size() == 1 && backend->helpCalls[0].command == kHelpSetWinPos &&
                 backend->helpCalls[0].window.has_value(),
             "SetHelpPosition reached no viewer");
  const HelpWindowRecord& place = *backend->helpCalls[0].window;
  FUZZ_CHECK(place.wStructSize == 26 && place.x == x && place.y == y && place.dx == dx && place.dy == dy &&
                 place.wMax == show && place.rgchMember[0] == 0 && place.rgchMember[1] == 0,
             "SetHelpPosition: the record the viewer read");
  return 0;
}
