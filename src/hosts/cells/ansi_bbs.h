// What terminals of bulletin-board callers take: code page 437 text and
// the 16 colours set as ANSI.SYS sets them.
#pragma once

#include <optional>
#include <string>

#include "hosts/cells/terminal_charset.h"

namespace hosts {

// Code page 437, whose upper half block is DFh: box drawing, accented
// letters and the rest each as their byte.
inline constexpr TerminalCharset kCodePage437{false, 0xDF, true};

// A foreground and a background, each one of the 16 ANSI colours (0-7,
// 8-15 the bright ones).
struct BbsAttribute {
  int foreground = 7, background = 0;
  bool operator==(const BbsAttribute&) const = default;
};

// From terminal colours at depth 16 or 8; kDefaultColour is light grey on
// black, as after a reset.
BbsAttribute BbsColours(uint32_t foreground, uint32_t background);

// One SGR sequence that takes the terminal from `from` (unknown: none) to
// `to`, nothing when they are the same. Bright foregrounds are bold (1), bright backgrounds blink (5); as
// only a reset (0) takes those away, one that must go starts the sequence
// with 0 and sets everything again.
void AppendBbsColours(std::string& out, const std::optional<BbsAttribute>& from, const BbsAttribute& to);

}  // namespace hosts
