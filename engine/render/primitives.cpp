// Built-in meshes.
#include "engine/render/primitives.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "engine/render/mesh_builder.hpp"

namespace rr {
namespace {

// A ring of `segments` + 1 vertices (the seam doubled for its texture coordinate) at height y.
void ring(MeshBuilder& b, int segments, float radius, float y, float v,
          const std::function<Vector3(Vector3)>& normalOf) {
  // The last vertex lands on the first one's position but carries u = 1 instead of 0, so the
  // texture does not run backwards across the closing quad.
  for (int j = 0; j <= segments; ++j) {
    float phi = 2 * math::kPi * j / segments;
    Vector3 p{radius * std::sin(phi), y, radius * std::cos(phi)};
    b.vertex(p, normalOf(p), {static_cast<float>(j) / segments, v});
  }
}

// Joins two rings with a strip of quads. Both must have been made with the same `segments`, their
// vertices stored in a row from `first` and `second`.
void connectRings(MeshBuilder& b, std::uint32_t first, std::uint32_t second, int segments) {
  for (int j = 0; j < segments; ++j) b.quad(first + j, first + j + 1, second + j + 1, second + j);
}

void disc(MeshBuilder& b, int segments, float radius, float y, float ny) {
  std::uint32_t centre = b.vertex({0, y, 0}, {0, ny, 0}, {0.5f, 0.5f});
  for (int j = 0; j <= segments; ++j) {
    float phi = 2 * math::kPi * j / segments;
    std::uint32_t i = b.vertex({radius * std::sin(phi), y, radius * std::cos(phi)}, {0, ny, 0},
                               {0.5f + 0.5f * std::sin(phi), 0.5f + 0.5f * std::cos(phi)});
    if (j > 0) b.triangle(centre, i - 1, i);
  }
}

}  // namespace

// Each of the six faces gets four vertices of its own, 24 in all, because the three faces meeting
// at a corner need different normals.
std::shared_ptr<Mesh> makeCube() {
  MeshBuilder b("Cube");
  const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  for (int a = 0; a < 3; ++a) {
    for (float sign : {1.0f, -1.0f}) {
      Vector3 n = axes[a] * sign;
      // The other two axes, in cyclic order, span the face: for Y (a = 1) u is Z and v is X.
      Vector3 u = axes[(a + 1) % 3], v = axes[(a + 2) % 3];
      Vector3 c = n * 0.5f;
      std::uint32_t i0 = b.vertex(c - u * 0.5f - v * 0.5f, n, {0, 0});
      std::uint32_t i1 = b.vertex(c + u * 0.5f - v * 0.5f, n, {1, 0});
      std::uint32_t i2 = b.vertex(c + u * 0.5f + v * 0.5f, n, {1, 1});
      std::uint32_t i3 = b.vertex(c - u * 0.5f + v * 0.5f, n, {0, 1});
      b.quad(i0, i1, i2, i3);
    }
  }
  return b.finish();
}

// Stacks rings + 1 rings from the top pole to the bottom one and joins each to the one before.
// Both counts must be at least 1, since they are used as divisors.
std::shared_ptr<Mesh> makeSphere(int segments, int rings) {
  MeshBuilder b("Sphere");
  std::uint32_t previous = 0;
  for (int i = 0; i <= rings; ++i) {
    float theta = math::kPi * i / rings;
    float y = 0.5f * std::cos(theta), r = 0.5f * std::sin(theta);
    std::uint32_t start = b.vertexCount();
    ring(b, segments, r, y, 1.0f - static_cast<float>(i) / rings,
         [](Vector3 p) { return math::normalized(p); });
    if (i > 0) connectRings(b, previous, start, segments);
    previous = start;
  }
  return b.finish();
}

std::shared_ptr<Mesh> makeCylinder(int segments) {
  MeshBuilder b("Cylinder");
  auto side = [](Vector3 p) { return math::normalized(Vector3{p.x, 0, p.z}); };
  std::uint32_t bottom = b.vertexCount();
  ring(b, segments, 0.5f, -1, 0, side);
  std::uint32_t top = b.vertexCount();
  ring(b, segments, 0.5f, 1, 1, side);
  connectRings(b, bottom, top, segments);
  // The caps cannot reuse the side's rings, whose normals point outwards; each disc adds its own
  // vertices, which keeps the rim a hard edge.
  disc(b, segments, 0.5f, 1, 1);
  disc(b, segments, 0.5f, -1, -1);
  return b.finish();
}

std::shared_ptr<Mesh> makeCapsule(int segments, int capRings) {
  MeshBuilder b("Capsule");
  std::uint32_t previous = 0;
  // The loop includes i = rows, which makes 2 * capRings + 2 rings. With capRings = 8, rings 8 and
  // 9 both have the equator's angle but sit at y = 0.5 and y = -0.5; the strip between them is the
  // straight wall.
  int rows = 2 * capRings + 1;  // rings from the top pole to the bottom pole
  for (int i = 0; i <= rows; ++i) {
    // The upper hemisphere's rings sit 0.5 above the middle, the lower one's 0.5 below.
    bool upper = i <= capRings;
    float theta =
        math::kPi * 0.5f * (upper ? static_cast<float>(i) / capRings : static_cast<float>(i - 1) / capRings);
    float ny = std::cos(theta), r = 0.5f * std::sin(theta);
    float y = 0.5f * ny + (upper ? 0.5f : -0.5f);
    std::uint32_t start = b.vertexCount();
    ring(b, segments, r, y, (y + 1) / 2, [ny](Vector3 p) {
      // The hemispheres are shifted off the origin, so the normal comes from the angle and not
      // from the position. max() keeps rounding from handing sqrt a negative number.
      Vector3 n = math::normalized(Vector3{p.x, 0, p.z}) * std::sqrt(std::max(0.0f, 1 - ny * ny));
      n.y = ny;
      return math::normalized(n);
    });
    if (i > 0) connectRings(b, previous, start, segments);
    previous = start;
  }
  return b.finish();
}

std::shared_ptr<Mesh> makePlane(int divisions) {
  MeshBuilder b("Plane");
  for (int z = 0; z <= divisions; ++z)
    for (int x = 0; x <= divisions; ++x) {
      float u = static_cast<float>(x) / divisions, v = static_cast<float>(z) / divisions;
      b.vertex({10 * u - 5, 0, 10 * v - 5}, vec3::up, {u, v});
    }
  // Must match the vertex loops above, where x runs fastest: with 10 divisions, at(3, 2) is 2 * 11
  // + 3 = 25.
  auto at = [divisions](int x, int z) { return static_cast<std::uint32_t>(z * (divisions + 1) + x); };
  for (int z = 0; z < divisions; ++z)
    for (int x = 0; x < divisions; ++x) b.quad(at(x, z), at(x + 1, z), at(x + 1, z + 1), at(x, z + 1));
  return b.finish();
}

std::shared_ptr<Mesh> makeQuad() {
  MeshBuilder b("Quad");
  std::uint32_t i0 = b.vertex({-0.5f, -0.5f, 0}, vec3::back, {0, 0});
  std::uint32_t i1 = b.vertex({0.5f, -0.5f, 0}, vec3::back, {1, 0});
  std::uint32_t i2 = b.vertex({0.5f, 0.5f, 0}, vec3::back, {1, 1});
  std::uint32_t i3 = b.vertex({-0.5f, 0.5f, 0}, vec3::back, {0, 1});
  b.quad(i0, i1, i2, i3);
  return b.finish();
}

std::shared_ptr<Mesh> builtinMesh(std::string_view name) {
  // The first call builds all six with their default detail. Later calls hand out the same
  // objects, so a change to one shows for every holder.
  static std::map<std::string, std::shared_ptr<Mesh>, std::less<>> meshes = {
      {"Cube", makeCube()},       {"Sphere", makeSphere()}, {"Cylinder", makeCylinder()},
      {"Capsule", makeCapsule()}, {"Plane", makePlane()},   {"Quad", makeQuad()},
  };
  auto it = meshes.find(name);
  return it == meshes.end() ? nullptr : it->second;
}

}  // namespace rr
