// Object templates (.prefab JSON): checked when loaded, instantiated as fresh deep copies.
#pragma once
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/fields.hpp"
#include "engine/core/game_object.hpp"

namespace rr {

class Resources;

// A template that cannot be read or instantiated; the message names the file, the object path and
// the problem.
class TemplateError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

class Template {
 public:
  // Parses and checks a template text; `source` names it in messages. Nested templates are
  // loaded through `resources`. Throws TemplateError.
  static std::shared_ptr<Template> parse(std::string_view text, const std::string& source,
                                         Resources& resources);
  static std::shared_ptr<Template> loadFile(const std::filesystem::path& file, const std::string& source,
                                            Resources& resources);
  ~Template();

  const std::string& source() const;
  const std::string& rootName() const;
  // "object 'P': Type.field: asset 'X' not found", for each asset member naming a missing resource (each
  // is also logged as a warning when the template is parsed).
  const std::vector<std::string>& missingAssets() const;

  struct Impl;
  const Impl& impl() const { return *impl_; }

 private:
  Template();
  std::unique_ptr<Impl> impl_;
};

// One object of a template as written in it, nothing built: what its components' fields say.
class TemplateObject {
 public:
  explicit TemplateObject(const void* node) : node_(node) {}
  bool has(std::string_view componentType) const;
  // The written value of a field of its component of that type, or null when not written.
  const Json* field(std::string_view componentType, std::string_view fieldName) const;

 private:
  const void* node_;
};

// Calls `visit` for each object an instance of the template would have active from the start, nested
// templates included, without building anything (to get ready what an instance will need).
void forEachActiveObject(const Template& t, const std::function<void(const TemplateObject&)>& visit);

// Makes a new object tree from the template below `parent` (a root when null), then runs the awake
// and enable hooks of its active part. Throws TemplateError when a reference cannot be resolved.
GameObject* instantiate(const Template& original, Transform* parent = nullptr);
GameObject* instantiate(const std::shared_ptr<Template>& original, Transform* parent = nullptr);
// A scene file is a template whose root only holds the scene's root objects: makes each child of
// the root a root object of the scene.
std::vector<GameObject*> instantiateScene(const Template& scene);

// Kinds of transform a template node may carry besides the plain "transform" (the UI adds "rect").
struct TransformKind {
  std::string key;
  std::function<std::unique_ptr<Transform>()> create;
  std::function<void(Transform&, const Json&, FieldReader&)> read;
};
void registerTransformKind(TransformKind kind);

}  // namespace rr
