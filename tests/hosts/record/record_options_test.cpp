/*
 * Checks how a recording command line turns into options or into an error, with nothing recorded.
 * The parser hands back an error text and the options together, so the accepting tests assert an
 * empty error before they read any option. Refused lines form a table that runs through one
 * parameterized test, which looks only at the error text.
 */
#include "hosts/record/record_options.h"

#include <gtest/gtest.h>

namespace {

using hosts::ParseRecordOptions;

// The picture size follows from the scale alone: 320x200 source pixels in blocks of 5x6 give
// 1600x1200.
TEST(RecordOptionsTest, DefaultsRecordEverythingIntoIntroMp4At1600x1200) {
  const auto out = ParseRecordOptions({});
  ASSERT_EQ(out.error, "");
  EXPECT_EQ(out.options.path, "intro.mp4");
  EXPECT_EQ(out.options.hold_seconds, 3.0);
  EXPECT_EQ(out.options.scale, 5);
  EXPECT_FALSE(out.options.frames.has_value());
  EXPECT_EQ(out.options.run.key_after, 766u);
}

TEST(RecordOptionsTest, ParsesEveryOptionAndForwardsTheRunOptions) {
  // The path stands between two options, so it must be recognised by having no option before it,
  // not by its place; 1E is read as hexadecimal.
  const auto out = ParseRecordOptions({"--hold", "0.5", "--frames", "10-20", "out/a.gif", "--scale", "2", "--key-after",
                                       "7", "--break-after", "9", "--start-attribute", "1E", "--no-heap"});
  ASSERT_EQ(out.error, "");
  const hosts::RecordOptions& o = out.options;
  EXPECT_EQ(o.path, "out/a.gif");
  EXPECT_EQ(o.hold_seconds, 0.5);
  ASSERT_TRUE(o.frames.has_value());
  EXPECT_EQ(o.frames->first, 10u);
  EXPECT_EQ(o.frames->last, 20u);
  EXPECT_EQ(o.scale, 2);
  EXPECT_EQ(o.run.key_after, 7u);
  EXPECT_EQ(o.run.break_after, 9u);
  EXPECT_EQ(o.run.start_attribute, 0x1E);
  EXPECT_TRUE(o.run.no_heap);
}

TEST(RecordOptionsTest, ASingleRefreshAndAZeroHoldAreFine) {
  // Both ends of the range belong to it, so 5-5 is one refresh.
  const auto out = ParseRecordOptions({"--frames", "5-5", "--hold", "0"});
  ASSERT_EQ(out.error, "");
  EXPECT_EQ(out.options.frames->first, 5u);
  EXPECT_EQ(out.options.frames->last, 5u);
  EXPECT_EQ(out.options.hold_seconds, 0.0);
}

struct BadLine {
  std::vector<std::string> args;
  std::string names;  // the error must name this
};

class BadRecordLineTest : public ::testing::TestWithParam<BadLine> {};

// A line accepted by mistake fails here too, since no name is found in an empty error.
TEST_P(BadRecordLineTest, OneLineErrorNamingTheOption) {
  const auto out = ParseRecordOptions(GetParam().args);
  EXPECT_NE(out.error.find(GetParam().names), std::string::npos) << out.error;
  EXPECT_EQ(out.error.find('\n'), std::string::npos);
}

// The value nan compares false with both limits of a range, so it needs a case of its own beside
// -1 and 601.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadRecordLineTest,
    ::testing::Values(BadLine{{"--frames", "0-3"}, "--frames"}, BadLine{{"--frames", "5-4"}, "--frames"},
                      BadLine{{"--frames", "5"}, "--frames"}, BadLine{{"--frames", "-5"}, "--frames"},
                      BadLine{{"--frames"}, "--frames"}, BadLine{{"--scale", "0"}, "--scale"},
                      BadLine{{"--scale", "21"}, "--scale"}, BadLine{{"--scale", "2.5"}, "--scale"},
                      BadLine{{"--hold", "-1"}, "--hold"}, BadLine{{"--hold", "601"}, "--hold"},
                      BadLine{{"--hold", "nan"}, "--hold"}, BadLine{{"--hold"}, "--hold"},
                      BadLine{{"--key-after", "soon"}, "--key-after"}, BadLine{{"--key-after"}, "--key-after"},
                      // headless outputs have no place in a recording
                      BadLine{{"--shot", "1:a.png"}, "--shot"}, BadLine{{"--text-png", "t.png"}, "--text-png"},
                      BadLine{{"a.mp4", "b.mp4"}, "b.mp4"}));

}  // namespace
