// The line a converted PCX gets reaches the user from the program itself:
// once, on stderr, before the run or the files, with exit status 0; a PCX
// embedded as it is gets none.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "hosts/content/pcx_fixture.h"
#include "support/temporary_folder.h"

namespace {

using namespace testing_support;

class ConvertedNoticeCommandTest : public TemporaryFolderTest {
 protected:
  void WritePcx(const std::string& name, const IndexedPicture& picture) {
    const std::vector<std::uint8_t> pcx = PlainPcx(picture);
    std::ofstream(In(name), std::ios::binary).write(reinterpret_cast<const char*>(pcx.data()), long(pcx.size()));
  }
};

TEST_F(ConvertedNoticeCommandTest, EachCommandSaysItOnceOnStderr) {
  IndexedPicture near_miss = IndexedPicture::Conforming();
  near_miss.palette[125] = {16, 23, 58};
  WritePcx("near.pcx", near_miss);
  WritePcx("fits.pcx", IndexedPicture::Conforming());
  const std::string line =
      "near.pcx: converted, not embedded as it is: palette entry 125 is 16,23,58; it must be 16,23,57 for the ball "
      "sprite; every pixel keeps its colour\n";
  // First, and once: the headless host reports its run after it.
  const auto once = [&line](const std::string& err, const std::string& prefix) {
    EXPECT_EQ(err.substr(0, prefix.size() + line.size()), prefix + line) << err;
    EXPECT_EQ(err.find(line, prefix.size() + 1), std::string::npos) << "said twice: " << err;
  };
  const auto played = RunInFolder("'" INTRO_BINARY "' --headless --key-after 1 --text-shot t.txt --picture near.pcx");
  EXPECT_EQ(played.status, 0) << played.err;
  once(played.err, "intro: ");
  const auto made = RunInFolder("'" INTRO_BINARY "' make --out B --picture near.pcx");
  once(made.err, "intro make: ");
  const auto fits = RunInFolder("'" INTRO_BINARY "' --headless --key-after 1 --text-shot t.txt --picture fits.pcx");
  EXPECT_EQ(fits.status, 0) << fits.err;
  EXPECT_EQ(fits.err.find("converted"), std::string::npos) << fits.err;
}

}  // namespace
