// What a run of the intro is given from outside: the keys pressed on the
// virtual clock, the screen it starts from and whether the heap has room.
#pragma once

#include <cstdint>
#include <optional>

namespace hosts {

struct RunDescription {
  // A key (kScheduledKey) becomes available right after this frame (frames
  // count from 1); 0: it is waiting from the start. None: no key.
  std::optional<uint32_t> key_after;
  // Ctrl-Break right after this frame; 0: before the program starts.
  std::optional<uint32_t> break_after;
  uint8_t start_attribute = 0x07;  // of the prompt screen the intro starts from
  bool no_heap = false;            // the 64000-byte frame buffer cannot be allocated
};

// For the real-time hosts, whose keys come from the user: a scheduled key
// or Ctrl-Break puts the run on the virtual clock.
inline bool Scheduled(const RunDescription& run) { return run.key_after.has_value() || run.break_after.has_value(); }

// The key pressed: scan code 39h, ' '.
inline constexpr uint16_t kScheduledKey = 0x3920;

// What the virtual-clock hosts schedule unless told otherwise: 1 + 64
// frames of set-up and fade-in, then 701 frames (ten seconds at 70.086 Hz)
// of animation.
inline constexpr uint32_t kDefaultKeyAfter = 1 + 64 + 701;

// The run of a virtual-clock host that is told nothing.
inline RunDescription DefaultRun() {
  RunDescription run;
  run.key_after = kDefaultKeyAfter;
  return run;
}

}  // namespace hosts
