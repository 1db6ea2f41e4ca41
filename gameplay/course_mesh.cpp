// Course geometry by sweeping cross-sections along paths.
#include "gameplay/course_mesh.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/core/fields.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "engine/render/mesh_builder.hpp"

namespace rr {
namespace {

// Gives sides + 1 points, both ends included, with angles running counter-clockwise from the right
// axis. A full turn therefore repeats its first position at the end; the sweep joins only
// neighbouring points, so the ring would stay open without it.
std::vector<Profile::Point> circle(Vector2 centre, float radius, int sides, float fromDeg, float toDeg,
                                   bool inward) {
  std::vector<Profile::Point> out;
  for (int i = 0; i <= sides; ++i) {
    float a = (fromDeg + (toDeg - fromDeg) * i / sides) * math::kDeg2Rad;
    Vector2 dir{std::cos(a), std::sin(a)};
    out.push_back({centre + dir * radius, inward ? -dir : dir});
  }
  return out;
}

// Flat-shaded outline of a convex polygon: one polyline per edge.
void addFlatOutline(Profile& p, const std::vector<Vector2>& corners) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    Vector2 a = corners[i], b = corners[(i + 1) % corners.size()];
    Vector2 d = math::normalized(b - a);
    // Corners run counter-clockwise, so the outward normal is the edge turned clockwise.
    Vector2 n{d.y, -d.x};
    p.lines.push_back({{a, n}, {b, n}});
  }
  p.caps.push_back(corners);
}

void addRoundRail(Profile& p, Vector2 centre, float radius, int sides) {
  p.lines.push_back(circle(centre, radius, sides, 0, 360, false));
  std::vector<Vector2> cap;
  cap.reserve(static_cast<std::size_t>(std::max(sides, 0)));
  // The circle's last point repeats its first position, so the cap takes only the first `sides`
  // points and gets no empty triangle.
  for (int i = 0; i < sides; ++i) cap.push_back(p.lines.back()[static_cast<std::size_t>(i)].position);
  p.caps.push_back(std::move(cap));
}

// Profile x runs along the frame's right and y along its up, so the profile point (0, 0) lands on
// the path itself.
Vector3 place(const PathFrame& f, Vector2 p) { return f.position + f.right * p.x + f.up * p.y; }
Vector3 placeNormal(const PathFrame& f, Vector2 n) { return math::normalized(f.right * n.x + f.up * n.y); }

// Fans triangles out from the first corner, which fills the polygon only if it is convex; four
// corners give two triangles. `facing` is -1 at the path's start and 1 at its end, so the normal
// points away from the course.
void addCap(MeshBuilder& b, const PathFrame& f, const std::vector<Vector2>& polygon, float facing) {
  if (polygon.size() < 3) return;
  Vector3 n = f.forward * facing;
  std::uint32_t first = b.vertexCount();
  for (Vector2 p : polygon) b.vertex(place(f, p), n, p);
  for (std::uint32_t i = 1; i + 1 < polygon.size(); ++i) b.triangle(first, first + i, first + i + 1);
}

// Inner and outer points alternate in the vertex list: pair i sits at first + 2i and first + 2i +
// 1, and each quad joins pair i to pair i + 1. `outer` is indexed by the inner count, so it must
// not be shorter.
void addBand(MeshBuilder& b, const PathFrame& f, const std::vector<Profile::Point>& inner,
             const std::vector<Profile::Point>& outer, float facing) {
  Vector3 n = f.forward * facing;
  std::uint32_t first = b.vertexCount();
  for (std::size_t i = 0; i < inner.size(); ++i) {
    b.vertex(place(f, inner[i].position), n, inner[i].position);
    b.vertex(place(f, outer[i].position), n, outer[i].position);
  }
  for (std::uint32_t i = 0; i + 1 < inner.size(); ++i)
    b.quad(first + 2 * i, first + 2 * i + 1, first + 2 * i + 3, first + 2 * i + 2);
}

// A missing key gives `fallback` as it is, without the check against `min`.
float number(const Json& desc, const char* key, float fallback, float min) {
  if (!desc.contains(key)) return fallback;
  float v;
  try {
    v = FieldReader::readFloat(desc.at(key));
  } catch (const std::exception& e) {
    throw std::invalid_argument(format("course mesh: \"{}\": {}", key, e.what()));
  }
  // The negated comparison also refuses NaN, which `v < min` would let through.
  if (!(v >= min))
    throw std::invalid_argument(format("course mesh: \"{}\" is {}, must be at least {}", key, v, min));
  return v;
}

}  // namespace

