// MyTool's path movers.
#include "toolkit/my_tool_paths.hpp"

#include <array>
#include <cmath>

#include "engine/tween/tweens.hpp"
#include "toolkit/required.hpp"

using rr::Vector3;

namespace {

// How far ahead (as a share of the path) a mover looks to face its way.
constexpr float kLookAhead = 0.01f;

// Carries a transform along a path with one tween whose value, the share of the path covered, runs
// from 0 to 1. The five public movers differ only in the options and the name they pass to DoPath,
// which builds the path, works out the share at which each point is reached and starts the tween.
// Each update then places the object, turns it and reports the points newly passed. The gizmo
// colours come from one static index, so successive moves step through a common cycle.
struct Progress {
  int nextWaypoint = 0;
};

// Turns the object along `direction`, in parent or world space as the options say. A direction too
// short to define a heading leaves the rotation as it was.
void face(rr::Transform& t, const Vector3& direction, const MyToolPaths::PathOptions& options) {
  if (options.sideScroller) {
    // Z is ignored here: a step purely along Z would give atan2(0, 0) and snap the angle to 0.
    if (std::fabs(direction.x) < 1e-6f && std::fabs(direction.y) < 1e-6f) return;
    // The angle is measured from the X axis, so a direction of (0, 1) gives 90 degrees.
    const float z = std::atan2(direction.y, direction.x) * rr::math::kRad2Deg;
    options.local ? t.setLocalEulerAngles({0, 0, z}) : t.setEulerAngles({0, 0, z});
    return;
  }
  if (rr::math::magnitude(direction) < 1e-6f) return;
  const rr::Quaternion q = rr::math::lookRotation(direction);
  options.local ? t.setLocalRotation(q) : t.setRotation(q);
}

}  // namespace

rr::Color MyToolPaths::getCurrDoPathColor() {
  static constexpr std::array<rr::Color, 7> kCycle = {
      rr::Color{1, 0, 0}, rr::Color{1, 0.5f, 0}, rr::Color{1, 1, 0},    rr::Color{0, 1, 0},
      rr::Color{0, 1, 1}, rr::Color{0, 0, 1},    rr::Color{0.56f, 0, 1}};
  // The index is a public field, so a value outside 1..7 is brought back to 1 before it is used on
  // the array.
  if (curColorIndex < 1 || curColorIndex > 7) curColorIndex = 1;
  const rr::Color c = kCycle[static_cast<std::size_t>(curColorIndex - 1)];
  // 6 goes to 7, and 7 goes to 7 % 7 + 1 = 1.
  curColorIndex = curColorIndex % 7 + 1;
  return c;
}

