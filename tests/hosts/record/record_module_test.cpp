// The intro command records through the recorder's module, opened only
// then: found beside the program or in the installed library folder, and
// a missing or broken module, one in a place others can write or one of
// another build, refused in one line.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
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
  const CommandResult own =
      RunInFolder("timeout 60 " + Quoted(INTRO_BINARY) + " --record own.gif --credits credits.txt" + run);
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

// The installed layout with the module made doubtful by `prepare`; what
// the one line says after "PATH is not loaded: " (PATH the module's, FOLDER
// the test's folder), or "" where the module is trusted and records.
struct TrustCase {
  const char* name;
  std::function<void(const fs::path& folder, const fs::path& module)> prepare;
  std::string doubt;
  bool needs_root = false;
};
void PrintTo(const TrustCase& c, std::ostream* out) { *out << c.name; }

class ModuleTrustTest : public RecordModuleTest, public ::testing::WithParamInterface<TrustCase> {};

TEST_P(ModuleTrustTest, LoadsOnlyWhatNoOtherUserCouldHavePutThere) {
  const TrustCase& c = GetParam();
  if (c.needs_root && ::geteuid() != 0) GTEST_SKIP() << "needs root (chown)";
  const fs::path program = Installed(kInstalledModule);
  const fs::path folder = fs::canonical(dir_);
  const fs::path module = (folder / kInstalledModule).lexically_normal();
  c.prepare(folder, module);
  const CommandResult r = RunInFolder("timeout 60 " + Quoted(program) + " --record x.gif --frames 1-2 --scale 1");
  // Let the folder be removed whatever the case did to it.
  fs::permissions(folder / "lib", fs::perms::owner_all);
  if (c.doubt.empty()) {
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(Slurp(In("x.gif")).substr(0, 6), "GIF89a");
    return;
  }
  std::string doubt = c.doubt;
  doubt.replace(doubt.find("FOLDER"), 6, folder.string());
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "intro: cannot record: " + module.string() + " is not loaded: " + doubt + "\n");
  EXPECT_FALSE(fs::exists(In("x.gif")));
}

void Chmod(const fs::path& path, unsigned mode) { ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path; }
void Chown(const fs::path& path) { ASSERT_EQ(::lchown(path.c_str(), 65534, 65534), 0) << path; }  // nobody

INSTANTIATE_TEST_SUITE_P(
    Places, ModuleTrustTest,
    ::testing::Values(
        TrustCase{"FolderOthersCanWrite", [](const fs::path& f, const fs::path&) { Chmod(f / "lib", 0777); },
                  "FOLDER/lib can be written by users other than its owner (mode 0777)"},
        TrustCase{"FolderTheGroupCanWrite", [](const fs::path& f, const fs::path&) { Chmod(f / "lib", 0775); },
                  "FOLDER/lib can be written by users other than its owner (mode 0775)"},
        TrustCase{"ModuleOthersCanWrite", [](const fs::path&, const fs::path& m) { Chmod(m, 0666); },
                  "FOLDER/lib/vorlynx-intro/intro-record.so can be written by users other than its owner (mode 0666)"},
        // As a build under /tmp/x/: the sticky folder's entries are the user's.
        TrustCase{"StickyFolderOfOwnEntries", [](const fs::path& f, const fs::path&) { Chmod(f / "lib", 01777); }, ""},
        TrustCase{"StickyFolderWithAnotherUsersEntry",
                  [](const fs::path& f, const fs::path&) {
                    Chmod(f / "lib", 01777);
                    Chown(f / "lib/vorlynx-intro");
                  },
                  "FOLDER/lib/vorlynx-intro belongs to user 65534, neither root nor the user running the program",
                  true},
        TrustCase{"ModuleOfAnotherUser", [](const fs::path&, const fs::path& m) { Chown(m); },
                  "FOLDER/lib/vorlynx-intro/intro-record.so belongs to user 65534, neither root nor the user "
                  "running the program",
                  true}),
    [](const ::testing::TestParamInfo<TrustCase>& info) { return std::string(info.param.name); });

// Every build of one version carries the same version: the build's own
// identity tells them apart, and is read before the module is opened.
TEST_F(RecordModuleTest, AModuleOfAnotherBuildOfTheSameVersionIsRefused) {
  const fs::path program = Installed("bin/intro-record.so");
  std::string bytes = Slurp(dir_ / "bin/intro-record.so");
  const std::string prefix = "intro-build-identity:";
  const size_t at = bytes.find(prefix);
  ASSERT_NE(at, std::string::npos);
  const std::string ours = bytes.substr(at + prefix.size(), 64);
  std::string other = ours;
  std::reverse(other.begin(), other.end());
  ASSERT_NE(other, ours);
  bytes.replace(at + prefix.size(), 64, other);
  std::ofstream(dir_ / "bin/intro-record.so", std::ios::binary | std::ios::trunc) << bytes;
  const CommandResult r = RunInFolder("timeout 60 " + Quoted(program) + " --record x.gif --frames 1-2 --scale 1");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "intro: cannot record: " + (fs::canonical(dir_) / "bin/intro-record.so").string() +
                       " comes from another build (build " + other.substr(0, 12) + ", this program's " +
                       ours.substr(0, 12) + "); install both from one build\n");
  EXPECT_FALSE(fs::exists(In("x.gif")));
}

// The default host of last resort fails the same way, after saying why it
// was chosen, and writes no intro.mp4.
TEST_F(RecordModuleTest, MissingModuleEndsTheDefaultRecordingWithoutAFile) {
  const fs::path program = Installed("");
  const CommandResult r = RunInFolder("env -u DISPLAY -u WAYLAND_DISPLAY timeout 60 " + Quoted(program));
  EXPECT_EQ(r.status, 3) << r.err;
  const std::string missing = (fs::weakly_canonical(dir_ / kInstalledModule)).string();
  EXPECT_EQ(r.err.substr(r.err.find('\n') + 1),
            "intro: cannot record: the recorder's module is not installed (no " + missing + ")\n");
  EXPECT_FALSE(fs::exists(In("intro.mp4")));
}

// An .ans needs none of the encoders: it is recorded without the module.
TEST_F(RecordModuleTest, AnAnsiRecordingNeedsNoModule) {
  const fs::path program = Installed("");
  const CommandResult r = RunInFolder(Quoted(program) + " --record ad.ans --key-after 0");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("wrote ", 0), 0u) << r.out;
  EXPECT_TRUE(fs::is_regular_file(In("ad.ans")));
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
