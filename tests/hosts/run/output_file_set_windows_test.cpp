// What a file set meets on Windows alone: devices by name, names that
// differ by case or slash alone, read-only files, and temporaries left by
// processes that have gone, told by OpenProcess.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>

#include "hosts/run/output_file_set.h"
#include "hosts/run/output_file_set_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OutputFileSetTest;

std::string Capitals(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = char(c - 'a' + 'A');
  return text;
}

std::string ForwardSlashes(std::string text) {
  for (char& c : text)
    if (c == '\\') c = '/';
  return text;
}

// A set whose second name cannot be written is refused before anything is
// written, the old first file kept.
TEST_F(OutputFileSetTest, RefusedSecondNamesLeaveEverythingAsItWas) {
  struct Case {
    const char* name;
    std::string second;  // the second file's name
    std::string reason;  // the error line's end after "SECOND: "
  };
  fs::create_directory(In("folder"));
  const Case cases[] = {
      {"the null device", "NUL",
       "a FIFO or a device has that name; these files are written all together or not at all"},
      {"the console", "CON", "a FIFO or a device has that name; these files are written all together or not at all"},
      {"a folder", In("folder"), "a folder has that name"},
      {"the first in capitals", Capitals(In("a")), "the same file as " + In("a") + " (a link leads to it)"},
      {"the first with forward slashes", ForwardSlashes(In("a")),
       "the same file as " + In("a") + " (a link leads to it)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ofstream(In("a")) << "old a";
    EXPECT_EQ(hosts::WriteFileSet({{In("a"), "new a"}, {c.second, "new b"}}), c.second + ": " + c.reason);
    EXPECT_EQ(Slurp(In("a")), "old a");
    EXPECT_EQ(Listing(), (std::set<std::string>{"a", "folder"}));
    EXPECT_TRUE(fs::is_empty(In("folder")));
  }
}

// Windows will not rename over a read-only file (wine will), nor remove
// the old file's second name: such a set is refused before anything is
// written.
TEST_F(OutputFileSetTest, AReadOnlySecondFileIsRefusedBeforeAnythingIsWritten) {
  std::ofstream(In("a")) << "old a";
  std::ofstream(In("b")) << "old b";
  ASSERT_TRUE(SetFileAttributesA(In("b").c_str(), FILE_ATTRIBUTE_READONLY));
  const std::string error = hosts::WriteFileSet({{In("a"), "new a"}, {In("b"), "new b"}});
  SetFileAttributesA(In("b").c_str(), FILE_ATTRIBUTE_NORMAL);
  EXPECT_EQ(error, In("b") + ": Permission denied");
  EXPECT_EQ(Slurp(In("a")), "old a");
  EXPECT_EQ(Slurp(In("b")), "old b");
  EXPECT_EQ(Listing(), (std::set<std::string>{"a", "b"}));
}

// A process of our own, held suspended until it is ended.
class HeldProcess {
 public:
  HeldProcess() {
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    char line[] = "cmd.exe /c exit 0";
    started_ = CreateProcessA(nullptr, line, nullptr, nullptr, FALSE, CREATE_SUSPENDED | CREATE_NO_WINDOW, nullptr,
                              nullptr, &startup, &process_);
  }
  ~HeldProcess() {
    End();
    if (started_) CloseHandle(process_.hThread), CloseHandle(process_.hProcess);
  }
  HeldProcess(const HeldProcess&) = delete;
  HeldProcess& operator=(const HeldProcess&) = delete;

  long Id() const { return started_ ? long(process_.dwProcessId) : 0; }
  void End() {
    if (!started_) return;
    TerminateProcess(process_.hProcess, 0);
    WaitForSingleObject(process_.hProcess, 60'000);
  }

 private:
  bool started_ = false;
  PROCESS_INFORMATION process_{};
};

// A killed run's temporaries go with the next set that writes its names; a
// running process's stay, and so do other names'.
TEST_F(OutputFileSetTest, TemporariesOfEndedProcessesGoWithTheNextSet) {
  HeldProcess ended, running;
  ASSERT_NE(ended.Id(), 0);
  ASSERT_NE(running.Id(), 0);
  ended.End();
  const std::string dead = TemporaryOf("a", ended.Id());
  const std::string alive = TemporaryOf("a", running.Id());
  const std::string other = TemporaryOf("c", ended.Id());
  for (const std::string& path : {dead, alive, other}) std::ofstream(path) << "half";
  ASSERT_EQ(hosts::WriteFileSet({{In("a"), "a"}, {In("b"), "b"}}), "");
  EXPECT_EQ(Listing(), (std::set<std::string>{"a", "b", fs::path(alive).filename().string(),
                                              fs::path(other).filename().string()}));
}

}  // namespace
