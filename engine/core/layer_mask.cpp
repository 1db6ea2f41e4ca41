// Process-wide table of layer names.
#include "engine/core/layer_mask.hpp"

#include <array>
#include <stdexcept>

#include "engine/log/format.hpp"

namespace rr {
namespace {
// Holds one process-wide table of layer names, filled with the built-in ones on first use, and
// turns names into layer numbers and bit masks. Lookups and renames share that table, so a name
// set by defineLayer is found by later calls.
std::array<std::string, LayerMask::kLayerCount>& names() {
  static std::array<std::string, LayerMask::kLayerCount> table = [] {
    std::array<std::string, LayerMask::kLayerCount> t;
    t[0] = "Default";
    t[1] = "TransparentFX";
    t[2] = "Ignore Raycast";
    t[4] = "Water";
    t[5] = "UI";
    return t;
  }();
  return table;
}
}  // namespace

int LayerMask::nameToLayer(std::string_view name) {
  const auto& table = names();
  // Unnamed slots are skipped, so an empty name gives -1 rather than slot 3. If two layers share a
  // name, the lower number wins.
  for (int i = 0; i < kLayerCount; ++i)
    if (!table[i].empty() && table[i] == name) return i;
  return -1;
}

std::string LayerMask::layerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return names()[layer];
}

void LayerMask::defineLayer(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount)
    throw std::out_of_range(format("layer {} for '{}' is outside 0..31", layer, name));
  if (name.empty()) throw std::invalid_argument(format("layer {} needs a name", layer));
  names()[layer] = std::move(name);
}

std::uint32_t LayerMask::getMask(std::initializer_list<std::string_view> layerNames) {
  std::uint32_t mask = 0;
  for (std::string_view name : layerNames) {
    int layer = nameToLayer(name);
    if (layer < 0) throw std::invalid_argument(format("unknown layer '{}'", name));
    // "Default" and "UI" give 1 | 32 = 33.
    mask |= 1u << layer;
  }
  return mask;
}

}  // namespace rr
