// Scene: object ownership, lifecycle hooks in engine order, deferred and delayed destroys.
#include "engine/core/scene.hpp"

#include <algorithm>

#include "engine/core/engine.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {
// Marked for destruction, itself or through its object: no start or update any more.
bool doomed(const Component* c) { return c->destroyRequested() || c->gameObject()->destroyRequested(); }
}  // namespace

Scene::Scene(Engine& engine) : engine_(engine) {}

Scene::~Scene() {
  // Each destroyNow takes its root out of roots_, so the loop ends when the list is empty; a root
  // created by a destroy hook on the way is picked up too.
  tearingDown_ = true;
  // Program end: the remaining objects get their disable and destroy hooks, roots last to first.
  while (!roots_.empty()) destroyNow(roots_.back()->gameObject());
  graveyard_.clear();
}

// Inlined: it wraps every hook call of every frame.
template <class Fn>
[[gnu::always_inline]] inline void Scene::guarded(Component* c, const char* hook, Fn&& fn) {
  // An exception stops here, so the calling loop goes on to the next component. Flags the callers
  // set beforehand stay set: an awake or start that throws counts as done and is not tried again.
  try {
    fn();
  } catch (const std::exception& e) {
    log::error(format("{} on '{}' failed in {}: {}", c->typeName(), c->gameObject()->path(), hook, e.what()));
  } catch (...) {
    log::error(
        format("{} on '{}' failed in {}: unknown exception", c->typeName(), c->gameObject()->path(), hook));
  }
}

GameObject* Scene::find(std::string_view nameOrPath) const {
  if (nameOrPath.find('/') != std::string_view::npos) {
    std::string_view path = nameOrPath;
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    // "Canvas/Panel/Button" splits into the root name "Canvas" and the rest "Panel/Button", which
    // that root's transform resolves. Several roots may share a name, so a root without an active
    // match does not end the search.
    std::size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    std::string_view rest = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    for (Transform* root : roots_) {
      if (root->gameObject()->name() != rootName) continue;
      Transform* t = root->find(rest);
      if (t && t->gameObject()->activeInHierarchy()) return t->gameObject();
    }
    return nullptr;
  }
  // Roots and children are pushed in reverse so that the first one is popped first, which gives
  // hierarchy order, parents before children. Testing activeSelf is enough, as an object is only
  // reached through active ancestors.
  std::vector<Transform*> stack(roots_.rbegin(), roots_.rend());
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    GameObject* go = t->gameObject();
    if (!go->activeSelf()) continue;  // nothing below an inactive object is active
    if (go->name() == nameOrPath) return go;
    for (auto it = t->children().rbegin(); it != t->children().rend(); ++it) stack.push_back(*it);
  }
  return nullptr;
}

GameObject* Scene::createObject(std::string name, std::unique_ptr<Transform> transform, Transform* parent,
                                bool building) {
  auto object = std::unique_ptr<GameObject>(new GameObject(*this, std::move(name), std::move(transform)));
  GameObject* go = object.get();
  go->building_ = building;
  // objects_ holds the owning pointer under the raw address; roots_ and the children lists only
  // point into it. Erasing the entry is what frees the object.
  objects_.emplace(go, std::move(object));
  Transform* t = go->transform();
  if (parent) {
    t->parent_ = parent;
    parent->children_.push_back(t);
    // A new object starts with activeInHierarchy_ true, which is wrong below an inactive parent
    // until this refresh.
    go->refreshActiveInHierarchy();
    t->markWorldDirty();
    t->onParentChanged();  // layout-aware transforms place themselves now
  } else {
    roots_.push_back(t);
  }
  return go;
}

