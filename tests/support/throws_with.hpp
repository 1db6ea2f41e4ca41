// Test assertion: a call throws an exception of type E whose message contains a given part.
#pragma once
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <string_view>

namespace rr::test {

// EXPECT_TRUE(throwsWith<JavaException>([] { ... }, "NoSuchMethodError"));
template <class E>
::testing::AssertionResult throwsWith(const std::function<void()>& call, std::string_view messagePart) {
  try {
    call();
  } catch (const E& e) {
    if (std::string_view(e.what()).find(messagePart) != std::string_view::npos)
      return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "the message \"" << e.what() << "\" lacks \"" << messagePart << '"';
  }
  return ::testing::AssertionFailure() << "nothing was thrown";
}

}  // namespace rr::test
