/*
 * Checks the print, page setup and help dialogs, and the global memory blocks that the help
 * position record uses. The dialog tests install a callback that plays the user: it edits the
 * record the dialog sent and returns 1 to accept, while a null callback acts as a cancel. They
 * then compare both directions, what was sent and what came back to the caller. The memory tests
 * count live blocks before and after to prove that nothing stays allocated.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/dialog_enums.h"
#include "dialogs/memory.h"
#include "error_number.h"

namespace propsheet::testing {
namespace {

// Keeps what the dialog copies to the printer. One setter throws, which shows that a refused
// setting does not stop the others from arriving or reach the caller.
class RecordingPrinter : public PrinterTarget {
 public:
  void SetCopies(int16_t v) override { copies = v; }
  void SetOrientation(int16_t) override { throw Error(380); }  // refused: ignored
  void SetPaperSize(int16_t v) override { paperSize = v; }
  void SetPrintQuality(int16_t v) override { quality = v; }
  int16_t copies = 0, paperSize = 0, quality = 0;
};

using PrintDialogs = DialogTest;

TEST_F(PrintDialogs, PrinterReturnsTheChoicesAndCopiesThemToThePrinter) {
  auto printer = std::make_shared<RecordingPrinter>();
  dialog->Object = printer;
  dialog->flags = PD_NOSELECTION | PD_COLLATE;
  dialog->FromPage = 1;
  dialog->ToPage = 4;
  dialog->Copies = 2;
  backend->onPrint = [](PrintDialogRecord& r) {
    r.hDC = 99;
    r.nFromPage = 2;
    r.nToPage = 3;
    r.nCopies = 5;
    r.Flags |= PD_PAGENUMS;
    r.devMode = {"Office", 5, 2, epsA4, epqHigh, true};
    return 1;
  };
  dialog->ShowPrinter();
  const PrintDialogRecord& given = backend->prints.back();
  // The mask picks four bits: the two the caller set, PD_RETURNDC which the dialog adds itself,
  // and PD_HIDEPRINTTOFILE which must be clear.
  EXPECT_EQ(given.Flags & (PD_NOSELECTION | PD_COLLATE | PD_RETURNDC | PD_HIDEPRINTTOFILE),
            PD_NOSELECTION | PD_COLLATE | PD_RETURNDC);
  EXPECT_EQ(given.nFromPage, 1);
  EXPECT_EQ(given.nToPage, 4);
  EXPECT_EQ(dialog->hDC, 99);
  EXPECT_EQ(dialog->FromPage, 2);
  EXPECT_EQ(dialog->ToPage, 3);
  EXPECT_EQ(dialog->Copies, 5);
  EXPECT_TRUE(dialog->flags & PD_PAGENUMS);
  EXPECT_EQ(printer->copies, 5);
  EXPECT_EQ(printer->paperSize, epsA4);
  EXPECT_EQ(printer->quality, epqHigh);

  // With no callback the dialog is cancelled, and the 5 copies from the accepted run must survive.
  backend->onPrint = nullptr;
  dialog->CancelError = true;
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowPrinter(); }), 0);  // a cancel raises nothing
  EXPECT_EQ(dialog->Copies, 5);
}

TEST_F(PrintDialogs, PageSetupMarginsConvertToTheDialogsUnitsAndBack) {
  backend->onPageSetup = [](PageSetupRecord& r) {
    // In thousandths of an inch, so the left margin of 25400 comes back as 25.4 inches.
    r.rtMargin = {25400, 12700, 25400, 2540};
    r.devMode.orientation = eoLandscape;
    return 1;
  };
  GCommonDialog functions;
  PageSetupArgs inches;
  // 0.75 and 0.25 are exact in binary, so times 1000 they give 750 and 250 with no rounding
  // involved.
  inches.LeftMargin = 0.75f;
  inches.MinTopMargin = 0.25f;
  inches.DisablePaper = true;
  EXPECT_TRUE(functions.VBPageSetupDlg2(inches));
  const PageSetupRecord& given = backend->pageSetups.back();
  EXPECT_EQ(given.rtMargin.left, 750);
  EXPECT_EQ(given.rtMinMargin.top, 250);
  EXPECT_EQ(given.Flags, PSD_INTHOUSANDTHSOFINCHES | PSD_DISABLEPAPER);
  EXPECT_FLOAT_EQ(inches.LeftMargin, 25.4f);
  EXPECT_EQ(inches.Orientation, eoLandscape);

  // Whole millimetres: the answer is rounded back to whole numbers.
  backend->onPageSetup = [](PageSetupRecord& r) {
    // In hundredths of a millimetre. The two halves, 12.5 and 13.5, go to 12 and 14: rounding
    // halves up would turn the first into 13, rounding them down the second.
    r.rtMargin = {2540, 1250, 1350, 1049};
    return 1;
  };
  PageSetupWholeArgs mm;
  mm.Units = epsuMillimeters;
  mm.LeftMargin = 25;
  mm.Hook = true;
  EXPECT_TRUE(functions.VBPageSetupDlg(mm));
  EXPECT_EQ(backend->pageSetups.back().rtMargin.left, 2500);
  EXPECT_EQ(backend->pageSetups.back().Flags, PSD_INHUNDREDTHSOFMILLIMETERS | PSD_ENABLEPAGESETUPHOOK);
  EXPECT_EQ(mm.LeftMargin, 25);    // 25.4
  EXPECT_EQ(mm.TopMargin, 12);     // 12.5, a half to even
  EXPECT_EQ(mm.RightMargin, 14);   // 13.5
  EXPECT_EQ(mm.BottomMargin, 10);  // 10.49

  backend->onPageSetup = nullptr;
  // A cancelled page setup returns false and must leave the caller's margin as it was.
  mm.LeftMargin = 7;
  EXPECT_FALSE(functions.VBPageSetupDlg(mm));
  EXPECT_EQ(mm.LeftMargin, 7);
}

using Help = DialogTest;

TEST_F(Help, TheTwoRefusedCommandsRaise13705WithoutTheViewer) {
  dialog->HelpFile = "/usr/share/doc/app/index.html";
  for (int32_t command : {HELP_MULTIKEY, HELP_SETWINPOS}) {
    dialog->HelpCommand = command;
    try {
      dialog->ShowHelp();
      ADD_FAILURE() << "no error for " << command;
    } catch (const Error& e) {
      EXPECT_EQ(e.Number(), kErrInvalidHelpCommand);
      EXPECT_EQ(e.Description(), "Invalid WinHelp Command Passed to ShowHelp function.");
      EXPECT_EQ(e.Source(), "propsheet.cCommonDialog");
    }
  }
  // Both commands were refused before the backend was called, so no help call is on record.
  EXPECT_TRUE(backend->helpCalls.empty());

  dialog->HelpCommand = HELP_CONTENTS;
  dialog->hwnd = 8;
  dialog->ShowHelp();
  ASSERT_EQ(backend->helpCalls.size(), 1u);
  EXPECT_EQ(backend->helpCalls[0].file, dialog->HelpFile);
  EXPECT_EQ(backend->helpCalls[0].command, static_cast<uint32_t>(HELP_CONTENTS));
  EXPECT_EQ(backend->helpCalls[0].owner, 8u);
  EXPECT_EQ(backend->helpCalls[0].data, 0u);

  backend->helpAccepts = false;
  // A failed call raises the system's own code, here 2, as the error number.
  backend->systemError = 2;
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowHelp(); }), 2);
  std::string longText;
  // Each é takes two bytes, so the text is 600 bytes long and its first 256 characters are 512
  // bytes. The cut counts characters and does not split one.
  for (int i = 0; i < 300; ++i) longText += "\xC3\xA9";  // é
  backend->systemErrorText = longText;
  try {
    dialog->ShowHelp();
    ADD_FAILURE() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Description(), longText.substr(0, 512)) << "256 characters";
    EXPECT_EQ(e.Source(), "propsheet.cCommonDialog");
  }
  backend->systemError = 0;  // a failure without a code still raises
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowHelp(); }), kErrInvalidCall);
}

TEST_F(Help, SetHelpPositionSendsTheWindowRecordAndFreesItsBlock) {
  // Taken before the call, so blocks held elsewhere do not disturb the comparison at the end.
  const size_t blocks = GlobalBlockCount();
  dialog->HelpFile = "help.html";
  dialog->SetHelpPosition(10, 20, 300, 400, SW_SHOWMAXIMIZED);
  ASSERT_EQ(backend->helpCalls.size(), 1u);
  const auto& call = backend->helpCalls[0];
  EXPECT_EQ(call.command, static_cast<uint32_t>(HELP_SETWINPOS));
  ASSERT_TRUE(call.window);
  EXPECT_EQ(call.window->wStructSize, 26);
  EXPECT_EQ(call.window->x, 10);
  EXPECT_EQ(call.window->y, 20);
  EXPECT_EQ(call.window->dx, 300);
  EXPECT_EQ(call.window->dy, 400);
  EXPECT_EQ(call.window->wMax, SW_SHOWMAXIMIZED);
  EXPECT_EQ(GlobalBlockCount(), blocks);
}

// Follows one block through allocation, replacement and hand-over. The inner scope ends before the
// last count, because the destructors of both owners must have run by then.
TEST(Memory, BlocksAreOwnedFreedOnceAndPointersNeedABlock) {
  const size_t blocks = GlobalBlockCount();
  {
    cMemory memory;
    EXPECT_EQ(memory.Pointer(), nullptr);
    EXPECT_EQ(memory.Size(), 0u);
    EXPECT_FALSE(memory.LockMemory());
    ASSERT_TRUE(memory.AllocateMemory(16));
    const GlobalHandle first = memory.Handle();
    auto* bytes = static_cast<unsigned char*>(memory.Pointer());
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(memory.Size(), 16u);
    // The OR is zero only when both the first and the last byte are zero.
    EXPECT_EQ(bytes[0] | bytes[15], 0);  // zero-filled
    // A new allocation frees the block held before.
    ASSERT_TRUE(memory.AllocateMemory(8));
    EXPECT_NE(memory.Handle(), first);
    // A size of 0 for the old handle shows that its block is gone.
    EXPECT_EQ(GlobalSize(first), 0u);
    EXPECT_EQ(GlobalBlockCount(), blocks + 1);
    // Setting the handle to the block already held changes nothing.
    memory.SetHandle(memory.Handle());
    EXPECT_EQ(memory.Size(), 8u);
    EXPECT_NE(memory.Pointer(), nullptr);
    // Handing the block on: this object forgets it, the new owner frees it.
    cMemory taker;
    // The handle is copied first, since releasing resets it to 0 and the block could no longer be
    // handed on.
    const GlobalHandle handed = memory.Handle();
    memory.ReleaseDontFreeMemory();
    taker.SetHandle(handed);
    EXPECT_EQ(memory.Handle(), 0u);
    EXPECT_EQ(taker.Size(), 8u);
    // A negative size is refused with false, and the count below shows that it leaves no block
    // behind.
    EXPECT_FALSE(memory.AllocateMemory(-1));
  }
  EXPECT_EQ(GlobalBlockCount(), blocks);
}

}  // namespace
}  // namespace propsheet::testing
