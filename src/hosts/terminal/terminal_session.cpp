// What both sides of the session share: the device-attributes question.
#include "hosts/terminal/terminal_session.h"

namespace hosts {

bool TerminalSession::ReportsSixel(std::chrono::milliseconds timeout) {
  Write("\x1b[c");
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::string got;
  bool resize = false;
  // What is not the answer is left for the caller's next wait.
  auto leave = [&](std::string rest, bool interrupt, bool sixel) {
    pending_.input = std::move(rest);
    pending_.interrupt = interrupt;
    pending_.resized = resize;
    return sixel;
  };
  for (;;) {
    TerminalEvents events = WaitUntil(deadline);
    got += events.input;
    resize = resize || events.resized;
    if (events.interrupt) return leave(got, true, false);
    const size_t start = got.find("\x1b[?");
    const size_t end = start == std::string::npos ? std::string::npos : got.find('c', start);
    if (end != std::string::npos) {
      const std::string parameters = ";" + got.substr(start + 3, end - start - 3) + ";";
      return leave(got.substr(0, start) + got.substr(end + 1), false, parameters.find(";4;") != std::string::npos);
    }
    if (std::chrono::steady_clock::now() >= deadline) return leave(got, false, false);
  }
}

}  // namespace hosts
