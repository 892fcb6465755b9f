// The DOS services the test programs use, each a thin INT 21h call. Any
// failure ends the program with exit code 1: the host test then finds no
// report.
#pragma once

#include <stdint.h>

namespace testing_support {

[[noreturn]] void Exit(uint8_t code);

uint16_t CreateFile(const char* path);
void WriteFile(uint16_t file, const void* data, uint16_t length);
void WriteFarFile(uint16_t file, uint16_t segment, uint16_t offset, uint16_t length);
void CloseFile(uint16_t file);
uint32_t FileSize(const char* path);

// Points standard output (handle 1) at `file`; returns a handle to what it
// was, for RestoreStandardOutput.
uint16_t RedirectStandardOutput(uint16_t file);
void RestoreStandardOutput(uint16_t saved);

// INT 21h AH = 4Bh with an empty command tail and the caller's environment;
// returns DOS's error, 0 once the program has run and ended.
uint16_t ExecProgram(const char* path);
// INT 21h AH = 4Dh: exit code in the low byte, termination type in the high.
uint16_t ChildReturnCode();

uint32_t TimerTicks();

}  // namespace testing_support
