#include "platform/base/object.h"

#include <array>
#include <memory>
#include <vector>

namespace propsheet {
namespace {

// Handles are handed out in increasing order and never reused, so the
// registry is a table indexed by handle, in pages: a lookup is two indexings,
// and a page whose objects have all gone is given back.
class Registry {
 public:
  uint32_t Register(Object* object) {
    const uint32_t handle = next_++;
    if (next_ == 0) next_ = 1;  // 0 is "no object"
    const size_t index = handle / kPageSize;
    if (index >= pages_.size()) pages_.resize(index + 1);
    std::unique_ptr<Page>& page = pages_[index];
    if (!page) page = std::make_unique<Page>();
    page->slots[handle % kPageSize] = object;
    ++page->live;
    return handle;
  }

  void Unregister(uint32_t handle) {
    const size_t index = handle / kPageSize;
    Page& page = *pages_[index];
    page.slots[handle % kPageSize] = nullptr;
    // A page still being filled stays; a full page with no live object left
    // can never be used again.
    if (--page.live == 0 && index != next_ / kPageSize) pages_[index].reset();
  }

  Object* Find(uint32_t handle) const {
    const size_t index = handle / kPageSize;
    if (index >= pages_.size() || !pages_[index]) return nullptr;
    return pages_[index]->slots[handle % kPageSize];
  }

 private:
  static constexpr uint32_t kPageSize = 4096;
  struct Page {
    std::array<Object*, kPageSize> slots{};
    uint32_t live = 0;
  };
  uint32_t next_ = 1;
  std::vector<std::unique_ptr<Page>> pages_;
};

// Made before any code runs and never torn down: objects made while statics
// are initialised, or released while they are destroyed at exit, still find
// it, and no call pays for a guard of first use.
union RegistryStorage {
  constexpr RegistryStorage() : registry() {}
  ~RegistryStorage() {}
  Registry registry;
};
constinit RegistryStorage storage;

Registry& registry() { return storage.registry; }

}  // namespace

Object::Object() : handle_(registry().Register(this)) {}
Object::Object(const Object&) : enable_shared_from_this(), handle_(registry().Register(this)) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { registry().Unregister(handle_); }

ObjectRef ObjectFromHandle(uint32_t handle) {
  if (handle == 0) return nullptr;
  Object* object = registry().Find(handle);
  // An object not (or no longer) owned by a shared_ptr cannot be handed out.
  return object ? object->weak_from_this().lock() : nullptr;
}

Object* ObjectFromHandleUnheld(uint32_t handle) {
  if (handle == 0) return nullptr;
  Object* object = registry().Find(handle);
  return object && !object->weak_from_this().expired() ? object : nullptr;
}

}  // namespace propsheet
