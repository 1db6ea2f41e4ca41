// Component classes by name, with their serialised fields, for templates and add-by-name.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/fields.hpp"

namespace rr {

struct ComponentType {
  std::string name;
  std::type_index type;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldDesc> fields;

  const FieldDesc* field(std::string_view fieldName) const;
};

class ComponentRegistry {
 public:
  static ComponentRegistry& instance();

  // Registers T under `name`. T may have `static void describeFields(rr::FieldList<T>&)`.
  // Registering the same class again under the same name is harmless.
  template <class T>
  requires std::is_base_of_v<Component, T>
  const ComponentType& add(std::string name) {
    ComponentType type{std::move(name), typeid(T), [] { return std::unique_ptr<Component>(new T()); }, {}};
    if constexpr (requires(FieldList<T> & f) { T::describeFields(f); }) {
      FieldList<T> list(type.fields);
      T::describeFields(list);
    }
    return addType(std::move(type));
  }

  const ComponentType* find(std::string_view name) const;
  const ComponentType* find(std::type_index type) const;
  std::vector<std::string> names() const;

 private:
  const ComponentType& addType(ComponentType type);
  std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> byName_;
  std::map<std::type_index, const ComponentType*> byType_;
};

}  // namespace rr
