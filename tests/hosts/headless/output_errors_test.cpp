// The headless host's output files when they cannot be written: exit 1, one
// line with the reason each, and no file, neither a truncated one nor an
// empty one.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <set>

namespace {

namespace fs = std::filesystem;

struct Case {
  const char* name;
  std::string args;
  bool no_room;      // every write to a file fails (ulimit -f 0)
  std::string line;  // the complaint on stderr
};
// Keeps the test's listed name short and stable.
void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

class OutputErrorsTest : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("intro-output-errors-" + std::to_string(getpid()) + "-" + GetParam().name);
    fs::create_directory(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_)) names.insert(entry.path().filename().string());
    return names;
  }

  fs::path dir_;
};

TEST_P(OutputErrorsTest, ExitsOneWithTheReasonAndLeavesNoFile) {
  const Case& c = GetParam();
  fs::create_directory(dir_ / "folder.png");
  const std::set<std::string> before = Listing();
  // stderr into the pipe, stdout away: neither is a file the limit applies to.
  const std::string command = "cd '" + dir_.string() + "' && trap '' XFSZ && " + (c.no_room ? "ulimit -f 0 && " : "") +
                              "exec timeout 60 '" INTRO_BINARY "' --headless --key-after 0 " + c.args +
                              " 2>&1 >/dev/null </dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string err;
  char buffer[512];
  for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) err.append(buffer, n);
  const int raw = pclose(pipe);
  EXPECT_EQ(WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, 1) << err;
  EXPECT_EQ(err, c.line + "\nframes drawn: 130, exit code: 0\n");
  EXPECT_EQ(Listing(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, OutputErrorsTest,
    ::testing::Values(
        Case{"TextShotNoRoom", "--text-shot t.txt", true, "intro: cannot write t.txt: File too large"},
        Case{"TextPngNoRoom", "--text-png t.png", true, "intro: cannot write t.png: File too large"},
        Case{"ShotNoRoom", "--shot 2:s.png", true, "intro: cannot write s.png: File too large"},
        Case{"TextShotMissingFolder", "--text-shot sub/t.txt", false,
             "intro: cannot write sub/t.txt: No such file or directory"},
        Case{"TextPngOnAFolder", "--text-png folder.png", false, "intro: cannot write folder.png: Is a directory"},
        Case{"ShotOnAFolder", "--shot 2:folder.png", false, "intro: cannot write folder.png: Is a directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
