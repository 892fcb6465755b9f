#include "hosts/window/window_system.h"

namespace hosts {

const char* const kWindowByDefault = "a window, where one can be opened";

// Windows always has a desktop for a program the user starts; SDL says
// otherwise, if not (a service's session).
std::string DesktopUnreachable() { return ""; }

// SDL picks Windows' own video driver; no handler of Windows' would end
// the process.
void PrepareWindowSystem() {}
void ReleaseWindowSystem() {}

// Every Windows has a display driver; one whose OpenGL rasterises in
// software is told by its renderer's name, as elsewhere.
bool MayHaveGraphicsHardware() { return true; }

// Only the thread that made a window can destroy it: another program can
// ask it to close, which reaches SDL as SDL_QUIT.
void WatchWindow(SDL_Window*) {}
void NoticeWindowSystemEvent(const SDL_Event&) {}
bool WatchedWindowGone() { return false; }
void ExpectWindowGone() {}

}  // namespace hosts
