// The dialog classes given bad input: each call answers with its numbered
// error (or, where the class answers quietly, with nothing) before any
// dialog shows, and changes nothing. Odd answers of a dialog back end are
// taken as far as they make sense and no further.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <vector>

#include "dialog_fixture.h"
#include "dialogs/dialog_enums.h"
#include "dialogs/dialog_hook.h"
#include "dialogs/folder_browser.h"
#include "dialogs/g_common_dialog.h"
#include "dialogs/memory.h"
#include "bad_input_table.h"
#include "error_number.h"

namespace propsheet::testing {
namespace {

// Converting either value to an integer is undefined in C++, so the margin code has to turn them
// away before any cast. NaN also fails ordered comparisons, so a test such as x > max lets it
// through.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInfinity = std::numeric_limits<float>::infinity();

using DialogBadInput = DialogTest;

TEST_F(DialogBadInput, CommonDialogRefusesBeforeAnyDialogShows) {
  // Joins the readable properties into one text, so a single comparison catches a change in any of
  // them. It reads the fixture's dialog at call time and so follows the swap in the loop.
  // CustomColor(15) is the last valid slot, next to the index 16 that a row below writes to.
  const auto state = [&] {
    return dialog->Filename + "|" + dialog->FileTitle + "|" + dialog->Filter + "|" +
           std::to_string(dialog->FilterIndex) + "|" + std::to_string(dialog->flags) + "|" + dialog->FontName() + "|" +
           std::to_string(dialog->GetFont()->Size()) + "|" + std::to_string(dialog->CustomColor(15)) + "|" +
           std::to_string(dialog->Color);
  };
  // One length serves three rows, since 40000 passes the filter limit of 32767 as well as the
  // buffers for the name and the title.
  const std::string huge(40000, 'n');
  const struct {
    const char* call;
    std::function<void()> prepare;  // the bad input, set before the call
    std::function<void()> action;
    int32_t number;
  } cases[] = {
      {"ShowSave of a name beyond its buffer", [&] { dialog->Filename = huge; }, [&] { dialog->ShowSave(); }, kErrOverflow},
      {"ShowOpen of a title beyond its buffer", [&] { dialog->FileTitle = huge; }, [&] { dialog->ShowOpen(); }, kErrOverflow},
      {"ShowSave of a filter beyond 32767", [&] { dialog->Filter = huge; }, [&] { dialog->ShowSave(); }, kErrOverflow},
      {"ShowHelp of HELP_MULTIKEY", [&] { dialog->HelpCommand = HELP_MULTIKEY; }, [&] { dialog->ShowHelp(); }, kErrInvalidHelpCommand},
      {"ShowHelp of HELP_SETWINPOS", [&] { dialog->HelpCommand = HELP_SETWINPOS; }, [&] { dialog->ShowHelp(); }, kErrInvalidHelpCommand},
      {"FontSize negative", [] {}, [&] { dialog->SetFontSize(-1); }, kErrInvalidPropertyValue},
      {"FontSize beyond any font", [] {}, [&] { dialog->SetFontSize(std::numeric_limits<int32_t>::max()); }, kErrInvalidPropertyValue},
      {"CustomColor(16) written", [] {}, [&] { dialog->SetCustomColor(16, 0x123456); }, kNoError},
      {"CustomColor(-1) written", [] {}, [&] { dialog->SetCustomColor(-1, 0x123456); }, kNoError},
      {"ShowColor from no colour, cancelled", [&] { dialog->Color = -1; }, [&] { dialog->ShowColor(); }, kNoError},
  };
  for (const auto& c : cases) {
    // A new object for the row keeps one row's bad input out of the next: a Filename of 40000
    // characters left behind would make the ShowOpen row overflow for the wrong reason.
    auto fresh = std::make_shared<cCommonDialog>();
    dialog.swap(fresh);
    dialog->Filename = "kept.txt";
    dialog->Filter = "Text|*.txt";
    dialog->SetFontSize(10);
    c.prepare();
    // Taken after prepare, so the bad input itself belongs to the expected state. In the last row
    // Color is already -1 here and must still be -1 after the cancel.
    const std::string before = state();
    EXPECT_EQ(ErrorNumberOf(c.action), c.number) << c.call;
    EXPECT_EQ(state(), before) << c.call;
    // Valid indexes run from 0 to 15; outside them a read gives -1, also in the two rows that have
    // just written 0x123456 there.
    EXPECT_EQ(dialog->CustomColor(16), -1) << c.call;
    EXPECT_EQ(dialog->CustomColor(-1), -1) << c.call;
  }
  EXPECT_TRUE(backend->saves.empty() && backend->opens.empty() && backend->helpCalls.empty());
  EXPECT_EQ(backend->colors.size(), 1u) << "only the cancelled colour dialog showed";
}

TEST_F(DialogBadInput, PageSetupRefusesWhatCannotReachThePrinter) {
  // Margins that no 32-bit number of thousandths holds, and settings beyond
  // 16 bits, used to reach the dialog as undefined or other values.
  GCommonDialog dialogs;
  backend->onPageSetup = [](PageSetupRecord&) { return 1; };
  // Wraps a one-field change into a complete call with fresh arguments. set is captured by value
  // because the parameter is gone once single returns, while dialogs outlives the table and can be
  // held by reference.
  const auto single = [&](std::function<void(PageSetupArgs&)> set) {
    return [&dialogs, set] {
      PageSetupArgs args;
      set(args);
      dialogs.VBPageSetupDlg2(args);
    };
  };
  // In numbers, 3e6 inches are 3,000,000,000 thousandths, above the int32 maximum of
  // 2,147,483,647. 70000 does not fit 16 bits even unsigned, and -40000 lies below -32768, the
  // least signed 16-bit value.
  const BadCall cases[] = {
      {"a NaN margin", single([](PageSetupArgs& a) { a.LeftMargin = kNaN; }), kErrOverflow},
      {"an infinite least margin", single([](PageSetupArgs& a) { a.MinBottomMargin = -kInfinity; }), kErrOverflow},
      {"a margin of 3 million inches", single([](PageSetupArgs& a) { a.TopMargin = 3e6f; }), kErrOverflow},
      {"a paper size beyond 16 bits", single([](PageSetupArgs& a) { a.PaperSize = 70000; }), kErrOverflow},
      {"an orientation below 16 bits", single([](PageSetupArgs& a) { a.Orientation = -40000; }), kErrOverflow},
      {"whole margins beyond the units", [&] {
         PageSetupWholeArgs args;
         // A valid int32 by itself; it overflows when it is scaled to the dialog's units.
         args.RightMargin = std::numeric_limits<int32_t>::max();
         dialogs.VBPageSetupDlg(args);
       }, kErrOverflow},
      {"the largest margin that fits, in millimetres", single([](PageSetupArgs& a) { a.Units = 1; a.LeftMargin = 2e7f; }), kNoError},
  };
  for (const auto& c : cases) {
    // Emptied for each row so that the count is that row's own. The check after the loop reads
    // index 0, so the accepted row has to stay last.
    backend->pageSetups.clear();
    EXPECT_EQ(ErrorNumberOf(c.action), c.number) << c.call;
    EXPECT_EQ(backend->pageSetups.size(), c.number == kNoError ? 1u : 0u) << c.call;
  }
  // Metric margins travel in hundredths of a millimetre: 2e7 times 100 is 2,000,000,000, still
  // below 2,147,483,647.
  EXPECT_EQ(backend->pageSetups.at(0).rtMargin.left, 2000000000);
}

TEST_F(DialogBadInput, GlobalDialogsAndMemoryRefuseQuietlyOrByNumber) {
  GCommonDialog dialogs;
  cMemory memory;
  // The memory rows carry their expectation inside the action, because their refusal is a return
  // value and not an error number.
  const BadCall cases[] = {
      {"VBChooseFont without a font", [&] { ChooseFontArgs args; args.CurFont = nullptr; dialogs.VBChooseFont(args); }, kErrObjectNotSet},
      {"VBGetOpenFileName2 of a filter beyond 32767", [&] {
         OpenFileArgs args;
         args.Filter = std::string(32768, '|');
         dialogs.VBGetOpenFileName2(args);
       }, kErrOverflow},
      {"VBGetSaveFileName of a name beyond its buffer", [&] {
         SaveFileArgs args;
         args.Filename = std::string(40000, 'a');
         dialogs.VBGetSaveFileName(args);
       }, kErrOverflow},
      {"cMemory.AllocateMemory of a negative size", [&] { EXPECT_FALSE(memory.AllocateMemory(-1)); }, kNoError},
      {"cMemory.Pointer without a block", [&] { EXPECT_EQ(memory.Pointer(), nullptr); }, kNoError},
      {"cMemory.LockMemory without a block", [&] { EXPECT_FALSE(memory.LockMemory()); }, kNoError},
      {"cMemory.Handle of no block", [&] { memory.SetHandle(0); memory.UnlockMemory(); memory.FreeMemory(); }, kNoError},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ErrorNumberOf(c.action), c.number) << c.call;
    EXPECT_EQ(dialogs.APIReturn(), 0) << c.call << ": reached a dialog";
  }
  EXPECT_EQ(memory.Handle(), 0u);
  EXPECT_EQ(memory.Size(), 0u);
  EXPECT_TRUE(backend->fonts.empty() && backend->opens.empty() && backend->saves.empty());
}

TEST_F(DialogBadInput, OddBackEndAnswersAreTakenAsFarAsTheyMakeSense) {
  // A face field padded with NULs as the platform fills it.
  backend->onFont = [](ChooseFontRecord& r) {
    // 6 letters and 26 NULs fill the 32 characters of the platform's face field. A std::string
    // counts NULs in comparisons, so FontName equals Tahoma only if the text is cut at the first
    // one.
    r.lpLogFont->lfFaceName = std::string("Tahoma") + std::string(26, '\0');
    r.iPointSize = 120;
    return 1;
  };
  dialog->ShowFont();
  EXPECT_EQ(dialog->FontName(), "Tahoma");

  // A chosen folder whose path is empty up to its first NUL names no folder.
  const struct {
    const char* item;
    // The rows with a NUL state their length, as a plain literal would end at the first NUL: 7
    // characters of path, the NUL and 4 more make 12.
    std::string path;
    bool chosen;
    std::string after;
  } folders[] = {
      {"a path", "C:\\docs", true, "C:\\docs"},
      {"a path with a NUL inside", std::string("C:\\docs\0junk", 12), true, "C:\\docs"},
      {"a path that starts with a NUL", std::string("\0C:\\docs", 8), false, "C:\\start"},
      {"an empty path", "", false, "C:\\start"},
  };
  for (const auto& f : folders) {
    backend->folderChoice = backend->AddFolderItem(f.path);
    std::string path = "C:\\start";
    EXPECT_EQ(ShowFolderBrowser(0, "Pick", path), f.chosen) << f.item;
    EXPECT_EQ(path, f.after) << f.item;
  }
}


TEST_F(DialogBadInput, HooksReenteredByTheHostAnswerForTheDialogOnScreen) {
  // Every dialog starts its hook; the host's InitDialog handler does what
  // the row says while the dialog is up.
  dialog->HookDialog = true;
  dialog->Color = 0x0000FF;
  int depth = 0;
  backend->onColor = [&](ChooseColorRecord& r) {
    ++depth;
    // Stops the recursion: the dialogs at depth 1 and 2 announce themselves and so run the
    // handler, the third does not. Without the limit, a handler that calls ShowColor again would
    // not end.
    if (depth < 3) ScriptedDialogBackend::SendHook(r.lpfnHook, 7, kWmInitDialog);
    r.rgbResult = 0x00FF00u + static_cast<uint32_t>(depth);
    // Still reached when the handler raises, because the hook holds the error until the dialog has
    // returned. A skipped step would shift the depths of the nested run below.
    --depth;
    return 1;
  };
  backend->onFont = [](ChooseFontRecord& r) {
    ScriptedDialogBackend::SendHook(r.lpfnHook, 7, kWmInitDialog);
    r.lpLogFont->lfFaceName = "Tahoma";
    r.iPointSize = 120;
    return 1;
  };
  backend->onPrint = [](PrintDialogRecord& r) {
    ScriptedDialogBackend::SendHook(r.lpfnPrintHook, 7, kWmInitDialog);
    r.nCopies = 3;
    return 1;
  };
  std::function<void()> whileUp;
  // Connected once and calling through whileUp, so a row can change the handler without adding a
  // second one to the event.
  dialog->Events.InitDialog.Connect([&](WindowHandle) { whileUp(); });
  const auto state = [&] {
    return std::to_string(dialog->Color) + "|" + dialog->FontName() + "|" + std::to_string(dialog->Copies);
  };
  const struct {
    const char* call;
    std::function<void()> handler;
    std::function<void()> show;
    int32_t number;
  } cases[] = {
      {"ShowColor whose handler raises", [] { throw Error(1234, "host failed", "Host"); }, [&] { dialog->ShowColor(); }, 1234},
      {"ShowFont whose handler raises", [] { throw Error(1234, "host failed", "Host"); }, [&] { dialog->ShowFont(); }, 1234},
      {"ShowPrinter whose handler raises", [] { throw Error(1234, "host failed", "Host"); }, [&] { dialog->ShowPrinter(); }, 1234},
      {"ShowFont whose handler asks for a refused help command",
       [&] {
         dialog->HelpCommand = HELP_MULTIKEY;
         dialog->ShowHelp();
       },
       [&] { dialog->ShowFont(); }, kErrInvalidHelpCommand},
  };
  for (const auto& c : cases) {
    whileUp = c.handler;
    const std::string before = state();
    EXPECT_EQ(ErrorNumberOf(c.show), c.number) << c.call;
    // The scripts answer 1 with new values, yet the raised error outweighs the acceptance and none
    // of those values is taken over.
    EXPECT_EQ(state(), before) << c.call;
    EXPECT_EQ(mDialogHook::Registered(), nullptr) << c.call;
  }

  // A handler that opens the same dialog again, two deep: each dialog
  // answers for itself, and the slot is empty after all of them.
  std::vector<int32_t> inner;
  // Color is read after the nested call returns, so each level records the answer of the dialog it
  // opened: depth 3 gives 0x00FF03 first, then depth 2 gives 0x00FF02, and the outermost call
  // leaves 0x00FF01.
  whileUp = [&] {
    dialog->ShowColor();
    inner.push_back(dialog->Color);
  };
  dialog->ShowColor();
  EXPECT_EQ(inner, (std::vector<int32_t>{0x00FF03, 0x00FF02}));  // innermost first
  EXPECT_EQ(dialog->Color, 0x00FF01);
  EXPECT_EQ(mDialogHook::Registered(), nullptr);

  // A handler that drops the host's last reference: the dialog finishes and
  // the object ends after it.
  std::weak_ptr<cCommonDialog> watch = dialog;
  whileUp = [&] { dialog.reset(); };
  // lock() makes a temporary shared_ptr that lives to the end of the statement. It keeps the
  // object alive through the handler's reset, and once it is gone the next line finds watch
  // expired.
  watch.lock()->ShowPrinter();
  EXPECT_TRUE(watch.expired());
  EXPECT_EQ(mDialogHook::Registered(), nullptr);
}

}  // namespace
}  // namespace propsheet::testing
