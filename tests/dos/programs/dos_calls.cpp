/*
 * Passes each request to DOS through INT 21h, with the function number in AH, and takes the answer
 * from the returned registers. CallOrExit turns a set carry flag into the end of the program,
 * while ExecProgram and ChildReturnCode leave the outcome to the caller. A redirection is a pair:
 * the handle RedirectStandardOutput returns must go to RestoreStandardOutput, which closes it.
 */
#include "programs/dos_calls.h"

#include "frame_access.h"
#include "interrupt_call.h"

namespace testing_support {

namespace {
using dos::Registers;

Registers Call(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  Registers r;
  r.ax = ax;
  r.bx = bx;
  r.cx = cx;
  r.dx = dx;
  dos::CallDos(&r);
  return r;
}

uint16_t CallOrExit(uint16_t ax, uint16_t bx = 0, uint16_t cx = 0, uint16_t dx = 0) {
  const Registers r = Call(ax, bx, cx, dx);
  if (r.Carry()) Exit(1);
  return r.ax;
}

constexpr uint16_t kStandardOutput = 1;

struct ExecParameters {
  uint16_t environment;
  uint16_t tail_offset, tail_segment;
  uint16_t fcb1_offset, fcb1_segment;
  uint16_t fcb2_offset, fcb2_segment;
};

const uint8_t kEmptyTail[] = {0, 0x0D};
}  // namespace

void Exit(uint8_t code) {
  Call(uint16_t(0x4C00 | code));
  __builtin_unreachable();
}

uint16_t CreateFile(const char* path) { return CallOrExit(0x3C00, 0, 0, dos::Offset(path)); }

void WriteFile(uint16_t file, const void* data, uint16_t length) {
  WriteFarFile(file, dos::DataSegment(), dos::Offset(data), length);
}

void WriteFarFile(uint16_t file, uint16_t segment, uint16_t offset, uint16_t length) {
  Registers r;
  r.ax = 0x4000;
  r.bx = file;
  r.cx = length;
  r.ds = segment;
  r.dx = offset;
  dos::CallDos(&r);
  // On a full disk DOS leaves carry clear and returns a smaller count in AX, so the count is
  // compared too.
  if (r.Carry() || r.ax != length) Exit(1);
}

void CloseFile(uint16_t file) { CallOrExit(0x3E00, file); }

uint32_t FileSize(const char* path) {
  const uint16_t file = CallOrExit(0x3D00, 0, 0, dos::Offset(path));
  const Registers end = Call(0x4202, file);  // move to the end, offset 0
  CloseFile(file);
  if (end.Carry()) Exit(1);
  // DOS returns the position in DX:AX: 70000 bytes give DX = 1 and AX = 4464.
  return uint32_t(end.dx) << 16 | end.ax;
}

uint16_t RedirectStandardOutput(uint16_t file) {
  // Duplicated first, because 46h closes handle 1 before pointing it at the file.
  const uint16_t saved = CallOrExit(0x4500, kStandardOutput);
  CallOrExit(0x4600, file, kStandardOutput);
  return saved;
}

void RestoreStandardOutput(uint16_t saved) {
  CallOrExit(0x4600, saved, kStandardOutput);
  CloseFile(saved);
}

uint16_t ExecProgram(const char* path) {
  const uint16_t segment = dos::DataSegment();
  // 0x5C and 0x6C are the default FCBs in the PSP, which shares the data segment of a .COM
  // program.
  const ExecParameters parameters = {0, dos::Offset(kEmptyTail), segment, 0x5C, segment, 0x6C, segment};
  Registers r;
  r.ax = 0x4B00;
  r.dx = dos::Offset(path);
  r.bx = dos::Offset(&parameters);
  dos::CallDos(&r);
  return r.Carry() ? r.ax : 0;
}

uint16_t ChildReturnCode() { return Call(0x4D00).ax; }

// The BIOS's tick count at 0040:006C, read again if the timer moved its high
// word in between.
uint32_t TimerTicks() {
  // Should the low word wrap from FFFFh after high was read as 1, the pair would read 10000h
  // instead of 20000h; the second look at high finds 2 and repeats the loop.
  uint16_t high, low;
  do {
    high = platform::PeekWord(0x0040, 0x006E);
    low = platform::PeekWord(0x0040, 0x006C);
  } while (high != platform::PeekWord(0x0040, 0x006E));
  return uint32_t(high) << 16 | low;
}

}  // namespace testing_support