Profile floorProfile(float width, float thickness) {
  Profile p;
  float h = width / 2;
  // The top edge is at y = 0, on the path. Width 4 and thickness 0.5 start with the edge (-2,
  // -0.5) to (2, -0.5), whose direction (1, 0) gives the normal (0, -1), facing down.
  addFlatOutline(p, {{-h, -thickness}, {h, -thickness}, {h, 0}, {-h, 0}});
  return p;
}

Profile railProfile(float radius, int sides) {
  Profile p;
  // The centre lies one radius down, so the top of the rail touches the path line.
  addRoundRail(p, {0, -radius}, radius, sides);
  return p;
}

// The gauge is measured between rail centres: a gauge of 1 puts them at x = -0.5 and 0.5, with the
// path midway between, level with their tops.
Profile twinRailProfile(float gauge, float radius, int sides) {
  Profile p;
  addRoundRail(p, {-gauge / 2, -radius}, radius, sides);
  addRoundRail(p, {gauge / 2, -radius}, radius, sides);
  return p;
}

Profile halfPipeProfile(float radius, float thickness, int sides, float degrees) {
  Profile p;
  // The arc is centred on -90 degrees, straight down: 180 degrees runs from -180 to 0, from the
  // left rim to the right one.
  float from = -90 - degrees / 2, to = -90 + degrees / 2;
  Vector2 centre{0, radius};
  p.lines.push_back(circle(centre, radius, sides, from, to, true));
  p.lines.push_back(circle(centre, radius + thickness, sides, from, to, false));
  // The pair holds indices into `lines`, so the inner and outer arcs must stay the first two
  // pushed.
  p.bands.push_back({0, 1});
  // The lips: flat strips joining the inner and outer edges at both rims.
  for (std::size_t end : {std::size_t{0}, static_cast<std::size_t>(sides)}) {
    // The positions are copied because the push_back below may move the storage of `lines`. With
    // radius 2, thickness 0.2 and 180 degrees, the left lip runs from (-2, 2) to (-2.2, 2), and
    // its normal is (0, 1).
    Vector2 a = p.lines[0][end].position, b = p.lines[1][end].position;
    Vector2 d = math::normalized(b - a);
    Vector2 n = end == 0 ? Vector2{d.y, -d.x} : Vector2{-d.y, d.x};  // facing up out of the trough
    p.lines.push_back({{a, n}, {b, n}});
  }
  return p;
}

Profile tubeProfile(float radius, float thickness, int sides) {
  Profile p;
  Vector2 centre{0, radius};
  // Both circles start and end at their lowest point, so the texture seam runs along the bottom. A
  // closed ring has no rims and needs no lips.
  p.lines.push_back(circle(centre, radius, sides, -90, 270, true));
  p.lines.push_back(circle(centre, radius + thickness, sides, -90, 270, false));
  p.bands.push_back({0, 1});
  return p;
}

