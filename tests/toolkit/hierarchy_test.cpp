// MyTool's scene-object helpers: editor angles, local resets, relative positions, layers, children,
// searches and the language switch.
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/core/layer_mask.hpp"
#include "tests/support/expect_near.hpp"
#include "toolkit/my_tool.hpp"

namespace {

using rr::GameObject;
using rr::Vector3;

class MyToolHierarchyTest : public ::testing::Test {
 protected:
  void TearDown() override { MyTool::isChineseLanguage = nullptr; }
  rr::Engine engine;
};

TEST_F(MyToolHierarchyTest, InspectorAnglesFoldIntoPlusMinus180AndRoundToWholeDegrees) {
  struct Case {
    Vector3 euler, shown;
  };
  const Case cases[] = {
      {{0, 0, 0}, {0, 0, 0}},
      {{-30, 0, 0}, {-30, 0, 0}},
      {{45, 270, -60}, {45, -90, -60}},
      {{10.4f, 100.6f, -20.2f}, {10, 101, -20}},
      {{0, 359.4f, 0}, {0, -1, 0}},
      {{30, 0, 160}, {150, 0, 160}},        // upside down: X from the other side
      {{-40, 10, -150}, {-140, 10, -150}},  // upside down, tilted the other way
  };
  for (const Case& c : cases) {
    GameObject* go = GameObject::create("Turned");
    go->transform()->setEulerAngles(c.euler);
    rr::test::expectNear(MyTool::GetInspectorRotaAngle(go->transform()), c.shown, 1e-3f);
  }
  EXPECT_THROW(MyTool::GetInspectorRotaAngle(nullptr), rr::NullReference);
}

TEST_F(MyToolHierarchyTest, LocalResetsAndReparenting) {
  GameObject* parent = GameObject::create("Parent");
  parent->transform()->setPosition({5, 0, 0});
  GameObject* son = GameObject::create("Son");
  son->transform()->setPosition({1, 2, 3});
  son->transform()->setLocalScale({2, 2, 2});
  son->transform()->setEulerAngles({0, 90, 0});
  MyTool::SetObjPar_LocalTransToZero(son, parent);
  EXPECT_EQ(son->transform()->parent(), parent->transform());
  rr::test::expectNear(son->transform()->position(), {5, 0, 0}, 1e-3f);
  rr::test::expectNear(son->transform()->localScale(), {1, 1, 1}, 1e-3f);
  rr::test::expectNear(son->transform()->localEulerAngles(), {0, 0, 0}, 1e-3f);
}

TEST_F(MyToolHierarchyTest, RelativePositionAndBehindTests) {
  GameObject* a = GameObject::create("A");
  a->transform()->setEulerAngles({0, 90, 0});  // forward is +X
  GameObject* ahead = GameObject::create("Ahead");
  ahead->transform()->setPosition({3, 1, 0});
  GameObject* behind = GameObject::create("Behind");
  behind->transform()->setPosition({-2, 0, 1});
  rr::test::expectNear(MyTool::GetRelativePosition(a->transform(), {3, 1, 0}), {0, 1, 3}, 1e-3f);
  rr::test::expectNear(MyTool::GetRelativePosition(a->transform(), {0, 0, 4}), {-4, 0, 0}, 1e-3f);
  EXPECT_FALSE(MyTool::IsBehindOnOtherObj(a, ahead));
  EXPECT_TRUE(MyTool::IsBehindOnOtherObj(a, behind));
  EXPECT_TRUE(MyTool::Objb_IsBehindof_Obja(a, behind));
}

TEST_F(MyToolHierarchyTest, ChildrenShownHiddenSearchedAndLayered) {
  GameObject* root = GameObject::create("Root");
  GameObject* a = GameObject::create("A", root->transform());
  GameObject* b = GameObject::create("B", root->transform());
  GameObject* deep = GameObject::create("Deep", a->transform());
  deep->setActive(false);

  EXPECT_EQ(MyTool::GetChildObj(root, "Deep"), deep);
  EXPECT_EQ(MyTool::FindObjByNameInTargetPar(root, "B"), b);
  EXPECT_TRUE(MyTool::IsSubObjectExist(root, "Deep"));
  EXPECT_FALSE(MyTool::IsSubObjectExist(root, "Root"));
  EXPECT_EQ(MyTool::GetObjAllChilds(root), (std::vector<GameObject*>{a, deep, b}));
  EXPECT_EQ(MyTool::FindSceneGameObj_PerformanceConsuming("Deep"), deep);
  EXPECT_EQ(MyTool::FindSceneGameObj_PerformanceConsuming("Nowhere"), nullptr);

  MyTool::ShowObjTargetChildObj(root, "B");
  EXPECT_FALSE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  MyTool::ShowObjTargetChildObjs(root, {"A", "B"});
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  MyTool::HideObjAllChildObj(root);
  EXPECT_FALSE(a->activeSelf() || b->activeSelf());
  MyTool::ShowObjAllChildObj(root);
  EXPECT_TRUE(a->activeSelf() && b->activeSelf());
  EXPECT_FALSE(deep->activeSelf());  // only the direct children

  rr::LayerMask::defineLayer(9, "Parts");
  MyTool::SetObjAllChildsLayer(root, "Parts");
  EXPECT_EQ(root->layer(), 0);
  EXPECT_EQ(deep->layer(), 9);
  MyTool::ChangeObjAllChildLayer(root, 4);
  EXPECT_EQ(a->layer(), 4);
  EXPECT_EQ(deep->layer(), 9);
  EXPECT_THROW(MyTool::SetObjAllChildsLayer(root, "No Such Layer"), std::invalid_argument);
  EXPECT_THROW(MyTool::ChangeObjAllChildLayer(root, 32), std::out_of_range);

  MyTool::DestroyObjAllChilds(root);
  engine.runFrames(1);
  EXPECT_EQ(root->transform()->childCount(), 0);
}

TEST_F(MyToolHierarchyTest, ActiveStatesFollowTheNamesakesOfAnotherObject) {
  GameObject* model = GameObject::create("Model");
  GameObject::create("X", model->transform())->setActive(false);
  GameObject::create("Y", model->transform());
  GameObject* copy = GameObject::create("Copy");
  GameObject* x = GameObject::create("X", copy->transform());
  GameObject* y = GameObject::create("Y", copy->transform());
  y->setActive(false);
  GameObject* z = GameObject::create("Z", copy->transform());
  z->setActive(false);
  MyTool::SetObjectActivesSyncWithTarget(copy, model);
  EXPECT_FALSE(x->activeSelf());
  EXPECT_TRUE(y->activeSelf());
  EXPECT_FALSE(z->activeSelf());
}

TEST_F(MyToolHierarchyTest, LocalToWorldConversions) {
  GameObject* obj = GameObject::create("Obj");
  obj->transform()->setPosition({1, 0, 0});
  obj->transform()->setEulerAngles({0, 90, 0});
  rr::test::expectNear(MyTool::getObjChildLocalPosToWorldPos(obj, {0, 0, 2}), {3, 0, 0}, 1e-3f);
  rr::test::expectNear(MyTool::getObjChildLocalAngleToWorldAngle(obj, {0, 45, 0}), {0, 135, 0}, 1e-3f);
}

TEST_F(MyToolHierarchyTest, LanguageSwitchShowsOneSetAndNeedsTheLanguage) {
  GameObject* cn = GameObject::create("Cn");
  GameObject* en = GameObject::create("En");
  MyTool::ShowLanguageObjs({cn}, {en});  // language unknown: nothing changes
  EXPECT_TRUE(cn->activeSelf() && en->activeSelf());
  bool chinese = true;
  MyTool::isChineseLanguage = [&] { return chinese; };
  MyTool::ShowLanguageObjs({cn, nullptr}, {en});
  EXPECT_TRUE(cn->activeSelf());
  EXPECT_FALSE(en->activeSelf());
  chinese = false;
  MyTool::InitLanguageObjs({cn}, {en});
  EXPECT_FALSE(cn->activeSelf());
  EXPECT_TRUE(en->activeSelf());
}

TEST_F(MyToolHierarchyTest, ComponentsInChildrenComeDepthFirstFromActiveObjects) {
  GameObject* root = GameObject::create("Root");
  GameObject* a = GameObject::create("A", root->transform());
  GameObject* a1 = GameObject::create("A1", a->transform());
  GameObject* b = GameObject::create("B", root->transform());
  GameObject* hidden = GameObject::create("Hidden", root->transform());
  for (GameObject* o : {b, a1, root, hidden}) o->addComponent<rr::Component>();
  hidden->setActive(false);
  std::vector<GameObject*> order;
  for (rr::Component* c : MyTool::GetComponentsInChildren<rr::Component>(root))
    order.push_back(c->gameObject());
  EXPECT_EQ(order, (std::vector<GameObject*>{root, a1, b}));
  EXPECT_TRUE(MyTool::GetComponentsInChildren<rr::Component>(nullptr).empty());
}

TEST_F(MyToolHierarchyTest, SunnyWhileTheLeafEffectIsShown) {
  EXPECT_FALSE(MyTool::IsTheWeatherSunny());
  GameObject* weather = GameObject::create("Weather");
  GameObject* leaves = GameObject::create("LeafEffect", weather->transform());
  EXPECT_TRUE(MyTool::IsTheWeatherSunny());
  leaves->setActive(false);
  EXPECT_FALSE(MyTool::IsTheWeatherSunny());
}

}  // namespace
