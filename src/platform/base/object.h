#pragma once
// Base of every object that values can refer to, and the handle registry that
// turns a 32-bit handle back into its object only while the object lives.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <typeinfo>

namespace propsheet {

class Object : public std::enable_shared_from_this<Object> {
 public:
  Object();
  Object(const Object&);             // a copy is a new object with its own handle
  Object& operator=(const Object&);  // keeps this object's handle
  virtual ~Object();

  // The class name the object answers to (e.g. "TProperty", "StdFont").
  virtual std::string TypeName() const = 0;
  // The text of the object's default member, if it has one; values use it for
  // their standard text. Objects without one make that a type mismatch.
  virtual std::optional<std::string> DefaultText() const { return std::nullopt; }

  uint32_t ObjectHandle() const noexcept { return handle_; }

 private:
  uint32_t handle_;
};

using ObjectRef = std::shared_ptr<Object>;

// The handle of a live object (never 0; never reused during the process).
inline uint32_t HandleOf(const Object& object) { return object.ObjectHandle(); }
// The live object with this handle, or null when there is none (any more).
ObjectRef ObjectFromHandle(uint32_t handle);
// The same object, not held: for loops over many rows that run no code that
// could release it (no host code, no event pump), and so need not pay for
// taking and dropping a reference to each.
Object* ObjectFromHandleUnheld(uint32_t handle);

// The object as a T, or null. The exact class is compared first: loops over
// every row of a sheet ask this of each row's object, and a dynamic_cast
// costs far more than comparing types.
template <class T>
T* ObjectAs(Object& object) {
  if (typeid(object) == typeid(T)) return static_cast<T*>(&object);
  return dynamic_cast<T*>(&object);
}
template <class T>
const T* ObjectAs(const Object& object) {
  if (typeid(object) == typeid(T)) return static_cast<const T*>(&object);
  return dynamic_cast<const T*>(&object);
}

// The object with this handle when it is alive and of class T, else null.
template <class T>
std::shared_ptr<T> ObjectFromHandleAs(uint32_t handle) {
  ObjectRef object = ObjectFromHandle(handle);
  T* typed = object ? ObjectAs<T>(*object) : nullptr;
  return typed ? std::shared_ptr<T>(std::move(object), typed) : nullptr;
}

}  // namespace propsheet
