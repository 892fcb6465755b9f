// The console's Ctrl+C as a user presses it, while a recording or a set of
// files is being written: in a console of the test's own, the program
// started in it and the event sent to the whole console (wine delivers
// Ctrl+C so, and no Ctrl-Break to a process group). The program ends with
// 130, as for SIGINT, and leaves nothing of its own.
#include <gtest/gtest.h>
#include <windows.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Slurp;

// Ctrl+C is for the programs started; this process stays.
BOOL WINAPI KeepRunning(DWORD event) { return event == CTRL_C_EVENT; }

class ConsoleInterruptTest : public testing_support::TemporaryFolderTest {
 protected:
  static void SetUpTestSuite() {
    // A console of its own, standard handles kept.
    const HANDLE in = GetStdHandle(STD_INPUT_HANDLE), out = GetStdHandle(STD_OUTPUT_HANDLE),
                 err = GetStdHandle(STD_ERROR_HANDLE);
    FreeConsole();
    ASSERT_TRUE(AllocConsole()) << GetLastError();
    SetStdHandle(STD_INPUT_HANDLE, in);
    SetStdHandle(STD_OUTPUT_HANDLE, out);
    SetStdHandle(STD_ERROR_HANDLE, err);
    SetConsoleCtrlHandler(KeepRunning, TRUE);
  }

  struct Ended {
    std::optional<DWORD> status;  // empty: still running after a minute
    std::string out, err;
  };

  // Starts `line` in the folder and the console, waits until `ready` (given
  // the program's id) says the moment has come, presses Ctrl+C and waits
  // for the end, a minute at most for each.
  template <typename Ready>
  Ended InterruptWhen(std::string line, Ready ready) {
    const std::string out = (outside_ / "stdout").string(), err = (outside_ / "stderr").string();
    SECURITY_ATTRIBUTES inherited{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    const auto create = [&](const std::string& path) {
      return CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, &inherited, CREATE_ALWAYS,
                         FILE_ATTRIBUTE_NORMAL, nullptr);
    };
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = CreateFileA("NUL", GENERIC_READ, 0, &inherited, OPEN_EXISTING, 0, nullptr);
    startup.hStdOutput = create(out);
    startup.hStdError = create(err);
    PROCESS_INFORMATION process{};
    const bool started = CreateProcessA(nullptr, line.data(), nullptr, nullptr, TRUE, CREATE_SUSPENDED, nullptr,
                                        dir_.string().c_str(), &startup, &process);
    for (HANDLE handle : {startup.hStdInput, startup.hStdOutput, startup.hStdError}) CloseHandle(handle);
    if (!started) {
      ADD_FAILURE() << "cannot start " << line;
      return {};
    }
    ResumeThread(process.hThread);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::minutes(1);
    while (!ready(process.dwProcessId, out) && std::chrono::steady_clock::now() < deadline &&
           WaitForSingleObject(process.hProcess, 0) == WAIT_TIMEOUT)
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    // Wine's console may not take the event at once after AllocConsole.
    bool sent = false;
    for (int tries = 0; !sent && tries < 100; ++tries) {
      sent = GenerateConsoleCtrlEvent(CTRL_C_EVENT, 0);
      if (!sent) std::this_thread::sleep_for(std::chrono::milliseconds(50));
    }
    EXPECT_TRUE(sent) << GetLastError();
    Ended ended;
    if (WaitForSingleObject(process.hProcess, 60'000) == WAIT_OBJECT_0) {
      DWORD status = 0;
      GetExitCodeProcess(process.hProcess, &status);
      ended.status = status;
    } else {
      TerminateProcess(process.hProcess, 1);
      WaitForSingleObject(process.hProcess, INFINITE);
    }
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    ended.out = Slurp(out);
    ended.err = Slurp(err);
    return ended;
  }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }

  void SetUp() override {
    TemporaryFolderTest::SetUp();
    outside_ = dir_.string() + "-streams";
    fs::create_directories(outside_);
  }
  void TearDown() override {
    fs::remove_all(outside_);
    TemporaryFolderTest::TearDown();
  }

  fs::path outside_;  // the program's standard output and error
};

TEST_F(ConsoleInterruptTest, ASetBeingWrittenLeavesTheOldFilesAndEndsWith130) {
  std::ofstream(In("a")) << "old a";
  std::ofstream(In("b")) << "old b";
  const Ended ended = InterruptWhen("\"" FILE_SET_WRITER "\" \"" + dir_.string() + "\"",
                                    [](DWORD, const std::string& out) { return !Slurp(out).empty(); });
  EXPECT_EQ(ended.out, "prepared\n");
  EXPECT_EQ(ended.status, 130u) << ended.err;
  EXPECT_EQ(ended.err, "intro: stopped by Ctrl+C; nothing written\n");
  EXPECT_EQ(Listing(), (std::set<std::string>{"a", "b"}));
  EXPECT_EQ(Slurp(In("a")), "old a");
  EXPECT_EQ(Slurp(In("b")), "old b");
}

#ifdef INTRO_HAS_RECORDER
TEST_F(ConsoleInterruptTest, ARecordingLeavesNothingAndEndsWith130) {
  const Ended ended = InterruptWhen("\"" INTRO_BINARY "\" --record run.gif", [this](DWORD id, const std::string&) {
    std::error_code error;
    return fs::file_size(In(".run.gif." + std::to_string(id) + ".part"), error) > 0 && !error;
  });
  EXPECT_EQ(ended.status, 130u) << ended.err;
  EXPECT_NE(ended.err.find("intro: recording of run.gif stopped by Ctrl+C; nothing written\n"), std::string::npos)
      << ended.err;
  EXPECT_EQ(Listing(), std::set<std::string>{});
}
#endif

}  // namespace
