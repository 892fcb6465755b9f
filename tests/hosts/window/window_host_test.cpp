// The intro command's window on a private X server, driven as a user
// would: keys and resizes through xdotool, screenshots of the window.
#include <gtest/gtest.h>
#include <png.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "hosts/display/crt_look.h"
#include "hosts/display/display_capture.h"
#include "hosts/display/png_file.h"
#include "hosts/display/sharp_scaler.h"
#include "hosts/display/text_renderer.h"
#include "platform/exit_status.h"
#include "support/child_process.h"
#include "support/intro_run.h"
#include "support/temporary_folder.h"
#include "x_display.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing_support::ChildProcess;
using testing_support::Screenshot;
using testing_support::XDisplay;

constexpr const char* kTitle = "Vorlynx BBS intro";
// How long a test waits for what it checks: the start-up fade and the
// fade-in take about 1.6 s and the fade to black about 0.9 s, far longer
// under an emulator or on a loaded machine.
constexpr auto kPatience = 60s;
constexpr std::pair<int, int> kScreen{1920, 1440};

// What the monitor shows, from the same intro run headless: a frame of the
// animation and the closing screen, with its cursor shown and hidden, after
// a key and after a Ctrl-Break (which stops it after its first line).
struct Reference {
  hosts::IndexedImage animation;
  hosts::IndexedImage closing_screen;
  hosts::IndexedImage closing_screen_cursor_off;
  hosts::IndexedImage break_screen;
  hosts::IndexedImage break_screen_cursor_off;
};

const Reference& TheReference() {
  static const Reference reference = [] {
    Reference r;
    for (const bool by_break : {false, true}) {
      testing_support::IntroRun run;
      run.after_frame = [&r, by_break](pc::Machine& m, uint32_t frame) {
        if (frame != 100) return;
        r.animation = hosts::CaptureGraphics(m);
        if (by_break) {
          m.Keyboard().CtrlBreak();
        } else {
          m.Keyboard().Press(testing_support::kSpace);
        }
      };
      pc::Machine machine;
      testing_support::Run(run, machine);
      (by_break ? r.break_screen : r.closing_screen) = hosts::RenderTextScreen(machine, hosts::kStillRefresh);
      (by_break ? r.break_screen_cursor_off : r.closing_screen_cursor_off) =
          hosts::RenderTextScreen(machine, hosts::kCursorBlinkRefreshes / 2);
    }
    return r;
  }();
  return reference;
}

struct Area {
  int x, y, width, height;
};

// Compares the centre of each source pixel's 4:3 block in `shot` with the
// reference; rows for which `compare_row` is false are skipped. Returns the
// number of pixels off by more than `tolerance` (by default a rounding step).
int MismatchedPixels(const Screenshot& shot, const hosts::IndexedImage& reference, Area target,
                     bool (*compare_row)(int), int tolerance = 6) {
  int mismatched = 0;
  for (int y = 0; y < reference.height; ++y) {
    if (!compare_row(y)) continue;
    const int sy = target.y + int((y + 0.5) * target.height / reference.height);
    for (int x = 0; x < reference.width; ++x) {
      const int sx = target.x + int((x + 0.5) * target.width / reference.width);
      const hosts::Rgb8& want = reference.palette[reference.pixels[size_t(y) * reference.width + x]];
      const uint8_t* got = shot.At(sx, sy);
      for (int c = 0; c < 3; ++c) {
        if (std::abs(int(got[c]) - int(want[c])) > tolerance) {
          ++mismatched;
          break;
        }
      }
    }
  }
  return mismatched;
}

// The logo and the banner stand still; the band between them animates.
bool OutsideTheBand(int y) { return y < 68 || y > 180; }
bool EveryRow(int) { return true; }

int LitPixelsInTheBand(const Screenshot& shot, Area target) {
  int lit = 0;
  for (int y = 68; y < 180; ++y)
    for (int x = 0; x < 320; ++x) {
      const uint8_t* p =
          shot.At(target.x + int((x + 0.5) * target.width / 320), target.y + int((y + 0.5) * target.height / 200));
      if (p[0] > 40 || p[1] > 40 || p[2] > 40) ++lit;
    }
  return lit;
}

// The closing screen, its cursor in either phase, after a key or after a
// Ctrl-Break. Where a text pixel is not a whole number of window pixels the
// filter blends in up to about 40 % of a neighbour, which the tolerance
// allows; the animation's picture differs from the text screen far more.
bool ShowsTheClosingScreen(const Screenshot& shot, Area target, bool after_break) {
  constexpr int kBlendTolerance = 160;
  const Reference& r = TheReference();
  const hosts::IndexedImage& on = after_break ? r.break_screen : r.closing_screen;
  const hosts::IndexedImage& off = after_break ? r.break_screen_cursor_off : r.closing_screen_cursor_off;
  return MismatchedPixels(shot, on, target, EveryRow, kBlendTolerance) == 0 ||
         MismatchedPixels(shot, off, target, EveryRow, kBlendTolerance) == 0;
}

