// The committed picture is exactly what its generator draws.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

namespace {

// A file that can't be opened yields an empty vector, not an error.
std::vector<char> Bytes(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(PictureGeneratorTest, ReproducesTheStoredPictureByteForByte) {
  // The process id in the name keeps test runs going on at the same time from overwriting each
  // other's output.
  const auto out = std::filesystem::temp_directory_path() / ("picture-" + std::to_string(::getpid()) + ".pcx");
  const std::string command = std::string("'") + MAKE_PICTURE + "' '" + out.string() + "'";
  ASSERT_EQ(std::system(command.c_str()), 0);
  const std::vector<char> generated = Bytes(out);
  std::filesystem::remove(out);
  const std::vector<char> stored = Bytes(STORED_PICTURE);
  // If both files were unreadable, two empty vectors would compare equal and the test would pass.
  ASSERT_FALSE(stored.empty());
  EXPECT_EQ(generated.size(), stored.size());
  EXPECT_TRUE(generated == stored) << "regenerate with: make_picture src/assets/picture.pcx";
}

}  // namespace
