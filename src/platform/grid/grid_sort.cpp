// Sorting a block of rows by one column: keys are read once, the row order is
// found with a stable sort of indexes, and then every per-row field is moved.
// Also the move of every row's data alone, for rows whose cells are alike.
#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <numeric>
#include <optional>
#include <utility>

#include "platform/base/errors.h"
#include "platform/system/font.h"
#include "platform/grid/grid.h"
#include "platform/values/locale.h"

namespace propsheet {
namespace {

// The number a key text stands for: optional blanks, sign and a decimal number.
// Infinities and NaN are no numbers (a NaN key would also break the order).
std::optional<double> ParseNumber(std::string_view text) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!text.empty() && isBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && isBlank(text.back())) text.remove_suffix(1);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return std::nullopt;
  // Plain digits, the usual key, read exactly as integers below 2^53.
  if (text.size() <= 15 && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    int64_t whole = 0;
    for (char c : text) whole = whole * 10 + (c - '0');
    return static_cast<double>(whole);
  }
  double value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) return std::nullopt;
  return value;
}

// A number's bits as an unsigned key whose plain order is the numbers' order
// (finite numbers; -0 is read as 0, which it equals).
uint64_t OrderedBits(double number) {
  const uint64_t bits = std::bit_cast<uint64_t>(number + 0.0);
  return bits & (uint64_t{1} << 63) ? ~bits : bits | (uint64_t{1} << 63);
}

// The positions of `keys` in ascending order, equal keys in their given
// order: a stable radix sort by bytes, skipping the bytes all keys share.
std::vector<int32_t> RadixOrder(const std::vector<uint64_t>& keys) {
  const size_t count = keys.size();
  std::vector<int32_t> order(count), scratch(count);
  std::iota(order.begin(), order.end(), 0);
  for (int shift = 0; shift < 64; shift += 8) {
    std::array<size_t, 257> starts{};
    for (const uint64_t key : keys) ++starts[((key >> shift) & 0xFF) + 1];
    if (std::any_of(starts.begin() + 1, starts.end(), [count](size_t n) { return n == count; })) continue;
    for (size_t b = 1; b < starts.size(); ++b) starts[b] += starts[b - 1];
    for (const int32_t i : order) scratch[starts[(keys[static_cast<size_t>(i)] >> shift) & 0xFF]++] = i;
    order.swap(scratch);
  }
  return order;
}

}  // namespace

void Grid::SetSort(int16_t mode) {
  if (mode < kSortNone || mode > kSortStringDescending) {
    throw Error(kErrInvalidPropertyValue, "Invalid property value");
  }
  if (mode == kSortNone || rowCount_ == 0 || colCount_ == 0) return;
  const int32_t first = std::min(row_, rowSel_);
  const int32_t last = std::max(row_, rowSel_);
  // A numeric sort of a block whose texts have not changed since the same
  // sort finds it in order, as every rebuild of an unchanged sheet asks:
  // BM_SheetRebuild/100000 10.7 ms with this memo, 13.2 ms without (medians
  // of five; 9.3 million instructions fewer).
  const bool numeric = mode == kSortNumericAscending || mode == kSortNumericDescending;
  const SortedBlock block{textRevision_, first, last, col_, mode};
  if (numeric && block == sorted_) return;
  SortRows(first, last, col_, mode);
  if (numeric) sorted_ = {textRevision_, first, last, col_, mode};
}

