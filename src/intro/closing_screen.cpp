#include "intro/closing_screen.h"

#include "assets/content.h"
#include "platform/platform.h"

namespace intro {

namespace {
void WriteLine(const assets::CreditLine& line) {
  // The console writes each character as its code page 437 glyph.
  platform::ConsoleWrite(line.text, line.length);
  // A line of all 80 columns has already taken the cursor to the next row.
  if (line.length < assets::kCreditColumns) platform::ConsoleLineEnd();
}
}  // namespace

void ShowCredits() {
  platform::ConsoleTextBackground(0);
  platform::ConsoleClearScreen();
  platform::ConsoleTextColor(1);
  const assets::CreditLine* lines = assets::ShownContent->credits;
  WriteLine(lines[0]);
  platform::ConsoleLineEnd();
  platform::ConsoleTextColor(15);
  WriteLine(lines[1]);
  WriteLine(lines[2]);
}

}  // namespace intro
