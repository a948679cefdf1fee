// The font dialog of cCommonDialog with any start font (names of any length,
// sizes from 0 to the largest, every weight), colour, size limits, flags,
// printer and screen resolution, a hook and host handlers, and any answer of
// the dialog (face, size, weight, styles, colour and bits of any value,
// cancel or failure). Invariants: the dialog gets the start font as a logical
// font of the right height and a size in tenths, the bits the options ask
// for and the default printer only when printer fonts are asked for (given
// back after); an accepted dialog hands back its face up to the first NUL,
// its size, weight, styles, colour and bits; anything else leaves the font,
// the colour and the flags as they were; only documented numbers escape.
#include <algorithm>
#include <cmath>

#include "dialog_script.h"
#include "dialogs/dialog_enums.h"

using namespace propsheet;
using namespace propsheet::fuzz;

namespace {

double AnySize(Bytes& in) {
  static constexpr double kSizes[] = {0, 0.75, 8.25, 12, 72.5, 1638.35, 214748364.7, 1e9};
  const uint8_t pick = in.Byte();
  return pick < 200 ? kSizes[pick % 8] : in.Double();
}

std::string UpToNul(const std::string& s) { return s.substr(0, s.find('\0')); }

struct Snapshot {
  FontRef font;
  int32_t color, flags;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Bytes in(data, size);
  DialogSession session;
  auto& dialog = session.dialog;

