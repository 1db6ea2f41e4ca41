// A rolling surface of a course piece: collides with the triangles of its own course mesh.
#pragma once
#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

class CourseSurface : public rr::Component {
 public:
  static void describeFields(rr::FieldList<CourseSurface>& fields);

  float friction = 0.6f;

  // Adds a MeshCollider over the object's MeshFilter mesh; throws naming the object without one.
  void awake() override;
};
