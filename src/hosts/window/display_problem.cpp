/*
 * Tests the X server directly, or failing a DISPLAY goes by the Wayland variables, to turn SDL's
 * failure into a more specific message.
 */
#include "hosts/window/display_problem.h"

#include <X11/Xlib.h>

#include <cstdlib>

namespace hosts {

namespace {
std::string Variable(const char* name) {
  const char* value = std::getenv(name);
  // Unset and set-but-empty come out alike, as an empty string.
  return value ? value : "";
}
}  // namespace

std::string DisplayProblem(const std::string& sdl_error) {
  const std::string x11 = Variable("DISPLAY"), wayland = Variable("WAYLAND_DISPLAY");
  if (x11.empty() && wayland.empty()) return "DISPLAY and WAYLAND_DISPLAY are not set";
  if (!x11.empty()) {
    // DISPLAY goes first; if its server answers, SDL's own error stands and Wayland is not
    // considered.
    Display* display = XOpenDisplay(x11.c_str());
    if (!display) return "cannot reach the X server at DISPLAY=" + x11;
    XCloseDisplay(display);
    return sdl_error;
  }
  if (Variable("XDG_RUNTIME_DIR").empty())
    return "XDG_RUNTIME_DIR is not set, so the Wayland compositor at WAYLAND_DISPLAY=" + wayland +
           " cannot be reached (and DISPLAY is not set)";
  return "cannot reach the Wayland compositor at WAYLAND_DISPLAY=" + wayland + " (and DISPLAY is not set)";
}

}  // namespace hosts
