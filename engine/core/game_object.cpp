// GameObject: creation, activity, components, lookup, destruction entry points.
#include "engine/core/game_object.hpp"

#include <stdexcept>

#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/core/scene.hpp"

namespace rr {

// Creates objects, tracks whether they are active, and links components to them, telling the scene
// about each change it must act on. Creation passes through Scene::createObject, and the destroy
// functions hand the request to the owning scene. activeInHierarchy_ caches an object's own flag
// combined with its ancestors', so a change is pushed down the tree before the scene is told. The
// transform passed in must not be null.
GameObject::GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform)
    : scene_(&scene), name_(std::move(name)), transform_(std::move(transform)) {
  transform_->gameObject_ = this;
}

GameObject::~GameObject() = default;

GameObject* GameObject::create(std::string name, Transform* parent) {
  return createWithTransform(std::move(name), std::make_unique<Transform>(), parent);
}

GameObject* GameObject::createWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                            Transform* parent) {
  // A child joins its parent's scene even when another engine is current.
  Scene& scene = parent ? parent->gameObject()->scene() : Engine::current().scene();
  return scene.createObject(std::move(name), std::move(transform), parent);
}

GameObject* GameObject::find(std::string_view nameOrPath) {
  return Engine::current().scene().find(nameOrPath);
}

std::vector<GameObject*> GameObject::findGameObjectsWithTag(std::string_view tag) {
  std::vector<GameObject*> out;
  // The stack is filled in reverse so that the first root is popped first.
  std::vector<Transform*> stack(Engine::current().scene().roots().rbegin(),
                                Engine::current().scene().roots().rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->gameObject();
    // Skipping the object also skips its subtree, since nothing below an inactive object is
    // active.
    if (!go->activeInHierarchy()) continue;
    if (go->tag() == tag) out.push_back(go);
    // Children A, B are pushed as B, A, so A and its whole subtree come before B.
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return out;
}

// Relies on the parent's cached value being up to date, hence the walk from the top down. A child
// with activeSelf_ true turns inactive with its parent and returns with it, because its own flag
// is untouched.
void GameObject::refreshActiveInHierarchy() {
  const Transform* parent = transform_->parent();
  bool now = activeSelf_ && (!parent || parent->gameObject()->activeInHierarchy_);
  if (now == activeInHierarchy_) return;  // the descendants already agree with it
  activeInHierarchy_ = now;
  for (Transform* child : transform_->children()) child->gameObject()->refreshActiveInHierarchy();
}

void GameObject::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Read before the refresh overwrites it; the scene needs the old state to tell whether anything
  // really changed.
  bool was = activeInHierarchy_;
  activeSelf_ = active;
  refreshActiveInHierarchy();
  scene_->activeChanged(this, was);
}

std::string GameObject::path() const {
  std::string p = name_;
  for (Transform* t = transform_->parent(); t; t = t->parent())
    p.insert(0, 1, '/').insert(0, t->gameObject()->name());
  return p;
}

Component* GameObject::attach(std::unique_ptr<Component> component, const void* registeredType) {
  Component* c = component.get();
  // The links are set before the scene hears of the component, so they are usable from then on.
  c->gameObject_ = this;
  c->transform_ = transform_.get();
  c->registeredType_ = registeredType;
  components_.push_back(std::move(component));
  ++componentsChange_;
  // While building_ is set, the component is stored but not announced here.
  if (!building_) scene_->attached(c);
  return c;
}

Component* GameObject::addComponent(std::string_view className) {
  const ComponentType* type = ComponentRegistry::instance().find(className);
  // Thrown before anything is attached, so the object stays as it was.
  if (!type) throw std::invalid_argument("unknown component class '" + std::string(className) + "'");
  return attach(type->create(), type);
}

void destroy(GameObject* object, float delaySeconds) {
  if (object) object->scene().requestDestroy(object, delaySeconds);
}
void destroy(Component* component, float delaySeconds) {
  // A component without an object has no scene to ask, so it is ignored like null.
  if (component && component->gameObject())
    component->gameObject()->scene().requestDestroy(component, delaySeconds);
}
void destroyImmediate(GameObject* object) {
  if (object) object->scene().destroyNow(object);
}
void destroyImmediate(Component* component) {
  if (component && component->gameObject()) component->gameObject()->scene().destroyNow(component);
}
void dontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  // Only a root can be kept; like other engines, the whole root of the object is kept.
  Transform* root = object->transform()->root();
  root->gameObject()->persistent_ = true;
}

}  // namespace rr
