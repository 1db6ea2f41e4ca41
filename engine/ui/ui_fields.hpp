// Template field readers of the UI: enumerations by name or number.
#pragma once
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/core/fields.hpp"

namespace rr {

// The index of the value in `names`; throws FieldError naming the enumeration and the accepted names.
int readEnumField(const Json& j, std::string_view enumName, std::initializer_list<std::string_view> names);

}  // namespace rr

// Declares that enumeration E (values 0, 1, ... in the order of the names) is read by name or number.
#define RR_ENUM_FIELD(E, ...)                                      \
  template <>                                                      \
  struct rr::FieldCodec<E> {                                       \
    static void read(const rr::Json& j, E& v, rr::FieldReader&) {  \
      v = static_cast<E>(rr::readEnumField(j, #E, {__VA_ARGS__})); \
    }                                                              \
  }
