// cCommonDialog: the names of a multiple selection.
#include "dialogs/common_dialog.h"

namespace propsheet {

namespace {

// A single path: the folder before its last separator (one found at the very
// start counts as none) and the name after it.
void SplitPath(const std::string& path, std::string& dir, std::vector<std::string>& files) {
  const size_t slash = path.find_last_of("\\/");
  if (slash == std::string::npos || slash == 0) {
    dir.clear();
    files.push_back(path);
  } else {
    dir = path.substr(0, slash);
    files.push_back(path.substr(slash + 1));
  }
}

}  // namespace

void cCommonDialog::ParseMultiFileName(std::string& sDir, std::vector<std::string>& sFiles,
                                       int32_t& iFileCount) const {
  sFiles.clear();
  const size_t end = Filename.find(std::string(2, '\0'));
  const std::string list = end == std::string::npos ? Filename : Filename.substr(0, end);
  if (end == std::string::npos || list.find('\0') == std::string::npos) {
    // One name: the dialog wrote no folder of its own. Cut at the first NUL.
    SplitPath(list.substr(0, list.find('\0')), sDir, sFiles);
  } else {
    size_t start = 0;
    for (size_t nul; (nul = list.find('\0', start)) != std::string::npos; start = nul + 1) {
      std::string part = list.substr(start, nul - start);
      if (sDir.empty()) {
        sDir = std::move(part);
      } else {
        sFiles.push_back(std::move(part));
      }
    }
    sFiles.push_back(list.substr(start));
  }
  iFileCount = static_cast<int32_t>(sFiles.size());
}

}  // namespace propsheet
