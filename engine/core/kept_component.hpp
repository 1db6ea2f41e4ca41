// The first live component of a kind on an object, kept between lookups: found again only when the
// object is another one, its components changed, or the one kept is being destroyed. For lookups
// made every frame (getComponent walks the components with a cast each).
#pragma once
#include <cstdint>

#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"

namespace rr {

template <class T>
class KeptComponent {
 public:
  // What object->getComponent<T>() gives now (null for a null object).
  T* of(GameObject* object) {
    if (!object) return nullptr;
    T* kept = found_.get();
    if (object != object_.get() || object->componentsChange() != change_ ||
        (kept && kept->destroyRequested())) {
      object_ = object;
      change_ = object->componentsChange();
      kept = object->getComponent<T>();
      found_ = kept;
    }
    return kept;
  }

 private:
  Ref<GameObject> object_;
  std::uint32_t change_ = 0;
  Ref<T> found_;
};

}  // namespace rr
