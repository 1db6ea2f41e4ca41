// The mesh source "prop": level objects described by shape and size in their templates, e.g.
// {"source": "prop", "shape": "box", "size": [6, 0.6, 8], "bevel": 0.08, "faceAxis": "y",
//  "tints": {"edge": "#fff4c0"}}
// Shapes and their members (all lengths in metres):
//   box:  "size" [x, y, z], "bevel", "faceAxis" ("x", "y" or "z", default "y")
//   drum: "radius", "height", "bevel", "sides"
//   coin: "radius", "thickness", "sides"
//   key:  "length", "thickness"
// "tints" may colour the parts "face", "side" and "edge" (default white). Equal descriptions share one
// mesh, so a level's coins are one mesh drawn many times.
#pragma once
#include <memory>

#include "engine/json/json_fwd.hpp"
#include "engine/render/mesh.hpp"

namespace rr {

// Throws std::invalid_argument naming the member at fault.
std::shared_ptr<Mesh> propMeshFromJson(const Json& description);

}  // namespace rr
