#include "delay.h"

#include "interrupt_call.h"
#include "platform/platform.h"

namespace dos {

namespace {
constexpr uint16_t kBiosDataSegment = 0x0040;
constexpr uint16_t kTimerTickOffset = 0x006C;
constexpr uint32_t kMillisecondsPerTick = 55;

uint32_t loops_per_millisecond = 1;
const uint16_t kUnchangingWord = 0;

// Calibration and delay run this one loop, so they run at one speed: the
// calibration against the timer tick, the delay against a word that never
// changes and so only against the limit.
[[gnu::noinline]] uint32_t SpinWhileWordIs(uint16_t segment, uint16_t offset, uint16_t value, uint32_t limit) {
  uint32_t count = 0;
  while (count < limit && platform::PeekWord(segment, offset) == value) ++count;
  return count;
}

uint16_t TimerTick() { return platform::PeekWord(kBiosDataSegment, kTimerTickOffset); }
}  // namespace

void CalibrateDelay() {
  const uint16_t before = TimerTick();
  while (TimerTick() == before) {
  }
  const uint32_t per_tick = SpinWhileWordIs(kBiosDataSegment, kTimerTickOffset, TimerTick(), 0xFFFFFFFF);
  loops_per_millisecond = per_tick / kMillisecondsPerTick;
  if (loops_per_millisecond == 0) loops_per_millisecond = 1;
}

}  // namespace dos

namespace platform {

void Delay(uint16_t ms) {
  for (uint16_t i = 0; i < ms; ++i)
    dos::SpinWhileWordIs(dos::DataSegment(), dos::Offset(&dos::kUnchangingWord), dos::kUnchangingWord,
                         dos::loops_per_millisecond);
}

}  // namespace platform
