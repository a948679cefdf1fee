/*
 * Follows the open and save dialogs from the host's properties to the platform record and back,
 * with the scripted back end in the place of the user. The back end keeps a copy of the record
 * before the script changes it, so opens and saves show what was asked and the dialog object shows
 * what was answered. A missing script counts as a cancel, and a cancelled open clears the object's
 * file properties, so tests that show it repeatedly set those again each time. The later tests
 * send hook messages from inside the script to raise events while the dialog is up.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/dialog_enums.h"
#include "dialogs/dialog_hook.h"
#include "error_number.h"

namespace propsheet::testing {
namespace {

using std::string_literals::operator""s;

using FileDialogs = DialogTest;

TEST_F(FileDialogs, ColonsSeparateTheFilterLikeBars) {
  // The three spellings, mixed separators included, have to give the same list: a NUL after each
  // part and one more at the end. The expected text is an s literal because an ordinary one would
  // stop at the first NUL.
  for (const std::string filter : {"Text:*.txt:All:*.*", "Text|*.txt|All|*.*", "Text|*.txt:All|*.*"}) {
    dialog->Filter = filter;
    dialog->ShowOpen();
    EXPECT_EQ(backend->opens.back().lpstrFilter, "Text\0*.txt\0All\0*.*\0\0"s) << filter;
  }
  // A description with a colon in it is split there.
  dialog->Filter = "Notes: plain|*.txt";
  dialog->ShowOpen();
  EXPECT_EQ(backend->opens.back().lpstrFilter, "Notes\0 plain\0*.txt\0\0"s);
}

TEST_F(FileDialogs, AcceptedOpenReturnsTheNameAndOnlyTheChosenFilter) {
  dialog->Filter = "Text|*.txt|Pictures|*.bmp;*.png";
  dialog->FilterIndex = 0;  // counts as 1
  dialog->Filename = "start.txt";
  dialog->InitDir = "/home/user";
  dialog->DialogTitle = "Pick";
  dialog->DefaultExt = "txt";
  dialog->hwnd = 42;
  AcceptOpenWith("/home/user/b.png", "b.png", 2);
  dialog->ShowOpen();

  const OpenFileRecord& given = backend->opens.back();
  // The record shows 1 and not the answered 2, as it was kept before the script ran. Index 0 was
  // raised to 1 because the platform counts filters from 1.
  EXPECT_EQ(given.nFilterIndex, 1);
  EXPECT_EQ(Text(given.lpstrFile), "start.txt");
  // The name sits in a buffer padded with NULs to its full length, which is why the line above
  // compares just the text before the first NUL.
  EXPECT_EQ(given.lpstrFile.size(), given.nMaxFile);
  EXPECT_EQ(given.lpstrInitialDir, "/home/user");
  EXPECT_EQ(given.lpstrTitle, "Pick");
  EXPECT_EQ(given.lpstrDefExt, "txt");
  EXPECT_EQ(given.hwndOwner, 42u);
  EXPECT_EQ(dialog->Filename, "/home/user/b.png");
  EXPECT_EQ(dialog->FileTitle, "b.png");
  EXPECT_EQ(dialog->FilterIndex, 2);
  // Filter 2 of the list is the pair of Pictures and its patterns. The rest of the list is gone
  // from the property, so a host that shows the dialog again has to set Filter anew.
  EXPECT_EQ(dialog->Filter, "Pictures\0*.bmp;*.png"s);
}

TEST_F(FileDialogs, OnlyTheFourSwitchesReachTheDialog) {
  struct Case {
    int32_t flags;
    int32_t given;
  };
  // The four are OFN_FILEMUSTEXIST, OFN_READONLY, OFN_HIDEREADONLY and OFN_ALLOWMULTISELECT.
  // Multiple selection brings in OFN_EXPLORER, since the platform separates the chosen names with
  // NULs in that style and with spaces in the older one.
  const Case cases[] = {
      {0, 0},
      {OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR | OFN_SHOWHELP, OFN_FILEMUSTEXIST},
      {OFN_READONLY | OFN_HIDEREADONLY, OFN_READONLY | OFN_HIDEREADONLY},
      {OFN_ALLOWMULTISELECT, OFN_ALLOWMULTISELECT | OFN_EXPLORER},
      {OFN_ENABLETEMPLATE, 0},  // no instance: the template bit is dropped
  };
  for (const Case& c : cases) {
    dialog->flags = c.flags;
    dialog->ShowOpen();
    EXPECT_EQ(backend->opens.back().Flags, c.given) << std::hex << c.flags;
  }
  dialog->flags = OFN_ENABLETEMPLATE;
  dialog->hInstance = 7;
  dialog->TemplateName = 9;
  dialog->ShowOpen();
  EXPECT_EQ(backend->opens.back().Flags, OFN_ENABLETEMPLATE);
  EXPECT_EQ(backend->opens.back().lpTemplateName, 9);
}

TEST_F(FileDialogs, ReadOnlyTickedByTheUserComesBackInFlags) {
  backend->onOpen = [](OpenFileRecord& r) {
    r.lpstrFile = "/a.txt";
    // Set with |= so that the bits the call passed in stay as they were, as when a user ticks the
    // box.
    r.Flags |= OFN_READONLY;
    return 1;
  };
  OpenFileArgs args;
  GCommonDialog functions;
  EXPECT_TRUE(functions.VBGetOpenFileName(args));
  EXPECT_TRUE(args.ReadOnly);
  EXPECT_EQ(functions.APIReturn(), 1);
  EXPECT_EQ(backend->opens.back().lpstrFilter, "All (*.*)\0 *.*\0\0"s);  // the default filter
}

TEST_F(FileDialogs, CancelClearsTheOutValuesAndRaisesOnlyWhenAsked) {
  dialog->Filename = "old.txt";
  dialog->Filter = "Text|*.txt";
  dialog->flags = OFN_FILEMUSTEXIST;
  dialog->ShowOpen();  // no answer: cancelled
  EXPECT_EQ(dialog->Filename, "");
  EXPECT_EQ(dialog->FileTitle, "");
  // A cancelled open leaves -1 here, whereas a cancelled save leaves 0.
  EXPECT_EQ(dialog->FilterIndex, -1);
  EXPECT_EQ(dialog->Filter, "");
  EXPECT_EQ(dialog->flags, 0);

  dialog->CancelError = true;
  // Caught by hand because the description and the source are checked along with the number.
  try {
    dialog->ShowOpen();
    FAIL() << "no error";
  } catch (const Error& e) {
    EXPECT_EQ(e.Number(), kErrUserCancelled);
    EXPECT_EQ(e.Description(), "User selected cancel.");
    EXPECT_EQ(e.Source(), "propsheet.cCommonDialog");
  }
}

TEST_F(FileDialogs, FailureReportsTheBaseErrorOrTheExtendedError) {
  // A failure that returns neither 0 nor 1, and one that returns 0 but
  // says why: both are failures, with or without CancelError.
  backend->onOpen = [this](OpenFileRecord&) { return backend->FailWith(FNERR_INVALIDFILENAME, 2); };
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowOpen(); }), int32_t{eeBaseCommonDialog} | FNERR_INVALIDFILENAME);
  backend->onOpen = [this](OpenFileRecord&) { return backend->FailWith(CDERR_MEMALLOCFAILURE); };
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowOpen(); }), int32_t{eeBaseCommonDialog} | CDERR_MEMALLOCFAILURE);
  // A name chosen that does not fit its buffer fails the call too.
  backend->onOpen = [](OpenFileRecord& r) {
    // 10 characters more than the buffer holds. The script still answers 1, so the length has to
    // be checked even after an acceptance.
    r.lpstrFile.assign(r.nMaxFile + 10, 'x');
    return 1;
  };
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowOpen(); }), int32_t{eeBaseCommonDialog} | FNERR_BUFFERTOOSMALL);
  EXPECT_EQ(dialog->Filename, "");
}

TEST_F(FileDialogs, LongPathsFitButANameLongerThanItsBufferIsRefusedBeforeTheDialog) {
  // 1 + 1000 + 9 = 1010 characters, far beyond the platform's classic path limit of 260.
  const std::string deep = "/" + std::string(1000, 'd') + "/file.txt";
  AcceptOpenWith(deep);
  dialog->ShowOpen();
  EXPECT_EQ(dialog->Filename, deep);

  dialog->Filename = std::string(40000, 'x');
  const size_t shown = backend->opens.size();
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowOpen(); }), kErrOverflow);
  EXPECT_EQ(backend->opens.size(), shown);
  // Without this the long name would raise the same error, and the filter of 32768 characters, one
  // above the limit, would go untested.
  dialog->Filename.clear();
  dialog->Filter = std::string(32768, 'f');
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowOpen(); }), kErrOverflow);
}

TEST_F(FileDialogs, ParseMultiFileNameSplitsFolderAndNames) {
  dialog->flags = OFN_ALLOWMULTISELECT;
  AcceptOpenWith("/home/user\0a.txt\0b.txt\0"s);
  dialog->ShowOpen();
  // The answer ended in one NUL and Filename ends in two, the usual end of such a list. Filename
  // thus holds NULs inside, and ParseMultiFileName relies on them: the first part is the folder
  // and the following parts are names.
  EXPECT_EQ(dialog->Filename, "/home/user\0a.txt\0b.txt\0\0"s);
  std::string dir;
  std::vector<std::string> files;
  int32_t count = 0;
  dialog->ParseMultiFileName(dir, files, count);
  EXPECT_EQ(dir, "/home/user");
  EXPECT_EQ(files, (std::vector<std::string>{"a.txt", "b.txt"}));
  EXPECT_EQ(count, 2);

  struct Case {
    std::string filename;
    std::string dir;
    std::string file;
  };
  // A single name is split at its last slash or backslash. For C:\dir\sub\one.txt that leaves
  // C:\dir\sub and one.txt, without the separator.
  const Case singles[] = {
      {"C:\\dir\\sub\\one.txt", "C:\\dir\\sub", "one.txt"},
      {"/home/user/one.txt", "/home/user", "one.txt"},
      {"/home/user/one.txt\0\0"s, "/home/user", "one.txt"},  // one file of a multiple selection
      {"one.txt", "", "one.txt"},
      {"\\one.txt", "", "\\one.txt"},  // a separator only at the start is no folder
  };
  for (const Case& c : singles) {
    dialog->Filename = c.filename;
    // Cleared so that the folder of the row before cannot pass for this row's. files is left
    // filled on purpose: the call has to replace its content and not append to it.
    dir.clear();
    dialog->ParseMultiFileName(dir, files, count);
    EXPECT_EQ(dir, c.dir) << c.filename;
    EXPECT_EQ(files, std::vector<std::string>{c.file}) << c.filename;
    EXPECT_EQ(count, 1);
  }
}

TEST_F(FileDialogs, SaveAsksToOverwriteAndAlwaysHidesReadOnly) {
  dialog->flags = OFN_OVERWRITEPROMPT | OFN_FILEMUSTEXIST | OFN_ALLOWMULTISELECT;
  backend->onSave = [](OpenFileRecord& r) {
    r.lpstrFile = "/out/report.txt";
    r.lpstrFileTitle = "report.txt";
    return 1;
  };
  dialog->ShowSave();
  // Of the three bits asked for, the overwrite prompt gets through. A file to be saved need not
  // exist and is a single one, so the other two are dropped.
  EXPECT_EQ(backend->saves.back().Flags, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY);
  EXPECT_EQ(dialog->Filename, "/out/report.txt");

  backend->onSave = nullptr;
  dialog->flags = 0;
  dialog->ShowSave();
  EXPECT_EQ(backend->saves.back().Flags, OFN_HIDEREADONLY);
  EXPECT_EQ(dialog->FilterIndex, 0);
  dialog->CancelError = true;
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowSave(); }), kErrUserCancelled);
}

TEST_F(FileDialogs, FileTitleIsTheNameAfterTheFolder) {
  GCommonDialog functions;
  EXPECT_EQ(functions.VBGetFileTitle("/home/user/notes.txt"), "notes.txt");
  EXPECT_EQ(functions.VBGetFileTitle("C:\\dir\\notes.txt"), "notes.txt");
  // A path that ends in a separator has no name after it, and the * in the next path is not
  // allowed in a file name, so both give an empty title.
  EXPECT_EQ(functions.VBGetFileTitle("/home/user/"), "");
  EXPECT_EQ(functions.VBGetFileTitle("/home/a*b"), "");
}

// The hook: events while the dialog is up, the slot held only meanwhile.
TEST_F(FileDialogs, HookedDialogRaisesItsEventsAndFreesTheSlot) {
  dialog->HookDialog = true;
  std::vector<std::string> seen;
  dialog->Events.InitDialog.Connect([&](WindowHandle h) { seen.push_back("init " + std::to_string(h)); });
  dialog->Events.FileChange.Connect([&](WindowHandle) { seen.push_back("file"); });
  dialog->Events.FolderChange.Connect([&](WindowHandle) { seen.push_back("folder"); });
  dialog->Events.TypeChange.Connect([&](WindowHandle) { seen.push_back("type"); });
  dialog->Events.WMCommand.Connect([&](WindowHandle, uintptr_t w, intptr_t) { seen.push_back("command " + std::to_string(w)); });
  dialog->Events.DialogClose.Connect([&] { seen.push_back("close"); });
  int okPresses = 0;
  // Refuses the first press of OK and allows the second. It adds nothing to seen, so the presses
  // do not appear in the expected list.
  dialog->Events.DialogOK.Connect([&](bool& cancel) { cancel = ++okPresses == 1; });
  // Starting at -1 shows that the later values of 0 were really written.
  intptr_t firstOk = -1, firstResult = -1, secondOk = -1, secondResult = -1;
  // The script plays the platform and sends the messages in the order a real dialog would, from
  // its start through two presses of OK to its end.
  backend->onOpen = [&](OpenFileRecord& r) {
    EXPECT_NE(mDialogHook::Registered(), nullptr);
    EXPECT_EQ(r.Flags & (OFN_EXPLORER | OFN_ENABLEHOOK), OFN_EXPLORER | OFN_ENABLEHOOK);
    ScriptedDialogBackend::SendHook(r.lpfnHook, 5, kWmInitDialog);
    ScriptedDialogBackend::SendNotify(r.lpfnHook, 5, kCdnSelChange);
    ScriptedDialogBackend::SendNotify(r.lpfnHook, 5, kCdnFolderChange);
    ScriptedDialogBackend::SendNotify(r.lpfnHook, 5, kCdnTypeChange);
    ScriptedDialogBackend::SendHook(r.lpfnHook, 5, kWmCommand, 1001);
    // To keep the dialog open the hook has to do two things: return nonzero and store a nonzero
    // message result. Both are therefore captured and compared for each press.
    firstOk = ScriptedDialogBackend::SendNotify(r.lpfnHook, 5, kCdnFileOk, &firstResult);
    secondOk = ScriptedDialogBackend::SendNotify(r.lpfnHook, 5, kCdnFileOk, &secondResult);
    ScriptedDialogBackend::SendHook(r.lpfnHook, 5, kWmDestroy);
    r.lpstrFile = "/x";
    return 1;
  };
  dialog->ShowOpen();
  EXPECT_EQ(seen, (std::vector<std::string>{"init 5", "file", "folder", "type", "command 1001", "close"}));
  EXPECT_EQ(firstOk, 1);  // the owner kept the dialog open
  EXPECT_EQ(firstResult, 1);
  EXPECT_EQ(secondOk, 0);
  EXPECT_EQ(secondResult, 0);
  EXPECT_EQ(mDialogHook::Registered(), nullptr);
  EXPECT_EQ(mDialogHook::HookProcedure(5, kWmInitDialog, 0, 0), 0);  // slot empty: nothing happens
}

TEST_F(FileDialogs, AnErrorInsideTheHookIsRaisedAfterTheDialogAndFreesTheSlot) {
  dialog->HookDialog = true;
  dialog->Events.InitDialog.Connect([](WindowHandle) { throw Error(1234, "host failed", "Host"); });
  // An exception must not unwind through the platform's dialog code, so the hook holds it and
  // ShowOpen raises it after the dialog has returned. It wins over the accepted answer of 1.
  backend->onOpen = [](OpenFileRecord& r) {
    ScriptedDialogBackend::SendHook(r.lpfnHook, 5, kWmInitDialog);
    r.lpstrFile = "/x";
    return 1;
  };
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowOpen(); }), 1234);
  EXPECT_EQ(mDialogHook::Registered(), nullptr);
  // Without the hook nothing is registered and the events stay silent.
  dialog->HookDialog = false;
  backend->onOpen = [](OpenFileRecord& r) {
    EXPECT_EQ(r.lpfnHook, nullptr);
    EXPECT_EQ(mDialogHook::Registered(), nullptr);
    return 0;
  };
  dialog->ShowOpen();
}

TEST_F(FileDialogs, AHostMayDropTheDialogObjectFromItsEvent) {
  dialog->HookDialog = true;
  const std::weak_ptr<cCommonDialog> watched = dialog;
  dialog->Events.InitDialog.Connect([this](WindowHandle) { dialog.reset(); });
  backend->onOpen = [](OpenFileRecord& r) {
    ScriptedDialogBackend::SendHook(r.lpfnHook, 5, kWmInitDialog);
    // Sent after the handler has dropped the host's reference, so it would reach a dead object if
    // the running dialog did not keep itself alive.
    ScriptedDialogBackend::SendNotify(r.lpfnHook, 5, kCdnSelChange);
    r.lpstrFile = "/x";
    return 1;
  };
  // A raw pointer, because dialog is empty by the time the call ends and a second shared_ptr would
  // keep the object alive by itself and defeat the test.
  cCommonDialog* shown = dialog.get();
  shown->ShowOpen();
  EXPECT_TRUE(watched.expired());
  EXPECT_EQ(mDialogHook::Registered(), nullptr);
}

TEST_F(FileDialogs, RecordsThatDoNotFitTheirSizeFailAtTheBackEnd) {
  // One fault at a time: first a wrong structure size with a fitting buffer, then the right size
  // with nMaxFile at 20 over a buffer of 10. Both are refused before the record is kept, so opens
  // stays empty.
  OpenFileRecord record;
  record.lpstrFile = std::string(10, '\0');
  record.nMaxFile = 10;
  record.lStructSize = 88;
  EXPECT_EQ(backend->GetOpenFileName(record), 0);
  EXPECT_EQ(backend->CommDlgExtendedError(), static_cast<uint32_t>(CDERR_STRUCTSIZE));
  record.lStructSize = kOpenFileRecordSize;
  record.nMaxFile = 20;  // the buffer is not that long
  EXPECT_EQ(backend->GetOpenFileName(record), 0);
  EXPECT_EQ(backend->CommDlgExtendedError(), static_cast<uint32_t>(CDERR_INITIALIZATION));
  EXPECT_TRUE(backend->opens.empty());
  ChooseColorRecord color;  // no custom colours
  EXPECT_EQ(backend->ChooseColor(color), 0);
  EXPECT_EQ(backend->CommDlgExtendedError(), static_cast<uint32_t>(CDERR_INITIALIZATION));
}

}  // namespace
}  // namespace propsheet::testing