  static constexpr double kTwips[] = {15, 12, 7.5, 1, 20, 0.5};
  session.backend->twipsPerPixelY = kTwips[in.Byte() % 6];
  session.backend->printerDC = in.Bool() ? 0 : 0x4000 + in.Byte();
  Font& font = *dialog->GetFont();
  font.SetName(in.Text(in.Bool() ? 2000 : 40));
  const double points = AnySize(in);
  try {
    font.SetSize(points);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrInvalidPropertyValue}, "Font.SetSize(" + std::to_string(points) + ")");
    FUZZ_CHECK(!std::isfinite(points) || points < 0 || points > 1e9, "a size in range refused");
  }
  const auto weight = static_cast<int16_t>(in.U16());
  try {
    font.SetWeight(weight);
  } catch (const Error& e) {
    ExpectNumber(e, {kErrInvalidPropertyValue}, "Font.SetWeight");
    FUZZ_CHECK(weight < 0 || weight > 1000, "a weight in range refused");
  }
  const uint8_t styles = in.Byte();
  font.SetItalic(styles & 1);
  font.SetUnderline(styles & 2);
  font.SetStrikethrough(styles & 4);
  dialog->FontColor = in.Bool() ? 0 : static_cast<int32_t>(in.U32());
  dialog->Min = in.Bool() ? 0 : static_cast<int32_t>(in.U32());
  dialog->Max = in.Bool() ? 0 : static_cast<int32_t>(in.U32());
  dialog->flags = static_cast<int32_t>(in.U32());
  dialog->CancelError = in.Bool();
  dialog->HookDialog = in.Bool();
  const DialogAnswer answer = PickAnswer(in);
  HostHandlers host(in, dialog);

  const Snapshot before{font.Clone(), dialog->FontColor, dialog->flags};
  const bool hooked = dialog->HookDialog;
  const bool cancelError = dialog->CancelError;
  const std::string call = "ShowFont of " + Quoted(font.Name().substr(0, 60)) + " at " + std::to_string(font.Size()) +
                           " with flags " + std::to_string(before.flags) + ", " + answer.Describe();

  // What the dialog must be given.
  int32_t bits = before.flags;
  intptr_t dc = 0;
  if (bits & CF_PRINTERFONTS) {
    dc = session.backend->printerDC;
    if (dc == 0) bits &= ~CF_PRINTERFONTS;
  }
  if (!(bits & CF_PRINTERFONTS)) bits |= CF_SCREENFONTS;
  if (before.color != 0) bits |= CF_EFFECTS;
  if (dialog->Min != 0 || dialog->Max != 0) bits |= CF_LIMITSIZE;
  bits = (bits & ~(CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_APPLY)) | CF_INITTOLOGFONTSTRUCT;
  if (hooked) bits |= CF_ENABLEHOOK;
  const double tenths = std::nearbyint(font.Size() * 10);
  const double pixels = std::nearbyint(std::min(font.Size() * 20 / session.backend->twipsPerPixelY, 1e9));

  bool shown = false;
  LogFontRecord chosen;
  ChooseFontRecord answered;
  session.backend->onFont = [&](ChooseFontRecord& record) {
    shown = true;
    const LogFontRecord& given = *record.lpLogFont;
    FUZZ_CHECK(record.Flags == bits, call + ": bits " + std::to_string(record.Flags));
    FUZZ_CHECK(record.hDC == dc, call + ": the device context");
    FUZZ_CHECK(record.iPointSize == static_cast<int32_t>(std::min(tenths, 2147483647.0)), call + ": the size in tenths");
    FUZZ_CHECK(given.lfHeight == -static_cast<int32_t>(pixels), call + ": the height " + std::to_string(given.lfHeight));
    FUZZ_CHECK(given.lfWeight == before.font->Weight() && given.lfFaceName == before.font->Name() &&
                   given.lfItalic == before.font->Italic() && given.lfUnderline == before.font->Underline() &&
                   given.lfStrikeOut == before.font->Strikethrough(),
               call + ": the logical font");
    FUZZ_CHECK(record.rgbColors == static_cast<uint32_t>(before.color) && record.nSizeMin == dialog->Min &&
                   record.nSizeMax == dialog->Max,
               call + ": colour and limits");
    SendHookMessages(in, record.lpfnHook, &host, call);
    LogFontRecord& logFont = *record.lpLogFont;
    logFont.lfFaceName = in.Text(in.Bool() ? 300 : 31);
    if (in.Bool()) logFont.lfFaceName.resize(32, '\0');  // the face field as the platform fills it
    logFont.lfWeight = static_cast<int32_t>(in.Bool() ? in.U32() : in.U16() % 1001);
    const uint8_t answeredStyles = in.Byte();
    logFont.lfItalic = answeredStyles & 1;
    logFont.lfUnderline = answeredStyles & 2;
    logFont.lfStrikeOut = answeredStyles & 4;
    record.iPointSize = static_cast<int32_t>(in.U32());
    record.rgbColors = in.U32();
    record.Flags = static_cast<int32_t>(in.U32());
    record.nFontType = in.U16();
    chosen = logFont;
    answered = record;
    return Give(*session.backend, answer);
  };

  const auto checkPrinter = [&] {
    const std::vector<intptr_t> given = dc != 0 ? std::vector<intptr_t>{dc} : std::vector<intptr_t>{};
    FUZZ_CHECK(session.backend->releasedDCs == given, call + ": the printer's context was not given back once");
  };
  const auto unchanged = [&] {
    if (session.Dropped(host, call)) return;
    FUZZ_CHECK(dialog->GetFont()->SameAttributes(*before.font) && dialog->FontColor == before.color &&
                   dialog->flags == before.flags,
               call + ": changed by a dialog that was not accepted");
  };
  try {
    dialog->ShowFont();
  } catch (const Error& e) {
    ExpectShowError(e, answer, host, cancelError, call);
    checkPrinter();
    unchanged();
    return 0;
  }
  FUZZ_CHECK(shown && !host.Raised(), call + ": the dialog did not show, or a handler's error was lost");
  checkPrinter();
  if (!answer.Accepted()) {
    FUZZ_CHECK(answer.Cancelled() && !cancelError, call + ": a failure or a cancel went unreported");
    unchanged();
    return 0;
  }
  if (session.Dropped(host, call)) return 0;
  const Font& now = *dialog->GetFont();
  FUZZ_CHECK(now.Name() == UpToNul(chosen.lfFaceName), call + ": the face " + Quoted(now.Name()));
  FUZZ_CHECK(now.Weight() == std::clamp(chosen.lfWeight, 0, 1000), call + ": the weight " + std::to_string(now.Weight()));
  FUZZ_CHECK(now.Italic() == (chosen.lfItalic != 0) && now.Underline() == (chosen.lfUnderline != 0) &&
                 now.Strikethrough() == (chosen.lfStrikeOut != 0),
             call + ": the styles");
  FUZZ_CHECK(now.Size() == std::max(answered.iPointSize, 0) / 10.0, call + ": the size " + std::to_string(now.Size()));
  FUZZ_CHECK(dialog->FontSize() == static_cast<int32_t>(std::nearbyint(now.Size())), call + ": FontSize");
  FUZZ_CHECK(dialog->FontColor == static_cast<int32_t>(answered.rgbColors) && dialog->flags == answered.Flags,
             call + ": the colour and bits did not round-trip");
  return 0;
}
