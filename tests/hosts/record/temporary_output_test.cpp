/*
 * Follows hosts::TemporaryOutput through a commit, a missing commit and a failed commit. Each test
 * keeps the object in an inner block, so its destructor has run before the last checks look at the
 * folder.
 */
#include "hosts/record/temporary_output.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace {

namespace fs = std::filesystem;

class TemporaryOutputTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes running at the same time out of each other's folders.
    dir_ = fs::temp_directory_path() / ("record-temp-" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  static void Touch(const fs::path& p) { std::ofstream(p) << "data"; }
  fs::path dir_;
};

TEST_F(TemporaryOutputTest, TheTemporaryIsAHiddenSiblingRenamedOnCommit) {
  const fs::path final_path = dir_ / "intro.mp4";
  fs::path temporary;
  {
    hosts::TemporaryOutput output(final_path);
    temporary = output.Path();
    EXPECT_EQ(temporary.parent_path(), dir_);
    EXPECT_EQ(temporary.filename().string().front(), '.');
    EXPECT_NE(temporary, final_path);
    Touch(temporary);
    // The data is already written here, yet nothing may show under the final name until Commit.
    EXPECT_FALSE(fs::exists(final_path));
    EXPECT_EQ(output.Commit(), "");
  }
  EXPECT_TRUE(fs::exists(final_path));
  EXPECT_FALSE(fs::exists(temporary));
}

TEST_F(TemporaryOutputTest, WithoutCommitTheTemporaryGoesAndTheOldFileStays) {
  const fs::path final_path = dir_ / "intro.gif";
  Touch(final_path);
  fs::path temporary;
  {
    hosts::TemporaryOutput output(final_path);
    temporary = output.Path();
    Touch(temporary);
  }
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_EQ(fs::file_size(final_path), 4u);
}

TEST_F(TemporaryOutputTest, ACommitOntoAFolderFailsAndLeavesNothing) {
  const fs::path final_path = dir_ / "taken.png";
  fs::create_directory(final_path);
  fs::path temporary;
  {
    hosts::TemporaryOutput output(final_path);
    temporary = output.Path();
    Touch(temporary);
    // A regular file cannot be renamed over a directory, so Commit has to return a reason; an
    // empty string would mean success.
    EXPECT_NE(output.Commit(), "");
  }
  EXPECT_FALSE(fs::exists(temporary));
  EXPECT_TRUE(fs::is_directory(final_path));
}

}  // namespace
