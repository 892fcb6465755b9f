// A recording never destroys what stands at its path: through a link the
// file it leads to is replaced whole, a FIFO or a device is written as a
// stream where the format allows, and a failure of the stream is told.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "record_fixture.h"

namespace testing_support {
namespace {

const std::vector<std::string> kShortRun = {"--key-after", "0", "--scale", "1", "--hold", "0"};

class RecordOutputsTest : public RecordTest {
 protected:
  CommandResult RecordTo(const std::string& path) {
    std::vector<std::string> args = {path};
    args.insert(args.end(), kShortRun.begin(), kShortRun.end());
    return Record(args);
  }
  static bool Is(const std::string& path, mode_t kind) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == kind;
  }
  // A reader of the FIFO in the background, bounded in time.
  void Read(const std::string& fifo, const std::string& how) {
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
    ASSERT_EQ(std::system(("timeout 60 " + how + " < '" + fifo + "' > '" + In("got") + "' &").c_str()), 0);
  }
};

TEST_F(RecordOutputsTest, ALinkKeepsStandingAndItsFileIsReplacedWhole) {
  ASSERT_EQ(RecordTo(In("plain.gif")).status, 0);
  fs::create_directory(In("elsewhere"));
  std::ofstream(In("elsewhere/real.gif")) << "old";
  fs::create_symlink("elsewhere/real.gif", In("link.gif"));
  const CommandResult r = RecordTo(In("link.gif"));
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_TRUE(Is(In("link.gif"), S_IFLNK));
  EXPECT_EQ(Slurp(In("elsewhere/real.gif")), Slurp(In("plain.gif")));
  EXPECT_EQ(std::distance(fs::directory_iterator(In("elsewhere")), {}), 1) << "a temporary file left";
}

TEST_F(RecordOutputsTest, AFifoGetsTheWholeRecording) {
  ASSERT_EQ(RecordTo(In("plain.gif")).status, 0);
  Read(In("fifo.gif"), "cat");
  const CommandResult r = RecordTo(In("fifo.gif"));
  EXPECT_EQ(r.status, 0) << r.err;
  const std::string expected = Slurp(In("plain.gif"));
  for (int i = 0; i < 100 && Slurp(In("got")).size() < expected.size(); ++i) ::usleep(50'000);
  EXPECT_TRUE(Slurp(In("got")) == expected) << Slurp(In("got")).size() << " bytes, not " << expected.size();
  EXPECT_TRUE(Is(In("fifo.gif"), S_IFIFO));
}

TEST_F(RecordOutputsTest, AReaderThatGoesAwayIsAFailureNotASignal) {
  Read(In("fifo.webm"), "head -c 1000");
  const CommandResult r = RecordTo(In("fifo.webm"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "intro: cannot record " + In("fifo.webm") + ": cannot write: Broken pipe\n");
  EXPECT_TRUE(Is(In("fifo.webm"), S_IFIFO));
}

TEST_F(RecordOutputsTest, AFullDeviceFailsWithItsReasonAndStaysADevice) {
  if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root (mknod)";
  ASSERT_EQ(::mknod(In("full.webm").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);  // as /dev/full
  const CommandResult r = RecordTo(In("full.webm"));
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "intro: cannot record " + In("full.webm") + ": cannot write: No space left on device\n");
  EXPECT_TRUE(Is(In("full.webm"), S_IFCHR));
}

// These go back over the file at the end: refused before any work, with no
// reader needed, as nothing is opened.
TEST_F(RecordOutputsTest, FormatsThatSeekAreRefusedOnAStreamUpFront) {
  for (const std::string name : {"fifo.mp4", "fifo.png"}) {
    ASSERT_EQ(::mkfifo(In(name).c_str(), 0666), 0);
    const CommandResult r = RecordTo(In(name));
    EXPECT_EQ(r.status, 1) << name;
    EXPECT_NE(r.err.find("a FIFO or a device cannot take"), std::string::npos) << r.err;
    EXPECT_TRUE(Is(In(name), S_IFIFO)) << name;
  }
}

}  // namespace
}  // namespace testing_support
