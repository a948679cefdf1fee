// The dialog browses, from the "dots" button of a selected property, with a
// scripted dialog back end that records what each dialog was given.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "dialogs/dialog_enums.h"
#include "editing_fixture.h"
#include "platform/system/picture.h"
#include "platform/system/scripted_dialog_backend.h"

namespace propsheet::testing {
namespace {

using std::string_literals::operator""s;

// Checks what a press on the browse button does for file, picture, folder, colour and font
// properties. A test adds a property, sets lambdas on the host or on the scripted back end, then
// calls the fixture's Browse. For files and folders the host event comes first and may rewrite the
// dialog's settings through its reference arguments. The back end then records the request and
// answers through its hook, where a null hook or an unset folder choice stands for a cancel. Last,
// the tests compare the records, the stored value, the host's log and the pop-up state.
struct BrowsingHost : EditingHost {
  std::function<void(const PropertyRef&, std::string&, std::string&, std::string&, int16_t&, int32_t&)> onFile;
  std::function<void(const PropertyRef&, std::string&, std::string&, std::string&)> onFolder;
  void BrowseForFile(const PropertyRef& prop, std::string& title, std::string& initDir, std::string& filter,
                     int16_t& filterIndex, int32_t& flags) override {
    log.push_back("BrowseForFile:" + prop->Caption());
    // The caption is logged before the hook runs, so a hook that removes the property still leaves
    // its entry.
    if (onFile) onFile(prop, title, initDir, filter, filterIndex, flags);
  }
  void BrowseForFolder(const PropertyRef& prop, std::string& title, std::string& path, std::string& prompt) override {
    // Logs the title as it came in; a title the hook sets afterwards does not show in the log.
    log.push_back("BrowseForFolder:" + prop->Caption() + " " + title);
    if (onFolder) onFolder(prop, title, path, prompt);
  }
};

class BrowseTest : public EditingTest {
 protected:
  void SetUp() override {
    EditingTest::SetUp();
    sheet->SetHostEvents(&host);
  }
  // Selects the property and presses its "dots" button.
  void Browse(const std::shared_ptr<TProperty>& prop) {
    // A property that is still on the sheet and selected is not selected again, so a repeated
    // browse presses the button in exactly the state the last dialog left.
    if (sheet->Properties(Variant(prop->Caption())) != prop || !prop->Selected()) Select(prop);
    // A failed ASSERT returns from this helper only; the calling test carries on.
    ASSERT_TRUE(sheet->cmdBrowse()->Visible());
    sheet->cmdBrowse()->UserClick();
  }
  // Cuts a NUL-padded buffer at its first NUL. Without one, find gives npos and the whole string
  // comes back.
  static std::string Text(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }
  std::string Temp(const std::string& name, const std::string& bytes) {
    // The process id keeps test processes running side by side from sharing a file.
    const auto path = std::filesystem::temp_directory_path() /
                      ("propsheet_browse_" + std::to_string(::getpid()) + "_" + name);
    // The temporary stream closes at the end of this statement, so the bytes are on disk before
    // the path is returned. Binary mode keeps line ends as given.
    std::ofstream(path, std::ios::binary) << bytes;
    made.push_back(path);
    return path.string();
  }
  void TearDown() override {
    for (const auto& path : made) std::filesystem::remove(path);
    EditingTest::TearDown();
  }

