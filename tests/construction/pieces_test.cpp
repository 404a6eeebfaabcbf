// Kind 6 cuts its extent into equal pieces of at most a quarter turn.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "construction/writers.h"
#include "turns.h"

namespace {

using construction::Piece;
using construction::QuarterPieces;


// Checks how QuarterPieces cuts an extent da that begins at sa. One table drives two tests, the
// first on the number of pieces and the second on how they join and what they add up to. The
// single tests after it fix exact values for a few extents and the empty result for an extent that
// is not finite.
struct SplitCase {
  double sa, da;
  size_t count;
};

void PrintTo(const SplitCase& c, std::ostream* os) { *os << "sa " << c.sa << " da " << c.da; }

class QuarterPiecesTest : public testing::TestWithParam<SplitCase> {};

TEST_P(QuarterPiecesTest, CountsPiecesByTheExtent) {
  EXPECT_EQ(QuarterPieces(GetParam().sa, GetParam().da).size(), GetParam().count);
}

// The pieces follow one another from the start and add up to the extent.
TEST_P(QuarterPiecesTest, CoverTheExtentExactly) {
  const SplitCase& c = GetParam();
  const std::vector<Piece> pieces = QuarterPieces(c.sa, c.da);
  // Stops the test here when there are no pieces, since front() and back() on an empty vector are
  // undefined.
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.front().sa, c.sa);
  double sum = 0;
  for (size_t i = 0; i < pieces.size(); ++i) {
    EXPECT_DOUBLE_EQ(pieces[i].da, pieces.front().da);
    // The slack is needed because an extent slightly over a quarter, such as pi / 2 + 5e-11, stays
    // in one piece.
    EXPECT_LE(std::fabs(pieces[i].da), kPi / 2 + 1e-10);
    if (i > 0) {
      // Exact equality: each start is the sum of the start and extent before it, so neighbours
      // meet without a gap.
      EXPECT_EQ(pieces[i].sa, pieces[i - 1].sa + pieces[i - 1].da);
    }
    sum += pieces[i].da;
  }
  // Beyond a turn only a full turn is covered, with the sign kept: -3pi gives -2pi.
  const double covered = std::fabs(c.da) > kFull ? std::copysign(kFull, c.da) : c.da;
  EXPECT_NEAR(sum, covered, 1e-14);
  EXPECT_NEAR(pieces.back().sa + pieces.back().da, c.sa + covered, 1e-13);
}

// Offsets of 5e-11 and 2e-10 lie on either side of the tolerance for one more piece. A negative
// extent on an exact quarter gets one more than its positive twin: pi gives 2, -pi gives 3.
INSTANTIATE_TEST_SUITE_P(
    Extents, QuarterPiecesTest,
    testing::Values(SplitCase{0, kPi / 2, 1}, SplitCase{0, kPi / 2 + 5e-11, 1},
                    SplitCase{0, kPi / 2 + 2e-10, 2}, SplitCase{0, 1, 1}, SplitCase{0, kPi, 2},
                    SplitCase{0, kPi + 2e-10, 3}, SplitCase{1, 3 * kPi / 2, 3},
                    SplitCase{3 * kPi / 2, kPi, 2}, SplitCase{0, 3 * kPi / 2 + 2e-10, 4},
                    SplitCase{0.5, kFull, 4},
                    // Negative extents, only from a hand-edited settings file, are
                    // counted from their magnitude.
                    SplitCase{0, -1, 1}, SplitCase{0, -kPi / 2, 2}, SplitCase{0, -kPi, 3},
                    // Beyond a full turn the extent is held to a full turn.
                    SplitCase{0, kFull + 2e-10, 4}, SplitCase{0, 3 * kPi, 4},
                    SplitCase{0, 1e300, 4}, SplitCase{2, -1e300, 5}, SplitCase{0, -3 * kPi, 5}));

TEST(QuarterPieces, JustOverAQuarterGivesTwoEighths) {
  const std::vector<Piece> pieces = QuarterPieces(0, kPi / 2 + 2e-10);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[0].da, kPi / 4 + 1e-10);
  EXPECT_DOUBLE_EQ(pieces[1].sa, kPi / 4 + 1e-10);
}

// The second piece starts at 3pi / 2 + pi / 2 = 2pi and is not brought back to 0.
TEST(QuarterPieces, StartsAreNotReduced) {
  const std::vector<Piece> pieces = QuarterPieces(3 * kPi / 2, kPi);
  ASSERT_EQ(pieces.size(), 2u);
  EXPECT_DOUBLE_EQ(pieces[1].sa, kFull);
}

TEST(QuarterPieces, HugeExtentIsAFullTurnOfQuarters) {
  for (double da : {1e300, std::numeric_limits<double>::max()}) {
    const std::vector<Piece> pieces = QuarterPieces(0, da);
    ASSERT_EQ(pieces.size(), 4u);
    // Exact equality holds because dividing 2pi by four only changes the binary exponent.
    for (const Piece& p : pieces) EXPECT_EQ(p.da, kPi / 2);
  }
}

// Infinity is not held to a full turn as 1e300 is; it gives an empty list.
TEST(QuarterPieces, NoPiecesForAnExtentThatIsNoNumber) {
  EXPECT_TRUE(QuarterPieces(0, std::numeric_limits<double>::infinity()).empty());
  EXPECT_TRUE(QuarterPieces(0, std::numeric_limits<double>::quiet_NaN()).empty());
}

}  // namespace
