// Flat-shaded prop geometry: every face, chamfer and wall has its own vertices, so the chamfers light
// up as thin bright (or dark) lines along the edges.
#include "gameplay/prop_shapes.hpp"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/render/mesh_builder.hpp"

namespace rr {
namespace {

// Emits vertices tinted and triangles filed by part.
class Shaper {
 public:
  Shaper(std::string name, const PropTints& tints) : b_(std::move(name)), tints_(tints) {
    for (std::size_t i = 3; i-- > 0;) b_.useSubMesh(i);  // all three sub-meshes exist, even when empty
  }
  void part(PropPart p) {
    part_ = p;
    b_.useSubMesh(static_cast<std::size_t>(p));
  }
  std::uint32_t vertex(Vector3 p, Vector3 n, Vector2 uv) { return b_.vertex(p, n, uv, tints_[part_]); }
  void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) { b_.triangle(a, b, c); }
  void quad(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) { b_.quad(a, b, c, d); }
  // A flat convex (or centre-visible) polygon: a fan from its first point.
  void polygon(const std::vector<Vector3>& points, Vector3 normal, const std::vector<Vector2>& uv) {
    std::uint32_t first = b_.vertexCount();
    for (std::size_t i = 0; i < points.size(); ++i) vertex(points[i], normal, uv[i]);
    for (std::uint32_t i = 1; i + 1 < points.size(); ++i) triangle(first, first + i, first + i + 1);
  }
  std::shared_ptr<Mesh> finish() { return b_.finish(); }

