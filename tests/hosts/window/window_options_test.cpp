// The window host's options.
#include "hosts/window/window_options.h"

#include <gtest/gtest.h>

#include "hosts/run/host_options_parse.h"

namespace {

// The host's options alone, the host flags excluded.
hosts::OptionsParse<hosts::WindowOptions> ParseWindowOptions(const std::vector<std::string>& args) {
  // The name "window" comes back in the error for an unknown flag, which the last row of the table
  // checks word for word.
  return hosts::ParseHostOptions<hosts::WindowOptions>(args, "window", "Usage: intro --window [OPTIONS]",
                                                       hosts::AddWindowOptions);
}

// Each row is parsed on its own, so no option carries over from one row to the next. The error
// text is compared in full, so rewording a message in the parser means changing the table too.
TEST(WindowOptionsTest, ParsesEachOptionAndNamesTheBadOne) {
  using hosts::Scaling;
  struct Case {
    std::vector<std::string> args;
    // Rows give these in this order: {false, true, false} expects only exit_at_end to be set.
    bool integer_scale, exit_at_end, stats;
    Scaling scaling;
    std::string error;
  };
  const Case cases[] = {
      {{}, false, false, false, Scaling::kAuto, ""},
      {{"--integer-scale", "--exit-at-end", "--stats"}, true, true, true, Scaling::kAuto, ""},
      {{"--scaling", "cpu"}, false, false, false, Scaling::kCpu, ""},
      {{"--scaling", "gpu", "--exit-at-end"}, false, true, false, Scaling::kGpu, ""},
      {{"--scaling"}, false, false, false, Scaling::kAuto, "--scaling needs a value (gpu|cpu)"},
      {{"--scaling", "fast"}, false, false, false, Scaling::kAuto, "--scaling: 'fast' is not gpu or cpu"},
      {{"--exit-at-end", "--shot", "1:a.png"},
       false,
       true,
       false,
       Scaling::kAuto,
       "the window host does not take '--shot'"},
  };
  for (const Case& c : cases) {
    const hosts::OptionsParse<hosts::WindowOptions> out = ParseWindowOptions(c.args);
    EXPECT_EQ(out.error, c.error) << testing::PrintToString(c.args);
    // A row that expects an error has its option fields left unchecked, so the values it lists for
    // them have no effect.
    if (!c.error.empty()) continue;
    EXPECT_EQ(out.options.integer_scale, c.integer_scale);
    EXPECT_EQ(out.options.exit_at_end, c.exit_at_end);
    EXPECT_EQ(out.options.stats, c.stats);
    EXPECT_EQ(out.options.scaling, c.scaling);
    EXPECT_FALSE(out.options.start_fullscreen);  // a host flag, not an option
  }
}

}  // namespace