  std::shared_ptr<ScriptedDialogBackend> dialogs = std::make_shared<ScriptedDialogBackend>();
  // Must stay declared after dialogs: members are initialised in declaration order, and destroyed
  // in reverse, so the back end outlives its installation.
  ScopedDialogBackend installed{dialogs};
  BrowsingHost host;
  std::vector<std::filesystem::path> made;
};

TEST_F(BrowseTest, FileDialogStartsFromTheValueWithTheFileDefaults) {
  struct Case {
    std::string value;
    std::string startName;
  };
  const Case cases[] = {
      {"C:\\", "C:\\*.*"},                                // a drive root
      {"/tmp/", ""},                                      // a folder is no file to start from
      {std::filesystem::temp_directory_path().string(), ""},
      {"/no/such/folder/report.txt", "/no/such/folder/report.txt"},  // a well-formed name stays
      {"", ""},
  };
  for (const Case& c : cases) {
    // The count of dialogs so far makes each caption unique ("File 0", "File 1"), which matters
    // because Browse looks the property up by caption.
    auto prop = Add("File " + std::to_string(dialogs->opens.size()), Variant(c.value), psFile);
    Browse(prop);
    ASSERT_FALSE(dialogs->opens.empty());
    EXPECT_EQ(Text(dialogs->opens.back().lpstrFile), c.startName) << c.value;
  }
  // This is the record of the last case, the empty value, so the defaults below are those of a
  // property with nothing to start from.
  const OpenFileRecord& given = dialogs->opens.back();
  EXPECT_EQ(given.lpstrTitle, "Open");
  // The s suffix keeps the embedded NULs; a plain C string would end the comparison at the first
  // one.
  EXPECT_EQ(given.lpstrFilter, "All files (*.*)\0*.*\0\0"s);
  EXPECT_EQ(given.nFilterIndex, 1);
  EXPECT_EQ(given.Flags, OFN_FILEMUSTEXIST);
  EXPECT_EQ(given.lpstrInitialDir, std::filesystem::current_path().string());
  EXPECT_EQ(given.hwndOwner, sheet->hwnd());
}

TEST_F(BrowseTest, ChosenFileIsCommittedAndACancelLetsTheNextClickOpenTheDialogAgain) {
  auto file = Add("Log", Variant("/var/log/old.log"), psFile);
  // The hook writes the choice into the record, and a nonzero return means the user accepted.
  dialogs->onOpen = [](OpenFileRecord& r) {
    r.lpstrFile = "/var/log/new.log";
    return 1;
  };
  Browse(file);
  EXPECT_EQ(file->Value().ToString(), "/var/log/new.log");
  EXPECT_EQ(box().Text(), "/var/log/new.log");
  EXPECT_FALSE(sheet->PopupOpen());

  dialogs->onOpen = nullptr;  // cancelled
  host.log.clear();
  Browse(file);
  EXPECT_EQ(file->Value().ToString(), "/var/log/new.log");
  // The whole log is compared: the host was asked for its settings and logged nothing else, so no
  // change was reported.
  EXPECT_EQ(host.log, std::vector<std::string>{"BrowseForFile:Log"});
  EXPECT_FALSE(sheet->PopupOpen());
  Browse(file);
  // One accepted and two cancelled dialogs. A button still counted as open after the cancel would
  // have used up the third click.
  EXPECT_EQ(dialogs->opens.size(), 3u);
}

TEST_F(BrowseTest, HostSettingsFromBrowseForFileReachTheDialog) {
  auto file = Add("Source", Variant(""), psFile);
  host.onFile = [](const PropertyRef&, std::string& title, std::string& initDir, std::string& filter,
                   int16_t& filterIndex, int32_t& flags) {
    EXPECT_EQ(title, "Open");
    EXPECT_EQ(filter, "All files (*.*)|*.*");
    EXPECT_EQ(filterIndex, 1);
    EXPECT_EQ(flags, 4096);
    title = "Choose a source";
    initDir = "/src";
    filter = "C++|*.cpp;*.h|All|*";
    filterIndex = 2;
    flags = OFN_FILEMUSTEXIST | OFN_HIDEREADONLY;
  };
  Browse(file);
  const OpenFileRecord& given = dialogs->opens.back();
  EXPECT_EQ(given.lpstrTitle, "Choose a source");
  EXPECT_EQ(given.lpstrInitialDir, "/src");
  // The host writes the filter with bars; each becomes a NUL and two NULs end the list.
  EXPECT_EQ(given.lpstrFilter, "C++\0*.cpp;*.h\0All\0*\0\0"s);
  EXPECT_EQ(given.nFilterIndex, 2);
  EXPECT_EQ(given.Flags, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY);
}

TEST_F(BrowseTest, APropertyRemovedByTheHostBeforeTheDialogGetsNone) {
  auto file = Add("Gone", Variant(""), psFile);
  Add("Other", Variant(""), psFile);
  host.onFile = [this](const PropertyRef& prop, std::string&, std::string&, std::string&, int16_t&, int32_t&) {
    // Removes the property from inside the event, so the browse has to notice on return that its
    // row has gone.
    general->Properties()->Remove(Variant(prop->Caption()));
  };
  Browse(file);
  EXPECT_TRUE(dialogs->opens.empty());
  EXPECT_FALSE(sheet->PopupOpen());
}

TEST_F(BrowseTest, PictureIsLoadedAndStoredAndAnUnreadableFileStoresNothing) {
  // A 1 x 1 24-bit bitmap, one red pixel.
  std::string bmp = "BM"s + std::string(4, '\0') + std::string(4, '\0') + "\x36\0\0\0"s;
  // The info header is 4 + 4 + 4 + 4 + 24 = 40 bytes (0x28). With the 14 bytes before it, the
  // pixels start at 54, the 0x36 above.
  bmp += "\x28\0\0\0"s + "\x01\0\0\0"s + "\x01\0\0\0"s + "\x01\0\x18\0"s + std::string(24, '\0');
  // Pixels are stored blue, green, red, and a fourth byte pads the row to a multiple of four. This
  // one reads back as 0xFFFF0000.
  bmp += "\0\0\xFF\0"s;
  const std::string good = Temp("red.bmp", bmp);
  // A PNG signature followed by plain text, so the file exists but cannot be decoded.
  const std::string png = Temp("photo.png", "\x89PNG\r\n\x1a\nnot readable here");
  auto picture = Add("Logo", Variant(), psPicture);
  std::string chosen = good;
  // Captures chosen by reference, so assigning it later changes the next answer.
  dialogs->onOpen = [&](OpenFileRecord& r) {
    r.lpstrFile = chosen;
    return 1;
  };
  Browse(picture);
  const OpenFileRecord& given = dialogs->opens.back();
  EXPECT_EQ(given.lpstrTitle, "Open Picture");
  EXPECT_EQ(given.lpstrFilter,
            "Picture Files\0*.bmp;*.gif;*.jpg;*.jpeg;*.wmf;*.ico;.png\0All Files (*.*)\0*.*\0\0"s);
  ASSERT_TRUE(picture->Value().IsObject());
  const auto* loaded = ObjectAs<Picture>(*picture->Value().AsObject());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->PixelAt(0, 0), 0xFFFF0000u);
  EXPECT_FALSE(sheet->PopupOpen());

