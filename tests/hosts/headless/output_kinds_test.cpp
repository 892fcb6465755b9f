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
  std::string option;     // followed by the path
  std::string extension;  // the one the output asks for
};
void PrintTo(const Output& output, std::ostream* out) { *out << output.name; }
const Output kOutputs[] = {
    {"TextShot", "--text-shot ", ".txt"}, {"TextPng", "--text-png ", ".png"}, {"Shot", "--shot 100:", ".png"}};

class OutputKindsTest : public testing_support::TemporaryFolderTest, public ::testing::WithParamInterface<Output> {
 protected:
  testing_support::CommandResult Intro(const std::string& path, const std::string& before = "") {
    return RunInFolder(before + "timeout 60 '" INTRO_BINARY "' --headless --key-after 200 " + GetParam().option + "'" +
                       path + "'");
  }
  // The same output as a plain new file.
  std::string Plain() {
    EXPECT_EQ(Intro(In(N("plain"))).status, 0);
    const std::string contents = Slurp(In(N("plain")));
    fs::remove(In(N("plain")));
    return contents;
  }
  std::set<std::string> Listing(const fs::path& folder) const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder)) names.insert(entry.path().filename().string());
    names.erase("stdout");
    names.erase("stderr");
    return names;
  }
  // A name with the extension the output asks for.
  static std::string N(const std::string& stem) { return stem + GetParam().extension; }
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
  std::ofstream(dir_ / "elsewhere" / N("real")) << "old";
  // A relative link in a folder of its own, to a link beside it.
  fs::create_directories(dir_ / "links");
  fs::create_symlink(N("../elsewhere/real"), dir_ / "links" / N("hop"));
  fs::create_symlink(N("hop"), dir_ / "links" / N("out"));
  fs::create_symlink(N("elsewhere/new"), dir_ / N("dangling"));

  for (const std::string& link : {N("links/out"), N("dangling")}) {
    const testing_support::CommandResult r = Intro(In(link));
    EXPECT_EQ(r.status, 0) << link << ": " << r.err;
    EXPECT_TRUE(Is(In(link), S_IFLNK)) << link;
  }
  EXPECT_EQ(Slurp(dir_ / "elsewhere" / N("real")), expected);
  EXPECT_EQ(Slurp(dir_ / "elsewhere" / N("new")), expected);
  EXPECT_EQ(Listing(dir_ / "elsewhere"), (std::set<std::string>{N("new"), N("real")}));
  EXPECT_EQ(Listing(dir_ / "links"), (std::set<std::string>{N("hop"), N("out")}));
}

TEST_P(OutputKindsTest, AFifoGetsTheWholeOutputAndStaysAFifo) {
  const std::string expected = Plain();
  ASSERT_EQ(::mkfifo(In(N("fifo")).c_str(), 0666), 0);
  const testing_support::CommandResult r = Intro(In(N("fifo")), "{ timeout 60 cat " + N("fifo") + " > got & } && ");
  EXPECT_EQ(r.status, 0) << r.err;
  // The reader ends as the intro closes the FIFO.
  for (int i = 0; i < 100 && Slurp(In("got")).size() < expected.size(); ++i) ::usleep(50'000);
  EXPECT_EQ(Slurp(In("got")), expected);
  EXPECT_TRUE(Is(In(N("fifo")), S_IFIFO));
}

// The intro runs on as soon as it would block: it says it waits, and goes
// on once a reader opens the FIFO.
TEST_P(OutputKindsTest, AFifoWhoseReaderComesLateIsWaitedOnAndSaidSo) {
  const std::string expected = Plain();
  ASSERT_EQ(::mkfifo(In(N("fifo")).c_str(), 0666), 0);
  const testing_support::CommandResult r =
      Intro(In(N("fifo")), "{ sleep 1.5 && timeout 60 cat " + N("fifo") + " > got & } && ");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.err.find("intro: waiting for a reader of " + In(N("fifo")) + " (at most 10 s)\n"), std::string::npos)
      << r.err;
  for (int i = 0; i < 100 && Slurp(In("got")).size() < expected.size(); ++i) ::usleep(50'000);
  EXPECT_EQ(Slurp(In("got")), expected);
}

TEST_P(OutputKindsTest, AFullDeviceFailsWithItsReasonAndStaysADevice) {
  NeedRoot();
  ASSERT_EQ(::mknod(In(N("full")).c_str(), S_IFCHR | 0666, makedev(1, 7)), 0);  // as /dev/full
  const testing_support::CommandResult r = Intro(In(N("full")));
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("intro: cannot write " + In(N("full")) + ": No space left on device\n"), std::string::npos)
      << r.err;
  EXPECT_TRUE(Is(In(N("full")), S_IFCHR));
  EXPECT_EQ(Listing(dir_), std::set<std::string>{N("full")});
}

TEST_P(OutputKindsTest, SocketsAndBlockDevicesAreRefusedAndLeftAlone) {
  const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  // Bound by a relative name: the folder's full one may be too long for it.
  const fs::path here = fs::current_path();
  fs::current_path(dir_);
  std::string(N("socket")).copy(address.sun_path, sizeof address.sun_path - 1);
  const int bound = ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
  fs::current_path(here);
  ASSERT_EQ(bound, 0);
  struct Refused {
    std::string name, reason;
    mode_t kind;
  };
  std::vector<Refused> cases = {{N("socket"), "a socket has that name", S_IFSOCK}};
  // A loop device's numbers; nothing is ever opened.
  if (::geteuid() == 0 && ::mknod(In(N("block")).c_str(), S_IFBLK | 0600, makedev(7, 250)) == 0)
    cases.push_back({N("block"), "a block device has that name", S_IFBLK});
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
