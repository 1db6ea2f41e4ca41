// Template field readers of the UI: enumerations by name or number, assets that fail with clear errors.
#pragma once
#include <exception>
#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/fields.hpp"

namespace rr {

// The index of the value in `names`; throws FieldError naming the enumeration and the accepted names.
int readEnumField(const Json& j, std::string_view enumName, std::initializer_list<std::string_view> names);

// An asset by resource path: a missing one leaves the field empty; one that exists but cannot be read
// becomes a FieldError carrying the loader's message (which names the file).
template <class T>
void readAssetField(const Json& j, std::shared_ptr<T>& v, FieldReader& r) {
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
}

}  // namespace rr

// Declares that enumeration E (values 0, 1, ... in the order of the names) is read by name or number.
#define RR_ENUM_FIELD(E, ...)                                      \
  template <>                                                      \
  struct rr::FieldCodec<E> {                                       \
    static void read(const rr::Json& j, E& v, rr::FieldReader&) {  \
      v = static_cast<E>(rr::readEnumField(j, #E, {__VA_ARGS__})); \
    }                                                              \
  }

// Declares that asset fields of type std::shared_ptr<T> are read with readAssetField.
#define RR_ASSET_FIELD(T)                                                            \
  template <>                                                                        \
  struct rr::FieldCodec<std::shared_ptr<T>> {                                        \
    static void read(const rr::Json& j, std::shared_ptr<T>& v, rr::FieldReader& r) { \
      rr::readAssetField(j, v, r);                                                   \
    }                                                                                \
  }
