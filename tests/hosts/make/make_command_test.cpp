// `intro make` and the hosts given a user's content: what they write, and
// the table of refusals, each one line naming its place, exit status 2 and
// no file left behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <set>

#include "hosts/content/pcx_fixture.h"
#include "hosts/content/picture_files.h"
#include "support/sized_pcx.h"
#include "support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

class MakeCommandTest : public testing_support::TemporaryFolderTest {
 protected:
  // The stream is a temporary, closed at the end of the statement, so the bytes are in the file
  // before a command is run on it. Binary mode keeps them unchanged.
  void Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(In(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(In(name), std::ios::binary) << text; }

  // The files of the folder but the inputs and the command's own output.
  std::set<std::string> Written(const std::set<std::string>& inputs) const {
    // A set makes the result independent of the order in which the folder is listed, and any
    // leftover file, whatever its name, makes the comparison fail.
    std::set<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) {
      const std::string name = entry.path().filename().string();
      if (!inputs.count(name) && name != "stdout" && name != "stderr") names.insert(name);
    }
    return names;
  }
};

TEST_F(MakeCommandTest, WritesEveryFileOrNone) {
  // A picture 1000 bytes above the shortest that SizedPcx makes, and so one that the .COM has room
  // for.
  Write("board.pcx", testing_support::SizedPcx(testing_support::kShortestSizedPcx + 1000));
  Write("message.txt", "Call MY BOARD\n");
  Write("credits.txt", "By me\nMy board\n   24h\n");
  const auto result = RunInFolder("'" INTRO_BINARY
                                  "' make --out MYBOARD --picture board.pcx --message-file "
                                  "message.txt --credits credits.txt");
#if defined(INTRO_COM) && defined(INTRO_MAKE_HAS_PAGE)
  // All three files are expected only if the build has both INTRO.COM and the page; with either
  // missing the command must fail as a whole, and not write the part it could.
  ASSERT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(Written({"board.pcx", "message.txt", "credits.txt"}),
            (std::set<std::string>{"MYBOARD.ANS", "MYBOARD.COM", "MYBOARD.html"}));
  EXPECT_EQ(result.err, "");
  // The ad ends with the made credit lines (spaces as cursor moves), then
  // the EOF byte and its SAUCE record.
  std::ifstream file(In("MYBOARD.ANS"), std::ios::binary);
  const std::string ad((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // 129 is the EOF byte and the 128 bytes of a SAUCE record. The assertion comes first because a
  // shorter ad would make the subtraction below wrap around.
  ASSERT_GT(ad.size(), 129u);
  EXPECT_EQ(ad.substr(ad.size() - 129, 8), "\x1aSAUCE00");
  // The last clearing of the screen starts the closing screen. Searching from there keeps text
  // earlier in the ad from matching.
  const size_t closing = ad.rfind("\x1b[2J");
  ASSERT_NE(closing, std::string::npos);
  // ESC[C moves the cursor one column right, so "By me" is written as By, the move, and me.
  EXPECT_NE(ad.find("By\x1b[Cme", closing), std::string::npos);
  EXPECT_NE(ad.find("My\x1b[Cboard", closing), std::string::npos);
#else
  // A build without the page (or INTRO.COM) says so and writes neither.
  EXPECT_EQ(result.status, 1);
  // rfind with position 0 can match only at the start, so this checks a prefix.
  EXPECT_EQ(result.err.rfind("intro make: this intro was built without ", 0), 0u) << result.err;
  EXPECT_NE(result.err.find("; a build after make run, or the Debian package, has both\n"), std::string::npos);
  EXPECT_EQ(Written({"board.pcx", "message.txt", "credits.txt"}), std::set<std::string>{});
#endif
}

// One row of the refusal table: how to set up the folder, the options to pass and the complaint
// expected. The same row serves both commands unless com_only is set.
struct Refusal {
  const char* name;
  // Takes the base class because RefusalTest is declared only after this struct and needs it as
  // its parameter.
  std::function<void(MakeCommandTest&)> prepare;  // writes in.* as needed
  std::string options;
  std::string line;       // the whole error line after "intro: " or "intro make: "
  bool com_only = false;  // a refusal of the make command alone, its line's start
};

void PrintTo(const Refusal& r, std::ostream* out) { *out << r.name; }

// The using declaration makes the protected Write public, so the table's lambdas, which are not
// members, can call it. They cast to this class first, which holds because the test passes itself
// to prepare.
class RefusalTest : public MakeCommandTest, public ::testing::WithParamInterface<Refusal> {
 public:
  using MakeCommandTest::Write;
};

testing_support::PixelBuffer Black(int width, int height) {
  testing_support::PixelBuffer b;
  b.width = width;
  b.height = height;
  // Three zero bytes for each pixel; 320x200 takes 192,000. Widening the width first does the
  // multiplication in size_t.
  b.bytes.assign(size_t(width) * height * 3, 0);
  return b;
}

// Made once for the make command and once for the headless host; the
// headless host has no room limit of a .COM.
TEST_P(RefusalTest, OneLineExitTwoAndNothingWritten) {
  const Refusal& r = GetParam();
  // The inputs must be written before the folder is listed, or they would count as files the
  // command wrote.
  r.prepare(*this);
  std::set<std::string> inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(dir_)) inputs.insert(entry.path().filename().string());
  const auto made = RunInFolder("'" INTRO_BINARY "' make --out MYBOARD " + r.options);
  EXPECT_EQ(made.status, 2);
  if (r.com_only) {
    // Only the start is compared, as the line goes on with a number of bytes that the table leaves
    // open. Counting newlines still holds it to one line.
    EXPECT_EQ(made.err.rfind("intro make: " + r.line, 0), 0u) << made.err;
    EXPECT_EQ(std::count(made.err.begin(), made.err.end(), '\n'), 1) << made.err;
  } else {
    EXPECT_EQ(made.err, "intro make: " + r.line + "\n");
  }
  EXPECT_EQ(Written(inputs), std::set<std::string>{});
  // The headless host accepts a picture that is merely too big for a .COM, so there is no second
  // refusal to check.
  if (r.com_only) return;
  // Two outputs are asked for so that a host which started before checking its content would leave
  // a file behind. The complaint must be the same but for its prefix.
  const auto played = RunInFolder("'" INTRO_BINARY "' --headless --text-shot t.txt --shot 1:a.png " + r.options);
  EXPECT_EQ(played.status, 2);
  EXPECT_EQ(played.err, "intro: " + r.line + "\n");
  EXPECT_EQ(Written(inputs), std::set<std::string>{});
}

std::string LongLine(int columns) { return std::string(size_t(columns), '='); }

// Places are counted from 1 and in characters, not bytes: in "Caf\xC3\xA9" the two-byte letter is
// character 4, and in "Only 5 \xE2\x82\xAC" the three-byte sign is column 8. Limits are tried one
// step past: 199 rows for 200, 256 characters for 255, 81 columns for 80, four lines for three.
INSTANTIATE_TEST_SUITE_P(
    Table, RefusalTest,
    ::testing::Values(
        Refusal{"PictureSize",
                [](MakeCommandTest& t) {
                  static_cast<RefusalTest&>(t).Write("in.png", testing_support::EncodePng(Black(320, 199)));
                },
                "--picture in.png", "in.png: 320x199 pixels; the picture must be 320x200"},
        Refusal{
            "PictureNotBlackInTheBand",
            [](MakeCommandTest& t) {
              // Starts from a picture that is accepted and changes a single pixel, at column 200
              // of row 150, inside the band of rows 62-181, so nothing else can be the reason for
              // the refusal.
              testing_support::IndexedPicture picture = testing_support::IndexedPicture::Conforming();
              picture.At(200, 150) = 1;
              static_cast<RefusalTest&>(t).Write("in.pcx", testing_support::PlainPcx(picture));
            },
            "--picture in.pcx",
            "in.pcx: row 150, column 200 is (255,0,0), not black; rows 62-181 must be black: the animation runs there"},
        Refusal{"PictureTruncated",
                [](MakeCommandTest& t) {
                  // Encodes a picture of the right size and keeps the first half of its bytes, so
                  // the complaint has to be about the missing data and not about the dimensions.
                  std::vector<uint8_t> png = testing_support::EncodePng(Black(320, 200));
                  png.resize(png.size() / 2);
                  static_cast<RefusalTest&>(t).Write("in.png", png);
                },
                "--picture in.png", "in.png: truncated PNG"},
#ifdef INTRO_COM
        Refusal{"PictureTooBigForACom",
                [](MakeCommandTest& t) {
                  // The longest picture SizedPcx makes is still a valid one; only the room in a
                  // .COM refuses it. The case exists only in builds that have INTRO.COM.
                  static_cast<RefusalTest&>(t).Write("in.pcx",
                                                     testing_support::SizedPcx(testing_support::kLongestSizedPcx));
                },
                "--picture in.pcx",
                "in.pcx: the picture's PCX takes " + std::to_string(testing_support::kLongestSizedPcx) +
                    " bytes; a .COM has room for ",
                true},
#endif
        Refusal{"MessageTooLong", [](MakeCommandTest&) {}, "--message " + std::string(256, 'x'),
                "--message: the message has 256 characters, at most 255; character 256 is the first too many"},
        Refusal{"MessageControlCharacter",
                [](MakeCommandTest& t) { static_cast<RefusalTest&>(t).Write("in.txt", std::string("Call\tus\n")); },
                "--message-file in.txt", "in.txt: character 5 is U+0009, not printable ASCII (codes 32-126)"},
        Refusal{"MessageNotAscii", [](MakeCommandTest&) {}, "--message 'Caf\xC3\xA9'",
                "--message: character 4 is '\xC3\xA9' (U+00E9), not printable ASCII (codes 32-126)"},
        Refusal{"CreditLineOf81Columns",
                [](MakeCommandTest& t) { static_cast<RefusalTest&>(t).Write("in.txt", "a\n" + LongLine(81) + "\n"); },
                "--credits in.txt", "in.txt: line 2, column 81: longer than the screen's 80 columns"},
        Refusal{"CreditsFourthLine",
                [](MakeCommandTest& t) { static_cast<RefusalTest&>(t).Write("in.txt", std::string("a\nb\nc\nd\n")); },
                "--credits in.txt",
                "in.txt: line 4, column 1: a fourth line; the closing screen has three (rows 1, 3 and 4)"},
        Refusal{"CreditsCharacterCp437Lacks",
                [](MakeCommandTest& t) {
                  static_cast<RefusalTest&>(t).Write("in.txt", std::string("Only 5 \xE2\x82\xAC\n"));
                },
                "--credits in.txt", "in.txt: line 1, column 8: '\xE2\x82\xAC' (U+20AC) is not in code page 437"},
        Refusal{"CreditsFileMissing", [](MakeCommandTest&) {}, "--credits absent.txt",
                "absent.txt: cannot read it: No such file or directory"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
