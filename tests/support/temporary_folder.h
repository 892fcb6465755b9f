// A folder of its own for each test, removed whole afterwards, and the
// intro command run from it.
#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace testing_support {

struct CommandResult {
  int status;  // -1 when the command did not exit
  std::string out;
  std::string err;
};

inline std::string Slurp(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class TemporaryFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    // Parameterised names hold '/': one folder, not nested ones.
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '-');
    dir_ = std::filesystem::temp_directory_path() / ("intro-test-" + std::to_string(::getpid()) + "-" + name);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string In(const std::string& name) const { return (dir_ / name).string(); }

  // Runs `command` (a shell command line) in the folder, stdin from
  // /dev/null; its stdout and stderr are kept in files of the folder.
  CommandResult RunInFolder(const std::string& command) const {
    const std::string out = In("stdout"), err = In("stderr");
    const std::string line = "cd '" + dir_.string() + "' && " + command + " >'" + out + "' 2>'" + err + "' </dev/null";
    const int raw = std::system(line.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }

  std::filesystem::path dir_;
};

}  // namespace testing_support
