// Failures give one line naming the file, a non-zero status, and leave no
// file under the name, half-written or temporary.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "record_fixture.h"

namespace record_test {
namespace {

void ExpectOneLineNaming(const CommandResult& r, const std::string& file) {
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

TEST_F(RecordTest, AnUnknownExtensionIsABadCommandLine) {
  const std::string file = In("intro.avi");
  const CommandResult r = Record({file, "--key-after", "0"});
  EXPECT_EQ(r.status, 2);
  ExpectOneLineNaming(r, file);
  EXPECT_NE(r.err.find(".avi"), std::string::npos);
  EXPECT_TRUE(Files().empty());
}

class UnwritableTest : public RecordTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnwritableTest, AMissingFolderFailsWithoutLeavingAnything) {
  const std::string file = In(std::string("no/such/folder/a.") + GetParam());
  const CommandResult r = Record({file, "--key-after", "0", "--scale", "1"});
  EXPECT_EQ(r.status, 1);
  ExpectOneLineNaming(r, file);
  EXPECT_TRUE(Files().empty());
}

TEST_P(UnwritableTest, AFolderInTheWayFailsAndTheTemporaryGoes) {
  const std::string file = In(std::string("taken.") + GetParam());
  fs::create_directory(file);
  const CommandResult r = Record({file, "--key-after", "0", "--hold", "0", "--scale", "1", "--frames", "1-3"});
  EXPECT_EQ(r.status, 1);
  ExpectOneLineNaming(r, file);
  EXPECT_EQ(Files(), std::vector<std::string>{fs::path(file).filename().string()});
}

// The file-size limit makes every write past 64 KiB fail, as a full disk
// would: the encoder or muxer fails midway.
TEST_P(UnwritableTest, AWriteFailingMidwayLeavesNothing) {
  const std::string file = In(std::string("big.") + GetParam());
  const std::string command = "cd '" + dir_.string() + "' && bash -c \"trap '' XFSZ; ulimit -f 64; exec '" +
                              INTRO_RECORD_BINARY + "' '" + file + "' --key-after 0 --scale 2\" >out 2>err";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  std::ifstream err_file(dir_ / "err");
  const CommandResult r{WEXITSTATUS(raw), "", std::string(std::istreambuf_iterator<char>(err_file), {})};
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
  std::vector<std::string> files = Files();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"err", "out"}));
}

INSTANTIATE_TEST_SUITE_P(Formats, UnwritableTest, ::testing::Values("png", "gif", "mp4", "webm", "mkv"),
                         [](const auto& info) { return std::string(info.param); });

TEST_F(RecordTest, ARangeBeyondTheRunFailsBeforeAnyFileIsMade) {
  const std::string file = In("late.gif");
  const CommandResult r = Record({file, "--key-after", "0", "--hold", "0", "--frames", "175-200"});
  EXPECT_EQ(r.status, 1);
  ExpectOneLineNaming(r, file);
  EXPECT_NE(r.err.find("only 174 refreshes"), std::string::npos) << r.err;
  EXPECT_TRUE(Files().empty());
}

TEST_F(RecordTest, ABadOptionIsABadCommandLine) {
  const CommandResult r = Record({In("a.mp4"), "--scale", "0"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  EXPECT_NE(r.err.find("--scale"), std::string::npos);
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace record_test
