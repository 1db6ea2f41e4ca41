// Template parsing (with checks that name file, object path and problem) and instantiation.
#include "engine/assets/template.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "engine/core/component_registry.hpp"
#include "engine/core/engine.hpp"
#include "engine/json/json.hpp"
#include "engine/json/json_text.hpp"
#include "engine/log/format.hpp"
#include "engine/log/log.hpp"

namespace rr {

// The template code's access to the build-time state of objects.
class TemplateInstantiator {
 public:
  // The object's own switch is written first so that the refresh works from the new value.
  static void setActiveSelf(GameObject* go, bool active) {
    go->activeSelf_ = active;
    go->refreshActiveInHierarchy();
  }
  // Lets instantiate() tell a half-built object from a finished one when it cleans up after a
  // failure.
  static bool building(const GameObject* go) { return go->building_; }
};

namespace {

// Built on first use, so a kind can be registered before this file's own globals are set up. Nodes
// of parsed templates point at the values in here; a map keeps its elements in place as others are
// added, so those pointers stay good.
std::map<std::string, TransformKind, std::less<>>& transformKinds() {
  static std::map<std::string, TransformKind, std::less<>> kinds;
  return kinds;
}

}  // namespace

// The parsed tree, held by Template::Impl: named, since a type a class member uses must not be
// local to one source file (they are compiled together in unity builds).
namespace template_tree {

// One checked component of a template. The type and field descriptions are borrowed and must
// outlive the template; the JSON values are copies, applied afresh to each instance.
struct ComponentEntry {
  const ComponentType* type = nullptr;
  bool enabled = true;
  std::vector<std::pair<const FieldDesc*, Json>> fields;
};

// One object of the template, or a place where another template is nested. With `nested` set,
// components and children are empty, since the parser refuses them there, and the remaining
// members are overrides for the nested root.
struct Node {
  std::string path;  // for messages
  std::string name;
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
  // Whether the key was written at all. Under nesting, an absent key must leave the nested root's
  // own value alone, which the defaults above could not express.
  bool hasName = false, hasTag = false, hasLayer = false, hasActive = false;
  const TransformKind* kind = nullptr;  // null: a plain transform
  Json transform;                       // null when absent
  std::vector<ComponentEntry> components;
  std::vector<Node> children;
  std::shared_ptr<Template> nested;
};

}  // namespace template_tree

namespace {

using template_tree::ComponentEntry;
using template_tree::Node;

// Fields that are left out keep the value the transform already has, so a nesting entry that gives
// only "position" leaves the nested root's rotation and scale as they were. Used on a scratch
// transform while parsing and on the real one while building.
void readPlainTransform(Transform& t, const Json& j) {
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "position")
      t.setLocalPosition(FieldReader::readVector3(*it));
    else if (key == "rotation")
      t.setLocalRotation(FieldReader::readRotation(*it));
    else if (key == "scale")
      t.setLocalScale(FieldReader::readVector3(*it));
    else
      throw FieldError("unknown transform field '" + key + "' (position, rotation, scale)");
  }
}

// Reads fields while checking a template: object references are only checked for their form.
// Asset members naming missing resources are collected, described by `where`.
class CheckReader : public FieldReader {
 public:
  CheckReader(Resources& r, std::vector<std::string>& missing) : resources_(r), missing_(missing) {}
  Resources& resources() override { return resources_; }
  // There is no object tree to search yet, so a reference to a missing object shows up only at
  // instantiation, in BuildReader::resolve().
  void deferObject(const std::string&, std::function<void(GameObject*)>) override {}
  // A missing asset does not stop parsing; the note goes straight into the template's own list
  // through the reference.
  void assetMissing(const std::string& resourcePath) override {
    missing_.push_back(format("{}: asset '{}' not found", where, resourcePath));
  }
  std::string where;

 private:
  Resources& resources_;
  std::vector<std::string>& missing_;
};

