// The level objects' own shapes: bevelled boxes and drums, a coin with a rim and a raised star, and a
// key with a ring bow, shaft and teeth. Sizes are baked in (a scaled transform would stretch the
// bevels). Every shape has three parts, each its own sub-mesh and vertex tint, so that one material
// or one per part can colour it:
//   face - the broad faces (a box's faces across `faceAxis`, a drum's caps, a key's fronts, a coin's
//          recessed field)
//   side - the walls around them
//   edge - the chamfers between, which catch the light and outline the shape against any sky (and a
//          coin's rim and star, which stand out of its field)
#pragma once
#include <array>
#include <memory>

#include "engine/render/mesh.hpp"

namespace rr {

enum class PropPart { face = 0, side = 1, edge = 2 };

struct PropTints {
  std::array<Color, 3> part{Color::white(), Color::white(), Color::white()};
  const Color& operator[](PropPart p) const { return part[static_cast<std::size_t>(p)]; }
};

// `size` is the whole box, `bevel` the chamfer's width (at most a third of the smallest side);
// `faceAxis` 0, 1 or 2 (x, y, z) picks the faces counted as "face". Texture coordinates run in metres.
std::shared_ptr<Mesh> makeBevelBox(Vector3 size, float bevel, int faceAxis, const PropTints& tints);
// A cylinder along y from -height/2 to height/2 with chamfered rims.
std::shared_ptr<Mesh> makeDrum(float radius, float height, float bevel, int sides, const PropTints& tints);
// A coin facing ±z: a rim around a recessed field with a raised five-pointed star on either side.
std::shared_ptr<Mesh> makeCoin(float radius, float thickness, int sides, const PropTints& tints);
// A key standing in the xy plane, facing ±z, `length` tall: the bow's ring at the top (y > 0),
// the shaft down to the origin and two teeth pointing to +x near its end.
std::shared_ptr<Mesh> makeKey(float length, float thickness, const PropTints& tints);

}  // namespace rr
