// MyTool's scene-object helpers.
#include "toolkit/my_tool_hierarchy.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/engine.hpp"
#include "engine/core/layer_mask.hpp"
#include "engine/log/log.hpp"
#include "toolkit/my_tool_numbers.hpp"
#include "toolkit/required.hpp"

using rr::GameObject;
using rr::Transform;
using rr::Vector3;

namespace {

// Finds, shows, moves, relayers and destroys scene objects by walking their transforms, and
// converts positions and angles between frames. Most public methods pass their pointers through
// required first, then work on direct children through childrenOf or on the whole subtree through
// the recursive helpers; which of the two applies is the main difference between similar methods.
// Those helpers collect into separate lists, so acting on the objects does not disturb the walk.
// The language and weather checks rest on a callback and a scene object set up elsewhere.
void setAll(const std::vector<GameObject*>& objs, bool shown) {
  for (GameObject* o : objs)
    if (o) o->setActive(shown);
}

// Appends each child directly before its own descendants; the starting transform itself is not
// included.
void collectDescendants(const Transform* t, std::vector<GameObject*>& out) {
  for (Transform* child : t->children()) {
    out.push_back(child->gameObject());
    collectDescendants(child, out);
  }
}

// Searches depth first and ignores the starting transform. A child's whole subtree comes before
// its next sibling, so with children A (holding X) and X, the X inside A is returned.
GameObject* findDescendant(const Transform* t, std::string_view name) {
  for (Transform* child : t->children()) {
    if (child->name() == name) return child->gameObject();
    if (GameObject* found = findDescendant(child, name)) return found;
  }
  return nullptr;
}

std::vector<GameObject*> childrenOf(const GameObject* obj) {
  std::vector<GameObject*> out;
  for (Transform* child : obj->transform()->children()) out.push_back(child->gameObject());
  return out;
}

// Euler angles in [0, 360) folded into (-180, 180].
float fold(float degrees) { return degrees > 180 ? degrees - 360 : degrees; }

}  // namespace

void MyToolHierarchy::ShowLanguageObjs(const std::vector<GameObject*>& cnObjs,
                                       const std::vector<GameObject*>& enObjs) {
  // The language comes from a callback that has to be set beforehand. Without it both lists keep
  // their present state.
  if (!isChineseLanguage) {
    rr::log::error("ShowLanguageObjs: the game's language is not known to the toolkit");
    return;
  }
  // Asked once, so the two lists get opposite states. Null entries in either list are skipped.
  const bool chinese = isChineseLanguage();
  setAll(cnObjs, chinese);
  setAll(enObjs, !chinese);
}

void MyToolHierarchy::InitLanguageObjs(const std::vector<GameObject*>& cnObjs,
                                       const std::vector<GameObject*>& enObjs) {
  ShowLanguageObjs(cnObjs, enObjs);
}

// Turns the engine's Euler angles into signed, rounded ones. An X of 330 becomes -30 when upright
// and -150 when upside down; an X of 30 becomes 30 or 150.
Vector3 MyToolHierarchy::GetInspectorRotaAngle(const Transform* trans) {
  required(trans, "GetInspectorRotaAngle", "transform");
  const Vector3 angle = trans->eulerAngles();
  float x = angle.x;
  // An object lying exactly on its side, with a dot product of 0, counts as upright.
  const bool upright = rr::math::dot(trans->up(), rr::vec3::up) >= 0;
  // Euler X stays within 0..90 and 270..360; an upside-down object shows the supplement.
  if (angle.x <= 90)
    x = upright ? angle.x : 180 - angle.x;
  else if (angle.x >= 270)
    x = upright ? angle.x - 360 : 180 - angle.x;
  // Y and Z need only the fold: 350 becomes -10, while 180 stays 180.
  return {MyToolNumbers::RoundHalfToEven(x), MyToolNumbers::RoundHalfToEven(fold(angle.y)),
          MyToolNumbers::RoundHalfToEven(fold(angle.z))};
}

void MyToolHierarchy::SetObjLocalTransToZero(GameObject* obj) {
  Transform* t = required(obj, "SetObjLocalTransToZero", "object")->transform();
  t->setLocalPosition(rr::vec3::zero);
  t->setLocalRotation(rr::math::identity());
  t->setLocalScale(rr::vec3::one);
}

// A null parent is allowed and passed on as null. The reset comes after the parent change because
// local values are relative to the new parent.
void MyToolHierarchy::SetObjPar_LocalTransToZero(GameObject* sonObj, GameObject* parObj) {
  required(sonObj, "SetObjPar_LocalTransToZero", "object")
      ->transform()
      ->setParent(parObj ? parObj->transform() : nullptr, false);
  SetObjLocalTransToZero(sonObj);
}

// Projects the offset onto the origin's axes, so its rotation counts but its scale does not. From
// an unturned origin at (0, 0, 5), the position (1, 2, 3) gives (1, 2, -2).
Vector3 MyToolHierarchy::GetRelativePosition(const Transform* origin, const Vector3& position) {
  required(origin, "GetRelativePosition", "origin");
  const Vector3 d = position - origin->position();
  return {rr::math::dot(d, origin->right()), rr::math::dot(d, origin->up()),
          rr::math::dot(d, origin->forward())};
}

// Tells whether the second object lies behind the first one's forward direction; exactly level
// with it is not behind.
bool MyToolHierarchy::IsBehindOnOtherObj(const GameObject* obj, const GameObject* other) {
  required(obj, "IsBehindOnOtherObj", "object");
  required(other, "IsBehindOnOtherObj", "other object");
  return GetRelativePosition(obj->transform(), other->transform()->position()).z < 0;
}

