#pragma once
// Per-cell formatting of the grid, shared between cells: most cells keep the
// default style, and cells formatted alike share one entry, so 100,000 rows
// cost one 32-bit index per cell and no heap allocation for defaults.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace propsheet {

class Picture;

// A cell's own settings; an unset field falls back to the grid's setting.
struct CellStyle {
  static constexpr int32_t kNoColor = -1;

  int32_t backColor = kNoColor;
  int32_t foreColor = kNoColor;
  int16_t alignment = 9;  // general: text left, numbers right, centred vertically
  int16_t pictureAlignment = 0;
  std::shared_ptr<Picture> picture;
  std::optional<std::string> fontName;
  std::optional<float> fontSize;
  std::optional<bool> fontBold;
  std::optional<bool> fontItalic;
  std::optional<bool> fontUnderline;
  std::optional<bool> fontStrikethrough;

  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Reference-counted interning of styles. Index 0 is the default style; it is
// never counted or released. Entries that no cell uses any more are recycled,
// so redrawing pictures over and over does not grow the pool.
class CellStylePool {
 public:
  using Index = uint32_t;
  static constexpr Index kDefault = 0;

  CellStylePool();

  const CellStyle& Get(Index index) const { return entries_[index].style; }
  // The index of `style`, counted as one more use.
  Index Acquire(const CellStyle& style);
  // One more use of an index already held.
  void Retain(Index index) {
    if (index != kDefault) ++entries_[index].uses;
  }
  // One use of `index` fewer; the entry is freed when none remain. Inline
  // for the default style, which most cells leave.
  void Release(Index index) {
    if (index != kDefault) ReleaseEntry(index);
  }
  // Forgets every style but the default.
  void Reset();
  // Moves whenever an entry is freed, so that an index remembered together
  // with the style it stood for is known to still stand for it.
  uint64_t Generation() const { return generation_; }
  // Entries in use, the default included.
  size_t LiveCount() const { return entries_.size() - free_.size(); }

 private:
  struct Entry {
    CellStyle style;
    uint32_t uses = 0;
  };
  struct StyleHash {
    size_t operator()(const CellStyle& s) const;
  };

  void ReleaseEntry(Index index);

  std::vector<Entry> entries_;
  std::vector<Index> free_;
  uint64_t generation_ = 0;
  std::unordered_map<CellStyle, Index, StyleHash> lookup_;
};

}  // namespace propsheet
