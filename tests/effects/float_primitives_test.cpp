// The software PC's sine, cosine and rounding, which the wave and the ball
// paths are made of.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/platform.h"

namespace {

using platform::Real;

TEST(FloatPrimitivesTest, RoundingGoesToNearestAndHalfwayToEven) {
  platform::FloatingPointStartUp();
  struct Case {
    Real x;
    int32_t rounded;
  };
  const Case cases[] = {{0.5L, 0},        {1.5L, 2},    {2.5L, 2},         {-0.5L, 0},
                        {-1.5L, -2},      {-2.5L, -2},  {2.4999999L, 2},   {2.5000001L, 3},
                        {125.4986L, 125}, {-7.51L, -8}, {32767.5L, 32768}, {-32768.0L, -32768}};
  for (const Case& c : cases) EXPECT_EQ(platform::RoundToNearest(c.x), c.rounded) << double(c.x);
}

// Close to the C library's long double results over the arguments the ball
// paths use (FSIN's reduction by its own pi drifts slowly with the
// argument), and the library's own results where the instruction gives up.
// Where Real is double (WebAssembly, AArch64), within double's rounding of them
// everywhere; the effects' tests check that the integers are the same.
TEST(FloatPrimitivesTest, SineAndCosineFollowTheLibrary) {
  constexpr long double kTolerance = 1e-15L;
  for (int k = -57400; k <= 57400; ++k) {
    const Real x = k / Real(7);
    ASSERT_LE(fabsl(platform::Sine(x) - sinl(x)), kTolerance) << double(x);
    ASSERT_LE(fabsl(platform::Cosine(x) - cosl(x)), kTolerance) << double(x);
  }
  for (Real x : {Real(0x1p63L), Real(-0x1p63L), Real(1e30L)}) {
#if defined(__wasm__) || defined(__aarch64__)
    EXPECT_LE(fabsl(platform::Sine(x) - sinl(x)), kTolerance) << double(x);
    EXPECT_LE(fabsl(platform::Cosine(x) - cosl(x)), kTolerance) << double(x);
#else
    EXPECT_EQ(platform::Sine(x), sinl(x)) << double(x);
    EXPECT_EQ(platform::Cosine(x), cosl(x)) << double(x);
#endif
  }
}

}  // namespace