// Reads fields while building an instance; references resolve once the tree is complete.
class BuildReader : public FieldReader {
 public:
  // Keeps a reference to `source`, so the string must outlive the reader; the callers pass the
  // template's own.
  BuildReader(Resources& r, const std::string& source) : resources_(r), source_(source) {}
  Resources& resources() override { return resources_; }
  // The context is stored with the reference because by the time it resolves, setContext() has
  // moved on to other fields.
  void deferObject(const std::string& path, std::function<void(GameObject*)> assign) override {
    pending_.push_back({path, std::move(assign), context_});
  }
  void setContext(std::string context) { context_ = std::move(context); }

  // Paths are looked up from the root given here; an empty path or "." means that root itself.
  // Must run after the whole tree is built, since a field may refer to an object created later
  // than its own. A path that finds nothing, or a target the field refuses, becomes a
  // TemplateError naming the field that asked.
  void resolve(GameObject* root) {
    for (auto& p : pending_) {
      GameObject* target = nullptr;
      if (p.path.empty() || p.path == ".") {
        target = root;
      } else if (Transform* t = root->transform()->find(p.path)) {
        target = t->gameObject();
      }
      if (!target)
        throw TemplateError(format("{}: {}: no object at '{}' in this template", source_, p.context, p.path));
      try {
        p.assign(target);
      } catch (const FieldError& e) {
        throw TemplateError(format("{}: {}: {}", source_, p.context, e.what()));
      }
    }
    pending_.clear();
  }

 private:
  struct Pending {
    std::string path;
    std::function<void(GameObject*)> assign;
    std::string context;
  };
  Resources& resources_;
  const std::string& source_;
  std::string context_;
  std::vector<Pending> pending_;
};

// Turns template JSON into a Node tree, trying values out on scratch objects so that most mistakes
// surface at load time. Field errors are caught where the object path is known and rethrown
// through fail() with source and path.
class Parser {
 public:
  Parser(const std::string& source, Resources& resources, std::vector<std::string>& missing)
      : source_(source), resources_(resources), missing_(missing) {}

  [[noreturn]] void fail(const std::string& path, const std::string& problem) const {
    throw TemplateError(format("{}: object '{}': {}", source_, path, problem));
  }

