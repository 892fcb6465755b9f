// Files written as a set appear together or not at all: a rename that
// fails puts back the ones before it, and a signal while they are written
// leaves the old files and nothing else.
#include "hosts/run/output_file_set.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <thread>

namespace {

namespace fs = std::filesystem;

class OutputFileSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("intro-file-set-" + std::to_string(getpid()) + "-" + name);
    fs::create_directory(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string In(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }
  // The temporary of `name` process `pid` writes.
  std::string TemporaryOf(const std::string& name, pid_t pid = getpid()) const {
    return In("." + name + "." + std::to_string(pid) + ".part");
  }

  fs::path dir_;
};

TEST_F(OutputFileSetTest, AFailedSecondRenamePutsTheFirstFileBack) {
  std::ofstream(In("a")) << "old a";
  std::ofstream(In("b")) << "old b";
  hosts::OutputFileSet set({{In("a"), "new a"}, {In("b"), "new b"}});
  ASSERT_EQ(set.Prepare(), "");
  EXPECT_EQ(Slurp(TemporaryOf("a")), "new a");
  ASSERT_TRUE(fs::remove(TemporaryOf("b")));  // the second rename cannot find its file
  EXPECT_EQ(set.Commit(), In("b") + ": No such file or directory");
  EXPECT_EQ(Slurp(In("a")), "old a");
  EXPECT_EQ(Slurp(In("b")), "old b");
  EXPECT_EQ(Listing(), (std::set<std::string>{"a", "b"}));
}

TEST_F(OutputFileSetTest, AFailedSecondRenameRemovesAFirstFileThatWasNew) {
  std::ofstream(In("b")) << "old b";
  hosts::OutputFileSet set({{In("a"), "new a"}, {In("b"), "new b"}});
  ASSERT_EQ(set.Prepare(), "");
  ASSERT_TRUE(fs::remove(TemporaryOf("b")));
  EXPECT_NE(set.Commit(), "");
  EXPECT_EQ(Listing(), std::set<std::string>{"b"});
}

TEST_F(OutputFileSetTest, AReplacedFileKeepsItsPermissions) {
  std::ofstream(In("a")) << "old";
  fs::permissions(In("a"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(hosts::WriteFileSet({{In("a"), "new"}, {In("b"), "b"}}), "");
  EXPECT_EQ(Slurp(In("a")), "new");
  EXPECT_EQ(fs::status(In("a")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

// Enough that writing and flushing it takes a while.
const std::string kLarge(24 << 20, 'n');

class SignalledSetTest : public OutputFileSetTest, public ::testing::WithParamInterface<int> {};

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
