// MyTool's path movers: an object carried along a Catmull-Rom path through given points, facing
// ahead, with waypoint and completion callbacks, and the colour cycle of the paths' gizmos.
#pragma once
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/transform.hpp"
#include "engine/tween/tween.hpp"
#include "toolkit/catmull_rom_path.hpp"
#include "toolkit/tween_list.hpp"

class MyToolPaths {
 public:
  using Action = std::function<void()>;
  // Called with the index of each point reached: 0 for where the object starts, then 1.. for the
  // points given.
  using WaypointAction = std::function<void(int)>;

  // A started path: its tween, the path and the colour a gizmo view draws it in.
  struct PathMove {
    rr::Tween tween;
    std::shared_ptr<const CatmullRomPath> path;
    rr::Color gizmoColor;
  };

  // From the object's world position through `points` (world space) in `time` seconds, every
  // segment taking the same share of the time (the speed changes with the segments' lengths).
  static PathMove DoWorldPathNotNormal(rr::Transform* trans, const std::vector<rr::Vector3>& points,
                                       float time, WaypointAction onWaypoint = {}, Action onComplete = {},
                                       MyToolTweenList* tweenList = nullptr);
  // The same at an even speed along the path, in world or in parent space; the object faces ahead.
  static PathMove DoWorldPathNormal(rr::Transform* trans, const std::vector<rr::Vector3>& points, float time,
                                    WaypointAction onWaypoint = {}, Action onComplete = {},
                                    MyToolTweenList* tweenList = nullptr);
  static PathMove DoLocalPathNormal(rr::Transform* trans, const std::vector<rr::Vector3>& points, float time,
                                    WaypointAction onWaypoint = {}, Action onComplete = {},
                                    MyToolTweenList* tweenList = nullptr);
  // UI nodes move in their plane and turn about Z only, their X axis along the path.
  static PathMove DoLocalPathNormal_UI(rr::Transform* trans, const std::vector<rr::Vector3>& points,
                                       float time, WaypointAction onWaypoint = {}, Action onComplete = {},
                                       MyToolTweenList* tweenList = nullptr);
  static PathMove DoWorldPathNormal_UI(rr::Transform* trans, const std::vector<rr::Vector3>& points,
                                       float time, WaypointAction onWaypoint = {}, Action onComplete = {},
                                       MyToolTweenList* tweenList = nullptr);

  // The colour of the next path gizmo: red, orange, yellow, green, cyan, blue, violet, then red again.
  static rr::Color getCurrDoPathColor();
  // 1..7, the colour getCurrDoPathColor gives next.
  static inline int curColorIndex = 1;

  // How a path mover reads the path and turns the object.
  struct PathOptions {
    bool local = false;         // the points and the object's place are in parent space
    bool evenSpeed = true;      // by length (else by segment)
    bool sideScroller = false;  // turn about Z only (UI)
  };
  static PathMove DoPath(rr::Transform* trans, const std::vector<rr::Vector3>& points, float time,
                         PathOptions options, WaypointAction onWaypoint, Action onComplete,
                         MyToolTweenList* tweenList, const char* member);
};
