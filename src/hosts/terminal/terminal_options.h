// The terminal host's command line.
#pragma once

#include <cstdint>
#include <optional>

#include "hosts/cells/terminal_colours.h"
#include "hosts/run/cli_app.h"
#include "hosts/run/named_values.h"
#include "hosts/run/run_description.h"

namespace hosts {

enum class TerminalGraphics {
  kAuto,    // sixel where the terminal reports it (not inside tmux), else blocks
  kBlocks,  // half blocks
  kSixel,   // sixel images, pixel for pixel
};

inline constexpr NamedValue<TerminalGraphics> kGraphicsNames[] = {{"blocks", TerminalGraphics::kBlocks},
                                                                  {"sixel", TerminalGraphics::kSixel}};
inline constexpr NamedValue<ColourDepth> kColourDepthNames[] = {
    {"16", ColourDepth::k16}, {"256", ColourDepth::k256}, {"truecolor", ColourDepth::kTrueColour}};

struct TerminalOptions {
  TerminalGraphics graphics = TerminalGraphics::kAuto;
  std::optional<ColourDepth> colours;  // unset: from TERM and COLORTERM
  int pictures_per_second = 35;
  // After this frame the picture is drawn and the intro waits for a byte on
  // standard input, which is then typed as usual (AddPauseOption).
  std::optional<uint32_t> pause_after;
  // Keys come from the terminal: no key is scheduled unless asked for, and
  // a scheduled key or Ctrl-Break puts the run on the virtual clock.
  RunDescription run;
};

inline bool OnVirtualClock(const TerminalOptions& options) { return Scheduled(options.run); }

inline constexpr const char* kTerminalGroup = "Terminal options";

// All but the run's (AddRunOptions) and the pause (AddPauseOption). Adds what the keys do in
// the terminal to the help's closing notes.
void AddTerminalOptions(CLI::App& app, TerminalOptions& options);

}  // namespace hosts
