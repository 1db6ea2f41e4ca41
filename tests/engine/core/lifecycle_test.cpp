// Lifecycle order of components across creation, activation, start, update and destruction.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/engine.hpp"
#include "engine/log/log.hpp"

namespace rr {
namespace {

// Pins the order in which components get their hooks, from creation to destruction. Recorder
// components append "id.hook" to this shared log; a test arranges objects, runs frames on the
// fixture's engine and compares the whole log, so an extra or missing call fails as surely as a
// wrong order. The later tests count calls per hook instead, to see what happens when one
// component stops or adds another during a pass. The log outlives a test and has to be emptied
// before each one.
std::vector<std::string> gCalls;

// Each hook writes its log entry before running the test's callback, so the entry is there even if
// the callback throws or destroys the component.
class Recorder : public Component {
 public:
  // On an active object awake and onEnable run inside addComponent, before a caller can set the
  // id, so those two calls are logged as "?".
  std::string id = "?";
  std::function<void(Recorder&)> onStart, onUpdate, onAwake;
  void awake() override {
    gCalls.push_back(id + ".awake");
    if (onAwake) onAwake(*this);
  }
  void onEnable() override { gCalls.push_back(id + ".enable"); }
  void start() override {
    gCalls.push_back(id + ".start");
    if (onStart) onStart(*this);
  }
  void update() override {
    gCalls.push_back(id + ".update");
    if (onUpdate) onUpdate(*this);
  }
  void onDisable() override { gCalls.push_back(id + ".disable"); }
  void onDestroy() override { gCalls.push_back(id + ".destroy"); }
};

// Empties the whole log, not just the new object's entries, so make every recorder before the
// calls a test wants to check.
Recorder* make(const std::string& id, Transform* parent = nullptr) {
  auto* r = GameObject::create(id, parent)->addComponent<Recorder>();
  r->id = id;
  gCalls.clear();  // the awake and enable hooks ran before the id was set
  return r;
}

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    log::setConsoleEnabled(false);
    gCalls.clear();
  }
  // Googletest builds a new fixture for each test, so every test starts with its own engine and
  // scene.
  Engine engine;
};

using Calls = std::vector<std::string>;

// activeInHierarchy is kept, not walked: after every change it must still agree with the walk up
// the parents' active flags, for every object of the tree.
bool walkedActive(const GameObject* go) {
  // Starts at the object itself, so its own flag counts as well as those of its parents.
  for (const Transform* t = go->transform(); t; t = t->parent())
    if (!t->gameObject()->activeSelf()) return false;
  return true;
}

struct ActiveStep {
  const char* what;
  std::function<void(GameObject* root, GameObject* mid, GameObject* leaf, GameObject* other)> act;
  bool leafActive;  // what the leaf reads afterwards
};

TEST_F(LifecycleTest, ActiveInHierarchyFollowsActivationAndReparenting) {
  GameObject* root = GameObject::create("Root");
  GameObject* mid = GameObject::create("Mid", root->transform());
  GameObject* leaf = GameObject::create("Leaf", mid->transform());
  GameObject* other = GameObject::create("Other");
  // The steps are cumulative: each starts from the tree the previous one left, so moving or
  // removing one changes what the later ones expect.
  const std::vector<ActiveStep> steps = {
      {"parent deactivated", [](auto*, auto* m, auto*, auto*) { m->setActive(false); }, false},
      {"root deactivated too", [](auto* r, auto*, auto*, auto*) { r->setActive(false); }, false},
      {"parent reactivated under an inactive root", [](auto*, auto* m, auto*, auto*) { m->setActive(true); },
       false},
      {"root reactivated", [](auto* r, auto*, auto*, auto*) { r->setActive(true); }, true},
      {"reparented under an inactive object",
       [](auto*, auto*, auto* l, auto* o) {
         o->setActive(false);
         l->transform()->setParent(o->transform());
       },
       false},
      {"that parent reactivated", [](auto*, auto*, auto*, auto* o) { o->setActive(true); }, true},
      {"leaf itself off, then its parent off and on",
       [](auto*, auto*, auto* l, auto* o) {
         // The leaf's own flag must outlast its parent going off and on: with the parent active
         // again the leaf still reads inactive.
         l->setActive(false);
         o->setActive(false);
         o->setActive(true);
       },
       false},
      {"leaf on again, moved to the root",
       [](auto*, auto*, auto* l, auto*) {
         l->setActive(true);
         l->transform()->setParent(nullptr);
       },
       true},
      {"a child created below an inactive object",
       [](auto*, auto* m, auto* l, auto*) {
         m->setActive(false);
         l->transform()->setParent(m->transform());
         // The leaf's expected value says nothing about this new object; the walk over the whole
         // tree below is what checks it.
         GameObject::create("Late", m->transform());
       },
       false},
  };
  for (const ActiveStep& step : steps) {
    step.act(root, mid, leaf, other);
    EXPECT_EQ(leaf->activeInHierarchy(), step.leafActive) << step.what;
    std::vector<Transform*> all(engine.scene().roots().begin(), engine.scene().roots().end());
    // Visits the tree level by level while the vector grows. The index stays valid when an insert
    // moves the storage, where an iterator would not.
    for (std::size_t i = 0; i < all.size(); ++i) {
      GameObject* go = all[i]->gameObject();
      EXPECT_EQ(go->activeInHierarchy(), walkedActive(go)) << step.what << ": " << go->path();
      all.insert(all.end(), all[i]->children().begin(), all[i]->children().end());
    }
  }
}

