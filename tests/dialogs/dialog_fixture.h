#pragma once
// A scripted dialog back end installed for one test, and a cCommonDialog the
// way a host makes one.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "dialogs/common_dialog.h"
#include "platform/system/scripted_dialog_backend.h"

namespace propsheet::testing {

class DialogTest : public ::testing::Test {
 protected:
  std::shared_ptr<ScriptedDialogBackend> backend = std::make_shared<ScriptedDialogBackend>();
  ScopedDialogBackend installed{backend};
  std::shared_ptr<cCommonDialog> dialog = std::make_shared<cCommonDialog>();

  // A text up to its first NUL (the text a buffer holds).
  static std::string Text(const std::string& buffer) { return buffer.substr(0, buffer.find('\0')); }
  // Answers the open dialog with a file, leaving the other fields.
  void AcceptOpenWith(const std::string& file, const std::string& title = "", int32_t filterIndex = 1) {
    backend->onOpen = [=](OpenFileRecord& r) {
      r.lpstrFile = file;
      r.lpstrFileTitle = title;
      r.nFilterIndex = filterIndex;
      return 1;
    };
  }
};

}  // namespace propsheet::testing