bool WriteRgbPng(const fs::path& path, const Screenshot& shot) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(shot.width);
  image.height = png_uint_32(shot.height);
  image.format = PNG_FORMAT_RGB;
  return png_image_write_to_file(&image, path.c_str(), 0, shot.rgb.data(), 0, nullptr) != 0;
}

class WindowHostTest : public ::testing::Test {
 protected:
  void SetUp() override {
    TheReference();  // before the clock of any run starts
    // Larger than any window the intro opens, frame included: a screenshot
    // needs all of the window on the screen.
    display_ = std::make_unique<XDisplay>(kScreen.first, kScreen.second, ServerCpu());
    ASSERT_TRUE(display_->Ok()) << "Xvfb did not start";
    // Parameterised tests' names hold '/'; the folder is one level only.
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("intro-window-" + std::to_string(getpid()) + "-" + name);
    fs::create_directory(dir_);
  }
  void TearDown() override {
    intro_.reset();
    display_.reset();
    fs::remove_all(dir_);
  }

  // >= 0: the X server and the intro share this CPU, the server at idle
  // priority.
  virtual int ServerCpu() const { return -1; }

  // Starts the intro and waits for its window.
  void Start(std::vector<std::string> args, bool controlling_terminal = false,
             std::vector<std::pair<std::string, std::string>> env = {}) {
    testing_support::ChildSpec spec;
    spec.argv = {INTRO_BINARY};
    spec.argv.insert(spec.argv.end(), args.begin(), args.end());
    spec.stdout_path = (dir_ / "stdout").string();
    spec.stderr_path = (dir_ / "stderr").string();
    spec.controlling_terminal = controlling_terminal;
    spec.cpu = ServerCpu();
    // In a sanitizer build the leak check would report only what SDL's
    // system libraries (D-Bus, the GL driver) keep; memory errors are still
    // caught.
    const char* asan = std::getenv("ASAN_OPTIONS");
    spec.set_env = {{"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
    spec.set_env.insert(spec.set_env.end(), env.begin(), env.end());
    intro_ = std::make_unique<ChildProcess>(spec);
    const auto window = display_->FindWindow(kTitle, 15s);
    ASSERT_TRUE(window.has_value()) << "no window; stderr: " << Stderr();
    window_ = *window;
  }

  // Focuses the window and types; a window manager that is still busy with
  // the new window may refuse the focus once.
  void Key(const std::string& keys) {
    for (int attempt = 0; attempt < 3; ++attempt) {
      if (XDisplay::Xdotool("windowfocus --sync " + std::to_string(window_))) {
        ASSERT_TRUE(XDisplay::Xdotool("key " + keys)) << keys;
        return;
      }
      std::this_thread::sleep_for(200ms);
    }
    FAIL() << "could not focus the window to type " << keys;
  }

  int ExitStatus() {
    const std::optional<int> status = intro_->Wait(20s);
    EXPECT_TRUE(status.has_value()) << "the intro did not end";
    return status.value_or(-1);
  }

  // Captures the window until `holds` is true of the picture, for at most
  // kPatience; the last capture.
  template <typename Condition>
  Screenshot CaptureUntil(Condition holds) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    Screenshot shot = display_->Capture(window_);
    while (!holds(shot) && std::chrono::steady_clock::now() < deadline) {
      std::this_thread::sleep_for(50ms);
      shot = display_->Capture(window_);
    }
    return shot;
  }

  // Balls and dots in the band.
  Screenshot WaitForTheAnimation(Area target) {
    Screenshot shot = CaptureUntil([&](const Screenshot& s) { return LitPixelsInTheBand(s, target) > 500; });
    EXPECT_GT(LitPixelsInTheBand(shot, target), 500) << "no balls or dots in the band";
    return shot;
  }

  // Waits until the window, `size` large, shows `reference` in `target`
  // (only the rows `compare_row` picks). If it never does, the last capture
  // and the reference are written as PNG files, which the failure names.
  Screenshot ExpectPicture(const hosts::IndexedImage& reference, std::pair<int, int> size, Area target,
                           bool (*compare_row)(int), const char* what) {
    auto matches = [&](const Screenshot& s) {
      return std::make_pair(s.width, s.height) == size && MismatchedPixels(s, reference, target, compare_row) == 0;
    };
    const Screenshot shot = CaptureUntil(matches);
    if (matches(shot)) return shot;
    const fs::path actual = KeptFile(std::string(what) + "-actual.png");
    const fs::path expected = KeptFile(std::string(what) + "-expected.png");
    const bool written = WriteRgbPng(actual, shot) && hosts::WriteIndexedPng(expected.string(), reference).empty();
    ADD_FAILURE() << what << ": " << shot.width << "x" << shot.height << " window, "
                  << (std::make_pair(shot.width, shot.height) == size
                          ? MismatchedPixels(shot, reference, target, compare_row)
                          : -1)
                  << " pixels differ; " << (written ? "" : "could not write ") << "actual " << actual.string()
                  << ", expected " << expected.string();
    return shot;
  }

  void WaitForTheClosingScreen(Area target, bool after_break) {
    const Screenshot shot =
        CaptureUntil([&](const Screenshot& s) { return ShowsTheClosingScreen(s, target, after_break); });
    ASSERT_TRUE(ShowsTheClosingScreen(shot, target, after_break)) << "the closing screen did not appear";
  }

  // A file that outlives the test, for a failure to point at.
  fs::path KeptFile(const std::string& name) const {
    const fs::path folder = fs::temp_directory_path() / "intro-window-failures";
    fs::create_directories(folder);
    return folder / (dir_.filename().string() + "-" + name);
  }

  std::string Stdout() const { return testing_support::Slurp((dir_ / "stdout").string()); }
  std::string Stderr() const { return testing_support::Slurp((dir_ / "stderr").string()); }

  std::unique_ptr<XDisplay> display_;
  std::unique_ptr<ChildProcess> intro_;
  unsigned long window_ = 0;
  fs::path dir_;
};

struct SizeCase {
  std::vector<std::string> args;
  int width, height;  // the picture fills the window: both are 4:3
};

class WindowSizeTest : public WindowHostTest, public ::testing::WithParamInterface<SizeCase> {};

TEST_P(WindowSizeTest, OpensAtItsSizeAndShowsThePictureAtFourByThree) {
  const SizeCase& c = GetParam();
  std::vector<std::string> args = c.args;
  args.push_back("--exit-at-end");
  ASSERT_NO_FATAL_FAILURE(Start(args));
  EXPECT_EQ(display_->WindowSize(window_), std::make_pair(c.width, c.height));

  const Area whole{0, 0, c.width, c.height};
  WaitForTheAnimation(whole);
  ExpectPicture(TheReference().animation, {c.width, c.height}, whole, OutsideTheBand, "animation");

  ASSERT_NO_FATAL_FAILURE(Key("space"));
  EXPECT_EQ(ExitStatus(), 0) << Stderr();
  EXPECT_EQ(Stdout(), "");
}

INSTANTIATE_TEST_SUITE_P(Scalings, WindowSizeTest,
                         ::testing::Values(SizeCase{{}, 1280, 960}, SizeCase{{"--integer-scale"}, 1600, 1200},
                                           SizeCase{{"--scaling", "gpu"}, 1280, 960},
                                           SizeCase{{"--scaling", "cpu"}, 1280, 960},
                                           SizeCase{{"--scaling", "gpu", "--integer-scale"}, 1600, 1200}));

class WindowClosingScreenTest : public WindowHostTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(WindowClosingScreenTest, StaysUntilANewKeyWithItsCursorBlinking) {
  ASSERT_NO_FATAL_FAILURE(Start({"--scaling", GetParam()}));
  WaitForTheAnimation(Area{0, 0, 1280, 960});
  ASSERT_NO_FATAL_FAILURE(Key("Return"));
  ASSERT_NO_FATAL_FAILURE(WaitForTheClosingScreen(Area{0, 0, 1280, 960}, false));
  ASSERT_TRUE(intro_->Running());

