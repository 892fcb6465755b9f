// Output files are whole or absent: written under a temporary name, renamed
// when complete, and on any failure gone, with the reason in words.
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

namespace {

namespace fs = std::filesystem;

std::string Slurp(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::set<std::string> Listing(const fs::path& folder) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
  return names;
}

// Busy enough that its PNG is several kilobytes.
hosts::IndexedImage TestImage() {
  hosts::IndexedImage image;
  image.width = 320;
  image.height = 200;
  for (int y = 0; y < image.height; ++y)
    for (int x = 0; x < image.width; ++x) image.pixels.push_back(uint8_t((x * 7) ^ (y * 13) ^ (x * y)));
  for (int i = 0; i < 256; ++i) image.palette[i] = {uint8_t(i), uint8_t(255 - i), uint8_t(i * 3)};
  return image;
}

const std::string kText(5000, 't');

struct Writer {
  const char* name;
  std::string (*write)(const std::string& path);
};

const Writer kWriters[] = {
    {"text", [](const std::string& path) { return hosts::WriteWholeFile(path, kText); }},
    {"png", [](const std::string& path) { return hosts::WriteIndexedPng(path, TestImage()); }},
};

// Every write to a regular file past `bytes` fails with EFBIG, as on a
// file system that has run out of room for this file.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    old_handler_ = std::signal(SIGXFSZ, SIG_IGN);
    getrlimit(RLIMIT_FSIZE, &old_);
    rlimit limited = old_;
    limited.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &limited);
  }
  ~FileSizeLimit() {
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
    std::replace(name.begin(), name.end(), '/', '_');
    dir_ = fs::temp_directory_path() / ("intro-output-" + std::to_string(getpid()) + "-" + name);
    fs::create_directory(dir_);
  }
  void TearDown() override {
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
    for (int i = 0; i < 64 && filler; ++i) filler << block << std::flush;
  }

  fs::path dir_;
  bool mounted_ = false;
};

TEST_F(OutputFileTest, WritesTheWholeFileUnderItsNameAndNothingBeside) {
  ASSERT_EQ(hosts::WriteWholeFile((dir_ / "a.txt").string(), kText), "");
  EXPECT_EQ(Slurp(dir_ / "a.txt"), kText);

  const hosts::IndexedImage image = TestImage();
  ASSERT_EQ(hosts::WriteIndexedPng((dir_ / "a.png").string(), image), "");
  png_image read{};
  read.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&read, (dir_ / "a.png").c_str())) << read.message;
  EXPECT_EQ(read.width, 320u);
  EXPECT_EQ(read.height, 200u);
  read.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(read));
  ASSERT_TRUE(png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr)) << read.message;
  for (size_t i : {size_t(0), size_t(321), size_t(63999)}) {
    const hosts::Rgb8& want = image.palette[image.pixels[i]];
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + i * 3, rgb.begin() + i * 3 + 3),
              std::vector<uint8_t>(want.begin(), want.end()))
        << i;
  }
  EXPECT_EQ(Listing(dir_), (std::set<std::string>{"a.png", "a.txt"}));
}

TEST_F(OutputFileTest, TheLongestLegalNameIsNotMadeTooLong) {
  const std::string name = std::string(251, 'n') + ".txt";
  ASSERT_EQ(hosts::WriteWholeFile((dir_ / name).string(), "x"), "");
  EXPECT_EQ(Listing(dir_), std::set<std::string>{name});
}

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

TEST_F(OutputFileTest, AnExistingFileIsReplacedWhole) {
  std::ofstream(dir_ / "a.txt") << std::string(9000, 'o');
  ASSERT_EQ(hosts::WriteWholeFile((dir_ / "a.txt").string(), "new"), "");
  EXPECT_EQ(Slurp(dir_ / "a.txt"), "new");
}

enum class Trouble { kMissingFolder, kFolderInThePlace, kFileTooLarge, kFullFileSystem };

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
  if (c.trouble == Trouble::kFullFileSystem && !MountSmallFileSystem())
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  fs::path path = dir_ / "out";
  if (c.trouble == Trouble::kMissingFolder) path = dir_ / "no" / "such" / "out";
  if (c.trouble == Trouble::kFolderInThePlace) fs::create_directory(path);
  // A file already there keeps its old contents when the new one fails.
  const bool old_file = c.trouble == Trouble::kFileTooLarge || c.trouble == Trouble::kFullFileSystem;
  if (old_file) std::ofstream(path) << "old";
  if (c.trouble == Trouble::kFullFileSystem) FillUp();
  const std::set<std::string> before = Listing(dir_);

  for (const Writer& writer : kWriters) {
    SCOPED_TRACE(writer.name);
    testing::internal::CaptureStderr();
    std::string error;
    if (c.trouble == Trouble::kFileTooLarge) {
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

TEST(PngFileTest, TheEncodersOwnComplaintIsTheReasonAndNotPrinted) {
  const fs::path path = fs::temp_directory_path() / ("intro-png-" + std::to_string(getpid()) + ".png");
  hosts::IndexedImage image = TestImage();
  image.palette_size = 0;  // a palette PNG needs at least one colour
  testing::internal::CaptureStderr();
  const std::string error = hosts::WriteIndexedPng(path.string(), image);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(error.rfind("PNG encoder: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::strlen("PNG encoder: ")) << error;
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
