// Host class registry, signature matching and dispatch.
#include "engine/platform/java_bridge.hpp"

#include <algorithm>
#include <exception>
#include <mutex>

#include "engine/log/format.hpp"

namespace rr {
namespace {
// Answers static calls made by class and method name with C++ functions. A JavaClass handle looks
// its host up in one mutex-guarded map at each call, and the host then checks the result kind and
// argument kinds before it runs the body. The mutex covers only the map, not the running body, so
// a body may itself use the registry. Failures to find a class or a matching method surface as
// JavaException.
struct Registry {
  std::mutex mutex;
  std::map<std::string, std::shared_ptr<JavaClassHost>, std::less<>> classes;
};

Registry& registry() {
  static Registry r;
  return r;
}

// Builds the text for the "no such method" message from the kinds actually passed, for example
// "String load(int, String)".
std::string describeSignature(std::string_view method, const JavaClassHost::Signature& kinds, bool text) {
  std::string out = format("{} {}(", text ? "String" : "void", method);
  for (std::size_t i = 0; i < kinds.size(); ++i) out += (i ? ", " : "") + std::string(javaKindName(kinds[i]));
  return out + ")";
}
}  // namespace

// The cast works because JavaKind lists its values in the order of the JavaValue alternatives;
// change both together.
JavaKind kindOf(const JavaValue& value) { return static_cast<JavaKind>(value.index()); }

const char* javaKindName(JavaKind kind) {
  switch (kind) {
    case JavaKind::Int:
      return "int";
    case JavaKind::Long:
      return "long";
    case JavaKind::Float:
      return "float";
    case JavaKind::String:
      return "String";
  }
  return "?";
}

std::string describeArgs(const JavaArgs& args) {
  std::string out = "(";
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (i) out += ", ";
    std::visit(
        [&out](const auto& v) {
          using T = std::decay_t<decltype(v)>;
          if constexpr (std::is_same_v<T, std::string>)
            out += format("\"{}\"", v);
          else if constexpr (std::is_same_v<T, std::int64_t>)
            out += format("{}L", v);
          else if constexpr (std::is_same_v<T, float>)
            out += format("{}f", v);
          else
            out += format("{}", v);
        },
        args[i]);
  }
  return out + ")";
}

// There is one entry per name, so defining a name again replaces its signatures, result kind and
// body, even if it was a void method before.
void JavaClassHost::defineText(std::string name, std::vector<Signature> signatures, TextMethod body) {
  methods_.insert_or_assign(std::move(name), Method{std::move(signatures), true, std::move(body)});
}

void JavaClassHost::defineVoid(std::string name, std::vector<Signature> signatures, VoidMethod body) {
  methods_.insert_or_assign(std::move(name),
                            Method{std::move(signatures), false, [body = std::move(body)](const JavaArgs& a) {
                                     // The wrapper gives void methods the same body type as text
                                     // methods, so invoke needs a single call path; the empty
                                     // result is dropped by callStatic.
                                     body(a);
                                     return std::optional<std::string>();
                                   }});
}

std::optional<std::string> JavaClassHost::invoke(std::string_view method, const JavaArgs& args,
                                                 bool wantsText) const {
  Signature given;
  // Kinds must match exactly, with no widening: an Int argument does not fit a signature that asks
  // for Long.
  for (const JavaValue& v : args) given.push_back(kindOf(v));
  auto it = methods_.find(method);
  bool matches = it != methods_.end() && it->second.returnsText == wantsText &&
                 std::find(it->second.signatures.begin(), it->second.signatures.end(), given) !=
                     it->second.signatures.end();
  if (!matches)
    throw JavaException(format("java.lang.NoSuchMethodError: no static method {} in class {}",
                               describeSignature(method, given, wantsText), className_));
  try {
    return it->second.body(args);
  } catch (const JavaException&) {
    // JavaException is itself a std::exception, so this handler has to come first; a nested
    // failure then keeps its own message instead of being wrapped again.
    throw;
  } catch (const std::exception& e) {
    throw JavaException(format("exception in {}.{}: {}", className_, method, e.what()));
  }
}

void JavaBridge::registerClass(std::shared_ptr<JavaClassHost> host) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  // The name is copied out before the host pointer is moved into the map. The host must not be
  // null.
  std::string name = host->className();
  r.classes.insert_or_assign(std::move(name), std::move(host));
}

void JavaBridge::unregisterClass(std::string_view className) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  if (auto it = r.classes.find(className); it != r.classes.end()) r.classes.erase(it);
}

// Returns a shared pointer, so a host found here stays alive for its caller even if it is
// unregistered or replaced meanwhile.
std::shared_ptr<JavaClassHost> JavaBridge::find(std::string_view className) {
  Registry& r = registry();
  std::lock_guard lock(r.mutex);
  auto it = r.classes.find(className);
  return it == r.classes.end() ? nullptr : it->second;
}

std::shared_ptr<JavaClassHost> JavaClass::resolve() const {
  auto host = JavaBridge::find(className_);
  if (!host) throw JavaException(format("java.lang.ClassNotFoundException: {}", className_));
  return host;
}

void JavaClass::callStatic(std::string_view method, const JavaArgs& args) const {
  resolve()->invoke(method, args, false);
}

std::optional<std::string> JavaClass::callStaticText(std::string_view method, const JavaArgs& args) const {
  // An empty optional here is a null text returned by the method, not a failure; failures throw.
  return resolve()->invoke(method, args, true);
}

}  // namespace rr
