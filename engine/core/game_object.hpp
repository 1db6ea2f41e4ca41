// A scene object: name, tag, layer, active flag, its transform and its components.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/object.hpp"
#include "engine/core/transform.hpp"

namespace rr {

class Scene;

class GameObject : public Object {
 public:
  // Creates an active object in the current engine's scene, as a root or below `parent`.
  static GameObject* create(std::string name = "GameObject", Transform* parent = nullptr);
  // The same with a transform of a special kind (a UI rect, for instance).
  template <class TTransform>
  requires std::is_base_of_v<Transform, TTransform>
  static GameObject* createWith(std::string name, Transform* parent = nullptr) {
    std::unique_ptr<Transform> transform = std::make_unique<TTransform>();
    return createWithTransform(std::move(name), std::move(transform), parent);
  }
  static GameObject* createWithTransform(std::string name, std::unique_ptr<Transform> transform,
                                         Transform* parent);

  // The first active object of that name in the scene, in hierarchy order; a name with '/' is a
  // path from a root object ("Canvas/Panel/Button"). Null when none.
  static GameObject* find(std::string_view nameOrPath);
  static std::vector<GameObject*> findGameObjectsWithTag(std::string_view tag);

  ~GameObject() override;

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void setLayer(int layer) {
    layer_ = layer;
    transform_->noteChange();
  }

  bool activeSelf() const { return activeSelf_; }
  // This object and all its ancestors are active; kept up to date by setActive and re-parenting.
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);

  Transform* transform() const { return transform_.get(); }
  Scene& scene() const { return *scene_; }
  // "Root/Child/Grandchild", for messages.
  std::string path() const;

  template <class T>
  requires std::is_base_of_v<Component, T> T* addComponent() {
    return static_cast<T*>(attach(std::make_unique<T>(), nullptr));
  }
  // Adds a component of a registered class; throws std::invalid_argument for unknown names.
  Component* addComponent(std::string_view className);

  template <class T>
  T* getComponent() const {
    if constexpr (std::is_base_of_v<Transform, T>) {
      return dynamic_cast<T*>(transform_.get());
    } else {
      for (const auto& c : components_)
        if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) return t;
      return nullptr;
    }
  }
  template <class T>
  std::vector<T*> getComponents() const {
    std::vector<T*> out;
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested()) out.push_back(t);
    return out;
  }
  // Searches this object, then its descendants depth first; inactive ones only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy()) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_->children())
      if (T* t = child->gameObject()->template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    collectInChildren<T>(out, includeInactive);
    return out;
  }
  // Searches this object, then its ancestors.
  template <class T>
  T* getComponentInParent() const {
    for (const GameObject* go = this; go;
         go = go->transform_->parent() ? go->transform_->parent()->gameObject() : nullptr)
      if (T* t = go->getComponent<T>()) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  // Counts up whenever a component is added or taken out, so that a list of them kept elsewhere (the
  // receivers of a contact) knows when to look again.
  std::uint32_t componentsChange() const { return componentsChange_; }

  bool isPersistent() const { return persistent_; }

 private:
  friend class Scene;
  friend class Transform;
  friend class Lifecycle;
  friend class TemplateInstantiator;
  friend void dontDestroyOnLoad(GameObject* object);
  GameObject(Scene& scene, std::string name, std::unique_ptr<Transform> transform);
  Component* attach(std::unique_ptr<Component> component, const void* registeredType);
  // Brings activeInHierarchy_ of this object and, where it changes, of its descendants in line with
  // the active flags and the parent.
  void refreshActiveInHierarchy();

  template <class T>
  void collectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy()) return;
    for (T* t : getComponents<T>()) out.push_back(t);
    for (Transform* child : transform_->children())
      child->gameObject()->template collectInChildren<T>(out, includeInactive);
  }

  Scene* scene_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool persistent_ = false;
  bool building_ = false;  // being built from a template: no hooks yet
  std::unique_ptr<Transform> transform_;
  std::vector<std::unique_ptr<Component>> components_;
  std::uint32_t componentsChange_ = 0;
};

// Destroys at the end of this frame (or after `delaySeconds` of game time).
void destroy(GameObject* object, float delaySeconds = 0);
void destroy(Component* component, float delaySeconds = 0);
// Destroys at once; prefer destroy() inside frame callbacks.
void destroyImmediate(GameObject* object);
void destroyImmediate(Component* component);
// Keeps a root object alive when the start scene is reloaded.
void dontDestroyOnLoad(GameObject* object);

}  // namespace rr
