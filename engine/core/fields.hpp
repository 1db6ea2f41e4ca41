// Serialised fields: how a component's members are read from a template's JSON.
#pragma once
#include <exception>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/assets/resources.hpp"
#include "engine/core/game_object.hpp"
#include "engine/core/ref.hpp"
#include "engine/json/json_fwd.hpp"
#include "engine/math/math.hpp"

namespace rr {

// A field value that does not fit its member; the template loader adds file and object path.
class FieldError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Context of reading fields: checking a template (no objects yet) or building an instance.
class FieldReader {
 public:
  virtual ~FieldReader() = default;
  virtual Resources& resources() = 0;
  // Object references are paths from the template's root; they are resolved once the whole tree
  // exists. `assign` receives the object, or throws FieldError itself for a bad target.
  virtual void deferObject(const std::string& path, std::function<void(GameObject*)> assign) = 0;
  // An asset member names a resource that does not exist (the member stays empty).
  virtual void assetMissing(const std::string& resourcePath) { (void)resourcePath; }

  // Typed reads of JSON values; each throws FieldError naming the expected kind.
  static bool readBool(const Json& j);
  static int readInt(const Json& j);
  static long long readInt64(const Json& j);
  static float readFloat(const Json& j);
  static double readDouble(const Json& j);
  static std::string readString(const Json& j);
  static Vector2 readVector2(const Json& j);
  static Vector3 readVector3(const Json& j);
  static Vector4 readVector4(const Json& j);
  static Quaternion readRotation(const Json& j);  // Euler degrees [x, y, z]
  static Color readColor(const Json& j);          // [r, g, b, a] in 0..1, or "#RRGGBB" / "#RRGGBBAA"
  static std::size_t arraySize(const Json& j);    // throws unless an array
  static const Json& arrayAt(const Json& j, std::size_t index);
  static bool isNull(const Json& j);
};

// FieldCodec<T>::read(json, member, reader) reads one member; modules specialise it for their types.
template <class T, class Enable = void>
struct FieldCodec;

// A type given as a template argument cannot be put in parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define RR_SIMPLE_CODEC(Type, Fn)                                                      \
  template <>                                                                          \
  struct FieldCodec<Type> {                                                            \
    static void read(const Json& j, Type& v, FieldReader&) { v = FieldReader::Fn(j); } \
  }  // NOLINTEND(bugprone-macro-parentheses)

RR_SIMPLE_CODEC(bool, readBool);
RR_SIMPLE_CODEC(int, readInt);
RR_SIMPLE_CODEC(long long, readInt64);
RR_SIMPLE_CODEC(float, readFloat);
RR_SIMPLE_CODEC(double, readDouble);
RR_SIMPLE_CODEC(std::string, readString);
RR_SIMPLE_CODEC(Vector2, readVector2);
RR_SIMPLE_CODEC(Vector3, readVector3);
RR_SIMPLE_CODEC(Vector4, readVector4);
RR_SIMPLE_CODEC(Quaternion, readRotation);
RR_SIMPLE_CODEC(Color, readColor);
#undef RR_SIMPLE_CODEC

// Enumerations are stored as their integer value.
template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void read(const Json& j, E& v, FieldReader&) { v = static_cast<E>(FieldReader::readInt(j)); }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void read(const Json& j, std::vector<T>& v, FieldReader& r) {
    std::size_t n = FieldReader::arraySize(j);
    v.clear();
    v.resize(n);
    for (std::size_t i = 0; i < n; ++i) {
      try {
        FieldCodec<T>::read(FieldReader::arrayAt(j, i), v[i], r);
      } catch (const FieldError& e) {
        throw FieldError("item " + std::to_string(i) + ": " + e.what());
      }
    }
  }
};

// References to objects or components of the same template, by path from its root ("" is the root).
template <class T>
struct FieldCodec<Ref<T>> {
  static void read(const Json& j, Ref<T>& v, FieldReader& r) {
    if (FieldReader::isNull(j)) {
      v.reset();
      return;
    }
    std::string path = FieldReader::readString(j);
    r.deferObject(path, [&v, path](GameObject* go) {
      if constexpr (std::is_same_v<T, GameObject>) {
        v = go;
      } else {
        T* target = go->getComponent<T>();
        if (!target) throw FieldError("object '" + path + "' has no component of the referenced kind");
        v = target;
      }
    });
  }
};

// Assets by resource path: a missing one leaves the member empty and is reported to the reader; one that
// exists but cannot be read becomes a FieldError carrying the loader's message (which names the file).
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
  static void read(const Json& j, std::shared_ptr<T>& v, FieldReader& r) {
    if (FieldReader::isNull(j)) {
      v.reset();
      return;
    }
    std::string path = FieldReader::readString(j);
    try {
      v = r.resources().template load<T>(path);
    } catch (const FieldError&) {
      throw;
    } catch (const std::exception& e) {
      throw FieldError(e.what());
    }
    if (!v) r.assetMissing(path);
  }
};

// One described member of a component class.
struct FieldDesc {
  std::string name;
  std::function<void(Component&, const Json&, FieldReader&)> apply;
};

// Collects the field descriptions of component class T (see ComponentRegistry).
template <class T>
class FieldList {
 public:
  explicit FieldList(std::vector<FieldDesc>& out) : out_(out) {}
  template <class M, class Owner>
  requires std::is_base_of_v<Owner, T> FieldList& add(std::string name, M Owner::*member) {
    out_.push_back({std::move(name), [member](Component& c, const Json& j, FieldReader& r) {
                      FieldCodec<M>::read(j, static_cast<T&>(c).*member, r);
                    }});
    return *this;
  }
  // A field with custom reading code.
  FieldList& custom(std::string name, std::function<void(T&, const Json&, FieldReader&)> read) {
    out_.push_back({std::move(name), [read = std::move(read)](Component& c, const Json& j, FieldReader& r) {
                      read(static_cast<T&>(c), j, r);
                    }});
    return *this;
  }
  // Takes over the fields of a base class.
  template <class Base>
  requires std::is_base_of_v<Base, T> FieldList& inherit() {
    FieldList<Base> base(out_);
    Base::describeFields(base);
    return *this;
  }

 private:
  std::vector<FieldDesc>& out_;
};

}  // namespace rr