void Scene::growChanged() {
  // resize may move the storage, so the fill position is kept as an offset and both raw pointers
  // are rebuilt from it. With 32 of 32 slots used, the list grows to 64, with changedNext_ at 32
  // and changedEnd_ at 64; an empty list starts at 32.
  const std::size_t used = static_cast<std::size_t>(changedNext_ - changed_.data());
  changed_.resize(std::max<std::size_t>(32, changed_.size() * 2));
  changedNext_ = changed_.data() + used;
  changedEnd_ = changed_.data() + changed_.size();
}

void Scene::forgetChanged(Transform* t) {
  Transform** begin = changed_.data();
  // The entries behind the removed one move down a slot, so the order of the rest is kept.
  if (Transform** it = std::find(begin, changedNext_, t); it != changedNext_) {
    std::copy(it + 1, changedNext_, it);
    --changedNext_;
  }
  // The batch being drained is not shortened: the entry becomes null, so the positions of the
  // others and drainingCount_ still hold.
  auto drainEnd = draining_.begin() + static_cast<std::ptrdiff_t>(drainingCount_);
  std::replace(draining_.begin(), drainEnd, t, static_cast<Transform*>(nullptr));
}

void Scene::rootsChanged(Transform* transform, Transform* oldParent) {
  // Only a step between root and non-root touches roots_; a move from one parent to another
  // changes nothing here. An object that becomes a root goes to the end of the order.
  if (transform->parent() && !oldParent) {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), transform), roots_.end());
  } else if (!transform->parent() && oldParent) {
    roots_.push_back(transform);
  }
}

// Clears the flag in the whole subtree before any hook runs, because activateTree passes over
// children still marked as building and would leave them without awake.
void Scene::finishBuilding(GameObject* root) {
  std::vector<Transform*> stack{root->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->building_ = false;
    for (Transform* c : t->children()) stack.push_back(c);
  }
  if (root->activeInHierarchy()) activateTree(root);
}

void Scene::attached(Component* c) {
  // On an inactive object nothing is sent yet; activateTree does both steps once the object
  // becomes active.
  if (c->gameObject()->activeInHierarchy()) {
    awakeOnce(c);
    enableComponent(c);
  }
}

void Scene::awakeOnce(Component* c) {
  if (c->awoken_) return;
  // Set before the hook, so an activation caused from inside awake does not call it a second time.
  c->awoken_ = true;
  guarded(c, "awake", [&] { c->awake(); });
  // Asked after awake, since that hook may have switched the component on and so queued it through
  // enabledChanged. A disabled component is queued as well and waits in runPendingStarts.
  if (!c->started_ && !c->startQueued_) {
    c->startQueued_ = true;
    pendingStart_.push_back(c);
  }
}

// enableSent_ pairs the two hooks: onEnable is not repeated without an onDisable between, and
// onDisable goes only to a component that had its onEnable.
void Scene::enableComponent(Component* c) {
  if (!c->enabled_ || c->enableSent_) return;
  c->enableSent_ = true;
  guarded(c, "onEnable", [&] { c->onEnable(); });
}

void Scene::disableComponent(Component* c) {
  if (!c->enableSent_) return;
  c->enableSent_ = false;
  guarded(c, "onDisable", [&] { c->onDisable(); });
}

// Runs an object's own components before its children, each with awake directly followed by
// onEnable. Children still being built are left to finishBuilding.
void Scene::activateTree(GameObject* object) {
  // Hooks may add components or children: walk copies.
  std::vector<Component*> components;
  for (auto& c : object->components_) components.push_back(c.get());
  for (Component* c : components) {
    if (!object->activeInHierarchy()) return;  // deactivated by an earlier hook
    awakeOnce(c);
    enableComponent(c);
  }
  std::vector<Transform*> children = object->transform()->children();
  for (Transform* child : children)
    if (child->gameObject()->activeSelf() && !child->gameObject()->building_)
      activateTree(child->gameObject());
}

