// Materials and the `.mat` reader.
#include "engine/render/material.hpp"

#include "engine/assets/resources.hpp"
#include "engine/assets/sprite.hpp"
#include "engine/core/fields.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"

namespace rr {
namespace {

// Turns `.mat` JSON text into a Material and gives access to its named shader parameters. Parsing
// resolves the shader name through one table, which also serves the reverse lookup, then walks the
// JSON members, writing them into fields or the named maps and loading the texture through the
// given resources. The draw queue is settled last, since it depends on flags that may appear in
// any order. Bad input surfaces as MaterialError, so a caller gets no half-read material.
constexpr std::pair<ShaderKind, std::string_view> kShaderNames[] = {
    {ShaderKind::Lit, "lit"}, {ShaderKind::Unlit, "unlit"},
    {ShaderKind::Sky, "sky"}, {ShaderKind::Particle, "particle"},
    {ShaderKind::Ui, "ui"},   {ShaderKind::UiFlowLight, "ui/flowlight"},
};

// The match is exact, so "Lit" is rejected; the error then lists the accepted names as "lit,
// unlit, sky, particle, ui, ui/flowlight".
ShaderKind shaderFromName(const std::string& name, const std::string& source) {
  for (const auto& [kind, text] : kShaderNames)
    if (text == name) return kind;
  std::string known;
  for (const auto& entry : kShaderNames) known += (known.empty() ? "" : ", ") + std::string(entry.second);
  throw MaterialError(format("material {}: unknown shader '{}' (known: {})", source, name, known));
}

}  // namespace

// The view points into string literals, so it stays valid for the whole run; a kind without a
// table entry gives "?".
std::string_view shaderKindName(ShaderKind kind) {
  for (const auto& [k, text] : kShaderNames)
    if (k == kind) return text;
  return "?";
}

Material::Material(ShaderKind kind, std::string name) : shader_(kind), name_(std::move(name)) {}

// Fields and parameter maps are copied by value, but the texture pointer is shared, so a change to
// the picture itself shows in both. Cloning a clone appends the suffix again.
std::shared_ptr<Material> Material::clone() const {
  auto copy = std::make_shared<Material>(*this);
  copy->name_ = name_ + " (Instance)";
  return copy;
}

float Material::getFloat(std::string_view name, float fallback) const {
  // The map's std::less<> comparator lets a string_view be looked up without building a
  // std::string.
  auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

// "_Color" and "_EmissionColor" go to the plain fields, so they never enter `colors_` through
// here; getColor must mirror these two names, or a value set would not be read back.
void Material::setColor(std::string_view name, const Color& value) {
  if (name == "_Color")
    color = value;
  else if (name == "_EmissionColor")
    emission = value;
  else
    colors_[std::string(name)] = value;
}

Color Material::getColor(std::string_view name, const Color& fallback) const {
  if (name == "_Color") return color;
  if (name == "_EmissionColor") return emission;
  auto it = colors_.find(name);
  return it == colors_.end() ? fallback : it->second;
}

std::shared_ptr<Material> Material::parse(std::string_view text, const std::string& source,
                                          Resources& resources) {
  std::string error;
  std::optional<Json> parsed = tryParseJson(text, &error);
  if (!parsed) throw MaterialError(format("material {}: not JSON: {}", source, error));
  Json& j = *parsed;
  if (!j.is_object()) throw MaterialError(format("material {}: the file must hold one JSON object", source));
  // The type is tested before the name is read, so a number or null here gives this message.
  if (!j.contains("shader") || !j["shader"].is_string())
    throw MaterialError(format("material {}: member \"shader\" (text) is missing", source));
  auto m = std::make_shared<Material>(shaderFromName(j["shader"].get<std::string>(), source), source);
  m->renderQueue = m->shader_ == ShaderKind::Sky ? 1000 : 2000;
  bool queueGiven = false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    const Json& v = it.value();
    // Reader errors don't know which member they came from; the handlers below add the source and
    // key.
    try {
      if (key == "shader") {
        continue;
      } else if (key == "color") {
        m->color = FieldReader::readColor(v);
      } else if (key == "texture") {
        std::string path = FieldReader::readString(v);
        m->texture = resources.load<Texture>(path);
        if (!m->texture) throw FieldError(format("texture '{}' not found", path));
      } else if (key == "tiling") {
        m->tiling = FieldReader::readVector2(v);
      } else if (key == "offset") {
        m->offset = FieldReader::readVector2(v);
      } else if (key == "emission") {
        m->emission = FieldReader::readColor(v);
      } else if (key == "smoothness") {
        m->smoothness = math::clamp01(FieldReader::readFloat(v));
      } else if (key == "transparent") {
        m->transparent = FieldReader::readBool(v);
      } else if (key == "doubleSided") {
        m->doubleSided = FieldReader::readBool(v);
      } else if (key == "additive") {
        m->additive = FieldReader::readBool(v);
      } else if (key == "alphaTest") {
        m->alphaTest = FieldReader::readBool(v);
      } else if (key == "alphaCutoff") {
        m->alphaCutoff = math::clamp01(FieldReader::readFloat(v));
      } else if (key == "premultipliedAlpha") {
        m->premultipliedAlpha = FieldReader::readBool(v);
      } else if (key == "topColor") {
        m->skyTop = FieldReader::readColor(v);
      } else if (key == "horizonColor") {
        m->skyHorizon = FieldReader::readColor(v);
      } else if (key == "bottomColor") {
        m->skyBottom = FieldReader::readColor(v);
      } else if (key == "exponent") {
        // An exponent of 0 would make the sky's blend 1 at every height above or below the
        // horizon, losing the horizon colour.
        m->skyExponent = std::max(0.01f, FieldReader::readFloat(v));
      } else if (key == "renderQueue") {
        m->renderQueue = FieldReader::readInt(v);
        queueGiven = true;
      } else if (key == "floats") {
        if (!v.is_object()) throw FieldError("expected an object of numbers");
        for (auto f = v.begin(); f != v.end(); ++f) m->setFloat(f.key(), FieldReader::readFloat(f.value()));
      } else if (key == "colors") {
        if (!v.is_object()) throw FieldError("expected an object of colours");
        for (auto c = v.begin(); c != v.end(); ++c) m->setColor(c.key(), FieldReader::readColor(c.value()));
      } else {
        // A misspelt member fails the load instead of being ignored.
        throw FieldError("unknown member");
      }
    } catch (const FieldError& e) {
      throw MaterialError(format("material {}: member \"{}\": {}", source, key, e.what()));
    } catch (const std::runtime_error& e) {
      throw MaterialError(format("material {}: member \"{}\": {}", source, key, e.what()));
    }
  }
  // An explicit queue wins. Otherwise transparency beats alpha test: both flags give 3000, alpha
  // test alone 2450, still under the 2500 where blending starts.
  if (!queueGiven && m->transparent) m->renderQueue = 3000;
  if (!queueGiven && !m->transparent && m->alphaTest) m->renderQueue = 2450;
  return m;
}

}  // namespace rr
