#pragma once
// The dialogs' yes-or-no options that each stand for one flag bit, as tables,
// so that an option is turned into its bit and read back from it the same
// way wherever the flags are built or taken apart.
#include <cstddef>
#include <cstdint>

#include "dialogs/dialog_enums.h"
#include "dialogs/g_common_dialog.h"

namespace propsheet {

template <class Args>
struct OptionBit {
  bool Args::*option;
  int32_t bit;
};

// The bits of the options that are on.
template <class Args, size_t N>
int32_t BitsOfOptions(const Args& args, const OptionBit<Args> (&table)[N]) {
  int32_t bits = 0;
  for (const auto& [option, bit] : table)
    if (args.*option) bits |= bit;
  return bits;
}

// Each option on where its bit is set in flags.
template <class Args, size_t N>
void OptionsFromBits(Args& args, int32_t flags, const OptionBit<Args> (&table)[N]) {
  for (const auto& [option, bit] : table) args.*option = (flags & bit) != 0;
}

inline constexpr OptionBit<OpenFileArgs> kOpenFileOptionBits[] = {
    {&OpenFileArgs::ReadOnly, OFN_READONLY},
    {&OpenFileArgs::HideReadOnly, OFN_HIDEREADONLY},
    {&OpenFileArgs::FileMustExist, OFN_FILEMUSTEXIST},
    {&OpenFileArgs::MultiSelect, OFN_ALLOWMULTISELECT},
};

inline constexpr OptionBit<ChooseColorArgs> kChooseColorOptionBits[] = {
    {&ChooseColorArgs::FullOpen, CC_FULLOPEN},
    {&ChooseColorArgs::DisableFullOpen, CC_PREVENTFULLOPEN},
};

// ShowPrintToFile stands for a bit that is set when it is off: not in here.
inline constexpr OptionBit<PrintDlgArgs> kPrintOptionBits[] = {
    {&PrintDlgArgs::DisablePageNumbers, PD_NOPAGENUMS},
    {&PrintDlgArgs::DisableSelection, PD_NOSELECTION},
    {&PrintDlgArgs::DisablePrintToFile, PD_DISABLEPRINTTOFILE},
    {&PrintDlgArgs::PrintToFile, PD_PRINTTOFILE},
    {&PrintDlgArgs::Collate, PD_COLLATE},
    {&PrintDlgArgs::PreventWarning, PD_NOWARNING},
};

template <class Margin>
inline constexpr OptionBit<PageSetupArgsOf<Margin>> kPageSetupOptionBits[] = {
    {&PageSetupArgsOf<Margin>::DisableMargins, PSD_DISABLEMARGINS},
    {&PageSetupArgsOf<Margin>::DisableOrientation, PSD_DISABLEORIENTATION},
    {&PageSetupArgsOf<Margin>::DisablePaper, PSD_DISABLEPAPER},
    {&PageSetupArgsOf<Margin>::DisablePrinter, PSD_DISABLEPRINTER},
};

}  // namespace propsheet
