// The registry of mesh sources.
#include "engine/render/mesh_sources.hpp"

#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

#include "engine/json/json.hpp"

namespace rr {
namespace {

// Keeps an ordered list of named mesh builders and hands a JSON description to one of them. Lookup
// goes by name, but order matters too: the builder at the front also serves descriptions that name
// no source.
struct Named {
  std::string name;
  MeshSource build;
};

// The function-local static is constructed on first use, so a registration made during static
// initialisation elsewhere still finds a live list.
std::vector<Named>& sources() {
  static std::vector<Named> list;
  return list;
}

std::string names() {
  std::string out;
  for (const Named& s : sources()) out += (out.empty() ? "" : ", ") + s.name;
  return out;
}

}  // namespace

void registerMeshSource(std::string name, MeshSource source) {
  auto& list = sources();
  auto it = std::find_if(list.begin(), list.end(), [&](const Named& s) { return s.name == name; });
  if (it != list.end())
    it->build = std::move(source);
  else
    list.push_back({std::move(name), std::move(source)});
}

// Removing the front entry makes the next one the default builder. An unknown name changes
// nothing.
void unregisterMeshSource(std::string_view name) {
  std::erase_if(sources(), [&](const Named& s) { return s.name == name; });
}

std::shared_ptr<Mesh> meshFromDescription(const Json& description) {
  auto& list = sources();
  if (list.empty()) throw std::invalid_argument("a mesh description, but no mesh source is registered");
  // A description that is not an object also goes to the front builder, unchanged, which then
  // decides whether to accept it.
  if (!description.is_object() || !description.contains("source")) return list.front().build(description);
  const Json& name = description["source"];
  if (!name.is_string()) throw std::invalid_argument("mesh description: member \"source\" must be text");
  auto it = std::find_if(list.begin(), list.end(),
                         [&](const Named& s) { return s.name == name.get<std::string>(); });
  if (it == list.end())
    throw std::invalid_argument("mesh description: unknown source \"" + name.get<std::string>() +
                                "\" (registered: " + names() + ")");
  // The description is const, so "source" is erased from a copy; the builder sees only its own
  // members.
  Json rest = description;
  rest.erase("source");
  return it->build(rest);
}

}  // namespace rr
