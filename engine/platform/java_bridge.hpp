// Calls to static "Java" methods by class and method name, answered by host implementations
// registered per class name (the host simulator on desktop).
#pragma once
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rr {

// A failed call: missing class or method, arguments that match no signature, or a failure inside.
class JavaException : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

enum class JavaKind { Int, Long, Float, String };
using JavaValue = std::variant<std::int32_t, std::int64_t, float, std::string>;
using JavaArgs = std::vector<JavaValue>;

JavaKind kindOf(const JavaValue& value);
// "int", "long", "float", "String".
const char* javaKindName(JavaKind kind);
// Arguments as a log shows them: (3, "start", 12L, 1.5f).
std::string describeArgs(const JavaArgs& args);

// The static methods of one class. Each method has one or more accepted argument signatures and
// either returns text (possibly null) or nothing.
class JavaClassHost {
 public:
  using Signature = std::vector<JavaKind>;
  using TextMethod = std::function<std::optional<std::string>(const JavaArgs&)>;
  using VoidMethod = std::function<void(const JavaArgs&)>;

  explicit JavaClassHost(std::string className) : className_(std::move(className)) {}
  virtual ~JavaClassHost() = default;

  const std::string& className() const { return className_; }
  void defineText(std::string name, std::vector<Signature> signatures, TextMethod body);
  void defineVoid(std::string name, std::vector<Signature> signatures, VoidMethod body);
  bool hasMethod(std::string_view name) const { return methods_.find(name) != methods_.end(); }

  // Throws JavaException when no method of that name, result kind and argument kinds exists; an
  // exception thrown by the body reaches the caller as a JavaException naming the method.
  std::optional<std::string> invoke(std::string_view method, const JavaArgs& args, bool wantsText) const;

 private:
  struct Method {
    std::vector<Signature> signatures;
    bool returnsText;
    TextMethod body;
  };
  std::string className_;
  std::map<std::string, Method, std::less<>> methods_;
};

// The process-wide registry of host classes.
class JavaBridge {
 public:
  static void registerClass(std::shared_ptr<JavaClassHost> host);
  static void unregisterClass(std::string_view className);
  static std::shared_ptr<JavaClassHost> find(std::string_view className);
};

// A handle on a Java class by name. The class is looked up at each call, so a host registered (or
// replaced) later is the one that answers.
class JavaClass {
 public:
  explicit JavaClass(std::string className) : className_(std::move(className)) {}
  const std::string& className() const { return className_; }

  // Both throw JavaException on any failure.
  void callStatic(std::string_view method, const JavaArgs& args = {}) const;
  std::optional<std::string> callStaticText(std::string_view method, const JavaArgs& args = {}) const;

 private:
  std::shared_ptr<JavaClassHost> resolve() const;
  std::string className_;
};

}  // namespace rr
