#include "hosts/window/window_run.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <span>

#include "hosts/display/cadence_tally.h"
#include "hosts/display/refresh_picker.h"
#include "hosts/display/text_screen_ansi.h"
#include "hosts/os/console.h"
#include "hosts/window/interrupt_flag.h"
#include "hosts/window/key_actions.h"
#include "hosts/window/presentation_stats.h"
#include "hosts/window/program_thread.h"

namespace hosts {

namespace {
// Also wakes the loop after the program has ended, to notice a SIGINT.
constexpr int kEventWaitMs = 50;

using Clock = std::chrono::steady_clock;

// A display whose rate is not known is taken for a 60 Hz one.
constexpr int kAssumedDisplayHz = 60;

class WindowSession {
 public:
  WindowSession(WindowPresenter& presenter, const WindowOptions& options, PresentationStats& stats, PresentMode mode,
                int display_hz)
      : presenter_(presenter),
        stats_(stats),
        host_rate_(mode == PresentMode::kHostRate),
        display_period_(std::chrono::nanoseconds(1'000'000'000 / display_hz)),
        news_event_(SDL_RegisterEvents(1)),
        program_([this] { WakeWindow(); }),
        leave_at_end_(options.exit_at_end) {}

  int Run() {
    CatchInterrupts();
    program_.Start();
    next_display_refresh_ = Clock::now() + display_period_;
    while (!leave_) {
      SDL_Event event;
      for (bool got = SDL_WaitEventTimeout(&event, WaitMs()); got; got = SDL_PollEvent(&event)) Handle(event);
      if (TakeInterrupt()) Interrupt();
      if (presenter_.WindowGone()) Close();
      if (!host_rate_) {
        ShowNewestPicture();
      } else if (Clock::now() >= next_display_refresh_) {
        DisplayRefresh();
      } else if (redraw_) {
        presenter_.Redraw();
        redraw_ = false;
      }
      if (program_.Ended()) AfterTheEnd();
    }
    return program_.ExitCode();
  }

  uint64_t PicturesPosted() { return program_.Pictures().PostedCount(); }
  const CadenceTally& Cadence() const { return cadence_; }

 private:
  // Machine thread. One wake-up event at a time is enough: the window
  // always takes the newest picture.
  void WakeWindow() {
    if (news_pending_.exchange(true)) return;
    SDL_Event event{};
    event.type = news_event_;
    SDL_PushEvent(&event);
  }

  void Handle(const SDL_Event& event) {
    if (event.type == news_event_) {
      news_pending_.store(false);
    } else if (event.type == SDL_QUIT) {
      Close();
    } else if (event.type == SDL_SYSWMEVENT) {
      presenter_.Notice(event);
    } else if (event.type == SDL_WINDOWEVENT) {
      const auto what = event.window.event;
      if (what == SDL_WINDOWEVENT_SIZE_CHANGED || what == SDL_WINDOWEVENT_EXPOSED) redraw_ = true;
    } else if (event.type == SDL_RENDER_TARGETS_RESET) {
      redraw_ = true;
    } else if (event.type == SDL_KEYDOWN) {
      Key(ClassifyKeyPress(event.key.keysym.scancode, event.key.keysym.mod), event.key.repeat != 0);
    }
  }

  void Close() {
    // The machine thread is mid-program and holds nothing that needs
    // closing; the window goes with the process.
    if (!program_.Ended()) std::_Exit(exit_status::kWindowClosed);
    leave_ = true;
  }

  void Key(const KeyAction& action, bool repeat) {
    using Kind = KeyAction::Kind;
    if (action.kind == Kind::kNothing) return;
    if (action.kind == Kind::kToggleFullscreen) {
      if (!repeat) presenter_.ToggleFullscreen();
    } else if (program_.Ended()) {
      // Only a new key closes the closing screen, not one still held.
      if (!repeat) leave_ = true;
    } else if (action.kind == Kind::kCtrlBreak) {
      program_.Keyboard().CtrlBreak();
    } else {
      program_.Keyboard().Press(action.bios_key);
    }
  }

  // From the terminal: the break, and no waiting for a key afterwards.
  void Interrupt() {
    if (program_.Ended()) {
      leave_ = true;
      return;
    }
    program_.Keyboard().CtrlBreak();
    leave_at_end_ = true;
  }

  // host-rate: until the display's next refresh; dos-rate: until the next
  // picture wakes the loop.
  int WaitMs() const {
    if (!host_rate_) return kEventWaitMs;
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(next_display_refresh_ - Clock::now()).count();
    return int(std::clamp<int64_t>(left, 0, kEventWaitMs));
  }

  // dos-rate: each picture as soon as it is posted, at its retrace.
  void ShowNewestPicture() {
    PostStamp taken;
    if (program_.Pictures().TakeNewest(picture_, &taken)) {
      Present();
      cadence_.Shown(taken.number);
    } else if (redraw_) {
      presenter_.Redraw();
    }
    redraw_ = false;
  }

  // host-rate: the display refreshes; it shows the intro's refresh on
  // screen now. Display refreshes the loop slept through showed the last
  // picture again.
  void DisplayRefresh() {
    const Clock::time_point now = Clock::now();
    while (next_display_refresh_ + display_period_ <= now) {
      next_display_refresh_ += display_period_;
      if (shown_) cadence_.Shown(*shown_);
    }
    next_display_refresh_ += display_period_;
    FrameMailbox& pictures = program_.Pictures();
    const PostStamp newest = pictures.Newest();
    const int64_t posted = newest.posted.time_since_epoch().count();
    std::optional<uint64_t> pick = shown_;
    if (newest.number != 0)
      pick = RefreshOnScreen({std::span(&posted, 1), newest.number}, now.time_since_epoch().count(), shown_);
    if (!pick) return;
    PostStamp taken;
    if (pick != shown_ && pictures.TakeNewest(picture_, &taken)) {
      Present();
      pick = taken.number;  // a newer one may have come meanwhile
    } else if (redraw_) {
      presenter_.Redraw();
    }
    redraw_ = false;
    shown_ = pick;
    cadence_.Shown(*pick);
  }

  void Present() {
    stats_.BeginPicture();
    presenter_.Show(picture_);
    stats_.EndPicture();
  }

  void AfterTheEnd() {
    if (!credits_written_) {
      const pc::Machine& machine = program_.FinalMachine();
      if (machine.InTextMode()) os::WriteToConsole(TextScreenAsAnsi(machine.Text()));
      credits_written_ = true;
    }
    if (leave_at_end_) leave_ = true;
  }

  WindowPresenter& presenter_;
  PresentationStats& stats_;
  const bool host_rate_;
  const Clock::duration display_period_;
  Clock::time_point next_display_refresh_{};
  std::optional<uint64_t> shown_;
  CadenceTally cadence_;
  const Uint32 news_event_;
  std::atomic<bool> news_pending_{false};
  ProgramThread program_;
  IndexedImage picture_;
  bool leave_at_end_;
  bool leave_ = false;
  bool redraw_ = false;
  bool credits_written_ = false;
};
}  // namespace

int RunWindowHost(std::unique_ptr<WindowPresenter> presenter, const WindowOptions& options,
                  std::chrono::steady_clock::time_point process_start, std::ostream& diagnostics) {
  PresentationStats stats(process_start);
  const int reported_hz = presenter->DisplayHz();
  const VariableRefresh variable = presenter->DisplayVariableRefresh();
  const PresentMode mode = ResolvePresentMode(options.present, reported_hz, variable.capable.value_or(false));
  presenter->WaitForVsync(mode == PresentMode::kHostRate);
  if (mode == PresentMode::kDosRate) presenter->AskForVariableRefresh();
  int exit_code = 0;
  {
    WindowSession session(*presenter, options, stats, mode, reported_hz > 0 ? reported_hz : kAssumedDisplayHz);
    exit_code = session.Run();
    if (options.stats) {
      const std::string display = reported_hz > 0
                                      ? std::to_string(reported_hz) + " Hz"
                                      : "rate unknown, taken as " + std::to_string(kAssumedDisplayHz) + " Hz";
      diagnostics << stats.Summary(presenter->ScalingName(), session.PicturesPosted()) << "; present "
                  << PresentModeName(mode) << " on a display of " << display
                  << "; variable refresh: " << VariableRefreshText(variable) << "; " << session.Cadence().Summary()
                  << "\n";
    }
  }
  return exit_code;
}

}  // namespace hosts