  // At 1440 x 1080 each of the 720 x 400 text pixels is a 2 x 2.7 block,
  // and the centre of each block shows its colour unblended.
  ASSERT_TRUE(XDisplay::Xdotool("windowsize --sync " + std::to_string(window_) + " 1440 1080"));
  const Area whole{0, 0, 1440, 1080};
  CaptureUntil([&](const Screenshot& s) {
    return std::make_pair(s.width, s.height) == std::make_pair(1440, 1080) &&
           std::min(MismatchedPixels(s, TheReference().closing_screen, whole, EveryRow),
                    MismatchedPixels(s, TheReference().closing_screen_cursor_off, whole, EveryRow)) == 0;
  });
  // The cursor blinks, about 4.4 times a second: catch it in both phases.
  bool seen_on = false, seen_off = false;
  for (int shot_number = 0; shot_number < 40 && !(seen_on && seen_off); ++shot_number) {
    const Screenshot shot = display_->Capture(window_);
    ASSERT_EQ(std::make_pair(shot.width, shot.height), std::make_pair(1440, 1080));
    const int with_cursor = MismatchedPixels(shot, TheReference().closing_screen, whole, EveryRow);
    const int without_cursor = MismatchedPixels(shot, TheReference().closing_screen_cursor_off, whole, EveryRow);
    ASSERT_EQ(std::min(with_cursor, without_cursor), 0) << with_cursor << " and " << without_cursor << " pixels differ";
    (with_cursor == 0 ? seen_on : seen_off) = true;
    std::this_thread::sleep_for(50ms);
  }
  EXPECT_TRUE(seen_on);
  EXPECT_TRUE(seen_off);
  std::this_thread::sleep_for(1s);
  EXPECT_TRUE(intro_->Running());

