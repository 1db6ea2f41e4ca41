// Reading prop descriptions, and the cache of built props.
#include "gameplay/prop_mesh_source.hpp"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <string>

#include "engine/core/fields.hpp"
#include "engine/json/json.hpp"
#include "engine/log/format.hpp"
#include "gameplay/prop_shapes.hpp"

namespace rr {
namespace {

// Reads the members of one description for build(). It keeps only a reference to the JSON, so it
// must not outlive it; `shape` is there for the error texts.
struct Reader {
  const Json& desc;
  std::string shape;

  [[noreturn]] void fail(const std::string& member, const std::string& why) const {
    throw std::invalid_argument(format("prop mesh \"{}\": \"{}\": {}", shape, member, why));
  }
  // An absent member yields the fallback without a range check, so a caller's fallback has to be
  // in range itself.
  float number(const char* key, float fallback, float min, float max) const {
    if (!desc.contains(key)) return fallback;
    float v = 0;
    try {
      v = FieldReader::readFloat(desc.at(key));
    } catch (const std::exception& e) {
      fail(key, e.what());
    }
    // Written as a negated test so that NaN, which fails both comparisons, is refused too. It
    // stands after the try block, so its message isn't caught and wrapped a second time.
    if (!(v >= min && v <= max)) fail(key, format("{} is outside {} .. {}", v, min, max));
    return v;
  }
  Vector3 size() const {
    if (!desc.contains("size")) fail("size", "missing (the box's [x, y, z] in metres)");
    Vector3 v;
    try {
      v = FieldReader::readVector3(desc.at("size"));
    } catch (const std::exception& e) {
      fail("size", e.what());
    }
    for (int i = 0; i < 3; ++i)
      if (!(v[i] >= 0.01f && v[i] <= 1000))
        fail("size", format("side {} is {}, must be 0.01 .. 1000", i, v[i]));
    return v;
  }
  // The result is an index into a Vector3's components: x is 0, y is 1, z is 2. A value that is
  // not text fails just like an unknown letter.
  int axis() const {
    if (!desc.contains("faceAxis")) return 1;
    const Json& j = desc.at("faceAxis");
    std::string name = j.is_string() ? j.get<std::string>() : std::string();
    if (name == "x") return 0;
    if (name == "y") return 1;
    if (name == "z") return 2;
    fail("faceAxis", "must be \"x\", \"y\" or \"z\"");
  }
  PropTints tints() const {
    PropTints out;
    if (!desc.contains("tints")) return out;
    const Json& t = desc.at("tints");
    if (!t.is_object()) fail("tints", "expected an object with \"face\", \"side\" or \"edge\"");
    // The order must match PropPart, as the position found here becomes the index into PropTints:
    // "edge" is at 2, which is PropPart::edge.
    constexpr const char* kParts[] = {"face", "side", "edge"};
    for (auto it = t.begin(); it != t.end(); ++it) {
      auto part = std::find(std::begin(kParts), std::end(kParts), it.key());
      if (part == std::end(kParts)) fail("tints", format("unknown part \"{}\" (face, side, edge)", it.key()));
      try {
        out.part[static_cast<std::size_t>(part - std::begin(kParts))] = FieldReader::readColor(it.value());
      } catch (const std::exception& e) {
        fail("tints", format("\"{}\": {}", it.key(), e.what()));
      }
    }
    return out;
  }
  // Turns a misspelt optional member into an error; otherwise its default would be used unnoticed.
  void onlyMembers(std::initializer_list<const char*> known) const {
    for (auto it = desc.begin(); it != desc.end(); ++it)
      if (it.key() != "shape" && it.key() != "tints" &&
          std::none_of(known.begin(), known.end(), [&](const char* k) { return it.key() == k; }))
        fail(it.key(), "unknown member");
  }
};

std::shared_ptr<Mesh> build(const Json& desc) {
  if (!desc.is_object() || !desc.contains("shape") || !desc["shape"].is_string())
    throw std::invalid_argument("prop mesh: member \"shape\" (text: box, drum, coin, key) is missing");
  Reader r{desc, desc["shape"].get<std::string>()};
  if (r.shape == "box") {
    r.onlyMembers({"size", "bevel", "faceAxis"});
    // The bevel may pass the range check and still be too large for the box; makeBevelBox clamps
    // it. For size [6, 0.6, 8] and bevel 10 the result is 0.3 * 0.66 = 0.198.
    return makeBevelBox(r.size(), r.number("bevel", 0.05f, 0, 10), r.axis(), r.tints());
  }
  if (r.shape == "drum") {
    r.onlyMembers({"radius", "height", "bevel", "sides"});
    // The range is checked before the cast, which drops any fraction: 24.9 sides become 24.
    return makeDrum(r.number("radius", 0.5f, 0.01f, 100), r.number("height", 1, 0.01f, 1000),
                    r.number("bevel", 0.05f, 0, 10), static_cast<int>(r.number("sides", 24, 3, 128)),
                    r.tints());
  }
  if (r.shape == "coin") {
    r.onlyMembers({"radius", "thickness", "sides"});
    return makeCoin(r.number("radius", 0.4f, 0.01f, 100), r.number("thickness", 0.1f, 0.005f, 10),
                    static_cast<int>(r.number("sides", 32, 8, 128)), r.tints());
  }
  if (r.shape == "key") {
    r.onlyMembers({"length", "thickness"});
    return makeKey(r.number("length", 1, 0.05f, 100), r.number("thickness", 0.1f, 0.005f, 10), r.tints());
  }
  throw std::invalid_argument(format("prop mesh: unknown shape \"{}\" (box, drum, coin, key)", r.shape));
}

}  // namespace

std::shared_ptr<Mesh> propMeshFromJson(const Json& description) {
  // Holds a share of each mesh until the program ends, so meshes stay built when no object uses
  // them.
  static std::map<std::string, std::shared_ptr<Mesh>> built;
  // The key is the text as written, defaults not filled in: a box with "bevel" 0.05 and one
  // without it are built separately, though alike.
  std::string text = description.dump();
  auto it = built.find(text);
  if (it != built.end()) return it->second;
  // When this throws, nothing has been stored, so the same faulty description fails again on the
  // next call.
  std::shared_ptr<Mesh> mesh = build(description);
  built.emplace(std::move(text), mesh);
  return mesh;
}

}  // namespace rr
