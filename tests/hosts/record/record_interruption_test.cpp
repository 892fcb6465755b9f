// Signals in the middle of a recording, sent to the recorder running as a
// child process: it stops, leaves no file, and says so.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include "record_fixture.h"
#include "recorder_process.h"

namespace testing_support {
namespace {

// Runs the recorder as a real child process, since a signal's effect on exit status and files can
// only be seen from outside. The usual path is to start it, poll until it has reached the state
// under test, send signals, collect the raw wait status, and then look at the folder and the err
// file. Interrupt does this for ordinary files; the FIFO tests do it by hand because they wait for
// other states. The waits have time limits, so a recorder that hangs fails a test instead of
// blocking the suite.
constexpr double kBound = 120;  // seconds any child may take

class InterruptionTest : public RecordTest {
 protected:
  // Whether the encoder has started writing the temporary file.
  bool Encoding() const {
    for (const auto& entry : fs::directory_iterator(dir_)) {
      std::error_code error;
      // An empty temporary does not count: the signal should arrive once encoded data is on disk
      // and there is something to clean up.
      if (entry.path().extension() == ".part" && fs::file_size(entry.path(), error) > 0) return true;
    }
    return false;
  }

  // Starts `setup`, waits until it encodes, sends `signals` and returns its
  // wait status.
  std::optional<int> Interrupt(ChildSetup setup, const std::vector<int>& signals) {
    setup.folder = dir_;
    const pid_t pid = StartChild(setup);
    // Must come before any kill: a pid of 0 or -1 would send the signals to the test's own process
    // group or to every process it may signal.
    if (pid <= 0) return std::nullopt;
    const bool encoding = WaitUntil([&] { return Encoding(); }, kBound);
    for (int signal : signals) ::kill(pid, signal);
    const std::optional<int> status = WaitForChild(pid, kBound);
    // Checked only after the child has been signalled and waited for, so a failure here does not
    // leave it running. It is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    EXPECT_TRUE(encoding) << FileText(dir_ / "err");
    return status;
  }

