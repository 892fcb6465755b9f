// What the window host needs of the window system under SDL, beyond what
// SDL itself says: on X11 (window_system_x11.cpp) Xlib's errors, the X
// events about the window and the video drivers to try; on Windows
// (window_system_windows.cpp) little, as SDL covers it there.
#pragma once

#include <SDL.h>

#include <string>

namespace hosts {

// When the window is the host picked by default, in --help's words.
extern const char* const kWindowByDefault;

// Why no desktop can be reached at all, for a host picked by default
// (X11: neither DISPLAY nor WAYLAND_DISPLAY is set); "" when one may be.
std::string DesktopUnreachable();

// Before SDL_Init: the hints and environment SDL's video needs here, and
// handlers for the window system's errors that would otherwise end the
// process (Xlib's). ReleaseWindowSystem() puts back what it replaced,
// when no window is had after all.
void PrepareWindowSystem();
void ReleaseWindowSystem();

// Whether the machine may have graphics hardware to draw with; false when
// any OpenGL could only rasterise in software, so that trying it would
// only cost its driver's loading.
bool MayHaveGraphicsHardware();

// Watches the application window for being destroyed by someone other
// than SDL (on X11: another client, as xdotool windowclose does).
void WatchWindow(SDL_Window* window);
// Takes in SDL's window-system events for that.
void NoticeWindowSystemEvent(const SDL_Event& event);
// True once the watched window is known to be gone.
bool WatchedWindowGone();
// From here on the window is being destroyed by us: what comes back about
// it is expected.
void ExpectWindowGone();

}  // namespace hosts
