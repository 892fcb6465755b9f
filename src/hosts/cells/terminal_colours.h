// The colours a terminal can be told: 24-bit, the 256-colour palette or the
// 16 ANSI colours, and the SGR codes that select them.
#pragma once

#include <cstdint>
#include <string>

#include "hosts/display/image.h"

namespace hosts {

// k8: the eight dark ANSI colours only, for backgrounds where bright ones
// cannot be had.
enum class ColourDepth { k8, k16, k256, kTrueColour };

// From the environment: 16 colours on the Linux console (TERM=linux),
// 24-bit where COLORTERM says truecolor or 24bit, else 256.
ColourDepth DetectColourDepth(const char* term, const char* colorterm);

// Why the terminal TERM names (nullptr when unset) cannot show the intro,
// or "": one without cursor addressing (dumb, unset), or without colours
// (the VT family, monochrome entries) unless `colours_given` says it has.
std::string WhyTerminalCannotPlay(const char* term, bool colours_given);

// A colour as the terminal gets it at `depth`: 0xRRGGBB, or a palette
// index. kDefaultColour is the terminal's own foreground or background.
inline constexpr uint32_t kDefaultColour = 0xFF000000u;
uint32_t TerminalColour(const Rgb8& rgb, ColourDepth depth);

// The parameters of one SGR (without ESC [ and m), e.g. "38;2;1;2;3".
void AppendForeground(std::string& out, uint32_t colour, ColourDepth depth);
void AppendBackground(std::string& out, uint32_t colour, ColourDepth depth);

}  // namespace hosts
