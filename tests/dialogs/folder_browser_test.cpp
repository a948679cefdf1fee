/*
 * Checks that the folder browser opens on the caller's path, shows the path of each selection as
 * status text, and replaces the caller's path when an item with a path is chosen. The back end
 * holds numbered folder items; a test queues the selections and the final choice, then reads what
 * was set, shown and released.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "dialogs/folder_browser.h"

namespace propsheet::testing {
namespace {

using FolderBrowser = DialogTest;

TEST_F(FolderBrowser, OpensOnThePathShowsEachSelectionAndReturnsTheChoice) {
  const FolderItemId home = backend->AddFolderItem("/home/user");
  const FolderItemId docs = backend->AddFolderItem("/home/user/Documents");
  // An item with no value has no place in the file system. It stands between two ordinary items in
  // the selections to show that the status text goes on after it.
  const FolderItemId network = backend->AddFolderItem(std::nullopt);
  backend->folderSelections = {home, network, docs};
  backend->folderChoice = docs;
  std::string path = "/home/user";
  EXPECT_TRUE(ShowFolderBrowser(3, "Select destination path", path));
  EXPECT_EQ(path, "/home/user/Documents");
  const BrowseInfoRecord& given = backend->browses.back();
  EXPECT_EQ(given.hwndOwner, 3u);
  EXPECT_EQ(given.lpszTitle, "Select destination path");
  EXPECT_EQ(given.ulFlags, 7u);
  EXPECT_EQ(given.pidlRoot, 0u);
  EXPECT_EQ(backend->folderSelectionsSet, std::vector<std::string>{"/home/user"});
  // The item outside the file system shows no status.
  EXPECT_EQ(backend->statusTexts, (std::vector<std::string>{"/home/user", "/home/user/Documents"}));
  // Only the chosen item is released; the selection notices' items are the browser's.
  EXPECT_EQ(backend->freedItems, std::vector<FolderItemId>{docs});
}

TEST_F(FolderBrowser, CancelOrAnItemWithoutAPathLeavesThePath) {
  std::string path = "/does/not/exist";
  EXPECT_FALSE(ShowFolderBrowser(0, "Prompt", path));
  EXPECT_EQ(path, "/does/not/exist");
  EXPECT_EQ(backend->folderSelectionsSet, std::vector<std::string>{"/does/not/exist"});

  backend->folderChoice = backend->AddFolderItem(std::nullopt);
  EXPECT_FALSE(ShowFolderBrowser(0, "Prompt", path));
  EXPECT_EQ(path, "/does/not/exist");
  // The cancelled call above had no item to release. This one had, and it is given back although
  // it yielded no path.
  EXPECT_EQ(backend->freedItems, std::vector<FolderItemId>{backend->folderChoice});

  // No 260-character limit.
  const std::string deep = "/" + std::string(600, 'f');
  backend->folderChoice = backend->AddFolderItem(deep);
  path.clear();
  EXPECT_TRUE(ShowFolderBrowser(0, "Prompt", path));
  EXPECT_EQ(path, deep);
}

}  // namespace
}  // namespace propsheet::testing
