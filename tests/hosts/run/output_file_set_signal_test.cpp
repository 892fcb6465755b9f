// A signal while a set is being written leaves the old files and nothing
// else.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "hosts/run/output_file_set.h"
#include "hosts/run/output_file_set_fixture.h"

namespace {

namespace fs = std::filesystem;

// Enough that writing and flushing it takes a while.
const std::string kLarge(24 << 20, 'n');

class SignalledSetTest : public testing_support::OutputFileSetTest, public ::testing::WithParamInterface<int> {};

TEST_P(SignalledSetTest, LeavesTheOldFilesAndNothingElse) {
  std::ofstream(In("a")) << "old a";
  std::ofstream(In("b")) << "old b";
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) _exit(hosts::WriteFileSet({{In("a"), kLarge}, {In("b"), kLarge}}).empty() ? 0 : 1);
  // Until the first temporary holds something, but no longer than a minute.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  std::error_code error;
  while (!(fs::file_size(TemporaryOf("a", child), error) > 0 && !error) && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::microseconds(200));
  kill(child, GetParam());
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  const std::set<std::string> listing = Listing();
  EXPECT_EQ(listing, (std::set<std::string>{"a", "b"}));
  if (WIFEXITED(status) && WEXITSTATUS(status) == 128 + GetParam()) {
    EXPECT_EQ(Slurp(In("a")), "old a");
    EXPECT_EQ(Slurp(In("b")), "old b");
  } else {
    // The signal came after the last rename: both are new, and whole.
    ASSERT_TRUE(WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) == 0)) << status;
    EXPECT_EQ(fs::file_size(In("a")), kLarge.size());
    EXPECT_EQ(fs::file_size(In("b")), kLarge.size());
  }
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalledSetTest, ::testing::Values(SIGINT, SIGTERM, SIGHUP),
                         [](const auto& info) { return std::string(sigabbrev_np(info.param)); });

}  // namespace