TEST_F(LifecycleTest, StartRunsBeforeTheFirstUpdateAndOnce) {
  make("a");
  engine.runFrames(2);
  EXPECT_EQ(gCalls, (Calls{"a.start", "a.update", "a.update"}));
}

TEST_F(LifecycleTest, AwakeAndEnableRunWhenAddedToAnActiveObject) {
  auto* go = GameObject::create("x");
  go->addComponent<Recorder>();
  EXPECT_EQ(gCalls, (Calls{"?.awake", "?.enable"}));
}

TEST_F(LifecycleTest, InactiveObjectWaitsForActivationBeforeAwake) {
  auto* go = GameObject::create("x");
  // With the object inactive, addComponent runs no hook, so the id is set in time and even awake
  // is logged under "a".
  go->setActive(false);
  auto* r = go->addComponent<Recorder>();
  r->id = "a";
  engine.runFrames(1);
  EXPECT_TRUE(gCalls.empty());
  go->setActive(true);
  engine.runFrames(1);
  EXPECT_EQ(gCalls, (Calls{"a.awake", "a.enable", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, ObjectCreatedDuringUpdateStartsNextFrame) {
  auto* a = make("a");
  bool spawned = false;
  a->onUpdate = [&](Recorder&) {
    // onUpdate runs every frame; without the flag the second frame would create another b.
    if (spawned) return;
    spawned = true;
    auto* b = GameObject::create("b")->addComponent<Recorder>();
    b->id = "b";
  };
  engine.runFrames(2);
  // b awakes in the middle of a's update, but its start waits for the second frame, where it comes
  // before all updates of that frame.
  EXPECT_EQ(gCalls, (Calls{"a.start", "a.update", "?.awake", "?.enable", "b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, DeactivatedDuringAnotherStartDefersItsStart) {
  auto* a = make("a");
  auto* b = make("b");
  // a was made first and starts first, so b is switched off when its own turn to start comes.
  a->onStart = [&](Recorder&) { b->gameObject()->setActive(false); };
  engine.runFrames(1);
  EXPECT_EQ(gCalls, (Calls{"a.start", "b.disable", "a.update"}));
  gCalls.clear();
  b->gameObject()->setActive(true);
  engine.runFrames(1);
  // The start that b missed is made up, not lost. setActive logs the enable at once; the start
  // then comes ahead of a's update because starts precede updates in a frame.
  EXPECT_EQ(gCalls, (Calls{"b.enable", "b.start", "a.update", "b.update"}));
}

TEST_F(LifecycleTest, DestroyInsideUpdateIsDeferredToTheEndOfTheFrame) {
  auto* a = make("a");
  auto* b = make("b");
  Ref<Recorder> bRef(b);
  a->onUpdate = [&](Recorder&) {
    if (auto* target = bRef.get()) destroy(target->gameObject());
  };
  engine.runFrames(1);
  // b still updates in the frame of the call only if it came first; it comes after a here.
  EXPECT_EQ(gCalls, (Calls{"a.start", "b.start", "a.update", "b.disable", "b.destroy"}));
  EXPECT_EQ(bRef.get(), nullptr);
}

TEST_F(LifecycleTest, SelfDestroyFromOwnCallbackIsSafe) {
  auto* a = make("a");
  a->onUpdate = [](Recorder& self) { destroy(self.gameObject()); };
  // The first frame carries out the destroy at its end; the other two show that nothing calls the
  // component afterwards.
  engine.runFrames(3);
  EXPECT_EQ(gCalls, (Calls{"a.start", "a.update", "a.disable", "a.destroy"}));
  EXPECT_EQ(engine.scene().objectCount(), 0u);
}

TEST_F(LifecycleTest, DestroyingAParentTakesTheChildrenAndTheirHooks) {
  auto* parent = make("p");
  make("c", parent->transform());
  Ref<GameObject> child(GameObject::find("c"));
  destroy(parent->gameObject());
  engine.runFrames(1);
  // Disabling goes from the parent down, destroying from the child up, so the parent's onDestroy
  // runs after its child's.
  EXPECT_EQ(gCalls, (Calls{"p.disable", "c.disable", "c.destroy", "p.destroy"}));
  EXPECT_FALSE(child);
}

TEST_F(LifecycleTest, ReparentingUnderAnInactiveObjectDisables) {
  auto* a = make("a");
  auto* holder = GameObject::create("holder");
  holder->setActive(false);
  engine.runFrames(1);
  gCalls.clear();
  a->transform()->setParent(holder->transform());
  EXPECT_FALSE(a->gameObject()->activeInHierarchy());
  // setParent itself disables the component; no frame has run since the log was cleared.
  EXPECT_EQ(gCalls, (Calls{"a.disable"}));
  engine.runFrames(1);
  EXPECT_EQ(gCalls, (Calls{"a.disable"}));  // no update while inactive
}

TEST_F(LifecycleTest, DisabledComponentSkipsUpdateAndStartsWhenEnabled) {
  auto* a = make("a");
  a->setEnabled(false);
  engine.runFrames(1);
  // The disable was logged by setEnabled, not by the frame, which adds neither a start nor an
  // update.
  EXPECT_EQ(gCalls, (Calls{"a.disable"}));
  a->setEnabled(true);
  engine.runFrames(1);
  EXPECT_EQ(gCalls, (Calls{"a.disable", "a.enable", "a.start", "a.update"}));
}

TEST_F(LifecycleTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
  log::Capture capture;
  auto* a = make("a");
  make("b");
  a->onUpdate = [](Recorder&) { throw std::runtime_error("bad data"); };
  engine.runFrames(1);
  // a.update is present because the recorder logs before it throws; b.update shows that the
  // exception did not end the pass.
  EXPECT_EQ(gCalls, (Calls{"a.start", "b.start", "a.update", "b.update"}));
  EXPECT_TRUE(capture.contains("'a' failed in update: bad data"));
}

TEST_F(LifecycleTest, DelayedDestroyWaitsForGameTime) {
  auto* a = make("a");
  Ref<GameObject> ref(a->gameObject());
  destroy(a->gameObject(), 0.5f);
  // At 60 frames a second 0.5 s falls on frame 30. Checking after 29 and after 31 frames leaves
  // room for rounding in the summed time.
  engine.runFrames(29);
  EXPECT_TRUE(ref);
  engine.runFrames(2);
  EXPECT_FALSE(ref);
}

class Counter : public Component {
 public:
  int updates = 0;
  void update() override { ++updates; }
};
class Quiet : public Component {};

TEST_F(LifecycleTest, ComponentsWithoutUpdateLeaveTheUpdateList) {
  auto* go = GameObject::create("x");
  auto* counter = go->addComponent<Counter>();
  go->addComponent<Quiet>();
  engine.runFrames(3);
  EXPECT_EQ(counter->updates, 3);
  EXPECT_EQ(go->getComponent<Quiet>()->hooksForScene() & Component::kUpdate, 0);
}

// The update lists are searched only for components that started: every way a component goes must
// still take it out of them (a slot left behind would call a freed component), and the survivors
// around it keep their order.
TEST_F(LifecycleTest, EveryDestroyTakesItsComponentsOutOfTheUpdateLists) {
  struct Case {
    const char* name;
    bool startFirst;  // one frame ran before the destroy
    // A plain function pointer is enough because the lambdas capture nothing; the recorders arrive
    // as arguments.
    void (*go)(Recorder& parent, Recorder& child);
  };
  const Case cases[] = {
      {"the child component alone", true, [](Recorder&, Recorder& c) { destroy(&c); }},
      {"the child object", true, [](Recorder&, Recorder& c) { destroy(c.gameObject()); }},
      {"the parent, the child with it", true, [](Recorder& p, Recorder&) { destroy(p.gameObject()); }},
      {"right away, from the child's own start", false,
       [](Recorder&, Recorder& c) { c.onStart = [](Recorder& self) { destroyImmediate(&self); }; }},
      {"before either started", false, [](Recorder& p, Recorder&) { destroy(p.gameObject()); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    auto* before = make("before");
    auto* parent = make("p");
    auto* child = make("c", parent->transform());
    auto* after = make("after");
    // Tells later whether the parent survived, without touching a pointer that may be dangling.
    Ref<Recorder> parentRef(parent);
    if (k.startFirst) engine.runFrames(1);
    k.go(*parent, *child);
    // Lets pending destroys happen and, in the case that acts from the child's start, runs that
    // start. Only the frames after this one are compared.
    engine.runFrames(1);
    gCalls.clear();
    engine.runFrames(2);
    Calls expected;
    // The parent is gone in the third and fifth cases, which leaves four expected calls over two
    // frames; in the others it stays and makes six.
    const bool parentLeft = parentRef.get() != nullptr;
    for (int frame = 0; frame < 2; ++frame) {
      expected.push_back("before.update");
      if (parentLeft) expected.push_back("p.update");
      expected.push_back("after.update");
    }
    EXPECT_EQ(gCalls, expected);
    // All cases share one engine, so the survivors are removed here or they would add their
    // updates to the next case's log. A child object that is left goes with its parent.
    destroyImmediate(before->gameObject());
    if (parentLeft) destroyImmediate(parent->gameObject());
    destroyImmediate(after->gameObject());
    engine.runFrames(1);
  }
}

TEST_F(LifecycleTest, WeakReferencesOfComponentsReadNullAfterDestroy) {
  auto* go = GameObject::create("x");
  Ref<Counter> ref(go->addComponent<Counter>());
  destroy(ref.get());
  EXPECT_TRUE(ref);  // until the end of the frame
  engine.runFrames(1);
  EXPECT_FALSE(ref);
  // Access through an emptied Ref throws NullReference instead of following a dead pointer.
  EXPECT_THROW(ref->updates++, NullReference);
  EXPECT_EQ(go->getComponent<Counter>(), nullptr);
}

TEST_F(LifecycleTest, FindByNameSeesOnlyActiveObjectsAndPaths) {
  auto* root = GameObject::create("Canvas");
  auto* panel = GameObject::create("Panel", root->transform());
  GameObject::create("Button", panel->transform());
  EXPECT_EQ(GameObject::find("Button")->name(), "Button");
  EXPECT_EQ(GameObject::find("Canvas/Panel/Button")->name(), "Button");
  EXPECT_EQ(root->transform()->find("Panel/Button")->name(), "Button");
  panel->setActive(false);
  // Switching off the panel hides the button below it from the global find, by name and by path,
  // though the button's own flag is still on.
  EXPECT_EQ(GameObject::find("Button"), nullptr);
  EXPECT_EQ(GameObject::find("Canvas/Panel/Button"), nullptr);
  EXPECT_NE(root->transform()->find("Panel/Button"), nullptr);  // path lookup below an object sees all
}

TEST_F(LifecycleTest, ApplicationPauseReachesActiveComponents) {
  struct PauseProbe : Component {
    std::vector<bool> seen;
    void onApplicationPause(bool paused) override { seen.push_back(paused); }
  };
  auto* probe = GameObject::create("x")->addComponent<PauseProbe>();
  engine.notifyApplicationPause(true);
  engine.notifyApplicationPause(true);  // no repeat
  engine.notifyApplicationPause(false);
  EXPECT_EQ(probe->seen, (std::vector<bool>{true, false}));
}

// The per-frame hooks run over lists of components: whatever an earlier component does to a later
// one during the same pass (switching it off, deactivating or destroying it or its object) holds
// from that moment, and the components after it still get their call.
class HookCounter : public Component {
 public:
  int calls[3] = {0, 0, 0};  // update, late update, fixed update
  int actOn = -1;            // the hook whose next call runs `act`, once
  std::function<void()> act;
  void update() override { hit(0); }
  void lateUpdate() override { hit(1); }
  void fixedUpdate() override { hit(2); }

 private:
  // Counts before acting, so the call that stops another component is itself included: first
  // reaches 2 in the test below.
  void hit(int hook) {
    ++calls[hook];
    if (hook != actOn || !act) return;
    // Moved out and cleared before it runs, so it cannot run twice. The explicit null is needed
    // because a moved-from std::function is left in an unspecified state.
    auto once = std::move(act);
    act = nullptr;
    once();
  }
};

struct StopCase {
  // Becomes part of the generated test name, so it may hold only letters, digits and underscores.
  const char* name;
  std::function<void(HookCounter&)> stop;
};
// Indexed by hook number, in the same order as HookCounter::calls.
const char* const kHookNames[] = {"Update", "LateUpdate", "FixedUpdate"};
class StoppedInPassTest : public LifecycleTest,
                          public ::testing::WithParamInterface<std::tuple<int, StopCase>> {};

TEST_P(StoppedInPassTest, ALaterComponentStoppedByAnEarlierOneGetsNoCallAndTheRestGoOn) {
  const int hook = std::get<0>(GetParam());
  const StopCase& stopCase = std::get<1>(GetParam());
  auto* first = GameObject::create("first")->addComponent<HookCounter>();
  auto* second = GameObject::create("second")->addComponent<HookCounter>();
  auto* third = GameObject::create("third")->addComponent<HookCounter>();
  engine.runFrames(1, engine.time().fixedDelta);  // one fixed step a frame
  // Makes sure all three have started and had one call, so the counts after the second frame can
  // be read as 2 for called and 1 for skipped.
  for (auto* c : {first, second, third}) ASSERT_EQ(c->calls[hook], 1);
  Ref<HookCounter> later(second);
  first->actOn = hook;
  first->act = [&] { stopCase.stop(*second); };
  engine.runFrames(1, engine.time().fixedDelta);
  EXPECT_EQ(first->calls[hook], 2);
  // The destroying cases leave the reference empty by the end of the frame, so there the count
  // cannot be read and only third's is checked; the disabled and deactivated ones still show 1.
  if (later) {
    EXPECT_EQ(later->calls[hook], 1);
  }
  // Stopping second must not make the pass skip the component behind it.
  EXPECT_EQ(third->calls[hook], 2);
}

// Three hooks times five ways of stopping give 15 tests, with names such as UpdateDisabled or
// FixedUpdateDestroyedAtOnce.
INSTANTIATE_TEST_SUITE_P(
    Hooks, StoppedInPassTest,
    ::testing::Combine(
        ::testing::Values(0, 1, 2),
        ::testing::Values(StopCase{"Disabled", [](HookCounter& c) { c.setEnabled(false); }},
                          StopCase{"ObjectDeactivated",
                                   [](HookCounter& c) { c.gameObject()->setActive(false); }},
                          StopCase{"Destroyed", [](HookCounter& c) { destroy(&c); }},
                          StopCase{"ObjectDestroyed", [](HookCounter& c) { destroy(c.gameObject()); }},
                          StopCase{"DestroyedAtOnce", [](HookCounter& c) { destroyImmediate(&c); }})),
    [](const auto& info) {
      return std::string(kHookNames[std::get<0>(info.param)]) + std::get<1>(info.param).name;
    });

// A component added during a pass starts in the next frame and joins the passes from then on.
TEST_F(LifecycleTest, AComponentAddedDuringAFixedUpdateJoinsFromItsStart) {
  auto* adder = GameObject::create("adder")->addComponent<HookCounter>();
  HookCounter* added = nullptr;
  // Hook 2 is the fixed update, so the new component is added in the middle of that pass.
  adder->actOn = 2;
  adder->act = [&] { added = adder->gameObject()->addComponent<HookCounter>(); };
  const double step = engine.time().fixedDelta;
  engine.runFrames(1, step);
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(added->calls[2], 0);
  engine.runFrames(2, step);
  // Started in the second frame, it gets the fixed steps of frames two and three; the adder has
  // those and the first, which makes 3.
  EXPECT_EQ(added->calls[2], 2);
  EXPECT_EQ(adder->calls[2], 3);
}

}  // namespace
}  // namespace rr
