// The command as the intro's main calls it: where it writes, what it says,
// and the exit status it hands back.
#include <gtest/gtest.h>

#include "record_fixture.h"

namespace testing_support {
namespace {

TEST_F(RecordTest, WithoutAFileItWritesIntroMp4HereAndSaysWhere) {
  const fs::path before = fs::current_path();
  fs::current_path(dir_);
  const CommandResult r = Record({"--key-after", "0", "--hold", "0", "--scale", "1"});
  fs::current_path(before);
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "wrote " + (fs::canonical(dir_) / "intro.mp4").string() + " (174 refreshes, 2.48 s, 320x240)\n");
  EXPECT_TRUE(fs::is_regular_file(dir_ / "intro.mp4"));
  // not a terminal: one summary line
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(r.err.rfind("recorded refreshes 1-174 of 174 in ", 0), 0u) << r.err;
}

struct RunCase {
  std::vector<std::string> run;
  int status;
  uint32_t refreshes;
};

class ExitStatusTest : public RecordTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(ExitStatusTest, IsTheIntrosOwnOnceTheFileIsWritten) {
  std::vector<std::string> args = GetParam().run;
  args.insert(args.end(), {In("run.gif"), "--hold", "0", "--scale", "1"});
  const CommandResult r = Record(args);
  EXPECT_EQ(r.status, GetParam().status) << r.err;
  EXPECT_NE(r.out.find("(" + std::to_string(GetParam().refreshes) + " refreshes"), std::string::npos) << r.out;
  EXPECT_TRUE(fs::is_regular_file(In("run.gif")));
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ExitStatusTest,
    ::testing::Values(RunCase{{"--key-after", "0"}, 0, kTextRefreshes + kShortestRunFrames},
                      // the animation ends after frame 10 as for a key; the closing screen stops early
                      RunCase{{"--break-after", "10"}, 255, kTextRefreshes + kShortestRunFrames},
                      // the program ends right after the mode set, before any frame
                      RunCase{{"--no-heap"}, 203, kTextRefreshes},
                      // only the first refreshes
                      RunCase{{"--key-after", "0", "--frames", "1-10"}, 0, 10},
                      // a range past the end stops at the last refresh
                      RunCase{{"--key-after", "0", "--frames", "170-500"}, 0, 5}));

TEST_F(RecordTest, HelpNamesEveryOptionAndFormat) {
  const CommandResult r = Record({"--help"});
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out.rfind("Usage: intro-record [FILE] [OPTIONS]\n", 0), 0u) << r.out;
  for (const char* word :
       {"--scale", "--hold", "--frames", "--key-after", "--break-after", "--start-attribute", "--no-heap", ".png",
        ".gif", ".mp4", ".webm", ".mkv", "125875/1796", "milliseconds", "SIGINT"})
    EXPECT_NE(r.out.find(word), std::string::npos) << word;
}

}  // namespace
}  // namespace testing_support