// Walks the segments in order, carrying position, yaw and distance from each to the next. Yaw 0
// heads along +Z and a positive yaw turns towards +X.
std::vector<PathFrame> samplePath(const std::vector<PathSegment>& segments, float maxStep) {
  std::vector<PathFrame> frames;
  Vector3 position{0, 0, 0};
  float yaw = 0, distance = 0;
  auto frameAt = [](Vector3 pos, float yawDeg, float pitchSlope, float dist) {
    PathFrame f;
    Vector3 flat{std::sin(yawDeg * math::kDeg2Rad), 0, std::cos(yawDeg * math::kDeg2Rad)};
    f.position = pos;
    // The slope is rise per unit of level length, not an angle: 1 tilts the frame by 45 degrees.
    f.forward = math::normalized(flat + Vector3{0, pitchSlope, 0});
    // Taken from the level heading, so `right` stays horizontal and the course never banks, even
    // in a climbing turn.
    f.right = math::normalized(math::cross(vec3::up, flat));
    f.up = math::normalized(math::cross(f.forward, f.right));
    f.distance = dist;
    return f;
  };
  // Keeps a zero or negative step from breaking the division that counts the arc's steps.
  maxStep = std::max(0.05f, maxStep);
  for (const PathSegment& s : segments) {
    bool arc = s.turnDegrees != 0 && s.radius > 0;
    // Lengths are measured on the level, without the rise, so the distance that becomes the v
    // coordinate grows more slowly than the true length on a slope.
    float length = arc ? std::abs(s.turnDegrees) * math::kDeg2Rad * s.radius : std::max(0.0f, s.length);
    // Also keeps the slope below from dividing by zero. The rise of a skipped segment is dropped
    // with it.
    if (length <= 0) continue;
    float slope = s.rise / length;
    // A 90-degree turn of radius 8 is about 12.57 long, so a step of 1 gives 13 steps and 14
    // frames.
    int steps = arc ? std::max(1, static_cast<int>(std::ceil(length / maxStep))) : 1;
    // Each segment repeats its first frame with its own slope, so that hard changes of slope stay crisp.
    Vector3 start = position;
    float startYaw = yaw;
    for (int i = 0; i <= steps; ++i) {
      float t = static_cast<float>(i) / steps;
      Vector3 p;
      float y;
      if (arc) {
        float sign = s.turnDegrees > 0 ? 1.0f : -1.0f;
        Vector3 right{std::cos(startYaw * math::kDeg2Rad), 0, -std::sin(startYaw * math::kDeg2Rad)};
        // The centre lies to the right for a positive turn and to the left for a negative one.
        // From the origin at yaw 0, 90 degrees at radius 8 has its centre at (8, 0, 0) and ends at
        // (8, 0, 8).
        Vector3 centre = start + right * (s.radius * sign);
        y = startYaw + s.turnDegrees * t;
        Vector3 toPoint =
            -Vector3{std::cos(y * math::kDeg2Rad), 0, -std::sin(y * math::kDeg2Rad)} * (s.radius * sign);
        p = centre + toPoint;
      } else {
        y = startYaw;
        p = start + Vector3{std::sin(y * math::kDeg2Rad), 0, std::cos(y * math::kDeg2Rad)} * (length * t);
      }
      p.y = start.y + s.rise * t;
      frames.push_back(frameAt(p, y, slope, distance + length * t));
    }
    position = frames.back().position;
    yaw = startYaw + (arc ? s.turnDegrees : 0);
    distance += length;
  }
  // coursePathEnd takes the last frame, so there must be one even when no segment had a length.
  if (frames.empty()) frames.push_back(frameAt(position, 0, 0, 0));
  return frames;
}

// The default step serves for any course, because each segment's last sample falls exactly on its
// end.
PathFrame coursePathEnd(const std::vector<PathSegment>& segments) { return samplePath(segments).back(); }

// Lays one row of vertices per frame for each polyline and joins it to the row before. Polylines
// share no vertices, so the edges between them stay sharp.
std::shared_ptr<Mesh> sweepProfile(const Profile& profile, const std::vector<PathFrame>& frames,
                                   std::string name) {
  MeshBuilder b(std::move(name));
  for (const auto& line : profile.lines) {
    // The u coordinate runs along the outline, v along the path.
    std::vector<float> u(line.size(), 0);
    // Both texture coordinates are in world units: a floor 4 wide runs u from 0 to 4 across its
    // top.
    for (std::size_t i = 1; i < line.size(); ++i)
      u[i] = u[i - 1] + math::magnitude(line[i].position - line[i - 1].position);
    std::uint32_t previous = 0;
    for (std::size_t f = 0; f < frames.size(); ++f) {
      std::uint32_t start = b.vertexCount();
      for (std::size_t i = 0; i < line.size(); ++i)
        b.vertex(place(frames[f], line[i].position), placeNormal(frames[f], line[i].normal),
                 {u[i], frames[f].distance});
      if (f > 0)
        for (std::uint32_t i = 0; i + 1 < line.size(); ++i)
          b.quad(previous + i, previous + i + 1, start + i + 1, start + i);
      previous = start;
    }
  }
  // front() and back() need at least one frame.
  if (!frames.empty()) {
    for (const auto& cap : profile.caps) {
      addCap(b, frames.front(), cap, -1);
      addCap(b, frames.back(), cap, 1);
    }
    for (auto [inner, outer] : profile.bands) {
      addBand(b, frames.front(), profile.lines[inner], profile.lines[outer], -1);
      addBand(b, frames.back(), profile.lines[inner], profile.lines[outer], 1);
    }
  }
  return b.finish();
}

