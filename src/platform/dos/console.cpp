// The console library: characters and attributes go straight into the text
// screen at B800h, the cursor lives in the BIOS (INT 10h).
#include "ctrl_break.h"
#include "delay.h"
#include "interrupt_call.h"
#include "platform/back_end.h"
#include "platform/platform.h"

namespace platform {

namespace {
constexpr Frame kTextMemory = 0xB800;
constexpr uint8_t kColumns = 80;
constexpr uint8_t kRows = 25;
constexpr uint8_t kBlinkBit = 0x80;

uint8_t normal_attribute;
uint8_t current_attribute;

struct Cursor {
  uint8_t row;
  uint8_t column;
};

Cursor ReadCursor() {
  dos::Registers r;
  r.ax = 0x0300;
  dos::CallVideoBios(&r);
  // The BIOS returns the row in DH and the column in DL; BH, zero by default, selects page 0.
  return Cursor{uint8_t(r.dx >> 8), uint8_t(r.dx)};
}

void MoveCursor(Cursor cursor) {
  dos::Registers r;
  r.ax = 0x0200;
  r.dx = uint16_t(cursor.row << 8 | cursor.column);
  dos::CallVideoBios(&r);
}

bool InTextMode() {
  dos::Registers r;
  r.ax = 0x0F00;
  dos::CallVideoBios(&r);
  const uint8_t mode = r.ax & 0x7F;  // bit 7: the last mode set kept the screen
  // Modes 0 to 3 are the colour-adapter text modes, and 7 is monochrome text.
  return mode <= 3 || mode == 7;
}

uint8_t AttributeUnderCursor() {
  dos::Registers r;
  r.ax = 0x0800;
  dos::CallVideoBios(&r);
  return uint8_t(r.ax >> 8);
}

void ScrollScreenUp() {
  dos::Registers r;
  r.ax = 0x0601;
  r.bx = uint16_t(current_attribute << 8);
  // CX stays 0, so the window runs from the top left corner to row 24, column 79; BH colours the
  // blank line that comes in.
  r.dx = uint16_t((kRows - 1) << 8 | (kColumns - 1));
  dos::CallVideoBios(&r);
}

// On the last row the cursor stays where it is and the screen moves up under it.
void NewLine(Cursor& cursor) {
  cursor.column = 0;
  if (cursor.row < kRows - 1)
    ++cursor.row;
  else
    ScrollScreenUp();
}

void PutCharacter(Cursor& cursor, char character) {
  // A cell is two bytes, character then attribute: row 1, column 2 starts at 2 * (80 + 2) = 164.
  const uint16_t cell = uint16_t(2 * (cursor.row * kColumns + cursor.column));
  PokeByte(kTextMemory, cell, uint8_t(character));
  PokeByte(kTextMemory, uint16_t(cell + 1), current_attribute);
  if (++cursor.column == kColumns) NewLine(cursor);
}
}  // namespace

void ConsoleStartUp() {
  if (!InTextMode()) SetVideoMode(kTextMode);
  // Read only after a text mode is certain, since the byte is then a text attribute; blinking is
  // dropped.
  normal_attribute = AttributeUnderCursor() & ~kBlinkBit;
  current_attribute = normal_attribute;
  dos::CalibrateDelay();
  dos::InstallBreakHandler();
}

void ConsoleTextMode3() {
  SetVideoMode(kTextMode);
  current_attribute = normal_attribute;
}

void ConsoleTextBackground(uint8_t colour) {
  // Keeps the foreground and the blink bit; the background has three bits, so colour 1 turns 07h
  // into 17h.
  current_attribute = uint8_t((current_attribute & 0x8F) | ((colour & 7) << 4));
}

// Keeps the background but clears the blink bit: colour 15 turns 17h into 1Fh.
void ConsoleTextColor(uint8_t colour) { current_attribute = uint8_t((current_attribute & 0x70) | (colour & 0x0F)); }

void ConsoleClearScreen() {
  FillWords(kTextMemory, 0, kColumns * kRows, uint16_t(current_attribute << 8 | ' '));
  MoveCursor(Cursor{0, 0});
}

// The cursor is fetched once and stored once, around the whole text. Control characters are not
// interpreted but stored as cells like the rest.
void ConsoleWrite(const char* text, uint8_t length) {
  Cursor cursor = ReadCursor();
  for (uint8_t i = 0; i < length; ++i) PutCharacter(cursor, text[i]);
  MoveCursor(cursor);
}

bool back_end::ConsoleNewLine() {
  Cursor cursor = ReadCursor();
  NewLine(cursor);
  MoveCursor(cursor);
  const bool break_pending = dos::BreakPending();
  if (break_pending) dos::ClearBreak();
  return break_pending;
}

}  // namespace platform
