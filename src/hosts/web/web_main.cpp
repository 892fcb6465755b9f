// The intro in a web page. The program is the same blocking loop as
// everywhere; Asyncify suspends it at the clock's waits until the next
// animation frame, and the page calls in with keys and for what it shows.
#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "hosts/content/content_image.h"
#include "hosts/display/cadence_tally.h"
#include "hosts/display/display_capture.h"
#include "hosts/display/refresh_picker.h"
#include "hosts/display/text_renderer.h"
#include "hosts/run/keyboard_layout.h"
#include "hosts/run/run_intro.h"
#include "hosts/web/page_canvas.h"
#include "hosts/web/shown_picture.h"
#include "hosts/web/url_fragment.h"

// The page's side, in shell.html: JavaScript, which clang-format would read
// as C++.
// clang-format off
EM_JS(void, page_warn, (const char* text), { console.warn(UTF8ToString(text)); });
EM_JS(void, page_wait_frame, (), {
  return Asyncify.handleSleep(function(wakeUp) { requestAnimationFrame(function() { wakeUp(); }); });
});
// The page's timers stand still while it is hidden (see shell.html), as
// animation frames do: a hidden page does nothing at all.
EM_JS(void, page_wait_ms, (double ms), {
  return Asyncify.handleSleep(function(wakeUp) { Module.introTimer(ms, function() { wakeUp(); }); });
});
// The display's refresh rate as the page's animation frames show it; 0
// until measured.
EM_JS(double, page_display_hz, (), { return Module.introDisplayHz(); });
// 1 on a key or a tap, 0 once `timeout_ms` has passed (never when negative).
EM_JS(int, page_wait_input, (double timeout_ms), {
  return Asyncify.handleSleep(function(wakeUp) {
    var cancel = null;
    if (timeout_ms >= 0) {
      cancel = Module.introTimer(timeout_ms, function() {
        Module.introWaitForInput(null);
        wakeUp(0);
      });
    }
    Module.introWaitForInput(function() {
      if (cancel !== null) cancel();
      wakeUp(1);
    });
  });
});
// Lets the browser run its tasks (input, page.evaluate, painting) and
// comes back as soon as it has (a hidden page: once it is shown again).
EM_JS(void, page_yield, (), {
  return Asyncify.handleSleep(function(wakeUp) { Module.introTimer(0, wakeUp); });
});
EM_JS(void, page_hold, (), {
  return Asyncify.handleSleep(function(wakeUp) {});
});
// The content block of the page (empty in the built-in page), decoded.
EM_JS(int, page_content_size, (), { return Module.introContent ? Module.introContent.length : 0; });
EM_JS(void, page_content_copy, (uint8_t* to), { HEAPU8.set(Module.introContent, to); });
EM_JS(void, page_place, (int x, int y, int width, int height), { Module.introPlace(x, y, width, height); });
// `rects` holds `count` rectangles as x, y, width, height.
EM_JS(void, page_paint, (const uint32_t* rgba, int width, int height, const int* rects, int count), {
  Module.introPaint(rgba, width, height, HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count));
});
// clang-format on

