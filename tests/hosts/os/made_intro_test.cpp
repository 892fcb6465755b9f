// `intro make` on Windows writes its three files all together or not at
// all: what stands at their names on Windows alone (a read-only file, a
// device name, a folder) is refused in one line before anything is
// written, and a second make replaces the first's files as a set.
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::Slurp;

class MadeIntroTest : public testing_support::TemporaryFolderTest {
 protected:
  CommandResult Make(const std::string& args) const { return RunInFolder("\"" INTRO_BINARY "\" make " + args); }
  // Every name under the folder but the command's own streams, with what
  // it holds ("folder" for a folder).
  std::map<std::string, std::string> Snapshot() const {
    std::map<std::string, std::string> all;
    for (const auto& entry : fs::recursive_directory_iterator(dir_)) {
      const std::string name = fs::relative(entry.path(), dir_).generic_string();
      if (name == "stdout" || name == "stderr") continue;
      all[name] = entry.is_directory() ? "folder" : Slurp(entry.path());
    }
    return all;
  }
};

void Put(const fs::path& path, const std::string& text) { std::ofstream(path) << text; }

struct Standing {
  const char* name;
  std::function<void(const fs::path& folder)> setup;
  std::string out;      // --out
  std::string refusal;  // the error line after "intro make: cannot write "
};

const std::string kDevice = "; these files are written all together or not at all";

const Standing kStandings[] = {
    {"PageReadOnly",
     [](const fs::path& d) {
       Put(d / "N.COM", "old COM");
       Put(d / "N.html", "old page");
       SetFileAttributesA((d / "N.html").string().c_str(), FILE_ATTRIBUTE_READONLY);
     },
     "N", "N.html: Permission denied"},
    {"TheNullDevice", [](const fs::path& d) { Put(d / "kept", "kept"); }, "NUL",
     "NUL.COM: a FIFO or a device has that name" + kDevice},
    {"APortInAFolder", [](const fs::path& d) { fs::create_directory(d / "d"); }, "d/com1",
     "d/com1.COM: a FIFO or a device has that name" + kDevice},
    {"PageAFolder",
     [](const fs::path& d) {
       Put(d / "N.COM", "old COM");
       fs::create_directory(d / "N.html");
       Put(d / "N.html" / "kept", "kept");
     },
     "N", "N.html: a folder has that name"},
};

class StandingTest : public MadeIntroTest, public ::testing::WithParamInterface<Standing> {
 protected:
  void TearDown() override {
    for (const auto& entry : fs::recursive_directory_iterator(dir_))
      SetFileAttributesA(entry.path().string().c_str(), FILE_ATTRIBUTE_NORMAL);
    MadeIntroTest::TearDown();
  }
};

TEST_P(StandingTest, IsLeftAsItWasAndTheFailureNamed) {
  GetParam().setup(dir_);
  const std::map<std::string, std::string> before = Snapshot();
  const CommandResult r = Make("--out " + GetParam().out);
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "intro make: cannot write " + GetParam().refusal + "\n");
  EXPECT_EQ(Snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(Table, StandingTest, ::testing::ValuesIn(kStandings),
                         [](const auto& info) { return std::string(info.param.name); });

// The second make's files take the first's names; nothing else is left.
TEST_F(MadeIntroTest, ASecondMakeReplacesTheFirstsFilesAsASet) {
  ASSERT_EQ(Make("--out N").status, 0);
  const std::map<std::string, std::string> first = Snapshot();
  const CommandResult second = Make("--out N --message \"A BOARD OF ITS OWN\"");
  ASSERT_EQ(second.status, 0) << second.err;
  const std::map<std::string, std::string> after = Snapshot();
  std::set<std::string> names;
  for (const auto& [name, bytes] : after) names.insert(name);
  EXPECT_EQ(names, (std::set<std::string>{"N.ANS", "N.COM", "N.html"}));
  for (const char* name : {"N.COM", "N.html"}) {
    EXPECT_NE(after.at(name), first.at(name)) << name;
  }
}

}  // namespace
