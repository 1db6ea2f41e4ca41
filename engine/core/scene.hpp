// The loaded scene: owns every object, runs the lifecycle hooks and the deferred destroys.
#pragma once
#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/game_object.hpp"

namespace rr {

class Engine;

class Scene {
 public:
  explicit Scene(Engine& engine);
  ~Scene();
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  Engine& engine() const { return engine_; }
  // Root transforms in hierarchy order.
  const std::vector<Transform*>& roots() const { return roots_; }
  std::size_t objectCount() const { return objects_.size(); }

  GameObject* find(std::string_view nameOrPath) const;
  template <class T>
  T* findObjectOfType(bool includeInactive = false) const {
    for (Transform* root : roots_)
      if (T* t = root->gameObject()->template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    for (Transform* root : roots_)
      for (T* t : root->gameObject()->template getComponentsInChildren<T>(includeInactive)) out.push_back(t);
    return out;
  }

  // Frame phases, called by the engine.
  void runPendingStarts();
  void runUpdate();
  void runLateUpdate();
  void runFixedUpdate();
  void runDestroys();  // end of frame: deferred and due delayed destroys
  void notifyApplicationPause(bool paused);
  // Destroys every object not kept with dontDestroyOnLoad (end of frame semantics apply to hooks).
  void destroyNonPersistent();

  // Used by GameObject and the template instantiator.
  GameObject* createObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent,
                           bool building = false);
  void finishBuilding(GameObject* root);  // runs awake and enable hooks of a built tree
  void attached(Component* component);    // a component was added at run time
  void requestDestroy(GameObject* object, float delaySeconds);
  void requestDestroy(Component* component, float delaySeconds);
  void destroyNow(GameObject* object);
  void destroyNow(Component* component);
  void activeChanged(GameObject* object, bool wasActiveInHierarchy);
  void enabledChanged(Component* component);
  void rootsChanged(Transform* transform, Transform* oldParent);

  // Hands each watched transform changed since the last call to `each(transform, kinds)` once, with
  // the kinds of change it met (Transform::ChangeKind), and starts a new list: a transform changed
  // by `each` comes later in this pass if it is still to come, else in the next list. Not
  // re-entrant. The two lists keep their storage from call to call.
  template <class Each>
  void takeChangedTransforms(Each&& each) {
    drainingCount_ = static_cast<std::size_t>(changedNext_ - changed_.data());
    draining_.swap(changed_);
    changedNext_ = changed_.data();
    changedEnd_ = changedNext_ + changed_.size();
    for (std::size_t i = 0; i < drainingCount_; ++i) {
      Transform* t = draining_[i];
      if (!t) continue;  // gone while the list was handed out
      const std::uint8_t kinds = t->changeKinds_;
      t->changeKinds_ = 0;
      each(t, kinds);
    }
    drainingCount_ = 0;
  }
  bool hasChangedTransforms() const { return changedNext_ != changed_.data(); }

  // Counts up at the changes no transform's pose records: a component's destroy request, a sibling
  // reorder, and what transforms of other kinds report (a UI rect resized). With the transforms'
  // change counts, a system that keeps a result worked out from the scene knows when it is stale.
  std::uint64_t shapeChanges() const { return shapeChanges_; }
  void noteShapeChange() { ++shapeChanges_; }

 private:
  friend class Transform;
  // Every watched move passes here: the list keeps its length and points at its free slots, so
  // that queuing stays clear of the vector's growth path.
  void queueChanged(Transform* t) {
    if (changedNext_ == changedEnd_) growChanged();
    *changedNext_++ = t;
  }
  void growChanged();
  void forgetChanged(Transform* t);
  void activateTree(GameObject* object);
  void deactivateTree(GameObject* object);
  // The awake hook, once per component, and its start queued.
  void awakeOnce(Component* c);
  void enableComponent(Component* c);
  void disableComponent(Component* c);
  void destroyTree(GameObject* object);
  void releaseComponent(Component* c);
  // Runs one hook, logging an exception against the component instead of letting it escape.
  template <class Fn>
  void guarded(Component* c, const char* hook, Fn&& fn);
  // Calls `hook` on the listed components that take part, noting those that left the list.
  template <class Hook>
  void runList(std::vector<Component*>& list, std::uint8_t bit, const char* name, Hook hook);

  Engine& engine_;
  // Declared before the objects: they leave these as they go.
  std::vector<Transform*> changed_;
  Transform** changedNext_ = nullptr;  // the free slots of changed_: from here to changedEnd_
  Transform** changedEnd_ = nullptr;
  std::vector<Transform*> draining_;  // the list being handed out, its first drainingCount_
  std::size_t drainingCount_ = 0;
  std::uint64_t shapeChanges_ = 0;
  std::unordered_map<const GameObject*, std::unique_ptr<GameObject>> objects_;
  std::vector<Transform*> roots_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> updaters_, lateUpdaters_, fixedUpdaters_;
  bool listsDirty_ = false;
  struct Delayed {
    Ref<Object> target;
    bool isObject;
    double dueTime;
  };
  std::vector<Delayed> delayed_;
  std::vector<Ref<GameObject>> destroyObjects_;
  std::vector<Ref<Component>> destroyComponents_;
  std::vector<std::unique_ptr<Component>> graveyard_;  // freed at the end of the destroy phase
  bool tearingDown_ = false;
};

}  // namespace rr