void Grid::SortRows(int32_t first, int32_t last, int32_t keyCol, int16_t mode) {
  const size_t count = static_cast<size_t>(last - first + 1);
  if (count < 2) return;

  const bool descending = mode == kSortGenericDescending || mode == kSortNumericDescending ||
                          mode == kSortStringNoCaseDescending || mode == kSortStringDescending;
  // Numeric keys already in order, as a rebuild of an unchanged sheet finds
  // them, are seen in one pass that makes no lists; it stops at the pair
  // the check below would stop at.
  // Plain digits, as keys are usually written, read as ParseNumber reads them.
  const auto numberOf = [](const std::string& text) -> std::optional<double> {
    if (!text.empty() && text.size() <= 15) {
      int64_t whole = 0;
      size_t i = 0;
      for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) whole = whole * 10 + (text[i] - '0');
      if (i == text.size()) return static_cast<double>(whole);
    }
    return ParseNumber(text);
  };
  if (mode == kSortNumericAscending || mode == kSortNumericDescending) {
    const auto keyNumber = [&](int32_t row) { return numberOf(text_[CellIndex(row, keyCol)]).value_or(0); };
    double previous = keyNumber(first);
    int32_t row = first + 1;
    for (; row <= last; ++row) {
      const double number = keyNumber(row);
      if (descending ? previous < number : number < previous) break;
      previous = number;
    }
    if (row > last) return;
  }

  std::vector<const std::string*> texts(count);
  for (size_t i = 0; i < count; ++i) texts[i] = &text_[CellIndex(first + static_cast<int32_t>(i), keyCol)];
  // Generic modes compare two keys as numbers when both are numbers; numbers
  // sort before texts.
  std::vector<std::optional<double>> numbers(count);
  if (mode <= kSortNumericDescending) {
    for (size_t i = 0; i < count; ++i) numbers[i] = numberOf(*texts[i]);
  }
  const Locale locale = Locale::Current();
  // Case-insensitive text modes compare sort keys made once per row, not one
  // collation per comparison.
  std::vector<std::string> noCaseKeys;
  if (mode == kSortStringNoCaseAscending || mode == kSortStringNoCaseDescending) {
    noCaseKeys.reserve(count);
    for (size_t i = 0; i < count; ++i) noCaseKeys.push_back(locale.SortKeyIgnoreCase(*texts[i]));
  }

  const auto ascending = [&](int32_t a, int32_t b) -> bool {
    switch (mode) {
      case kSortNumericAscending:
      case kSortNumericDescending:
        return numbers[a].value_or(0) < numbers[b].value_or(0);
      case kSortGenericAscending:
      case kSortGenericDescending:
        if (numbers[a] && numbers[b]) return *numbers[a] < *numbers[b];
        if (numbers[a] || numbers[b]) return numbers[a].has_value();
        return locale.CompareIgnoreCase(*texts[a], *texts[b]) < 0;
      case kSortStringNoCaseAscending:
      case kSortStringNoCaseDescending:
        return noCaseKeys[a] < noCaseKeys[b];
      default:
        return locale.Compare(*texts[a], *texts[b]) < 0;
    }
  };

  // The rows before the first one out of order keep their places. A block
  // already in order stays as it is, as a rebuild of an unchanged sheet
  // finds it; a few rows after a sorted run (rows just appended) are placed
  // by insertion, which moves them exactly as a stable sort does.
  const auto before = [&](int32_t a, int32_t b) { return descending ? ascending(b, a) : ascending(a, b); };
  size_t sorted = 1;
  while (sorted < count && !before(static_cast<int32_t>(sorted), static_cast<int32_t>(sorted - 1))) ++sorted;
  if (sorted == count) return;
  std::vector<int32_t> order(count);
  std::iota(order.begin(), order.end(), 0);
  constexpr size_t kFewRows = 16;
  if (count - sorted <= kFewRows) {
    for (size_t i = sorted; i < count; ++i) {
      const auto row = static_cast<int32_t>(i);
      const auto at = std::upper_bound(order.begin(), order.begin() + static_cast<ptrdiff_t>(i), row, before);
      std::move_backward(at, order.begin() + static_cast<ptrdiff_t>(i), order.begin() + static_cast<ptrdiff_t>(i) + 1);
      *at = row;
    }
  } else if (mode == kSortNumericAscending || mode == kSortNumericDescending) {
    // The order the stable sort gives, at a fraction of its cost for a
    // rebuild's keys (bench_sheet BM_SheetAddBatched): descending keys are
    // sorted ascending by their complement, equal ones keep their order.
    std::vector<uint64_t> keys(count);
    for (size_t i = 0; i < count; ++i) {
      const uint64_t bits = OrderedBits(numbers[i].value_or(0));
      keys[i] = descending ? ~bits : bits;
    }
    order = RadixOrder(keys);
  } else {
    std::stable_sort(order.begin(), order.end(), before);
  }
  // Only the rows from the first one that moves change places.
  size_t moved = 0;
  while (order[moved] == static_cast<int32_t>(moved)) ++moved;
  std::vector<int32_t> tail(order.begin() + static_cast<ptrdiff_t>(moved), order.end());
  for (int32_t& from : tail) from -= static_cast<int32_t>(moved);
  const int32_t start = first + static_cast<int32_t>(moved);

  MoveRows(start, tail);

  InvalidateMergeRuns();
  Notify(GridUpdate::kRows | GridUpdate::kCells | GridUpdate::kLayout, start, last, start);
}

