/*
 * Connects a program running on its own thread with a window served by the calling thread. The
 * program's callback pushes an SDL event, which ends the loop's wait; the loop then handles
 * events, shows the newest picture and looks for the end of the program. Keys and breaks go the
 * other way, through the program's keyboard. Of the session's own flags only news_pending_ is
 * touched by both threads, so only it is atomic.
 */
#include "hosts/sdl/window_run.h"

#include <atomic>
#include <cstdlib>
#include <ostream>

#include "hosts/display/text_screen_ansi.h"
#include "hosts/sdl/interrupt_flag.h"
#include "hosts/sdl/key_actions.h"
#include "hosts/sdl/presentation_stats.h"
#include "hosts/sdl/program_thread.h"

namespace hosts {

namespace {
// Also wakes the loop after the program has ended, to notice a SIGINT.
constexpr int kEventWaitMs = 50;

class WindowSession {
 public:
  WindowSession(WindowPresenter& presenter, const WindowOptions& options, PresentationStats& stats)
      : presenter_(presenter),
        stats_(stats),
        news_event_(SDL_RegisterEvents(1)),
        program_([this] { WakeWindow(); }),
        leave_at_end_(options.exit_at_end) {}

  int Run() {
    CatchInterrupts();
    program_.Start();
    while (!leave_) {
      SDL_Event event;
      // The first call waits up to 50 ms and the others only drain the queue, so a burst of events
      // leads to one picture, not one each.
      for (bool got = SDL_WaitEventTimeout(&event, kEventWaitMs); got; got = SDL_PollEvent(&event)) Handle(event);
      if (TakeInterrupt()) Interrupt();
      if (presenter_.WindowGone()) Close();
      ShowNewestPicture();
      if (program_.Ended()) AfterTheEnd();
    }
    return program_.ExitCode();
  }

  uint64_t PicturesPosted() { return program_.Pictures().PostedCount(); }

 private:
  // Machine thread. One wake-up event at a time is enough: the window
  // always takes the newest picture.
  void WakeWindow() {
    // exchange returns the old value: the first call finds false and pushes an event, later ones
    // find true and return until Handle clears the flag.
    if (news_pending_.exchange(true)) return;
    SDL_Event event{};
    event.type = news_event_;
    SDL_PushEvent(&event);
  }

  void Handle(const SDL_Event& event) {
    if (event.type == news_event_) {
      // Cleared before ShowNewestPicture takes a picture, so one posted after that take pushes a
      // new event. Clearing it after the take could swallow that wake-up.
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

  // While the program runs, _Exit skips the destructors and with them the join in ~ProgramThread,
  // which would hold the closed window until the program finished. After the end the loop is left
  // in the normal way.
  void Close() {
    // The machine thread is mid-program and holds nothing that needs
    // closing; the window goes with the process.
    if (!program_.Ended()) std::_Exit(exit_status::kWindowClosed);
    leave_ = true;
  }

  // The order of the tests matters: fullscreen can be toggled before and after the end, any other
  // recognised key closes the ended program, and only a running one receives keys, held-key
  // repeats included.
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
    // Once the program has ended, AfterTheEnd sees this and leaves the loop.
    leave_at_end_ = true;
  }

  void ShowNewestPicture() {
    // A new picture repaints the window anyway, so a redraw asked for in the same pass is dropped
    // with it.
    if (program_.Pictures().TakeNewest(picture_)) {
      stats_.BeginPicture();
      presenter_.Show(picture_);
      stats_.EndPicture();
    } else if (redraw_) {
      presenter_.Redraw();
    }
    redraw_ = false;
  }

  // Runs on every pass after the end, hence the flag that lets the text be written only once.
  void AfterTheEnd() {
    if (!credits_written_) {
      const pc::Machine& machine = program_.FinalMachine();
      if (machine.InTextMode()) WriteToControllingTerminal(TextScreenAsAnsi(machine.Text()));
      credits_written_ = true;
    }
    if (leave_at_end_) leave_ = true;
  }

  WindowPresenter& presenter_;
  PresentationStats& stats_;
  const Uint32 news_event_;
  std::atomic<bool> news_pending_{false};
  // Declared after the news members its callback uses: members are destroyed in reverse order, so
  // the thread is joined while those still exist.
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
  int exit_code = 0;
  {
    WindowSession session(*presenter, options, stats);
    exit_code = session.Run();
    if (options.stats) diagnostics << stats.Summary(presenter->ScalingName(), session.PicturesPosted()) << "\n";
  }
  return exit_code;
}

}  // namespace hosts
