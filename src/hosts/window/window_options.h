// The window host's command line.
#pragma once

#include <string>
#include <vector>

#include "hosts/display/crt_look.h"
#include "hosts/display/refresh_picker.h"
#include "hosts/run/cli_app.h"
#include "hosts/run/command_line.h"
#include "hosts/run/named_values.h"

namespace hosts {

// Who draws the picture in the window, in either look: the graphics
// hardware through OpenGL's shaders, or the CPU into the window's own
// pixels. By default the CPU when there is no graphics hardware or OpenGL
// would only be a software rasteriser anyway.
enum class Scaling { kAuto, kGpu, kCpu };
inline constexpr NamedValue<Scaling> kScalingNames[] = {{"gpu", Scaling::kGpu}, {"cpu", Scaling::kCpu}};

struct WindowOptions {
  bool start_fullscreen = false;
  bool integer_scale = false;  // whole-number pixel blocks only
  bool exit_at_end = false;    // close as soon as the program has ended
  bool stats = false;          // timing figures on stderr at the end
  Scaling scaling = Scaling::kAuto;
  PresentMode present = PresentMode::kAuto;
  Look look = Look::kSharp;
};

inline constexpr const char* kWindowGroup = "Window options";

// All but start_fullscreen, which the host flag sets. Adds what the keys do
// in the window to the help's closing notes.
void AddWindowOptions(CLI::App& app, WindowOptions& options);

}  // namespace hosts