  ASSERT_NO_FATAL_FAILURE(Key("a"));
  EXPECT_EQ(ExitStatus(), 0) << Stderr();
}

INSTANTIATE_TEST_SUITE_P(Scalings, WindowClosingScreenTest, ::testing::Values("gpu", "cpu"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(WindowHostTest, ResizingAndFullscreenKeepThePictureAndTheAnimationGoing) {
  ASSERT_NO_FATAL_FAILURE(Start({"--exit-at-end"}));
  WaitForTheAnimation(Area{0, 0, 1280, 960});

  ASSERT_TRUE(XDisplay::Xdotool("windowsize --sync " + std::to_string(window_) + " 1000 600"));
  Screenshot shot =
      ExpectPicture(TheReference().animation, {1000, 600}, Area{100, 0, 800, 600}, OutsideTheBand, "resized");
  ASSERT_EQ(shot.width, 1000);
  EXPECT_LT(int(shot.At(50, 300)[0]) + shot.At(950, 300)[2], 10);  // black bars

  ASSERT_NO_FATAL_FAILURE(Key("F11"));
  ExpectPicture(TheReference().animation, kScreen, Area{0, 0, kScreen.first, kScreen.second}, OutsideTheBand,
                "fullscreen");
  ASSERT_NO_FATAL_FAILURE(Key("alt+Return"));
  ExpectPicture(TheReference().animation, {1000, 600}, Area{100, 0, 800, 600}, OutsideTheBand, "windowed-again");
  EXPECT_EQ(display_->WindowSize(window_), std::make_pair(1000, 600));

  // Neither F11 nor Alt+Enter reached the program as a key.
  ASSERT_TRUE(intro_->Running());
  WaitForTheAnimation(Area{100, 0, 800, 600});
  ASSERT_NO_FATAL_FAILURE(Key("space"));
  EXPECT_EQ(ExitStatus(), 0) << Stderr();
}

struct BreakCase {
  std::string name;
  std::string keys;  // empty: SIGINT to the process
  std::vector<std::string> args;
};

class WindowBreakTest : public WindowHostTest, public ::testing::WithParamInterface<BreakCase> {};

TEST_P(WindowBreakTest, EndsTheIntroWith255) {
  const BreakCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start(c.args));
  WaitForTheAnimation(Area{0, 0, 1280, 960});
  if (c.keys.empty()) {
    intro_->Signal(SIGINT);
  } else {
    ASSERT_NO_FATAL_FAILURE(Key(c.keys));
  }
  EXPECT_EQ(ExitStatus(), 255) << Stderr();
}

// After SIGINT the window closes by itself once the intro has ended.
INSTANTIATE_TEST_SUITE_P(Breaks, WindowBreakTest,
                         ::testing::Values(BreakCase{"Sigint", "", {}}, BreakCase{"CtrlC", "ctrl+c", {"--exit-at-end"}},
                                           BreakCase{"CtrlBreak", "ctrl+Pause", {"--exit-at-end"}}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WindowHostTest, ClosingTheWindowMidwayEndsAtOnceWith7) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  WaitForTheAnimation(Area{0, 0, 1280, 960});
  display_->RequestClose(window_);
  const std::optional<int> status = intro_->Wait(2s);
  ASSERT_TRUE(status.has_value());
  EXPECT_EQ(*status, exit_status::kWindowClosed);
}

TEST_F(WindowHostTest, ClosingTheWindowAfterTheEndGivesTheIntrosExitCode) {
  ASSERT_NO_FATAL_FAILURE(Start({}));
  WaitForTheAnimation(Area{0, 0, 1280, 960});
  ASSERT_NO_FATAL_FAILURE(Key("ctrl+c"));
  ASSERT_NO_FATAL_FAILURE(WaitForTheClosingScreen(Area{0, 0, 1280, 960}, true));
  ASSERT_TRUE(intro_->Running());
  display_->RequestClose(window_);
  EXPECT_EQ(ExitStatus(), 255) << Stderr();
}

// The server gets the CPU only while the intro waits. When the key or the
// close request that ends the closing screen arrives, SDL sends a wake-up
// message to the window over its second connection; the server takes it
// in only after the window is gone, and answers with a BadWindow error.
class LaggingServerTest : public WindowHostTest, public ::testing::WithParamInterface<bool> {
  int ServerCpu() const override { return XDisplay::LastCpu(); }
};

TEST_P(LaggingServerTest, LeavingTheClosingScreenGivesTheIntrosExitCode) {
  const bool by_key = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start({}));
  WaitForTheAnimation(Area{0, 0, 1280, 960});
  ASSERT_NO_FATAL_FAILURE(Key("ctrl+c"));
  ASSERT_NO_FATAL_FAILURE(WaitForTheClosingScreen(Area{0, 0, 1280, 960}, true));
  ASSERT_TRUE(intro_->Running());
  if (by_key) {
    ASSERT_NO_FATAL_FAILURE(Key("a"));
  } else {
    display_->RequestClose(window_);
  }
  EXPECT_EQ(ExitStatus(), 255) << Stderr();
  EXPECT_EQ(Stderr(), "");
}

INSTANTIATE_TEST_SUITE_P(KeyOrClose, LaggingServerTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "Key" : "CloseRequest"; });

enum class Loss { kWindowDestroyed, kClientKilled, kServerGone };

