// What TESTRUN.COM sets up before it starts the intro, and takes back after.
#pragma once

#include <stdint.h>

namespace testing_support {

// Blinking yellow on blue into the cell under the cursor.
void MarkCellUnderCursor();
void EnterGraphicsMode();
void PutKeyInBuffer();

// Takes the largest free block and frees all of it but `left_paragraphs`,
// into which DOS then loads the intro. Returns the block it holds.
uint16_t HoldBackMemory(uint16_t left_paragraphs);
void ReleaseMemory(uint16_t block);

// Ctrl-Break as the BIOS raises it, a few timer ticks later (timer_break.S),
// leaving its zero word in the keyboard buffer or not.
void ArmCtrlBreak(bool leaves_word);
void DisarmCtrlBreak();

}  // namespace testing_support