MyToolPaths::PathMove MyToolPaths::DoPath(rr::Transform* trans, const std::vector<Vector3>& points,
                                          float time, PathOptions options, WaypointAction onWaypoint,
                                          Action onComplete, MyToolTweenList* tweenList, const char* member) {
  required(trans, member, "transform");
  // The object's present place becomes point 0, which is why the callback's index 0 means the
  // start and the given points count from 1.
  std::vector<Vector3> all{options.local ? trans->localPosition() : trans->position()};
  all.insert(all.end(), points.begin(), points.end());
  if (points.empty()) all.push_back(all.front());  // nowhere to go: stay for the time
  auto path = std::make_shared<const CatmullRomPath>(std::move(all));

  std::vector<float> waypointShares;
  // The loop includes segmentCount() because a path has one more point than segments. Timed by
  // segment, four segments give shares 0, 0.25, 0.5, 0.75 and 1.
  for (int i = 0; i <= path->segmentCount(); ++i)
    waypointShares.push_back(options.evenSpeed
                                 ? path->lengthShareOfPoint(i)
                                 : static_cast<float>(i) / static_cast<float>(path->segmentCount()));
  // Held through a shared pointer because the tween's callback cannot change its own captures, and
  // copies of it must go on with the same count.
  auto progress = std::make_shared<Progress>();
  // Reads the path by the same measure as waypointShares, so a point is reported when the object
  // is at it. The captured pointer keeps the path alive for as long as the callback exists.
  auto at = [path, options](float share) {
    return options.evenSpeed ? path->atLength(share) : path->atSegmentShare(share);
  };
  rr::Transform* t = trans;
  rr::Tween tween =
      rr::tween::value<float>(0, 1, time, [=, onWaypoint = std::move(onWaypoint)](const float& share) {
        const Vector3 p = at(share);
        options.local ? t->setLocalPosition(p) : t->setPosition(p);
        // Past share 0.99 there is no room to look ahead, so the direction is taken from a point
        // behind: at 1 it runs from the place at 0.99 to the end.
        const Vector3 direction =
            share + kLookAhead <= 1 ? at(share + kLookAhead) - p : p - at(share - kLookAhead);
        face(*t, direction, options);
        // A step may pass several points; each is reported once, in order.
        while (progress->nextWaypoint < static_cast<int>(waypointShares.size()) &&
               waypointShares[static_cast<std::size_t>(progress->nextWaypoint)] <= share + 1e-5f) {
          // The counter moves on before the callback runs, so it already stands at the next point
          // during the call. The small tolerance above lets a share that rounding left just short
          // still count as reached.
          const int index = progress->nextWaypoint++;
          if (onWaypoint) onWaypoint(index);
        }
      });
  // Linear easing keeps the share in step with time; another curve would undo the even speed.
  tween.setTarget(trans).setEase(rr::Ease::Linear);
  if (onComplete) tween.onComplete(std::move(onComplete));
  addToTweenList(tween, tweenList);
  return {tween, path, getCurrDoPathColor()};
}

MyToolPaths::PathMove MyToolPaths::DoWorldPathNotNormal(rr::Transform* trans,
                                                        const std::vector<Vector3>& points, float time,
                                                        WaypointAction onWaypoint, Action onComplete,
                                                        MyToolTweenList* tweenList) {
  // The options are local, evenSpeed and sideScroller, in that order. With three given points and
  // 6 seconds, each segment takes 2 seconds whatever its length.
  return DoPath(trans, points, time, {false, false, false}, std::move(onWaypoint), std::move(onComplete),
                tweenList, "DoWorldPathNotNormal");
}

MyToolPaths::PathMove MyToolPaths::DoWorldPathNormal(rr::Transform* trans, const std::vector<Vector3>& points,
                                                     float time, WaypointAction onWaypoint, Action onComplete,
                                                     MyToolTweenList* tweenList) {
  return DoPath(trans, points, time, {false, true, false}, std::move(onWaypoint), std::move(onComplete),
                tweenList, "DoWorldPathNormal");
}

MyToolPaths::PathMove MyToolPaths::DoLocalPathNormal(rr::Transform* trans, const std::vector<Vector3>& points,
                                                     float time, WaypointAction onWaypoint, Action onComplete,
                                                     MyToolTweenList* tweenList) {
  return DoPath(trans, points, time, {true, true, false}, std::move(onWaypoint), std::move(onComplete),
                tweenList, "DoLocalPathNormal");
}

MyToolPaths::PathMove MyToolPaths::DoLocalPathNormal_UI(rr::Transform* trans,
                                                        const std::vector<Vector3>& points, float time,
                                                        WaypointAction onWaypoint, Action onComplete,
                                                        MyToolTweenList* tweenList) {
  // Being local, both the place and the Z angle are set relative to the parent.
  return DoPath(trans, points, time, {true, true, true}, std::move(onWaypoint), std::move(onComplete),
                tweenList, "DoLocalPathNormal_UI");
}

MyToolPaths::PathMove MyToolPaths::DoWorldPathNormal_UI(rr::Transform* trans,
                                                        const std::vector<Vector3>& points, float time,
                                                        WaypointAction onWaypoint, Action onComplete,
                                                        MyToolTweenList* tweenList) {
  return DoPath(trans, points, time, {false, true, true}, std::move(onWaypoint), std::move(onComplete),
                tweenList, "DoWorldPathNormal_UI");
}
