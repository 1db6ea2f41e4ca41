// Course geometry: a cross-section (floor, rail, twin rails, half-pipe, tube) swept along a path of
// straights and arcs. The rolling surface lies on the path line, which starts at the origin heading +Z.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "engine/json/json_fwd.hpp"
#include "engine/math/mesh_data.hpp"
#include "engine/render/mesh.hpp"

namespace rr {

// A straight (`turnDegrees` 0, `length` > 0) or an arc (`radius` > 0, `turnDegrees` > 0 to the right),
// rising by `rise` over its length.
struct PathSegment {
  float length = 0;
  float turnDegrees = 0;
  float radius = 0;
  float rise = 0;
};

// One sample of a path: where it is and how it is oriented, and the distance travelled to it.
struct PathFrame {
  Vector3 position{0, 0, 0};
  Vector3 forward{0, 0, 1};
  Vector3 right{1, 0, 0};
  Vector3 up{0, 1, 0};
  float distance = 0;
};

// A cross-section: polylines in the (right, up) plane with a normal per point, plus end caps (convex
// polygons) and end bands (two polylines of the same length joined at each end).
struct Profile {
  struct Point {
    Vector2 position;
    Vector2 normal;
  };
  std::vector<std::vector<Point>> lines;
  std::vector<std::vector<Vector2>> caps;
  std::vector<std::pair<int, int>> bands;
};

Profile floorProfile(float width, float thickness);
Profile railProfile(float radius, int sides);
Profile twinRailProfile(float gauge, float radius, int sides);
// A trough of inner `radius` whose lowest point is on the path; `degrees` of arc (180 is a half-pipe).
Profile halfPipeProfile(float radius, float thickness, int sides, float degrees = 180);
Profile tubeProfile(float radius, float thickness, int sides);

// Samples the segments no further than `maxStep` apart along arcs (straights need only their ends).
std::vector<PathFrame> samplePath(const std::vector<PathSegment>& segments, float maxStep = 1.0f);
std::shared_ptr<Mesh> sweepProfile(const Profile& profile, const std::vector<PathFrame>& frames,
                                   std::string name);

// A course piece described in JSON:
// {"profile": "floor" | "rail" | "twinRail" | "halfPipe" | "tube", "width", "thickness", "radius",
//  "gauge", "sides", "degrees", "path": [{"straight": 10, "rise": 0}, {"turn": 90, "radius": 8}]}.
// Throws std::invalid_argument naming the member at fault.
std::shared_ptr<Mesh> courseMeshFromJson(const Json& desc);
// Where the described path ends (position and frame), for chaining pieces.
PathFrame coursePathEnd(const std::vector<PathSegment>& segments);

// The same triangles for a static mesh collider: every sub-mesh, in the mesh's own space.
MeshData toMeshData(const Mesh& mesh);

}  // namespace rr
