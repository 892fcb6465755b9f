// Output files are whole: written under a temporary name and renamed when
// complete, nothing beside them, the PNG's bytes as libpng wrote them (no
// line ends rewritten), an existing file replaced whole.
#include <gtest/gtest.h>
#include <png.h>

#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "hosts/run/output_file_cases.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using namespace output_file_cases;

using WholeOutputFileTest = testing_support::TemporaryFolderTest;

TEST_F(WholeOutputFileTest, WritesTheWholeFileUnderItsNameAndNothingBeside) {
  ASSERT_EQ(hosts::WriteWholeFile((dir_ / "a.txt").string(), kText), "");
  EXPECT_EQ(Slurp(dir_ / "a.txt"), kText);

  const hosts::IndexedImage image = TestImage();
  ASSERT_EQ(hosts::WriteIndexedPng((dir_ / "a.png").string(), image), "");
  png_image read{};
  // libpng's simplified API wants the structure zeroed and its version set before the first read
  // call, or that call fails.
  read.version = PNG_IMAGE_VERSION;
  ASSERT_TRUE(png_image_begin_read_from_file(&read, (dir_ / "a.png").string().c_str())) << read.message;
  EXPECT_EQ(read.width, 320u);
  EXPECT_EQ(read.height, 200u);
  // The format is chosen after the header is read, since that call fills in the file's own, and
  // before PNG_IMAGE_SIZE, which depends on it: 320 * 200 * 3 = 192000 bytes.
  read.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(read));
  ASSERT_TRUE(png_image_finish_read(&read, nullptr, rgb.data(), 0, nullptr)) << read.message;
  // The first pixel, the one at row 1, column 1 (320 + 1), where a wrong row length would show,
  // and the last (320 * 200 - 1). Pixel 321 has index 7 ^ 13 ^ 1 = 11, so its colour is {11, 244,
  // 33}.
  for (size_t i : {size_t(0), size_t(321), size_t(63999)}) {
    const hosts::Rgb8& want = image.palette[image.pixels[i]];
    EXPECT_EQ(std::vector<uint8_t>(rgb.begin() + i * 3, rgb.begin() + i * 3 + 3),
              std::vector<uint8_t>(want.begin(), want.end()))
        << i;
  }
  EXPECT_EQ(Listing(dir_), (std::set<std::string>{"a.png", "a.txt"}));
}

TEST_F(WholeOutputFileTest, TheLongestLegalNameIsNotMadeTooLong) {
  // 251 + 4 = 255 bytes, the usual limit for one name; a temporary that added a process number and
  // ".part" to the whole name would not fit.
  const std::string name = std::string(251, 'n') + ".txt";
  ASSERT_EQ(hosts::WriteWholeFile((dir_ / name).string(), "x"), "");
  EXPECT_EQ(Listing(dir_), std::set<std::string>{name});
}

TEST_F(WholeOutputFileTest, AnExistingFileIsReplacedWhole) {
  // The old text is longer than the new, so writing over it without truncating would leave a tail
  // of 'o'.
  std::ofstream(dir_ / "a.txt") << std::string(9000, 'o');
  ASSERT_EQ(hosts::WriteWholeFile((dir_ / "a.txt").string(), "new"), "");
  EXPECT_EQ(Slurp(dir_ / "a.txt"), "new");
}

TEST(PngFileTest, TheEncodersOwnComplaintIsTheReasonAndNotPrinted) {
  const fs::path path =
      fs::temp_directory_path() / ("intro-png-" + std::to_string(testing_support::TestProcessId()) + ".png");
  hosts::IndexedImage image = TestImage();
  image.palette_size = 0;  // a palette PNG needs at least one colour
  testing::internal::CaptureStderr();
  const std::string error = hosts::WriteIndexedPng(path.string(), image);
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  // rfind from position 0 can match only at the start, so this tests for a prefix; the next check
  // wants a reason after it.
  EXPECT_EQ(error.rfind("PNG encoder: ", 0), 0u) << error;
  EXPECT_GT(error.size(), std::strlen("PNG encoder: ")) << error;
  EXPECT_FALSE(fs::exists(path));
}

}  // namespace
