// The 80 x 25 text screen as a VGA shows it in its colour text modes:
// 9 x 16 pixel cells (720 x 400), the 8 x 16 text font, the attribute's
// blink bit blinking the character, and an underline cursor. Plain C++
// with no library behind it, so that every host can draw with it.
#pragma once

#include <array>
#include <cstdint>

#include "hosts/display/image.h"
#include "platform/pc/dac.h"
#include "platform/pc/text_screen.h"

namespace hosts {

inline constexpr int kTextCellWidth = 9;
inline constexpr int kTextCellHeight = 16;
inline constexpr int kTextScreenWidth = pc::kTextColumns * kTextCellWidth;  // 720
inline constexpr int kTextScreenHeight = pc::kTextRows * kTextCellHeight;   // 400

// Both blinks count display refreshes and show their "on" half first:
// blinking characters 16 refreshes on, 16 off; the cursor 8 on, 8 off.
inline constexpr uint64_t kCharacterBlinkRefreshes = 32;
inline constexpr uint64_t kCursorBlinkRefreshes = 16;
// The cursor underlines its cell on these scan lines (the CRTC's cursor
// start and end, 0Dh and 0Eh, as the BIOS sets them for mode 3), over the
// character's eight columns: the ninth is the attribute controller's.
inline constexpr int kCursorFirstLine = 13;
inline constexpr int kCursorLastLine = 14;
inline constexpr int kCursorWidth = 8;

// The phase a still picture shows (--text-png, screenshots): both "on".
inline constexpr uint64_t kStillRefresh = 0;

bool CharacterBlinkOn(uint64_t refresh);
bool CursorOn(uint64_t refresh);

// Scan line `line` (0-15) of the text font's glyph `code`, bit 7 leftmost.
uint8_t TextFontRow(uint8_t code, int line);

// The line-drawing characters C0h-DFh carry their eighth column into the
// ninth so that horizontal lines run on across cells; all others leave it
// in the background colour.
bool RepeatsEighthColumn(uint8_t code);

// Writes kTextScreenWidth x kTextScreenHeight text colours 0-15 to `out`,
// top row first. `refresh` counts the display refreshes since the mode set
// and picks the blink phases. Blink is enabled, as the BIOS leaves it:
// bit 7 blinks the foreground and the background is bits 4-6 only.
void RenderTextCells(const pc::TextScreen& screen, uint64_t refresh, uint8_t* out);

// The 16 text colours as the attribute controller's default mapping picks
// them from the DAC.
std::array<Rgb8, 16> TextColours(const pc::DacColours& dac);

}  // namespace hosts