void Scene::deactivateTree(GameObject* object) {
  for (auto& c : object->components_) {
    disableComponent(c.get());
    // Routines stop for disabled components too, whereas enabledChanged does not stop them when a
    // single component is switched off.
    c->stopAllRoutines();
  }
  std::vector<Transform*> children = object->transform()->children();
  // Below a child that is itself inactive, nothing was active, so there is nothing to disable.
  for (Transform* child : children)
    if (child->gameObject()->activeSelf()) deactivateTree(child->gameObject());
}

void Scene::activeChanged(GameObject* object, bool wasActiveInHierarchy) {
  if (object->building_) return;
  bool now = object->activeInHierarchy();
  // Switching on an object below an inactive parent leaves both values false, so no hook runs
  // until the parent becomes active.
  if (now == wasActiveInHierarchy) return;
  if (now)
    activateTree(object);
  else
    deactivateTree(object);
}

void Scene::enabledChanged(Component* c) {
  // Before awake or in an inactive object, the new flag is enough: activateTree reads enabled_
  // when the time comes.
  if (!c->awoken_ || !c->gameObject()->activeInHierarchy()) return;
  if (c->enabled_) {
    enableComponent(c);
    if (!c->started_ && !c->startQueued_) {
      c->startQueued_ = true;
      pendingStart_.push_back(c);
    }
  } else {
    disableComponent(c);
  }
}

void Scene::runPendingStarts() {
  if (pendingStart_.empty()) return;
  // The batch is taken out of the queue first, so components queued by a start hook wait for the
  // next call. Weak references let those destroyed by an earlier start read as null.
  std::vector<Ref<Component>> batch(pendingStart_.begin(), pendingStart_.end());
  pendingStart_.clear();
  for (const Ref<Component>& ref : batch) {
    Component* c = ref.get();
    if (!c || c->started_) continue;
    if (doomed(c)) {
      c->startQueued_ = false;
      continue;
    }
    if (!c->isActiveAndEnabled()) {
      // startQueued_ stays true here, as the component is still in the queue; clearing it would
      // let enabledChanged add it twice.
      pendingStart_.push_back(c);  // started later, when enabled in an active object again
      continue;
    }
    c->startQueued_ = false;
    c->started_ = true;
    guarded(c, "start", [&] { c->start(); });
    // One destroyed by its own start was released before it could be listed: listing it now would
    // leave a slot that outlives it.
    if (!ref.get() || c->destroyRequested()) continue;
    // Goes into all three lists whatever hooks it has; runList notices a missing hook bit and
    // runDestroys then prunes the entry.
    c->listed_ = true;
    updaters_.push_back(c);
    lateUpdaters_.push_back(c);
    fixedUpdaters_.push_back(c);
  }
}

// Every listed component of every frame passes here: the checks read the component and its object
// directly, and the hook is called from the loop itself.
template <class Hook>
[[gnu::always_inline]] inline void Scene::runList(std::vector<Component*>& list, std::uint8_t bit,
                                                  const char* name, Hook hook) {
  // The count is fixed at the start and slots are read by index, so an entry appended during the
  // run waits for the next one. Released components leave a null slot instead of shifting the
  // others.
  const std::size_t n = list.size();
  for (std::size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    if (!c) continue;
    if (!(c->hooksForScene() & bit)) {
      listsDirty_ = true;
      continue;
    }
    const GameObject* go = c->gameObject();
    if (!c->enabled() || c->destroyRequested() || !go->activeInHierarchy() || go->destroyRequested())
      continue;
    guarded(c, name, [&] { (c->*hook)(); });
    // The bit is read again because it can change during the call; a cleared one marks the lists
    // for pruning.
    if (!(c->hooksForScene() & bit)) listsDirty_ = true;
  }
}

void Scene::runUpdate() {
  if (!updaters_.empty()) runList(updaters_, Component::kUpdate, "update", &Component::update);
}

void Scene::runLateUpdate() {
  if (!lateUpdaters_.empty())
    runList(lateUpdaters_, Component::kLateUpdate, "lateUpdate", &Component::lateUpdate);
}

