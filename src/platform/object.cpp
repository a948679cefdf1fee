#include "platform/object.h"

#include <unordered_map>

namespace propsheet {
namespace {

struct Registry {
  uint32_t next = 1;
  std::unordered_map<uint32_t, Object*> live;
};

Registry& registry() {
  static Registry r;
  return r;
}

uint32_t Register(Object* object) {
  Registry& r = registry();
  uint32_t handle = r.next++;
  if (r.next == 0) r.next = 1;  // 0 is "no object"
  r.live.emplace(handle, object);
  return handle;
}

}  // namespace

Object::Object() : handle_(Register(this)) {}
Object::Object(const Object&) : enable_shared_from_this(), handle_(Register(this)) {}
Object& Object::operator=(const Object&) { return *this; }
Object::~Object() { registry().live.erase(handle_); }

uint32_t HandleOf(const Object& object) { return object.ObjectHandle(); }

ObjectRef ObjectFromHandle(uint32_t handle) {
  if (handle == 0) return nullptr;
  auto& live = registry().live;
  auto it = live.find(handle);
  if (it == live.end()) return nullptr;
  // An object not (or no longer) owned by a shared_ptr cannot be handed out.
  return it->second->weak_from_this().lock();
}

}  // namespace propsheet
