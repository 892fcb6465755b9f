// What a DOS program of this project supplies: its body, run after the
// start-up (startup.S, program_start.cpp). It ends through INT 21h, AH = 4Ch.
#pragma once

extern "C" [[noreturn]] void ProgramMain();