void Scene::runFixedUpdate() {
  if (!fixedUpdaters_.empty())
    runList(fixedUpdaters_, Component::kFixedUpdate, "fixedUpdate", &Component::fixedUpdate);
}

void Scene::notifyApplicationPause(bool paused) {
  // Collected before the first hook runs, so hooks may change the hierarchy without disturbing the
  // walk; each component is then checked again for being alive and enabled.
  std::vector<Ref<Component>> all;
  for (Transform* root : roots_)
    for (Component* c : root->gameObject()->getComponentsInChildren<Component>(false)) all.push_back(c);
  for (const Ref<Component>& ref : all)
    if (Component* c = ref.get(); c && c->isActiveAndEnabled())
      guarded(c, "onApplicationPause", [&] { c->onApplicationPause(paused); });
}

void Scene::requestDestroy(GameObject* object, float delaySeconds) {
  if (!object) return;
  if (delaySeconds > 0) {
    // A delayed object is not marked yet and keeps its updates until the time is reached. The weak
    // reference covers one destroyed earlier by other means.
    delayed_.push_back({Ref<Object>(object), true, engine_.time().time + delaySeconds});
    return;
  }
  // Also true for a child of an object already marked: it goes with its ancestor and needs no
  // entry of its own.
  if (object->destroyRequested()) return;
  // The whole subtree stops taking part in the frame now; it goes at the end of the frame.
  std::vector<Transform*> stack{object->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    t->gameObject()->markDestroyRequested();
    for (Transform* c : t->children()) stack.push_back(c);
  }
  destroyObjects_.push_back(object);
}

void Scene::requestDestroy(Component* component, float delaySeconds) {
  if (!component) return;
  if (delaySeconds > 0) {
    delayed_.push_back({Ref<Object>(component), false, engine_.time().time + delaySeconds});
    return;
  }
  if (component->destroyRequested()) return;
  component->markDestroyRequested();
  noteShapeChange();
  destroyComponents_.push_back(component);
}

void Scene::releaseComponent(Component* c) {
  c->stopAllRoutines();
  // The queue holds raw pointers, so the component must leave it before its memory goes.
  pendingStart_.erase(std::remove(pendingStart_.begin(), pendingStart_.end(), c), pendingStart_.end());
  // A destroyed tree releases each of its components twice, and one that never started is in no
  // list: the lists are walked once per listed component.
  if (!c->listed_) return;
  c->listed_ = false;
  for (auto* list : {&updaters_, &lateUpdaters_, &fixedUpdaters_})
    for (Component*& slot : *list)
      if (slot == c) slot = nullptr;
  listsDirty_ = true;
}

// Sends onDestroy to children before their parents, the reverse of the order in activateTree. A
// component that was never awake gets no onDestroy.
void Scene::destroyTree(GameObject* object) {
  std::vector<Transform*> children = object->transform()->children();
  for (Transform* child : children) destroyTree(child->gameObject());
  for (auto& c : object->components_) {
    if (c->awoken_) guarded(c.get(), "onDestroy", [&] { c->onDestroy(); });
    releaseComponent(c.get());
  }
}

void Scene::destroyNow(GameObject* object) {
  // The address is looked up before anything is read through it, so an object the scene no longer
  // owns is ignored.
  if (!object || !objects_.count(object)) return;
  object->markDestroyRequested();
  // All onDisable hooks of the subtree run before its first onDestroy.
  if (object->activeInHierarchy()) deactivateTree(object);
  destroyTree(object);
  // Hooks may have re-parented things; collect the subtree as it is now.
  std::vector<GameObject*> subtree;
  std::vector<Transform*> stack{object->transform()};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    subtree.push_back(t->gameObject());
    for (Transform* c : t->children()) stack.push_back(c);
  }
  Transform* t = object->transform();
  if (t->parent()) {
    t->detachFromParent();
    object->refreshActiveInHierarchy();
  } else {
    roots_.erase(std::remove(roots_.begin(), roots_.end(), t), roots_.end());
  }
  for (GameObject* go : subtree) {
    for (auto& c : go->components_) releaseComponent(c.get());  // components added by destroy hooks
    objects_.erase(go);
  }
}

