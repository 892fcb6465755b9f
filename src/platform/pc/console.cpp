/*
 * Keeps a text window and a current attribute on the machine's text screen, with ConsoleWrite and
 * ConsoleLineEnd moving the cursor inside that window. Both go through NewLine, which scrolls the
 * window's own cells once the cursor stands on the bottom row. Each public call settles the
 * machine before it changes anything, directly or through SetVideoMode, so an observer sees the
 * completed frame without the new output.
 */
#include "platform/pc/console.h"

namespace pc {

namespace {
void WholeScreenWindow(Console& console) {
  console.window_left = 0;
  console.window_top = 0;
  console.window_right = kTextColumns - 1;
  console.window_bottom = kTextRows - 1;
}

// Rows are copied from the top down, so each one is read before it is overwritten. In a window one
// row high nothing is copied and the row is just blanked.
void ScrollWindowUp(Machine& machine) {
  const Console& c = machine.ConsoleState();
  TextScreen& screen = machine.Text();
  for (int row = c.window_top; row < c.window_bottom; ++row)
    for (int column = c.window_left; column <= c.window_right; ++column)
      screen.At(row, column) = screen.At(row + 1, column);
  for (int column = c.window_left; column <= c.window_right; ++column)
    screen.At(c.window_bottom, column) = TextCell{' ', c.current_attribute};
}

void NewLine(Machine& machine) {
  const Console& c = machine.ConsoleState();
  TextScreen& screen = machine.Text();
  screen.cursor_column = c.window_left;
  if (screen.cursor_row < c.window_bottom)
    ++screen.cursor_row;
  else
    ScrollWindowUp(machine);
}

void PutCharacter(Machine& machine, char character) {
  const Console& c = machine.ConsoleState();
  TextScreen& screen = machine.Text();
  screen.At(screen.cursor_row, screen.cursor_column) = TextCell{uint8_t(character), c.current_attribute};
  // The wrap comes as soon as the last column is filled, so the cursor never rests outside the
  // window. Filling the bottom row to its end therefore scrolls at once.
  if (++screen.cursor_column > c.window_right) NewLine(machine);
}
}  // namespace

void ConsoleStartUp(Machine& machine) {
  machine.Settle();
  if (!machine.InTextMode()) machine.SetVideoMode(0x03);
  Console& c = machine.ConsoleState();
  const TextScreen& screen = machine.Text();
  // Read after any mode set, so this is the attribute on the screen now in use; the mask drops bit
  // 7.
  c.normal_attribute = screen.At(screen.cursor_row, screen.cursor_column).attribute & 0x7F;
  c.current_attribute = c.normal_attribute;
  WholeScreenWindow(c);
  c.break_checking = true;
}

void ConsoleTextMode3(Machine& machine) {
  machine.SetVideoMode(0x03);
  Console& c = machine.ConsoleState();
  WholeScreenWindow(c);
  c.current_attribute = c.normal_attribute;
}

void ConsoleTextBackground(Machine& machine, uint8_t colour) {
  machine.Settle();
  Console& c = machine.ConsoleState();
  // Replaces bits 4-6 only: 0x07 with colour 1 becomes 0x17.
  c.current_attribute = uint8_t((c.current_attribute & 0x8F) | ((colour & 7) << 4));
}

void ConsoleTextColor(Machine& machine, uint8_t colour) {
  machine.Settle();
  Console& c = machine.ConsoleState();
  // Keeps the background bits and clears bit 7: 0x17 with colour 14 becomes 0x1E.
  c.current_attribute = uint8_t((c.current_attribute & 0x70) | (colour & 0x0F));
}

void ConsoleClearScreen(Machine& machine) {
  machine.Settle();
  const Console& c = machine.ConsoleState();
  TextScreen& screen = machine.Text();
  for (int row = c.window_top; row <= c.window_bottom; ++row)
    for (int column = c.window_left; column <= c.window_right; ++column)
      screen.At(row, column) = TextCell{' ', c.current_attribute};
  screen.cursor_row = c.window_top;
  screen.cursor_column = c.window_left;
}

void ConsoleWrite(Machine& machine, const char* text, size_t length) {
  machine.Settle();
  for (size_t i = 0; i < length; ++i) PutCharacter(machine, text[i]);
}

LineEndResult ConsoleLineEnd(Machine& machine) {
  machine.Settle();
  NewLine(machine);
  // The new line is already made when a break is reported. With checking off, a break stays
  // pending; once taken it is cleared, so it ends only one line.
  if (!machine.ConsoleState().break_checking || !machine.Keyboard().BreakPending()) return LineEndResult::kContinue;
  machine.Keyboard().ClearBreak();
  return LineEndResult::kBreak;
}

}  // namespace pc
