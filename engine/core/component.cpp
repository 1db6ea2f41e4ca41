// Component basics: owner access, enabling, routines, and the self-removing default hooks.
#include "engine/core/component.hpp"

#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/scene.hpp"
#include "engine/fsm/procedure.hpp"

namespace rr {

// Gives a component its link to the object, scene and engine around it. That link is gameObject_,
// null until GameObject::attach sets it; most calls here accept null, but startRoutine needs an
// attached component. The per-frame hooks begin with all bits set in hooks_, and a base hook that
// runs clears its own bit.
Component::Component() = default;
Component::~Component() = default;

const std::string& Component::name() const {
  static const std::string kNone;
  return gameObject_ ? gameObject_->name() : kNone;
}

std::string Component::typeName() const {
  // A stored entry wins; otherwise the registry is searched by the object's dynamic class.
  if (registeredType_) return static_cast<const ComponentType*>(registeredType_)->name;
  if (const ComponentType* t = ComponentRegistry::instance().find(typeid(*this))) return t->name;
  return fsm::typeName(typeid(*this));
}

void Component::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // The flag is already changed here, so the scene sees the new state.
  if (gameObject_) gameObject_->scene().enabledChanged(this);
}

bool Component::isActiveAndEnabled() const {
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy();
}

RoutineHandle Component::startRoutine(Routine routine) {
  return gameObject_->scene().engine().routines().start(this, std::move(routine));
}

void Component::stopRoutine(RoutineHandle handle) {
  if (gameObject_) gameObject_->scene().engine().routines().stop(handle);
}

void Component::stopAllRoutines() {
  // The count spares the scheduler a search when nothing runs.
  if (gameObject_ && routineCount_ > 0) gameObject_->scene().engine().routines().stopAll(this);
}

// The defaults take the component off the per-frame list they belong to.
void Component::update() { hooks_ &= static_cast<std::uint8_t>(~kUpdate); }
void Component::lateUpdate() { hooks_ &= static_cast<std::uint8_t>(~kLateUpdate); }
void Component::fixedUpdate() { hooks_ &= static_cast<std::uint8_t>(~kFixedUpdate); }

}  // namespace rr