  Node parseNode(const Json& j, const std::string& parentPath) {
    Node node;
    if (!j.is_object())
      fail(parentPath.empty() ? "(root)" : parentPath + "/?", "an object entry must be a JSON object");
    // Name and nested template are read ahead of the loop: messages and children's paths need the
    // name, and the refusal of components and children must not depend on the order of keys.
    if (auto it = j.find("name"); it != j.end()) {
      if (!it->is_string()) fail(parentPath + "/?", "\"name\" must be a string");
      node.name = it->get<std::string>();
      node.hasName = true;
    }
    // A child "Title" of "Main" gets "Main/Title"; a root without a name is shown as "(root)".
    node.path =
        parentPath.empty() ? (node.name.empty() ? "(root)" : node.name) : parentPath + "/" + node.name;
    if (auto it = j.find("template"); it != j.end()) {
      if (!it->is_string()) fail(node.path, "\"template\" must be a resource path");
      std::string nestedPath = it->get<std::string>();
      // Comes through Resources, so places that nest the same path share one parsed template, and
      // the node's pointer keeps it alive.
      node.nested = resources_.load<Template>(nestedPath);
      if (!node.nested) fail(node.path, "nested template '" + nestedPath + "' not found");
      // Without a name of its own the object will carry the nested root's name, so messages use
      // that one.
      if (!node.hasName)
        node.path = parentPath.empty() ? node.nested->rootName() : parentPath + "/" + node.nested->rootName();
    }
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      const Json& v = *it;
      try {
        if (key == "name" || key == "template") {
        } else if (key == "tag") {
          node.tag = FieldReader::readString(v);
          node.hasTag = true;
        } else if (key == "layer") {
          node.layer = FieldReader::readInt(v);
          node.hasLayer = true;
        } else if (key == "active") {
          node.active = FieldReader::readBool(v);
          node.hasActive = true;
        } else if (key == "transform") {
          if (!v.is_object()) throw FieldError("\"transform\" must be an object");
          // Checked on a scratch transform so that errors show at load time.
          Transform scratch;
          readPlainTransform(scratch, v);
          // The scratch result is thrown away; the JSON is kept and read again for each instance.
          node.transform = v;
        } else if (key == "components") {
          if (node.nested) throw FieldError("a nested template takes no components of its own");
          if (!v.is_array()) throw FieldError("\"components\" must be an array");
          for (const Json& c : v) node.components.push_back(parseComponent(c, node.path));
        } else if (key == "children") {
          if (node.nested) throw FieldError("a nested template takes no children of its own");
          if (!v.is_array()) throw FieldError("\"children\" must be an array");
          for (const Json& c : v) node.children.push_back(parseNode(c, node.path));
        } else if (auto kind = transformKinds().find(key); kind != transformKinds().end()) {
          if (!v.is_object()) throw FieldError("\"" + key + "\" must be an object");
          // Only the form is checked here. The kind's own fields are read in applyHeader(), so a
          // bad value among them shows at instantiation.
          node.kind = &kind->second;
          node.transform = v;
        } else {
          throw FieldError("unknown key '" + key + "'");
        }
      } catch (const FieldError& e) {
        fail(node.path, e.what());
      }
    }
    return node;
  }

  // Applies each field to a scratch component, which proves the value fits, then keeps the field
  // and its JSON for build() to repeat on the real component. Unknown fields and unknown classes
  // are errors.
  ComponentEntry parseComponent(const Json& j, const std::string& path) {
    if (!j.is_object()) fail(path, "a component entry must be a JSON object");
    auto typeIt = j.find("type");
    if (typeIt == j.end() || !typeIt->is_string()) fail(path, "a component entry needs a \"type\" string");
    std::string typeName = typeIt->get<std::string>();
    ComponentEntry entry;
    entry.type = ComponentRegistry::instance().find(typeName);
    if (!entry.type) fail(path, "unknown component class '" + typeName + "'");
    std::unique_ptr<Component> scratch = entry.type->create();
    CheckReader reader(resources_, missing_);
    for (auto it = j.begin(); it != j.end(); ++it) {
      const std::string& key = it.key();
      if (key == "type") continue;
      // Set before the field is applied so that a missing asset is noted under the right field.
      reader.where = format("object '{}': {}.{}", path, typeName, key);
      try {
        // Handled apart from the class's fields: it ends up in the entry's own switch and not in
        // `fields`, so TemplateObject::field() does not find it.
        if (key == "enabled") {
          entry.enabled = FieldReader::readBool(*it);
          continue;
        }
        const FieldDesc* field = entry.type->field(key);
        if (!field) throw FieldError("unknown field");
        field->apply(*scratch, *it, reader);
        entry.fields.emplace_back(field, *it);
      } catch (const FieldError& e) {
        fail(path, format("{}.{}: {}", typeName, key, e.what()));
      }
    }
    return entry;
  }

 private:
  const std::string& source_;
  Resources& resources_;
  std::vector<std::string>& missing_;
};

GameObject* build(const Node& node, Transform* parent, BuildReader& reader, Scene& scene,
                  const std::string& source);

// Writes name, tag, layer, active switch and transform onto a new object, or over a nested root
// that is already built. In the second case the nesting entry wins, because it comes last.
void applyHeader(const Node& node, GameObject* go, const std::string& source, BuildReader& reader) {
  if (node.hasName) go->setName(node.name);
  if (node.hasTag) go->setTag(node.tag);
  if (node.hasLayer) go->setLayer(node.layer);
  // A plain object takes its switch even when the key is absent, which means active. A nested root
  // without the key keeps what its own template set.
  if (node.hasActive || !node.nested) TemplateInstantiator::setActiveSelf(go, node.active);
  if (!node.transform.is_null()) {
    try {
      if (node.kind) {
        // Needed before the read, since a kind may defer object references, which remember this
        // context.
        reader.setContext("object '" + node.path + "' " + node.kind->key);
        node.kind->read(*go->transform(), node.transform, reader);
      } else {
        readPlainTransform(*go->transform(), node.transform);
      }
    } catch (const FieldError& e) {
      throw TemplateError(format("{}: object '{}': {}", source, node.path, e.what()));
    }
  }
}

// Declared ahead because build() and this function call each other, one level of nesting at a
// time.
GameObject* buildTemplateRoot(const Template& t, Transform* parent, Scene& scene);

