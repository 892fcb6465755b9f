// Everything the intro touches of the machine: BIOS video, VGA ports, the two
// 64000-byte frames, the ROM font, the keyboard, the console library, the
// heap, floating point and program exit.
//
// The intro's own code includes only this header and stays freestanding, so
// the same sources build for the software PC and for a real-mode DOS program.
// Each back end supplies, found through its include path, "frame_access.h"
// with the definition of `Frame` and the inline frame accessors, and
// "floating_point.h" with the inline Sine, Cosine and RoundToNearest.
#pragma once

#include <stdint.h>

#include "floating_point.h"
#include "frame_access.h"

namespace platform {

// --- Frames -----------------------------------------------------------------
// A frame is 64000 bytes, 320 per row. The intro never keeps a raw pointer
// into one: it keeps a `Frame` (a pointer on the software PC, a segment on
// DOS) and goes through the accessors of frame_access.h:
//
//   void     PokeByte(Frame f, uint16_t offset, uint8_t value);
//   uint8_t  PeekByte(Frame f, uint16_t offset);
//   void     CopyDwords(Frame dst, Frame src, uint16_t offset, uint16_t count);
//   void     FillWords(Frame f, uint16_t offset, uint16_t count, uint16_t value);
//
// CopyDwords moves `count` four-byte units from src to dst at the same
// offset, ascending; FillWords stores `count` two-byte units.
//
//   class FrameWriter {
//     FrameWriter(Frame f, uint16_t base);
//     void Byte(uint16_t displacement, uint8_t value) const;
//     void Word(uint16_t displacement, uint16_t value) const;   // low byte first
//     void Dword(uint16_t displacement, uint32_t value) const;  // lowest byte first
//   };
//
// Stores at offset base + displacement of one frame, for straight-line
// drawing code; the frame is selected once, at construction. Only one
// writer is in use at a time.

// Graphics memory of mode 13h (segment A000h).
Frame VideoMemory();

// The run-time heap's one 64000-byte block. On failure the run-time reports
// its heap-overflow error (HeapOverflowError); it never returns then.
Frame AllocateFrame();

// --- BIOS video and VGA ports -----------------------------------------------
inline constexpr uint16_t kDacReadIndexPort = 0x3C7;
inline constexpr uint16_t kDacWriteIndexPort = 0x3C8;
inline constexpr uint16_t kDacDataPort = 0x3C9;
inline constexpr uint16_t kInputStatus1Port = 0x3DA;
inline constexpr uint8_t kVerticalRetraceBit = 0x08;

inline constexpr uint8_t kGraphicsMode = 0x13;
inline constexpr uint8_t kTextMode = 0x03;

// INT 10h, AH = 00h: clears the screen and loads the mode's default colours.
void SetVideoMode(uint8_t mode);

void OutPort(uint16_t port, uint8_t value);
uint8_t InPort(uint16_t port);

// --- ROM BIOS 8x8 character set (F000:FA6E) ---------------------------------
// Glyph row `row` (0 = top) of character `code` (0-127); bit 7 is leftmost.
uint8_t RomFontByte(uint8_t code, uint8_t row);

// --- Console library ----------------------------------------------------------
// Start-up: text mode 3 unless already in a text mode, the attribute under
// the cursor (blink cleared) as the normal attribute, whole-screen window,
// delay calibration, Ctrl-Break checking on.
void ConsoleStartUp();
// Text mode 3 through the console library: BIOS mode set, then the whole
// screen as window and the normal attribute as current attribute.
void ConsoleTextMode3();
void ConsoleTextBackground(uint8_t colour);
void ConsoleTextColor(uint8_t colour);
void ConsoleClearScreen();
// Writes `length` characters at the cursor with the current attribute.
void ConsoleWrite(const char* text, uint8_t length);
// Carriage return and line feed. A pending Ctrl-Break is acted on here
// (BreakExit).
void ConsoleLineEnd();
// True while a key waits in the BIOS keyboard buffer (or a Ctrl-Break is
// pending); never consumes the key.
bool KeyAvailable();
// Busy wait of about `ms` milliseconds; 0 returns at once.
void Delay(uint16_t ms);

// --- Floating point -----------------------------------------------------------
// 80-bit extended precision where the processor has it. WebAssembly and
// AArch64 have no x87; there long double is software arithmetic many times
// slower (128-bit on AArch64), and double gives the same integers for every
// angle the intro computes.
#if defined(__wasm__) || defined(__aarch64__)
using Real = double;
#else
using Real = long double;
#endif

// Round to nearest, ties to even, with a 64-bit significand.
void FloatingPointStartUp();
Real Sine(Real x);
Real Cosine(Real x);
// Rounds to the nearest integer, a halfway value going to the even one.
int32_t RoundToNearest(Real x);

// --- DOS -----------------------------------------------------------------------
// DOS standard output (INT 21h): only the run-time's own error reports.
void WriteStandardOutput(const char* text, uint8_t length);

// Terminate with a return code (INT 21h, AH = 4Ch).
[[noreturn]] void EndProgram(uint8_t exit_code);

// --- The run-time's error exits (run_time.cpp, over every back end) --------
// "Runtime error 203: heap overflow" and a line end on standard output,
// then exit code 203.
[[noreturn]] void HeapOverflowError();
// "^C" and a line end at the console, then exit code 255.
[[noreturn]] void BreakExit();

}  // namespace platform
