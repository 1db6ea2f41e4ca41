// Java bridge: registry lookups, signature matching, failures reported to the caller.
#include <gtest/gtest.h>

#include "engine/platform/java_bridge.hpp"
#include "tests/support/throws_with.hpp"

namespace rr {
namespace {

// Sends calls through a JavaClass handle to handlers held by a JavaClassHost, and checks what
// comes back or is thrown. Setup gives one host its text and void methods with the argument lists
// they accept, then registers it; the handle finds it by the same class name. The "record" handler
// copies its arguments into the fixture, so a test can see what crossed the bridge. Registration
// goes through static calls, so teardown has to take the host out by name.
class JavaBridgeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host = std::make_shared<JavaClassHost>("com.example.Host");
    host->defineText("echo", {{JavaKind::String}},
                     [](const JavaArgs& a) { return std::get<std::string>(a[0]); });
    // The outer braces list the accepted signatures, and the empty inner pair is one signature
    // with no parameters.
    host->defineText("nothing", {{}}, [](const JavaArgs&) { return std::optional<std::string>(); });
    // Two signatures share this handler, so calls with two or three arguments both end up in
    // received.
    host->defineVoid("record",
                     {{JavaKind::Int, JavaKind::String}, {JavaKind::Int, JavaKind::String, JavaKind::String}},
                     [this](const JavaArgs& a) { received = a; });
    host->defineVoid("fails", {{}},
                     [](const JavaArgs&) { throw std::runtime_error("NullPointerException"); });
    JavaBridge::registerClass(host);
  }
  void TearDown() override { JavaBridge::unregisterClass("com.example.Host"); }

  std::shared_ptr<JavaClassHost> host;
  JavaArgs received;
  JavaClass cls{"com.example.Host"};
};

TEST_F(JavaBridgeTest, CallsReachTheRegisteredHostWithTheirArguments) {
  EXPECT_EQ(cls.callStaticText("echo", {std::string("你好")}), "你好");
  EXPECT_EQ(cls.callStaticText("nothing"), std::nullopt) << "a null String result";
  cls.callStatic("record", {7, std::string("start")});
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(std::get<std::int32_t>(received[0]), 7);
  cls.callStatic("record", {7, std::string("start"), std::string("game")});
  EXPECT_EQ(received.size(), 3u);
}

TEST_F(JavaBridgeTest, MissesAndFailuresThrowNamingWhatWasMissing) {
  struct Case {
    const char* name;
    std::function<void()> call;
    const char* messagePart;
  };
  const std::vector<Case> cases = {
      {"unknown class", [] { JavaClass("no.such.Class").callStatic("x"); },
       "ClassNotFoundException: no.such.Class"},
      {"unknown method", [this] { cls.callStatic("absent"); }, "no static method void absent()"},
      {"wrong argument kind",
       [this] {
         // The explicit std::int64_t makes this a long; a plain 7 would be an int and match the
         // first signature of "record".
         cls.callStatic("record", {std::int64_t{7}, std::string("s")});
       },
       "void record(long, String)"},
      {"too few arguments", [this] { cls.callStatic("record", {7}); }, "void record(int)"},
      {"result asked of a void method",
       [this] {
         cls.callStaticText("record", {7, std::string("s")});
       },
       "String record(int, String)"},
      {"void call of a method with a result", [this] { cls.callStatic("echo", {std::string("s")}); },
       "void echo(String)"},
      {"exception inside", [this] { cls.callStatic("fails"); },
       "com.example.Host.fails: NullPointerException"},
  };
  for (const Case& c : cases) EXPECT_TRUE(test::throwsWith<JavaException>(c.call, c.messagePart)) << c.name;
}

TEST_F(JavaBridgeTest, HandleResolvesTheClassAtEachCall) {
  // The handle is made before its class exists. It fails, works and fails again without being
  // rebuilt, so it cannot be holding on to an earlier lookup.
  JavaClass later("com.example.Later");
  EXPECT_THROW(later.callStatic("ping"), JavaException);
  auto host2 = std::make_shared<JavaClassHost>("com.example.Later");
  int pings = 0;
  host2->defineVoid("ping", {{}}, [&](const JavaArgs&) { ++pings; });
  JavaBridge::registerClass(host2);
  later.callStatic("ping");
  EXPECT_EQ(pings, 1);
  JavaBridge::unregisterClass("com.example.Later");
  EXPECT_THROW(later.callStatic("ping"), JavaException);
}

TEST(JavaArgs, DescribedAsALogShowsThem) {
  // The L and f suffixes and the quotes keep kinds apart: an int 12 would print without the L.
  EXPECT_EQ(describeArgs({3, std::string("start"), std::int64_t{12}, 1.5f}), "(3, \"start\", 12L, 1.5f)");
  EXPECT_EQ(describeArgs({}), "()");
}

}  // namespace
}  // namespace rr
