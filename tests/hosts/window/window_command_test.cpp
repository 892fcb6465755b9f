// How the intro command picks its host, without any display.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>

#include "support/child_process.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

struct Outcome {
  // The exit status, or -1 if waiting for the child gave none.
  int status;
  std::string out, err;
};

using Environment = std::vector<std::pair<std::string, std::string>>;

// Without DISPLAY and WAYLAND_DISPLAY unless `env` sets them.
Outcome RunWithoutDisplay(const std::vector<std::string>& args, const fs::path& working_directory = {},
                          const Environment& env = {}) {
  // The process id keeps test processes that run side by side apart. Calls within one process
  // reuse the name, which works because they run in turn and each removes the folder at its end.
  const fs::path dir = fs::temp_directory_path() / ("intro-command-" + std::to_string(getpid()));
  fs::create_directories(dir);
  testing_support::ChildSpec spec;
  spec.argv = {INTRO_BINARY};
  spec.argv.insert(spec.argv.end(), args.begin(), args.end());
  // The cases that pass their own DISPLAY or WAYLAND_DISPLAY rely on `set_env` winning over this
  // list.
  spec.unset_env = {"DISPLAY", "WAYLAND_DISPLAY"};
  // In a sanitizer build the leak check would report only what SDL's system
  // libraries (D-Bus) keep when no X server answers; memory errors are still
  // caught.
  const char* asan = std::getenv("ASAN_OPTIONS");
  // Added after the inherited options, because the sanitizer lets the last setting of an option
  // win.
  spec.set_env = {{"ASAN_OPTIONS", std::string(asan ? asan : "") + ":detect_leaks=0"}};
  spec.set_env.insert(spec.set_env.end(), env.begin(), env.end());
  spec.stdout_path = (dir / "out").string();
  spec.stderr_path = (dir / "err").string();
  spec.working_directory = working_directory.string();
  testing_support::ChildProcess child(spec);
  const int status = child.Wait(180s).value_or(-1);
  // Read only after the wait, when the child has finished writing, and before the folder is
  // deleted.
  Outcome outcome{status, testing_support::Slurp(spec.stdout_path), testing_support::Slurp(spec.stderr_path)};
  fs::remove_all(dir);
  return outcome;
}

TEST(WindowCommandTest, WithoutADisplayTheIntroSaysSoAndRecordsTheRunHere) {
  const fs::path here = fs::temp_directory_path() / ("intro-fallback-" + std::to_string(getpid()));
  fs::create_directories(here);
  const Outcome r = RunWithoutDisplay({}, here);
  EXPECT_EQ(r.status, 0) << r.err;
  // `rfind` with position 0 can match only at the very start, so this tests for a prefix; more
  // output may follow the notice.
  EXPECT_EQ(r.err.rfind("intro: no window (DISPLAY and WAYLAND_DISPLAY are not set); recording the run to "
                        "intro.mp4 in the current folder instead\n",
                        0),
            0u)
      << r.err;
  // The temporary folder may lie behind a symbolic link; the message is expected to hold the
  // resolved path.
  const fs::path file = fs::canonical(here) / "intro.mp4";
  EXPECT_EQ(r.out.rfind("wrote " + file.string() + " (", 0), 0u) << r.out;
  // A missing file counts as 0 bytes, so the check fails instead of `file_size` throwing.
  EXPECT_GT(fs::exists(file) ? fs::file_size(file) : 0, 100'000u);
  fs::remove_all(here);
}

// The reason names the variable that is missing or the server that could
// not be reached (no server listens on these names).
TEST(WindowCommandTest, AWindowAskedForButNotToBeHadExits3SayingWhy) {
  // An empty folder of this test's own, so that no compositor's socket can be found in it.
  const fs::path runtime = fs::temp_directory_path() / ("intro-runtime-" + std::to_string(getpid()));
  fs::create_directories(runtime);
  const struct {
    const char* host;
    Environment env;
    std::string reason;
  } cases[] = {
      {"--window", {}, "DISPLAY and WAYLAND_DISPLAY are not set"},
      {"--fullscreen", {}, "DISPLAY and WAYLAND_DISPLAY are not set"},
      {"--window", {{"DISPLAY", ":7391"}}, "cannot reach the X server at DISPLAY=:7391"},
      {"--window",
       {{"WAYLAND_DISPLAY", "intro-nowhere"}, {"XDG_RUNTIME_DIR", runtime.string()}},
       "cannot reach the Wayland compositor at WAYLAND_DISPLAY=intro-nowhere (and DISPLAY is not set)"},
  };
  for (const auto& c : cases) {
    const Outcome r = RunWithoutDisplay({c.host}, {}, c.env);
    // With no host option the intro falls back to recording and exits 0; a window asked for by
    // name must fail instead.
    EXPECT_EQ(r.status, 3) << c.host;
    // Compared whole, so a further line on stderr, from a library for instance, fails the test
    // too.
    EXPECT_EQ(r.err, "intro: cannot open a window: " + c.reason + "\n");
  }
  fs::remove_all(runtime);
}

TEST(WindowCommandTest, HeadlessOptionsAloneStillChooseTheHeadlessRenderer) {
  const Outcome r = RunWithoutDisplay({"--key-after", "0"});
  EXPECT_EQ(r.status, 0);
  // This is all of stderr: the notice about a missing window must not appear, although neither
  // `--headless` nor a display is given.
  EXPECT_EQ(r.err, "frames drawn: 130, exit code: 0\n");
}

TEST(WindowCommandTest, BadCombinationsExit2WithOneLine) {
  struct Case {
    std::vector<std::string> args;
    std::string names;  // what the message must mention
  };
  const Case cases[] = {
      {{"--headless", "--window"}, "--headless"},    {{"--window", "--fullscreen"}, "--fullscreen"},
      {{"--window", "--shot", "1:a.png"}, "--shot"}, {{"--headless", "--exit-at-end"}, "--exit-at-end"},
      {{"--stats", "--key-after", "5"}, "--stats"},  {{"--window", "--scaling", "fast"}, "--scaling"},
  };
  for (const Case& c : cases) {
    const Outcome r = RunWithoutDisplay(c.args);
    // There is no display in these runs either, yet the status is 2 and not 3: the options must be
    // rejected before a window is tried.
    EXPECT_EQ(r.status, 2) << testing::PrintToString(c.args);
    // Counting line ends proves the single line; a usage text printed after the message would
    // raise the count.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_NE(r.err.find(c.names), std::string::npos) << r.err;
  }
}

TEST(WindowCommandTest, HelpNamesEveryOption) {
  const Outcome r = RunWithoutDisplay({"--help"});
  EXPECT_EQ(r.status, 0);
  // The last two entries are not options but pieces of the help's wording, so rewording the help
  // can fail this test.
  for (const char* option : {"--window", "--fullscreen", "--headless", "--integer-scale", "--exit-at-end", "--stats",
                             "--scaling", "--key-after", "--break-after", "--shot", "--text-shot", "--text-png",
                             "--no-heap", "--start-attribute", "130", "5 when"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
