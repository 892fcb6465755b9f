// A folder of its own for each test of the file sets, and what stands in
// it.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "folder_command.h"

namespace testing_support {

class OutputFileSetTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = std::filesystem::temp_directory_path() / ("intro-file-set-" + std::to_string(TestProcessId()) + "-" + name);
    std::filesystem::create_directory(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  std::string In(const std::string& name) const { return (dir_ / name).string(); }
  static std::string Slurp(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }
  // The temporary of `name` process `pid` writes.
  std::string TemporaryOf(const std::string& name, long pid = TestProcessId()) const {
    return In("." + name + "." + std::to_string(pid) + ".part");
  }

  std::filesystem::path dir_;
};

}  // namespace testing_support
