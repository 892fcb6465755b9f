/*
 * Checks how the headless host's command line becomes options, without running the host. Each test
 * hands a list of arguments to one helper, which registers the run's options and the host's on the
 * same parser and returns the options together with an error text. The error is empty on success;
 * a table of bad lines checks that it is otherwise a single line naming the option at fault.
 */
#include "hosts/headless/headless_options.h"

#include <gtest/gtest.h>

#include "hosts/run/host_options_parse.h"
#include "hosts/run/run_options.h"

namespace {

// The run's and the host's options alone, the host flag excluded.
hosts::OptionsParse<hosts::HeadlessOptions> ParseHeadlessOptions(const std::vector<std::string>& args) {
  return hosts::ParseHostOptions<hosts::HeadlessOptions>(args, "headless", "Usage: intro --headless [OPTIONS]",
                                                         [](CLI::App& app, hosts::HeadlessOptions& options) {
                                                           hosts::AddRunOptions(app, options.run);
                                                           hosts::AddHeadlessOptions(app, options);
                                                         });
}

TEST(HeadlessOptionsTest, ParsesEveryOption) {
  // Covers the edges too: 0 is a valid key frame, --shot may be repeated and keeps its order, and
  // the attribute is read as hexadecimal without a prefix, so 1e is 30.
  const auto out =
      ParseHeadlessOptions({"--key-after", "0", "--break-after", "70", "--shot", "1:a.png", "--shot", "164:dir/b:c.png",
                            "--text-shot", "t.txt", "--text-png", "t.png", "--no-heap", "--start-attribute", "1e"});
  ASSERT_EQ(out.error, "");
  const hosts::HeadlessOptions& o = out.options;
  EXPECT_EQ(o.run.key_after, 0u);
  EXPECT_EQ(o.run.break_after, 70u);
  ASSERT_EQ(o.shots.size(), 2u);
  EXPECT_EQ(o.shots[1].frame, 164u);
  EXPECT_EQ(o.shots[1].path, "dir/b:c.png");  // only the first colon separates
  EXPECT_EQ(o.text_shot, "t.txt");
  EXPECT_EQ(o.text_png, "t.png");
  EXPECT_TRUE(o.run.no_heap);
  EXPECT_EQ(o.run.start_attribute, 0x1E);
}

TEST(HeadlessOptionsTest, DefaultsPressAKeyAfterTenSecondsOfAnimation) {
  const auto out = ParseHeadlessOptions({});
  EXPECT_EQ(out.options.run.key_after, 766u);
}

struct BadLine {
  std::vector<std::string> args;
  std::string names;  // the error must name this
};

class BadCommandLineTest : public ::testing::TestWithParam<BadLine> {};

TEST_P(BadCommandLineTest, OneLineErrorNamingTheOption) {
  const auto out = ParseHeadlessOptions(GetParam().args);
  EXPECT_NE(out.error.find(GetParam().names), std::string::npos) << out.error;
  EXPECT_EQ(out.error.find('\n'), std::string::npos);
}

// Numbers fail when missing, empty, negative, followed by other characters or too big for 32 bits.
// A shot needs a colon, a frame of at least 1 and a path; a text shot refuses a .png name; 1FF is
// more than the two hexadecimal digits of an attribute byte.
INSTANTIATE_TEST_SUITE_P(
    Lines, BadCommandLineTest,
    ::testing::Values(BadLine{{"--frobnicate"}, "--frobnicate"}, BadLine{{"--key-after"}, "--key-after"},
                      BadLine{{"--key-after", "-3"}, "--key-after"}, BadLine{{"--key-after", "12x"}, "--key-after"},
                      BadLine{{"--key-after", "99999999999"}, "--key-after"},
                      BadLine{{"--break-after", ""}, "--break-after"}, BadLine{{"--shot", "a.png"}, "--shot"},
                      BadLine{{"--shot", "0:a.png"}, "--shot"}, BadLine{{"--shot", "5:"}, "--shot"},
                      BadLine{{"--text-shot"}, "--text-shot"}, BadLine{{"--text-shot", "t.png"}, "--text-shot"},
                      BadLine{{"--start-attribute", "1FF"}, "--start-attribute"}));

}  // namespace
