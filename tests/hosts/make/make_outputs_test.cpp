// What `intro make` does at its two output names: a name that is not a
// file's refused before any work, every name echoed as one printable line,
// both files written or neither, and nothing that stands at a name
// destroyed: a full disk, a device, a FIFO or two names of one file leave
// every old file and link as it was.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>

#include "support/sized_pcx.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::Slurp;

class MakeOutputsTest : public testing_support::TemporaryFolderTest {
 protected:
  // `intro make` with `args` after it, the shell's quoting left to the caller.
  CommandResult Make(const std::string& args) const { return RunInFolder("'" INTRO_BINARY "' make " + args); }

  // Names only, and only the top level: what lies inside a subfolder needs a check of its own.
  // "stdout" and "stderr" are the streams of the command run in the folder, so they are dropped to
  // leave just what the program made or the test put there.
  std::set<std::string> Listing() const {
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_))
      names.insert(entry.path().filename().string());
    names.erase("stdout");
    names.erase("stderr");
    return names;
  }
};

// One name in two spellings, because the shell stands between the test and the program. For
// LineEnd the shell's printf turns `quoted` into an a, a real line end and a b, while `shown`
// holds a backslash and the letter n, two printable characters.
struct BadName {
  const char* name;
  std::string quoted;  // as the shell gets it
  std::string shown;   // as the error line quotes it
};
// GoogleTest finds this by argument type and prints the row's name in a failure instead of the
// bytes of the struct.
void PrintTo(const BadName& b, std::ostream* out) { *out << b.name; }

class OutNameTest : public MakeOutputsTest, public ::testing::WithParamInterface<BadName> {};

TEST_P(OutNameTest, IsRefusedInOneLineWithNothingWritten) {
  // With N standing, "N/" leads to a real folder, so the refusal must come from the name's form
  // and not from a missing folder.
  fs::create_directory(dir_ / "N");
  const CommandResult r = Make("--out " + GetParam().quoted);
  // 2 is the status for an argument that is refused; a write that fails ends with 1, as
  // StandingTest expects.
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "intro make: --out: '" + GetParam().shown +
                       "' is not a name for the files (not empty, not ending in '/', no control characters) (try "
                       "'intro make --help')\n");
  EXPECT_EQ(Listing(), std::set<std::string>{"N"});
  // Listing() doesn't look inside N, so a file written there would pass unseen without this line.
  EXPECT_TRUE(fs::is_empty(dir_ / "N"));
}

INSTANTIATE_TEST_SUITE_P(Table, OutNameTest,
                         ::testing::Values(BadName{"Empty", "''", ""}, BadName{"TrailingSlash", "N/", "N/"},
                                           BadName{"LineEnd", "\"$(printf 'a\\nb')\"", "a\\nb"},
                                           BadName{"Escape", "\"$(printf 'N/\\033[31mred')\"", "N/\\x1B[31mred"}),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef INTRO_COM
// The picture's name in make's own refusal, the one a .COM's room makes.
TEST_F(MakeOutputsTest, APictureNameWithALineEndIsEchoedOnOneLine) {
  const std::vector<uint8_t> pcx = testing_support::SizedPcx(testing_support::kLongestSizedPcx);
  // These are the bytes the printf below gives the program: \n in the middle survives $(...),
  // which strips line ends only from the end, and octal 033 is \x1B.
  const std::string name = "big\n\x1B[31m.pcx";
  std::ofstream(In(name), std::ios::binary)
      .write(reinterpret_cast<const char*>(pcx.data()), std::streamsize(pcx.size()));
  const CommandResult r = Make("--out B --picture \"$(printf 'big\\n\\033[31m.pcx')\"");
  EXPECT_EQ(r.status, 2);
  // rfind from position 0 matches only at the start, so this pins the beginning of the line and
  // leaves the sizes after it open.
  EXPECT_EQ(r.err.rfind("intro make: big\\n\\x1B[31m.pcx: the picture's PCX takes ", 0), 0u) << r.err;
  // The one line end is the message's own; a raw one from the name would make it two.
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_EQ(Listing(), std::set<std::string>{name});
}
#endif

#if defined(INTRO_COM) && defined(INTRO_MAKE_HAS_PAGE)
// Everything that stands in a folder, recursively: each entry's kind and
// contents or target, to tell that nothing changed.
std::map<std::string, std::string> Snapshot(const fs::path& root) {
  std::map<std::string, std::string> all;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root)) {
    const std::string name = fs::relative(entry.path(), root).string();
    // The streams are rewritten by each command, so they would differ between two snapshots. Names
    // are relative to the root, so only the two at the top are skipped.
    if (name == "stdout" || name == "stderr") continue;
    struct stat status {};
    ::lstat(entry.path().c_str(), &status);
    // The link test comes first and lstat doesn't follow links, so a link is recorded by its
    // target even when that is missing or a device. Only regular files are opened: reading a FIFO
    // here would block the test itself.
    if (S_ISLNK(status.st_mode))
      all[name] = "link to " + fs::read_symlink(entry.path()).string();
    else if (S_ISREG(status.st_mode))
      all[name] = "file: " + Slurp(entry.path());
    else if (S_ISCHR(status.st_mode))
      all[name] = "device " + std::to_string(major(status.st_rdev)) + "," + std::to_string(minor(status.st_rdev));
    else
      all[name] = S_ISDIR(status.st_mode) ? "folder" : S_ISFIFO(status.st_mode) ? "FIFO" : "other";
  }
  return all;
}

