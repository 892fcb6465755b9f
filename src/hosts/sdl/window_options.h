// The window host's command line.
#pragma once

#include <string>
#include <vector>

namespace hosts {

// Who scales the picture to the window: the graphics hardware through
// SDL's renderer, or the CPU into the window's own pixels. By default the
// CPU when there is no graphics hardware or the renderer would only be a
// software rasteriser anyway.
enum class Scaling { kAuto, kGpu, kCpu };

struct WindowOptions {
  bool start_fullscreen = false;
  bool integer_scale = false;  // whole-number pixel blocks only
  bool exit_at_end = false;    // close as soon as the program has ended
  bool stats = false;          // timing figures on stderr at the end
  Scaling scaling = Scaling::kAuto;
};

struct WindowParseOutcome {
  WindowOptions options;
  std::string error;  // one line, naming the bad option; empty when fine
};

// Parses the options that follow the host selection (--window/--fullscreen
// are host flags and are not part of `args`).
WindowParseOutcome ParseWindowOptions(const std::vector<std::string>& args);

}  // namespace hosts
