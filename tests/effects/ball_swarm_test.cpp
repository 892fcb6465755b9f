/*
 * Checks where the balls go and which pixels they leave. Positions from MoveBalls are compared
 * with fixed values, with the reference model or with a formula over the current parameters;
 * drawing is compared in the back buffer with the sprite's own pixels or with DrawSprite. The
 * effect keeps its state in globals, Phase, Phase2, BallX and BallY, which the tests also set
 * directly to reach a case without the moves that lead there. Each test does its work on them
 * inside RunAfterSetUp.
 */
#include "effects/ball_swarm.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "assets/ball_sprite.h"
#include "effects/effects_fixture.h"
#include "effects/frame_step.h"
#include "effects/reference_model.h"
#include "support/frame_steps.h"

namespace {

using effects::BallX;
using effects::BallY;
using effects::MoveBalls;
using effects::Phase;
using effects::Phase2;
using reference::Position;

constexpr int kWidth = assets::kBallWidth;
constexpr int kHeight = assets::kBallHeight;

// The oracle for the ball's straight-line stores: the sprite pixel by pixel,
// its opaque pixels over whatever lies under it, unclipped.
void DrawSprite(int16_t x, int16_t y, uint8_t width, uint8_t height, const uint8_t* sprite) {
  // Offset of the top left pixel, 320 bytes to a row: (100, 120) gives 120 * 320 + 100 = 38500.
  uint16_t d = uint16_t(uint16_t(y) * 320u + uint16_t(x));
  for (uint8_t row = 0; row < height; ++row) {
    for (uint8_t column = 0; column < width; ++column, ++d)
      if (sprite[row * width + column] != 0) platform::PokeByte(effects::BackBuffer, d, sprite[row * width + column]);
    // The inner loop has moved d on by width, so 320 - width more reach the same column one row
    // down.
    d = uint16_t(d + (320 - width));
  }
}

// Balls are numbered from 1 to 80, as in the effect's arrays; sprite pixels count from 0, row by
// row, and 0 means transparent.
class BallSwarmTest : public testing_support::EffectsTest {
 protected:
  static Position BallAt(int i) { return {BallX[i], BallY[i]}; }
  static void PlaceAll(int16_t x, int16_t y) {
    for (int i = 1; i <= 80; ++i) {
      BallX[i] = x;
      BallY[i] = y;
    }
  }
  static uint8_t SpritePixel(int sx, int sy) { return assets::BallSprite[sy * kWidth + sx]; }
};

TEST_F(BallSwarmTest, FirstTwoMovesGiveTheCheckPositions) {
  struct Case {
    int moves, ball;
    Position at;
  };
  const Case cases[] = {
      {1, 1, {233, 153}}, {1, 2, {241, 151}}, {1, 40, {139, 116}}, {1, 80, {257, 139}}, {2, 1, {242, 149}},
  };
  RunAfterSetUp([&] {
    for (const Case& c : cases) {
      // Starting over for each case makes Phase equal to that case's own number of moves.
      effects::InitBalls();
      for (int k = 0; k < c.moves; ++k) MoveBalls();
      EXPECT_EQ(Phase, c.moves);
      EXPECT_EQ(Phase2, 80);
      EXPECT_EQ(BallAt(c.ball), c.at) << "ball " << c.ball << " after " << c.moves << " moves";
    }
  });
}

TEST_F(BallSwarmTest, PhaseWrapsToMinus32768AndBallsFollowTheWrappedN) {
  RunAfterSetUp([&] {
    Phase = 32766;
    MoveBalls();
    EXPECT_EQ(Phase, 32767);
    EXPECT_EQ(BallAt(1), (Position{156, 138}));  // n = -32768
    EXPECT_EQ(BallAt(1), reference::Ball(-32768, 1));
    // Ball 80 has n = 32767 + 80 = 32847, which wraps by 65536 to -32689, the same as -32768 + 79.
    EXPECT_EQ(BallAt(80), reference::Ball(-32768 + 79, 80));
    MoveBalls();
    EXPECT_EQ(Phase, -32768);
    EXPECT_EQ(BallAt(1), reference::Ball(-32767, 1));
  });
}

// Every value Phase can take, every ball: the platform's sine, cosine and
// rounding give the same positions as the C library's long double ones,
// the column test never skips a ball and the sprites stay in rows 70-171 and
// columns 47-287.
TEST_F(BallSwarmTest, EveryPhaseValueGivesTheLibraryPositionsInsideTheBand) {
  RunAfterSetUp([&] {
    // The moving terms depend on n alone, so they are worked out once for each 16-bit value and
    // looked up in the 65536 * 80 checks below.
    std::vector<Position> moving(65536);  // by uint16_t(n)
    // n is an int: an int16_t could not pass 32767 to end the loop.
    for (int n = -32768; n <= 32767; ++n) moving[uint16_t(n)] = reference::MovingTerms(int16_t(n));
    Position spread[81];
    for (int i = 1; i <= 80; ++i) spread[i] = reference::SpreadTerms(i);
    effects::InitBalls();
    // The moves take Phase full circle: k = 32768 shows as -32768, and k = 65536 ends at 0 again.
    for (int k = 1; k <= 65536; ++k) {
      MoveBalls();
      ASSERT_EQ(Phase, int16_t(k));
      ASSERT_EQ(Phase2, 80);
      for (int i = 1; i <= 80; ++i) {
        const Position m = moving[uint16_t(Phase + i)];
        const Position expected{int16_t(160 + m.x + spread[i].x), int16_t(115 + m.y + spread[i].y)};
        ASSERT_EQ(BallAt(i), expected) << "Phase " << Phase << " ball " << i;
        // The first two bounds are those of the column test in DrawBalls, the rest the narrower
        // area that the paths keep to.
        ASSERT_GT(BallX[i], 16);
        ASSERT_LT(BallX[i], 304);
        ASSERT_GE(BallX[i], 47);
        ASSERT_LE(BallX[i] + kWidth - 1, 287);
        ASSERT_GE(BallY[i], 70);
        ASSERT_LE(BallY[i] + kHeight - 1, 171);
      }
    }
  });
}

// Tests DrawSprite itself, since the comparison with DrawBalls further down relies on it.
TEST_F(BallSwarmTest, SpriteCoversWithOpaquePixelsAndKeepsWhatLiesUnderTransparentOnes) {
  RunAfterSetUp([&] {
    uint8_t* frame = BackBuffer();
    // Even columns hold 245 and odd ones 0, so transparent pixels are tried over dots and over
    // blanks.
    for (int offset = 0; offset < 64000; ++offset) frame[offset] = uint8_t(offset % 2 == 0 ? 245 : 0);
    pc::FrameBytes before;
    std::copy(frame, frame + 64000, before.begin());
    const int x = 100, y = 120;
    DrawSprite(x, y, kWidth, kHeight, assets::BallSprite);
    for (int offset = 0; offset < 64000; ++offset) {
      const int sx = offset % 320 - x, sy = offset / 320 - y;
      const bool inside = sx >= 0 && sx < kWidth && sy >= 0 && sy < kHeight;
      const uint8_t pixel = inside ? SpritePixel(sx, sy) : 0;
      ASSERT_EQ(frame[offset], pixel != 0 ? pixel : before[offset]) << sx << "," << sy;
    }
    // The next check needs a transparent corner; with an opaque one it would say nothing about the
    // dot beneath.
    ASSERT_EQ(SpritePixel(0, 0), 0);
    EXPECT_EQ(frame[y * 320 + x], 245);  // a dot under the transparent corner
  });
}

// Balls 1-79 on one spot, ball 80 a little off it: where ball 80 is opaque
// its pixel shows, elsewhere the others' shows.
TEST_F(BallSwarmTest, LaterBallIsOnTop) {
  RunAfterSetUp([&] {
    PlaceAll(100, 100);
    BallX[80] = 104;
    BallY[80] = 103;
    effects::DrawBalls();
    // Counts the places where the drawing order can be seen. With none, the pixel checks would
    // pass whichever ball came last.
    int differing_overlaps = 0;
    for (int y = 100; y < 103 + kHeight; ++y) {
      for (int x = 100; x < 104 + kWidth; ++x) {
        const bool in_top = x >= 104 && x < 104 + kWidth && y >= 103 && y < 103 + kHeight;
        const bool in_under = x < 100 + kWidth && y < 100 + kHeight;
        const uint8_t top = in_top ? SpritePixel(x - 104, y - 103) : 0;
        const uint8_t under = in_under ? SpritePixel(x - 100, y - 100) : 0;
        // Where neither ball has an opaque pixel 0 is expected, so the buffer has to be blank
        // before DrawBalls.
        EXPECT_EQ(BackBuffer()[y * 320 + x], top != 0 ? top : under) << x << "," << y;
        if (top != 0 && under != 0 && top != under) ++differing_overlaps;
      }
    }
    EXPECT_GT(differing_overlaps, 0);
  });
}

// Over a background of nonzero pixels, so that a store into a transparent
// pixel shows: DrawBalls gives what DrawSprite of each ball in turn gives,
// and EraseBalls zeroes exactly the pixels drawn. Overlapping balls, a ball
// at the left and at the right edge of the column test.
TEST_F(BallSwarmTest, DrawBallsIsDrawSpriteOfEachBallAndEraseBallsWipesExactlyThat) {
  RunAfterSetUp([&] {
    uint8_t* frame = BackBuffer();
    // Gives 1 to 251, never 0, so a pixel wiped by EraseBalls always differs from the background:
    // offset 20 gives 260 % 251 + 1 = 10.
    auto background = [](int offset) { return uint8_t(offset * 13 % 251 + 1); };
    for (int i = 1; i <= 80; ++i) {
      // 17 and 303 are the outermost columns that are still drawn. The other balls spread over
      // columns 40 to 239, ball 3 for instance at 40 + 111 = 151.
      BallX[i] = int16_t(i == 1 ? 17 : i == 2 ? 303 : 40 + (i * 37) % 200);
      BallY[i] = int16_t(70 + (i * 29) % 90);
    }
    for (int offset = 0; offset < 64000; ++offset) frame[offset] = background(offset);
    for (int i = 1; i <= 80; ++i) DrawSprite(BallX[i], BallY[i], kWidth, kHeight, assets::BallSprite);
    pc::FrameBytes expected;
    std::copy(frame, frame + 64000, expected.begin());

    // The same background again, so that DrawBalls starts from what the DrawSprite pass started
    // from.
    for (int offset = 0; offset < 64000; ++offset) frame[offset] = background(offset);
    effects::DrawBalls();
    for (int offset = 0; offset < 64000; ++offset)
      ASSERT_EQ(frame[offset], expected[offset]) << "x " << offset % 320 << " y " << offset / 320;

    // The opaque pixels of all balls together. One that several balls share is marked once and has
    // to end at 0, not at the colour of a ball below.
    std::vector<bool> drawn(64000);
    for (int i = 1; i <= 80; ++i)
      for (int sy = 0; sy < kHeight; ++sy)
        for (int sx = 0; sx < kWidth; ++sx)
          if (SpritePixel(sx, sy) != 0) drawn[(BallY[i] + sy) * 320 + BallX[i] + sx] = true;
    effects::EraseBalls();
    for (int offset = 0; offset < 64000; ++offset)
      ASSERT_EQ(frame[offset], drawn[offset] ? 0 : background(offset)) << "x " << offset % 320 << " y " << offset / 320;
  });
}

// The terms that do not move with Phase follow every change of their
// parameters and of Phase2, from one MoveBalls to the next.
TEST_F(BallSwarmTest, FixedTermsFollowTheirParameters) {
  struct Case {
    const char* name;
    uint8_t* parameter;
    uint8_t value;
  };
  const Case cases[] = {{"AmpX2", &effects::AmpX2, 30},
                        {"DivX2", &effects::DivX2, 7},
                        {"AmpY2", &effects::AmpY2, 11},
                        {"DivY2", &effects::DivY2, 9}};
  // Reads the parameters at the time of the call, so it serves for changed and restored values
  // alike. Each term is rounded before the sum, which matters: 0.4 and 0.4 give 0 this way, but 1
  // if added first.
  auto expected = [](int i) {
    const int16_t n = int16_t(Phase + i), m = int16_t(Phase2 + i);
    auto round = [](long double v) { return int(nearbyintl(v)); };
    const int x = round(effects::AmpX1 * sinl(n / (long double)effects::DivX1)) + 160 +
                  round(effects::AmpX2 * cosl(i / (long double)effects::DivX2));
    const int y = round(effects::AmpY1 * cosl(n / (long double)effects::DivY1)) + 115 +
                  round(effects::AmpY2 * sinl(m / (long double)effects::DivY2));
    return Position{int16_t(x), int16_t(y)};
  };
  RunAfterSetUp([&] {
    for (const Case& c : cases) {
      // This move still uses the old value, so terms carried over from it would show in the check
      // after the change.
      MoveBalls();
      const uint8_t saved = *c.parameter;
      *c.parameter = c.value;
      MoveBalls();
      for (int i = 1; i <= 80; ++i) ASSERT_EQ(BallAt(i), expected(i)) << c.name << ", ball " << i;
      *c.parameter = saved;
      // The way back has to take effect too, and it leaves the next case with only its own
      // parameter changed.
      MoveBalls();
      for (int i = 1; i <= 80; ++i) ASSERT_EQ(BallAt(i), expected(i)) << c.name << " restored, ball " << i;
    }
    // After InitBalls, Phase2 is found resting at 80, where ball 1 has m = 81. From 40 it moves,
    // and ball 1 gets m = 41 + 1 = 42.
    Phase2 = 40;  // one MoveBalls raises it to 41
    MoveBalls();
    ASSERT_EQ(Phase2, 41);
    for (int i = 1; i <= 80; ++i) ASSERT_EQ(BallAt(i), expected(i)) << "Phase2 41, ball " << i;
  });
}

TEST_F(BallSwarmTest, ColumnTestDrawsOnlyBallsStrictlyBetween16And304) {
  struct Case {
    int16_t x;
    bool drawn;
  };
  // The pairs 16, 17 and 303, 304 pin both limits: a limit one off, or an inclusive comparison,
  // fails one of them.
  const Case cases[] = {{-200, false}, {16, false}, {17, true}, {160, true}, {303, true}, {304, false}};
  RunAfterSetUp([&] {
    for (const Case& c : cases) {
      // Wipes the balls of the case before. Without it, the pixels left from x = 303 would make
      // 304 look drawn.
      testing_support::ClearBand();
      PlaceAll(c.x, 100);
      effects::DrawBalls();
      const bool drawn = std::any_of(BackBuffer(), BackBuffer() + 64000, [](uint8_t b) { return b != 0; });
      EXPECT_EQ(drawn, c.drawn) << "x " << c.x;
    }
  });
}

}  // namespace