struct LossCase {
  std::string name;
  Loss loss;
  bool after_the_end;
  int status;
  std::string stderr_text;
};
// Keeps the test's listed name short and stable.
void PrintTo(const LossCase& c, std::ostream* out) { *out << c.name; }

class WindowLossTest : public WindowHostTest, public ::testing::WithParamInterface<LossCase> {};

TEST_P(WindowLossTest, EndsWithADocumentedStatus) {
  const LossCase& c = GetParam();
  ASSERT_NO_FATAL_FAILURE(Start({}));
  WaitForTheAnimation(Area{0, 0, 1280, 960});
  if (c.after_the_end) {
    ASSERT_NO_FATAL_FAILURE(Key("ctrl+c"));
    ASSERT_NO_FATAL_FAILURE(WaitForTheClosingScreen(Area{0, 0, 1280, 960}, true));
    ASSERT_TRUE(intro_->Running());
  }
  switch (c.loss) {
    case Loss::kWindowDestroyed: ASSERT_TRUE(XDisplay::Xdotool("windowclose " + std::to_string(window_))); break;
    case Loss::kClientKilled: ASSERT_TRUE(XDisplay::Xdotool("windowkill " + std::to_string(window_))); break;
    case Loss::kServerGone: display_->StopServer(); break;
  }
  EXPECT_EQ(ExitStatus(), c.status) << Stderr();
  EXPECT_EQ(Stderr(), c.stderr_text);
}

const std::string kLostLine = "intro: lost the connection to the X display\n";

// A destroyed window is a closed one; a lost connection has a status of its own.
INSTANTIATE_TEST_SUITE_P(Losses, WindowLossTest,
                         ::testing::Values(LossCase{"DestroyedMidway", Loss::kWindowDestroyed, false,
                                                    exit_status::kWindowClosed, ""},
                                           LossCase{"DestroyedAfterTheEnd", Loss::kWindowDestroyed, true, 255, ""},
                                           LossCase{"KilledMidway", Loss::kClientKilled, false, 5, kLostLine},
                                           LossCase{"KilledAfterTheEnd", Loss::kClientKilled, true, 5, kLostLine},
                                           LossCase{"ServerGoneMidway", Loss::kServerGone, false, 5, kLostLine},
                                           LossCase{"ServerGoneAfterTheEnd", Loss::kServerGone, true, 5, kLostLine}),
                         [](const auto& info) { return info.param.name; });

TEST_F(WindowHostTest, CreditsGoToTheControllingTerminalAndNotToStandardOutput) {
  ASSERT_NO_FATAL_FAILURE(Start({"--exit-at-end"}, true));
  WaitForTheAnimation(Area{0, 0, 1280, 960});
  ASSERT_NO_FATAL_FAILURE(Key("space"));
  EXPECT_EQ(ExitStatus(), 0);
  EXPECT_EQ(intro_->TerminalOutput(),
            "\x1b[34mIntro C0Ded By : Ravlok Of Kyr\x1b[0m\n\n"
            "\x1b[97mCall Vorrlynx  ( K4LiX MemBa BoREd )\x1b[0m\n"
            "               \x1b[97m2 GigZ OnLinE 24h AdAy\x1b[0m\n");
  EXPECT_EQ(Stdout(), "");
}

TEST_F(WindowHostTest, TheCrtLookShowsTheDoubleScannedLinesOfTheLookItself) {
  ASSERT_NO_FATAL_FAILURE(Start({"--look", "crt", "--exit-at-end"}));
  std::vector<uint32_t> drawn(size_t(1280) * 960);
  hosts::CrtRenderer().Draw(TheReference().animation, hosts::Rect{0, 0, 1280, 960}, drawn.data(), 1280);
  // The logo, rows 0-59 of 200: 4.8 window rows a graphics row, 2.4 a scan
  // line, core and gap in turn; once the fade-in is over it stands still.
  const auto mismatched = [&](const Screenshot& shot) {
    if (shot.width != 1280 || shot.height != 960) return -1;
    int count = 0;
    for (int y = 0; y < 280; ++y)
      for (int x = 0; x < 1280; ++x) {
        const uint32_t want = drawn[size_t(y) * 1280 + x];
        const uint8_t* got = shot.At(x, y);
        for (int c = 0; c < 3; ++c)
          if (std::abs(int(got[c]) - int((want >> (16 - 8 * c)) & 0xFF)) > 2) {
            ++count;
            break;
          }
      }
    return count;
  };
  const Screenshot shot = CaptureUntil([&](const Screenshot& s) { return mismatched(s) == 0; });
  EXPECT_EQ(mismatched(shot), 0);
  // Within every graphics row of the logo a scan line's core outshines the
  // gap below it: the lines are there, twice a row.
  int core_brighter = 0;
  for (int y = 0; y + 3 < 280; y += 12) {
    long core = 0, gap = 0;
    for (int x = 0; x < 1280; ++x) core += shot.At(x, y + 1)[1], gap += shot.At(x, y + 2)[1];
    if (core > gap) ++core_brighter;
  }
  EXPECT_GT(core_brighter, 18);
  ASSERT_NO_FATAL_FAILURE(Key("space"));
  EXPECT_EQ(ExitStatus(), 0) << Stderr();
}

