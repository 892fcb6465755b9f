// Output files are whole or absent on any failure, with the reason in words:
// a full disk, the file size limit, a missing folder; and the temporaries a
// killed run left go with the next write (output_file_whole_test.cpp: the
// files written).
#include "hosts/run/output_file.h"

#include <gtest/gtest.h>
#include <png.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "hosts/display/png_file.h"
#include "hosts/run/output_file_cases.h"

namespace {

namespace fs = std::filesystem;
using namespace output_file_cases;

// Every write to a regular file past `bytes` fails with EFBIG, as on a
// file system that has run out of room for this file.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    // By default SIGXFSZ ends the process. Once it is ignored, the write call returns EFBIG
    // instead.
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    // Only the soft limit is lowered; with the hard limit untouched, the destructor can raise it
    // again without privileges.
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
    // The limit goes before the handler comes back, so no write can meet the lowered limit with
    // the signal at its old setting.
    setrlimit(RLIMIT_FSIZE, &old_);
    std::signal(SIGXFSZ, old_handler_);
  }

 private:
  rlimit old_{};
  void (*old_handler_)(int) = nullptr;
};

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string(test->test_suite_name()) + "." + test->name();
    // Names of parameterised tests contain slashes, which would otherwise make the path several
    // folders deep, and create_directory makes only one level.
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("intro-output-" + std::to_string(getpid()) + "-" + name);
    fs::create_directory(dir_);
  }
  void TearDown() override {
    // A mounted folder cannot be removed, so the unmount comes first. MNT_DETACH lets it succeed
    // even while something in there is still open.
    if (mounted_) umount2(dir_.c_str(), MNT_DETACH);
    fs::remove_all(dir_);
  }

  // A 64 KiB file system at dir_; false when it cannot be had (mounting
  // needs root, and a container may refuse it even so).
  bool MountSmallFileSystem() {
    if (geteuid() != 0 || mount("tmpfs", dir_.c_str(), "tmpfs", 0, "size=64k") != 0) return false;
    mounted_ = true;
    return true;
  }
  void FillUp() {
    std::ofstream filler(dir_ / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // Up to 64 blocks of 4096 bytes are 256 KiB, four times the size of the small file system, so
    // the loop ends by running out of room. Flushing each block brings the failure to the stream
    // at once.
    for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
  }

  fs::path dir_;
  bool mounted_ = false;
};

// Those of a run killed beyond catching; a live process's stays.
TEST_F(OutputFileTest, TemporariesOfProcessesThatAreGoneGoWithTheNextWriteOfTheName) {
  const pid_t gone = fork();
  if (gone == 0) _exit(0);
  ASSERT_GT(gone, 0);
  waitpid(gone, nullptr, 0);
  const std::string dead = ".a.txt." + std::to_string(gone) + ".part";
  const std::string alive = ".a.txt." + std::to_string(getppid()) + ".part";
  const std::string other = ".b.txt." + std::to_string(gone) + ".part";
  for (const std::string& name : {dead, alive, other}) std::ofstream(dir_ / name) << "half";
  ASSERT_EQ(hosts::WriteWholeFile((dir_ / "a.txt").string(), "whole"), "");
  EXPECT_EQ(Listing(dir_), (std::set<std::string>{"a.txt", alive, other}));
}

enum class Trouble { kMissingFolder, kFolderInThePlace, kFileTooLarge, kFullFileSystem };

// `error_number` is the errno value whose strerror text the writers must return word for word.
struct TroubleCase {
  const char* name;
  Trouble trouble;
  int error_number;
};
// Keeps the test's listed name short and stable.
void PrintTo(const TroubleCase& c, std::ostream* out) { *out << c.name; }

class OutputTroubleTest : public OutputFileTest, public ::testing::WithParamInterface<TroubleCase> {};

TEST_P(OutputTroubleTest, LeavesNoFileAndSaysWhy) {
  const TroubleCase& c = GetParam();
  // The mount has to come before any file is made, since it hides whatever dir_ held until then.
  if (c.trouble == Trouble::kFullFileSystem && !MountSmallFileSystem())
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  fs::path path = dir_ / "out";
  if (c.trouble == Trouble::kMissingFolder) path = dir_ / "no" / "such" / "out";
  if (c.trouble == Trouble::kFolderInThePlace) fs::create_directory(path);
  // A file already there keeps its old contents when the new one fails.
  const bool old_file = c.trouble == Trouble::kFileTooLarge || c.trouble == Trouble::kFullFileSystem;
  // This must precede FillUp, which leaves no room for even these three bytes.
  if (old_file) std::ofstream(path) << "old";
  if (c.trouble == Trouble::kFullFileSystem) FillUp();
  // Taken after the setup, so it includes the old file, the filler or the blocking folder. Both
  // writers must leave exactly this listing behind.
  const std::set<std::string> before = Listing(dir_);

  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    testing::internal::CaptureStderr();
    std::string error;
    if (c.trouble == Trouble::kFileTooLarge) {
      // The limit covers the write alone and is lifted at the end of this block, before the
      // captured output is read back.
      const FileSizeLimit limit(1000);
      error = writer.write(path.string());
    } else {
      error = writer.write(path.string());
    }
    const std::string printed = testing::internal::GetCapturedStderr();

    EXPECT_EQ(error, std::strerror(c.error_number));
    EXPECT_EQ(printed, "");  // libpng says nothing of its own
    EXPECT_EQ(Listing(dir_), before);
    if (old_file) {
      EXPECT_EQ(Slurp(path), "old");
    }
    if (c.trouble == Trouble::kFolderInThePlace) {
      // The listing above covers only dir_ itself, so a temporary file left inside the blocking
      // folder would be missed without this check.
      EXPECT_TRUE(fs::is_empty(path));
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Troubles, OutputTroubleTest,
                         ::testing::Values(TroubleCase{"MissingFolder", Trouble::kMissingFolder, ENOENT},
                                           TroubleCase{"FolderInThePlace", Trouble::kFolderInThePlace, EISDIR},
                                           TroubleCase{"FileTooLarge", Trouble::kFileTooLarge, EFBIG},
                                           TroubleCase{"FullFileSystem", Trouble::kFullFileSystem, ENOSPC}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
