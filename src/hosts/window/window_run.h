// The window host: the intro on its own thread in real time, the window's
// event loop and presentation on the calling (main) thread.
#pragma once

#include <chrono>
#include <iosfwd>
#include <memory>

#include "hosts/window/window_options.h"
#include "hosts/window/window_presenter.h"
#include "platform/exit_status.h"

namespace hosts {

// Plays the intro in `presenter`'s window. Returns the program's exit code
// once it has ended and the user has pressed a new key, closed the window,
// sent SIGINT, or at once with --exit-at-end. Closing or destroying the
// window earlier ends the process on the spot with exit_status::kWindowClosed.
int RunWindowHost(std::unique_ptr<WindowPresenter> presenter, const WindowOptions& options,
                  std::chrono::steady_clock::time_point process_start, std::ostream& diagnostics);

}  // namespace hosts