struct Standing {
  const char* name;
  std::string setup;    // shell commands run in the folder first
  // This goes straight in front of the command, so a limit has to bring its own "&&", as "ulimit
  // -f 100 &&" does; the limit then holds for the shell and what it starts.
  std::string before;   // shell words before the command (a limit, say)
  std::string out;      // --out
  std::string refusal;  // the error line after "intro make: cannot write "
  bool needs_root = false;
};
void PrintTo(const Standing& s, std::ostream* out) { *out << s.name; }

class StandingTest : public MakeOutputsTest, public ::testing::WithParamInterface<Standing> {
 protected:
  void TearDown() override {
    if (mounted_) ::umount2(In("full").c_str(), MNT_DETACH);
    MakeOutputsTest::TearDown();
  }
  bool mounted_ = false;
};

TEST_P(StandingTest, IsLeftAsItWasAndTheFailureNamed) {
  const Standing& s = GetParam();
  // This must come before the setup, since making a device node without root would fail the
  // assertion below instead of skipping the row.
  if (s.needs_root && ::geteuid() != 0) GTEST_SKIP() << "needs root";
  ASSERT_EQ(RunInFolder(s.setup).status, 0);
  // Taken after the setup and before the run, so the comparison at the end covers just what the
  // program did.
  const std::map<std::string, std::string> before = Snapshot(dir_);
  // A FIFO must be answered, not waited on: the bound only ends a hang.
  const CommandResult r = RunInFolder(s.before + " timeout 20 '" INTRO_BINARY "' make --out " + s.out);
  // When the bound is reached, timeout ends with 124, so a hang fails here too.
  EXPECT_EQ(r.status, 1) << r.err;
  EXPECT_EQ(r.err, "intro make: cannot write " + s.refusal + "\n");
  // Equal maps also mean that no temporary file was left behind, since an extra name would make
  // them differ.
  EXPECT_EQ(Snapshot(dir_), before);
}

// It ends in "&&", so a row must add a command after it; FileSizeLimit has nothing more to do and
// adds "true".
const std::string kOld = "echo old COM > N.COM && echo old page > N.html && ";
const std::string kDevice = "; these files are written all together or not at all";

