#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "hosts/window/window_system.h"
#include "hosts/window/x_errors.h"

namespace hosts {

namespace {
std::atomic<bool> destroyed{false};
unsigned long x_window = 0;  // 0 when not on X
}  // namespace

const char* const kWindowByDefault = "a window when DISPLAY or WAYLAND_DISPLAY is set and a window can be opened";

std::string DesktopUnreachable() {
  const char* x11 = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  if (!(x11 && *x11) && !(wayland && *wayland)) return "DISPLAY and WAYLAND_DISPLAY are not set";
  return "";
}

void PrepareWindowSystem() {
  // Without a runtime directory no Wayland compositor can be reached, and
  // trying prints a complaint of its own.
  if (std::getenv("XDG_RUNTIME_DIR") == nullptr) SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,kmsdrm");
  // The intro reads keys, never text: the input method SDL opens need not
  // parse the locale's compose table (en_US.UTF-8's has some 6,000 lines,
  // some 8 ms of the 20 SDL_Init takes).
  setenv("XCOMPOSEFILE", "/dev/null", 1);
  OwnXErrors();
}

void ReleaseWindowSystem() { DisownXErrors(); }

// Graphics hardware shows up as a device node; without one any renderer
// would rasterise in software, and asking costs a driver load (~0.1 s).
bool MayHaveGraphicsHardware() {
  for (const char* device : {"/dev/dri", "/dev/nvidiactl", "/dev/dxg"}) {
    if (access(device, F_OK) == 0) return true;
  }
  return false;
}

void WatchWindow(SDL_Window* window) {
  SDL_SysWMinfo info;
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return;
  x_window = info.info.x11.window;
  WatchXWindow(x_window);
  // SDL itself takes no notice of its window being destroyed.
  SDL_EventState(SDL_SYSWMEVENT, SDL_ENABLE);
}

void NoticeWindowSystemEvent(const SDL_Event& event) {
  if (event.type != SDL_SYSWMEVENT || event.syswm.msg->subsystem != SDL_SYSWM_X11) return;
  const XEvent& x = event.syswm.msg->msg.x11.event;
  if (x.type == DestroyNotify && x_window != 0 && x.xdestroywindow.window == x_window) destroyed.store(true);
}

bool WatchedWindowGone() { return destroyed.load() || XWindowGone(); }

void ExpectWindowGone() { ExpectXWindowGone(); }

}  // namespace hosts
