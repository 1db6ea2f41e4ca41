// The toolkit's check of an object a member cannot work without.
#pragma once
#include <string>

#include "engine/core/object.hpp"

// `object` itself; throws rr::NullReference naming the member and what was missing when it is null.
template <class T>
T* required(T* object, const char* member, const char* what) {
  if (!object) throw rr::NullReference(std::string(member) + ": no " + what + " given");
  return object;
}
