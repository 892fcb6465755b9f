// Turns the software PC's display state into pictures: the graphics mode
// through the DAC, the text mode through the text renderer.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/display/image.h"
#include "platform/pc/machine.h"

namespace hosts {

// The graphics mode's picture.
inline constexpr int kGraphicsWidth = 320, kGraphicsHeight = 200;

// kGraphicsWidth x kGraphicsHeight, video memory as indices, the DAC as
// palette.
IndexedImage CaptureGraphics(const pc::Machine& machine);

// 720 x 400 (80 x 25 cells of 9 x 16): indices are the text colours 0-15,
// the palette their DAC colours; `refresh` picks the blink phases.
IndexedImage RenderTextScreen(const pc::Machine& machine, uint64_t refresh);

// Whichever of the two the current mode shows.
IndexedImage CaptureDisplay(const pc::Machine& machine, uint64_t refresh);

// The refresh whose retrace starts at or last before `when`, counted from
// 0 at the mode set that began `schedule`.
uint64_t RefreshNumber(const pc::RetraceSchedule& schedule, pc::Picoseconds when);

// 25 lines, trailing blanks removed, each ending in '\n'.
std::string TextScreenAsText(const pc::TextScreen& screen);

}  // namespace hosts