  // The next browse starts from the loaded picture's file.
  chosen = png;
  const ObjectRef before = picture->Value().AsObject();
  Browse(picture);
  EXPECT_EQ(Text(dialogs->opens.back().lpstrFile), good);
  // Compares identity: the failed load must leave the very same picture object in place.
  EXPECT_EQ(picture->Value().AsObject(), before);
  EXPECT_FALSE(sheet->PopupOpen());
}

TEST_F(BrowseTest, FolderBrowserGetsTheHostsPromptAndPath) {
  auto folder = Add("Output", Variant("/home/user"), psFolder);
  const FolderItemId chosen = dialogs->AddFolderItem("/home/user/build");
  dialogs->folderChoice = chosen;
  host.onFolder = [](const PropertyRef&, std::string& title, std::string& path, std::string& prompt) {
    EXPECT_EQ(path, "/home/user");
    EXPECT_EQ(prompt, "Select destination path");
    title = "ignored";
    path = "/home";
    prompt = "Where do builds go?";
  };
  Browse(folder);
  EXPECT_NE(std::find(host.log.begin(), host.log.end(), "BrowseForFolder:Output Browse for folders"), host.log.end());
  ASSERT_EQ(dialogs->browses.size(), 1u);
  // The dialog's lpszTitle carries the host's prompt; the title the host set goes nowhere.
  EXPECT_EQ(dialogs->browses[0].lpszTitle, "Where do builds go?");
  EXPECT_EQ(dialogs->browses[0].hwndOwner, container->Form().hwnd());
  // The preselected folder is the host's path, not the property's own value.
  EXPECT_EQ(dialogs->folderSelectionsSet, std::vector<std::string>{"/home"});
  EXPECT_EQ(folder->Value().ToString(), "/home/user/build");
}

TEST_F(BrowseTest, FolderCancelOrAChoiceWithoutAPathStoresNothingAndReopens) {
  auto folder = Add("Output", Variant("/home/user"), psFolder);
  Browse(folder);  // cancelled
  EXPECT_EQ(folder->Value().ToString(), "/home/user");
  EXPECT_FALSE(sheet->PopupOpen());
  dialogs->folderChoice = dialogs->AddFolderItem(std::nullopt);  // "Network", say
  Browse(folder);
  EXPECT_EQ(dialogs->browses.size(), 2u);
  EXPECT_EQ(folder->Value().ToString(), "/home/user");
  EXPECT_FALSE(sheet->PopupOpen());
}

TEST_F(BrowseTest, ColourStartsOnTheValueAndCommitsTheChoice) {
  auto colour = Add("Back colour", Variant(int32_t{0x00FF00}), psColor);
  dialogs->onColor = [](ChooseColorRecord& r) {
    r.rgbResult = 0x123456;
    return 1;
  };
  Browse(colour);
  const ChooseColorRecord& given = dialogs->colors.back();
  // The record holds what the dialog was given, before onColor wrote 0x123456.
  EXPECT_EQ(given.rgbResult, 0x00FF00u);
  EXPECT_EQ(given.Flags, CC_ANYCOLOR | CC_RGBINIT | CC_FULLOPEN);
  EXPECT_EQ(given.hwndOwner, sheet->hwnd());
  EXPECT_EQ(colour->Value().Type(), VarType::Long);
  EXPECT_EQ(colour->Value().AsLong(), 0x123456);

  // Cancel: nothing stored, and the next click opens the dialog again.
  dialogs->onColor = nullptr;
  host.log.clear();
  Browse(colour);
  EXPECT_EQ(colour->Value().AsLong(), 0x123456);
  // Unlike a file browse, a cancelled colour browse logs no host event at all.
  EXPECT_TRUE(host.log.empty());
  EXPECT_FALSE(sheet->PopupOpen());
  Browse(colour);
  EXPECT_EQ(dialogs->colors.size(), 3u);
}

TEST_F(BrowseTest, FontChoiceIsANewFontAndAHostThatRefusesItKeepsItsOwn) {
  auto own = std::make_shared<Font>("DejaVu Sans", 8.25, false, true);
  auto font = Add("Caption font", Variant(own), psFont);
  dialogs->onFont = [](ChooseFontRecord& r) {
    // Tenths of a point: 120 becomes the size 12 checked below.
    r.iPointSize = 120;
    r.nFontType = kBoldFontType;
    r.lpLogFont->lfWeight = 700;
    r.lpLogFont->lfFaceName = "Liberation Serif";
    return 1;
  };
  host.onPropertyChanged = [](const PropertyRef&, Variant&, bool& cancel) { cancel = true; };
  Browse(font);
  EXPECT_EQ(dialogs->fonts.back().iPointSize, 80);  // 8.25 reaches the chooser as 8
  EXPECT_EQ(dialogs->fontLogFonts.back().lfItalic, 1);
  EXPECT_EQ(dialogs->fonts.back().Flags & CF_EFFECTS, CF_EFFECTS);
  // With the change refused, the property must hold the same object, and the checks after this
  // show the choice was not written into it either.
  EXPECT_EQ(font->Value().AsObject(), own);
  EXPECT_EQ(own->Name(), "DejaVu Sans");
  EXPECT_DOUBLE_EQ(own->Size(), 8.25);
  EXPECT_FALSE(own->Bold());

  host.onPropertyChanged = nullptr;
  Browse(font);
  const auto* chosen = ObjectAs<Font>(*font->Value().AsObject());
  ASSERT_NE(chosen, nullptr);
  EXPECT_NE(font->Value().AsObject(), own);
  EXPECT_EQ(chosen->Name(), "Liberation Serif");
  EXPECT_DOUBLE_EQ(chosen->Size(), 12);
  EXPECT_TRUE(chosen->Bold());
  // The hook never touches lfItalic, so italic carries over from the old font.
  EXPECT_TRUE(chosen->Italic());

  // A cancelled dialog commits nothing.
  dialogs->onFont = nullptr;
  const ObjectRef kept = font->Value().AsObject();
  host.log.clear();
  Browse(font);
  EXPECT_EQ(font->Value().AsObject(), kept);
  EXPECT_TRUE(host.log.empty());
  EXPECT_FALSE(sheet->PopupOpen());
}

TEST_F(BrowseTest, HostCodeThatRemovesThePropertyWhileTheDialogIsUpStoresNothing) {
  // Host code may run while a dialog is up (from a hook, a timer, a
  // message): the choice then belongs to no row.
  const auto removeAll = [this] { sheet->Clear(); };
  dialogs->onOpen = [&](OpenFileRecord& r) {
    removeAll();
    r.lpstrFile = "/tmp/x";
    return 1;
  };
  // The comma operator clears the sheet, then returns 1, so the dialog counts as accepted after
  // its property has gone.
  dialogs->onColor = [&](ChooseColorRecord&) { return removeAll(), 1; };
  dialogs->onFont = [&](ChooseFontRecord&) { return removeAll(), 1; };
  const FolderItemId folderItem = dialogs->AddFolderItem("/tmp");
  dialogs->folderChoice = folderItem;
  host.onFolder = [&](const PropertyRef&, std::string&, std::string&, std::string&) { removeAll(); };
  const std::pair<const char*, psPropertyType> cases[] = {
      {"File", psFile}, {"Picture", psPicture}, {"Colour", psColor}, {"Font", psFont}, {"Folder", psFolder}};
  for (const auto& [caption, type] : cases) {
    // The previous pass cleared the categories too, so a new one is needed before Add.
    if (sheet->Categories()->Count() == 0) general = AddCategory("General");
    // This shared pointer keeps the property alive after the clear, so its value can still be
    // read.
    auto prop = Add(caption, Variant(), type);
    Browse(prop);
    EXPECT_TRUE(prop->Value().IsEmpty()) << caption;
    EXPECT_FALSE(sheet->PopupOpen()) << caption;
    EXPECT_FALSE(sheet->txtBox()->Visible()) << caption;
    EXPECT_EQ(sheet->PropertyCount(), 0) << caption;
  }
  EXPECT_TRUE(dialogs->browses.empty());  // the folder's host cleared the sheet before it
}

TEST_F(BrowseTest, TheBrowseEventReportsTheDropDownCornerBeforeTheDialog) {
  struct BrowseLog : BrowsingHost {
    void Browse(const Variant& left, const Variant& top, const Variant& width, const PropertyRef& prop) override {
      log.push_back("Browse:" + prop->Caption() + " " + left.ToString() + " " + top.ToString() + " " +
                    width.ToString());
    }
  } browseLog;
  sheet->SetHostEvents(&browseLog);
  // Different left and top offsets make swapped coordinates show up in the expected text.
  container->Form().SetPosition(1500, 3000);
  auto colour = Add("Colour", Variant(int32_t{0}), psColor);
  Browse(colour);
  ASSERT_FALSE(browseLog.log.empty());
  const auto& m = sheet->Metrics();
  const std::string expected = "Browse:Colour " + std::to_string(m.DropLeft + 1500 + 30) + " " +
                               std::to_string(m.DropTop + 3000 + 30) + " " + std::to_string(m.DropWidth);
  // The colour dialog is cancelled here, so no change event follows and Browse stays the last
  // entry.
  EXPECT_EQ(browseLog.log.back(), expected);
  EXPECT_EQ(dialogs->colors.size(), 1u);
}

}  // namespace
}  // namespace propsheet::testing
