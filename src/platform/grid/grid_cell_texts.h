#pragma once
// The grid's cell texts, row-major, in chunks of a fixed size: appending rows
// never moves the texts already stored, as a growing vector would, and a
// text is still found in O(1).
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace propsheet {

class CellTexts {
 public:
  using value_type = std::string;

  size_t size() const { return size_; }
  std::string& operator[](size_t i) { return chunks_[i >> kShift][i & kMask]; }
  const std::string& operator[](size_t i) const { return chunks_[i >> kShift][i & kMask]; }

  // Appends `count` empty texts. Inline: every row added appends its cells.
  void Grow(size_t count) {
    const size_t size = size_ + count;
    if (size > chunks_.size() << kShift) AddChunks(size);
    size_ = size;
  }
  // Grows with empty texts, or shrinks, freeing the texts past `size`.
  void resize(size_t size) {
    for (size_t i = size; i < size_; ++i) std::string().swap((*this)[i]);
    AddChunks(size);
    chunks_.resize((size + kMask) >> kShift);
    size_ = size;
  }

 private:
  static constexpr size_t kShift = 8;
  static constexpr size_t kChunk = size_t{1} << kShift;
  static constexpr size_t kMask = kChunk - 1;

  // Chunks enough for `size` texts (none are dropped here).
  void AddChunks(size_t size) {
    const size_t chunks = (size + kMask) >> kShift;
    for (size_t c = chunks_.size(); c < chunks; ++c) chunks_.push_back(std::make_unique<std::string[]>(kChunk));
  }

  // Texts at and past size_ in the last chunk are empty.
  std::vector<std::unique_ptr<std::string[]>> chunks_;
  size_t size_ = 0;
};

}  // namespace propsheet
