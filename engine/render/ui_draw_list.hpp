// 2D triangles in screen pixels (origin lower left) for the UI overlay, grouped by texture and clip.
#pragma once
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math/math.hpp"
#include "engine/math/rect.hpp"

namespace rr {

class Texture;
struct UiMaterial;

struct OverlayVertex {
  Vector2 position;
  Vector2 uv;  // v = 0 at the bottom of the texture
  Color color;
};

struct UiDrawCommand {
  std::shared_ptr<Texture> texture;            // null: plain colour
  std::shared_ptr<const UiMaterial> material;  // null: the standard UI program
  std::optional<Rect> clip;                    // screen pixels; nothing outside is drawn
  std::uint32_t firstIndex = 0;
  std::uint32_t indexCount = 0;
  std::uint32_t firstVertex = 0;  // the command's own vertices, in one run
  std::uint32_t vertexCount = 0;
};

class UiDrawList {
 public:
  // A quad from its corners (lower left, upper left, upper right, lower right) and its texture part.
  void addQuad(const std::array<Vector2, 4>& corners, const Rect& uv, const Color& color,
               const std::shared_ptr<Texture>& texture);
  // Free triangles; indices count from the first of `vertices`.
  void addTriangles(const std::vector<OverlayVertex>& vertices, const std::vector<std::uint32_t>& indices,
                    const std::shared_ptr<Texture>& texture);
  // What follows draws with `material` (null: the standard program) until it is set again.
  void setMaterial(std::shared_ptr<const UiMaterial> material) { material_ = std::move(material); }
  // Clips what follows to `rect` (intersected with the clip already in force) until popClip().
  void pushClip(const Rect& rect);
  void popClip();

  void clear();
  const std::vector<OverlayVertex>& vertices() const { return vertices_; }
  const std::vector<std::uint32_t>& indices() const { return indices_; }
  const std::vector<UiDrawCommand>& commands() const { return commands_; }
  std::size_t triangleCount() const { return indices_.size() / 3; }

 private:
  UiDrawCommand& commandFor(const std::shared_ptr<Texture>& texture);
  std::vector<OverlayVertex> vertices_;
  std::vector<std::uint32_t> indices_;
  std::vector<UiDrawCommand> commands_;
  std::vector<std::optional<Rect>> clips_;
  std::shared_ptr<const UiMaterial> material_;
};

}  // namespace rr