TEST_F(WindowHostTest, StatsReportTheModeTheDisplayAndTheCadence) {
  // Xvfb reports no refresh rate: the window takes it for 60 Hz, and auto
  // is host-rate there.
  for (const char* mode : {"host-rate", "dos-rate", "auto"}) {
    ASSERT_NO_FATAL_FAILURE(Start({"--present", mode, "--stats", "--exit-at-end"}));
    WaitForTheAnimation(Area{0, 0, 1280, 960});
    // A second and a half of animation to count.
    std::this_thread::sleep_for(1500ms);
    ASSERT_NO_FATAL_FAILURE(Key("space"));
    ASSERT_EQ(ExitStatus(), 0) << Stderr();
    const std::string err = Stderr();
    const std::string shown = std::string(mode) == "auto" ? "host-rate" : mode;
    EXPECT_NE(err.find("present " + shown + " on a display of rate unknown, taken as 60 Hz"), std::string::npos) << err;
    unsigned long long presented = 0, repeated = 0, skipped = 0, held[5] = {};
    const size_t at = err.find("presented ", err.find("; present "));
    ASSERT_NE(at, std::string::npos) << err;
    ASSERT_EQ(std::sscanf(err.c_str() + at,
                          "presented %llu, repeated %llu, skipped %llu; cadence 0:%llu 1:%llu 2:%llu 3:%llu 4+:%llu",
                          &presented, &repeated, &skipped, &held[0], &held[1], &held[2], &held[3], &held[4]),
              8)
        << err;
    EXPECT_GT(presented, 100u) << err;
    EXPECT_EQ(held[0], skipped);
    // All shown refreshes but the one still on screen are in the cadence.
    EXPECT_EQ(held[1] + held[2] + held[3] + held[4], presented - 1) << err;
    // At most 60 pictures a second cannot show 70 refreshes a second.
    if (shown == "host-rate") {
      EXPECT_GT(skipped * 10, presented + skipped) << err;
    }
  }
}

// What the CPU draws of `picture` in a whole window of `size` in the look,
// 0x00RRGGBB: the picture either canvas is to show.
std::vector<uint32_t> CpuDrawing(const hosts::IndexedImage& picture, hosts::Look look, std::pair<int, int> size,
                                 bool integer_scale) {
  const hosts::Size out{size.first, size.second}, source{picture.width, picture.height};
  const hosts::Layout layout =
      integer_scale ? hosts::IntegerLayout(out, source) : hosts::SmoothLayout(out, source, {INT_MAX, INT_MAX});
  std::vector<uint32_t> pixels(size_t(out.width) * out.height, 0);
  if (look != hosts::Look::kSharp) {
    hosts::CrtRenderer crt;
    crt.SetLook(look);
    crt.Draw(picture, layout.target, pixels.data(), out.width);
  } else {
    hosts::PixelLut lut;
    for (int i = 0; i < 256; ++i) {
      const hosts::Rgb8& c = picture.palette[i];
      lut[i] = uint32_t(c[0]) << 16 | uint32_t(c[1]) << 8 | c[2];
    }
    hosts::SharpScaler().Draw(picture, lut, 0, layout, pixels.data(), out.width, out);
  }
  return pixels;
}

struct Difference {
  int pixels = 0;    // off by more than the tolerance
  int largest = 0;   // in 8-bit steps, over every channel compared
  int x = 0, y = 0;  // where the largest is
};

// Channel by channel over the output rows `compare_row` picks; a shot of
// another size differs everywhere.
Difference Compare(const Screenshot& shot, const std::vector<uint32_t>& want, std::pair<int, int> size,
                   const std::function<bool(int)>& compare_row, int tolerance) {
  Difference d;
  if (std::make_pair(shot.width, shot.height) != size) return Difference{INT_MAX, 255, -1, -1};
  for (int y = 0; y < size.second; ++y) {
    if (!compare_row(y)) continue;
    for (int x = 0; x < size.first; ++x) {
      const uint32_t w = want[size_t(y) * size.first + x];
      int off = 0;
      for (int c = 0; c < 3; ++c)
        off = std::max(off, std::abs(int(shot.At(x, y)[c]) - int((w >> (16 - 8 * c)) & 0xFF)));
      if (off > tolerance) ++d.pixels;
      if (off > d.largest) d = Difference{d.pixels, off, x, y};
    }
  }
  return d;
}

std::string Describe(const Difference& d) {
  return std::to_string(d.pixels) + " pixels off, at most by " + std::to_string(d.largest) + " at " +
         std::to_string(d.x) + "," + std::to_string(d.y);
}

struct GpuLookCase {
  std::string name;
  hosts::Look look;
  std::vector<std::string> args;
  std::pair<int, int> size;  // the window's: resized to it unless it opens at it
  bool integer_scale;
};

void PrintTo(const GpuLookCase& c, std::ostream* os) { *os << c.name; }

class GpuLookTest : public WindowHostTest, public ::testing::WithParamInterface<GpuLookCase> {};