namespace {

using pc::Picoseconds;

constexpr uint16_t kTapKey = hosts::kScheduledKey;  // a click or tap is the space bar
// Beyond this, real time running ahead is a stop (a hidden tab), not lateness.
constexpr Picoseconds kMaxLag = 250 * pc::kPicosecondsPerMillisecond;
// The virtual clock runs flat out; the tab must still answer within this.
constexpr double kLongestRunWithoutYieldMs = 40;

enum class State { kStarting, kRunning, kEnded };

hosts::PageRun options;
State state = State::kStarting;
std::unique_ptr<pc::Machine> machine;
hosts::ShownPicture shown;
uint32_t retraces = 0;
uint32_t paints = 0;
double last_yield_ms = 0;

hosts::PageCanvas canvas;

// auto stays kAuto until the display's rate is known; the page paces by
// its animation frames meanwhile.
hosts::PresentMode mode = hosts::PresentMode::kAuto;
hosts::CadenceTally cadence;
uint32_t counted_retrace = 0;  // dos-rate: the last refresh presented
Picoseconds clock_origin = 0;  // real time at the paced clock's zero

void Paint() {
  const std::vector<hosts::Rect>& drawn = canvas.Draw(shown.Image(), shown.TakeChange());
  if (canvas.Moved()) {
    const hosts::Rect& t = canvas.Target();
    page_place(t.x, t.y, t.width, t.height);
  }
  if (drawn.empty()) return;
  ++paints;
  std::vector<int> rects;
  for (const hosts::Rect& r : drawn) rects.insert(rects.end(), {r.x, r.y, r.width, r.height});
  page_paint(canvas.Pixels(), canvas.Target().width, canvas.Target().height, rects.data(), int(drawn.size()));
}

Picoseconds RealTime() { return Picoseconds(emscripten_get_now() * double(pc::kPicosecondsPerMillisecond)); }

void ResolveMode() {
  if (mode != hosts::PresentMode::kAuto) return;
  const double hz = page_display_hz();
  // Browsers tell nothing of variable refresh rates.
  if (hz > 0) mode = hosts::ResolvePresentMode(options.present, hz, false);
}

// host-rate: painting right before the suspension puts the newest
// retrace's picture on screen in the animation frame that woke the
// program, the refresh on screen then. dos-rate: each retrace's picture is
// painted as soon as the program waits after it, and the page sleeps until
// the retrace the program waits for.
void PauseUntilNextFrame() {
  ResolveMode();
  Paint();
  if (mode == hosts::PresentMode::kDosRate) {
    if (retraces != counted_retrace) cadence.Shown(retraces);
    counted_retrace = retraces;
    const Picoseconds due = clock_origin + machine->TheClock().Now();
    page_wait_ms(std::max(0.0, double(due - RealTime()) / double(pc::kPicosecondsPerMillisecond)));
    return;
  }
  if (retraces > 0) cadence.Shown(retraces);
  page_wait_frame();
}

void TakeNow(pc::Machine& m) { shown.Take(m, hosts::RefreshNumber(m.Retrace(), m.TheClock().Now())); }

bool PhaseChanges(uint64_t from, uint64_t to) {
  return hosts::CursorOn(from) != hosts::CursorOn(to) || hosts::CharacterBlinkOn(from) != hosts::CharacterBlinkOn(to);
}

// The closing screen until a key or a tap (true) or for good (false):
// drawn again only when the cursor or a blinking character changes phase,
// at that refresh's time, so that between those the page does nothing.
void ShowClosingScreen() {
  const Picoseconds end = machine->TheClock().Now(), real_end = RealTime();
  const pc::RetraceSchedule& schedule = machine->Retrace();
  uint64_t refresh = hosts::RefreshNumber(schedule, end);
  for (;;) {
    double wait_ms = -1;  // a graphics picture stays as it is
    uint64_t next = refresh + 1;
    if (machine->InTextMode()) {
      while (!PhaseChanges(refresh, next)) ++next;
      const Picoseconds due = real_end + (schedule.RetraceStart(int64_t(next)) - end);
      wait_ms = std::max(0.0, double(due - RealTime()) / double(pc::kPicosecondsPerMillisecond));
    }
    if (page_wait_input(wait_ms)) return;
    // After a late wake-up (a hidden tab), the phase of now.
    refresh = std::max(next, hosts::RefreshNumber(schedule, end + (RealTime() - real_end)));
    shown.Take(*machine, refresh);
    Paint();
  }
}

class PageObserver final : public pc::MachineObserver {
 public:
  void OnRetraceStart(pc::Machine& m, Picoseconds when) override {
    ++retraces;
    if (!options.Deterministic()) {
      shown.Take(m, hosts::RefreshNumber(m.Retrace(), when));
      return;
    }
    if (emscripten_get_now() - last_yield_ms >= kLongestRunWithoutYieldMs) {
      page_yield();
      last_yield_ms = emscripten_get_now();
    }
  }
  void OnFrameCompleted(pc::Machine& m, uint32_t frame) override {
    if (options.hold_at == frame) {
      TakeNow(m);
      Paint();
      page_hold();
    }
  }
};

uint8_t RunOnce() {
  std::unique_ptr<pc::Clock> clock;
  if (options.Deterministic()) {
    clock = std::make_unique<pc::VirtualClock>();
  } else {
    clock_origin = RealTime();
    clock = std::make_unique<pc::PacedClock>(RealTime, PauseUntilNextFrame, kMaxLag);
  }
  machine = std::make_unique<pc::Machine>(hosts::MachineConfigFor(options.run), std::move(clock));
  PageObserver observer;
  retraces = 0;
  last_yield_ms = emscripten_get_now();
  state = State::kRunning;
  const uint8_t exit_code = hosts::RunIntroOn(*machine, options.run, &observer);
  state = State::kEnded;
  TakeNow(*machine);
  Paint();
  return exit_code;
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  options = hosts::ParseFragment(argc > 1 ? argv[1] : "", &error);
  if (!error.empty()) page_warn(error.c_str());
  // A made page's own content; one the page cannot use leaves the built-in.
  static hosts::LoadedContent content;
  static std::unique_ptr<hosts::ShownContent> shown_content;
  if (const int size = page_content_size(); size > 0) {
    std::vector<uint8_t> image(size_t(size), 0);
    page_content_copy(image.data());
    if (hosts::ReadContentImage(image.data(), image.size(), content, error)) {
      shown_content = std::make_unique<hosts::ShownContent>(content);
    } else {
      page_warn(("intro: " + error + "; the built-in content plays").c_str());
    }
  }
  mode = options.present;
  canvas.SetLook(options.look);
  RunOnce();
  if (options.Deterministic()) return 0;  // the last picture stays
  for (;;) {
    ShowClosingScreen();
    RunOnce();
  }
}

// --- Called by the page.
extern "C" {

// Where the page writes a key's KeyboardEvent.code (ASCII) for web_key.
char key_code[32];
EMSCRIPTEN_KEEPALIVE char* web_key_code() { return key_code; }

// The key whose code is the first `length` bytes of web_key_code();
// `modifiers`: bit 0 Shift, 1 Ctrl, 2 Alt, 3 Caps Lock. True when the key
// went into the BIOS buffer.
EMSCRIPTEN_KEEPALIVE bool web_key(int length, int modifiers) {
  if (state != State::kRunning || length < 0 || length > int(sizeof(key_code))) return false;
  const std::string_view code(key_code, size_t(length));
  const hosts::KeyModifiers mods{(modifiers & 1) != 0, (modifiers & 2) != 0, (modifiers & 4) != 0,
                                 (modifiers & 8) != 0};
  const std::optional<uint16_t> key = hosts::BiosKeyForCode(code, mods);
  if (!key) return false;
  machine->Keyboard().Press(*key);
  return true;
}

EMSCRIPTEN_KEEPALIVE void web_tap() {
  if (state == State::kRunning) machine->Keyboard().Press(kTapKey);
}

EMSCRIPTEN_KEEPALIVE void web_ctrl_break() {
  if (state == State::kRunning) machine->Keyboard().CtrlBreak();
}

// 0 starting, 1 running, 2 ended.
EMSCRIPTEN_KEEPALIVE int web_state() { return int(state); }
EMSCRIPTEN_KEEPALIVE uint32_t web_frames() { return machine ? machine->FramesCompleted() : 0; }
EMSCRIPTEN_KEEPALIVE uint32_t web_retraces() { return retraces; }
EMSCRIPTEN_KEEPALIVE uint32_t web_paints() { return paints; }
EMSCRIPTEN_KEEPALIVE int web_exit_code() { return state == State::kEnded ? machine->ExitCode() : -1; }
EMSCRIPTEN_KEEPALIVE bool web_deterministic() { return options.Deterministic(); }

// "auto" until the display's rate is known, then "host-rate" or "dos-rate".
EMSCRIPTEN_KEEPALIVE const char* web_present_mode() { return hosts::PresentModeName(mode); }
EMSCRIPTEN_KEEPALIVE const char* web_look() { return hosts::LookName(options.look); }
// 0 presented, 1 repeated, 2 skipped, 3 + n: refreshes that stayed n
// display refreshes (the last: that many or more).
EMSCRIPTEN_KEEPALIVE double web_cadence(int what) {
  if (what == 0) return double(cadence.Presented());
  if (what == 1) return double(cadence.Repeated());
  if (what == 2) return double(cadence.Skipped());
  const int n = what - 3;
  return n >= 0 && n <= hosts::CadenceTally::kLongest ? double(cadence.Histogram()[size_t(n)]) : 0;
}

// The page's size in device pixels changed: the picture is drawn again to fit.
EMSCRIPTEN_KEEPALIVE void web_resize(int width, int height) {
  canvas.SetOutput(hosts::Size{width, height});
  Paint();
}

// What is on screen: 1 text, 0 graphics, -1 nothing yet.
EMSCRIPTEN_KEEPALIVE int web_shown_mode() { return shown.Image().width == 0 ? -1 : int(shown.Text()); }
EMSCRIPTEN_KEEPALIVE const uint8_t* web_shown_video() { return shown.Video().data(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* web_shown_dac() { return shown.Dac()[0].data(); }
// Character and attribute of each of the 80 x 25 cells.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_shown_cells() {
  static uint8_t cells[pc::kTextColumns * pc::kTextRows * 2];
  for (size_t i = 0; i < shown.Cells().cells.size(); ++i) {
    cells[2 * i] = shown.Cells().cells[i].character;
    cells[2 * i + 1] = shown.Cells().cells[i].attribute;
  }
  return cells;
}
EMSCRIPTEN_KEEPALIVE const char* web_shown_text() {
  static std::string text;
  text = hosts::TextScreenAsText(shown.Cells());
  return text.c_str();
}

}  // extern "C"
