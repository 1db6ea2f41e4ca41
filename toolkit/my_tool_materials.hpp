// MyTool's material helpers: a renderer's own material copies, and the standard material's rendering
// modes.
#pragma once
#include <memory>
#include <vector>

#include "engine/render/material.hpp"
#include "engine/render/mesh_renderer.hpp"

class MyToolMaterials {
 public:
  // The copies the latest CopyMaterials call made, in the renderer's order.
  static inline std::vector<std::shared_ptr<rr::Material>> materialList;

  // Gives the renderer copies of its materials (so changing them touches no other object) and keeps
  // them in materialList. Throws rr::NullReference without a renderer.
  static void CopyMaterials(rr::MeshRenderer* renderer);
  // The same, each copy drawn with `shader`.
  static void CopyMaterials_SetEachShader(rr::MeshRenderer* renderer, rr::ShaderKind shader);

  // How a material treats alpha: drawn solid; solid with the parts below the cut-off left out; blended
  // as a whole; blended with full-strength highlights.
  enum class RenderingMode { Opaque, Cutout, Fade, Transparent };
  static RenderingMode Static_GetRenderingMode(const rr::Material& material);
  // Sets the blending, the cut-off and the draw order (2000 opaque, 2450 cut-out, 3000 blended).
  static void Static_SetRenderingMode(rr::Material& material, RenderingMode renderingMode);
};
