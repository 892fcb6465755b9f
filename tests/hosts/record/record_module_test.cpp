// The intro command records through the recorder's module, opened only
// then: found beside the program or in the installed library folder, and
// a missing or broken module refused in one line.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "../../support/temporary_folder.h"

namespace testing_support {
namespace {

namespace fs = std::filesystem;

const fs::path kModule = fs::path(INTRO_BINARY).parent_path() / "intro-record.so";

class RecordModuleTest : public TemporaryFolderTest {
 protected:
  // The command copied to bin/ of the test's folder, with the module where
  // `module_at` says (relative to the folder; empty: nowhere).
  fs::path Installed(const std::string& module_at, bool broken = false) const {
    const fs::path program = dir_ / "bin" / "intro";
    fs::create_directories(program.parent_path());
    fs::copy_file(INTRO_BINARY, program);
    if (!module_at.empty()) {
      const fs::path module = dir_ / module_at;
      fs::create_directories(module.parent_path());
      if (broken) {
        std::ofstream(module) << "not a shared object\n";
      } else {
        fs::copy_file(kModule, module);
      }
    }
    return program;
  }
};

std::string Quoted(const fs::path& path) { return "'" + path.string() + "'"; }

TEST_F(RecordModuleTest, RecordsAsTheRecorderAloneDoesWithTheContentGiven) {
  std::ofstream(In("credits.txt")) << "A BOARD OF ONE'S OWN\n";
  // the last refresh and the closing screen's hold, which shows the credit lines
  const std::string run = " --key-after 0 --hold 0.1 --scale 1 --frames 174-200";
  const CommandResult own = RunInFolder("timeout 60 " + Quoted(INTRO_BINARY) + " --record own.gif --credits credits.txt" + run);
  ASSERT_EQ(own.status, 0) << own.err;
  const CommandResult alone =
      RunInFolder("timeout 60 " + Quoted(INTRO_RECORD_BINARY) + " alone.gif --credits credits.txt" + run);
  ASSERT_EQ(alone.status, 0) << alone.err;
  const CommandResult built_in = RunInFolder("timeout 60 " + Quoted(INTRO_BINARY) + " --record built-in.gif" + run);
  ASSERT_EQ(built_in.status, 0) << built_in.err;
  EXPECT_TRUE(Slurp(In("own.gif")) == Slurp(In("alone.gif")));
  // the content given reached the module
  EXPECT_FALSE(Slurp(In("own.gif")) == Slurp(In("built-in.gif")));
}

struct ModuleCase {
  const char* name;
  const char* module_at;  // relative to the test's folder
  bool broken;
  int status;
  const char* err;  // what stderr holds (failing: how its one line starts)
};

class ModulePlaceTest : public RecordModuleTest, public ::testing::WithParamInterface<ModuleCase> {};

TEST_P(ModulePlaceTest, DecidesWhetherTheCommandCanRecord) {
  const ModuleCase& c = GetParam();
  const fs::path program = Installed(c.module_at, c.broken);
  const CommandResult r = RunInFolder("timeout 60 " + Quoted(program) + " --record x.gif --frames 1-2 --scale 1");
  EXPECT_EQ(r.status, c.status) << r.err;
  if (c.status == 0) {
    EXPECT_NE(r.err.find(c.err), std::string::npos) << r.err;
    EXPECT_EQ(Slurp(In("x.gif")).substr(0, 6), "GIF89a");
  } else {
    EXPECT_EQ(r.err.rfind(c.err, 0), 0u) << r.err;
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    EXPECT_FALSE(fs::exists(In("x.gif")));
    EXPECT_EQ(r.out, "");
  }
}

const std::string kInstalledModule = std::string("bin/") + RECORD_MODULE_FROM_BIN + "/intro-record.so";

INSTANTIATE_TEST_SUITE_P(
    Places, ModulePlaceTest,
    ::testing::Values(ModuleCase{"Beside", "bin/intro-record.so", false, 0, "recorded refreshes 1-2 "},
                      ModuleCase{"InTheLibraryFolder", kInstalledModule.c_str(), false, 0, "recorded refreshes 1-2 "},
                      ModuleCase{"Missing", "", false, 3,
                                 "intro: cannot record: the recorder's module is not installed (no "},
                      ModuleCase{"NotASharedObject", "bin/intro-record.so", true, 3, "intro: cannot record: "}),
    [](const ::testing::TestParamInfo<ModuleCase>& info) { return std::string(info.param.name); });

// The default host of last resort fails the same way, after saying why it
// was chosen, and writes no intro.mp4.
TEST_F(RecordModuleTest, MissingModuleEndsTheDefaultRecordingWithoutAFile) {
  const fs::path program = Installed("");
  const CommandResult r =
      RunInFolder("env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 " + Quoted(program));
  EXPECT_EQ(r.status, 3) << r.err;
  const std::string missing = (fs::weakly_canonical(dir_ / kInstalledModule)).string();
  EXPECT_EQ(r.err.substr(r.err.find('\n') + 1),
            "intro: cannot record: the recorder's module is not installed (no " + missing + ")\n");
  EXPECT_FALSE(fs::exists(In("intro.mp4")));
}

// Linked in, the codecs' libraries would be loaded at every start of the
// window: the command must not need them, the module must.
TEST(RecordModuleLinkTest, OnlyTheModuleNeedsTheCodecLibraries) {
  const auto needed = [](const fs::path& file) {
    const fs::path out = fs::temp_directory_path() / ("intro-ldd-" + std::to_string(::getpid()));
    const int raw = std::system(("ldd " + Quoted(file) + " >" + Quoted(out)).c_str());
    std::string text = Slurp(out);
    fs::remove(out);
    EXPECT_EQ(raw, 0) << text;
    return text;
  };
  const std::string command = needed(INTRO_BINARY), module = needed(kModule);
  for (const char* library : {"libavcodec", "libavformat", "libgif"}) {
    EXPECT_EQ(command.find(library), std::string::npos) << library << "\n" << command;
    EXPECT_NE(module.find(library), std::string::npos) << library << "\n" << module;
  }
}

}  // namespace
}  // namespace testing_support
