// The page's URL fragment: which run it asks for.
#include "hosts/web/url_fragment.h"

#include <gtest/gtest.h>

namespace {

using hosts::ParseFragment;

// "#&" holds nothing but empty items, which are passed over without an error.
TEST(UrlFragmentTest, NoFragmentIsRealTime) {
  for (const char* fragment : {"", "#", "#&"}) {
    std::string error;
    const hosts::PageRun options = ParseFragment(fragment, &error);
    EXPECT_FALSE(options.Deterministic()) << fragment;
    EXPECT_EQ(error, "") << fragment;
  }
}

TEST(UrlFragmentTest, EachScheduleMakesTheRunDeterministic) {
  struct Case {
    const char* fragment;
    std::optional<uint32_t> key_after, break_after, hold_at;
  };
  // An empty brace is an unset schedule, which differs from 0: "key-after=0" still makes the run
  // deterministic. That row also shows that the leading '#' is optional, and the last row that
  // 252000 is still accepted.
  const Case cases[] = {
      {"#key-after=100", 100, {}, {}},
      {"key-after=0", 0, {}, {}},
      {"#break-after=7", {}, 7, {}},
      {"#hold-at=40", {}, {}, 40},
      {"#key-after=120&hold-at=150", 120, {}, 150},
      {"#hold-at=1&key-after=2&hold-at=3", 2, {}, 3},  // the last one counts
      {"#key-after=252000&hold-at=252000", 252000, {}, 252000},
  };
  for (const Case& c : cases) {
    std::string error;
    const hosts::PageRun options = ParseFragment(c.fragment, &error);
    EXPECT_TRUE(options.Deterministic()) << c.fragment;
    // Comparing whole optionals also checks that a schedule the fragment does not name stays
    // unset.
    EXPECT_EQ(options.run.key_after, c.key_after) << c.fragment;
    EXPECT_EQ(options.run.break_after, c.break_after) << c.fragment;
    EXPECT_EQ(options.hold_at, c.hold_at) << c.fragment;
    EXPECT_EQ(error, "") << c.fragment;
  }
}

TEST(UrlFragmentTest, PresentationAndLookAreNamedAndStayRealTime) {
  std::string error;
  const hosts::PageRun options = ParseFragment("#present=dos-rate&look=crt", &error);
  EXPECT_EQ(options.present, hosts::PresentMode::kDosRate);
  EXPECT_EQ(options.look, hosts::Look::kCrt);
  EXPECT_FALSE(options.Deterministic());
  EXPECT_EQ(error, "");
  // A schedule alone leaves presentation and look at their defaults.
  const hosts::PageRun defaults = ParseFragment("#key-after=3", &error);
  EXPECT_EQ(defaults.present, hosts::PresentMode::kAuto);
  EXPECT_EQ(defaults.look, hosts::Look::kSharp);
}

// Each bad item is followed by a good one, so parsing must go on past the error and still set
// break-after to 5, while what the bad item names keeps its default.
TEST(UrlFragmentTest, MalformedItemsAreReportedAndIgnored) {
  // The numbers fail in different ways: 99999999999 does not fit in 32 bits, 4294967295 fits but
  // is beyond 252000, and 252001 is one past it. Zero is refused for hold-at though key-after
  // takes it, and "look=CRT" shows that case matters.
  for (const char* item :
       {"key-after=", "key-after=-1", "key-after=12x", "key-after", "speed=2", "hold-at=99999999999", "hold-at=0",
        "hold-at=252001", "key-after=4294967295", "break-after=252001", "present=vsync", "look=", "look=CRT"}) {
    std::string error;
    const hosts::PageRun options = ParseFragment(std::string("#") + item + "&break-after=5", &error);
    EXPECT_FALSE(options.run.key_after.has_value()) << item;
    EXPECT_FALSE(options.hold_at.has_value()) << item;
    EXPECT_EQ(options.run.break_after, 5u) << item;
    EXPECT_EQ(options.present, hosts::PresentMode::kAuto) << item;
    EXPECT_EQ(options.look, hosts::Look::kSharp) << item;
    // The message has to quote the item as it was written.
    EXPECT_NE(error.find(item), std::string::npos) << error;
  }
}

}  // namespace
