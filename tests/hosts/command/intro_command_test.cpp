// End-to-end runs of the intro command.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "support/png_reader.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;
using testing_support::CommandResult;
using testing_support::ReadPng;
using testing_support::Slurp;

class IntroCommandTest : public testing_support::TemporaryFolderTest {
 protected:
  CommandResult Run(const std::string& args) const { return RunInFolder("'" INTRO_BINARY "' " + args); }
};

TEST_F(IntroCommandTest, NormalRunWritesShotsAndTheClosingScreen) {
  const CommandResult r = Run("--headless --key-after 100 --shot 1:a.png --shot 164:b.png --text-shot t.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.err, "frames drawn: 164, exit code: 0\n");
  EXPECT_EQ(r.out, "");  // nothing of the closing screen goes to standard output
  for (const char* name : {"a.png", "b.png"}) {
    const testing_support::PngFile png = ReadPng(In(name));
    EXPECT_EQ(png.image.width, 320) << name;
    EXPECT_EQ(png.image.height, 200) << name;
    EXPECT_EQ(png.color_type, PNG_COLOR_TYPE_PALETTE) << name;
    EXPECT_EQ(png.bit_depth, 8) << name;
    EXPECT_EQ(png.image.palette_size, 256) << name;
  }
  // Frame 1 is drawn while every DAC entry is black; by frame 164 the picture's
  // palette has faded in and is fading out again (one step per frame).
  const hosts::IndexedImage first = ReadPng(In("a.png")).image;
  for (int i = 0; i < 256; ++i) EXPECT_EQ(first.palette[i], (hosts::Rgb8{0, 0, 0})) << i;
  std::ifstream text(dir_ / "t.txt");
  std::string rows[5];
  for (std::string& row : rows) std::getline(text, row);
  EXPECT_EQ(rows[0], "Intro C0Ded By : Ravlok Of Kyr");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "Call Vorrlynx  ( K4LiX MemBa BoREd )");
  EXPECT_EQ(rows[3], "               2 GigZ OnLinE 24h AdAy");
  EXPECT_EQ(rows[4], "");
}

TEST_F(IntroCommandTest, TextShotDashIsStandardOutput) {
  const CommandResult to_file = Run("--headless --key-after 100 --text-shot t.txt");
  ASSERT_EQ(to_file.status, 0) << to_file.err;
  const CommandResult r = Run("--headless --key-after 100 --text-shot -");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, Slurp(In("t.txt")));
  EXPECT_EQ(r.out.rfind("Intro C0Ded By : Ravlok Of Kyr\n", 0), 0u) << r.out;
  EXPECT_FALSE(fs::exists(In("-")));
}

TEST_F(IntroCommandTest, ShotPaletteIsTheDacScaledToEightBits) {
  // After the fade-in every entry holds the picture's colour: 63 -> 255, 54 -> 219.
  ASSERT_EQ(Run("--key-after 0 --shot 65:p.png").status, 0);
  const hosts::IndexedImage png = ReadPng(In("p.png")).image;
  EXPECT_EQ(png.palette[252][0], (54 << 2) | (54 >> 4));
  EXPECT_EQ(png.palette[252][2], 255);
  EXPECT_EQ(png.palette[0][0], 0);
}

TEST_F(IntroCommandTest, DefaultRunPressesTheKeyAfterTenSecondsOfAnimation) {
  const CommandResult r = Run("--headless");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.err, "frames drawn: 830, exit code: 0\n");
}

