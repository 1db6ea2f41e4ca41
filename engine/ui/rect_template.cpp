// Reading a UI node's "rect" from a template: anchors (explicit or by preset name), pivot, size, position.
#include <map>
#include <optional>
#include <string>

#include "engine/assets/template.hpp"
#include "engine/json/json.hpp"
#include "engine/ui/rect_transform.hpp"

namespace rr {
namespace {

// Reads a node's "rect" object into its RectTransform. registerRectTransformKind ties the kind
// name to a factory and to readRect, which gathers the keys into optionals and then calls the
// setters in a fixed order, as some of them work from values set before. Anchors are fractions of
// the parent rect, from (0, 0) at the lower left to (1, 1) at the upper right, and readPreset
// finds a pair of them by name. Bad input ends in a FieldError that names the key.
struct AnchorPreset {
  Vector2 min, max;
};

// Equal min and max pin the node to a point, and different ones stretch it on that axis. With
// "stretch-top" the width follows the parent, while the height comes from the size delta alone.
const std::map<std::string, AnchorPreset, std::less<>>& anchorPresets() {
  static const std::map<std::string, AnchorPreset, std::less<>> presets{
      {"top-left", {{0, 1}, {0, 1}}},
      {"top", {{0.5f, 1}, {0.5f, 1}}},
      {"top-right", {{1, 1}, {1, 1}}},
      {"left", {{0, 0.5f}, {0, 0.5f}}},
      {"center", {{0.5f, 0.5f}, {0.5f, 0.5f}}},
      {"right", {{1, 0.5f}, {1, 0.5f}}},
      {"bottom-left", {{0, 0}, {0, 0}}},
      {"bottom", {{0.5f, 0}, {0.5f, 0}}},
      {"bottom-right", {{1, 0}, {1, 0}}},
      {"stretch", {{0, 0}, {1, 1}}},
      {"stretch-top", {{0, 1}, {1, 1}}},
      {"stretch-middle", {{0, 0.5f}, {1, 0.5f}}},
      {"stretch-bottom", {{0, 0}, {1, 0}}},
      {"stretch-left", {{0, 0}, {0, 1}}},
      {"stretch-center", {{0.5f, 0}, {0.5f, 1}}},
      {"stretch-right", {{1, 0}, {1, 1}}}};
  return presets;
}

AnchorPreset readPreset(const Json& j) {
  std::string name = FieldReader::readString(j);
  const auto& presets = anchorPresets();
  if (auto it = presets.find(name); it != presets.end()) return it->second;
  std::string names;
  for (const auto& [n, p] : presets) names += (names.empty() ? "" : ", ") + n;
  throw FieldError("unknown anchors '" + name + "' (" + names + ")");
}

// All values are read first and applied in layout order, whatever order the file lists them in.
void readRect(Transform& t, const Json& j, FieldReader&) {
  // The reference cast throws on any other transform; the factory registered with this reader
  // makes a RectTransform.
  auto& rt = dynamic_cast<RectTransform&>(t);
  // A key that is absent leaves its optional empty, and the node keeps the value it has.
  std::optional<Vector2> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, offsetMax;
  std::optional<Quaternion> rotation;
  std::optional<Vector3> scale;
  std::optional<float> z;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    try {
      if (key == "anchors") {
        // A preset fills the same two optionals as anchorMin and anchorMax, so whichever key the
        // loop reaches later wins.
        AnchorPreset p = readPreset(*it);
        anchorMin = p.min;
        anchorMax = p.max;
      } else if (key == "anchorMin") {
        anchorMin = FieldReader::readVector2(*it);
      } else if (key == "anchorMax") {
        anchorMax = FieldReader::readVector2(*it);
      } else if (key == "pivot") {
        pivot = FieldReader::readVector2(*it);
      } else if (key == "anchoredPosition") {
        anchoredPosition = FieldReader::readVector2(*it);
      } else if (key == "sizeDelta") {
        sizeDelta = FieldReader::readVector2(*it);
      } else if (key == "offsetMin") {
        offsetMin = FieldReader::readVector2(*it);
      } else if (key == "offsetMax") {
        offsetMax = FieldReader::readVector2(*it);
      } else if (key == "rotation") {
        rotation = FieldReader::readRotation(*it);
      } else if (key == "scale") {
        scale = FieldReader::readVector3(*it);
      } else if (key == "z") {
        z = FieldReader::readFloat(*it);
      } else {
        // Thrown inside the try, so a misspelt key is also reported with its "rect." prefix.
        throw FieldError(
            "unknown field (anchors, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta, offsetMin, "
            "offsetMax, rotation, scale, z)");
      }
    } catch (const FieldError& e) {
      throw FieldError("rect." + key + ": " + e.what());
    }
  }
  rt.setAnchors(anchorMin.value_or(rt.anchorMin()), anchorMax.value_or(rt.anchorMax()));
  if (pivot) rt.setPivot(*pivot);
  if (sizeDelta) rt.setSizeDelta(*sizeDelta);
  if (anchoredPosition) rt.setAnchoredPosition(*anchoredPosition);
  // Offsets come after pivot, size and position because each setter moves one corner by adjusting
  // size delta and anchored position together. From zero values with a centred pivot, offsetMin
  // (10, 10) gives size delta -10 and position 5 on each axis; offsetMax (-10, -10) then gives -20
  // and 0.
  if (offsetMin) rt.setOffsetMin(*offsetMin);
  if (offsetMax) rt.setOffsetMax(*offsetMax);
  if (rotation) rt.setLocalRotation(*rotation);
  if (scale) rt.setLocalScale(*scale);
  if (z) {
    // x and y go back unchanged, so the transform hook sees no move and the anchored position
    // stays as it was.
    Vector3 p = rt.localPosition();
    rt.setLocalPosition({p.x, p.y, *z});
  }
  // The setters pass a change on to the children only when the rect differs; this places them in
  // any case.
  rt.refreshLayout();
}

}  // namespace

void registerRectTransformKind() {
  registerTransformKind({"rect", [] { return std::make_unique<RectTransform>(); }, readRect});
}

}  // namespace rr