// Builds depth first: the object and its header, then its components with their fields, then its
// children. References are merely collected in `reader`; the caller resolves them when the tree is
// complete.
GameObject* build(const Node& node, Transform* parent, BuildReader& reader, Scene& scene,
                  const std::string& source) {
  if (node.nested) {
    // The nested tree is built with its own reader and source, then the overrides go on with the
    // outer reader. A reference in an override is therefore looked up in the outer template, one
    // inside the nested template in the nested tree.
    GameObject* go = buildTemplateRoot(*node.nested, parent, scene);
    applyHeader(node, go, source, reader);
    return go;
  }
  std::unique_ptr<Transform> transform = node.kind ? node.kind->create() : std::make_unique<Transform>();
  GameObject* go = scene.createObject(node.name, std::move(transform), parent, true);
  applyHeader(node, go, source, reader);
  for (const ComponentEntry& entry : node.components) {
    Component* c = go->addComponent(entry.type->name);
    c->setEnabled(entry.enabled);
    for (const auto& [field, value] : entry.fields) {
      reader.setContext("object '" + node.path + "' " + entry.type->name + "." + field->name);
      try {
        // An object reference is not set yet after this call; it waits in the reader until
        // resolve().
        field->apply(*c, value, reader);
      } catch (const FieldError& e) {
        throw TemplateError(
            format("{}: object '{}': {}.{}: {}", source, node.path, entry.type->name, field->name, e.what()));
      }
    }
  }
  for (const Node& child : node.children) build(child, go->transform(), reader, scene, source);
  return go;
}

}  // namespace

// Parser and BuildReader hold references to `source`, so it has to stay in place while they work.
struct Template::Impl {
  std::string source;
  Node root;
  std::vector<std::string> missingAssets;
};

Template::Template() : impl_(std::make_unique<Impl>()) {}
// Defined here because deleting an Impl needs its full definition.
Template::~Template() = default;

const std::string& Template::source() const { return impl_->source; }
const std::string& Template::rootName() const { return impl_->root.name; }
const std::vector<std::string>& Template::missingAssets() const { return impl_->missingAssets; }

std::shared_ptr<Template> Template::parse(std::string_view text, const std::string& source,
                                          Resources& resources) {
  std::string error;
  std::optional<Json> parsed = tryParseJson(text, &error);
  if (!parsed) throw TemplateError(format("{}: not valid JSON: {}", source, error));
  const Json& j = *parsed;
  auto t = std::shared_ptr<Template>(new Template());
  // Stored before the parser is made, which keeps a reference to this copy and not to the caller's
  // string.
  t->impl_->source = source;
  Parser parser(t->impl_->source, resources, t->impl_->missingAssets);
  t->impl_->root = parser.parseNode(j, "");
  // Missing assets are warnings, and the template is returned all the same; the list stays
  // available through missingAssets().
  for (const std::string& missing : t->impl_->missingAssets) log::warn(format("{}: {}", source, missing));
  return t;
}

std::shared_ptr<Template> Template::loadFile(const std::filesystem::path& file, const std::string& source,
                                             Resources& resources) {
  std::string text;
  try {
    // Read failures are turned into TemplateError, so callers see one kind of error for a bad file
    // and for bad content.
    text = readFileText(file);
  } catch (const std::exception& e) {
    throw TemplateError(format("{}: {}", source, e.what()));
  }
  return parse(text, source, resources);
}

namespace {
// Builds one template's tree and settles its references within that tree. It neither cleans up on
// failure nor finishes the objects; both are left to instantiate(), so nested trees are handled
// once, together with the outermost one.
GameObject* buildTemplateRoot(const Template& t, Transform* parent, Scene& scene) {
  BuildReader reader(scene.engine().resources(), t.source());
  GameObject* root = build(t.impl().root, parent, reader, scene, t.source());
  reader.resolve(root);
  return root;
}
}  // namespace

