// Component classes by name.
#include "engine/core/component_registry.hpp"

#include <stdexcept>

namespace rr {

// Keeps component class descriptions findable by registered name and by C++ type. The name map
// owns each description and the type map only points to it, which holds because entries stay on
// the heap and are never removed. Unknown keys give null.
const FieldDesc* ComponentType::field(std::string_view fieldName) const {
  for (const FieldDesc& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

ComponentRegistry& ComponentRegistry::instance() {
  static ComponentRegistry registry;
  return registry;
}

const ComponentType& ComponentRegistry::addType(ComponentType type) {
  // Repeating a registration returns the first entry and discards the new description, fields
  // included.
  if (auto it = byName_.find(type.name); it != byName_.end()) {
    if (it->second->type != type.type)
      throw std::logic_error("component class name '" + type.name +
                             "' is registered twice for different classes");
    return *it->second;
  }
  auto owned = std::make_unique<ComponentType>(std::move(type));
  const ComponentType* p = owned.get();
  // emplace keeps an existing key, so a class registered under two names is found by type under
  // the first one.
  byType_.emplace(p->type, p);
  byName_.emplace(p->name, std::move(owned));
  return *p;
}

const ComponentType* ComponentRegistry::find(std::string_view name) const {
  auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : it->second.get();
}

const ComponentType* ComponentRegistry::find(std::type_index type) const {
  auto it = byType_.find(type);
  return it == byType_.end() ? nullptr : it->second;
}

std::vector<std::string> ComponentRegistry::names() const {
  std::vector<std::string> out;
  // The map is ordered, so names come out sorted.
  for (const auto& [name, type] : byName_) out.push_back(name);
  return out;
}

}  // namespace rr
