#include "palette/fades.h"

#include "platform/platform.h"

namespace palette {

namespace {
// One unit toward the goal: up when below it, down when above it.
inline uint8_t Toward(uint8_t value, uint8_t goal) { return uint8_t(value + (value < goal) - (value > goal)); }
}  // namespace

// Each entry is raised and written before the next one is looked at: the
// same port accesses, and the same palette in WorkPalette and in the DAC,
// as raising all 768 values first and writing the whole palette after.
void FadeInStep(const Palette& target, uint8_t red_on, uint8_t green_on, uint8_t blue_on) {
  const uint8_t red_step = red_on == 1, green_step = green_on == 1, blue_step = blue_on == 1;
  for (uint16_t i = 0; i <= 255; ++i) {
    uint8_t* work = &WorkPalette.bytes[3 * i];
    const uint8_t* goal = &target.bytes[3 * i];
    work[0] = uint8_t(work[0] + ((work[0] < goal[0]) & red_step));
    work[1] = uint8_t(work[1] + ((work[1] < goal[1]) & green_step));
    work[2] = uint8_t(work[2] + ((work[2] < goal[2]) & blue_step));
    SetColor(uint8_t(i), work[0], work[1], work[2]);
  }
}

// The live palette read whole first, then each entry moved and written:
// the port accesses of ReadPalette, then 256 SetColor calls from entry 0.
void FadeToColorStep(uint8_t red, uint8_t green, uint8_t blue) {
  Palette live;
  ReadPalette(live);
  for (uint16_t i = 0; i <= 255; ++i) {
    const uint8_t* entry = &live.bytes[3 * i];
    SetColor(uint8_t(i), Toward(entry[0], red), Toward(entry[1], green), Toward(entry[2], blue));
  }
}

// Value v after k steps of the fade-out, max(v - k, 0), is kFloored[v + 64 - k].
constexpr struct FlooredValues {
  uint8_t at[256 + 64];
  constexpr FlooredValues() : at() {
    for (int j = 0; j < 256 + 64; ++j) at[j] = uint8_t(j > 64 ? j - 64 : 0);
  }
} kFloored;

// Step k writes every value of the palette read at the start lowered by k
// and floored at 0: the values the k-th of 64 in-place decrements gives.
void FadeOut(uint16_t delay_ms) {
  Palette live;
  ReadPalette(live);
  for (uint8_t step = 1; step <= 64; ++step) {
    platform::Delay(delay_ms);
    const uint8_t* lowered = kFloored.at + 64 - step;
    for (uint16_t i = 0; i <= 255; ++i) {
      const uint8_t* entry = &live.bytes[3 * i];
      SetColor(uint8_t(i), lowered[entry[0]], lowered[entry[1]], lowered[entry[2]]);
    }
  }
}

}  // namespace palette
