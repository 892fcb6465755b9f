// End-to-end runs of the intro command.
#include <gtest/gtest.h>
#include <png.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The status is the exit code, or -1 if the command did not exit by itself, for example when a
// signal ended it.
struct CommandResult {
  int status;
  std::string out;
  std::string err;
};

class IntroCommandTest : public ::testing::Test {
 protected:
  // The process id and the test's name keep tests that run at the same time in separate folders.
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("intro-e2e-" + std::to_string(::getpid()) + "-" +
                                        ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  // Runs the command through the shell and waits for it. The cd makes relative output paths land
  // in the test's folder, and args is left unquoted so that the shell splits it into words.
  CommandResult Run(const std::string& args) {
    const std::string out = (dir_ / "stdout").string(), err = (dir_ / "stderr").string();
    const std::string command = "cd '" + dir_.string() + "' && '" INTRO_BINARY "' " + args + " >'" + out +
                                "' 2>'" + err + "' </dev/null";
    const int raw = std::system(command.c_str());
    return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, Slurp(out), Slurp(err)};
  }
  // A file that is missing gives an empty string, the same as an empty file.
  static std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  fs::path dir_;
};

// The defaults stand for a file that could not be read; color_type starts at -1 because 0 is a
// real PNG colour type, greyscale.
struct PngInfo {
  png_uint_32 width = 0, height = 0;
  int color_type = -1, bit_depth = 0, palette_entries = 0;
  std::array<png_color, 256> palette{};
};

PngInfo ReadPngHeader(const fs::path& path) {
  PngInfo info;
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) return info;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop pi = png_create_info_struct(png);
  // libpng reports an error by jumping back here with a nonzero value, which skips the reading and
  // goes on to the cleanup; info then keeps what was filled in before the error.
  if (setjmp(png_jmpbuf(png)) == 0) {
    png_init_io(png, f);
    // Reads the chunks before the image data only, so no pixels are decoded.
    png_read_info(png, pi);
    info.width = png_get_image_width(png, pi);
    info.height = png_get_image_height(png, pi);
    info.color_type = png_get_color_type(png, pi);
    info.bit_depth = png_get_bit_depth(png, pi);
    png_colorp colours = nullptr;
    // The palette belongs to libpng and is gone after the destroy call, so it is copied. A PNG
    // palette has at most 256 entries, which the array holds.
    if (png_get_PLTE(png, pi, &colours, &info.palette_entries))
      std::copy(colours, colours + info.palette_entries, info.palette.begin());
  }
  png_destroy_read_struct(&png, &pi, nullptr);
  std::fclose(f);
  return info;
}

TEST_F(IntroCommandTest, NormalRunWritesShotsAndTheClosingScreen) {
  const CommandResult r = Run("--headless --key-after 100 --shot 1:a.png --shot 164:b.png --text-shot t.txt");
  EXPECT_EQ(r.status, 0) << r.err;
  // The run ends 64 frames after the key: 100 + 64 = 164, so the second shot is of the last frame
  // drawn.
  EXPECT_EQ(r.err, "frames drawn: 164, exit code: 0\n");
  EXPECT_EQ(r.out, "");  // nothing of the closing screen goes to standard output
  for (const char* name : {"a.png", "b.png"}) {
    const PngInfo png = ReadPngHeader(dir_ / name);
    EXPECT_EQ(png.width, 320u) << name;
    EXPECT_EQ(png.height, 200u) << name;
    EXPECT_EQ(png.color_type, PNG_COLOR_TYPE_PALETTE) << name;
    EXPECT_EQ(png.bit_depth, 8) << name;
    EXPECT_EQ(png.palette_entries, 256) << name;
  }
  // Frame 1 is drawn while every DAC entry is black; by frame 164 the picture's
  // palette has faded in and is fading out again (one step per frame).
  const PngInfo first = ReadPngHeader(dir_ / "a.png");
  for (int i = 0; i < 256; ++i) EXPECT_EQ(first.palette[i].red | first.palette[i].green | first.palette[i].blue, 0);
  std::ifstream text(dir_ / "t.txt");
  // The strings start empty and getline leaves them so past the end of the file, so an expected
  // empty row may also be one the file lacks.
  std::string rows[5];
  for (std::string& row : rows) std::getline(text, row);
  EXPECT_EQ(rows[0], "Intro C0Ded By : Ravlok Of Kyr");
  EXPECT_EQ(rows[1], "");
  EXPECT_EQ(rows[2], "Call Vorrlynx  ( K4LiX MemBa BoREd )");
  EXPECT_EQ(rows[3], "               2 GigZ OnLinE 24h AdAy");
  EXPECT_EQ(rows[4], "");
}

TEST_F(IntroCommandTest, ShotPaletteIsTheDacScaledToEightBits) {
  // After the fade-in every entry holds the picture's colour: 63 -> 255, 54 -> 219.
  ASSERT_EQ(Run("--key-after 0 --shot 65:p.png").status, 0);
  const PngInfo png = ReadPngHeader(dir_ / "p.png");
  // A six-bit DAC value is widened by repeating its top two bits at the bottom: 54 gives 216 + 3 =
  // 219, and 63 gives 252 + 3 = 255.
  EXPECT_EQ(png.palette[252].red, (54 << 2) | (54 >> 4));
  EXPECT_EQ(png.palette[252].blue, 255);
  EXPECT_EQ(png.palette[0].red, 0);
}

TEST_F(IntroCommandTest, DefaultRunPressesTheKeyAfterTenSecondsOfAnimation) {
  const CommandResult r = Run("--headless");
  EXPECT_EQ(r.status, 0);
  // The default key frame 766 plus the 64 frames that follow a key.
  EXPECT_EQ(r.err, "frames drawn: 830, exit code: 0\n");
}

TEST_F(IntroCommandTest, NoHeapExits203WithTheRuntimeMessage) {
  // The shot is asked for so that the run has one it cannot take: no frame is drawn, which must be
  // told on stderr and must leave no file.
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
  // The 35 characters are the 30 of the credit line and its newline, ^C and its newline, and one
  // empty row.
  EXPECT_EQ(Slurp(dir_ / "t.txt").substr(0, 35), "Intro C0Ded By : Ravlok Of Kyr\n^C\n\n");
  const PngInfo png = ReadPngHeader(dir_ / "t.png");
  // A VGA text screen: 80 columns of 9 pixels by 25 rows of 16.
  EXPECT_EQ(png.width, 720u);
  EXPECT_EQ(png.height, 400u);
}

TEST_F(IntroCommandTest, BadCommandLineExits2WithOneLine) {
  // The value has no colon, so the parser refuses it before anything runs: status 2, where an
  // output that cannot be written gives 1.
  const CommandResult r = Run("--headless --shot nonsense");
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1);
  EXPECT_NE(r.err.find("--shot"), std::string::npos);
}

TEST_F(IntroCommandTest, UnwritableShotIsReportedAndFailsTheRun) {
  // Nothing creates the missing folders, so the path is valid on the command line and fails only
  // when the file is written.
  const CommandResult r = Run("--key-after 0 --shot 2:no/such/dir/a.png");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot write no/such/dir/a.png"), std::string::npos) << r.err;
}

TEST_F(IntroCommandTest, HelpDescribesTheOptions) {
  const CommandResult r = Run("--help");
  EXPECT_EQ(r.status, 0);
  for (const char* option : {"--key-after", "--break-after", "--shot", "--text-shot", "--text-png", "--no-heap"})
    EXPECT_NE(r.out.find(option), std::string::npos) << option;
}

}  // namespace
