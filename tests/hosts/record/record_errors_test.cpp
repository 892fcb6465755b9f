// Failures give one line naming the file, a non-zero status, and leave no
// file under the name, half-written or temporary.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "hosts/record/output_format.h"
#include "hosts/record/record_options.h"
#include "hosts/record/record_session.h"
#include "record_fixture.h"

namespace testing_support {
namespace {

// Makes recordings fail in different ways and checks the status, the message and what is left in
// the test's folder. Most tests call the command in-process through Record; one needs a file-size
// limit and so runs the real binary under bash, and one calls RecordIntro directly to count
// encoded refreshes. A command line that is refused gives status 2, a recording that fails gives
// 1. Files() includes hidden names, so a forgotten temporary file shows up in the comparisons. Two
// tests near the end record successfully, to check long names and the removal of stale
// temporaries.
void ExpectOneLineNaming(const CommandResult& r, const std::string& file) {
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
  EXPECT_NE(r.err.find(file), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");
}

// The extension selects the format, so an unknown one is a mistake in the command line (2) and not
// a failed recording (1).
TEST_F(RecordTest, AnUnknownExtensionIsABadCommandLine) {
  const std::string file = In("intro.avi");
  const CommandResult r = Record({file, "--key-after", "0"});
  EXPECT_EQ(r.status, 2);
  ExpectOneLineNaming(r, file);
  EXPECT_NE(r.err.find(".avi"), std::string::npos);
  EXPECT_TRUE(Files().empty());
}

// The parameter is the extension without its dot, so each test below runs once per format.
class UnwritableTest : public RecordTest, public ::testing::WithParamInterface<const char*> {};

TEST_P(UnwritableTest, AMissingFolderFailsWithoutLeavingAnything) {
  const std::string file = In(std::string("no/such/folder/a.") + GetParam());
  const CommandResult r = Record({file, "--key-after", "0", "--scale", "1"});
  EXPECT_EQ(r.status, 1);
  ExpectOneLineNaming(r, file);
  // Empty also means that the missing parent folders were not created on the way.
  EXPECT_TRUE(Files().empty());
}

TEST_P(UnwritableTest, AFolderInTheWayFailsAndTheTemporaryGoes) {
  const std::string file = In(std::string("taken.") + GetParam());
  fs::create_directory(file);
  const CommandResult r = Record({file, "--key-after", "0", "--hold", "0", "--scale", "1", "--frames", "1-3"});
  EXPECT_EQ(r.status, 1);
  ExpectOneLineNaming(r, file);
  // Files() lists one level only, so the folder in the way is the single name expected; a
  // temporary beside it would be a second.
  EXPECT_EQ(Files(), std::vector<std::string>{fs::path(file).filename().string()});
}

// The file-size limit makes every write past 64 KiB fail, as a full disk
// would: the encoder or muxer fails midway.
TEST_P(UnwritableTest, AWriteFailingMidwayLeavesNothing) {
  // An ignored signal stays ignored across exec. Without the trap, SIGXFSZ would kill the recorder
  // at the limit; with it, the write returns an error that the recorder has to handle. The limit
  // is set inside the inner bash, so the test process itself keeps its own.
  const std::string file = In(std::string("big.") + GetParam());
  const std::string command = "cd '" + dir_.string() + "' && bash -c \"trap '' XFSZ; ulimit -f 64; exec '" +
                              INTRO_RECORD_BINARY + "' '" + file + "' --key-after 0 --scale 2\" >out 2>err";
  const int raw = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(raw));
  std::ifstream err_file(dir_ / "err");
  const CommandResult r{WEXITSTATUS(raw), "", std::string(std::istreambuf_iterator<char>(err_file), {})};
  EXPECT_EQ(r.status, 1);
  // Progress lines (stderr is a file here), then the one error line.
  std::istringstream lines(r.err);
  // How many progress lines appear depends on the machine's speed, so they are filtered out before
  // counting.
  std::vector<std::string> errors;
  for (std::string line; std::getline(lines, line);)
    if (line.rfind("recording: ", 0) != 0) errors.push_back(line);
  ASSERT_EQ(errors.size(), 1u) << r.err;
  EXPECT_NE(errors.front().find(file), std::string::npos) << r.err;
  std::vector<std::string> files = Files();
  std::sort(files.begin(), files.end());
  // These two are the shell's redirections, made before the recorder starts; anything else would
  // be its leftover.
  EXPECT_EQ(files, (std::vector<std::string>{"err", "out"}));
}

// The place is tried before the first refresh is encoded, not at the end.
TEST_P(UnwritableTest, TheOutputsPlaceIsTriedBeforeAnyEncoding) {
  fs::create_directory(In("taken." + std::string(GetParam())));
  fs::create_directory(In("locked"));
  // Without write permission no file can be created inside, though the folder can still be listed.
  fs::permissions(In("locked"), fs::perms::owner_read | fs::perms::owner_exec);
  std::ofstream(In("plain")) << "a file";
  // A name one byte too long would fail only at the rename.
  for (const std::string& name :
       std::vector<std::string>{"taken.", "no/such/folder/a.", "plain/a.", "locked/a.", std::string(252, 'n') + "."}) {
    // The last name is 252 letters, a dot and the extension: 256 bytes with a three-letter one,
    // 257 with webm, where 255 is the limit.
    const std::string file = In(name + GetParam());
    if (name == "locked/a." && ::geteuid() == 0) continue;  // root writes there all the same
    const auto parsed = hosts::ParseRecordOptions({file, "--key-after", "0", "--scale", "1"});
    ASSERT_EQ(parsed.error, "");
    // Counts calls of the progress callback, which Record would not expose; this is why the
    // options are parsed and passed on by hand here.
    uint32_t encoded = 0;
    const hosts::RecordReport report =
        hosts::RecordIntro(parsed.options, *hosts::FormatForPath(file), [&](uint32_t, uint32_t) { ++encoded; });
    EXPECT_EQ(encoded, 0u) << name;
    EXPECT_NE(report.error, "") << name;
    EXPECT_EQ(report.refreshes_shown, 0u) << name << ": the run was not even counted";
  }
  std::vector<std::string> files = Files();
  std::sort(files.begin(), files.end());
  EXPECT_EQ(files, (std::vector<std::string>{"locked", "plain", "taken." + std::string(GetParam())}));
}

INSTANTIATE_TEST_SUITE_P(Formats, UnwritableTest, ::testing::Values("png", "gif", "mp4", "webm", "mkv"),
                         [](const auto& info) { return std::string(info.param); });

// This run has 44 text and 130 graphics refreshes, 174 in all, so 175 is the first number past its
// end. A range that merely ends too late is cut short instead, as 170-500 is in the command's
// tests.
TEST_F(RecordTest, ARangeBeyondTheRunFailsBeforeAnyFileIsMade) {
  const std::string file = In("late.gif");
  const CommandResult r = Record({file, "--key-after", "0", "--hold", "0", "--frames", "175-200"});
  EXPECT_EQ(r.status, 1);
  ExpectOneLineNaming(r, file);
  EXPECT_NE(r.err.find("only 174 refreshes"), std::string::npos) << r.err;
  EXPECT_TRUE(Files().empty());
}

// Compares the whole message, so a change of wording has to be made here too. The second ending is
// the system's own text for ENOTDIR.
TEST_F(RecordTest, TheErrorForAFolderInTheWayAndForAFileAsFolderSaysWhy) {
  fs::create_directory(In("d.gif"));
  std::ofstream(In("sub")) << "a file";
  const CommandResult folder = Record({In("d.gif"), "--key-after", "0"});
  EXPECT_EQ(folder.err, "intro: cannot record " + In("d.gif") + ": a folder has that name\n");
  const CommandResult file = Record({In("sub/o.mp4"), "--key-after", "0"});
  EXPECT_EQ(file.err, "intro: cannot record " + In("sub/o.mp4") + ": cannot create the file: Not a directory\n");
}

// Legal names up to the longest a folder takes, with multi-byte characters
// that a shortened temporary name must not split.
TEST_F(RecordTest, NamesUpToTheLongestLegalOneAreRecorded) {
  std::string accents;
  while (accents.size() + 2 <= 251) accents += "\u00e9";  // 2 bytes each
  // With the extension these are 250, 255 and 254 bytes; the accents stop at 250 because another
  // pair would pass 251. A leading dot, a process number and .part would take each of them over
  // 255, so the temporary name cannot hold the full name.
  for (const std::string& name : {std::string(246, 'a') + ".gif", std::string(251, 'b') + ".gif", accents + ".gif"}) {
    ASSERT_LE(name.size(), 255u);
    const CommandResult r = Record({In(name), "--key-after", "0", "--scale", "1", "--frames", "1-3"});
    EXPECT_EQ(r.status, 0) << name.size() << ": " << r.err;
    EXPECT_TRUE(fs::is_regular_file(In(name))) << name.size();
  }
  EXPECT_EQ(Files().size(), 3u);  // no temporary file left
}

TEST_F(RecordTest, TemporaryFilesOfProcessesThatAreGoneGoWithTheNextRecordingOfTheName) {
  // Yields a process number that belonged to a real process and is now free. The child leaves by
  // _exit so that it runs none of the test program's exit handlers, and it must be reaped, since a
  // zombie still counts as an existing process.
  const pid_t gone = ::fork();
  if (gone == 0) ::_exit(0);
  ASSERT_GT(gone, 0);
  ::waitpid(gone, nullptr, 0);
  const std::string dead = ".l.gif." + std::to_string(gone) + ".part";
  const std::string alive = ".l.gif." + std::to_string(::getppid()) + ".part";  // another recording, still going
  // Its process is gone as well, but it belongs to another output name, so recording l.gif must
  // leave it.
  const std::string other = ".other.gif." + std::to_string(gone) + ".part";
  for (const std::string& name : {dead, alive, other}) std::ofstream(In(name)) << "half a file";
  fs::create_directory(In(".l.gif.1.part"));  // not a file: not ours

  ASSERT_EQ(Record({In("l.gif"), "--key-after", "0", "--scale", "1", "--frames", "1-3"}).status, 0);
  std::vector<std::string> files = Files();
  std::sort(files.begin(), files.end());
  // The order is that of the sorted list: a dot sorts before a digit, so the folder's name comes
  // first even when the parent's number begins with 1.
  EXPECT_EQ(files, (std::vector<std::string>{".l.gif.1.part", alive, other, "l.gif"}));
}

struct ScaleCase {
  const char* extension;
  int largest;
};

class TooLargeScaleTest : public RecordTest, public ::testing::WithParamInterface<ScaleCase> {};

// Asks for one step more than the largest, for example 13 for mp4, and expects the message to give
// 12. At 320x240 a step, 12 means 3840x2880.
TEST_P(TooLargeScaleTest, IsRefusedUpFrontNamingTheLargest) {
  const std::string file = In(std::string("big.") + GetParam().extension);
  const CommandResult r = Record({file, "--scale", std::to_string(GetParam().largest + 1)});
  EXPECT_EQ(r.status, 2);
  ExpectOneLineNaming(r, file);
  EXPECT_NE(r.err.find("the largest scale for ." + std::string(GetParam().extension) + " is " +
                       std::to_string(GetParam().largest)),
            std::string::npos)
      << r.err;
  EXPECT_TRUE(Files().empty());
}

INSTANTIATE_TEST_SUITE_P(Formats, TooLargeScaleTest,
                         ::testing::Values(ScaleCase{"mp4", 12}, ScaleCase{"webm", 12}, ScaleCase{"mkv", 16}),
                         [](const auto& info) { return std::string(info.param.extension); });

// The message has to name the option at fault here, not the file, so the shared check is not used.
TEST_F(RecordTest, ABadOptionIsABadCommandLine) {
  const CommandResult r = Record({In("a.mp4"), "--scale", "0"});
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  EXPECT_NE(r.err.find("--scale"), std::string::npos);
  EXPECT_TRUE(Files().empty());
}

}  // namespace
}  // namespace testing_support
