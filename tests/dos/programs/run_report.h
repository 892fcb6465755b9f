// REPORT.BIN, which TESTRUN.COM writes after INTRO.COM has ended: what the
// run left on the machine. Read back by the host-side tests.
#pragma once

#include <stdint.h>

namespace testing_support {

inline constexpr int kTextColumns = 80;
inline constexpr int kTextRows = 25;

// Widest fields first: the layout is the same for the 16-bit and the host
// compiler without any packing.
struct RunReport {
  uint8_t text_screen[2 * kTextColumns * kTextRows];  // B800h: character, attribute
  uint32_t elapsed_ticks;                             // BIOS timer ticks from start to end of the run
  uint32_t break_vector_before;                       // INT 1Bh, segment:offset
  uint32_t break_vector_after;
  uint16_t waiting_key;  // scan code and character, when key_waiting
  uint16_t exec_error;   // DOS error of INT 21h AH = 4Bh, 0 when it started
  uint8_t cursor_row;    // from 0
  uint8_t cursor_column;
  uint8_t video_mode;
  uint8_t key_waiting;
  uint8_t exit_code;
  uint8_t termination_type;  // 0: INT 21h AH = 4Ch
};

static_assert(sizeof(RunReport) == 4024);

}  // namespace testing_support
