/*
 * Slow paths of the list's cursor: running off a block takes the next one by index, while a
 * changed list means finding the position's block again.
 */
#include "platform/base/position_list.h"

namespace propsheet {

// The cursor stays stale here, so after a change each Value() searches the tree until Next()
// seeks.
uint32_t PositionList::Cursor::ValueLookedUp() const noexcept { return list_->At(position_); }

// Next() has already moved the position on.
void PositionList::Cursor::NextBlockOrSeek() noexcept {
  if (blockSize_ == 0 || changes_ != list_->changes_) {
    Seek();
    return;
  }
  offset_ = 0;
  if (++blockIndex_ < list_->blocks_.size()) {
    SetBlock();
  } else {
    blockSize_ = 0;
  }
}

void PositionList::Cursor::Seek() noexcept {
  changes_ = list_->changes_;
  if (position_ >= list_->size_) {  // read through At if the list grows
    blockSize_ = 0;
    return;
  }
  const Place place = list_->Locate(position_);
  blockIndex_ = place.block;
  offset_ = place.offset;
  SetBlock();
}

void PositionList::Cursor::SetBlock() noexcept {
  const std::vector<uint32_t>& block = list_->blocks_[blockIndex_];
  block_ = block.data();
  blockSize_ = static_cast<uint32_t>(block.size());
}

}  // namespace propsheet