// Builds under `parent`, or as a new root of the current engine's scene when it is null. On
// failure the partial tree is removed and the exception passed on.
GameObject* instantiate(const Template& original, Transform* parent) {
  Scene& scene = parent ? parent->gameObject()->scene() : Engine::current().scene();
  GameObject* root = nullptr;
  // Shows after a failure whether a root was added: with 3 roots before and 3 after, there is none
  // to remove.
  std::size_t before = scene.roots().size();
  try {
    root = buildTemplateRoot(original, parent, scene);
  } catch (...) {
    // The partial tree is the newest root (or the newest child of parent).
    Transform* partial = nullptr;
    if (parent) {
      if (parent->childCount() > 0) partial = parent->child(parent->childCount() - 1);
    } else if (scene.roots().size() > before) {
      partial = scene.roots().back();
    }
    // If building failed before the first object existed, the parent's last child is an older,
    // finished object; the building flag keeps it from being destroyed.
    if (partial && TemplateInstantiator::building(partial->gameObject()))
      scene.destroyNow(partial->gameObject());
    throw;
  }
  // Comes after the references are resolved, so no object is finished while its references are
  // still open.
  scene.finishBuilding(root);
  return root;
}

GameObject* instantiate(const std::shared_ptr<Template>& original, Transform* parent) {
  if (!original) throw TemplateError("instantiate: the template is null (missing resource?)");
  return instantiate(*original, parent);
}

// Makes the children of the template's root into scene roots; the root entry itself only groups
// them, and no object is created for it. Each child has its own reader, so a reference reaches
// objects below the same child, not those of its siblings.
std::vector<GameObject*> instantiateScene(const Template& sceneTemplate) {
  std::vector<GameObject*> roots;
  Scene& scene = Engine::current().scene();
  for (const Node& child : sceneTemplate.impl().root.children) {
    BuildReader reader(scene.engine().resources(), sceneTemplate.source());
    GameObject* go = build(child, nullptr, reader, scene, sceneTemplate.source());
    reader.resolve(go);
    roots.push_back(go);
  }
  // A second loop, so that the roots all exist before the first of them is finished.
  for (GameObject* go : roots) scene.finishBuilding(go);
  return roots;
}

namespace {
// TemplateObject holds its node as an untyped pointer into the template, so it is usable only
// while that template lives.
const Node& nodeOf(const void* node) { return *static_cast<const Node*>(node); }

// `forced`: the active switch of the outermost node that nests this one and sets it (it is applied last).
void visitActive(const Node& node, std::optional<bool> forced,
                 const std::function<void(const TemplateObject&)>& visit) {
  if (node.nested) {
    // The first switch met on the way in is the outermost, and it stays. If Main nests Popup with
    // "active": false, Popup is skipped even though its own root says true, just as applyHeader()
    // would leave it.
    if (!forced && node.hasActive) forced = node.active;
    visitActive(node.nested->impl().root, forced, visit);
    return;
  }
  // Returning here leaves out the whole subtree, since nothing below an inactive object is active.
  if (!forced.value_or(node.active)) return;
  visit(TemplateObject(&node));
  // An override concerns the nested root alone, so children start again with their own switches.
  for (const Node& child : node.children) visitActive(child, std::nullopt, visit);
}
}  // namespace

// Compares the registered class name exactly; a component that is switched off counts as well.
bool TemplateObject::has(std::string_view componentType) const {
  const Node& node = nodeOf(node_);
  return std::any_of(node.components.begin(), node.components.end(),
                     [&](const ComponentEntry& e) { return e.type->name == componentType; });
}

// Finds the value written in the template, or null when it was left out, in which case the class's
// default applies. With two components of the class, one lacking the field does not end the
// search: the first that has it answers. The pointer leads into the template.
const Json* TemplateObject::field(std::string_view componentType, std::string_view fieldName) const {
  for (const ComponentEntry& entry : nodeOf(node_).components) {
    if (entry.type->name != componentType) continue;
    for (const auto& [desc, value] : entry.fields)
      if (desc->name == fieldName) return &value;
  }
  return nullptr;
}

void forEachActiveObject(const Template& t, const std::function<void(const TemplateObject&)>& visit) {
  visitActive(t.impl().root, std::nullopt, visit);
}

void registerTransformKind(TransformKind kind) {
  // Copied because the kind is moved into the map on the next line. Registering a key again
  // replaces the value in place, so templates parsed earlier use the new one.
  std::string key = kind.key;
  transformKinds()[key] = std::move(kind);
}

}  // namespace rr
