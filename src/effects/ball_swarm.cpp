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

// DrawSprite of the ball at (x, y), as straight-line stores of its opaque
// pixels: the unrolled loop leaves one store with a constant displacement
// and value per entry of kBallStores.
inline void DrawBall(int16_t x, int16_t y) {
  const platform::FrameWriter writer(BackBuffer, uint16_t(uint16_t(y) * 320u + uint16_t(x)));
#pragma GCC unroll 64
  for (int k = 0; k < kBallStoreCount; ++k) {
    const PixelStore& store = kBallStores.stores[k];
    if (store.size == 4)
      writer.Dword(store.offset, store.value);
    else if (store.size == 2)
      writer.Word(store.offset, uint16_t(store.value));
    else
      writer.Byte(store.offset, uint8_t(store.value));
  }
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
  for (int16_t i = 1; i <= kBallCount; ++i) {
    const int16_t n = Add16(Phase, i);
    const int16_t m = Add16(Phase2, i);
    int16_t x = Add16(SineTerm(AmpX1, n, DivX1), 160);
    int16_t y = Add16(CosineTerm(AmpY1, n, DivY1), 115);
    x = Add16(x, CosineTerm(AmpX2, i, DivX2));
    y = Add16(y, SineTerm(AmpY2, m, DivY2));
    BallX[i] = x;
    BallY[i] = y;
  }
}

void DrawBalls() {
  for (uint8_t i = 1; i <= kBallCount; ++i) {
    if (BallX[i] > 16 && BallX[i] < 304)
      DrawBall(BallX[i], BallY[i]);
  }
}

// No clipping: the caller keeps the sprite inside the frame.
void DrawSprite(int16_t x, int16_t y, uint8_t width, uint8_t height, const uint8_t* sprite) {
  const platform::Frame frame = BackBuffer;  // not reloaded after every store
  uint16_t d = uint16_t(uint16_t(y) * 320u + uint16_t(x));
  for (uint8_t row = 0; row < height; ++row) {
    // Unrolled, each column's transparency test is a branch of its own,
    // which the processor learns; one shared branch it keeps mispredicting.
#pragma GCC unroll 16
    for (uint8_t column = 0; column < width; ++column) {
      const uint8_t pixel = *sprite++;
      if (pixel != 0) platform::PokeByte(frame, d, pixel);
      ++d;
    }
    d = uint16_t(d + (320 - width));
  }
}

}  // namespace effects
