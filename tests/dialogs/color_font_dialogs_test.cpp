/*
 * Drives the colour and font dialogs through a scripted back end and checks both directions: what
 * the dialog object writes into the record, and what it takes back from the answer. A test sets
 * properties, may script onColor or onFont, shows the dialog and then reads the newest record the
 * back end kept. Without a script the dialog ends as cancelled, which is enough where the record
 * alone matters. The font tests also lend out a printer context through printerDC and follow its
 * return in releasedDCs.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "dialog_fixture.h"
#include "dialogs/dialog_enums.h"
#include "error_number.h"
#include "platform/system/colors.h"

namespace propsheet::testing {
namespace {

using ColorDialog = DialogTest;

TEST_F(ColorDialog, SystemColourStartsTranslatedAndComesBackExplicit) {
  // This value stands for a system colour and is not an RGB colour. The record has to carry the
  // translated RGB, and since the script accepts without changing it, that RGB is what Color holds
  // afterwards.
  dialog->Color = SystemColorValue(kColorHighlight);
  dialog->flags = CC_ANYCOLOR | CC_FULLOPEN;
  backend->onColor = [](ChooseColorRecord&) { return 1; };
  dialog->ShowColor();
  const ChooseColorRecord& given = backend->colors.back();
  EXPECT_EQ(given.rgbResult, SystemColor(kColorHighlight));
  EXPECT_EQ(given.Flags, CC_ANYCOLOR | CC_RGBINIT | CC_FULLOPEN);
  EXPECT_EQ(dialog->Color, static_cast<int32_t>(SystemColor(kColorHighlight)));
}

TEST_F(ColorDialog, OptionBitsComeOnlyFromTheThreeSwitches) {
  struct Case {
    int32_t flags;
    int32_t given;
  };
  // With no flags set, CC_SOLIDCOLOR takes the place of the missing CC_ANYCOLOR. CC_RGBINIT is
  // added in both rows, as the platform's dialog ignores the starting colour without it. The hook,
  // template and help bits are dropped.
  const Case cases[] = {
      {0, CC_SOLIDCOLOR | CC_RGBINIT},
      {CC_PREVENTFULLOPEN | CC_ENABLEHOOK | CC_ENABLETEMPLATE | CC_SHOWHELP,
       CC_SOLIDCOLOR | CC_RGBINIT | CC_PREVENTFULLOPEN},
  };
  for (const Case& c : cases) {
    dialog->flags = c.flags;
    dialog->ShowColor();
    EXPECT_EQ(backend->colors.back().Flags, c.given) << std::hex << c.flags;
  }
  dialog->Color = -1;  // no colour: starts on -1
  dialog->ShowColor();
  EXPECT_EQ(backend->colors.back().rgbResult, 0xFFFFFFFFu);
}

TEST_F(ColorDialog, CancelKeepsTheColourAndRaisesOnlyWhenAsked) {
  dialog->Color = 0x123456;
  dialog->ShowColor();
  EXPECT_EQ(dialog->Color, 0x123456);
  dialog->CancelError = true;
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowColor(); }), kErrUserCancelled);
  GCommonDialog functions;
  ChooseColorArgs args;
  args.Color = 0x123456;
  EXPECT_FALSE(functions.VBChooseColor(args));
  // The function form reports a cancel by putting -1 in its argument, while the object above kept
  // 0x123456. ShowColor therefore must not copy the argument back after a cancel.
  EXPECT_EQ(args.Color, -1);
}

TEST_F(ColorDialog, CustomColoursStartAsSystemColoursAndKeepTheUsersChanges) {
  EXPECT_EQ(dialog->CustomColor(0), static_cast<int32_t>(SystemColor(0)));
  EXPECT_EQ(dialog->CustomColor(15), static_cast<int32_t>(SystemColor(15)));
  EXPECT_EQ(dialog->CustomColor(16), -1);
  EXPECT_EQ(dialog->CustomColor(-1), -1);
  dialog->SetCustomColor(16, 0x111111);  // nothing happens
  dialog->SetCustomColor(3, 0x222222);
  // The script sees slot 3 as set by the host and writes slot 4 through the record's pointer, as
  // the user would by defining a colour. Both directions go through the same 16 slots.
  backend->onColor = [](ChooseColorRecord& r) {
    EXPECT_EQ((*r.lpCustColors)[3], 0x222222u);
    (*r.lpCustColors)[4] = 0x333333;
    return 1;
  };
  dialog->ShowColor();
  EXPECT_EQ(dialog->CustomColor(4), 0x333333);
  EXPECT_EQ(dialog->CustomColor(16), -1);
  // Another object keeps its own custom colours.
  cCommonDialog other;
  EXPECT_EQ(other.CustomColor(4), static_cast<int32_t>(SystemColor(4)));
}

using FontDialog = DialogTest;

TEST_F(FontDialog, FontSizeIsInWholePointsAndTheRecordStartsFromTheFont) {
  auto font = std::make_shared<Font>("DejaVu Sans", 8.25, true, true, false, true);
  // 8.25 rounds to 8 here, because SetFontSize takes whole points. The font object supplies just
  // the size and the name; the styles are set one by one below.
  dialog->SetFontSize(static_cast<int32_t>(std::nearbyint(font->Size())));
  EXPECT_EQ(dialog->FontSize(), 8);
  dialog->SetFontName(font->Name());
  dialog->SetFontBold(true);
  dialog->SetFontItalic(true);
  dialog->SetFontStrikethru(true);
  dialog->ShowFont();
  const ChooseFontRecord& given = backend->fonts.back();
  const LogFontRecord& logFont = backend->fontLogFonts.back();
  // The record counts in tenths of a point, so 8 pt is 80.
  EXPECT_EQ(given.iPointSize, 80);
  // At 96 dots per inch a pixel is 1440 / 96 = 15 twips, and 160 / 15 rounds to 11. The minus sign
  // asks for the height of the characters and not of the line cell.
  EXPECT_EQ(logFont.lfHeight, -11);  // 8 pt = 160 twips = 10.67 px
  EXPECT_EQ(logFont.lfWeight, 700);
  EXPECT_EQ(logFont.lfItalic, 1);
  EXPECT_EQ(logFont.lfStrikeOut, 1);
  EXPECT_EQ(logFont.lfUnderline, 0);
  EXPECT_EQ(logFont.lfFaceName, "DejaVu Sans");
  EXPECT_EQ(dialog->GetFont()->Size(), 8);  // a cancel leaves the font alone
}

TEST_F(FontDialog, AcceptedFontFillsTheFontObject) {
  dialog->flags = CF_BOTH | CF_EFFECTS;
  backend->printerDC = 77;
  backend->onFont = [](ChooseFontRecord& r) {
    r.iPointSize = 145;
    r.nFontType = kBoldFontType;
    r.lpLogFont->lfWeight = 700;
    r.lpLogFont->lfUnderline = 1;
    r.lpLogFont->lfItalic = 0;
    r.lpLogFont->lfFaceName = "Liberation Serif";
    r.rgbColors = 0x0000FF;
    return 1;
  };
  // Taken before the dialog shows, so the checks below prove that the accepted values go into this
  // same object and that it is not replaced by a new one.
  const FontRef font = dialog->GetFont();
  dialog->ShowFont();
  EXPECT_EQ(font->Name(), "Liberation Serif");
  EXPECT_DOUBLE_EQ(font->Size(), 14.5);
  // FontSize speaks in whole points and gives 14, while the font itself keeps the 14.5 that came
  // from 145 tenths.
  EXPECT_EQ(dialog->FontSize(), 14);
  EXPECT_TRUE(font->Bold());
  EXPECT_TRUE(font->Underline());
  EXPECT_FALSE(font->Italic());
  EXPECT_EQ(dialog->FontColor, 0x0000FF);
  // The printer's context was asked for, used and given back.
  EXPECT_EQ(backend->fonts.back().hDC, 77);
  EXPECT_EQ(backend->releasedDCs, std::vector<intptr_t>{77});
}

TEST_F(FontDialog, OptionBits) {
  struct Case {
    int32_t flags;
    int32_t color;
    int32_t min;
    intptr_t printer;
    int32_t given;
  };
  // A colour other than 0 brings in CF_EFFECTS and a Min above 0 brings in CF_LIMITSIZE, as the
  // third row shows for both at once.
  const Case cases[] = {
      {0, 0, 0, 0, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT},
      {CF_ENABLEHOOK | CF_ENABLETEMPLATE | CF_APPLY, 0, 0, 0, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT},
      {0, 0xFF, 6, 0, CF_SCREENFONTS | CF_EFFECTS | CF_LIMITSIZE | CF_INITTOLOGFONTSTRUCT},
      {CF_BOTH | CF_EFFECTS, 0, 0, 9, CF_BOTH | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT},
      // No printer: the chooser offers the screen's fonts instead of failing.
      {CF_BOTH | CF_EFFECTS, 0, 0, 0, CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT},
      {CF_PRINTERFONTS, 0, 0, 0, CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT},
  };
  for (const Case& c : cases) {
    dialog->flags = c.flags;
    dialog->FontColor = c.color;
    dialog->Min = c.min;
    backend->printerDC = c.printer;
    dialog->ShowFont();
    EXPECT_EQ(backend->fonts.back().Flags, c.given) << std::hex << c.flags;
    EXPECT_EQ(backend->fonts.back().hDC, c.printer);
  }
  // One row had a context to lend, so one release is expected; a context of 0 is not given back.
  EXPECT_EQ(backend->releasedDCs, std::vector<intptr_t>{9});
}

TEST_F(FontDialog, APrinterContextIsGivenBackWhenTheDialogFails) {
  dialog->flags = CF_BOTH;
  backend->printerDC = 5;
  backend->onFont = [this](ChooseFontRecord&) { return backend->FailWith(CFERR_NOFONTS, 2); };
  EXPECT_EQ(ErrorNumberOf([&] { dialog->ShowFont(); }), int32_t{eeBaseCommonDialog} | CFERR_NOFONTS);
  EXPECT_EQ(backend->releasedDCs, std::vector<intptr_t>{5});
  // A context the caller gives is the caller's own.
  GCommonDialog functions;
  ChooseFontArgs args;
  args.CurFont = std::make_shared<Font>();
  args.PrinterDC = 12;
  functions.VBChooseFont(args);
  // The mask leaves the two font source bits. A printer context without a request for screen fonts
  // selects the printer's fonts alone.
  EXPECT_EQ(backend->fonts.back().Flags & CF_BOTH, CF_PRINTERFONTS);
  // Still the single release of context 5 from above, so 12 was left to its caller.
  EXPECT_EQ(backend->releasedDCs.size(), 1u);
}

}  // namespace
}  // namespace propsheet::testing
