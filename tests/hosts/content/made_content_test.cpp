// An intro made with a user's picture, message and credit lines, run whole
// on the software PC as every host runs it: the picture outside the band,
// the scroller running the made message through its wrap, and the closing
// screen with the made lines.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "effects/reference_model.h"
#include "hosts/content/content_options.h"
#include "hosts/content/drawn_pictures.h"
#include "hosts/content/picture_files.h"
#include "support/intro_run.h"
#include "support/temporary_folder.h"

namespace {

constexpr int kBandStart = 21760;
constexpr int kBandEnd = 57679;  // inclusive
// The first frame after the fade-in: 1 before it, 64 of it.
constexpr uint32_t kFirstAnimationFrame = 66;

class MadeContentTest : public testing_support::TemporaryFolderTest {
 protected:
  std::string Write(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::ofstream(In(name), std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return In(name);
  }
  std::string Write(const std::string& name, const std::string& text) {
    return Write(name, std::vector<uint8_t>(text.begin(), text.end()));
  }

  hosts::LoadedContent Load(const hosts::ContentOptions& options) {
    hosts::LoadedContent content;
    std::string error, notice;
    EXPECT_TRUE(hosts::LoadContent(options, content, error, notice)) << error;
    return content;
  }
};

struct MessageCase {
  const char* name;
  std::string message;
  bool png;  // the picture as a truecolour PNG, converted, else a conforming PCX
};

void PrintTo(const MessageCase& c, std::ostream* out) { *out << c.name; }

class MadeRunTest : public MadeContentTest, public ::testing::WithParamInterface<MessageCase> {};

TEST_P(MadeRunTest, PictureOutsideTheBandAndTheMadeMessageInItPastItsWrap) {
  const MessageCase& c = GetParam();
  hosts::ContentOptions options;
  options.picture = c.png
                        ? Write("board.png", testing_support::EncodePng(testing_support::Gradient()))
                        : Write("board.pcx", testing_support::PlainPcx(testing_support::IndexedPicture::Conforming()));
  options.message = c.message;
  options.message_given = true;
  const hosts::LoadedContent content = Load(options);
  ASSERT_FALSE(content.picture.empty());
  const testing_support::DecodedPcx picture = testing_support::DecodeAsTheIntro(content.picture);

  const uint32_t pass = 8 * uint32_t(c.message.size()) - 1;
  // Both sides of the wrap, and a frame when the message's end is still on
  // the screen while its start comes in again.
  std::vector<uint32_t> checked = {1, 40, pass - 1, pass, pass + 1, pass + 40, pass + 79, 2 * pass + 3};
  std::sort(checked.begin(), checked.end());
  checked.erase(std::unique(checked.begin(), checked.end()), checked.end());
  const hosts::ShownContent shown(content);
  testing_support::IntroRun run;
  size_t next = 0;
  uint32_t with_dots = 0;
  run.after_frame = [&](pc::Machine& machine, uint32_t frame) {
    if (frame == kFirstAnimationFrame) {
      for (int i = 0; i < 256; ++i)
        ASSERT_EQ(machine.TheDac().Colours()[i], picture.palette[i]) << "palette entry " << i;
    }
    if (next < checked.size() && frame == checked[next]) {
      ++next;
      pc::FrameBytes expected{};
      reference::DrawFrame(frame, int16_t(frame), expected, c.message);
      const pc::FrameBytes& video = machine.VideoMemory();
      for (int offset = 0; offset < 64000; ++offset) {
        const bool band = offset >= kBandStart && offset <= kBandEnd;
        ASSERT_EQ(video[offset], band ? expected[offset] : picture.pixels[offset])
            << "frame " << frame << " x " << offset % 320 << " y " << offset / 320;
      }
      for (int offset = 25283; offset <= 51199; ++offset) with_dots += expected[offset] >= 239 && offset % 320 % 4 == 3;
    }
    if (frame == checked.back()) machine.Keyboard().Press(testing_support::kSpace);
  };
  pc::Machine machine(run.config);
  EXPECT_EQ(testing_support::Run(run, machine), 0);
  EXPECT_EQ(next, checked.size());
  EXPECT_GT(with_dots, 0u) << "the message drew no dots in the frames checked";
}

std::string LongestMessage() {
  std::string message;
  for (int i = 0; message.size() < 255; ++i) message += char('!' + i % 94);
  return message;
}

INSTANTIATE_TEST_SUITE_P(Messages, MadeRunTest,
                         ::testing::Values(MessageCase{"ShortOnAPcx", "Hi!", false},
                                           MessageCase{"LongestOnAConvertedPng", LongestMessage(), true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MadeContentTest, ClosingScreenHoldsTheMadeLinesCellForCell) {
  hosts::ContentOptions options;
  const std::string widest(80, '#');
  // Box drawing and an accented letter (code page 437's C9h, CDh, BBh,
  // 82h), leading spaces, a line of the full 80 columns, and the glyphs of
  // codes 01h, 0Dh, 0Ah and 7Fh, which the console draws and does not act on.
  options.credits = Write("credits.txt", "\xE2\x95\x94\xE2\x95\x90 Caf\xC3\xA9 BBS \xE2\x95\x97\r\n" + widest +
                                             "\n      24h \xE2\x98\xBA\xE2\x99\xAA\xE2\x97\x99\xE2\x8C\x82\n");
  const hosts::LoadedContent content = Load(options);
  const hosts::ShownContent shown(content);
  testing_support::IntroRun run;
  run.key_waiting_at_start = true;
  run.config.start_attribute = 0x1E;  // yellow on blue: the blanks keep yellow on black
  pc::Machine machine(run.config);
  ASSERT_EQ(testing_support::Run(run, machine), 0);

  const std::string rows[4] = {"\xC9\xCD Caf\x82 BBS \xBB", "", widest, "      24h \x01\x0D\x0A\x7F"};
  const uint8_t attributes[4] = {0x01, 0, 0x0F, 0x0F};
  for (int row = 0; row < pc::kTextRows; ++row) {
    const std::string text = row < 4 ? rows[row] : "";
    for (int column = 0; column < pc::kTextColumns; ++column) {
      const pc::TextCell& cell = machine.Text().At(row, column);
      const bool written = column < int(text.size());
      ASSERT_EQ(cell.character, written ? uint8_t(text[column]) : uint8_t(' '))
          << "row " << row + 1 << " column " << column + 1;
      ASSERT_EQ(cell.attribute, written ? attributes[row] : 0x0E) << "row " << row + 1 << " column " << column + 1;
    }
  }
}

}  // namespace
