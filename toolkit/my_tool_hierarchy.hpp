// MyTool's scene-object helpers: transforms, relative positions, layers, children, searches, the
// language object switches and the weather test.
#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.hpp"
#include "engine/math/math.hpp"

class MyToolHierarchy {
 public:
  // Whether the game's language is Chinese (else English). The toolkit cannot see the game's build
  // switches, so the boot sets this; while it is unset the language switches log an error and change
  // nothing.
  static inline std::function<bool()> isChineseLanguage;

  // Shows the Chinese objects and hides the English ones for Chinese, the reverse for English.
  // Null entries are skipped.
  static void ShowLanguageObjs(const std::vector<rr::GameObject*>& cnObjs,
                               const std::vector<rr::GameObject*>& enObjs);
  static void InitLanguageObjs(const std::vector<rr::GameObject*>& cnObjs,
                               const std::vector<rr::GameObject*>& enObjs);

  // Components of type T on `obj` and its active descendants, depth first (none without an object).
  template <class T>
  static std::vector<T*> GetComponentsInChildren(const rr::GameObject* obj) {
    return obj ? obj->getComponentsInChildren<T>() : std::vector<T*>{};
  }

  // The object's rotation as an editor shows it: X, Y and Z folded into −180..180, the X angle taken
  // from the other side when the object is upside down, each rounded to a whole degree (halves to
  // even). Throws rr::NullReference without a transform.
  static rr::Vector3 GetInspectorRotaAngle(const rr::Transform* trans);

  // Local position zero, no local rotation, local scale one.
  static void SetObjLocalTransToZero(rr::GameObject* obj);
  // Puts `sonObj` under `parObj` (null: a root), then resets its local pose.
  static void SetObjPar_LocalTransToZero(rr::GameObject* sonObj, rr::GameObject* parObj);

  // A world point in the origin's right, up and forward axes.
  static rr::Vector3 GetRelativePosition(const rr::Transform* origin, const rr::Vector3& position);
  // Whether `other` lies behind `obj` (negative forward coordinate in `obj`'s axes).
  static bool IsBehindOnOtherObj(const rr::GameObject* obj, const rr::GameObject* other);
  static bool Objb_IsBehindof_Obja(const rr::GameObject* objA, const rr::GameObject* objB);

  // The layer of every descendant of `obj` (not `obj` itself). Throws std::invalid_argument naming an
  // unknown layer.
  static void SetObjAllChildsLayer(rr::GameObject* obj, std::string_view layerName);
  // The layer of the direct children of `obj`. Throws std::out_of_range outside 0..31.
  static void ChangeObjAllChildLayer(rr::GameObject* obj, int layer);

  // The first descendant (depth first, shown or hidden) of that name, or null.
  static rr::GameObject* GetChildObj(const rr::GameObject* parObj, std::string_view childObjName);
  static rr::GameObject* FindObjByNameInTargetPar(const rr::GameObject* parObj, std::string_view name);
  static bool IsSubObjectExist(const rr::GameObject* parObj, std::string_view name);
  // Every descendant, depth first.
  static std::vector<rr::GameObject*> GetObjAllChilds(const rr::GameObject* obj);
  // The first object of that name in the whole scene, shown or hidden, searched through every root:
  // slow, for tools.
  static rr::GameObject* FindSceneGameObj_PerformanceConsuming(std::string_view name);

  // Destroys every child (at the end of the frame).
  static void DestroyObjAllChilds(rr::GameObject* obj);
  static void ShowObjAllChildObj(rr::GameObject* obj);
  static void HideObjAllChildObj(rr::GameObject* obj);
  // Shows the direct child of that name and hides the other children.
  static void ShowObjTargetChildObj(rr::GameObject* parObj, std::string_view childName);
  // Shows the direct children named in the list and hides the others.
  static void ShowObjTargetChildObjs(rr::GameObject* parObj, const std::vector<std::string>& childNames);
  // Each direct child of `obj` takes the shown/hidden state of `target`'s child of the same name;
  // children without a namesake keep theirs.
  static void SetObjectActivesSyncWithTarget(rr::GameObject* obj, const rr::GameObject* target);

  // A position or Euler angles (degrees) given in `obj`'s local space, in world space.
  static rr::Vector3 getObjChildLocalPosToWorldPos(const rr::GameObject* obj, const rr::Vector3& localPos);
  static rr::Vector3 getObjChildLocalAngleToWorldAngle(const rr::GameObject* obj,
                                                       const rr::Vector3& localAngle);

  // The path of the leaf effect that is shown in sunny weather.
  static constexpr const char* kSunnyLeafEffectPath = "Weather/LeafEffect";
  // Whether the leaf effect at kSunnyLeafEffectPath is shown. That object belongs to a scene this
  // game does not have, so here it is false unless a scene adds it.
  static bool IsTheWeatherSunny();
};
