// What the effects should draw, worked out afresh from the formulas with the
// C library's long double sine, cosine and rounding, the ROM font and the
// message text, sharing nothing with the code under test.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/pc/machine.h"

namespace reference {

inline constexpr char kMessage[] =
    "    Call Vorlynx BBS      KaLiX MeMba BoaRd     YouR SkiZZO : GlimmeR     2 GiGZ of WarEZ OnlinE     Open 24h "
    "A Day     SpeeDZ up TO 28k8   ";
static_assert(sizeof(kMessage) - 1 == 140);
inline constexpr int kPassFrames = 1119;

// Screen row of the wave point of glyph row 1-8 at dot column 1-80.
int WaveY(int row, int column);

struct Position {
  int16_t x, y;
  bool operator==(const Position&) const = default;
};

// The two rounded terms that move with n = Phase + i.
Position MovingTerms(int16_t n);
// The two rounded terms of ball i (1-80) alone; the fourth uses Phase2 = 80.
Position SpreadTerms(int i);
// Ball i with n = Phase + i.
Position Ball(int16_t n, int i);

// The band of frame `frame` (counted from 1 after the scroller's set-up),
// drawn with the ball counter at `phase`, into a zeroed 64000-byte frame,
// the scroller running `message`: a pass of it lasts 8 x its length - 1
// frames.
void DrawFrame(uint32_t frame, int16_t phase, pc::FrameBytes& out, std::string_view message = kMessage);

}  // namespace reference