// FileSizeLimit expects the program to outlive SIGXFSZ, whose default action would end it before
// it could print the error. In ProgramALinkToThePage the link's target is relative to d, where the
// link stands, hence N.html and not d/N.html.
INSTANTIATE_TEST_SUITE_P(
    Table, StandingTest,
    ::testing::Values(
        // Each write past 100 KiB fails, as on a disk that is full: the
        // program fits, the page does not.
        Standing{"FileSizeLimit", kOld + "true", "ulimit -f 100 &&", "N", "N.html: File too large"},
        Standing{"ProgramThroughALinkPageToADevice",
                 "echo victim > victim.txt && ln -s victim.txt N.COM && ln -s /dev/full N.html", "", "N",
                 "N.html: a FIFO or a device has that name" + kDevice},
        Standing{"ProgramALinkToADevice", "ln -s /dev/null N.COM && echo old page > N.html", "", "N",
                 "N.COM: a FIFO or a device has that name" + kDevice},
        Standing{"ProgramADeviceNode", "mknod N.COM c 1 7 && echo old page > N.html", "", "N",
                 "N.COM: a FIFO or a device has that name" + kDevice, true},
        Standing{"ProgramAFifo", "mkfifo N.COM", "", "N", "N.COM: a FIFO or a device has that name" + kDevice},
        Standing{"PageAFifo", "echo old COM > N.COM && mkfifo N.html", "", "N",
                 "N.html: a FIFO or a device has that name" + kDevice},
        Standing{"PageALinkToTheProgram", "echo old COM > N.COM && ln -s N.COM N.html", "", "N",
                 "N.html: the same file as N.COM (a link leads to it)"},
        Standing{"ProgramALinkToThePage", "mkdir d && echo old page > d/N.html && ln -s N.html d/N.COM", "", "d/N",
                 "d/N.html: the same file as d/N.COM (a link leads to it)"},
        Standing{"PageAFolder", "mkdir N.html && echo old > N.html/kept", "", "N", "N.html: a folder has that name"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MakeOutputsTest, AFullDiskLeavesBothOldFiles) {
  fs::create_directory(In("full"));
  // The mount is tried only as root. In 128k the program fits and the page doesn't, which is why
  // the error expected below names N.html.
  if (::geteuid() != 0 || ::mount("tmpfs", In("full").c_str(), "tmpfs", 0, "size=128k") != 0)
    GTEST_SKIP() << "cannot mount a small tmpfs here";
  // The old files are written after the mount, because it would hide anything put into the folder
  // earlier.
  std::ofstream(In("full/N.COM")) << "old COM";
  std::ofstream(In("full/N.html")) << "old page";
  const std::map<std::string, std::string> before = Snapshot(dir_);
  const CommandResult r = Make("--out full/N");
  // Taken while the tmpfs is still mounted, as its files vanish from the folder with the unmount.
  // Don't put an ASSERT between the two: its early return would leave the mount standing when the
  // folder is cleaned up.
  const std::map<std::string, std::string> after = Snapshot(dir_);
  ::umount2(In("full").c_str(), MNT_DETACH);
  EXPECT_EQ(r.status, 1);
  EXPECT_EQ(r.err, "intro make: cannot write full/N.html: No space left on device\n");
  EXPECT_EQ(after, before);
}

TEST_F(MakeOutputsTest, ALinkKeepsStandingAndTheFileItLeadsToIsWritten) {
  // The reference: the same bytes are expected whatever the name, so the files reached through the
  // links are compared with these.
  ASSERT_EQ(Make("--out plain").status, 0);
  fs::create_directory(In("elsewhere"));
  std::ofstream(In("elsewhere/victim.txt")) << "old";
  fs::create_symlink("elsewhere/victim.txt", In("N.COM"));
  fs::create_symlink("elsewhere/new.html", In("N.html"));  // dangling
  const CommandResult r = Make("--out N");
  ASSERT_EQ(r.status, 0) << r.err;
  // is_symlink looks at the name itself. Renaming a finished file over N.COM would put a plain
  // file in the link's place and fail here, even with the right contents.
  EXPECT_TRUE(fs::is_symlink(In("N.COM")));
  EXPECT_TRUE(fs::is_symlink(In("N.html")));
  EXPECT_EQ(Slurp(In("elsewhere/victim.txt")), Slurp(In("plain.COM")));
  EXPECT_EQ(Slurp(In("elsewhere/new.html")), Slurp(In("plain.html")));
  EXPECT_EQ(Listing(),
            (std::set<std::string>{"N.ANS", "N.COM", "N.html", "elsewhere", "plain.ANS", "plain.COM", "plain.html"}));
}

TEST_F(MakeOutputsTest, WhatAKilledRunLeftGoesWithTheNextRunOfTheName) {
  // A child that ends at once yields a process id that was real and is now free. It has to be
  // waited for, since an ended child keeps its id until then.
  const pid_t gone = ::fork();
  // _exit skips the exit handlers and the stream buffers copied from the test process, which would
  // otherwise run and print twice.
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  // The leftovers' names are a dot, the output's name, the process id and an ending: for id 4321,
  // .N.COM.4321.part.
  const std::string dead_program = ".N.COM." + std::to_string(gone) + ".part";
  const std::string dead_kept = ".N.html." + std::to_string(gone) + ".kept";
  const std::string alive = ".N.COM." + std::to_string(::getppid()) + ".part";  // another run, still going
  // Its process is gone too, but it belongs to the name M, so a run for N must leave it alone.
  const std::string other = ".M.COM." + std::to_string(gone) + ".part";
  for (const std::string& name : {dead_program, dead_kept, alive, other}) std::ofstream(In(name)) << "half";
  ASSERT_EQ(Make("--out N").status, 0);
  EXPECT_EQ(Listing(), (std::set<std::string>{alive, other, "N.ANS", "N.COM", "N.html"}));
}

TEST_F(MakeOutputsTest, ANameThatIsNotUtf8IsWrittenAndEchoedPrintably) {
  // Octal 377 is the byte 0xFF, which occurs nowhere in valid UTF-8.
  const CommandResult r = Make("--out \"$(printf 'n\377')\"");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out.rfind("intro make: wrote n\\xFF.COM (", 0), 0u) << r.out;
  EXPECT_NE(r.out.find(", n\\xFF.html ("), std::string::npos) << r.out;
  EXPECT_NE(r.out.find(" and n\\xFF.ANS ("), std::string::npos) << r.out;
  EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), 1);
  // The files carry the raw byte; only the echoed line spells it as \xFF.
  EXPECT_EQ(Listing(), (std::set<std::string>{"n\xFF.ANS", "n\xFF.COM", "n\xFF.html"}));
}
#endif

}  // namespace
