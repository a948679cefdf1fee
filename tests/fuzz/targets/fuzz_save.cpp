// The save dialog of cCommonDialog with any options a host sets (names,
// filter, index, flags, hook, template) and any answer of the dialog (names
// of any length, NULs included, index, final bits, cancel or failure), with
// host handlers that raise, re-enter or drop the object. Invariants: the
// dialog gets the overwrite prompt and the hidden read-only box as its only
// bits (hook and template aside) and buffers that hold the names given; an
// accepted dialog hands back the chosen names up to their first NUL, the
// chosen index and filter and the final bits; a cancel clears the out-values
// or raises 20001; a failure raises its code and a handler's error arrives
// unchanged, with nothing changed; only documented numbers escape.
#include <vector>

#include "dialog_script.h"
#include "dialogs/common_dialog.h"
#include "dialogs/dialog_enums.h"
#include "platform/system/dialog_backend.h"
#include "platform/system/scripted_dialog_backend.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

struct Options {
  std::string Filename, FileTitle, Filter;
  int32_t FilterIndex = 0, flags = 0, hInstance = 0;
  bool operator==(const Options&) const = default;
};

Options Of(const cCommonDialog& d) { return {d.Filename, d.FileTitle, d.Filter, d.FilterIndex, d.flags, d.hInstance}; }

std::string ChosenFilter(const std::string& filter, int32_t index) {
  std::vector<std::string> parts;
  std::string part;
  for (char c : filter) {
    if (c == '|' || c == ':' || c == '\0') {
      if (part.empty()) break;
      parts.push_back(part);
      part.clear();
    } else {
      part.push_back(c);
    }
  }
  if (!part.empty()) parts.push_back(part);
  if (index < 1 || static_cast<size_t>(index) * 2 > parts.size()) return "";
  return parts[index * 2 - 2] + '\0' + parts[index * 2 - 1];
}

std::string UpToNul(const std::string& s) { return s.substr(0, s.find('\0')); }

// The length of an answer without the NULs that pad it.
size_t Unpadded(const std::string& s) {
  const size_t last = s.find_last_not_of('\0');
  return last == std::string::npos ? 0 : last + 1;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  DialogSession session;
  auto& dialog = session.dialog;

  dialog->CancelError = in.Bool();
  dialog->HookDialog = in.Bool();
  dialog->flags = static_cast<int32_t>(in.U32());
  dialog->hInstance = static_cast<int32_t>(static_cast<int8_t>(in.Byte()));
  dialog->TemplateName = in.Byte();
  dialog->FilterIndex = static_cast<int32_t>(static_cast<int16_t>(in.U16()));
  dialog->Filename = in.Text(in.Bool() ? 40000 : 300);
  dialog->FileTitle = in.Text(300);
  dialog->Filter = in.Text(in.Bool() ? 40000 : 200);
  const DialogAnswer answer = PickAnswer(in);
  const int32_t chosenIndex = static_cast<int8_t>(in.Byte());
  const int32_t finalBits = static_cast<int32_t>(in.U32());
  const std::string chosenTitle = in.Text(300);
  HostHandlers host(in, dialog);

  const Options before = Of(*dialog);
  Options expected = before;
  if ((expected.flags & OFN_ENABLETEMPLATE) && expected.hInstance <= 0) expected.flags &= ~OFN_ENABLETEMPLATE;
  const bool hooked = dialog->HookDialog;
  const bool cancelError = dialog->CancelError;
  const std::string call = "ShowSave of " + Quoted(before.Filename.substr(0, 80)) + " with filter " +
                           Quoted(before.Filter.substr(0, 80)) + ", " + answer.Describe();

  bool shown = false;
  std::string chosenName;
  session.backend->onSave = [&](OpenFileRecord& record) {
    shown = true;
    int32_t bits = (expected.flags & OFN_OVERWRITEPROMPT) | OFN_HIDEREADONLY;
    if (expected.flags & OFN_ENABLETEMPLATE) bits |= OFN_ENABLETEMPLATE;
    if (hooked) bits |= OFN_EXPLORER | OFN_ENABLEHOOK;
    FUZZ_CHECK(record.Flags == bits, call + ": bits " + std::to_string(record.Flags));
    FUZZ_CHECK(UpToNul(record.lpstrFile) == UpToNul(before.Filename) && record.lpstrFile.size() == record.nMaxFile,
               call + ": the name buffer");
    FUZZ_CHECK(UpToNul(record.lpstrFileTitle) == UpToNul(before.FileTitle), call + ": the title buffer");
    FUZZ_CHECK(record.nFilterIndex == before.FilterIndex, call + ": the index the dialog got");
    FUZZ_CHECK((record.lpfnHook != nullptr) == hooked, call + ": the hook");
    SendHookMessages(in, record.lpfnHook, &host, call);
    // The user's name: the rest of the input, cut to fit or not.
    chosenName = in.Rest();
    record.lpstrFile = chosenName;
    record.lpstrFileTitle = chosenTitle;
    record.nFilterIndex = chosenIndex;
    record.Flags = finalBits;
    return Give(*session.backend, answer);
  };

  try {
    dialog->ShowSave();
  } catch (const Error& e) {
    if (!host.Raised() && !shown) {
      ExpectNumber(e, {kErrOverflow}, call);  // a name or filter beyond its buffer
    } else if (!host.Raised() && answer.Accepted()) {
      ExpectNumber(e, {eeBaseCommonDialog | static_cast<int32_t>(kFnErrBufferTooSmall)}, call);
      FUZZ_CHECK(Unpadded(chosenName) >= 32768, call + ": a name that fits was refused");
    } else {
      ExpectShowError(e, answer, host, cancelError, call);
    }
    if (session.Dropped(host, call)) return 0;
    if (e.Number() == kHostError || !shown) FUZZ_CHECK(Of(*dialog) == expected, call + ": changed by a refused call");
    return 0;
  }
  FUZZ_CHECK(!host.Raised() && shown, call + ": a handler's error or a refused name was lost");
  if (session.Dropped(host, call)) return 0;
  if (!answer.Accepted()) {
    FUZZ_CHECK(answer.Cancelled() && !cancelError, call + ": a failure or a cancel went unreported");
    const Options cleared{"", "", "", 0, 0, before.hInstance};
    FUZZ_CHECK(Of(*dialog) == cleared, call + ": the out-values after a cancel");
    return 0;
  }
  FUZZ_CHECK(Unpadded(chosenName) < 32768, call + ": a name beyond the buffer was taken");
  FUZZ_CHECK(dialog->Filename == UpToNul(chosenName), call + ": Filename " + Quoted(dialog->Filename.substr(0, 80)));
  FUZZ_CHECK(dialog->FileTitle == UpToNul(chosenTitle), call + ": FileTitle");
  FUZZ_CHECK(dialog->FilterIndex == chosenIndex, call + ": FilterIndex");
  FUZZ_CHECK(dialog->flags == finalBits, call + ": the final bits did not round-trip");
  FUZZ_CHECK(dialog->Filter == ChosenFilter(before.Filter, chosenIndex), call + ": Filter " + Quoted(dialog->Filter));
  return 0;
}
