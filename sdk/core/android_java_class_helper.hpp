// Static calls into the SDK's Java class; a failing call is logged as "JNI Call Error" and never reaches
// the caller.
#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/java_bridge.hpp"

namespace OrvoAdComponent {

class AndroidJavaClassHelper {
 public:
  // int32 travels as Java int, int64 as long, float as float, text as String.
  static void CallStatic(std::string_view methodName, const rr::JavaArgs& args = {});
  // For a method with a text result; nothing (null) on failure.
  template <class T>
  requires std::is_same_v<T, std::optional<std::string>>
  static T CallStatic(std::string_view methodName, const rr::JavaArgs& args = {}) {
    return callText(methodName, args);
  }

  // The handle of the class named by OrvoConstant::JniClassName, made on first use.
  static const rr::JavaClass& instance();

  // Writes the engine error log line of a failed call.
  static void logCallError(std::string_view methodName, const std::exception& error);

 private:
  static std::optional<std::string> callText(std::string_view methodName, const rr::JavaArgs& args);
  static std::unique_ptr<rr::JavaClass> _instance;
};

}  // namespace OrvoAdComponent
