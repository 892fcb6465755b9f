// The terminal host's command line.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "hosts/headless/headless_options.h"
#include "hosts/terminal/terminal_colours.h"

namespace hosts {

enum class TerminalGraphics {
  kAuto,    // sixel where the terminal reports it (not inside tmux), else blocks
  kBlocks,  // half blocks
  kSixel,   // sixel images, pixel for pixel
};

struct TerminalOptions {
  TerminalGraphics graphics = TerminalGraphics::kAuto;
  std::optional<ColourDepth> colours;  // unset: from TERM and COLORTERM
  int pictures_per_second = 35;
  // After this frame the picture is drawn and the intro waits for a byte on
  // standard input, which is then typed as usual.
  std::optional<uint32_t> pause_after;
  // Of the headless options: the key and Ctrl-Break schedule (either puts
  // the run on the virtual clock), the start attribute, the heap failure.
  HeadlessOptions run;
};

inline bool OnVirtualClock(const TerminalOptions& options) {
  return options.run.key_after.has_value() || options.run.break_after.has_value();
}

struct TerminalParseOutcome {
  TerminalOptions options;
  std::string error;  // one line; empty when fine
};

// The options after --terminal.
TerminalParseOutcome ParseTerminalOptions(const std::vector<std::string>& args);

}  // namespace hosts
