/*
 * Describes the window host as one HostRow: its flags, its option group and the functions that
 * declare, prepare and run it. Declare, Prepare and Run share one WindowOptions through OptionsOf,
 * and Prepare must come before Run, which reads the fullscreen flag and look it stores. Run opens
 * the presenter and gives it to RunWindowHost. Without INTRO_WINDOW_HOST the row remains, but Run
 * can only give the reason it cannot open a window.
 */
#include "hosts/window/window_host.h"

#include <iostream>

#include "hosts/window/window_options.h"
#include "platform/exit_status.h"
#ifdef INTRO_WINDOW_HOST
#include "hosts/window/window_presenter.h"
#include "hosts/window/window_run.h"
#include "hosts/window/window_system.h"
#endif

namespace hosts {

namespace {

#ifdef INTRO_WINDOW_HOST
constexpr bool kWindowBuilt = true;
const char* const kByDefault = kWindowByDefault;
#else
constexpr bool kWindowBuilt = false;
const char* const kByDefault = "a window when DISPLAY or WAYLAND_DISPLAY is set and a window can be opened";
#endif

void Declare(CLI::App& app) { AddWindowOptions(app, OptionsOf<WindowOptions>()); }

void Prepare(const Invocation& invocation) {
  WindowOptions& options = OptionsOf<WindowOptions>();
  // Any other flag, or none at all, starts in a normal window.
  options.start_fullscreen = invocation.flag == "--fullscreen";
  options.look = invocation.ChosenLook();
}

// Returns nullopt, with the reason in `why`, only when no flag named this host. A user who asked
// for a window gets the reason on stderr and kNoWindow as the exit status instead.
std::optional<int> Run(const Invocation& invocation, std::string& why) {
  const bool by_default = invocation.flag.empty();
  auto cannot = [&](const std::string& reason) -> std::optional<int> {
    if (by_default) {
      why = reason;
      return std::nullopt;
    }
    std::cerr << "intro: cannot open a window: " << reason << "\n";
    return exit_status::kNoWindow;
  };
#ifdef INTRO_WINDOW_HOST
  const WindowOptions& options = OptionsOf<WindowOptions>();
  // Only the default choice stops at this check; with an explicit flag Open() is still tried and
  // reports its own error.
  if (const std::string none = DesktopUnreachable(); by_default && !none.empty()) return cannot(none);
  std::string error;
  std::unique_ptr<WindowPresenter> presenter = WindowPresenter::Open(options, error);
  if (!presenter) return cannot(error);
  return RunWindowHost(std::move(presenter), options, invocation.started, std::cerr);
#else
  return cannot("this intro was built without its window host");
#endif
}

}  // namespace

const HostRow& WindowHost() {
  // Built without the window, the row keeps its flags, to say so, and takes
  // no options.
  static const HostRow row = {"window",
                              {{"--window", "a desktop window, in real time (70 frames a second)"},
                               {"--fullscreen", "the same, starting in desktop fullscreen"}},
                              kWindowBuilt ? kWindowGroup : nullptr,
                              kWindowBuilt ? std::vector<SharedGroup>{SharedGroup::kLook} : std::vector<SharedGroup>{},
                              ByDefault::kInTurn,
                              kByDefault,
                              kWindowBuilt ? Declare : nullptr,
                              Prepare,
                              Run};
  return row;
}

}  // namespace hosts
