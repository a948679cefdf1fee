/*
 * Checks where CentreDialog puts a window and which window a file dialog moves. Each test places
 * rectangles in the fixture's backend, calls the dialog and reads the rectangles or the recorded
 * moves back. The reference for centring is the given window, else the work area, else the whole
 * screen.
 */
#include <gtest/gtest.h>

#include "dialog_fixture.h"

namespace propsheet::testing {
namespace {

using Placement = DialogTest;

TEST_F(Placement, CentresOnTheWindowOrTheWorkAreaOrTheScreen) {
  backend->windowRects[5] = {0, 0, 301, 201};
  backend->windowRects[9] = {100, 100, 700, 500};
  dialog->CentreDialog(5, 9);
  EXPECT_EQ(backend->windowRects[5], (PixelRect{249, 199, 550, 400}));  // (600-301)/2 truncated

  backend->workArea = PixelRect{0, 30, 1000, 730};
  dialog->CentreDialog(5);
  // The work area starts at y = 30 and is 700 high, so top is 30 + (700 - 201) / 2 = 279.
  EXPECT_EQ(backend->windowRects[5], (PixelRect{349, 279, 650, 480}));
  backend->workArea.reset();
  dialog->CentreDialog(5);
  EXPECT_EQ(backend->windowRects[5], (PixelRect{361, 283, 662, 484}));  // 1024 x 768

  // A reference without a place moves nothing.
  const size_t moves = backend->moves.size();
  dialog->CentreDialog(5, 77);
  EXPECT_EQ(backend->moves.size(), moves);
}

TEST_F(Placement, AFileDialogMovesTheParentOfItsHookWindow) {
  backend->windowRects[5] = {0, 0, 10, 10};  // the hook's child window
  backend->windowRects[4] = {0, 0, 200, 100};
  backend->windowParents[5] = 4;
  dialog->ShowOpen();  // now a file dialog
  dialog->CentreDialog(5, 0);
  ASSERT_FALSE(backend->moves.empty());
  EXPECT_EQ(backend->moves.back().first, 4u);
  int32_t l, t, w, h;
  // Asked about window 5, the size comes back as that of its parent 4, not 10 x 10.
  dialog->GetDialogSize(5, l, t, w, h);
  EXPECT_EQ(w, 200);
  EXPECT_EQ(h, 100);
  EXPECT_EQ(l, (1024 - 200) / 2);
  EXPECT_EQ(t, (768 - 100) / 2);
}

TEST_F(Placement, HookLibrariesAreNotLoadedByName) {
  dialog->cdLoadLibrary("templates.so");
  EXPECT_EQ(dialog->hInstance, 0);
  dialog->hInstance = 5;
  dialog->cdFreeLibrary();
  EXPECT_EQ(dialog->hInstance, 0);
}

}  // namespace
}  // namespace propsheet::testing
