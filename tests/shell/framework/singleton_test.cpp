// Singleton bases: find or create, second copies, plain singletons.
#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "shell/framework/singleton.hpp"

namespace {

// Checks two component singletons and one plain one. Manager may be placed by hand or created on
// demand, AutoThing is made on first request, and Plain counts its constructions so that the
// thread test can prove there was just one.
class Manager : public SingletonMono<Manager> {};
class AutoThing : public SingletonAutoMono<AutoThing> {};
struct Plain {
  static inline int constructed = 0;
  Plain() { ++constructed; }
};

TEST(Singleton, MonoFindsOrCreatesAndSecondCopiesGo) {
  rr::Engine engine;
  rr::GameObject* placed = rr::GameObject::create("Placed");
  Manager* m = placed->addComponent<Manager>();
  EXPECT_EQ(Manager::Instance(), m);
  rr::GameObject* second = rr::GameObject::create("Second");
  second->addComponent<Manager>();
  // The second copy is gone only after a frame has run, so the lookup has to wait for it.
  engine.runFrames(1);
  EXPECT_EQ(rr::GameObject::find("Second"), nullptr);  // destroyed itself
  EXPECT_EQ(Manager::Instance(), m);
  rr::destroy(placed);
  engine.runFrames(1);
  // With the placed object destroyed, Instance() makes a new one named after the class.
  Manager* created = Manager::Instance();
  EXPECT_EQ(created->gameObject()->name(), "Manager");
}

TEST(Singleton, AutoMonoIsNamedAfterTheFullTypeAndSurvivesReload) {
  rr::Engine engine;
  AutoThing* a = AutoThing::GetInstance();
  EXPECT_EQ(a->gameObject()->name(), "(anonymous namespace)::AutoThing");
  EXPECT_TRUE(a->gameObject()->isPersistent());
  EXPECT_EQ(AutoThing::GetInstance(), a);
}

TEST(Singleton, PlainSingletonIsCreatedOnceAcrossThreads) {
  Plain::constructed = 0;
  std::vector<std::thread> threads;
  // Sized beforehand so each thread writes its own slot without a lock.
  std::vector<Plain*> seen(8);
  for (int i = 0; i < 8; ++i)
    threads.emplace_back([&, i] { seen[static_cast<std::size_t>(i)] = &Singleton<Plain>::Instance(); });
  for (auto& t : threads) t.join();
  EXPECT_EQ(Plain::constructed, 1);
  for (Plain* p : seen) EXPECT_EQ(p, seen[0]);
  EXPECT_EQ(&BaseManager<Plain>::Instance(), &BaseManager<Plain>::Instance());
}

}  // namespace
