#include "intro/closing_screen.h"

#include "assets/credits.h"
#include "platform/platform.h"

namespace intro {

namespace {
void WriteLine(const assets::CreditLine& line) {
  platform::ConsoleWrite(line.text, line.length);
  platform::ConsoleLineEnd();
}
}  // namespace

void ShowCredits() {
  platform::ConsoleTextBackground(0);
  platform::ConsoleClearScreen();
  platform::ConsoleTextColor(1);
  WriteLine(assets::kCreditAuthor);
  platform::ConsoleLineEnd();
  platform::ConsoleTextColor(15);
  WriteLine(assets::kCreditBoard);
  WriteLine(assets::kCreditOffer);
}

}  // namespace intro
