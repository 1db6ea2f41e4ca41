// MyTool's material helpers.
#include "toolkit/my_tool_materials.hpp"

#include <optional>

#include "toolkit/required.hpp"

namespace {

// Replaces a renderer's materials with clones and converts between a material's alpha flags and
// one rendering mode. Both copy methods run the same helper, which refills the shared materialList
// and hands it to the renderer, so changing an entry of the list changes the material the renderer
// was given. The mode getter reads the flags the setter writes, so a mode that was set reads back
// the same.
void copyInto(rr::MeshRenderer* renderer, std::optional<rr::ShaderKind> shader, const char* member) {
  required(renderer, member, "renderer");
  MyToolMaterials::materialList.clear();
  for (const auto& m : renderer->sharedMaterials()) {
    // An empty slot gets a new default material, so the copies keep the slots' count and order.
    std::shared_ptr<rr::Material> copy = m ? m->clone() : std::make_shared<rr::Material>();
    if (shader) copy->setShader(*shader);
    MyToolMaterials::materialList.push_back(std::move(copy));
  }
  renderer->setSharedMaterials(MyToolMaterials::materialList);
}

}  // namespace

void MyToolMaterials::CopyMaterials(rr::MeshRenderer* renderer) {
  copyInto(renderer, std::nullopt, "CopyMaterials");
}

void MyToolMaterials::CopyMaterials_SetEachShader(rr::MeshRenderer* renderer, rr::ShaderKind shader) {
  copyInto(renderer, shader, "CopyMaterials_SetEachShader");
}

MyToolMaterials::RenderingMode MyToolMaterials::Static_GetRenderingMode(const rr::Material& material) {
  // Tested first, so a material with both alphaTest and transparent set counts as Cutout.
  if (material.alphaTest) return RenderingMode::Cutout;
  if (!material.transparent) return RenderingMode::Opaque;
  return material.premultipliedAlpha ? RenderingMode::Transparent : RenderingMode::Fade;
}

void MyToolMaterials::Static_SetRenderingMode(rr::Material& material, RenderingMode renderingMode) {
  material.alphaTest = renderingMode == RenderingMode::Cutout;
  material.transparent = renderingMode == RenderingMode::Fade || renderingMode == RenderingMode::Transparent;
  material.premultipliedAlpha = renderingMode == RenderingMode::Transparent;
  switch (renderingMode) {
    case RenderingMode::Opaque:
      material.renderQueue = 2000;
      break;
    case RenderingMode::Cutout:
      material.renderQueue = 2450;
      break;
    case RenderingMode::Fade:
    case RenderingMode::Transparent:
      material.renderQueue = 3000;
      break;
  }
}
