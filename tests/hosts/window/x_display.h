// A private X server (Xvfb) for one test, and what the test does with the
// windows on it: find them, measure them, photograph them, ask them to
// close, type into them with xdotool.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <optional>
#include <string>
#include <vector>

namespace testing_support {

struct Screenshot {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgb;  // 3 bytes a pixel, rows top to bottom
  const uint8_t* At(int x, int y) const { return &rgb[(size_t(y) * width + x) * 3]; }
};

class XDisplay {
 public:
  // Starts Xvfb with one screen of `width` x `height` x 24 on a free
  // display number, points DISPLAY at it and starts a window manager
  // (evilwm: fullscreen is the window manager's to grant); Ok() tells
  // whether both came up. With `idle_on_cpu` >= 0 the server runs on that
  // CPU only and at idle priority, so that a client on the same CPU is
  // never interrupted by it: the server lags behind every client there.
  XDisplay(int width, int height, int idle_on_cpu = -1);
  ~XDisplay();
  XDisplay(const XDisplay&) = delete;
  XDisplay& operator=(const XDisplay&) = delete;
  bool Ok() const { return display_ != nullptr; }

  // The application window with this exact title once it is mapped (the
  // window manager's frame around it does not count).
  std::optional<unsigned long> FindWindow(const std::string& title, std::chrono::milliseconds timeout);
  bool WindowExists(unsigned long window);
  // Width and height.
  std::pair<int, int> WindowSize(unsigned long window);
  Screenshot Capture(unsigned long window);
  // What a window manager sends when the user clicks the close button.
  void RequestClose(unsigned long window);
  // Gives the screen's first RandR output the integer property `name`
  // (0 or 1), as a KMS driver publishes a connector's; the output's name,
  // or "" when there is no such output.
  std::string SetOutputProperty(const std::string& name, long value);
  // A window's 32-bit CARDINAL property; nullopt when it has none.
  std::optional<long> CardinalProperty(unsigned long window, const std::string& name);
  // Runs xdotool with these arguments; true when it succeeded.
  static bool Xdotool(const std::string& args);
  // Ends the X server, as when a session ends under its clients.
  void StopServer();
  // The last CPU this process may run on.
  static int LastCpu();

 private:
  pid_t server_ = -1;
  pid_t window_manager_ = -1;
  void* display_ = nullptr;  // Display*
};

}  // namespace testing_support
