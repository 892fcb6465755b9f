/*
 * Runs a private X server and a window manager as child processes and works with the windows there
 * over one Xlib connection. The constructor goes in a fixed order: fork Xvfb, read its display
 * number from a pipe, export DISPLAY, connect, then start evilwm and wait for it. The connection
 * stays non-null only if all of that worked, and the window methods use it unchecked, so Ok() must
 * hold before they are called and they must not follow StopServer(). The environment and the Xlib
 * error handler are changed for the whole process.
 */
#include "x_display.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/Xrandr.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <functional>
#include <thread>

namespace testing_support {

namespace {
Display* D(void* display) { return static_cast<Display*>(display); }

// Reads the display number Xvfb writes once it accepts connections.
std::optional<int> ReadDisplayNumber(int fd, std::chrono::milliseconds timeout) {
  std::string text;
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // A read may return only part of the number, "1" and then "2\n" for 12, so the newline marks the
  // end.
  while (text.find('\n') == std::string::npos) {
    // The time left is worked out anew each round, so the timeout bounds the whole wait and not
    // each read.
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    pollfd p{fd, POLLIN, 0};
    if (left.count() <= 0 || poll(&p, 1, int(left.count())) != 1) return std::nullopt;
    char c[16];
    const ssize_t n = read(fd, c, sizeof c);
    // Zero means that every write end is closed, as when the server exits early, and ends the wait
    // before the timeout.
    if (n <= 0) return std::nullopt;
    text.append(c, size_t(n));
  }
  return std::atoi(text.c_str());
}

std::string Title(Display* display, Window window) {
  char* name = nullptr;
  if (!XFetchName(display, window, &name) || name == nullptr) return "";
  std::string title = name;
  XFree(name);
  return title;
}

// IsViewable also requires every ancestor to be mapped, so a mapped window inside an unmapped
// frame does not count.
bool Viewable(Display* display, Window window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable;
}

// Searches depth first, because a window manager may put the application window inside a frame,
// which makes it a grandchild of the root. A window that vanishes during the walk makes its query
// fail and counts as no match.
std::optional<unsigned long> FindBelow(Display* display, Window parent, const std::string& title) {
  Window root = 0, grandparent = 0, *children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display, parent, &root, &grandparent, &children, &count)) return std::nullopt;
  std::optional<unsigned long> found;
  for (unsigned i = 0; i < count && !found; ++i) {
    if (Title(display, children[i]) == title && Viewable(display, children[i])) {
      found = children[i];
    } else {
      found = FindBelow(display, children[i], title);
    }
  }
  if (children) XFree(children);
  return found;
}

// A window manager of today announces itself on the root window.
bool WaitForWindowManager(Display* display, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
  while (std::chrono::steady_clock::now() < deadline) {
    Atom type = 0;
    int format = 0;
    unsigned long items = 0, after = 0;
    unsigned char* data = nullptr;
    // Reading a property that does not exist also returns Success, with zero items, so the item
    // count is what decides.
    const bool announced = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, AnyPropertyType,
                                              &type, &format, &items, &after, &data) == Success &&
                           items > 0;
    if (data) XFree(data);
    if (announced) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
  return false;
}

// Errors about windows that have just gone away are expected here.
int IgnoreErrors(Display*, XErrorEvent*) { return 0; }
}  // namespace

XDisplay::XDisplay(int width, int height, int idle_on_cpu) {
  int pipe_fds[2];
  if (pipe(pipe_fds) != 0) return;
  const std::string screen = std::to_string(width) + "x" + std::to_string(height) + "x24";
  server_ = fork();
  if (server_ == 0) {
    close(pipe_fds[0]);
    if (idle_on_cpu >= 0) {
      cpu_set_t one;
      CPU_ZERO(&one);
      CPU_SET(idle_on_cpu, &one);
      // SCHED_IDLE accepts only priority 0, which the empty braces give.
      const sched_param idle{};
      if (sched_setaffinity(0, sizeof one, &one) != 0 || sched_setscheduler(0, SCHED_IDLE, &idle) != 0) _exit(126);
    }
    const std::string fd = std::to_string(pipe_fds[1]);
    // The pipe's write end stays open across exec, so Xvfb can report the number it picked there.
    // With -noreset the server keeps its state when its last client disconnects.
    execlp("Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", screen.c_str(), "-nolisten", "tcp", "-noreset",
           static_cast<char*>(nullptr));
    // Reached only if exec failed. _exit skips the exit handlers and buffered output that the
    // child copied from the test process.
    _exit(127);
  }
  // While the parent held this end open, the read could never see end of file if the server died.
  close(pipe_fds[1]);
  const std::optional<int> number = ReadDisplayNumber(pipe_fds[0], std::chrono::seconds(20));
  close(pipe_fds[0]);
  if (!number) return;
  const std::string name = ":" + std::to_string(*number);
  // Set before the window manager is forked, which finds the display through its inherited
  // environment.
  setenv("DISPLAY", name.c_str(), 1);
  unsetenv("WAYLAND_DISPLAY");
  display_ = XOpenDisplay(name.c_str());
  if (display_ == nullptr) return;
  // Xlib's default handler ends the process on a protocol error, such as a query about a closed
  // window.
  XSetErrorHandler(IgnoreErrors);
  window_manager_ = fork();
  if (window_manager_ == 0) {
    const int null = open("/dev/null", O_WRONLY);
    dup2(null, 1);
    dup2(null, 2);
    execlp("evilwm", "evilwm", static_cast<char*>(nullptr));
    _exit(127);
  }
  // Closing the connection makes Ok() false; the children are left for StopServer() to end.
  if (!WaitForWindowManager(D(display_), std::chrono::seconds(10))) {
    XCloseDisplay(D(display_));
    display_ = nullptr;
  }
}