MeshData toMeshData(const Mesh& mesh) {
  MeshData out;
  out.vertices = mesh.vertices;
  // Indices are appended unshifted, since the sub-meshes all index the one vertex list.
  for (const auto& sub : mesh.subMeshes) out.indices.insert(out.indices.end(), sub.begin(), sub.end());
  return out;
}

std::shared_ptr<Mesh> courseMeshFromJson(const Json& desc) {
  if (!desc.is_object())
    throw std::invalid_argument("course mesh: expected an object with \"profile\" and \"path\"");
  if (!desc.contains("profile") || !desc["profile"].is_string())
    throw std::invalid_argument("course mesh: member \"profile\" (text) is missing");
  // A misspelt member fails here instead of silently leaving its default in force. Members inside
  // path segments are not checked this way.
  for (auto it = desc.begin(); it != desc.end(); ++it) {
    static const char* known[] = {"profile", "width",   "thickness", "radius", "gauge",
                                  "sides",   "degrees", "path",      "step"};
    if (std::find_if(std::begin(known), std::end(known), [&](const char* k) { return it.key() == k; }) ==
        std::end(known))
      throw std::invalid_argument(format("course mesh: unknown member \"{}\"", it.key()));
  }
  std::string kind = desc["profile"].get<std::string>();
  // Read for every profile, even a floor, which does not use it. The cast drops fractions, so 6.9
  // gives 6.
  int sides = static_cast<int>(number(desc, "sides", 16, 3));
  Profile profile;
  // A known member that the chosen profile does not use is accepted unread, such as "gauge" on a
  // floor. Half-pipe degrees are capped at 359 so that the two rims do not meet.
  if (kind == "floor")
    profile = floorProfile(number(desc, "width", 4, 0.01f), number(desc, "thickness", 0.5f, 0.01f));
  else if (kind == "rail")
    profile = railProfile(number(desc, "radius", 0.25f, 0.01f), sides);
  else if (kind == "twinRail")
    profile =
        twinRailProfile(number(desc, "gauge", 1.0f, 0.02f), number(desc, "radius", 0.12f, 0.01f), sides);
  else if (kind == "halfPipe")
    profile = halfPipeProfile(number(desc, "radius", 2, 0.05f), number(desc, "thickness", 0.2f, 0.01f), sides,
                              std::min(359.0f, number(desc, "degrees", 180, 1)));
  else if (kind == "tube")
    profile =
        tubeProfile(number(desc, "radius", 1.5f, 0.05f), number(desc, "thickness", 0.15f, 0.01f), sides);
  else
    throw std::invalid_argument(
        format("course mesh: unknown profile \"{}\" (floor, rail, twinRail, halfPipe, tube)", kind));

  if (!desc.contains("path") || !desc["path"].is_array() || desc["path"].empty())
    throw std::invalid_argument("course mesh: member \"path\" must be a non-empty array of segments");
  std::vector<PathSegment> segments;
  for (std::size_t i = 0; i < desc["path"].size(); ++i) {
    const Json& s = desc["path"][i];
    // Builds the exception without throwing it; the callers throw, so that each message names its
    // segment.
    auto fail = [i](const std::string& why) {
      return std::invalid_argument(format("course mesh: path[{}]: {}", i, why));
    };
    if (!s.is_object()) throw fail("expected an object such as {\"straight\": 10}");
    PathSegment seg;
    try {
      // A negative rise makes the segment descend.
      seg.rise = s.contains("rise") ? FieldReader::readFloat(s["rise"]) : 0.0f;
      // "straight" wins if a segment has both members, and its "turn" is then ignored.
      if (s.contains("straight")) {
        seg.length = FieldReader::readFloat(s["straight"]);
        if (!(seg.length > 0)) throw fail("\"straight\" must be a length above 0");
      } else if (s.contains("turn")) {
        seg.turnDegrees = FieldReader::readFloat(s["turn"]);
        seg.radius = s.contains("radius") ? FieldReader::readFloat(s["radius"]) : 0.0f;
        if (seg.turnDegrees == 0 || !(seg.radius > 0))
          throw fail("a turn needs degrees other than 0 and a radius above 0");
      } else {
        throw fail("needs \"straight\" or \"turn\"");
      }
    } catch (const FieldError& e) {
      throw fail(e.what());
    }
    segments.push_back(seg);
  }
  // The step matters only to arcs; a smaller one makes them smoother at the cost of more vertices.
  return sweepProfile(profile, samplePath(segments, number(desc, "step", 1.0f, 0.05f)), "Course " + kind);
}

}  // namespace rr
