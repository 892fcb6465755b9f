// Whether the display under the window can refresh at a variable rate, as
// far as the window system says, and the window's request for it.
#pragma once

#include <SDL.h>

#include <optional>
#include <string>

namespace hosts {

struct VariableRefresh {
  std::optional<bool> capable;  // nullopt: the system does not say
  std::string source;           // what the answer rests on, or why there is none
};

// On X11: the RandR output property vrr_capable (the DRM connector's,
// which X drivers on KMS such as amdgpu and modesetting publish) of each
// output of the CRTC showing the window's centre, or of the primary output
// when no CRTC does. Yes only when every such output says 1; unknown when
// one publishes nothing. Elsewhere (Wayland, kmsdrm, Windows) always
// unknown: nothing there tells a program (variable_refresh_x11.cpp and
// variable_refresh_windows.cpp). A few round trips to the X server; call
// on SDL's thread.
VariableRefresh DetectVariableRefresh(SDL_Window* window);

// "yes (RandR vrr_capable on DP-1)", "no (RandR vrr_capable 0 on DP-1)",
// "unknown (...)".
std::string VariableRefreshText(const VariableRefresh& answer);

// On X11 sets the window's _VARIABLE_REFRESH property to 1: X drivers that
// can vary the refresh do so for a window that asks, while it is flipped
// to the screen in fullscreen. Nothing elsewhere: on Windows the driver's
// own settings decide.
void AskForVariableRefresh(SDL_Window* window);

}  // namespace hosts
