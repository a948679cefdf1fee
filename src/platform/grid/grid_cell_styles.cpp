/*
 * Stores each distinct cell style once and hands out counted indices to it. Acquire adds a use to
 * an equal entry or fills a recycled or new slot; the last release removes the entry from the
 * lookup and queues its slot for reuse. Each such release, and Reset, moves the generation, which
 * voids indices remembered outside.
 */
#include "platform/grid/grid_cell_styles.h"

#include <functional>

namespace propsheet {
namespace {

void Mix(size_t& seed, size_t value) {
  seed ^= value + 0x9e3779b97f4a7c15ULL + (seed << 6) + (seed >> 2);
}

// Two bits per flag: unset 0, false 1, true 2. Bold on with italic off gives 2 | 1 << 2 = 6.
size_t OptionalBits(const std::optional<bool>& b) { return b ? (*b ? 2 : 1) : 0; }

}  // namespace

size_t CellStylePool::StyleHash::operator()(const CellStyle& s) const {
  size_t seed = 0;
  Mix(seed, std::hash<int32_t>{}(s.backColor));
  Mix(seed, std::hash<int32_t>{}(s.foreColor));
  Mix(seed, static_cast<size_t>(s.alignment) * 31 + static_cast<size_t>(s.pictureAlignment));
  Mix(seed, std::hash<const void*>{}(s.picture.get()));
  Mix(seed, s.fontName ? std::hash<std::string>{}(*s.fontName) : 0);
  Mix(seed, s.fontSize ? std::hash<float>{}(*s.fontSize) : 0);
  Mix(seed, OptionalBits(s.fontBold) | OptionalBits(s.fontItalic) << 2 |
                OptionalBits(s.fontUnderline) << 4 | OptionalBits(s.fontStrikethrough) << 6);
  return seed;
}

CellStylePool::CellStylePool() { Reset(); }

void CellStylePool::Reset() {
  ++generation_;
  entries_.clear();
  free_.clear();
  lookup_.clear();
  entries_.push_back(Entry{});
}

CellStylePool::Index CellStylePool::Acquire(const CellStyle& style) {
  // The default never enters lookup_, so it must be caught here.
  if (style == entries_[kDefault].style) return kDefault;
  if (auto found = lookup_.find(style); found != lookup_.end()) {
    ++entries_[found->second].uses;
    return found->second;
  }
  Index index;
  if (!free_.empty()) {
    index = free_.back();
    free_.pop_back();
    entries_[index] = Entry{style, 1};
  } else {
    index = static_cast<Index>(entries_.size());
    entries_.push_back(Entry{style, 1});
  }
  lookup_.emplace(style, index);
  return index;
}

void CellStylePool::ReleaseEntry(Index index) {
  Entry& entry = entries_[index];
  if (--entry.uses > 0) return;
  // Has to precede the reset below, because entry.style is the key being erased.
  lookup_.erase(entry.style);
  entry.style = CellStyle{};  // drops the picture now, not when the slot is reused
  free_.push_back(index);
  ++generation_;
}

}  // namespace propsheet
