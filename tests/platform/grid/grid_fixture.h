#pragma once
// A grid on a form of its own window system, sized like a small sheet.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/grid/grid.h"
#include "platform/system/window.h"

namespace propsheet::testing {

class GridTest : public ::testing::Test {
 protected:
  GridTest() { grid.Move(0, 0, 4000, 3000); }

  // Rows whose cells are the tab-separated items.
  void AddRows(const std::vector<std::string>& items) {
    for (const std::string& item : items) grid.AddItem(item);
  }
  std::vector<std::string> Column(int col) const {
    std::vector<std::string> texts;
    for (int r = 0; r < grid.Rows(); ++r) texts.push_back(grid.TextMatrix(r, col));
    return texts;
  }

  WindowSystem system;
  Window form{system};
  Grid grid{"fGrid", form};
};

}  // namespace propsheet::testing