XDisplay::~XDisplay() { StopServer(); }

// Can be called repeatedly: each field is reset once handled, so the destructor finds nothing to
// do after an explicit call.
void XDisplay::StopServer() {
  // Our own connection first: losing it would end this process.
  if (display_) XCloseDisplay(D(display_));
  display_ = nullptr;
  // The test also covers a failed fork, which leaves -1; kill with -1 would signal every process
  // it may reach.
  if (window_manager_ > 0) {
    kill(window_manager_, SIGTERM);
    waitpid(window_manager_, nullptr, 0);
  }
  window_manager_ = -1;
  if (server_ > 0) {
    kill(server_, SIGTERM);
    waitpid(server_, nullptr, 0);
  }
  server_ = -1;
}

int XDisplay::LastCpu() {
  cpu_set_t allowed;
  if (sched_getaffinity(0, sizeof allowed, &allowed) != 0) return 0;
  int last = 0;
  // The highest allowed number wins: with CPUs 2, 3 and 6 allowed, the result is 6.
  for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
    if (CPU_ISSET(cpu, &allowed)) last = cpu;
  return last;
}

std::optional<unsigned long> XDisplay::FindWindow(const std::string& title, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  // The search runs at least once, even with a zero timeout.
  do {
    if (const auto found = FindBelow(D(display_), DefaultRootWindow(D(display_)), title)) return found;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  } while (std::chrono::steady_clock::now() < deadline);
  return std::nullopt;
}

bool XDisplay::WindowExists(unsigned long window) {
  XWindowAttributes attributes;
  return XGetWindowAttributes(D(display_), window, &attributes) != 0;
}

std::pair<int, int> XDisplay::WindowSize(unsigned long window) {
  // Zeroed so that a window that is gone measures 0 x 0.
  XWindowAttributes attributes{};
  XGetWindowAttributes(D(display_), window, &attributes);
  return {attributes.width, attributes.height};
}

Screenshot XDisplay::Capture(unsigned long window) {
  Screenshot shot;
  const auto [width, height] = WindowSize(window);
  XImage* image = XGetImage(D(display_), window, 0, 0, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
  // A failed capture returns an empty Screenshot, with zero size and no pixels, so check the size
  // before calling At().
  if (image == nullptr) return shot;
  shot.width = width;
  shot.height = height;
  shot.rgb.reserve(size_t(width) * height * 3);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const unsigned long pixel = XGetPixel(image, x, y);
      // The shifts fit masks of 0xff0000, 0xff00 and 0xff: pixel 0x123456 is stored as 0x12, 0x34,
      // 0x56.
      shot.rgb.push_back(uint8_t((pixel & image->red_mask) >> 16));
      shot.rgb.push_back(uint8_t((pixel & image->green_mask) >> 8));
      shot.rgb.push_back(uint8_t(pixel & image->blue_mask));
    }
  XDestroyImage(image);
  return shot;
}

void XDisplay::RequestClose(unsigned long window) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(D(display_), "WM_PROTOCOLS", False);
  event.xclient.format = 32;
  event.xclient.data.l[0] = long(XInternAtom(D(display_), "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the message goes to the client that created the window. It only asks,
  // so the window may still exist when this returns.
  XSendEvent(D(display_), window, False, NoEventMask, &event);
  XFlush(D(display_));
}

std::string XDisplay::SetOutputProperty(const std::string& name, long value) {
  Display* display = D(display_);
  XRRScreenResources* resources = XRRGetScreenResourcesCurrent(display, DefaultRootWindow(display));
  if (resources == nullptr) return "";
  std::string output_name;
  if (resources->noutput > 0) {
    const RROutput output = resources->outputs[0];
    const Atom property = XInternAtom(display, name.c_str(), False);
    long range[2] = {0, 1};
    // Declares 0 to 1 as the valid range before the value is set.
    XRRConfigureOutputProperty(display, output, property, False, True, 2, range);
    XRRChangeOutputProperty(display, output, property, XA_INTEGER, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(&value), 1);
    // Waits until the server has processed both requests, so the property is in place for other
    // clients on return.
    XSync(display, False);
    if (XRROutputInfo* info = XRRGetOutputInfo(display, resources, output)) {
      output_name.assign(info->name, size_t(info->nameLen));
      XRRFreeOutputInfo(info);
    }
  }
  XRRFreeScreenResources(resources);
  return output_name;
}

std::optional<long> XDisplay::CardinalProperty(unsigned long window, const std::string& name) {
  Atom type = None;
  int format = 0;
  unsigned long items = 0, after = 0;
  unsigned char* data = nullptr;
  const Atom property = XInternAtom(D(display_), name.c_str(), False);
  std::optional<long> value;
  // A missing property or one of another type also returns Success, so type, format and count are
  // checked before the data is read.
  if (XGetWindowProperty(D(display_), window, property, 0, 1, False, XA_CARDINAL, &type, &format, &items, &after,
                         &data) == Success &&
      type == XA_CARDINAL && format == 32 && items == 1)
    value = *reinterpret_cast<long*>(data);
  if (data) XFree(data);
  return value;
}

bool XDisplay::Xdotool(const std::string& args) {
  // The arguments pass through a shell, so callers must quote them for it. A run cut off after 10
  // seconds counts as failed.
  return std::system(("timeout 10 xdotool " + args + " >/dev/null 2>&1").c_str()) == 0;
}

}  // namespace testing_support
