// The built-in meshes, with the usual sizes: a unit cube, a sphere of diameter 1, a cylinder and a
// capsule of height 2 and diameter 1, a 10 x 10 plane facing up, and a unit quad facing -Z.
#pragma once
#include <memory>
#include <string_view>

#include "engine/render/mesh.hpp"

namespace rr {

std::shared_ptr<Mesh> makeCube();
std::shared_ptr<Mesh> makeSphere(int segments = 24, int rings = 16);
std::shared_ptr<Mesh> makeCylinder(int segments = 24);
std::shared_ptr<Mesh> makeCapsule(int segments = 24, int capRings = 8);
std::shared_ptr<Mesh> makePlane(int divisions = 10);
std::shared_ptr<Mesh> makeQuad();

// The shared built-in mesh of that name ("Cube", "Sphere", "Cylinder", "Capsule", "Plane", "Quad"),
// or null for other names.
std::shared_ptr<Mesh> builtinMesh(std::string_view name);

}  // namespace rr