// The first argument is the reference and the second is the one tested, the reverse of the order
// in the name.
bool MyToolHierarchy::Objb_IsBehindof_Obja(const GameObject* objA, const GameObject* objB) {
  return IsBehindOnOtherObj(objA, objB);
}

void MyToolHierarchy::SetObjAllChildsLayer(GameObject* obj, std::string_view layerName) {
  required(obj, "SetObjAllChildsLayer", "object");
  // The name is resolved before any object is touched, so an unknown layer throws with nothing
  // changed.
  const int layer = rr::LayerMask::nameToLayer(layerName);
  if (layer < 0)
    throw std::invalid_argument("SetObjAllChildsLayer: there is no layer named \"" + std::string(layerName) +
                                "\"");
  for (GameObject* o : GetObjAllChilds(obj)) o->setLayer(layer);
}

// Reaches direct children only, unlike SetObjAllChildsLayer, which covers every depth. Neither
// changes the layer of the object itself.
void MyToolHierarchy::ChangeObjAllChildLayer(GameObject* obj, int layer) {
  required(obj, "ChangeObjAllChildLayer", "object");
  if (layer < 0 || layer >= rr::LayerMask::kLayerCount)
    throw std::out_of_range("ChangeObjAllChildLayer: layer " + std::to_string(layer) + " is outside 0..31");
  for (GameObject* o : childrenOf(obj)) o->setLayer(layer);
}

GameObject* MyToolHierarchy::GetChildObj(const GameObject* parObj, std::string_view childObjName) {
  return findDescendant(required(parObj, "GetChildObj", "parent")->transform(), childObjName);
}

GameObject* MyToolHierarchy::FindObjByNameInTargetPar(const GameObject* parObj, std::string_view name) {
  return findDescendant(required(parObj, "FindObjByNameInTargetPar", "parent")->transform(), name);
}

bool MyToolHierarchy::IsSubObjectExist(const GameObject* parObj, std::string_view name) {
  return findDescendant(required(parObj, "IsSubObjectExist", "parent")->transform(), name) != nullptr;
}

std::vector<GameObject*> MyToolHierarchy::GetObjAllChilds(const GameObject* obj) {
  std::vector<GameObject*> out;
  collectDescendants(required(obj, "GetObjAllChilds", "object")->transform(), out);
  return out;
}

// Tests each root itself, which findDescendant would leave out, then its subtree before the next
// root. A name that does not exist costs a walk over the whole scene.
GameObject* MyToolHierarchy::FindSceneGameObj_PerformanceConsuming(std::string_view name) {
  for (Transform* root : rr::Engine::current().scene().roots()) {
    if (root->name() == name) return root->gameObject();
    if (GameObject* found = findDescendant(root, name)) return found;
  }
  return nullptr;
}

// Loops over a copied list, so removing children cannot upset the iteration.
void MyToolHierarchy::DestroyObjAllChilds(GameObject* obj) {
  for (GameObject* child : childrenOf(required(obj, "DestroyObjAllChilds", "object"))) rr::destroy(child);
}

void MyToolHierarchy::ShowObjAllChildObj(GameObject* obj) {
  setAll(childrenOf(required(obj, "ShowObjAllChildObj", "object")), true);
}

void MyToolHierarchy::HideObjAllChildObj(GameObject* obj) {
  setAll(childrenOf(required(obj, "HideObjAllChildObj", "object")), false);
}

// Shows every direct child with this name and hides the others; if none matches, all end up
// hidden.
void MyToolHierarchy::ShowObjTargetChildObj(GameObject* parObj, std::string_view childName) {
  for (GameObject* child : childrenOf(required(parObj, "ShowObjTargetChildObj", "parent")))
    child->setActive(child->name() == childName);
}

// An empty name list hides every direct child.
void MyToolHierarchy::ShowObjTargetChildObjs(GameObject* parObj, const std::vector<std::string>& childNames) {
  for (GameObject* child : childrenOf(required(parObj, "ShowObjTargetChildObjs", "parent")))
    child->setActive(std::find(childNames.begin(), childNames.end(), child->name()) != childNames.end());
}

void MyToolHierarchy::SetObjectActivesSyncWithTarget(GameObject* obj, const GameObject* target) {
  required(obj, "SetObjectActivesSyncWithTarget", "object");
  required(target, "SetObjectActivesSyncWithTarget", "target");
  const std::vector<GameObject*> models = childrenOf(target);
  for (GameObject* child : childrenOf(obj)) {
    // With several children of the same name in the target, the first decides. Children without a
    // namesake keep their state.
    auto model = std::find_if(models.begin(), models.end(),
                              [&](const GameObject* m) { return m->name() == child->name(); });
    // Copies the child's own flag, so a hidden target parent does not hide the matching children
    // here.
    if (model != models.end()) child->setActive((*model)->activeSelf());
  }
}

Vector3 MyToolHierarchy::getObjChildLocalPosToWorldPos(const GameObject* obj, const Vector3& localPos) {
  return required(obj, "getObjChildLocalPosToWorldPos", "object")->transform()->transformPoint(localPos);
}

// Combines the rotations as quaternions and converts back at the end, because adding Euler angles
// goes wrong once more than one axis is turned.
Vector3 MyToolHierarchy::getObjChildLocalAngleToWorldAngle(const GameObject* obj, const Vector3& localAngle) {
  const Transform* t = required(obj, "getObjChildLocalAngleToWorldAngle", "object")->transform();
  return rr::math::eulerAngles(t->rotation() * rr::math::euler(localAngle));
}

// A missing effect object counts as not sunny, and so does one hidden through a parent.
bool MyToolHierarchy::IsTheWeatherSunny() {
  GameObject* leaves = GameObject::find(kSunnyLeafEffectPath);
  return leaves && leaves->activeInHierarchy();
}
