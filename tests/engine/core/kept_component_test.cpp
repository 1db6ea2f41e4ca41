// KeptComponent: what getComponent gives, through every change that makes the kept one stale.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/engine.hpp"
#include "engine/core/kept_component.hpp"

namespace rr {
namespace {

// Walks one KeptComponent through a chain of changes and compares it after each with a fresh
// getComponent on the same object. The steps build on each other, so their order matters:
// components come and go, the object asked about switches, is destroyed, and finally is null.
class Looked : public Component {};
class Other : public Component {};

TEST(KeptComponent, GivesWhatALookupGivesAfterEveryChange) {
  Engine engine;
  GameObject* a = GameObject::create("a");
  GameObject* b = GameObject::create("b");
  KeptComponent<Looked> kept;
  GameObject* asked = a;
  struct Step {
    const char* what;
    std::function<void()> change;
  };
  // Filled in by the steps that add the components and read by later steps that destroy them,
  // which is why the lambdas capture by reference.
  Looked* first = nullptr;
  Looked* second = nullptr;
  const Step steps[] = {
      {"none there", [] {}},
      {"another kind added", [&] { a->addComponent<Other>(); }},
      {"one added", [&] { first = a->addComponent<Looked>(); }},
      {"a second added", [&] { second = a->addComponent<Looked>(); }},
      {"the first asked to go", [&] { destroy(first); }},
      {"the frame's end took it", [&] { engine.tick(1.0 / 60); }},
      {"the second taken at once", [&] { destroyImmediate(second); }},
      {"another object", [&] { asked = b; }},
      {"one added there", [&] { b->addComponent<Looked>(); }},
      {"back to the first object", [&] { asked = a; }},
      {"one added again", [&] { a->addComponent<Looked>(); }},
      {"the object destroyed, a new one asked",
       [&] {
         destroyImmediate(a);
         // The new object may be given the address of the destroyed one, so an equal pointer does
         // not prove that the kept answer still holds.
         asked = GameObject::create("c");
       }},
      {"a null object", [&] { asked = nullptr; }},
  };
  for (const Step& step : steps) {
    step.change();
    Looked* expected = asked ? asked->getComponent<Looked>() : nullptr;
    EXPECT_EQ(kept.of(asked), expected) << step.what;
    // Nothing changed since the line above, so this asks for the answer that may come from what
    // was kept, a null one included.
    EXPECT_EQ(kept.of(asked), expected) << step.what << ", asked again";
  }
}

}  // namespace
}  // namespace rr