 private:
  MeshBuilder b_;
  PropTints tints_;
  PropPart part_ = PropPart::face;
};

Vector3 axisUnit(int axis, float sign) {
  Vector3 v{0, 0, 0};
  v[axis] = sign;
  return v;
}

// Texture coordinates in metres across a face whose normal runs along `axis`.
Vector2 planarUv(Vector3 p, int axis) {
  if (axis == 0) return {p.z, p.y};
  if (axis == 1) return {p.x, p.z};
  return {p.x, p.y};
}

void addBevelBox(Shaper& s, Vector3 centre, Vector3 size, float bevel, int faceAxis) {
  Vector3 h = size * 0.5f;
  float e = std::clamp(bevel, 0.0f, std::min({h.x, h.y, h.z}) * 0.66f);
  // A point on the box with coordinates given as signs: 2 = on the face (full half extent),
  // 1 = set in by the bevel.
  auto at = [&](int a, float sa, int b, float sb, int c, float sc, bool aFull, bool bFull, bool cFull) {
    Vector3 p{0, 0, 0};
    p[a] = sa * (aFull ? h[a] : h[a] - e);
    p[b] = sb * (bFull ? h[b] : h[b] - e);
    p[c] = sc * (cFull ? h[c] : h[c] - e);
    return p;
  };
  for (int a = 0; a < 3; ++a) {
    int b = (a + 1) % 3, c = (a + 2) % 3;
    s.part(a == faceAxis ? PropPart::face : PropPart::side);
    for (float sa : {1.0f, -1.0f}) {
      std::vector<Vector3> q = {
          at(a, sa, b, -1, c, -1, true, false, false), at(a, sa, b, 1, c, -1, true, false, false),
          at(a, sa, b, 1, c, 1, true, false, false), at(a, sa, b, -1, c, 1, true, false, false)};
      std::vector<Vector2> uv;
      for (Vector3& p : q) {
        uv.push_back(planarUv(p, a));
        p += centre;
      }
      s.polygon(q, axisUnit(a, sa), uv);
    }
  }
  if (e <= 0) return;
  s.part(PropPart::edge);
  // The chamfer strips along the edges between faces a and b, running along c.
  for (int a = 0; a < 3; ++a) {
    int b = (a + 1) % 3, c = (a + 2) % 3;
    for (float sa : {1.0f, -1.0f})
      for (float sb : {1.0f, -1.0f}) {
        Vector3 n = math::normalized(axisUnit(a, sa) + axisUnit(b, sb));
        std::vector<Vector3> q = {
            at(a, sa, b, sb, c, -1, true, false, false), at(a, sa, b, sb, c, 1, true, false, false),
            at(a, sa, b, sb, c, 1, false, true, false), at(a, sa, b, sb, c, -1, false, true, false)};
        std::vector<Vector2> uv;
        for (Vector3& p : q) {
          uv.push_back(planarUv(p, a));
          p += centre;
        }
        s.polygon(q, n, uv);
      }
  }
  // The corner triangles.
  for (float sx : {1.0f, -1.0f})
    for (float sy : {1.0f, -1.0f})
      for (float sz : {1.0f, -1.0f}) {
        Vector3 n = math::normalized(Vector3{sx, sy, sz});
        std::vector<Vector3> t = {at(0, sx, 1, sy, 2, sz, true, false, false),
                                  at(0, sx, 1, sy, 2, sz, false, true, false),
                                  at(0, sx, 1, sy, 2, sz, false, false, true)};
        std::vector<Vector2> uv;
        for (Vector3& p : t) {
          uv.push_back(planarUv(p, 0));
          p += centre;
        }
        s.polygon(t, n, uv);
      }
}

// One straight piece of a cross-section swept round an axis: from `a` to `b` in (radius, height),
// lit with `normal` (radius, height) across its width.
struct Ring {
  Vector2 a, b, normal;
  PropPart part;
};

// Sweeps the cross-section round `axis` (through `centre`, with `u` and `v` spanning the plane across).
void revolve(Shaper& s, const std::vector<Ring>& section, Vector3 centre, Vector3 axis, Vector3 u, Vector3 v,
             int sides, float uvRadius) {
  for (const Ring& r : section) {
    s.part(r.part);
    Vector2 n = math::normalized(r.normal);
    bool across = std::abs(n.y) > std::abs(n.x);  // a face across the axis: mapped flat
    for (int j = 0; j <= sides; ++j) {
      float phi = 2 * math::kPi * j / sides;
      Vector3 radial = u * std::cos(phi) + v * std::sin(phi);
      Vector3 normal = math::normalized(radial * n.x + axis * n.y);
      std::uint32_t i = 0;
      for (Vector2 p : {r.a, r.b}) {
        Vector2 uv = across ? Vector2{0.5f + 0.5f * p.x * std::cos(phi) / uvRadius,
                                      0.5f + 0.5f * p.x * std::sin(phi) / uvRadius}
                            : Vector2{phi * uvRadius, p.y};
        i = s.vertex(centre + radial * p.x + axis * p.y, normal, uv);
      }
      if (j > 0) s.quad(i - 3, i - 2, i, i - 1);
    }
  }
}

// The rim-to-rim outline of a drum or ring: walls at `outer` (and `inner` when above 0), faces at
// ±half, chamfers of `bevel` between.
std::vector<Ring> bevelledSection(float inner, float outer, float half, float bevel, PropPart wallPart) {
  float e = bevel;
  std::vector<Ring> out;
  // Faces across the axis.
  out.push_back({{inner > 0 ? inner + e : 0, half}, {outer - e, half}, {0, 1}, PropPart::face});
  out.push_back({{inner > 0 ? inner + e : 0, -half}, {outer - e, -half}, {0, -1}, PropPart::face});
  // The outer wall and its chamfers.
  out.push_back({{outer, -half + e}, {outer, half - e}, {1, 0}, wallPart});
  out.push_back({{outer - e, half}, {outer, half - e}, {1, 1}, PropPart::edge});
  out.push_back({{outer - e, -half}, {outer, -half + e}, {1, -1}, PropPart::edge});
  if (inner > 0) {
    out.push_back({{inner, -half + e}, {inner, half - e}, {-1, 0}, wallPart});
    out.push_back({{inner + e, half}, {inner, half - e}, {-1, 1}, PropPart::edge});
    out.push_back({{inner + e, -half}, {inner, -half + e}, {-1, -1}, PropPart::edge});
  }
  return out;
}

// A five-pointed star standing `height` off a face at `base` along `facing` (±z).
void addStar(Shaper& s, float outer, float base, float height, float facing) {
  constexpr int kPoints = 10;
  std::vector<Vector2> outline;
  for (int i = 0; i < kPoints; ++i) {
    float a = math::kPi / 2 + 2 * math::kPi * i / kPoints;
    float r = i % 2 == 0 ? outer : outer * 0.45f;
    outline.push_back({r * std::cos(a), r * std::sin(a)});
  }
  float top = facing * (base + height), bottom = facing * base;
  s.part(PropPart::edge);
  std::vector<Vector3> points = {{0, 0, top}};
  std::vector<Vector2> uv = {{0.5f, 0.5f}};
  for (int i = 0; i <= kPoints; ++i) {
    Vector2 p = outline[static_cast<std::size_t>(i % kPoints)];
    points.push_back({p.x, p.y, top});
    uv.push_back({0.5f + p.x, 0.5f + p.y});
  }
  s.polygon(points, {0, 0, facing}, uv);
  s.part(PropPart::side);
  for (int i = 0; i < kPoints; ++i) {
    Vector2 a = outline[static_cast<std::size_t>(i)],
            b = outline[static_cast<std::size_t>((i + 1) % kPoints)];
    Vector2 d = math::normalized(b - a);
    Vector2 mid = (a + b) * 0.5f;
    Vector3 n{d.y, -d.x, 0};
    if (n.x * mid.x + n.y * mid.y < 0) n = -n;
    s.polygon({{a.x, a.y, bottom}, {b.x, b.y, bottom}, {b.x, b.y, top}, {a.x, a.y, top}}, n,
              {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  }
}

}  // namespace

std::shared_ptr<Mesh> makeBevelBox(Vector3 size, float bevel, int faceAxis, const PropTints& tints) {
  Shaper s("Prop box", tints);
  addBevelBox(s, {0, 0, 0}, size, bevel, std::clamp(faceAxis, 0, 2));
  return s.finish();
}

std::shared_ptr<Mesh> makeDrum(float radius, float height, float bevel, int sides, const PropTints& tints) {
  Shaper s("Prop drum", tints);
  float e = std::clamp(bevel, 0.0f, std::min(radius, height / 2) * 0.66f);
  revolve(s, bevelledSection(0, radius, height / 2, e, PropPart::side), {0, 0, 0}, vec3::up, {1, 0, 0},
          {0, 0, 1}, std::max(3, sides), radius);
  return s.finish();
}

std::shared_ptr<Mesh> makeCoin(float radius, float thickness, int sides, const PropTints& tints) {
  Shaper s("Prop coin", tints);
  float half = thickness / 2, bevel = thickness * 0.3f, rim = radius * 0.16f, recess = thickness * 0.22f;
  float inner = radius - rim, field = half - recess;
  std::vector<Ring> section = {
      {{0, field}, {inner, field}, {0, 1}, PropPart::face},
      {{0, -field}, {inner, -field}, {0, -1}, PropPart::face},
      {{inner, field}, {inner, half}, {-1, 0}, PropPart::edge},
      {{inner, -field}, {inner, -half}, {-1, 0}, PropPart::edge},
      {{inner, half}, {radius - bevel, half}, {0, 1}, PropPart::edge},
      {{inner, -half}, {radius - bevel, -half}, {0, -1}, PropPart::edge},
      {{radius - bevel, half}, {radius, half - bevel}, {1, 1}, PropPart::edge},
      {{radius - bevel, -half}, {radius, -half + bevel}, {1, -1}, PropPart::edge},
      {{radius, -half + bevel}, {radius, half - bevel}, {1, 0}, PropPart::side},
  };
  revolve(s, section, {0, 0, 0}, vec3::forward, {1, 0, 0}, {0, 1, 0}, std::max(8, sides), radius);
  for (float facing : {1.0f, -1.0f}) addStar(s, inner * 0.72f, field, recess * 0.8f, facing);
  return s.finish();
}

std::shared_ptr<Mesh> makeKey(float length, float thickness, const PropTints& tints) {
  Shaper s("Prop key", tints);
  float L = length, t = thickness, e = std::min(t * 0.3f, L * 0.02f);
  float outer = 0.23f * L, inner = 0.12f * L, bowY = L - outer;
  revolve(s, bevelledSection(inner, outer, t / 2, e, PropPart::side), {0, bowY, 0}, vec3::forward, {1, 0, 0},
          {0, 1, 0}, 28, outer);
  float shaftW = 0.1f * L, shaftTop = bowY - outer + 0.02f * L;
  addBevelBox(s, {0, shaftTop / 2, 0}, {shaftW, shaftTop, t}, e, 2);
  // A collar where the shaft meets the bow, then the two teeth.
  addBevelBox(s, {0, shaftTop - 0.06f * L, 0}, {shaftW * 1.9f, 0.06f * L, t}, e, 2);
  float toothH = 0.08f * L;
  addBevelBox(s, {shaftW / 2 + 0.07f * L - e, toothH / 2, 0}, {0.14f * L, toothH, t}, e, 2);
  addBevelBox(s, {shaftW / 2 + 0.05f * L - e, 0.2f * L, 0}, {0.1f * L, toothH, t}, e, 2);
  return s.finish();
}

}  // namespace rr