TEST_F(IntroCommandTest, NoHeapExits203WithTheRuntimeMessage) {
  const CommandResult r = Run("--headless --no-heap --shot 1:never.png --text-png t.png");
  EXPECT_EQ(r.status, 203);
  EXPECT_EQ(r.out, "Runtime error 203: heap overflow\n");
  EXPECT_NE(r.err.find("frame 1 was never drawn"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("frames drawn: 0, exit code: 203"), std::string::npos) << r.err;
  EXPECT_FALSE(fs::exists(dir_ / "never.png"));
}

TEST_F(IntroCommandTest, BreakExits255AndTheTextPngShowsTheScreen) {
  const CommandResult r = Run("--headless --break-after 100 --text-shot t.txt --text-png t.png");
  EXPECT_EQ(r.status, 255);
  EXPECT_NE(r.err.find("frames drawn: 164, exit code: 255"), std::string::npos) << r.err;
  EXPECT_EQ(Slurp(dir_ / "t.txt").substr(0, 35), "Intro C0Ded By : Ravlok Of Kyr\n^C\n\n");
  const hosts::IndexedImage png = ReadPng(In("t.png")).image;
  EXPECT_EQ(png.width, 720);
  EXPECT_EQ(png.height, 400);
}

TEST_F(IntroCommandTest, BadCommandLineExits2WithOneLine) {
  const CommandResult r = Run("--headless --shot nonsense");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  EXPECT_NE(r.err.find("--shot"), std::string::npos);
}

TEST_F(IntroCommandTest, UnwritableShotIsReportedAndFailsTheRun) {
  const CommandResult r = Run("--key-after 0 --shot 2:no/such/dir/a.png");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write no/such/dir/a.png"), std::string::npos) << r.err;
}

TEST_F(IntroCommandTest, ABreakAfterFrameZeroIsWaitingFromTheStart) {
  // The animation ends at once, as for a key waiting, and the closing
  // screen stops after its first line.
  const CommandResult r = Run("--headless --break-after 0 --text-shot t.txt");
  EXPECT_EQ(r.status, 255);
  EXPECT_EQ(r.err, "frames drawn: 130, exit code: 255\n");
  EXPECT_EQ(Slurp(dir_ / "t.txt").substr(0, 34), "Intro C0Ded By : Ravlok Of Kyr\n^C\n");
}

TEST_F(IntroCommandTest, VersionIsTheProjectsOne) {
  const CommandResult r = Run("--version");
  EXPECT_EQ(r.status, 0);
  EXPECT_EQ(r.out, "intro " INTRO_VERSION "\n");
}

TEST_F(IntroCommandTest, BadLinesAreOneLineThatNamesWhatIsWrong) {
  struct Case {
    std::string args;
    std::string line;  // the whole of stderr
  };
  const std::string long_name(300, 'x');
  const Case cases[] = {
      // every host words a foreign option alike
      {"--hold 3", "intro: the headless host does not take '--hold' (try 'intro --help')\n"},
      {"--headless --scale 2", "intro: the headless host does not take '--scale' (try 'intro --help')\n"},
      {"--record --shot 1:a.png", "intro: the record host does not take '--shot' (try 'intro --help')\n"},
      {"--record a.gif b.gif", "intro: unexpected argument 'b.gif' (try 'intro --help')\n"},
      {"--window --text-png t.png", "intro: the window host does not take '--text-png' (try 'intro --help')\n"},
      {"--frobnicate", "intro: unknown option '--frobnicate' (try 'intro --help')\n"},
      {"--key-after", "intro: --key-after needs a value (N) (try 'intro --help')\n"},
      // pictures are PNG files
      {"--text-png t.txt", "intro: --text-png: 't.txt' is not a file name ending in .png (try 'intro --help')\n"},
      {"--shot 5:a.gif",
       "intro: --shot: '5:a.gif' is not K:FILE.png or K:FILE.ans with K a frame number from 1 (try 'intro --help')\n"},
      // the closing screen as text is a text file
      {"--text-shot t.png",
       "intro: --text-shot: 't.png' is not a file name ending in .txt or .ans, or - for standard output (try "
       "'intro --help')\n"},
      // a word that is not an option is a file to the recorder alone
      {"help", "intro: unexpected argument 'help' (try 'intro --help')\n"},
      {"--headless closing.txt", "intro: unexpected argument 'closing.txt' (try 'intro --help')\n"},
      // long values cut
      {"--start-attribute " + long_name,
       "intro: --start-attribute: '" + long_name.substr(0, 60) + "...' is not a hex byte (try 'intro --help')\n"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Run(c.args);
    EXPECT_EQ(r.status, 2) << c.args;
    EXPECT_EQ(r.err, c.line) << c.args;
  }
}

// Control characters in a value are escaped, through a POSIX shell's
// printf.
TEST_F(IntroCommandTest, ControlCharactersInAValueAreEscaped) {
  const CommandResult r = Run("--key-after \"$(printf '1\\n2\\033')\"");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err, "intro: --key-after: '1\\n2\\x1B' is not a frame number (try 'intro --help')\n");
}

// --record's own value is the file, as a separate argument is; no
// spelling of a truth value turns the recording on or off.
TEST_F(IntroCommandTest, RecordEqualsNamesTheFile) {
  struct Case {
    std::string args;
    int status;
    std::string file;  // what the recording is called, or the complaint
  };
  const Case cases[] = {
      {"--record=x.gif", 0, "x.gif"},
      {"--record y.gif", 0, "y.gif"},
      {"--record", 0, "intro.mp4"},
      {"--record=1", 2, "intro: cannot record 1: unknown extension ''"},
      {"--record=yes", 2, "intro: cannot record yes: unknown extension ''"},
      {"--record=0", 2, "intro: cannot record 0: unknown extension ''"},
      {"--record=a.gif b.gif", 2, "intro: unexpected argument 'b.gif'"},
  };
  for (const Case& c : cases) {
    const CommandResult r = Run(c.args + " --key-after 0 --scale 1 --frames 1-2");
    EXPECT_EQ(r.status, c.status) << c.args << ": " << r.err;
    if (c.status == 0) {
      EXPECT_TRUE(fs::is_regular_file(In(c.file))) << c.args;
      fs::remove(In(c.file));
    } else {
      EXPECT_EQ(r.err.substr(0, c.file.size()), c.file) << c.args;
    }
  }
}

// A path in a message is cut short; the text outputs after a run that
// ended in the graphics mode (the heap failure) are not the screen shown.
TEST_F(IntroCommandTest, OutputMessagesStayShortAndTellTheTruth) {
  const std::string long_name(5000, 'n');
  const CommandResult too_long = Run("--headless --key-after 0 --text-shot " + long_name + ".txt");
  EXPECT_EQ(too_long.status, 1);
  EXPECT_LT(too_long.err.size(), 400u) << too_long.err.size();
  // The path's 300 bytes and the formats known.
  const CommandResult record = Run("--record " + long_name + ".avi");
  EXPECT_EQ(record.status, 2);
  EXPECT_LT(record.err.size(), 420u) << record.err.size();

  const CommandResult no_heap = Run("--headless --no-heap --text-shot t.txt --text-png t.png");
  EXPECT_EQ(no_heap.status, 203);
  EXPECT_NE(no_heap.err.find("t.txt not written"), std::string::npos) << no_heap.err;
  EXPECT_NE(no_heap.err.find("t.png not written"), std::string::npos) << no_heap.err;
  EXPECT_FALSE(fs::exists(In("t.txt")));
  EXPECT_FALSE(fs::exists(In("t.png")));
}

TEST_F(IntroCommandTest, HelpDescribesTheOptions) {
  const CommandResult r = Run("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--key-after", "--break-after", "--shot", "--text-shot", "--text-png", "--no-heap"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
