/*
 * Drives the program from start-up to exit in one pass that does not return. SetupScreen leaves
 * the picture decoded behind a black DAC, with its colours kept in TargetPalette, and RunIntro
 * then raises the DAC toward them one step per frame. Both frame-paced fades take 64 steps, enough
 * for a 6-bit channel to cross its full range of 63.
 */
#include "intro/intro_sequence.h"

#include "effects/ball_swarm.h"
#include "effects/dot_scroller.h"
#include "effects/frame_step.h"
#include "intro/closing_screen.h"
#include "intro/message_guard.h"
#include "palette/fades.h"
#include "picture/picture.h"
#include "platform/exit_status.h"
#include "platform/platform.h"

namespace intro {

palette::Palette TargetPalette;

namespace {
void StartUp() {
  platform::FloatingPointStartUp();
  platform::ConsoleStartUp();
  palette::InitPalette();
}
}  // namespace

void AssignPathParameters() {
  effects::AmpX1 = 60;
  effects::AmpY1 = 25;
  effects::DivX1 = 6;
  effects::DivY1 = 4;
  effects::AmpX2 = 53;
  effects::AmpY2 = 20;
  effects::DivX2 = 12;
  effects::DivY2 = 6;
}

void SetGraphicsMode() { platform::SetVideoMode(platform::kGraphicsMode); }

void SetupScreen() {
  SetGraphicsMode();
  effects::InitBalls();
  AssignPathParameters();
  effects::AllocateBackBuffer();
  picture::LoadPicturePalette();
  // Read back from the DAC, so the goals are on its 6-bit scale; this must come before BlackOut
  // zeroes the entries.
  palette::ReadPalette(TargetPalette);
  palette::BlackOut();
  picture::DecodePicture();
}

void RunIntro() {
  StartUp();
  GuardScrollMessage();
  palette::FadeOut(10);
  SetupScreen();
  effects::InitScroller();
  effects::RenderFrame();
  for (int16_t step = 0; step <= 63; ++step) {
    palette::FadeInStep(TargetPalette, 1, 1, 1);
    effects::RenderFrame();
  }
  do {
    effects::RenderFrame();
  } while (!platform::KeyAvailable());
  for (int16_t step = 0; step <= 63; ++step) {
    palette::FadeToColorStep(0, 0, 0);
    effects::RenderFrame();
  }
  platform::ConsoleTextMode3();
  ShowCredits();
  platform::EndProgram(exit_status::kNormal);
}

}  // namespace intro
