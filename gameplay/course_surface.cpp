/*
 * Gives a course object its collider at awake: the triangles come from the mesh the object's
 * filter holds, through the shared cache, so shape and collision cannot drift apart.
 */
#include "gameplay/course_surface.hpp"

#include <stdexcept>

#include "engine/log/format.hpp"
#include "engine/physics/colliders.hpp"
#include "engine/render/mesh_renderer.hpp"
#include "gameplay/course_mesh_cache.hpp"

void CourseSurface::describeFields(rr::FieldList<CourseSurface>& fields) {
  fields.add("friction", &CourseSurface::friction);
}

void CourseSurface::awake() {
  auto* filter = gameObject()->getComponent<rr::MeshFilter>();
  // A filter whose mesh is not set fails just like no filter.
  if (!filter || !filter->sharedMesh())
    throw std::invalid_argument(
        rr::format("course surface '{}' has no mesh to collide with", gameObject()->path()));
  auto* collider = gameObject()->addComponent<rr::MeshCollider>();
  collider->setFriction(friction);
  collider->setMesh(rr::sharedCollisionMesh(filter->sharedMesh()));
}
