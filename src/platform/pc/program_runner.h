// Runs the intro on a software PC: makes the machine the one the platform
// interface reaches and returns the exit code the program ends with.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/pc/machine.h"

namespace pc {

using ProgramEntry = std::function<void()>;

// Runs `entry` until it ends the program; returns its exit code. One program
// runs at a time in a process.
uint8_t RunProgram(Machine& machine, const ProgramEntry& entry);

// The machine of the running program (for the platform back end).
Machine& CurrentMachine();

}  // namespace pc
