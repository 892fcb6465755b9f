/*
 * Copies the text screen straight from memory and asks the BIOS for the cursor, the mode and a
 * waiting key, without changing them.
 */
#include "programs/machine_report.h"

#include "frame_access.h"
#include "interrupt_call.h"

namespace testing_support {

void ReadMachine(RunReport& report) {
  for (uint16_t i = 0; i < sizeof(report.text_screen); ++i) report.text_screen[i] = platform::PeekByte(0xB800, i);
  dos::Registers cursor;
  cursor.ax = 0x0300;
  dos::CallVideoBios(&cursor);
  report.cursor_row = uint8_t(cursor.dx >> 8);
  report.cursor_column = uint8_t(cursor.dx);
  dos::Registers mode;
  mode.ax = 0x0F00;
  dos::CallVideoBios(&mode);
  // Drops the column count in AH and the no-clear flag in bit 7.
  report.video_mode = uint8_t(mode.ax & 0x7F);
  dos::Registers key;
  key.ax = 0x0100;  // looks only: the key stays
  dos::CallKeyboardBios(&key);
  // A set zero flag means an empty buffer.
  report.key_waiting = (key.flags & dos::kZeroFlag) == 0;
  report.waiting_key = report.key_waiting ? key.ax : 0;
}

}  // namespace testing_support
