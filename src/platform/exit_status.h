// Every exit status the program and its hosts end with, in one place: the
// intro's own, the run-time's, the DOS start-up's and the intro command's.
// The start-up is assembly, so its status is a macro as well.
#pragma once

// DOS's "insufficient memory": the .COM's segment cannot hold the program.
#define INTRO_EXIT_NO_MEMORY 8

#ifndef __ASSEMBLER__
#include <stdint.h>

namespace exit_status {

// The intro, on every machine.
inline constexpr uint8_t kNormal = 0;
inline constexpr uint8_t kMessageAltered = 4;  // the scroller message was altered
inline constexpr uint8_t kNoMemory = INTRO_EXIT_NO_MEMORY;
inline constexpr uint8_t kHeapOverflow = 203;  // the heap cannot supply the frame buffer
inline constexpr uint8_t kBreak = 255;         // Ctrl-Break

// The intro command, around the intro's own status, which it hands on.
inline constexpr uint8_t kOutputFailed = 1;    // an output file could not be written
inline constexpr uint8_t kBadCommandLine = 2;  // one line on stderr names the bad option
inline constexpr uint8_t kNoWindow = 3;        // --window or --fullscreen could not open one
inline constexpr uint8_t kNoTerminal = 3;      // --terminal without a terminal on standard output
inline constexpr uint8_t kNoRecorder = 3;      // the recorder's module is missing or cannot be loaded
inline constexpr uint8_t kDisplayLost = 5;     // the X display connection was lost (server gone, xkill)
inline constexpr uint8_t kWindowClosed = 7;    // the window closed before the intro ended
inline constexpr uint8_t kConnectionLost = 6;  // the door's caller hung up or the connection broke

// Ended by signal `signal` (SIGINT, SIGTERM, SIGHUP), as a shell reports it;
// 130, SIGINT's, means nothing else.
inline constexpr int kSignalledBase = 128;
constexpr int Signalled(int signal) { return kSignalledBase + signal; }

// Every status above once, in increasing order, kSignalledBase standing for
// all of 128 + N: what the table in docs/options.md lists, row for row.
inline constexpr int kEveryStatus[] = {kNormal,         kOutputFailed,  kBadCommandLine, kNoWindow,
                                       kMessageAltered, kDisplayLost,   kConnectionLost, kWindowClosed,
                                       kNoMemory,       kSignalledBase, kHeapOverflow,   kBreak};
static_assert(kNoTerminal == kNoWindow && kNoRecorder == kNoWindow);

}  // namespace exit_status
#endif
