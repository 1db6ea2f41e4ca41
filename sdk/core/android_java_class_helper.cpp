// Java calls through the engine's bridge, with every failure turned into a log line.
#include "sdk/core/android_java_class_helper.hpp"

#include "engine/log/format.hpp"
#include "engine/log/log.hpp"
#include "engine/log/outside_text.hpp"
#include "sdk/core/orvo_constant.hpp"

namespace OrvoAdComponent {

// Makes static Java calls through one class handle, created on first use, and turns standard
// exceptions into log lines. Both call methods fetch the handle inside their try block, so a
// failure to create it is handled like a failed call. Afterwards CallStatic simply returns, while
// callText reports the failure as nullopt.
std::unique_ptr<rr::JavaClass> AndroidJavaClassHelper::_instance;

const rr::JavaClass& AndroidJavaClassHelper::instance() {
  // If construction throws, _instance stays empty and the next call tries again.
  if (!_instance) _instance = std::make_unique<rr::JavaClass>(std::string(OrvoConstant::JniClassName));
  return *_instance;
}

void AndroidJavaClassHelper::logCallError(std::string_view methodName, const std::exception& error) {
  rr::log::error(rr::format("JNI Call Error #method={} #msg={}", methodName, rr::outsideText(error.what())));
}

void AndroidJavaClassHelper::CallStatic(std::string_view methodName, const rr::JavaArgs& args) {
  try {
    instance().callStatic(methodName, args);
  } catch (const std::exception& e) {
    logCallError(methodName, e);
  }
}

std::optional<std::string> AndroidJavaClassHelper::callText(std::string_view methodName,
                                                            const rr::JavaArgs& args) {
  try {
    return instance().callStaticText(methodName, args);
  } catch (const std::exception& e) {
    logCallError(methodName, e);
    return std::nullopt;
  }
}

}  // namespace OrvoAdComponent
