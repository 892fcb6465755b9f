/*
 * Passes SAUCE title, author and group options through the host option parser and checks what
 * reaches the record. Parse gives back options and an error text; accepted options go on through
 * SauceFor, which yields the field in code page 437, while refused ones end at the message. One
 * table of cases drives both outcomes.
 */
#include "hosts/ansi/ansi_options.h"

#include <gtest/gtest.h>

#include <CLI/CLI.hpp>
#include <string>
#include <vector>

#include "hosts/run/host_options_parse.h"

namespace {

// A refusal comes back as text in error; an empty error means the options can be used.
hosts::OptionsParse<hosts::SauceOptions> Parse(const std::vector<std::string>& args) {
  return hosts::ParseHostOptions<hosts::SauceOptions>(
      args, "record", "Usage: intro-record [OPTIONS]",
      [](CLI::App& app, hosts::SauceOptions& options) { hosts::AddSauceOptions(app, options, "SAUCE"); });
}

std::string Times(const std::string& piece, int count) {
  std::string out;
  for (int i = 0; i < count; ++i) out += piece;
  return out;
}

// Only an empty error marks an accepted case, so a case with cp437 empty as well expects an empty
// field, not a refusal.
struct LimitCase {
  const char* name;
  std::string option, value;
  std::string cp437;  // the field's bytes when taken
  std::string error;  // a part of the refusal; empty when taken
};

// SAUCE counts characters of code page 437, one byte each, whatever their
// length in UTF-8.
class SauceLimitTest : public testing::TestWithParam<LimitCase> {};

TEST_P(SauceLimitTest, TakesWhatTheRecordHoldsAndRefusesTheRest) {
  const LimitCase& c = GetParam();
  const auto parsed = Parse({c.option, c.value});
  if (!c.error.empty()) {
    // A refusal has to name the option, give the reason and stay on one line.
    EXPECT_NE(parsed.error.find(c.option), std::string::npos) << parsed.error;
    EXPECT_NE(parsed.error.find(c.error), std::string::npos) << parsed.error;
    EXPECT_EQ(parsed.error.find('\n'), std::string::npos);
    return;
  }
  ASSERT_EQ(parsed.error, "");
  const hosts::SauceRecord record = hosts::SauceFor(parsed.options, hosts::BbsScreenOptions{});
  // Anything but --title and --author is compared with group, so a case for another option needs
  // its own branch here.
  const std::string& field = c.option == "--title"    ? record.title
                             : c.option == "--author" ? record.author
                                                      : record.group;
  EXPECT_EQ(field, c.cp437);
}

// Lengths are tried at the limit and one past it. The 35 accented letters take 70 bytes of UTF-8
// yet fit, since each becomes the single byte 0x82. The smiley is refused although code page 437
// draws one at code 1, and a lone 0xE9 begins a UTF-8 sequence that never finishes.
INSTANTIATE_TEST_SUITE_P(
    Fields, SauceLimitTest,
    testing::Values(LimitCase{"title_35", "--title", Times("T", 35), Times("T", 35), ""},
                    LimitCase{"title_36", "--title", Times("T", 36), "", "has 36 characters; SAUCE holds at most 35"},
                    LimitCase{"title_35_accented", "--title", Times("\xC3\xA9", 35), Times("\x82", 35), ""},
                    LimitCase{"author_20", "--author", Times("a", 20), Times("a", 20), ""},
                    LimitCase{"author_21", "--author", Times("a", 21), "", "has 21 characters; SAUCE holds at most 20"},
                    LimitCase{"group_20_shading", "--group", Times("\xE2\x96\x91", 20), Times("\xB0", 20), ""},
                    LimitCase{"group_21", "--group", Times("g", 21), "", "has 21 characters; SAUCE holds at most 20"},
                    LimitCase{"box_drawing", "--title", "\xE2\x95\x94\xE2\x95\x90 Vorlynx \xE2\x95\x90\xE2\x95\x97",
                              "\xC9\xCD Vorlynx \xCD\xBB", ""},
                    LimitCase{"euro_sign", "--title", "5 \xE2\x82\xAC", "",
                              "U+20AC) is not a character of code page 437"},
                    LimitCase{"tab", "--author", "a\tb", "", "U+0009 is not a character of code page 437"},
                    LimitCase{"smiley_of_code_1", "--group", "\xE2\x98\xBA", "", "is not a character of code page 437"},
                    LimitCase{"not_utf8", "--title", "caf\xE9", "", "is not UTF-8"},
                    LimitCase{"empty", "--title", "", "", ""}),
    [](const testing::TestParamInfo<LimitCase>& info) { return std::string(info.param.name); });

}  // namespace
