#include "effects/ball_swarm.h"

#include "assets/ball_sprite.h"
#include "effects/frame_step.h"
#include "effects/sprite_stores.h"
#include "platform/platform.h"

namespace effects {

int16_t BallX[kBallCount + 1];
int16_t BallY[kBallCount + 1];
int16_t Phase;
int16_t Phase2;
uint8_t AmpX1, AmpY1, DivX1, DivY1, AmpX2, AmpY2, DivX2, DivY2;

namespace {
using platform::Real;

// Counters wrap silently: 32767 + 1 is -32768.
int16_t Add16(int16_t a, int16_t b) { return int16_t(uint16_t(uint16_t(a) + uint16_t(b))); }

int16_t SineTerm(uint8_t amplitude, int16_t n, uint8_t divisor) {
  return int16_t(platform::RoundToNearest(amplitude * platform::Sine(Real(n) / Real(divisor))));
}

int16_t CosineTerm(uint8_t amplitude, int16_t n, uint8_t divisor) {
  return int16_t(platform::RoundToNearest(amplitude * platform::Cosine(Real(n) / Real(divisor))));
}

constexpr int kBallStoreCount = CountPixelStores(assets::BallSprite, assets::kBallWidth, assets::kBallHeight);
constexpr PixelStores<kBallStoreCount> kBallStores =
    MakePixelStores<kBallStoreCount>(assets::BallSprite, assets::kBallWidth, assets::kBallHeight);

// The ball's opaque pixels at (x, y) as straight-line stores: the unrolled
// loop leaves one store with a constant displacement per entry of
// kBallStores. With the sprite's values it draws the ball's opaque pixels;
// with zeros it wipes exactly what that drew.
template <bool kWipe>
inline void StoreBall(int16_t x, int16_t y) {
  const platform::FrameWriter writer(BackBuffer, uint16_t(uint16_t(y) * 320u + uint16_t(x)));
#pragma GCC unroll 64
  for (int k = 0; k < kBallStoreCount; ++k) {
    const PixelStore& store = kBallStores.stores[k];
    const uint32_t value = kWipe ? 0 : store.value;
    if (store.size == 4)
      writer.Dword(store.offset, value);
    else if (store.size == 2)
      writer.Word(store.offset, uint16_t(value));
    else
      writer.Byte(store.offset, uint8_t(value));
  }
}

template <bool kWipe>
void StoreBalls() {
  for (uint8_t i = 1; i <= kBallCount; ++i) {
    if (BallX[i] > 16 && BallX[i] < 304) StoreBall<kWipe>(BallX[i], BallY[i]);
  }
}

// The terms of the ball paths that depend on the ball's number alone (and
// on Phase2, 80 in every frame), with 160 and 115 added in: the same
// 16-bit sums in another order. Worked out again whenever an input has
// changed since they last were.
struct FixedTerms {
  bool valid;
  uint8_t amp_x, div_x, amp_y, div_y;
  int16_t phase2;
  int16_t x[kBallCount + 1];
  int16_t y[kBallCount + 1];
};
FixedTerms fixed_terms;

const FixedTerms& CurrentFixedTerms() {
  FixedTerms& t = fixed_terms;
  if (t.valid && t.amp_x == AmpX2 && t.div_x == DivX2 && t.amp_y == AmpY2 && t.div_y == DivY2 && t.phase2 == Phase2)
    return t;
  for (int16_t i = 1; i <= kBallCount; ++i) {
    t.x[i] = Add16(160, CosineTerm(AmpX2, i, DivX2));
    t.y[i] = Add16(115, SineTerm(AmpY2, Add16(Phase2, i), DivY2));
  }
  t.valid = true;
  t.amp_x = AmpX2, t.div_x = DivX2, t.amp_y = AmpY2, t.div_y = DivY2;
  t.phase2 = Phase2;
  return t;
}
}  // namespace

void InitBalls() {
  for (uint8_t i = 1; i <= kBallCount; ++i) {
    BallX[i] = 0;
    BallY[i] = 0;
  }
  Phase = 0;
  Phase2 = 195;
}

void MoveBalls() {
  Phase = Add16(Phase, 1);
  Phase2 = Add16(Phase2, 1);
  if (Phase2 > 80) Phase2 = 80;
  const FixedTerms& fixed = CurrentFixedTerms();
  for (int16_t i = 1; i <= kBallCount; ++i) {
    const int16_t n = Add16(Phase, i);
    BallX[i] = Add16(SineTerm(AmpX1, n, DivX1), fixed.x[i]);
    BallY[i] = Add16(CosineTerm(AmpY1, n, DivY1), fixed.y[i]);
  }
}

void DrawBalls() { StoreBalls<false>(); }

void EraseBalls() { StoreBalls<true>(); }

}  // namespace effects