  std::vector<std::string> SortedFiles() const {
    std::vector<std::string> files = Files();
    std::sort(files.begin(), files.end());
    return files;
  }
};

std::string LastLine(const std::string& text) {
  // Steps over the final newline, so the search finds the one before it: for "a\nb\n" end is 3,
  // the search from 2 finds 1, and "b\n" is returned with its newline. Empty text gives an empty
  // string.
  const size_t end = text.empty() ? 0 : text.size() - 1;
  const size_t start = text.rfind('\n', end == 0 ? 0 : end - 1);
  return text.substr(start == std::string::npos ? 0 : start + 1);
}

struct SignalCase {
  const char* name;
  int signal;
  bool fallback;  // `intro` without a display, recording intro.mp4
};

class SignalTest : public InterruptionTest, public ::testing::WithParamInterface<SignalCase> {};

TEST_P(SignalTest, StopsTheRecordingLeavesNoFileAndExitsWith128PlusTheSignal) {
  const SignalCase& c = GetParam();
  // The whole default run at scale 3 takes seconds to encode.
  const ChildSetup setup = c.fallback ? ChildSetup{{INTRO_BINARY}, {}, true}
                                      : ChildSetup{{INTRO_RECORD_BINARY, "s.mp4", "--scale", "3"}, {}, false};
  const std::optional<int> status = Interrupt(setup, {c.signal});
  ASSERT_TRUE(status.has_value()) << "still running after " << kBound << " s";
  const std::string err = FileText(dir_ / "err");
  // The recorder has to catch the signal and exit by itself, with 130 for SIGINT or 143 for
  // SIGTERM. A shell shows the same numbers for a process killed by the signal, but the wait
  // status tells the two apart.
  ASSERT_TRUE(WIFEXITED(*status)) << "ended by signal " << WTERMSIG(*status);
  EXPECT_EQ(WEXITSTATUS(*status), 128 + c.signal) << err;
  EXPECT_EQ(SortedFiles(), (std::vector<std::string>{"err", "out"}));
  const std::string file = c.fallback ? "intro.mp4" : "s.mp4";
  EXPECT_EQ(LastLine(err), "intro: recording of " + file + " stopped by " + c.name + "; nothing written\n") << err;
  EXPECT_EQ(FileText(dir_ / "out"), "");
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalTest,
                         ::testing::Values(SignalCase{"SIGINT", SIGINT, false}, SignalCase{"SIGTERM", SIGTERM, false},
                                           SignalCase{"SIGHUP", SIGHUP, false}, SignalCase{"SIGPIPE", SIGPIPE, false},
                                           SignalCase{"SIGTERM", SIGTERM, true}),
                         [](const auto& info) {
                           // Drops "SIG", giving INT or TERM. The suffix keeps the two SIGTERM
                           // cases apart, as test names must be unique.
                           return std::string(info.param.name).substr(3) + (info.param.fallback ? "_NoWindow" : "");
                         });

TEST_F(InterruptionTest, ASecondSignalEndsItAtOnceAndStillLeavesNoFile) {
  // Stopped, the recorder gets both signals together when it goes on.
  const std::optional<int> status =
      Interrupt({{INTRO_RECORD_BINARY, "s.mkv", "--scale", "3"}, {}, false}, {SIGSTOP, SIGINT, SIGTERM, SIGCONT});
  ASSERT_TRUE(status.has_value());
  ASSERT_TRUE(WIFEXITED(*status));
  // Both signals are pending when SIGCONT arrives, and the test does not rely on which is handled
  // first, so 130 and 143 are both accepted.
  EXPECT_TRUE(WEXITSTATUS(*status) == 128 + SIGINT || WEXITSTATUS(*status) == 128 + SIGTERM) << WEXITSTATUS(*status);
  EXPECT_EQ(SortedFiles(), (std::vector<std::string>{"err", "out"}));
  EXPECT_NE(FileText(dir_ / "err").find("stopped at once by SIG"), std::string::npos) << FileText(dir_ / "err");
}

bool IsFifo(const fs::path& path) {
  struct stat status {};
  // lstat looks at the name itself without following a link, so a FIFO replaced by a regular file
  // or a link is noticed.
  return ::lstat(path.c_str(), &status) == 0 && S_ISFIFO(status.st_mode);
}

TEST_F(InterruptionTest, AFifoNobodyReadsIsWaitedOnAndTheFirstSignalEndsTheWait) {
  ASSERT_EQ(::mkfifo((dir_ / "w.webm").c_str(), 0666), 0);
  const pid_t pid = StartChild({{INTRO_RECORD_BINARY, "w.webm", "--scale", "1"}, dir_, false});
  ASSERT_GT(pid, 0);
  // The message proves that the recorder is in its wait; a signal sent earlier could hit it during
  // start-up and test something else.
  const bool told =
      WaitUntil([&] { return FileText(dir_ / "err").find("waiting for a reader") != std::string::npos; }, kBound);
  ::kill(pid, SIGINT);
  const std::optional<int> status = WaitForChild(pid, kBound);
  ASSERT_TRUE(told);
  // The whole text is compared, so progress or any further message would fail the test.
  EXPECT_EQ(FileText(dir_ / "err"),
            "intro: waiting for a reader of w.webm (at most 10 s)\n"
            "intro: recording of w.webm stopped by SIGINT; nothing written\n");
  ASSERT_TRUE(status.has_value());
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGINT);
  EXPECT_TRUE(IsFifo(dir_ / "w.webm"));
}

// Whether a thread of `pid` waits to write into a full pipe.
bool WritingToAFullPipe(pid_t pid) {
  std::error_code error;
  // The blocked write may be on any thread, so each one's wchan, the kernel function it sleeps in,
  // is read. If the process has gone, the error code makes the loop empty and the answer false.
  for (const auto& task : fs::directory_iterator("/proc/" + std::to_string(pid) + "/task", error)) {
    std::ifstream wchan(task.path() / "wchan");
    std::stringstream text;
    text << wchan.rdbuf();
    if (text.str().find("pipe_write") != std::string::npos) return true;
  }
  return false;
}

TEST_F(InterruptionTest, AWriteBlockedOnAFifoEndsAtTheFirstSignal) {
  ASSERT_EQ(::mkfifo((dir_ / "b.webm").c_str(), 0666), 0);
  // A folder of its own keeps the reader's output files apart from the recorder's. The exec turns
  // the shell into sleep itself, so the later SIGKILL reaches the process that holds the FIFO.
  fs::create_directory(dir_ / "reader");
  // Holds the FIFO open and never reads: the recorder's writes fill it and wait.
  const pid_t reader = StartChild({{"/bin/sh", "-c", "exec sleep 120 < ../b.webm"}, dir_ / "reader", false});
  ASSERT_GT(reader, 0);
  const pid_t pid = StartChild({{INTRO_RECORD_BINARY, "b.webm", "--scale", "2"}, dir_, false});
  ASSERT_GT(pid, 0);
  // Where the kernel does not name the wait, a while is enough to fill 64 KiB.
  if (!WaitUntil([&] { return WritingToAFullPipe(pid); }, 20)) ::sleep(2);
  ::kill(pid, SIGINT);
  // Polling, pause and this wait take at most about 42 s, well within the reader's 120 s of sleep,
  // so the recorder cannot have ended because the reader went away.
  const std::optional<int> status = WaitForChild(pid, 20);
  ::kill(reader, SIGKILL);
  WaitForChild(reader, kBound);
  ASSERT_TRUE(status.has_value()) << "one SIGINT did not end it";
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 128 + SIGINT);
  EXPECT_TRUE(IsFifo(dir_ / "b.webm"));
  // One signal is enough for the "at once" message here, while an ordinary file needed a second.
  EXPECT_EQ(LastLine(FileText(dir_ / "err")), "intro: stopped at once by SIGINT; nothing written\n")
      << FileText(dir_ / "err");
}

TEST_F(InterruptionTest, AHangUpIgnoredFromTheStartAsByNohupStaysIgnored) {
  // nohup sets SIGHUP to ignored and then execs the recorder, which inherits that. If the recorder
  // installed its handler regardless, the signal would stop it; instead it must finish with status
  // 0 and a complete file.
  const std::optional<int> status =
      Interrupt({{"/usr/bin/nohup", INTRO_RECORD_BINARY, "n.gif", "--scale", "2"}, {}, false}, {SIGHUP});
  ASSERT_TRUE(status.has_value());
  ASSERT_TRUE(WIFEXITED(*status));
  EXPECT_EQ(WEXITSTATUS(*status), 0) << FileText(dir_ / "err");
  EXPECT_TRUE(fs::is_regular_file(dir_ / "n.gif"));
}

}  // namespace
}  // namespace testing_support
