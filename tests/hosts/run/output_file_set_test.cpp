// Files written as a set appear together or not at all: a rename that
// fails puts back the ones before it.
#include "hosts/run/output_file_set.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "hosts/run/output_file_set_fixture.h"

namespace {

namespace fs = std::filesystem;
using testing_support::OutputFileSetTest;

// Calling Prepare and Commit separately leaves a gap in which the test can spoil the set: by then
// the new text stands in temporaries and neither rename has happened.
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
  // Listing the folder also shows that undoing leaves no temporary and no spare copy of the old
  // file.
  EXPECT_EQ(Listing(), (std::set<std::string>{"a", "b"}));
}

// Here "a" had no old contents to restore, so undoing its rename has to delete it; only "b" may
// remain.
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
  // Owner-only access differs from what a newly created file usually gets, so a replacement made
  // with default permissions would show.
  fs::permissions(In("a"), fs::perms::owner_read | fs::perms::owner_write);
  ASSERT_EQ(hosts::WriteFileSet({{In("a"), "new"}, {In("b"), "b"}}), "");
  EXPECT_EQ(Slurp(In("a")), "new");
  EXPECT_EQ(fs::status(In("a")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
