#pragma once
// Faults the fuzzers and the randomized user found that are being mended on
// their own branch. While a flag is true its invariant is skipped (or the
// input that reaches it is not made), so that the runs keep looking for new
// faults; set it to false once the mend lands, and the check is back.
namespace propsheet::fuzz {

// "&H" and "&O" texts above 2^63 are cast to a 64-bit integer (undefined).
inline constexpr bool kRadixAboveInt64IsCast = false;
// A text below the smallest double ("1E-400") reads as infinity, not 0.
inline constexpr bool kUnderflowReadsAsInfinity = false;
// Decimals of 29 digits with a fraction do not read back from their own text.
inline constexpr bool kLongDecimalTextDoesNotReadBack = false;
// DecimalAdd rounds twice: the last digit can be one unit off.
inline constexpr bool kDecimalAddRoundsTwice = false;
// Decimal to a whole number or Currency rounds one digit at a time.
inline constexpr bool kDecimalRoundsStepwise = false;
// NaN compares equal to every number.
inline constexpr bool kNanComparesEqual = false;
// Infinite Single + Single gives a Double infinity; Date + Date before day 0
// is not commutative.
inline constexpr bool kSingleAndDateSums = false;
// ToDate of a value outside the calendar range is not checked.
inline constexpr bool kToDateUnchecked = false;

// A NameWidth that is huge or not finite (from a settings file or a property
// store) is stored and later rounds out of the 32-bit range; so does a
// DescriptionHeight near the 32-bit maximum.
inline constexpr bool kOutOfRangeSizesAreStored = false;
// Host code in GetDisplayString that rebuilds, clears or removes what is being
// painted: the rebuild goes on in freed lists.
inline constexpr bool kDisplayHandlerRebuildIsUnsafe = false;
// A GetDisplayString handler that changes its property recurses without end.
inline constexpr bool kDisplayHandlerChangesItsProperty = false;
// A HideControls handler that calls Refresh recurses without end.
inline constexpr bool kHideControlsRefreshRecurses = false;
// Host code run by the event pump inside Add: freed lists and crossed rows.
inline constexpr bool kEventsDuringAddAreUnsafe = false;
// A host that clears the sheet in CategoryCollapsed or CategoryExpanded makes
// the key press fail with 9.
inline constexpr bool kClearInCategoryEventRaises = false;
// In the alphabetical view a selected category still opens and closes.
inline constexpr bool kCategoryTogglesInAlphabeticalView = false;
// A sheet destroyed after its container uses the freed window system.
inline constexpr bool kContainerReleasedFirstIsUnsafe = false;

// Found here, reported, not yet mended: the rebuild paints no property of a
// closed category, yet opening the category, or the alphabetical view, shows
// them with the texts they had when last painted.
inline constexpr bool kClosedCategoryRowsGoStale = true;
// Found here, reported, not yet mended: a category added inside an update
// batch is not painted when the batch ends (Add asks no rebuild), so in the
// alphabetical view its blank row shows.
inline constexpr bool kBatchedCategoryRowsStayUnpainted = true;
// Found here, reported, not yet mended: a spin click (or Alt+Up, Alt+Down)
// whose step cannot be made raises out of the gesture instead of refusing the
// step: 91 for a psTime holding no object, 6 for a date the host put outside
// the calendar or a Currency at its limit.
inline constexpr bool kSpinErrorsEscapeTheClick = false;
// Found here, reported, not yet mended: a CategoryCollapsed handler that
// switches to the alphabetical view lets the collapse go on, which hides the
// category's properties in a view that shows every property.
inline constexpr bool kViewSwitchInCategoryEventHidesRows = true;

}  // namespace propsheet::fuzz
