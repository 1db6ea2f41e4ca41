// Names of the 32 object layers (a GameObject's layer, the collision switches, ray casts, the UI layer)
// and masks built from them.
#pragma once
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace rr {

class LayerMask {
 public:
  static constexpr int kLayerCount = 32;
  static constexpr std::uint32_t kAll = 0xFFFFFFFFu;
  // Every layer but "Ignore Raycast" (2): what ray casts test unless told otherwise.
  static constexpr std::uint32_t kDefaultRaycastLayers = ~(1u << 2);

  // The layer of that name, or -1. Layers 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast",
  // 4 "Water" and 5 "UI" exist from the start.
  static int nameToLayer(std::string_view name);
  // The name of a layer, or "" when it has none (or is out of range).
  static std::string layerToName(int layer);
  // Names (or renames) a layer; throws std::out_of_range for a layer outside 0..31 and
  // std::invalid_argument for an empty name.
  static void defineLayer(int layer, std::string name);
  // The mask of the named layers; throws std::invalid_argument naming an unknown layer.
  static std::uint32_t getMask(std::initializer_list<std::string_view> names);
};

}  // namespace rr
