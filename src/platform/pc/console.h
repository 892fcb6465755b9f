// The console library of the software PC: a window on the text screen, a
// current attribute, line ends with Ctrl-Break checking, over the BIOS
// text mode of the machine.
#pragma once

#include <cstdint>

#include "platform/pc/machine.h"

namespace pc {

// The outcome of a line end: whether it took a pending Ctrl-Break, which
// the run-time then acts on.
enum class LineEndResult { kContinue, kBreak };

void ConsoleStartUp(Machine& machine);
void ConsoleTextMode3(Machine& machine);
void ConsoleTextBackground(Machine& machine, uint8_t colour);
void ConsoleTextColor(Machine& machine, uint8_t colour);
void ConsoleClearScreen(Machine& machine);
void ConsoleWrite(Machine& machine, const char* text, size_t length);
LineEndResult ConsoleLineEnd(Machine& machine);

}  // namespace pc