void Scene::destroyNow(Component* component) {
  GameObject* go = component ? component->gameObject() : nullptr;
  if (!go) return;
  auto it = std::find_if(go->components_.begin(), go->components_.end(),
                         [&](const auto& c) { return c.get() == component; });
  if (it == go->components_.end()) return;
  component->markDestroyRequested();
  disableComponent(component);
  if (component->awoken_) guarded(component, "onDestroy", [&] { component->onDestroy(); });
  releaseComponent(component);
  // The hooks may have changed the list; find the component again before taking it out.
  it = std::find_if(go->components_.begin(), go->components_.end(),
                    [&](const auto& c) { return c.get() == component; });
  // Kept in memory until runDestroys, because a component may be destroyed from within its own
  // hook and runList still reads it after the hook returns.
  graveyard_.push_back(std::move(*it));
  go->components_.erase(it);
  // KeptComponent compares this count and looks the component up again when it differs.
  ++go->componentsChange_;
}

void Scene::destroyNonPersistent() {
  // requestDestroy only marks and queues, so roots_ does not change while it is walked.
  for (Transform* root : roots_)
    if (!root->gameObject()->isPersistent()) requestDestroy(root->gameObject(), 0);
}

void Scene::runDestroys() {
  if (delayed_.empty() && destroyObjects_.empty() && destroyComponents_.empty() && graveyard_.empty() &&
      !listsDirty_)
    return;  // the common frame: nothing ends
  if (!delayed_.empty()) {
    double now = engine_.time().time;
    std::vector<Delayed> due;
    // Entries not yet due stay in front, due ones move to the back, both in the order requested. A
    // delay of 2 asked for at time 10 is due at 12: it stays at 11.9 and goes at 12.
    auto split = std::stable_partition(delayed_.begin(), delayed_.end(),
                                       [&](const Delayed& d) { return d.dueTime > now; });
    due.assign(std::make_move_iterator(split), std::make_move_iterator(delayed_.end()));
    delayed_.erase(split, delayed_.end());
    for (const Delayed& d : due) {
      if (Object* o = d.target.get()) {
        if (d.isObject)
          requestDestroy(static_cast<GameObject*>(o), 0);
        else
          requestDestroy(static_cast<Component*>(o), 0);
      }
    }
  }
  // Destroy hooks may ask for more destroys; those happen in this same phase.
  for (int round = 0; round < 16 && (!destroyObjects_.empty() || !destroyComponents_.empty()); ++round) {
    // Each round swaps the queues into locals, so hooks can add requests without touching the
    // vector being walked. Components go before objects. Whatever is left after 16 rounds stays
    // queued for the next call.
    std::vector<Ref<Component>> components;
    components.swap(destroyComponents_);
    for (const Ref<Component>& c : components)
      if (Component* p = c.get()) destroyNow(p);
    std::vector<Ref<GameObject>> objects;
    objects.swap(destroyObjects_);
    for (const Ref<GameObject>& o : objects)
      if (GameObject* p = o.get()) destroyNow(p);
  }
  graveyard_.clear();
  if (listsDirty_) {
    auto prune = [](std::vector<Component*>& list, std::uint8_t bit) {
      // Drops null slots and components without this list's hook: one that only has update stays
      // in updaters_ and leaves the other two.
      std::erase_if(list, [bit](Component* c) { return !c || !(c->hooksForScene() & bit); });
    };
    prune(updaters_, Component::kUpdate);
    prune(lateUpdaters_, Component::kLateUpdate);
    prune(fixedUpdaters_, Component::kFixedUpdate);
    listsDirty_ = false;
  }
}

}  // namespace rr