void Grid::MoveRows(int32_t start, std::vector<int32_t>& order) {
  // The rows move along the cycles of the order, one row lifted out for each
  // cycle: every field of a row moves once, and no copy of the block is made.
  // A row in its place is marked so in `order` itself.
  const size_t cols = static_cast<size_t>(colCount_);
  const auto first = static_cast<size_t>(start);
  std::vector<int32_t> heights = rowHeights_.Heights();
  std::vector<std::string> liftedTexts(cols);
  std::vector<CellStylePool::Index> liftedStyles(cols);
  const auto cell = [&](size_t i, size_t col) { return (first + i) * cols + col; };
  for (size_t cycle = 0; cycle < order.size(); ++cycle) {
    if (static_cast<size_t>(order[cycle]) == cycle) continue;
    for (size_t c = 0; c < cols; ++c) {
      liftedTexts[c] = std::move(text_[cell(cycle, c)]);
      liftedStyles[c] = styleIndex_[cell(cycle, c)];
    }
    const int32_t liftedData = rowData_[first + cycle];
    const uint8_t liftedMerge = mergeRow_[first + cycle];
    const int32_t liftedHeight = heights[first + cycle];
    size_t to = cycle;
    for (auto from = static_cast<size_t>(order[cycle]); from != cycle;) {
      for (size_t c = 0; c < cols; ++c) {
        text_[cell(to, c)] = std::move(text_[cell(from, c)]);
        styleIndex_[cell(to, c)] = styleIndex_[cell(from, c)];
      }
      rowData_[first + to] = rowData_[first + from];
      mergeRow_[first + to] = mergeRow_[first + from];
      heights[first + to] = heights[first + from];
      const auto next = static_cast<size_t>(order[from]);
      order[to] = static_cast<int32_t>(to);
      to = from;
      from = next;
    }
    for (size_t c = 0; c < cols; ++c) {
      text_[cell(to, c)] = std::move(liftedTexts[c]);
      styleIndex_[cell(to, c)] = liftedStyles[c];
    }
    rowData_[first + to] = liftedData;
    mergeRow_[first + to] = liftedMerge;
    heights[first + to] = liftedHeight;
    order[to] = static_cast<int32_t>(to);
  }
  rowHeights_.Assign(std::move(heights));
  rowsAsAdded_ = false;
  TextsChanged();
}

void Grid::TakeRowDataFrom(const std::vector<int32_t>& from) {
  if (from.size() != static_cast<size_t>(rowCount_) ||
      std::any_of(from.begin(), from.end(), [this](int32_t row) { return row < 0 || row >= rowCount_; })) {
    throw Error(kErrInvalidPropertyValue, "Invalid property value");
  }
  // Gathered into stores of their exact size, which the batch that appended
  // the rows has grown by doubling.
  std::vector<int32_t> data(from.size());
  std::vector<uint8_t> merge(from.size());
  for (size_t k = 0; k < from.size(); ++k) {
    data[k] = rowData_[static_cast<size_t>(from[k])];
    merge[k] = mergeRow_[static_cast<size_t>(from[k])];
  }
  rowData_.swap(data);
  mergeRow_.swap(merge);
  TextsChanged();
  InvalidateMergeRuns();
  Notify(GridUpdate::kRows | GridUpdate::kLayout);
}

}  // namespace propsheet
