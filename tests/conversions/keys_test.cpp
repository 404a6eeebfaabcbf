// The Escape key follows the source the tests set, and no longer once that is
// cleared.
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

TEST_F(EscKey, AnEmptySourceStopsAskingTheOldOne) {
  int calls = 0;
  SetEscKeySource([&calls] {
    ++calls;
    return true;
  });
  ASSERT_TRUE(EscPressed());
  SetEscKeySource({});
  EscPressed();  // the keyboard's answer: whatever it is, the old source is not asked
  EXPECT_EQ(calls, 1);
}

}  // namespace
