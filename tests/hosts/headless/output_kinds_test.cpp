// What stands at an output path is never destroyed: a link keeps standing
// and the file it leads to is written, a FIFO or a character device is
// written directly with its failures told, and sockets and block devices
// are refused. Each output the headless host writes, through each kind.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "../../support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::Slurp;

struct Output {
  const char* name;
  std::string option;  // followed by the path
};
void PrintTo(const Output& output, std::ostream* out) { *out << output.name; }
// Names end in .png, which the PNG outputs ask for.
const Output kOutputs[] = {{"TextShot", "--text-shot "}, {"TextPng", "--text-png "}, {"Shot", "--shot 100:"}};

class OutputKindsTest : public testing_support::TemporaryFolderTest,
                        public ::testing::WithParamInterface<Output> {
 protected:
  testing_support::CommandResult Intro(const std::string& path, const std::string& before = "") {
    return RunInFolder(before + "timeout 60 '" INTRO_BINARY "' --headless --key-after 200 " + GetParam().option + "'" +
                       path + "'");
  }
  // The same output as a plain new file.
  std::string Plain() {
    EXPECT_EQ(Intro(In("plain.png")).status, 0);
    const std::string contents = Slurp(In("plain.png"));
    fs::remove(In("plain.png"));
    return contents;
  }
  std::set<std::string> Listing(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    names.erase("stdout");
    names.erase("stderr");
    return names;
  }
  static bool Is(const std::string& path, mode_t kind) {
    struct stat status {};
    return ::lstat(path.c_str(), &status) == 0 && (status.st_mode & S_IFMT) == kind;
  }
  void NeedRoot() {
    if (::geteuid() != 0) GTEST_SKIP() << "device nodes need root (mknod)";
  }
};

TEST_P(OutputKindsTest, ALinkKeepsStandingAndTheFileItLeadsToIsWritten) {
  const std::string expected = Plain();
  fs::create_directories(dir_ / "elsewhere");
  std::ofstream(dir_ / "elsewhere" / "real.png") << "old";
  // A relative link in a folder of its own, to a link beside it.
  fs::create_directories(dir_ / "links");
  fs::create_symlink("../elsewhere/real.png", dir_ / "links" / "hop.png");
  fs::create_symlink("hop.png", dir_ / "links" / "out.png");
  fs::create_symlink("elsewhere/new.png", dir_ / "dangling.png");

  for (const std::string link : {"links/out.png", "dangling.png"}) {
    const testing_support::CommandResult r = Intro(In(link));
    EXPECT_EQ(r.status, 0) << link << ": " << r.err;
    EXPECT_TRUE(Is(In(link), S_IFLNK)) << link;
  }
  EXPECT_EQ(Slurp(dir_ / "elsewhere" / "real.png"), expected);
  EXPECT_EQ(Slurp(dir_ / "elsewhere" / "new.png"), expected);
  EXPECT_EQ(Listing(dir_ / "elsewhere"), (std::set<std::string>{"new.png", "real.png"}));
  EXPECT_EQ(Listing(dir_ / "links"), (std::set<std::string>{"hop.png", "out.png"}));
}

TEST_P(OutputKindsTest, AFifoGetsTheWholeOutputAndStaysAFifo) {
  const std::string expected = Plain();
  ASSERT_EQ(::mkfifo(In("fifo.png").c_str(), 0666), 0);
  const testing_support::CommandResult r = Intro(In("fifo.png"), "{ timeout 60 cat fifo.png > got & } && ");
  EXPECT_EQ(r.status, 0) << r.err;
  // The reader ends as the intro closes the FIFO.
  for (int i = 0; i < 100 && Slurp(In("got")).size() < expected.size(); ++i) ::usleep(50'000);
  EXPECT_EQ(Slurp(In("got")), expected);
  EXPECT_TRUE(Is(In("fifo.png"), S_IFIFO));
}

TEST_P(OutputKindsTest, AFullDeviceFailsWithItsReasonAndStaysADevice) {
  NeedRoot();
  ASSERT_EQ(::mknod(In("full.png").c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);  // as /dev/full
  const testing_support::CommandResult r = Intro(In("full.png"));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("intro: cannot write " + In("full.png") + ": No space left on device\n"), std::string::npos)
      << r.err;
  EXPECT_TRUE(Is(In("full.png"), S_IFCHR));
  EXPECT_EQ(Listing(dir_), std::set<std::string>{"full.png"});
}

TEST_P(OutputKindsTest, SocketsAndBlockDevicesAreRefusedAndLeftAlone) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Bound by a relative name: the folder's full one may be too long for it.
  const fs::path here = fs::current_path();
  fs::current_path(dir_);
  std::string("socket.png").copy(address.sun_path, sizeof address.sun_path - 1);
  const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  fs::current_path(here);
  ASSERT_EQ(bound, 0);
  struct Refused {
    std::string name, reason;
    mode_t kind;
  };
  std::vector<Refused> cases = {{"socket.png", "a socket has that name", S_IFSOCK}};
  // A loop device's numbers; nothing is ever opened.
  if (::geteuid() == 0 && ::mknod(In("block.png").c_str(), S_IFBLK | 0600, makedev(7, 250)) == 0)
    cases.push_back({"block.png", "a block device has that name", S_IFBLK});
  for (const Refused& c : cases) {
    const testing_support::CommandResult r = Intro(In(c.name));
    EXPECT_EQ(r.status, 1) << c.name;
    EXPECT_NE(r.err.find("intro: cannot write " + In(c.name) + ": " + c.reason + "\n"), std::string::npos) << r.err;
    EXPECT_TRUE(Is(In(c.name), c.kind)) << c.name;
  }
  ::close(fd);
}

INSTANTIATE_TEST_SUITE_P(Outputs, OutputKindsTest, ::testing::ValuesIn(kOutputs),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
