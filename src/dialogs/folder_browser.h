#pragma once
// modBrowseForFolders: the platform's folder browser, opened on a given
// folder, showing the path of the current selection in its status line.
#include <cstdint>
#include <string>

namespace propsheet {

// True when the user chose a folder with a file-system path; Path then holds
// it. Cancelling, or choosing an item that is no folder on disk, answers
// false and leaves Path as it was. Owner 0: no owner window. One folder
// browser runs at a time.
bool ShowFolderBrowser(int32_t Owner, const std::string& Prompt, std::string& Path);

}  // namespace propsheet
