// The made DOS program against INTRO.COM itself: the same code and data,
// the made content behind them, the start-up's word set for it, and the
// largest picture that fits.
#include "hosts/make/dos_program.h"

#include <gtest/gtest.h>

#include <cstring>

#include "support/sized_pcx.h"
#include "support/temporary_folder.h"

#ifdef INTRO_COM
namespace {

std::vector<uint8_t> IntroCom() {
  const std::string bytes = testing_support::Slurp(INTRO_COM);
  return {bytes.begin(), bytes.end()};
}

// The record has to be set before the picture, because its picture_length tells how many bytes of
// the built-in picture to copy.
hosts::LoadedContent BuiltIn() {
  hosts::LoadedContent content;
  content.record = assets::BuiltInContent();
  content.picture.assign(assets::BuiltInPicture(), assets::BuiltInPicture() + content.record.picture_length);
  return content;
}

// Joins bytes 2 and 3 of the file, low byte first: FF 0F reads as 0xFFF. This is the word that
// counts the stack's top in 16-byte paragraphs.
uint16_t Paragraphs(const std::vector<uint8_t>& program) { return uint16_t(program[2] | program[3] << 8); }

TEST(DosProgramTest, MadeWithTheBuiltInContentItIsIntroComLessItsPadding) {
  const std::vector<uint8_t> intro_com = IntroCom();
  std::vector<uint8_t> program;
  std::string error;
  ASSERT_TRUE(hosts::MadeDosProgram(intro_com, BuiltIn(), program, error)) << error;
  // Checked first because std::equal below reads program.size() bytes of intro_com. Up to three
  // bytes may be missing at the end, no more.
  ASSERT_LE(program.size(), intro_com.size());
  EXPECT_GE(program.size() + 3, intro_com.size());
  EXPECT_TRUE(std::equal(program.begin(), program.end(), intro_com.begin()));
}

TEST(DosProgramTest, TheContentFollowsTheCodeAndTheStackTopFollowsTheContent) {
  const std::vector<uint8_t> intro_com = IntroCom();
  hosts::LoadedContent content = BuiltIn();
  content.picture = testing_support::SizedPcx(testing_support::kShortestSizedPcx + 5000);
  // The record carries the picture's length, so it changes together with the picture.
  content.record.picture_length = uint32_t(content.picture.size());
  std::vector<uint8_t> program;
  std::string error;
  ASSERT_TRUE(hosts::MadeDosProgram(intro_com, content, program, error)) << error;

  const std::vector<uint8_t> image = hosts::ContentImage(content);
  // The content is the tail of the program, so its offset follows from the two sizes.
  const size_t record = program.size() - image.size();
  EXPECT_TRUE(std::equal(image.begin(), image.end(), program.begin() + std::ptrdiff_t(record)));
  // The comparison starts at byte 4 because the word in bytes 2-3 has to differ for a longer
  // picture.
  EXPECT_TRUE(std::equal(intro_com.begin() + 4, intro_com.begin() + std::ptrdiff_t(record), program.begin() + 4))
      << "the code or data changed";
  // As much stack behind the longer image as INTRO.COM keeps behind its own.
  const auto end_paragraph = [](size_t file_size) { return (0x100 + file_size + 15) / 16; };
  // A .COM is loaded at offset 0x100, and the sum is rounded up to whole paragraphs: a file of
  // 1000 bytes ends at (256 + 1000 + 15) / 16 = 79.
  EXPECT_EQ(Paragraphs(program) - end_paragraph(program.size()),
            Paragraphs(intro_com) - end_paragraph(intro_com.size()));
}

TEST(DosProgramTest, TheLargestPictureFitsAndOneByteMoreIsRefusedWithTheSizes) {
  const std::vector<uint8_t> intro_com = IntroCom();
  const size_t largest = hosts::LargestDosPicture(intro_com);
  ASSERT_GT(largest, testing_support::kShortestSizedPcx);
  ASSERT_LT(largest + 1, testing_support::kLongestSizedPcx);
  for (const size_t length : {largest, largest + 1}) {
    hosts::LoadedContent content = BuiltIn();
    content.picture = testing_support::SizedPcx(length);
    content.record.picture_length = uint32_t(length);
    std::vector<uint8_t> program;
    std::string error;
    const bool made = hosts::MadeDosProgram(intro_com, content, program, error);
    if (length == largest) {
      ASSERT_TRUE(made) << error;
      // Paragraph 0xFFF starts at offset 0xFFF0, the last 16 bytes of a 64 KB segment, so not one
      // more paragraph would fit.
      EXPECT_EQ(Paragraphs(program), 0xFFF) << "the stack's top is not the segment's last paragraph";
    } else {
      EXPECT_FALSE(made);
      EXPECT_EQ(error.rfind("the picture's PCX takes " + std::to_string(length) + " bytes; a .COM has room for " +
                                std::to_string(largest) + " (",
                            0),
                0u)
          << error;
      // A refusal hands back no partly made program.
      EXPECT_TRUE(program.empty());
    }
  }
}

TEST(DosProgramTest, AnImageWithoutItsContentAtTheEndIsRefused) {
  std::vector<uint8_t> intro_com = IntroCom();
  // Nine bytes behind the picture, the first of them not zero, move the content away from the end
  // of the file.
  intro_com.push_back(0x90);
  intro_com.insert(intro_com.end(), 8, 0);
  std::vector<uint8_t> program;
  std::string error;
  EXPECT_FALSE(hosts::MadeDosProgram(intro_com, BuiltIn(), program, error));
  EXPECT_EQ(error, "the built-in INTRO.COM does not end in its content record and picture");
  EXPECT_EQ(hosts::LargestDosPicture(intro_com), 0u);
}

}  // namespace
#endif
