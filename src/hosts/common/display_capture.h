// Turns the software PC's display state into pictures: the graphics mode
// through the DAC, the text mode through its 16 colours and the ROM font.
#pragma once

#include <string>

#include "hosts/common/image.h"
#include "platform/pc/machine.h"

namespace hosts {

// 320 x 200, video memory as indices, the DAC as palette.
IndexedImage CaptureGraphics(const pc::Machine& machine);

// 80 x 25 cells of 8 x 16 pixels (640 x 400): each 8x8 glyph row shown
// twice; indices are the text colours 0-15, the palette their DAC colours.
IndexedImage RenderTextScreen(const pc::Machine& machine);

// Whichever of the two the current mode shows.
IndexedImage CaptureDisplay(const pc::Machine& machine);

// 25 lines, trailing blanks removed, each ending in '\n'.
std::string TextScreenAsText(const pc::TextScreen& screen);

}  // namespace hosts
