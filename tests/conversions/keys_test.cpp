// The Escape key follows the source the tests set, and the keyboard again
// once that is cleared.
#include <gtest/gtest.h>

#include "conversions/keys.h"

namespace {

class EscKey : public testing::Test {
 protected:
  void TearDown() override { SetEscKeySource({}); }
};

TEST_F(EscKey, FollowsTheSourceOnEveryCall) {
  int calls = 0;
  SetEscKeySource([&calls] { return ++calls >= 3; });
  EXPECT_FALSE(EscPressed());
  EXPECT_FALSE(EscPressed());
  EXPECT_TRUE(EscPressed());
  EXPECT_EQ(calls, 3);
}

TEST_F(EscKey, ReturnsToTheKeyboardWhenCleared) {
  SetEscKeySource([] { return true; });
  ASSERT_TRUE(EscPressed());
  SetEscKeySource({});
  // Nobody holds Escape while the tests run (and natively there is no
  // keyboard to ask).
  EXPECT_FALSE(EscPressed());
}

}  // namespace
