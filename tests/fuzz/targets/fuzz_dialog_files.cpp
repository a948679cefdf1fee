// The open dialog's filter conversion and its answer, and ParseMultiFileName,
// on arbitrary filters, filter indexes and chosen names (NULs included).
// Invariants: the dialog gets every "|" and ":" as a NUL and two NULs at the
// end; after an accepted dialog Filter holds the chosen description and
// pattern and FilterIndex the chosen index; a multiple selection splits into
// its folder and names in order, a single name at its last separator, with
// nothing lost; only documented numbers escape.
#include "dialogs/common_dialog.h"
#include "dialogs/dialog_enums.h"
#include "fuzz_support.h"
#include "platform/system/dialog_backend.h"
#include "platform/system/scripted_dialog_backend.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

std::vector<std::string> SplitAtNul(const std::string& s) {
  std::vector<std::string> parts;
  size_t start = 0;
  for (size_t nul; (nul = s.find('\0', start)) != std::string::npos; start = nul + 1)
    parts.push_back(s.substr(start, nul - start));
  parts.push_back(s.substr(start));
  return parts;
}

// The filter at a 1-based index, description and pattern joined by a NUL;
// an empty text ends the list.
std::string ReferenceChosen(const std::string& filter, int32_t index) {
  std::string converted = filter;
  for (char& c : converted)
    if (c == '|' || c == ':') c = '\0';
  std::vector<std::string> parts;
  for (const std::string& part : SplitAtNul(converted)) {
    if (part.empty()) break;
    parts.push_back(part);
  }
  if (index < 1 || static_cast<size_t>(index) * 2 > parts.size()) return "";
  return parts[index * 2 - 2] + '\0' + parts[index * 2 - 1];
}

void CheckParse(const cCommonDialog& dialog, const std::string& call) {
  std::string dir;
  std::vector<std::string> files;
  int32_t count = -1;
  dialog.ParseMultiFileName(dir, files, count);
  FUZZ_CHECK(count == static_cast<int32_t>(files.size()) && count >= 1, call + ": " + std::to_string(count) + " files");
  const std::string& name = dialog.Filename;
  const size_t end = name.find(std::string(2, '\0'));
  const std::string list = name.substr(0, end);
  if (end != std::string::npos && list.find('\0') != std::string::npos) {
    const std::vector<std::string> parts = SplitAtNul(list);
    if (parts[0].empty()) return;  // no dialog answers without its folder
    FUZZ_CHECK(dir == parts[0], call + ": folder " + Quoted(dir));
    FUZZ_CHECK(std::vector<std::string>(parts.begin() + 1, parts.end()) == files, call + ": the names");
  } else {
    const std::string path = list.substr(0, list.find('\0'));
    const std::string joined = dir.empty() ? files[0] : dir + path[dir.size()] + files[0];
    FUZZ_CHECK(files.size() == 1 && joined == path, call + ": " + Quoted(dir) + " and " + Quoted(files[0]));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  const bool multi = in.Bool();
  const auto requested = static_cast<int16_t>(in.U16());
  const auto chosen = static_cast<int32_t>(static_cast<int8_t>(in.Byte()));
  const std::string filter = in.Text(40000);
  const std::string answer = in.Rest();  // the name(s) the user picks, NULs and all

  auto backend = std::make_shared<ScriptedDialogBackend>();
  ScopedDialogBackend scope(backend);
  cCommonDialog dialog;
  dialog.Filter = filter;
  dialog.FilterIndex = requested;
  dialog.flags = multi ? 0x200 : 0;  // multiple selection
  const std::string call = "ShowOpen with filter " + Quoted(filter.substr(0, 100)) + ", answer " + Quoted(answer.substr(0, 100));
  backend->onOpen = [&](OpenFileRecord& record) {
    std::string expected = filter;
    for (char& c : expected)
      if (c == '|' || c == ':') c = '\0';
    FUZZ_CHECK(record.lpstrFilter == expected + std::string(2, '\0'), call + ": the filter the dialog got");
    FUZZ_CHECK(record.nFilterIndex == (requested == 0 ? 1 : requested), call + ": the index the dialog got");
    if (answer.size() >= record.nMaxFile) return backend->FailWith(0x3003);  // buffer too small
    record.lpstrFile.replace(0, answer.size(), answer);
    record.nFilterIndex = chosen;
    return 1;
  };
  try {
    dialog.ShowOpen();
  } catch (const Error& e) {
    // A filter beyond 32767 characters overflows; a failed dialog raises its code.
    ExpectNumber(e, {kErrOverflow, eeBaseCommonDialog | 0x3003}, call);
    return 0;
  }
  if (filter.size() > 32767) return 0;
  FUZZ_CHECK(dialog.FilterIndex == chosen, call + ": FilterIndex " + std::to_string(dialog.FilterIndex));
  FUZZ_CHECK(dialog.Filter == ReferenceChosen(filter, chosen), call + ": Filter " + Quoted(dialog.Filter));
  CheckParse(dialog, call);
  return 0;
}
