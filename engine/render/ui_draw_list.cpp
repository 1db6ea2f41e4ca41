// UI draw lists.
#include "engine/render/ui_draw_list.hpp"

namespace rr {

// Collects triangles into shared vertex and index arrays and splits them into commands by texture,
// clip and material. Both adders first ask commandFor for the open command, then append their
// geometry and raise its counts. Only the last command is ever extended, so drawing order is kept
// even when an earlier command had the same state.
UiDrawCommand& UiDrawList::commandFor(const std::shared_ptr<Texture>& texture) {
  std::optional<Rect> clip = clips_.empty() ? std::nullopt : clips_.back();
  if (commands_.empty() || commands_.back().texture != texture || commands_.back().clip != clip ||
      commands_.back().material != material_)
    commands_.push_back({texture, material_, clip, static_cast<std::uint32_t>(indices_.size()), 0,
                         static_cast<std::uint32_t>(vertices_.size()), 0});
  return commands_.back();
}

void UiDrawList::addQuad(const std::array<Vector2, 4>& c, const Rect& uv, const Color& color,
                         const std::shared_ptr<Texture>& texture) {
  UiDrawCommand& cmd = commandFor(texture);
  // Taken before the vertices go in, because indices count from the start of the shared array:
  // after 8 vertices, a quad gets 8, 9, 10, 8, 10, 11.
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.push_back({c[0], {uv.xMin(), uv.yMin()}, color});
  vertices_.push_back({c[1], {uv.xMin(), uv.yMax()}, color});
  vertices_.push_back({c[2], {uv.xMax(), uv.yMax()}, color});
  vertices_.push_back({c[3], {uv.xMax(), uv.yMin()}, color});
  for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices_.push_back(base + i);
  cmd.indexCount += 6;
  cmd.vertexCount += 4;
}

void UiDrawList::addTriangles(const std::vector<OverlayVertex>& vertices,
                              const std::vector<std::uint32_t>& indices,
                              const std::shared_ptr<Texture>& texture) {
  // Returning before commandFor avoids opening a command with nothing to draw.
  if (indices.empty()) return;
  UiDrawCommand& cmd = commandFor(texture);
  auto base = static_cast<std::uint32_t>(vertices_.size());
  vertices_.insert(vertices_.end(), vertices.begin(), vertices.end());
  for (std::uint32_t i : indices) indices_.push_back(base + i);
  cmd.indexCount += static_cast<std::uint32_t>(indices.size());
  cmd.vertexCount += static_cast<std::uint32_t>(vertices.size());
}

void UiDrawList::pushClip(const Rect& rect) {
  // Intersecting with the clip in force means a nested clip can shrink the visible area but not
  // widen it.
  Rect r = clips_.empty() || !clips_.back() ? rect : clips_.back()->intersect(rect);
  clips_.push_back(r);
}

void UiDrawList::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

void UiDrawList::clear() {
  vertices_.clear();
  indices_.clear();
  commands_.clear();
  clips_.clear();
  material_.reset();
}

}  // namespace rr
