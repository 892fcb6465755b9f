// A folder of its own for each test, removed whole afterwards, and the
// intro command run from it (folder_command.h: the system's side, posix/
// or windows/, chosen by tests/CMakeLists.txt).
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "folder_command.h"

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
    dir_ = std::filesystem::temp_directory_path() / ("intro-test-" + std::to_string(TestProcessId()) + "-" + name);
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string In(const std::string& name) const { return (dir_ / name).string(); }

  // Runs `command` (a shell command line; on Windows a program and its
  // arguments) in the folder, stdin empty; its stdout and stderr are kept
  // in files of the folder.
  CommandResult RunInFolder(const std::string& command) const {
    const std::string out = In("stdout"), err = In("stderr");
    const int status = RunCommandIn(dir_.string(), command, out, err);
    return {status, Slurp(out), Slurp(err)};
  }

  std::filesystem::path dir_;
};

}  // namespace testing_support