// The GPU canvas's shaders draw what the CPU draws, within one 8-bit step
// (the CRT look's light rounded once instead of in table steps): the
// animation's still rows, and the closing screen, single-scanned.
TEST_P(GpuLookTest, DrawsWhatTheCpuDraws) {
  const GpuLookCase& c = GetParam();
  std::vector<std::string> args = {"--scaling", "gpu", "--stats"};
  args.insert(args.end(), c.args.begin(), c.args.end());
  ASSERT_NO_FATAL_FAILURE(Start(args));
  if (display_->WindowSize(window_) != c.size) {
    ASSERT_TRUE(XDisplay::Xdotool("windowsize --sync " + std::to_string(window_) + " " + std::to_string(c.size.first) +
                                  " " + std::to_string(c.size.second)));
  }
  constexpr int kTolerance = 1;
  const hosts::Rect target =
      (c.integer_scale ? hosts::IntegerLayout({c.size.first, c.size.second}, {320, 200})
                       : hosts::SmoothLayout({c.size.first, c.size.second}, {320, 200}, {INT_MAX, INT_MAX}))
          .target;
  // Rows whose scan lines or blends reach no row of the band.
  const auto still = [&](int y) {
    const double row = (y - target.y + 0.5) * 200.0 / target.height;
    return row < 66 || row > 182;
  };
  const std::vector<uint32_t> animation = CpuDrawing(TheReference().animation, c.look, c.size, c.integer_scale);
  Screenshot shot =
      CaptureUntil([&](const Screenshot& s) { return Compare(s, animation, c.size, still, kTolerance).pixels == 0; });
  EXPECT_EQ(Compare(shot, animation, c.size, still, kTolerance).pixels, 0)
      << "animation: " << Describe(Compare(shot, animation, c.size, still, kTolerance));

  ASSERT_NO_FATAL_FAILURE(Key("Return"));
  const std::vector<uint32_t> on = CpuDrawing(TheReference().closing_screen, c.look, c.size, c.integer_scale);
  const std::vector<uint32_t> off =
      CpuDrawing(TheReference().closing_screen_cursor_off, c.look, c.size, c.integer_scale);
  const auto every = [](int) { return true; };
  const auto closest = [&](const Screenshot& s) {
    const Difference a = Compare(s, on, c.size, every, kTolerance), b = Compare(s, off, c.size, every, kTolerance);
    return a.pixels <= b.pixels ? a : b;
  };
  shot = CaptureUntil([&](const Screenshot& s) { return closest(s).pixels == 0; });
  EXPECT_EQ(closest(shot).pixels, 0) << "closing screen: " << Describe(closest(shot));

  ASSERT_NO_FATAL_FAILURE(Key("space"));
  EXPECT_EQ(ExitStatus(), 0) << Stderr();
  const std::string name = c.look == hosts::Look::kSharp ? ")" : std::string(", ") + hosts::LookName(c.look) + " look)";
  EXPECT_NE(Stderr().find("window: scaling gpu (opengl on "), std::string::npos) << Stderr();
  EXPECT_NE(Stderr().find(name + "; first picture"), std::string::npos) << Stderr();
}

INSTANTIATE_TEST_SUITE_P(
    Looks, GpuLookTest,
    ::testing::Values(
        // 2.4 window rows a scan line
        GpuLookCase{"CrtAt1280x960", hosts::Look::kCrt, {"--look", "crt"}, {1280, 960}, false},
        // 3 rows a scan line, the target between bars above and below
        GpuLookCase{
            "CrtAt1600x1200WholeBlocks", hosts::Look::kCrt, {"--look", "crt", "--integer-scale"}, {1600, 1200}, true},
        GpuLookCase{"CrtAt800x700", hosts::Look::kCrt, {"--look", "crt"}, {800, 700}, false},
        // The stripes counted from the target's edge, 100 columns in
        GpuLookCase{"CrtGrilleAt1000x600", hosts::Look::kCrtGrille, {"--look", "crt-grille"}, {1000, 600}, false},
        GpuLookCase{"CrtGrilleAt1600x1200WholeBlocks",
                    hosts::Look::kCrtGrille,
                    {"--look", "crt-grille", "--integer-scale"},
                    {1600, 1200},
                    true},
        GpuLookCase{"SharpAt1280x960", hosts::Look::kSharp, {}, {1280, 960}, false},
        GpuLookCase{"SharpAt1000x600", hosts::Look::kSharp, {}, {1000, 600}, false},
        GpuLookCase{"SharpAt1600x1200WholeBlocks", hosts::Look::kSharp, {"--integer-scale"}, {1600, 1200}, true}),
    [](const ::testing::TestParamInfo<GpuLookCase>& info) { return info.param.name; });

struct NoGlCase {
  std::string name;
  std::pair<std::string, std::string> env;
};

void PrintTo(const NoGlCase& c, std::ostream* os) { *os << c.env.first << "=" << c.env.second; }

class NoGlTest : public WindowHostTest, public ::testing::WithParamInterface<NoGlCase> {};

// Without OpenGL the window says so in one line and draws on the CPU.
TEST_P(NoGlTest, FallsBackToTheCpuCanvas) {
  ASSERT_NO_FATAL_FAILURE(
      Start({"--scaling", "gpu", "--look", "crt", "--stats", "--exit-at-end"}, false, {GetParam().env}));
  const std::vector<uint32_t> want = CpuDrawing(TheReference().animation, hosts::Look::kCrt, {1280, 960}, false);
  const auto logo = [](int y) { return y < 280; };
  const Screenshot shot = CaptureUntil([&](const Screenshot& s) {
    return Compare(s, want, {1280, 960}, logo, 0).pixels == 0;
  });
  EXPECT_EQ(Compare(shot, want, {1280, 960}, logo, 0).pixels, 0) << Describe(Compare(shot, want, {1280, 960}, logo, 0));
  ASSERT_NO_FATAL_FAILURE(Key("space"));
  EXPECT_EQ(ExitStatus(), 0) << Stderr();
  const std::string err = Stderr();
  const size_t line_end = err.find('\n');
  ASSERT_NE(line_end, std::string::npos) << err;
  const std::string first = err.substr(0, line_end);
  EXPECT_EQ(first.rfind("intro: ", 0), 0u) << err;
  EXPECT_NE(first.find("; drawing on the CPU"), std::string::npos) << err;
  EXPECT_EQ(err.find("drawing on the CPU", line_end), std::string::npos) << err;
  EXPECT_EQ(err.substr(line_end + 1).rfind("window: scaling cpu (crt look);", 0), 0u) << err;
}

INSTANTIATE_TEST_SUITE_P(Environments, NoGlTest,
                         ::testing::Values(NoGlCase{"NoGlLibrary", {"SDL_OPENGL_LIBRARY", "/nonexistent/libGL.so.1"}},
                                           NoGlCase{"OnlyOpenGl1", {"MESA_GL_VERSION_OVERRIDE", "1.4"}}),
                         [](const ::testing::TestParamInfo<NoGlCase>& info) { return info.param.name; });

// What the X server's RandR output says of variable refresh, the mode asked
// for, and what the window makes of it (Xvfb reports no rate: 60 Hz).
struct VariableRefreshCase {
  std::optional<long> vrr_capable;  // nullopt: the output has no such property
  const char* present;
  const char* chosen;
  const char* answer;  // before " (": the rest names the output
  bool asks;           // _VARIABLE_REFRESH set on the window
};

void PrintTo(const VariableRefreshCase& c, std::ostream* out) {
  *out << "vrr_capable " << (c.vrr_capable ? std::to_string(*c.vrr_capable) : "absent") << ", --present " << c.present;
}

class WindowVariableRefreshTest : public WindowHostTest, public ::testing::WithParamInterface<VariableRefreshCase> {};

TEST_P(WindowVariableRefreshTest, AutoFollowsTheOutputAndDosRateAsksForIt) {
  const VariableRefreshCase& c = GetParam();
  std::string output = "screen";
  if (c.vrr_capable) {
    output = display_->SetOutputProperty("vrr_capable", *c.vrr_capable);
    ASSERT_FALSE(output.empty()) << "Xvfb has no RandR output";
  }
  ASSERT_NO_FATAL_FAILURE(Start({"--present", c.present, "--stats", "--exit-at-end"}));
  WaitForTheAnimation(Area{0, 0, 1280, 960});
  EXPECT_EQ(display_->CardinalProperty(window_, "_VARIABLE_REFRESH"), c.asks ? std::optional<long>(1) : std::nullopt);
  ASSERT_NO_FATAL_FAILURE(Key("space"));
  ASSERT_EQ(ExitStatus(), 0) << Stderr();
  const std::string err = Stderr();
  EXPECT_NE(err.find(std::string("; present ") + c.chosen + " on a display of rate unknown, taken as 60 Hz; "),
            std::string::npos)
      << err;
  const std::string source = !c.vrr_capable        ? "RandR has no vrr_capable on " + output
                             : *c.vrr_capable == 0 ? "RandR vrr_capable 0 on " + output
                                                   : "RandR vrr_capable on " + output;
  EXPECT_NE(err.find(std::string("; variable refresh: ") + c.answer + " (" + source + "); presented "),
            std::string::npos)
      << err;
}

INSTANTIATE_TEST_SUITE_P(Outputs, WindowVariableRefreshTest,
                         ::testing::Values(VariableRefreshCase{1, "auto", "dos-rate", "yes", true},
                                           VariableRefreshCase{0, "auto", "host-rate", "no", false},
                                           VariableRefreshCase{std::nullopt, "auto", "host-rate", "unknown", false},
                                           VariableRefreshCase{1, "host-rate", "host-rate", "yes", false}),
                         [](const auto& info) {
                           const VariableRefreshCase& c = info.param;
                           std::string name =
                               std::string(c.vrr_capable ? (*c.vrr_capable ? "Capable" : "Incapable") : "Silent") +
                               "_" + c.present;
                           std::replace(name.begin(), name.end(), '-', '_');
                           return name;
                         });

}  // namespace
